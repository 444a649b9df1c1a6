#pragma once

#include "datafile/services/GeneralViewSettingRec.h"
#include "foundation/collections/MethodList.h"
#include "persistence/connection/ConnectionTypes.h"  // TSortDirection
#include "persistence/views/GridViewSetting.h"  // TGridViewType, TCardLayoutDirection
#include "datafile/options/OptionsObserver.h"
#include "persistence/mapping/DomainObserver.h"
#include "platform/core/Variant.h"
#include "platform/dataset/DataSource.h"
#include "shell/infoview/InfoCommentFrame.h"
#include "ui/dataedit/InfoDetailsFrame.h"
#include "shell/infoview/ExportableFieldInfoProvider.h"
#include "shell/infoview/FindExecutor.h"
#include "shell/infoview/FindFieldInfoProvider.h"
#include "shell/infoview/ImportableFieldInfoProvider.h"
#include "shell/infoview/InfoRecordNavigator.h"
#include "shell/infoview/InfoViewUserCommands.h"
#include "shell/customize/ViewSetting.h"
#include "shell/workpage/WorkPageBaseForm.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtGui/QFont>
#include <QtGui/QPalette>

#include <functional>
#include <memory>

class IFindInfoFoldersConditionInfo;
class IInfoViewFilterInfo;
class QKeyEvent;
class QMouseEvent;
class QSplitter;
class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TcxGrid;
class TcxGridCardView;
class TcxGridLevel;
class TcxGridTableView;
class TcxGridViewCustomizer;
class TcxTreeList;
class TcxTreeListNode;
class TObject;
class TDataSetSortInfo;
class TDomainClass;
class TDataSet;
class TInfoObject;
class TInfoObjectClass;
class TInfoViewController;
class TInfoViewDataSet;
class TKwPanel;
class TWorkPageClass;
#include "ui/controls/KwDxPopupMenu.h"

// A column of a record list, as the sort menu offers it.
struct TInfoListColumn
{
    QString Caption;
    bool Visible = true;
    bool Sortable = true;
    bool Sorted = false;  // the list is sorted by it
};

// A range of fields the details pane can show.
struct TShowInfoFieldRangeType
{
    QString Caption;
    int Value = 0;
};

// The page of a record list: the records of one record type (a folder, all
// records, the recycle bin or a search result) in a table or card view, or
// in a tree list when the page class gives one (GetTreeList) for a record
// type with a parent field, with the details and comment panes of the
// focused record below the list. It
// makes its list data set, its controller, details frame and comment frame
// by record class, keeps each view's layout in a view setting, is read-only
// in the recycle bin and in browse mode, and runs the record commands
// through its controller.
//
// The record class is given after creation (SetInfoClass); the page builds
// its record-class parts then. Pages are made through CreateForm.
class TInfoViewBaseForm : public TWorkPageBaseForm,
                          public IInfoRecordNavigator,
                          public IDomainObserver,
                          public IInfoViewUserCommands,
                          public IFindExecutor,
                          public IFindFieldInfoProvider,
                          public IExportableFieldInfoProvider,
                          public IImportableFieldInfoProvider,
                          private IOptionsObserver
{
    Q_OBJECT

public:
    explicit TInfoViewBaseForm(QWidget *AOwner = nullptr);
    ~TInfoViewBaseForm() override;

    // The page classes by record class: APageClass (kept, not owned) is
    // registered under the name of its record class; a later registration
    // for the same record class replaces the earlier one.
    static void RegisterInfoViewForm(const TWorkPageClass &APageClass);
    static void UnRegisterInfoViewForm(const TInfoObjectClass &AInfoClass);
    // nullptr when none is registered.
    static const TWorkPageClass *GetInfoViewForm(const TInfoObjectClass &AInfoClass);
    // The designed grid layout of the page class registered for the record
    // class (the base page's when none is), the default of its views.
    static QString GetDefaultGridViewSetting(const TInfoObjectClass &AInfoClass);
    // Every registered page class.
    static QList<const TWorkPageClass *> GetInfoViewForms();
    // The designed grid layout of a page class (XML text of a grid view
    // setting), made on a page of the class that is freed again: the layout
    // of new and reset view settings.
    static QString GetDefaultGridViewSetting(const TWorkPageClass &APageClass);
    // The columns of a page class's table view copied into ATo (lists
    // inside record editors).
    static void CopyTableViewFieldsTo(const TWorkPageClass &APageClass, TcxGridTableView *ATo);

    // The record class shown; the page builds its controller, details and
    // comment frames and special columns for it when it is first set.
    const TInfoObjectClass *InfoClass() const { return FInfoClass; }
    virtual void SetInfoClass(const TInfoObjectClass *AInfoClass);
    // The record class of the page class; the base page answers the class
    // it was given.
    virtual const TInfoObjectClass *GetInfoClass() const { return FInfoClass; }
    int InfoTypeID() const { return FInfoTypeID; }
    int FolderID() const { return FFolderID; }
    bool IsShowDeletedInfos() const { return FShowDeletedInfos; }
    bool IsShowAllInfos() const { return FShowAllInfos; }
    bool IsShowInfosByCondition() const { return FShowInfosByCondition; }
    // nullptr before the first show and after the shown folder was deleted.
    TInfoViewDataSet *InfoViewDataSet() const { return FInfoViewDataSet.get(); }
    TViewSetting *ViewSetting() const { return FViewSetting.get(); }
    TInfoViewController *InfoViewController() const { return FInfoViewController.get(); }
    TInfoDetailsFrame *InfoDetailsFrame() const { return FInfoDetailsFrame; }
    TInfoCommentFrame *InfoCommentFrame() const { return FInfoCommentFrame; }
    // The list is read-only: the recycle bin, or the data file's browse mode.
    bool IsReadOnly() const { return FReadOnly; }

    // --- What the page shows. Each saves the current view's layout first,
    // then lists the records anew.
    // A folder's records (with those of its sub-folders when the view
    // setting says so).
    void ShowInfos(int AFolderID);
    // Every record outside the recycle bin.
    void ShowAllInfos();
    // The record type's recycle bin, read-only.
    void ShowDeletedInfos();
    // The records meeting a WHERE text (a search result).
    void ShowInfos(const QString &ACondition);
    // The data set's base filter, narrowed to what the user may see;
    // nothing without a data set.
    void SetInfoViewBaseFilter(const QString &ABaseFilter);

    // The standard pop-up menus of the list and of the details pane (not
    // owned).
    TkwDxPopupMenu *InfoViewListPopupMenu() const { return FInfoViewListPopupMenu; }
    // Given to the grid and, when there is one, to the tree list.
    virtual void SetInfoViewListPopupMenu(TkwDxPopupMenu *AMenu);
    TkwDxPopupMenu *InfoViewDetailsPopupMenu() const { return FInfoViewDetailsPopupMenu; }
    void SetInfoViewDetailsPopupMenu(TkwDxPopupMenu *AMenu);
    // The filter and the search scope the page reads (not owned).
    IInfoViewFilterInfo *InfoViewFilterInfo() const { return FInfoViewFilterInfo; }
    void SetInfoViewFilterInfo(IInfoViewFilterInfo *AValue) { FInfoViewFilterInfo = AValue; }
    IFindInfoFoldersConditionInfo *FindInfoFoldersConditionInfo() const { return FFindInfoFoldersConditionInfo; }
    void SetFindInfoFoldersConditionInfo(IFindInfoFoldersConditionInfo *AValue)
    {
        FFindInfoFoldersConditionInfo = AValue;
    }
    // Called when the selection or the focused record changes.
    std::function<void()> OnSelectionChanged;

    // The number of records listed; 0 without a list.
    virtual int RecordCount() const;
    // How the quick search of the list works (its view setting).
    virtual TLocateOrFilterType GetLocateOrFilterType() const;
    // Copy the current layout into the view setting.
    virtual void UpdateGeneralViewSetting();
    void UpdateGridViewSetting();
    // Takes the layout into the view setting and saves it quietly; nothing
    // without a data set.
    void SaveViewSetting();
    // Closes the rich-text dialogs of the comment pane.
    virtual void CloseRichViewDialogs();
    // The record of the list's current row; nullptr without one.
    TInfoObject *FocusedInfoObject() const;
    // The keys a change of the selection works on: the focused record's
    // alone when only it is selected, else the selected keys.
    virtual QList<int> SelectedRecordIDs();
    // Runs a change of several records as one batch.
    virtual void DoBatchModifyRecords(const std::function<void()> &AProc) { AProc(); }

    // --- What the main window's commands ask and do.
    virtual bool CanInsertInfo();
    virtual bool CanOpenEditForms();
    virtual bool CanEditInfo();
    virtual bool CanDeleteInfo();
    // A list, the recycle bin shown and a record selected.
    virtual bool CanUndeleteInfo();
    // The recycle bin is shown: the restore command shows only then.
    virtual bool ShowUndeleteInfoAction();
    virtual bool CanInsertChildInfo();
    virtual bool CanInsertSameLevelInfo();
    virtual bool CanIndent();
    virtual bool CanOutdent();
    virtual bool CanMoveUp();
    virtual bool CanMoveDown();
    // The four answer CanEditInfo.
    virtual bool CanCopyInfoTo();
    virtual bool CanSetInfoFolders();
    virtual bool CanSetInfoCategories();
    virtual bool CanSetInfoContacts();
    // A list outside the recycle bin, exactly one record selected, and the
    // user may edit it (for attachments and links alike).
    virtual bool CanInsertAttachFile();
    // Records dragged from one folder may be dropped on another.
    virtual bool CanMoveSelectedInfoObjectToFolder(int ACurrFolderID, int AMoveToFolderID);
    // The page offers importing a file as a new record and exporting
    // comments to files (the note, diary and desktop-note lists do).
    virtual bool ShowImportExportFileAction() { return false; }
    virtual bool HasSelectedRecord();
    // Exactly the focused record is selected.
    virtual bool SelectedFocusedRecordOnly();
    // The focused record has attachments (its attachment flag).
    virtual bool FocusedRecordHasAttachments();
    // "&New %s" with the record type's name.
    virtual QString GetInsertInfoCaption();
    virtual QString GetImportFromFileCaption();
    virtual QString GetExportToFileCaption();
    virtual int GetSelectedRecordCount();
    // The selected records' keys in selection order.
    virtual QList<int> GetSelectedRecordIDs();
    // A new record object read by the first selected key (the caller owns
    // it); nullptr without a selection.
    std::unique_ptr<TInfoObject> CreateSelectedInfoObject();
    // When another user deleted a selected record: one message, the rows
    // leave the list and the command stops silently (EAbort).
    void CheckIfSelectedRecordsDeletedByOtherUser();
    // Saves the list's current row, with the value of an in-place editor
    // still open in the list or the details pane, before a command acts on
    // the records; when its check refuses it (and says why) the edit stays
    // pending and the command stops silently (EAbort).
    void SaveCurrentRow();
    virtual TGridViewType GetViewType();
    // The page's tree list (owned by the page class, a child of pnlList);
    // nullptr for pages without tree view.
    virtual TcxTreeList *GetTreeList() { return nullptr; }
    // The table view's columns, in order, hidden ones too; the sort menu's
    // item of a column has its index as tag.
    virtual QList<TInfoListColumn> GetInfoListColumns();
    // The column of an index of GetInfoListColumns; nullptr outside.
    TcxCustomGridTableItem *InfoListColumn(int AColumn) const;
    bool InfoListColumnIsVisible(int AColumn) const;
    bool InfoListColumnIsSortable(int AColumn) const;
    // The table view's sort, in sort order.
    int SortedItemCount() const;
    TcxCustomGridTableItem *GetSortedItems(int AIndex) const;
    // The list is sorted by that column.
    bool SortByInfoListColumn(int AColumn) const;
    // Some sorted column is sorted that way.
    bool SortByDirection(TSortDirection ADirection) const;
    // Ascending or descending as the sorted columns are (descending only
    // when none is ascending); sdNone when unsorted.
    virtual TSortDirection GetSortDirection();
    // The list is sorted by at least one column.
    bool IsSorted();
    // The field groups of the all-fields details pane; none for other panes.
    virtual QList<TShowInfoFieldRangeType> GetShowInfoFieldRangeTypes();
    // With an all-fields pane: its group is AShowFieldRange; otherwise true
    // only for group 0.
    bool CurrShowInfoFieldRangeIs(int AShowFieldRange);
    // The page's current layout (its view setting).
    virtual TGeneralViewSettingRec GetGeneralViewSetting() const;

    // Each command runs when its query allows it.
    virtual void InsertInfo();
    virtual void EditInfo();
    virtual void DeleteInfo();
    virtual void UndeleteInfo();
    virtual void InsertChildInfo();
    virtual void InsertSameLevelInfo();
    virtual void Indent();
    virtual void Outdent();
    virtual void MoveUp();
    virtual void MoveDown();
    virtual void CopyInfoTo();
    virtual void SetInfoFolders();
    virtual void SetInfoCategories();
    virtual void SetInfoContacts();
    // Without a capability query.
    virtual void ImportFromFile();
    virtual void ExportToFile();
    virtual void InsertAttachFile();
    virtual void InsertLinkToFile();
    // Records dragged from folder ACurrFolderID dropped on AMoveToFolderID:
    // moved there, or with AMapTo filed there in addition.
    void MoveSelectedInfoObjectToFolder(int ACurrFolderID, int AMoveToFolderID, bool AMapTo);
    // With a folder shown and no search panel: records of sub-folders on or
    // off, and the folder shown again.
    virtual void ToggleShowRecordsOfSubFolders();
    // The Show Fields dialog on the current view's columns; true when the
    // user accepted it.
    virtual bool SetShowFields();
    // Table, card or tree view (tree view only for pages with a tree list;
    // others show a tree as a table); the layout of the columns is kept
    // across the switch. The first tree view copies the table view's
    // columns into the tree list.
    virtual void SetViewType(TGridViewType AViewType);
    TCardLayoutDirection GetCardLayoutDirection() const;
    virtual void SetCardLayoutDirection(TCardLayoutDirection ADirection);
    // Every node of the tree list expanded or collapsed; nothing without one.
    virtual void ExpandAll();
    virtual void CollapseAll();
    // AColumn: an index of GetInfoListColumns. The list is sorted by that
    // column alone, in the direction it was sorted (ascending when unsorted).
    virtual void SortBy(int AColumn);
    // Every sorted column takes the direction.
    virtual void SortDirection(TSortDirection ADirection);
    virtual void RemoveSorting();

    // --- Customise view
    // The Customize View dialog on the current view; true when the user
    // accepted it. The dialog shows what it applies on the page while it is
    // open; nothing happens before the page shows a view.
    bool CustomizeCurrView();

    // --- Search mode
    // The list is emptied and the search panel shows above it.
    void ShowAdvancedFind();
    // The search panel exists.
    bool ShowingAdvancedFind() const { return FAdvancedFindForm != nullptr; }
    QWidget *AdvancedFindForm() const { return FAdvancedFindForm; }
    // The field groups of the search panel; for dates followed by the
    // creation and modification times.
    void GetFindFields(TFieldDataKind AFieldDataKind, TFindFieldInfoDynArray &AFindFieldInfos);
    // Shows the records that meet the condition within the search pane's
    // folders; the number found.
    int FindInfos(const QString &ACondition1);
    // An empty search result.
    void ShowNoInfos();
    // Asked for the search text the panel starts with.
    std::function<QString()> OnGetDefaultSearchText;

    // --- IFindExecutor, IFindFieldInfoProvider
    int Find(const QString &AConditionSQL, const TFindCondition &ACondition,
             const TGetFindConditionSQLProc &AGetConditionSQL) override;
    using TWorkPageBaseForm::Find;
    void ClearFindResults() override;
    TFindFieldInfoDynArray GetFindFieldInfos(TFieldDataKind AFieldDataKind) override;

    // --- IImportableFieldInfoProvider, IExportableFieldInfoProvider
    void GetFieldNameDisplayNamePairs(TFieldNameDisplayNamePairDynArray &APairs) override;
    void GetExportableFieldInfos(TGridViewSetting *AGridViewSetting,
                                 TExportableFieldInfoDynArray &AExportableFieldInfos) override;

    // --- IInfoViewUserCommands
    // Public (0) or private (1).
    void SetInfoAccess(int AAccess) override;
    void SetInfoModifier(int AUserID) override;
    // The stored flag of the first selected record.
    bool CurrInfoIsPrivate() override;
    bool ModifierOfCurrInfoIs(int AUserID) override;
    bool ShowsSearchPanel() override { return ShowingAdvancedFind(); }
    virtual void ToggleShowDetails();
    virtual void ShowDetailsAtLeft(bool AValue);
    virtual void SetShowDetailsFieldRange(int AValue);
    virtual void ToggleShowComment();
    // Locates the first record matching the text, or filters the list by it
    // (an empty text shows every record again); the view setting keeps the
    // way.
    virtual void LocateOrFilter(TLocateOrFilterType AType, const QString &AText);
    void CancelLocateOrFilter();

    // --- TWorkPageBaseForm
    bool IsInfoWorkPage() const override { return true; }
    // True for the page's own record class.
    bool IsInfoWorkPage(const TInfoObjectClass *AInfoClass) const override;
    void AppLanguageChanged() override;
    // Without a list all false; otherwise cut and copy need a selection
    // outside the recycle bin, paste records of the class on the record
    // clipboard, delete a selection, select all rows and multi-select.
    void GetEditState(bool &ACut, bool &ACopy, bool &APaste, bool &ADelete, bool &ASelectAll) override;
    void DoCut() override;
    void DoCopy() override;
    void DoPaste() override;
    void DoDelete() override;
    void DoSelectAll() override;
    // The in-place editor's value is posted, then the record check of the
    // row being edited answers (true without a data set).
    bool CheckData(QString &AErrMsg) override;
    // Posts the in-place editor's value and the row being edited.
    void SaveData() override;
    // A pending edit that fails its check keeps the page: the check's
    // message shows and the failing field takes the focus (Esc in the list
    // gives the edit up). An error while saving keeps it too.
    bool CloseQuery() override;
    QObject *GetComponentToPrint(bool APreview) override;
    void DoBeforeRefreshView() override;
    void RefreshView() override;
    bool CanProcessDateChangedEventNow() const override;
    void SetActiveControl() override;

    // --- IInfoRecordNavigator, answered from the current view's selection
    // (AKey is not used); after a move a record other users deleted leaves
    // the list and the move ends silently.
    int GetInfoTypeID() override;
    bool CanGoToFirstRecord(int AKey) override;
    bool CanGoToPriorRecord(int AKey) override;
    bool CanGoToNextRecord(int AKey) override;
    bool CanGoToLastRecord(int AKey) override;
    int GoToFirstRecord() override;
    int GoToPriorRecord(int AKey) override;
    int GoToNextRecord(int AKey) override;
    int GoToLastRecord() override;
    void AddInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener) override;
    void RemoveInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener) override;

    // --- IDomainObserver: the deletion of the folder shown
    void DomainInserted(TDomainObject *AObject) override;
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *AObject) override;

    // A pane's extent: the nearest whole number (halves to even) to
    // ATotal x APercent / 100, with APercent kept within 10..90.
    static int PaneExtent(int ATotal, double APercent);
    // The panel's background: a colour of the program's palette.
    static void SetPanelColor(TKwPanel *APanel, QPalette::ColorRole ARole);
    // The panes area is window-coloured while it shows a record, grey
    // otherwise.
    bool PanesShowContent() const { return FLastCanShowDetailsCommentCtrls; }

    // --- Design-time parts
    TKwPanel *pnlBorder = nullptr;
    QSplitter *spltrList = nullptr;
    TKwPanel *pnlList = nullptr;
    TcxGrid *grdList = nullptr;
    TcxGridLevel *grdListMainLevel = nullptr;
    TcxGridTableView *grdListMainView = nullptr;
    TcxGridCardView *grdListCardView = nullptr;
    TKwPanel *pnlDetailsComment = nullptr;
    QSplitter *spltrDetails = nullptr;
    TKwPanel *pnlComment = nullptr;
    TKwPanel *pnlDetails = nullptr;
    TDataSource dsInfo;

    // The designed grid layout of the page (XML text of a grid view
    // setting), with the tree type for record classes shown as trees.
    QString GetGridViewSetting();

protected:
    // Calls every record-changed listener with this page.
    void DoInfoRecordChanged();

    // --- field lists of the search panel, the importer and the exporter
    virtual void GetFindFieldInfos(TFieldDataKind AFieldDataKind, TFindFieldInfoDynArray &AFindFieldInfos);
    virtual bool IsSearchableColumn(TcxCustomGridTableItem *AColumn);
    virtual bool IsListedColumn(TcxCustomGridTableItem *AColumn);
    virtual bool IsExportableColumn(TcxCustomGridTableItem *AColumn);
    virtual int GetExportColumnWidth(TcxCustomGridTableItem *AColumn);
    static void AddExportableFieldInfo(TExportableFieldInfoDynArray &AArray, const QString &AFieldName,
                                       const QString &ADisplayName, const QString &AColumnName, int AWidth);
    static void AddFieldNameDisplayNamePair(TFieldNameDisplayNamePairDynArray &AArray, const QString &AFieldName,
                                            const QString &ADisplayName);

    // --- commands
    // The focused record's object, or the one a command should act on for
    // it (an event list answers an occurrence's series); a result that is
    // not the focused object belongs to the caller, who frees it.
    virtual TInfoObject *GetActualFocusedInfoObject();
    // The font a file imported as a new record's comment starts with.
    virtual QFont GetDefaultImportFont();
    // The name (before its extension) of a record's exported comment file.
    virtual QString GetExportFileName(TInfoObject *AInfoObject);

    // --- the page class's slots
    virtual std::unique_ptr<TInfoViewDataSet> CreateInfoViewDataSet();
    virtual void RecreateCardView();
    virtual void ApplyListFont();
    virtual void SetupSpecialColumns();
    virtual QString GetPriorityColumnCaption();
    virtual TcxGridTableView *GetTableView() { return grdListMainView; }
    // Puts the view AMakeView makes (on the grid, under the given name) in
    // place of the plain table view, with the same settings and events: a
    // page class that lists its records in another kind of table view calls
    // it from its constructor, before the record class is set.
    void ReplaceMainTableView(const std::function<TcxGridTableView *(TcxGrid *, const QString &)> &AMakeView);
    // The first tree view of a record class with an order field: the tree
    // list keeps its siblings in the order of that column (an index among
    // the tree list's columns). Page classes whose tree list keeps its own
    // order take it here; the base page's tree lists sort by the data set.
    virtual void SetTreeListOrderColumnIndex(int AColumnIndex) { (void)AColumnIndex; }
    // The comment frame's class name; the rich-text frame unless a page
    // class names another.
    virtual QString GetInfoCommentFrameClass();
    virtual void DoAfterCreateDetailsFrame() {}
    // Adds the page class's designed columns to the table view (called once
    // the record class is known); the base page lists the name field.
    virtual void CreateDesignedColumns();
    virtual void DoInsertInfo();
    virtual void DoEditInfo();
    virtual void DoDeleteInfo();
    virtual void DoUndeleteInfo();
    virtual void DoInsertChildInfo();
    virtual void DoInsertSameLevelInfo();
    virtual void DoCopyInfoTo();
    virtual void DoSetInfoFolders();
    virtual void DoSetInfoCategories();
    virtual void DoSetInfoContacts();
    virtual void DoImportFromFile();
    virtual void DoExportToFile();
    virtual void DoIndent();
    virtual void DoOutdent();
    virtual void DoMoveUp();
    virtual void DoMoveDown();

    void resizeEvent(QResizeEvent *AEvent) override;
    bool event(QEvent *AEvent) override;
    // The tree list's keys and mouse clicks.
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    // The page's record-class parts.
    void BuildForInfoClass();
    void CreateDetailsFrame();
    void CreateCommentFrame();
    void FillPriorityLists();
    void ColorSplitters();
    // The grid's current view (table or card).
    TcxCustomGridTableView *CurrGridView() const;
    // The page's tree list, set up for the page on first use (placed in the
    // list panel, hidden, bound by the record class's key and parent
    // fields, its events hooked); nullptr without one.
    TcxTreeList *PageTreeList() const;
    // The tree list shows the list (tree view).
    bool TreeListShown() const;
    void TreeFocusedNodeChanged(TcxTreeListNode *APrevFocused, TcxTreeListNode *AFocused);
    void TreeSelectionChanged();
    bool TreeListKeyDown(QKeyEvent *AEvent);
    void TreeListMouseDown(QMouseEvent *AEvent);
    // The new record's node made visible.
    void DataSetAddedNewObject(TObject *ASender, TDomainObject *AObject);
    // In tree view after a reload: the tree collapsed, then the last
    // selected record (else the first node) focused and made visible.
    void SelectLastRecordInTree();
    void HookGridView(TcxCustomGridTableView *AView);
    void SetUpCardView(TcxGridCardView *AView);

    // Saves the layout, sets the show state and lists anew.
    void SetShowState(int AFolderID, bool AAll, bool ADeleted, const QString &ACondition);
    void ReloadInfos();
    void CreateViewSetting();
    void ApplyViewSetting();
    // The view setting shown again after the Customize View dialog changed
    // it, the list sorted by its sort.
    void ApplyCustomizedViewSetting();
    TViewSettingType CurrViewSettingType() const;
    void ApplyReadOnlyMode();
    void ReleaseDataSet();

    // The panes below the list.
    void LayoutDetailsCommentCtrls(bool ALockWindow);
    bool CanShowDetailsCommentCtrls();
    void ShowPaneContent();
    void ListSplitterMoved();
    void DetailsSplitterMoved();

    // Grid events.
    void GridFocusedRecordChanged(TcxCustomGridTableView *AView, int AFocusedRecordIndex);
    void GridSelectionChanged();
    void GridCellDblClick(Qt::MouseButton AButton, Qt::KeyboardModifiers AModifiers);
    void GridKeyDown(QKeyEvent *AEvent);
    void GridMouseDown(QMouseEvent *AEvent, bool AHitRecord);
    void GridSortingChanged();
    // The sort goes into the view setting and the list data set.
    void TakeSortInfo(const TDataSetSortInfo &ASortInfo);
    void OnlySelectRecord(TcxCustomGridTableView *AView, int ARecordIndex);
    void FocusListLater();
    // Posts the pending value of an in-place editor of the list or of the
    // details pane into the row.
    void PostEditingData();
    // Enter ended an in-place edit of the list or of the details pane.
    void InPlaceEditSubmitted();
    // The list stays on a record whose edit could not be stored: the
    // person is told why.
    void GridRecordMoveFailed(const QString &AMessage);
    // Focuses the list cell of the field a failing record check names.
    void FocusFailingField();

    void DataSetAfterScroll(TDataSet *ADataSet);
    void DataSetRecordChanged(IInfoRecordNavigator *ASender);

    // Command steps.
    void InsertRelatedInfo(bool AChild);
    void InsertAttachOrLink(bool ALink);
    void SetInfoFieldValue(const QString &AFieldName, const Variant &AValue);
    // Moves or files one record into the target folder (drag and drop).
    void MoveInfoObjectToFolder(TInfoObject *AInfoObject, int ACurrFolderID, int AMoveToFolderID, bool AMapTo);
    // The sort of the table view, locked, then copied to a tree list.
    void ApplySortToViews(const std::function<void(TcxGridTableView *)> &AChange);
    // The row index the navigation questions look at; -1 without.
    int FirstSelectedRowIndex() const;
    int AfterRecordMove();
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds) override;

    const TInfoObjectClass *FInfoClass = nullptr;
    int FInfoTypeID;
    int FFolderID;
    QString FCondition;
    bool FShowAllInfos = false;
    bool FShowDeletedInfos = false;
    bool FShowInfosByCondition = false;
    bool FReadOnly = false;
    bool FLastCanShowDetailsCommentCtrls = false;
    bool FLayingOut = false;
    // The grid takes the view setting: its sort events do not write back.
    bool FApplyingViewSetting = false;
    QString FDesignedGridViewSetting;
    std::unique_ptr<TInfoViewDataSet> FInfoViewDataSet;
    std::unique_ptr<TViewSetting> FViewSetting;
    std::unique_ptr<TcxGridViewCustomizer> FGridViewCustomizer;
    std::unique_ptr<TInfoViewController> FInfoViewController;
    QPointer<TInfoDetailsFrame> FInfoDetailsFrame;
    QPointer<TInfoCommentFrame> FInfoCommentFrame;
    QPointer<TkwDxPopupMenu> FInfoViewListPopupMenu;
    QPointer<TkwDxPopupMenu> FInfoViewDetailsPopupMenu;
    IInfoViewFilterInfo *FInfoViewFilterInfo = nullptr;
    IFindInfoFoldersConditionInfo *FFindInfoFoldersConditionInfo = nullptr;
    TMethodList FOnChangedListeners;
    TLocateOrFilterType FLocateOrFilterType = loftLocate;
    QPointer<QWidget> FAdvancedFindForm;
    QString FToBeImportedFile;
    // The tree list set up for the page (PageTreeList).
    mutable QPointer<TcxTreeList> FTreeList;
};
