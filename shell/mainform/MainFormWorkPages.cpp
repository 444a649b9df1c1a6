// The main window's work pages: the current page, a new page's set-up, the
// page made current and shown, and navigation between the groups of the
// navigation bar (the group that shows a page kind, group changes, the
// window's update lock while a group changes).
#include "shell/mainform/MainForm.h"

#include "calendar/events/Event.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/bars/BarAction.h"
#include "platform/core/NullValues.h"
#include "platform/navbar/NavBar.h"
#include "platform/navbar/NavBarGroup.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/types/InfoTypeMgr.h"
#include "shell/CalendarViewServices.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/mainform/MainFormPrivate.h"
#include "shell/workpage/NavBarPanelInfo.h"
#include "shell/workpage/NavigatorFactory.h"
#include "shell/workpage/NullWorkPageForm.h"
#include "shell/ToolsServices.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/workpage/WorkPageFactory.h"
#include "shell/workpage/WorkPageNavigator.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QLayout>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QSplitterHandle>

namespace {

// Object names of the two groups handled by name: NavBarActiveGroupChanged compares the active
// group against them, and GroupForWorkPage looks them up.
const QString CAdvancedFindGroup = QStringLiteral("pnlAdvancedFind");
const QString CRecycleBinGroup = QStringLiteral("pnlRecycleBin");

} // namespace

// --- Pages ------------------------------------------------------------------

int TMainForm::GetCurrInfoTypeID()
{
    // A record list gives its own class's type. A calendar page or the factory's Today page gives
    // the events' type. Every other page, and no page at all, gives the contacts' type.
    if (TInfoViewBaseForm *page = CurrInfoViewPage(); page && page->InfoClass())
        return page->InfoClass()->InfoTypeID();
    TWorkPageBaseForm *page = FCurrWorkPage;
    if (page && (page->IsCalendarWorkPage() || (FWorkPageFactory && page == FWorkPageFactory->TodayPage())))
        return InfoClassOf<TEvent>()->InfoTypeID();
    return InfoClassOf<TContact>()->InfoTypeID();
}

TInfoViewBaseForm *TMainForm::CurrInfoViewPage() const
{
    // Null when there is no current page or the current page is not a record list.
    return qobject_cast<TInfoViewBaseForm *>(FCurrWorkPage.data());
}

void TMainForm::SetUpNewWorkPage(TWorkPageBaseForm *APage, const TWorkPageClass &APageClass)
{
    // Only record lists are wired to the main window's popup menus, filter and folder sources, and
    // record-change events.
    if (auto *listPage = qobject_cast<TInfoViewBaseForm *>(APage)) {
        listPage->SetInfoClass(APageClass.InfoClass());
        listPage->SetInfoViewListPopupMenu(pmInfoViewList2);
        listPage->SetInfoViewDetailsPopupMenu(pmInfoViewDetails2);
        listPage->SetInfoViewFilterInfo(this);
        listPage->SetFindInfoFoldersConditionInfo(this);
        // The main window listens to the list's record changes through InfoRecordChanged.
        listPage->AddInfoRecordOnChangedListener(TInfoRecordOnChangedEvent(this, &TMainForm::InfoRecordChanged));
        // The quick actions of the focused record follow the selection.
        listPage->OnSelectionChanged = [this, page = QPointer<TInfoViewBaseForm>(listPage)] {
            if (page && page == CurrInfoViewPage())
                BuildInfoActions();
        };
        // The text comes from FDefaultSearchText, which is set from the locate box when the
        // advanced-find group is chosen.
        listPage->OnGetDefaultSearchText = [this] { return FDefaultSearchText; };
    }
    if (auto *calendarPage = dynamic_cast<ICalendarForm *>(APage))
        calendarPage->AddListener(this);
    if (auto *globalSearchPage = dynamic_cast<IGlobalSearchResultForm *>(APage))
        globalSearchPage->SetFindInfoFoldersConditionInfo(this);
}

// The quick actions are rebuilt before the listeners of the main window are told.
void TMainForm::InfoRecordChanged(IInfoRecordNavigator * /*ASender*/)
{
    BuildInfoActions();
    DoInfoRecordOnChanged();
}

TWorkPageBaseForm *TMainForm::PrepareWorkPage(const TWorkPageClass &APageClass)
{
    TUIUtils::DoBusy(true);
    // The guard ends the busy state on every exit, including an exception from the factory.
    auto notBusy = qScopeGuard([] { TUIUtils::DoBusy(false); });
    // The first call makes a blank page to stand as the page replaced, so FLastWorkPage is never
    // null on the first switch.
    if (!FCurrWorkPage) {
        // Always a page to replace: a blank one without its caption strip.
        auto *blank = CreateForm<TWorkPageBaseForm>(pnlClient);
        blank->pnlCaption->hide();
        pnlClient->layout()->addWidget(blank);
        blank->setVisible(isVisible());
        FCurrWorkPage = blank;
    }
    // The previous page is kept for ActivateWorkPage to release. The factory may hand back the
    // same page.
    FLastWorkPage = FCurrWorkPage;
    FCurrWorkPage = FWorkPageFactory->GetWorkPage(APageClass);
    // Commands and listeners are updated for the new page before the caller activates it.
    UpdateWorkPageActions();
    DoInfoRecordOnChanged();
    return FCurrWorkPage;
}

void TMainForm::ActivateWorkPage()
{
    // The diary's list offers its date and group views, except in the
    // recycle bin and while it searches.
    if (TInfoViewBaseForm *page = CurrInfoViewPage();
        page && page->IsInfoWorkPage(InfoClassOf<TDiary>()) && !page->IsShowDeletedInfos()
        && !page->ShowingAdvancedFind()) {
        // Both diary views are only ever made visible here; nothing in this method hides them.
        for (const char *name : {"actViewDiaryDateView", "actViewDiaryFolderView"})
            if (TBarAction *action = Act(name))
                action->setVisible(true);
    }
    // A kept page shows the day it is shown on.
    CatchUpWithTheDay(FCurrWorkPage);
    // Show and raise happen only while the window is visible, so a hidden window shows no page.
    if (isVisible() && FCurrWorkPage) {
        FCurrWorkPage->show();
        FCurrWorkPage->raise();
    }
    // The previous page goes back to the factory only if it differs. When the factory returned the
    // same page, only the pointer is cleared, so that page is not released.
    if (FLastWorkPage != FCurrWorkPage)
        FWorkPageFactory->ReleaseWorkPage(FLastWorkPage);
    else
        FLastWorkPage = nullptr;
    // Focus goes into the page after the old page is released, and only while the window is
    // visible.
    if (isVisible() && FCurrWorkPage)
        FCurrWorkPage->SetActiveControl();
}

TWorkPageBaseForm *TMainForm::GetCurrWorkPage()
{
    // A null page object stands in when no page is current, so callers such as DateChanged never
    // need to test for null.
    if (FCurrWorkPage)
        return FCurrWorkPage;
    return TNullWorkPageForm::Sole(true);
}

IWorkPageNavigator *TMainForm::GetActiveNavigator()
{
    // The shared pointer is kept in FActiveNavigator, so the raw pointer returned stays valid
    // until the next call replaces it.
    FActiveNavigator = FNavigatorFactory ? FNavigatorFactory->GetActiveNavigator() : nullptr;
    return FActiveNavigator.get();
}

bool TMainForm::CheckCurrWorkPageData(QString &AErrMsg)
{
    return GetCurrWorkPage()->CheckData(AErrMsg);
}

void TMainForm::SaveCurrWorkPageData()
{
    GetCurrWorkPage()->SaveData();
}

void TMainForm::SetWorkPageCaption(const QString &ACaption)
{
    GetCurrWorkPage()->SetWorkPageCaption(ACaption);
    const QString title = QCoreApplication::applicationName();
    // The title takes the same form as in UpdateApplicationTitle, "name - caption", but uses the
    // given caption. Only the name shows when no file is open or the caption is empty.
    setWindowTitle(MainFormPrivate::FileOpen() && !ACaption.isEmpty() ? title + QStringLiteral(" - ") + ACaption : title);
}

// --- Navigation ---------------------------------------------------------------

TNavBarGroup *TMainForm::GroupForWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) const
{
    // The fixed page kinds map to fixed groups. Only record pages fall through to the lookup by
    // record type below.
    switch (AWorkPageKind) {
    case wpkToday:
        return nbMain->GroupByName(QStringLiteral("pnlToday"));
    case wpkCalendar:
        return nbMain->GroupByName(QStringLiteral("pnlCalendars"));
    case wpkAdvancedFind:
        return nbMain->GroupByName(CAdvancedFindGroup);
    case wpkRecycleBin:
        return nbMain->GroupByName(CRecycleBinGroup);
    case wpkInfo:
        break;
    }
    // A record page of no type has no group.
    if (AInfoTypeID == NullID)
        return nullptr;
    // The diary has a fixed group, checked before the panel table.
    if (AInfoTypeID == InfoClassOf<TDiary>()->InfoTypeID())
        return nbMain->GroupByName(QStringLiteral("pnlDiary"));
    // A panel matches by its own class, or else by any class named in its comma-separated list.
    // The first matching panel wins, and a type no panel names gives nullptr.
    for (const TNavBarPanelInfo &info : NavBarPanelInfos()) {
        bool matches = info.InfoClass && info.InfoClass->InfoTypeID() == AInfoTypeID;
        if (!matches && !info.InfoClassNames.isEmpty()) {
            const QList<const TInfoObjectClass *> classes =
                TInfoTypeMgr::Sole()->GetInfoClasses(info.InfoClassNames.split(QLatin1Char(',')));
            for (const TInfoObjectClass *infoClass : classes)
                matches = matches || (infoClass && infoClass->InfoTypeID() == AInfoTypeID);
        }
        if (matches)
            return nbMain->GroupByName(info.PanelName);
    }
    return nullptr;
}

void TMainForm::ShowWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID)
{
    // A page kind or type with no group is ignored.
    if (TNavBarGroup *group = GroupForWorkPage(AWorkPageKind, AInfoTypeID))
        ActivateGroupForWorkPage(group, AWorkPageKind, AInfoTypeID);
}

void TMainForm::GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID)
{
    // Without an active navigator that can describe its page, the caller gets a record page with
    // NullID.
    AWorkPageKind = wpkInfo;
    AInfoTypeID = NullID;
    const std::shared_ptr<IWorkPageNavigator> navigator =
        FNavigatorFactory ? FNavigatorFactory->GetActiveNavigator() : nullptr;
    if (auto *shower = dynamic_cast<IWorkPageShower *>(navigator.get()))
        shower->GetCurrWorkPageInfo(AWorkPageKind, AInfoTypeID);
}

void TMainForm::ActivateGroupForWorkPage(TNavBarGroup *AGroup, TWorkPageKind AWorkPageKind, int AInfoTypeID)
{
    // A hidden group is made visible first, without changing which group is active.
    if (!AGroup->Visible()) {
        // Shown without a change of the active group or of the buttons.
        DetachNavBarChanged();
        // The changing handler is moved out so no CloseQuery or veto runs while the group is
        // shown, then put back.
        auto changing = std::move(nbMain->OnActiveGroupChanging);
        nbMain->OnActiveGroupChanging = nullptr;
        nbMain->setUpdatesEnabled(false);
        TNavBarGroup *active = nbMain->ActiveGroup();
        // The maximum number of visible groups is saved and restored, so that showing one more
        // group does not change how many buttons the bar shows.
        const int maxVisibleGroups = nbMain->MaxVisibleGroups();
        AGroup->SetVisible(true);
        if (active)
            nbMain->SetActiveGroup(active);
        nbMain->SetMaxVisibleGroups(maxVisibleGroups);
        nbMain->setUpdatesEnabled(true);
        nbMain->OnActiveGroupChanging = std::move(changing);
    }
    // The changed handler is detached while the group is made active and reattached on every exit.
    // The navigator's ShowWorkPage below then shows the page instead of NavBarActiveGroupChanged.
    DetachNavBarChanged();
    auto reattach = qScopeGuard([this] { AttachNavBarChanged(); });
    if (!AGroup->Active()) {
        // The window may change the group before the first file opened.
        const bool startupFinished = FStartupFinished;
        FStartupFinished = true;
        // FStartupFinished is forced true for the switch, so NavBarActiveGroupChanging cannot veto
        // it for startup. The guard restores the previous value afterwards.
        auto restore = qScopeGuard([this, startupFinished] { FStartupFinished = startupFinished; });
        nbMain->SetActiveGroup(AGroup);
    }
    // The switch may still be refused, for instance when the current page's CloseQuery fails; then
    // nothing is shown.
    if (AGroup->Active()) {
        const std::shared_ptr<IWorkPageNavigator> navigator = FNavigatorFactory->GetNavigator(AGroup);
        if (auto *shower = dynamic_cast<IWorkPageShower *>(navigator.get()))
            shower->ShowWorkPage(AWorkPageKind, AInfoTypeID);
    }
}

bool TMainForm::NavBarActiveGroupChanging(TNavBarGroup *ANewGroup)
{
    // Group changes are refused before startup finishes and while a change is being processed.
    if (!FStartupFinished || FInProcessingNavBarChangeEvent)
        return false;
    // The current page may refuse to close, which keeps the old group.
    if (!GetCurrWorkPage()->CloseQuery())
        return false;
    // The lock is taken only when the changed handler will run to release it. The new group's
    // navigator is obtained before the change.
    if (FNavBarChangedConnection) {
        // Records whether this change took the lock, so ReleaseLockIfHeld undoes only its own
        // lock.
        FLockWindowSuccess = LockWindowUpdate();
        FNavigatorFactory->GetNavigator(ANewGroup);
    }
    return true;
}

void TMainForm::NavBarActiveGroupChanged(TNavBarGroup *AGroup)
{
    // A nested change only releases the lock; its page is left to the outer call.
    if (FInProcessingNavBarChangeEvent) {
        ReleaseLockIfHeld();
        return;
    }
    FInProcessingNavBarChangeEvent = true;
    // Runs on every exit, including an exception from showing the page.
    auto done = qScopeGuard([this] {
        FInProcessingNavBarChangeEvent = false;
        ReleaseLockIfHeld();
    });
    const QString name = AGroup->objectName();
    // The locate box's text becomes the search's default text before the search page opens for the
    // current type.
    if (name == CAdvancedFindGroup) {
        FDefaultSearchText = FLocateOrFilterText;
        ShowWorkPage(GetAdvancedFindWorkPageKindInfo().WorkPageKind, GetCurrInfoTypeID());
    } else if (name == CRecycleBinGroup) {
        ShowWorkPage(GetRecycleBinWorkPageKindInfo().WorkPageKind, GetCurrInfoTypeID());
    } else if (const std::shared_ptr<IWorkPageNavigator> navigator = FNavigatorFactory->GetNavigator(AGroup)) {
        navigator->ShowWorkPage();
    }
}

void TMainForm::AttachNavBarChanged()
{
    // Connecting only when there is no connection keeps a single connection even after repeated
    // attach calls.
    if (!FNavBarChangedConnection)
        FNavBarChangedConnection =
            connect(nbMain, &TNavBar::ActiveGroupChanged, this, &TMainForm::NavBarActiveGroupChanged);
}

void TMainForm::DetachNavBarChanged()
{
    if (FNavBarChangedConnection) {
        disconnect(FNavBarChangedConnection);
        FNavBarChangedConnection = {};
    }
}

bool TMainForm::LockWindowUpdate()
{
    // When updates are already off, this call takes no lock, and its caller will not turn them
    // back on.
    if (!updatesEnabled())
        return false;  // another lock holds it
    setUpdatesEnabled(false);
    return true;
}

void TMainForm::UnlockWindowUpdate()
{
    setUpdatesEnabled(true);
}

void TMainForm::ReleaseLockIfHeld()
{
    if (!FLockWindowSuccess)
        return;
    // The flag is cleared before unlocking, so a second release does nothing.
    FLockWindowSuccess = false;
    UnlockWindowUpdate();
}

bool TMainForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // A record list writes its layout back before the navigation bar takes
    // its new width.
    if (AEvent->type() == QEvent::MouseButtonPress && AWatched == spltrNavbar->handle(1)) {
        if (TInfoViewBaseForm *page = CurrInfoViewPage())
            page->UpdateGeneralViewSetting();
    }
    return TkwBaseMainForm::eventFilter(AWatched, AEvent);
}
