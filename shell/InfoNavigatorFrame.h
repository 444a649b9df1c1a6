#pragma once

#include "datafile/OptionsObserver.h"
#include "foundation/AppLanguageChangedListener.h"
#include "persistence/DomainObserver.h"
#include "shell/InfoNavigator.h"
#include "shell/InfoViewFilterInfo.h"
#include "shell/WorkPageNavigatorRefreshable.h"
#include "shell/WorkPageShower.h"
#include "ui/KwBaseFrame.h"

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
    // What the link "Customize Current View" opens for the current record
    // list; the link hides while none is set.
    using TCustomizeCurrView = std::function<void(TInfoViewBaseForm *APage)>;
    static void SetCustomizeCurrViewHandler(TCustomizeCurrView AHandler);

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
    bool CanRenameFolder() override;
    bool CanDeleteFolder() override;
    bool CanExpandAllFolders() override;
    bool CanCollapseAllFolders() override;
    // Through the folder dialogs of the record-editing layer.
    void RenameFolder() override;
    void DeleteFolder() override;
    void ExpandAllFolders() override;
    void CollapseAllFolders() override;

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
