#pragma once

#include "calendarui/diary/DiaryDateViewNavigatorFrame.h"
#include "shell/navigator/InfoNavigator.h"
#include "shell/navigator/InfoNavigatorFrame.h"
#include "shell/navigator/InfoViewFilterInfo.h"
#include "shell/workpage/WorkPageCommandTargets.h"
#include "shell/workpage/WorkPageNavigatorRefreshable.h"
#include "shell/workpage/WorkPageShower.h"
#include "ui/forms/KwBaseFrame.h"

#include <QtCore/QPointer>

class TkwScrollingWinControlContainer;

// The navigator pane of the diary group: the date view (a tree of date
// ranges) or the group view (the diary's folder tree, as every record type
// has it), as the data file's settings say. Each view is made when first
// needed; one shows at a time and answers for the pane. In the date view
// the folder queries of the main window answer false. Create panes through
// CreateForm.
class TDiaryNavigatorFrame : public TkwBaseFrame,
                             public IWorkPageShower,
                             public IInfoViewFilterInfo,
                             public IDiaryNavigator,
                             public IInfoNavigator,
                             public IWorkPageNavigatorRefreshable
{
    Q_OBJECT

public:
    explicit TDiaryNavigatorFrame(QWidget *AOwner = nullptr);
    ~TDiaryNavigatorFrame() override;
    // Takes the view from the file's settings, without showing the page.
    void AfterConstruction() override;

    // Registers the pane as the navigator of the diary group.
    static void Register();

    // The views made so far (nullptr before first use).
    TDiaryDateViewNavigatorFrame *DateViewNavigatorFrame() const { return FDiaryDateViewNavigatorFrame; }
    TInfoNavigatorFrame *FolderNavigatorFrame() const { return FInfoNavigatorFrame; }

    // --- IDiaryNavigator
    TDiaryViewKind GetDiaryViewKind() override { return FDiaryViewKind; }
    void SetDiaryViewKind(TDiaryViewKind AKind) override;

    // --- IWorkPageNavigator
    IWorkPageNavigatorListener *GetListener() override;
    void SetListener(IWorkPageNavigatorListener *AListener) override;
    void ShowWorkPage() override;

    // --- IWorkPageShower
    void ShowWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) override;
    void GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID) override;

    // --- IInfoViewFilterInfo
    void GetFilterInfo(QString &AFilterInfo) override;
    void SetFilterInfo(const QString &AFilterInfo) override;
    void GetFilterAsSQL(QString &AFilterSQL) override;

    // --- IWorkPageNavigatorRefreshable: the date tree is built again
    // (keeping its node); in the group view the folder tree reads again
    void RefreshNavigator() override;

    // --- IInfoNavigator: the folder tree's; the queries answer false (the
    // selected folder the null ID) in the date view
    int GetInfoTypeID() override;
    void SetInfoTypeID(int AInfoTypeID) override;
    int GetSelectedFolderID() override;
    TkwDxPopupMenu *GetFolderPopupMenu() override { return FFolderPopupMenu; }
    void SetFolderPopupMenu(TkwDxPopupMenu *AMenu) override;
    bool CanNewFolder() override;
    bool CanNewSubFolder() override;
    bool CanDeleteFolder() override;
    bool CanRenameFolder() override;
    bool CanMoveFolderUp() override;
    bool CanMoveFolderDown() override;
    bool CanMoveFolderTo() override;
    bool CanExpandAllFolders() override;
    bool CanCollapseAllFolders() override;
    bool CanSortFolders() override;
    bool SelectedFolderHidden() override;
    TInfoFolderSortKind GetFolderSortKind() override;
    bool GetShowHiddenFolders() override;
    void NewFolder() override;
    void NewSubFolder() override;
    void DeleteFolder() override;
    void RenameFolder() override;
    void ToggleFolderHidden() override;
    void MoveFolderUp() override;
    void MoveFolderDown() override;
    void MoveFolderTo() override;
    void ExpandAllFolders() override;
    void CollapseAllFolders() override;
    void SetFolderSortKind(TInfoFolderSortKind AKind) override;
    void SetShowHiddenFolders(bool AValue) override;
    bool CanDropFolderTo(int ADropToFolderID) override;
    void DropFolderTo(int ADropToFolderID) override;

private:
    // Shows the view of the kind, made when missing; with AShowPage the view
    // then shows the diary list.
    void SwitchDiaryViewKind(TDiaryViewKind AKind, bool AShowPage);
    TDiaryDateViewNavigatorFrame *EnsureDateNavigator();
    // The folder tree, made (hidden) on first use.
    TInfoNavigatorFrame *EnsureFolderNavigator();
    bool InDateView() const { return FDiaryViewKind == dvkDateView; }
    // The view that shows, as the pane's navigator parts.
    IWorkPageNavigator *ActiveNavigator();
    IWorkPageShower *ActiveShower();
    IInfoViewFilterInfo *ActiveFilterInfo();

    QPointer<TDiaryDateViewNavigatorFrame> FDiaryDateViewNavigatorFrame;
    QPointer<TInfoNavigatorFrame> FInfoNavigatorFrame;
    QPointer<TkwScrollingWinControlContainer> FScrollingWinControlContainer;
    TkwDxPopupMenu *FFolderPopupMenu = nullptr;
    TDiaryViewKind FDiaryViewKind = dvkDateView;
    int FInfoTypeID;
    // Given to a view made later.
    IWorkPageNavigatorListener *FListener = nullptr;
};
