#pragma once

#include "datafile/options/OptionsObserver.h"
#include "foundation/i18n/AppLanguageChangedListener.h"
#include "persistence/mapping/DomainObserver.h"
#include "shell/navigator/InfoNavigator.h"
#include "shell/navigator/InfoViewFilterInfo.h"
#include "shell/workpage/WorkPageNavigatorRefreshable.h"
#include "shell/workpage/WorkPageShower.h"
#include "ui/forms/KwBaseFrame.h"

#include <QtCore/QPointer>

#include <functional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TInfoObjectClass;
class TInfoViewBaseForm;
class TInfoViewFilterFrame;
class TKwPanel;

// The navigator pane of one record type: under the type's "my records"
// header the all-records node, then the folder tree of the type (hidden
// while only the default folder exists), the type's filter frame when it
// registers one, and the link to customise the current view. Selecting a
// node has the main window's current page (the type's record list) show
// all records or the folder; a page that refuses to be left keeps the
// previous node selected. The folder tree follows folders made, renamed and
// deleted anywhere in the program; the last folder selected is kept per
// record type in the data file. Create panes through CreateForm.
class TInfoNavigatorFrame : public TkwBaseFrame,
                            public IWorkPageShower,
                            public IInfoViewFilterInfo,
                            public IWorkPageNavigatorRefreshable,
                            public IInfoNavigator,
                            public IAppLanguageChangedListener,
                            public IDomainObserver,
                            private IOptionsObserver
{
    Q_OBJECT

public:
    explicit TInfoNavigatorFrame(QWidget *AOwner = nullptr);
    // Keeps the selection as the record type's last folder.
    ~TInfoNavigatorFrame() override;
    void AfterConstruction() override;

    // Registers the pane as the navigator of single-type navigation groups.
    static void Register();

    // Re-stacks the panels from the top.
    void ArrangeCtrls();
    // The control above the header (the multi-type pane's type list); not owned.
    void SetInfoTypesCtrl(QWidget *AControl);
    const TInfoObjectClass *InfoClass() const { return FInfoClass; }

    // --- IWorkPageNavigator / IInfoNavigator
    IWorkPageNavigatorListener *GetListener() override { return FListener; }
    void SetListener(IWorkPageNavigatorListener *AListener) override { FListener = AListener; }
    void ShowWorkPage() override;
    int GetInfoTypeID() override { return FInfoTypeID; }
    void SetInfoTypeID(int AInfoTypeID) override;
    int GetSelectedFolderID() override;
    TkwDxPopupMenu *GetFolderPopupMenu() override { return FFolderPopupMenu; }
    void SetFolderPopupMenu(TkwDxPopupMenu *AMenu) override;
    TInfoFolderSortKind GetFolderSortKind() override;
    bool GetShowHiddenFolders() override;
    bool SelectedFolderHidden() override;
    bool CanNewFolder() override;
    bool CanNewSubFolder() override;
    bool CanRenameFolder() override;
    bool CanDeleteFolder() override;
    bool CanMoveFolderUp() override;
    bool CanMoveFolderDown() override;
    bool CanMoveFolderTo() override;
    bool CanExpandAllFolders() override;
    bool CanCollapseAllFolders() override;
    bool CanSortFolders() override;
    void NewFolder() override;
    void NewSubFolder() override;
    // Through the folder dialogs of the record-editing layer.
    void RenameFolder() override;
    void DeleteFolder() override;
    void ToggleFolderHidden() override;
    // Swap the selected folder's order with its neighbour's (folders sorted
    // by order); the default folder stays last.
    void MoveFolderUp() override;
    void MoveFolderDown() override;
    // Through the "Move Group" dialog.
    void MoveFolderTo() override;
    void ExpandAllFolders() override;
    void CollapseAllFolders() override;
    void SetFolderSortKind(TInfoFolderSortKind AKind) override;
    void SetShowHiddenFolders(bool AValue) override;
    // The selected folder dragged onto the folder of ADropToFolderID; the
    // default folder and the all-records node stand for the top level.
    bool CanDropFolderTo(int ADropToFolderID) override;
    void DropFolderTo(int ADropToFolderID) override;

    // A drag over ANode of ATree (either tree), started in ASource: whether
    // it may be dropped there; and the drop (AMapTo: Ctrl held).
    bool tvInfoFolderDragOver(QTreeWidget *ATree, QTreeWidgetItem *ANode, QObject *ASource);
    void tvInfoFolderDragDrop(QTreeWidget *ATree, QTreeWidgetItem *ANode, QObject *ASource, bool AMapTo);

    // --- IWorkPageShower: the pane's own page, whatever is asked
    void ShowWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) override;
    void GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID) override;

    // --- IInfoViewFilterInfo: the filter frame's (nothing without one)
    void GetFilterInfo(QString &AFilterInfo) override;
    void SetFilterInfo(const QString &AFilterInfo) override;
    void GetFilterAsSQL(QString &AFilterSQL) override;

    // --- IWorkPageNavigatorRefreshable
    void RefreshNavigator() override;

    void AppLanguageChanged() override;

    // --- IDomainObserver: folders of the pane's record type
    void DomainInserted(TDomainObject *AObject) override;
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *AObject) override;

    // Removes the nodes of these folders; when that leaves the default
    // folder alone, the page shows all records.
    void RemoveFolderNodes(const QList<int> &AFolderIDs);

    TKwPanel *pnlMyInfo = nullptr;
    TKwPanel *pnlAllInfos = nullptr;
    QTreeWidget *tvAllInfos = nullptr;
    TKwPanel *pnlInfoFolderSepBar = nullptr;
    TKwPanel *pnlInfoFolder = nullptr;
    QTreeWidget *tvInfoFolder = nullptr;
    TKwPanel *pnlFilterSepBar = nullptr;
    TKwPanel *pnlFilter = nullptr;
    TKwPanel *pnlLinksSepBar = nullptr;
    TKwPanel *pnlLinks = nullptr;
    QPushButton *lblCustomizeCurrView = nullptr;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreateComponents();
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds) override;
    void ApplyFonts();
    void UpdatePanelHeights();

    // The current record list, when the main window shows one.
    TInfoViewBaseForm *CurrInfoViewPage() const;
    void StoreLastSelectedFolder();
    void FillFolderTree();
    // Root lines, border and whether the folder panel shows.
    void UpdateFolderPanel();
    void UpdateTabOrder();
    void ReplaceFilterFrame();
    void SetCaptions();

    // The leave check of the current page: true when the selection may change.
    bool CanLeaveCurrentPage();
    void RestoreLastSelection();
    void AllInfosChanged(QTreeWidgetItem *ACurrent);
    void InfoFolderChanged(QTreeWidgetItem *ACurrent);
    void SelectAllInfosNode();
    void CheckSelectedFolderDeleted();
    QTreeWidgetItem *SelectedFolderNode() const;
    void SortSiblings(QTreeWidgetItem *ANode);

    // A folder the user may change (not the default folder) is selected.
    bool UserFolderSelected();
    // The last node of the folder tree in tree order (the default folder).
    QTreeWidgetItem *LastFolderNode() const;
    // The folders still exist; the nodes of those another user deleted go,
    // after the message, and the answer is false.
    bool CheckFoldersExist(const QList<int> &AFolderIDs);
    // The node of a folder moved under ANewParentID (the top level for the
    // null ID), placed as a reload would place it.
    void PlaceMovedFolderNode(QTreeWidgetItem *ANode, int ANewParentID);
    void ExpandWithDescendants(QTreeWidgetItem *ANode);
    // Selects the folder's node without events; false when it is not there.
    bool SelectFolderSilently(int AFolderID);
    bool HandleDragEvent(QTreeWidget *ATree, QEvent *AEvent);
    void LinkActivated();

    // Change events of the trees are passed by while positive.
    int FDisableEvents = 0;
    TInfoViewFilterFrame *FInfoViewFilterFrame = nullptr;
    int FInfoTypeID;
    const TInfoObjectClass *FInfoClass = nullptr;
    int FDefaultFolderID;
    IWorkPageNavigatorListener *FListener = nullptr;
    QPointer<QWidget> FInfoTypesCtrl;
    TkwDxPopupMenu *FFolderPopupMenu = nullptr;
    QTreeWidgetItem *FLastSelectedNode = nullptr;
    QString FErrMsg;
};
