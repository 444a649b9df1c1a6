#pragma once

#include "datafile/options/OptionsObserver.h"
#include "persistence/mapping/DomainObserver.h"
#include "platform/dataset/DataSource.h"
#include "shell/infoview/FindExecutor.h"
#include "shell/infoview/FindFieldInfoProvider.h"
#include "shell/ToolsServices.h"
#include "shell/workpage/WorkPageBaseForm.h"
#include "tools/AdvancedFindForm.h"

#include <QtCore/QPointer>

#include <memory>

class QAction;
class QKeyEvent;
class QMenu;
class TAdvancedFindForm;
class TcxCustomGridTableItem;
class TcxGrid;
class TcxGridColumn;
class TcxGridLevel;
class TcxGridTableView;
class TDataSet;
class TInfoObjectClass;

// The page that searches every record type at once: the search panel at
// its top, and one grid of the hits below (icon, title, record type,
// creation and last modification times). Each record type the search pane
// chose is queried through its read view (so other users' private records
// stay hidden, and records in the recycle bin are never found); the rows
// follow later edits and deletions of the records listed, and a hit opens
// in its record editor. The grid's layout is kept in the settings row of
// the open data file.
class TGlobalSearchResultForm : public TWorkPageBaseForm,
                                public IFindExecutor,
                                public IFindFieldInfoProvider,
                                public IDomainObserver,
                                public IGlobalSearchResultForm,
                                private IOptionsObserver
{
    Q_OBJECT

public:
    explicit TGlobalSearchResultForm(QWidget *AOwner = nullptr);
    ~TGlobalSearchResultForm() override;

    // The page's class for the page factory (made once).
    static const TWorkPageClass &PageClass();
    // The grid layout of a freshly made page, as XML text: the default of
    // the layout stored with a data file.
    static QString GetDefaultGridViewSetting();
    // The current layout of the grid, as XML text.
    QString GetGridViewSetting() const;

    TAdvancedFindForm *AdvancedFindForm() const { return FAdvancedFindForm; }
    // The rows shown; nullptr only while the page is made.
    TDataSet *ResultRows() const { return FResultRows.get(); }

    // --- IFindFieldInfoProvider: "[Any]" and "Title" for texts, the two
    // times for dates.
    TFindFieldInfoDynArray GetFindFieldInfos(TFieldDataKind AFieldDataKind) override;
    // --- IFindExecutor
    int Find(const QString &AConditionSQL, const TFindCondition &ACondition,
             const TGetFindConditionSQLProc &AGetConditionSQL) override;
    void ClearFindResults() override;
    // --- IGlobalSearchResultForm
    void SetFindInfoFoldersConditionInfo(IFindInfoFoldersConditionInfo *AValue) override
    {
        FFindInfoFoldersConditionInfo = AValue;
    }
    bool CanEditInfo() override;
    // Opens the focused hit in its record editor (unless another user
    // deleted it meanwhile).
    void EditInfo() override;
    // --- IDomainObserver: the rows follow edits and deletions
    void DomainInserted(TDomainObject *AObject) override;
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *AObject) override;
    // --- TWorkPageBaseForm
    void AppLanguageChanged() override;
    void SetActiveControl() override;

    // --- Design-time parts
    TcxGrid *grdList = nullptr;
    TcxGridLevel *grdListMainLevel = nullptr;
    TcxGridTableView *grdListMainView = nullptr;
    TcxGridColumn *grdListMainViewIcon = nullptr;
    TcxGridColumn *grdListMainViewType = nullptr;
    TcxGridColumn *grdListMainViewTitle = nullptr;
    TcxGridColumn *grdListMainViewC_CreationTime = nullptr;
    TcxGridColumn *grdListMainViewC_LastModificationTime = nullptr;
    TcxGridColumn *grdListMainViewID = nullptr;
    QMenu *pmList = nullptr;
    QAction *actEdit = nullptr;

private:
    // Only the grid with its designed layout (for the default layout).
    struct TForDefaultGridViewSetting
    {
    };
    TGlobalSearchResultForm(QWidget *AOwner, TForDefaultGridViewSetting);

    void CreateGrid();
    void CreateResultRows();
    void FormCreate();
    void FillIconList();
    void ApplyListFont();
    void ApplyStoredGridViewSetting();
    void StoreGridViewSetting();
    // Appends the hits of one record type.
    void SearchInfoType(const TInfoObjectClass &AInfoClass, const TFindCondition &ACondition,
                        const TGetFindConditionSQLProc &AGetConditionSQL);
    void AppendRow(int AID, const TInfoObjectClass &AInfoClass, const QString &ATitle, TDateTime ACreationTime,
                   TDateTime ALastModificationTime);
    // Moves the rows' cursor to the record's row; false when it has none.
    bool LocateRow(int AInfoTypeID, int AID);
    void grdListMainViewCellDblClick(Qt::MouseButton AButton, Qt::KeyboardModifiers AModifiers);
    // Enter opens the focused hit, as a double click does.
    void grdListMainViewKeyDown(QKeyEvent *AEvent);
    void grdListMainViewC_CreationTimeGetDisplayText(TcxCustomGridTableItem *AItem, int ARecordIndex,
                                                     QString &AText);
    void pmListPopup(const QPoint &APos);
    void actEditExecute();
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds) override;
    void RegisterObservers(bool ARegister);

    QPointer<TAdvancedFindForm> FAdvancedFindForm;
    IFindInfoFoldersConditionInfo *FFindInfoFoldersConditionInfo = nullptr;
    std::unique_ptr<TDataSet> FResultRows;
    TDataSource dsList;
    bool FObserving = false;
};
