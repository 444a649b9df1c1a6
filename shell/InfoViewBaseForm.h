#pragma once

#include "datafile/GeneralViewSettingRec.h"
#include "foundation/MethodList.h"
#include "persistence/ConnectionTypes.h"  // TSortDirection
#include "persistence/GridViewSetting.h"  // TGridViewType, TCardLayoutDirection
#include "datafile/OptionsObserver.h"
#include "persistence/DomainObserver.h"
#include "platform/dataset/DataSource.h"
#include "shell/InfoCommentFrame.h"
#include "ui/InfoDetailsFrame.h"
#include "shell/InfoRecordNavigator.h"
#include "shell/ViewSetting.h"
#include "shell/WorkPageBaseForm.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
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
class TDataSet;
class TInfoObject;
class TInfoObjectClass;
class TInfoViewController;
class TInfoViewDataSet;
class TKwPanel;
class TWorkPageClass;
#include "ui/KwDxPopupMenu.h"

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
// records, the recycle bin or a search result) in a table or card view, with
// the details and comment panes of the focused record below the list. It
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
    void SetInfoViewListPopupMenu(TkwDxPopupMenu *AMenu);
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
    // Called when the page makes the focused record the only selected one.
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
    virtual bool CanUndeleteInfo() { return false; }
    // The recycle bin is shown: the restore command shows only then.
    virtual bool ShowUndeleteInfoAction() { return false; }
    virtual bool CanInsertChildInfo();
    virtual bool CanInsertSameLevelInfo();
    virtual bool CanIndent();
    virtual bool CanOutdent();
    virtual bool CanMoveUp();
    virtual bool CanMoveDown();
    virtual bool CanCopyInfoTo() { return false; }
    virtual bool CanSetInfoFolders() { return false; }
    virtual bool CanInsertAttachFile() { return false; }
    virtual bool ShowImportExportFileAction() { return false; }
    virtual bool HasSelectedRecord();
    // Exactly the focused record is selected.
    virtual bool SelectedFocusedRecordOnly();
    // The focused record has attachments.
    virtual bool FocusedRecordHasAttachments() { return false; }
    // "&New %s" with the record type's name.
    virtual QString GetInsertInfoCaption();
    virtual QString GetImportFromFileCaption() { return QString(); }
    virtual QString GetExportToFileCaption() { return QString(); }
    virtual TGridViewType GetViewType();
    // The list's columns, in order; the sort menu's item of a column has its
    // index as tag.
    virtual QList<TInfoListColumn> GetInfoListColumns() { return {}; }
    virtual TSortDirection GetSortDirection() { return sdNone; }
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
    virtual void UndeleteInfo() {}
    virtual void InsertChildInfo() {}
    virtual void InsertSameLevelInfo() {}
    virtual void Indent();
    virtual void Outdent();
    virtual void MoveUp();
    virtual void MoveDown();
    virtual void CopyInfoTo() {}
    virtual void SetInfoFolders() {}
    virtual void ImportFromFile() {}
    virtual void ExportToFile() {}
    virtual void InsertAttachFile() {}
    virtual void InsertLinkToFile() {}
    // With a folder shown and no search panel: records of sub-folders on or
    // off, and the folder shown again.
    virtual void ToggleShowRecordsOfSubFolders();
    virtual void SetShowFields() {}
    // Table or card view (tree view comes with the tree list); the layout of
    // the columns is kept across the switch.
    virtual void SetViewType(TGridViewType AViewType);
    TCardLayoutDirection GetCardLayoutDirection() const;
    virtual void SetCardLayoutDirection(TCardLayoutDirection ADirection);
    virtual void ExpandAll() {}
    virtual void CollapseAll() {}
    // AColumn: an index of GetInfoListColumns.
    virtual void SortBy(int /*AColumn*/) {}
    virtual void SortDirection(TSortDirection /*ADirection*/) {}
    virtual void RemoveSorting() {}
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

    // --- IInfoRecordNavigator: a list with no rows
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

protected:
    // Calls every record-changed listener with this page.
    void DoInfoRecordChanged();

    // --- the page class's slots
    virtual std::unique_ptr<TInfoViewDataSet> CreateInfoViewDataSet();
    virtual void RecreateCardView();
    virtual void ApplyListFont();
    virtual void SetupSpecialColumns();
    virtual QString GetPriorityColumnCaption();
    virtual TcxGridTableView *GetTableView() { return grdListMainView; }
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
    virtual void DoIndent();
    virtual void DoOutdent();
    virtual void DoMoveUp();
    virtual void DoMoveDown();

    void resizeEvent(QResizeEvent *AEvent) override;
    bool event(QEvent *AEvent) override;

private:
    // The page's record-class parts.
    void BuildForInfoClass();
    void CreateDetailsFrame();
    void CreateCommentFrame();
    void FillPriorityLists();
    void ColorSplitters();
    // The grid's current view (table or card).
    TcxCustomGridTableView *CurrGridView() const;
    void HookGridView(TcxCustomGridTableView *AView);
    void SetUpCardView(TcxGridCardView *AView);

    // Saves the layout, sets the show state and lists anew.
    void SetShowState(int AFolderID, bool AAll, bool ADeleted, const QString &ACondition);
    void ReloadInfos();
    void CreateViewSetting();
    void ApplyViewSetting();
    // The designed grid layout of the page class (its default layout).
    QString GetGridViewSetting();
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
    void OnlySelectRecord(TcxCustomGridTableView *AView, int ARecordIndex);
    void FocusListLater();
    // Posts the in-place editor's pending value into the row.
    void PostEditingData();
    // Focuses the list cell of the field a failing record check names.
    void FocusFailingField();

    void DataSetAfterScroll(TDataSet *ADataSet);
    void DataSetRecordChanged(IInfoRecordNavigator *ASender);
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
};
