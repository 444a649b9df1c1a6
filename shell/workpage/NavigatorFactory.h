#pragma once

#include "shell/workpage/NavBarPanelInfo.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>

class IInfoNavigator;
class IWorkPageNavigator;
class IWorkPageNavigatorListener;
#include "ui/controls/KwDxPopupMenu.h"
class QWidget;
class TNavBar;
class TNavBarGroup;

// The navigator panes of the main window's navigation groups, made on the
// first request and kept by group name until the factory is freed (which
// frees them). The layer that builds a kind of pane registers its creator
// while the program starts; a group whose kind has no creator, or whose name
// is not in the groups' table, gets a new null navigator each time.
class TNavigatorFactory
{
public:
    // Makes the pane of a group, owned by AOwner; the widget implements
    // IWorkPageNavigator (nullptr: no pane).
    using TNavigatorCreator = std::function<QWidget *(QWidget *AOwner, const TNavBarPanelInfo &APanelInfo)>;

    // An empty creator withdraws the kind's creator.
    static void RegisterNavigatorCreator(TCreateNavigatorKind AKind, TNavigatorCreator ACreator);
    static bool HasNavigatorCreator(TCreateNavigatorKind AKind);

    // The panes are placed into the groups of ANavBar, owned by AOwner; they
    // report to AListener and folder trees get AFolderPopupMenu.
    TNavigatorFactory(QWidget *AOwner, TNavBar *ANavBar, IWorkPageNavigatorListener *AListener,
                      TkwDxPopupMenu *AFolderPopupMenu);
    ~TNavigatorFactory();
    TNavigatorFactory(const TNavigatorFactory &) = delete;
    TNavigatorFactory &operator=(const TNavigatorFactory &) = delete;

    // The navigator of the group (nullptr for no group). A cached pane is
    // answered without ownership; a null navigator lives as long as the
    // caller keeps it.
    std::shared_ptr<IWorkPageNavigator> GetNavigator(TNavBarGroup *AGroup);
    // The navigator of the active group; nullptr when no group is active.
    std::shared_ptr<IWorkPageNavigator> GetActiveNavigator();
    // The active group's pane as a folder navigator; nullptr when it is not
    // one (or not made yet).
    IInfoNavigator *GetActiveInfoNavigator();
    // The pane made for the group, nullptr when none is cached.
    QWidget *CachedPane(const QString &AGroupName) const;
    int CachedPaneCount() const { return static_cast<int>(FPanes.size()); }
    // Every cached pane that can refresh itself does so.
    void RefreshAllNavigators();

private:
    QWidget *CreatePane(TNavBarGroup *AGroup, const TNavBarPanelInfo &AInfo);

    QWidget *FOwner;
    QPointer<TNavBar> FNavBar;
    IWorkPageNavigatorListener *FListener;
    QPointer<TkwDxPopupMenu> FFolderPopupMenu;
    // By group name: the pane and the widget placed into the group (the pane
    // itself or its scrolling host).
    struct TPane
    {
        QPointer<QWidget> Pane;
        QPointer<QWidget> Placed;
    };
    QHash<QString, TPane> FPanes;
};
