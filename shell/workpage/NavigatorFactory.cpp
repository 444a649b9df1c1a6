/*
 * Makes the navigator pane of a navigation group on its first request, places it into the group
 * and keeps it by group name. Creators sit in one static registry keyed by pane kind and shared by
 * every factory. A new pane gets its object name suffixed, is wrapped in a scrolling host when it
 * supports one, and receives the listener, plus the folder menu and type ID if it is a folder
 * navigator. Callers get shared_ptrs whose deleter does nothing, so cached panes live until the
 * factory's destructor deletes them. A group with no pane gets a new null navigator that the
 * shared_ptr owns.
 */
#include "shell/workpage/NavigatorFactory.h"

#include "platform/navbar/NavBar.h"
#include "platform/navbar/NavBarGroup.h"
#include "records/core/InfoObject.h"
#include "shell/navigator/InfoNavigator.h"
#include "shell/workpage/NullWorkPageNavigator.h"
#include "shell/workpage/WorkPageNavigatorRefreshable.h"
#include "ui/controls/KwDxPopupMenu.h"
#include "ui/forms/KwScrollingWinControl.h"
#include "ui/forms/KwScrollingWinControlContainer.h"

#include <QtCore/QLoggingCategory>

#include <map>

namespace {
Q_LOGGING_CATEGORY(lcNavigators, "qab.shell.navigators")

std::map<TCreateNavigatorKind, TNavigatorFactory::TNavigatorCreator> &Creators()
{
    // A function-local static, so creators can be registered before any factory exists.
    static std::map<TCreateNavigatorKind, TNavigatorFactory::TNavigatorCreator> creators;
    return creators;
}

// A pane that the factory keeps: answered without ownership.
std::shared_ptr<IWorkPageNavigator> Unowned(IWorkPageNavigator *ANavigator)
{
    // The deleter does nothing, so dropping the last copy leaves the pane alive.
    return std::shared_ptr<IWorkPageNavigator>(ANavigator, [](IWorkPageNavigator *) {});
}
} // namespace

void TNavigatorFactory::RegisterNavigatorCreator(TCreateNavigatorKind AKind, TNavigatorCreator ACreator)
{
    if (ACreator)
        Creators()[AKind] = std::move(ACreator);
    else
        Creators().erase(AKind);
}

bool TNavigatorFactory::HasNavigatorCreator(TCreateNavigatorKind AKind)
{
    return Creators().count(AKind) > 0;
}

TNavigatorFactory::TNavigatorFactory(QWidget *AOwner, TNavBar *ANavBar, IWorkPageNavigatorListener *AListener,
                                     TkwDxPopupMenu *AFolderPopupMenu)
    : FOwner(AOwner)
    , FNavBar(ANavBar)
    , FListener(AListener)
    , FFolderPopupMenu(AFolderPopupMenu)
{
}

TNavigatorFactory::~TNavigatorFactory()
{
    // The listener is cleared before the widgets are deleted.
    for (auto it = FPanes.begin(); it != FPanes.end(); ++it) {
        if (IWorkPageNavigator *navigator = dynamic_cast<IWorkPageNavigator *>(it->Pane.data()))
            navigator->SetListener(nullptr);
        // The host frees the pane with it.
        delete it->Placed.data();
        // Placed is deleted first. If it is the pane itself or a host that frees it, the QPointer
        // Pane is already null here, so deleting it does nothing.
        delete it->Pane.data();
    }
}

std::shared_ptr<IWorkPageNavigator> TNavigatorFactory::GetNavigator(TNavBarGroup *AGroup)
{
    if (!AGroup)
        return nullptr;
    const QString name = AGroup->objectName();
    // An entry whose pane was destroyed elsewhere has a null QPointer and is made again; the
    // insert in CreatePane replaces it.
    if (const auto it = FPanes.constFind(name); it != FPanes.cend() && it->Pane)
        return Unowned(dynamic_cast<IWorkPageNavigator *>(it->Pane.data()));

    const TNavBarPanelInfo info = GetNavBarPanelInfo(name);
    if (QWidget *pane = CreatePane(AGroup, info))
        return Unowned(dynamic_cast<IWorkPageNavigator *>(pane));
    // This is reached for cnkNone, an unregistered kind, or a creator that made no usable pane.
    return std::make_shared<TNullWorkPageNavigator>(FListener);
}

std::shared_ptr<IWorkPageNavigator> TNavigatorFactory::GetActiveNavigator()
{
    return FNavBar ? GetNavigator(FNavBar->ActiveGroup()) : nullptr;
}

IInfoNavigator *TNavigatorFactory::GetActiveInfoNavigator()
{
    if (!FNavBar || !FNavBar->ActiveGroup())
        return nullptr;
    // The cache is only read here, so this never creates a pane.
    return dynamic_cast<IInfoNavigator *>(CachedPane(FNavBar->ActiveGroup()->objectName()));
}

QWidget *TNavigatorFactory::CachedPane(const QString &AGroupName) const
{
    const auto it = FPanes.constFind(AGroupName);
    return it == FPanes.cend() ? nullptr : it->Pane.data();
}

void TNavigatorFactory::RefreshAllNavigators()
{
    // The loop runs over a copy, so changes to FPanes during a refresh do not disturb it.
    const QList<TPane> panes = FPanes.values();
    for (const TPane &pane : panes) {
        if (auto *refreshable = dynamic_cast<IWorkPageNavigatorRefreshable *>(pane.Pane.data()))
            refreshable->RefreshNavigator();
    }
}

QWidget *TNavigatorFactory::CreatePane(TNavBarGroup *AGroup, const TNavBarPanelInfo &AInfo)
{
    const auto creator = Creators().find(AInfo.CreateNavigatorKind);
    // cnkNone never gets a pane, even if a creator is registered for it.
    if (AInfo.CreateNavigatorKind == cnkNone || creator == Creators().end())
        return nullptr;
    QWidget *pane = creator->second(FOwner, AInfo);
    if (!pane)
        return nullptr;
    auto *navigator = dynamic_cast<IWorkPageNavigator *>(pane);
    // A widget without IWorkPageNavigator is logged and deleted, and the group falls back to a
    // null navigator.
    if (!navigator) {
        qCWarning(lcNavigators, "The pane made for %s is no navigator", qUtf8Printable(AGroup->objectName()));
        delete pane;
        return nullptr;
    }
    // A pane named "X" in group "pnlNote" becomes "XpnlNote", which tells apart panes of the same
    // class.
    pane->setObjectName(pane->objectName() + AGroup->objectName());

    // Multi-type and diary panes fill the group themselves; the others
    // scroll inside a host of the program's skin when they can.
    QWidget *placed = pane;
    auto *scrolling = dynamic_cast<IkwScrollingWinControl *>(pane);
    if (scrolling && AInfo.CreateNavigatorKind != cnkMultiInfoTypes && AInfo.CreateNavigatorKind != cnkDiary)
        placed = new TkwScrollingWinControlContainer(FOwner, scrolling);
    AGroup->SetControl(placed);
    // The key is the group name, and insert replaces any stale entry.
    FPanes.insert(AGroup->objectName(), {pane, placed});

    navigator->SetListener(FListener);
    // Only folder navigators get the menu and a record type.
    if (auto *infoNavigator = dynamic_cast<IInfoNavigator *>(pane)) {
        infoNavigator->SetFolderPopupMenu(FFolderPopupMenu);
        // Multi-type rows carry no class and pass names instead, so only single-type and diary
        // panes get a type ID.
        if (AInfo.InfoClass
            && (AInfo.CreateNavigatorKind == cnkSingleInfoType || AInfo.CreateNavigatorKind == cnkDiary))
            infoNavigator->SetInfoTypeID(AInfo.InfoClass->InfoTypeID());
    }
    pane->show();
    return pane;
}
