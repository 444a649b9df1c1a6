/*
 * Makes and keeps the main window's work pages, keyed by what the active navigator shows.
 * GetWorkPage turns the active shower's kind and record type into a key with WorkPageKey. It then
 * answers the kept page, or builds a new one hidden, lowered and in the client's layout, and
 * passes it to the created callback before keeping it. ReleaseWorkPage undoes this: pages that are
 * not kept are deleted, and kept ones are hidden, or dropped in network mode. Entries are
 * QPointers, so a page deleted elsewhere reads as null.
 */
#include "shell/workpage/WorkPageFactory.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "platform/core/NullValues.h"
#include "shell/workpage/WorkPageBaseForm.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/workpage/WorkPageNavigator.h"
#include "shell/workpage/WorkPageShower.h"

#include <QtWidgets/QLayout>

namespace {
const QString CTodayKey = QStringLiteral("Today");
const QString CCalendarKey = QStringLiteral("Calendar");

// This is true only when a file object exists, is active and is in network mode; a missing file
// object counts as false.
bool NetworkModeFileOpen()
{
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file && file->Active() && file->NetworkMode();
}
} // namespace

TWorkPageFactory::TWorkPageFactory(QWidget *AClient, TActiveNavigatorFunc AActiveNavigator,
                                   TPageCreatedProc APageCreated)
    : FClient(AClient)
    , FActiveNavigator(std::move(AActiveNavigator))
    , FPageCreated(std::move(APageCreated))
{
}

TWorkPageFactory::~TWorkPageFactory()
{
    // Deleting through data() is harmless for entries whose page is already gone, because the
    // QPointer is then null.
    for (const QPointer<TWorkPageBaseForm> &page : std::as_const(FPages))
        delete page.data();
}

QString TWorkPageFactory::WorkPageKey(TWorkPageKind AWorkPageKind, int AInfoTypeID)
{
    switch (AWorkPageKind) {
    case wpkInfo:
        // For example, record type 12 gives "12", while NullID gives an empty key, so that page is
        // never kept.
        return AInfoTypeID == NullID ? QString() : QString::number(AInfoTypeID);
    case wpkToday:
        return CTodayKey;
    case wpkCalendar:
        return CCalendarKey;
    case wpkAdvancedFind:
    case wpkRecycleBin:
        break;
    }
    return QString();
}

QString TWorkPageFactory::ActiveNavigatorKey() const
{
    // A missing callback, or a navigator that is not also an IWorkPageShower, gives no key.
    const std::shared_ptr<IWorkPageNavigator> navigator = FActiveNavigator ? FActiveNavigator() : nullptr;
    auto *shower = dynamic_cast<IWorkPageShower *>(navigator.get());
    if (!shower)
        return QString();
    TWorkPageKind kind = wpkInfo;
    int infoTypeID = NullID;
    shower->GetCurrWorkPageInfo(kind, infoTypeID);
    return WorkPageKey(kind, infoTypeID);
}

TWorkPageBaseForm *TWorkPageFactory::GetWorkPage(const TWorkPageClass &APageClass)
{
    const QString key = ActiveNavigatorKey();
    if (!key.isEmpty()) {
        // A kept entry whose page was deleted reads as null here, so a fresh page is made and
        // replaces it at the insert below.
        if (TWorkPageBaseForm *page = FPages.value(key))
            return page;
    }
    TWorkPageBaseForm *page = APageClass.Create(FClient);
    // The page starts hidden and lowered so that it does not cover the page now shown until it is
    // activated.
    page->hide();
    if (FClient && FClient->layout())
        FClient->layout()->addWidget(page);
    page->lower();
    if (FPageCreated)
        FPageCreated(page, APageClass);
    if (!key.isEmpty())
        FPages.insert(key, page);
    return page;
}

void TWorkPageFactory::ReleaseWorkPage(QPointer<TWorkPageBaseForm> &APage)
{
    TWorkPageBaseForm *page = APage.data();
    APage = nullptr;
    if (!page)
        return;
    // This is a reverse lookup over the hash; an empty key means the factory does not keep this
    // page.
    const QString key = FPages.key(page);
    if (key.isEmpty()) {
        delete page;
        return;
    }
    if (NetworkModeFileOpen()) {
        FPages.remove(key);
        delete page;
        return;
    }
    page->hide();
}

bool TWorkPageFactory::IsCached(const TWorkPageBaseForm *APage) const
{
    // The const_cast is needed only because QHash::key takes the non-const value type; nothing is
    // modified.
    return APage && !FPages.key(const_cast<TWorkPageBaseForm *>(APage)).isEmpty();
}

QList<TWorkPageBaseForm *> TWorkPageFactory::CachedPages() const
{
    QList<TWorkPageBaseForm *> pages;
    for (const QPointer<TWorkPageBaseForm> &page : FPages)
        if (page)
            pages.append(page);
    return pages;
}

TWorkPageBaseForm *TWorkPageFactory::CachedPage(const QString &AKey) const
{
    return FPages.value(AKey);
}

TWorkPageBaseForm *TWorkPageFactory::TodayPage() const
{
    return CachedPage(CTodayKey);
}

TWorkPageBaseForm *TWorkPageFactory::CalendarPage() const
{
    return CachedPage(CCalendarKey);
}
