/*
 * Builds and runs the task list page. Columns are created in the grid table view from a fixed
 * table, and image-combo editors are set up for the icon, priority, attachment, state, completed
 * and user columns. The state and user item lists are copied into the table, the card view and the
 * tree. A tree list linked by parent ids shows tasks as a hierarchy; its date cells reuse the
 * table's date-only text, and its handler is made the first time the tree is visible. State and
 * percent changes go to the focused task alone, or to a multi-row selection through RunBatch,
 * which saves, locates each id and posts with events suspended. An event filter on the table
 * viewport turns a plain left click in the completed column into a toggle.
 */
#include "shell/tasks/TaskViewForm.h"

#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/tasks/Task.h"
#include "datafile/picklists/ImageComboBoxProperties.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/VxUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/graphics/ImageList.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListNode.h"
#include "records/users/UserRights.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/app/KwApplication.h"
#include "shell/grid/KwCxGridManager.h"
#include "shell/grid/KwCxGridTableViewWrapper.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/tasks/KwDBTreeList.h"
#include "shell/tasks/TaskCellLook.h"
#include "shell/tasks/TaskTreeListEventHandler.h"
#include "ui/controls/KwPanel.h"
#include "shell/tasks/TaskViewDataSet.h"
#include "shell/tasks/TaskViewEventHandler.h"
#include "ui/theme/ImagesForm.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>

// Used only for the debug note written when the user list cannot be filled.
Q_LOGGING_CATEGORY(lcTaskView, "qab.tasks.page")

namespace {

// One designed column: its key, the field it shows (the key when empty),
// its caption, width (0: as made) and whether it shows.
struct TTaskColumnDef
{
    // Passed through MakeColumnNameOfField to name the grid column; TableColumn later finds the
    // column by the same key.
    const char *Key;
    // nullptr means the key is the field name as well, e.g. "C_State" reads field "C_State", while
    // "C_Content" reads "C_Subject".
    const char *Field;
    const char *Caption;
    // Applied only when positive, so 0 leaves the width that CreateColumn gave.
    int Width;
    bool Visible;
};

// Columns are created in this order; an entry whose column already exists in the view is skipped
// entirely, caption and width included.
const TTaskColumnDef TaskColumnDefs[] = {
    {"Icon", "C_ID", "", 22, true},
    {"C_Content", "C_Subject", "Subject", 300, true},
    {"C_StartTime", nullptr, "Start Date", 80, true},
    {"C_EndTime", nullptr, "Due Date", 80, true},
    {"C_Priority", nullptr, "", 22, true},
    {"C_AttachmentFlag", nullptr, "", 18, true},
    {"C_State", nullptr, "State", 90, true},
    {"C_CompletionPercent", nullptr, "% Complete", 88, true},
    {"C_CompletionTime", nullptr, "Date Completed", 96, false},
    {"C_CompletedFlag", nullptr, "", 22, true},
    {"C_Contacts", nullptr, "Contacts", 100, false},
    {"C_Categories", nullptr, "Categories", 112, false},
    {"C_Modifier", nullptr, "Assigned To", 90, true},
    {"C_LabelID", nullptr, "", 0, false},
    {"C_WholeDayFlag", "C_AllDayFlag", "", 0, false},
    {"C_Order", nullptr, "", 0, false},
};

// The keys of the columns that show a date without its time.
bool TaskViewIsDateColumn(const QString &AKey)
{
    // Serves both the table, which passes the key, and the tree, which passes its column name with
    // the tree's object-name prefix removed.
    return AKey == QLatin1String("C_StartTime") || AKey == QLatin1String("C_EndTime")
           || AKey == QLatin1String("C_CompletionTime");
}

QString TaskViewDateText(const Variant &AValue)
{
    // A null date gives empty text instead of a formatted null value.
    const TDateTime value = TTaskCellLook::DateTimeOf(AValue);
    if (value == NullDateTime)
        return QString();
    // A formatting exception is swallowed because this runs inside display-text and cell-draw
    // callbacks; the cell then shows blank.
    try {
        return FormatDateTime(QStringLiteral("ddddd"), value);
    } catch (const Exception &) {
        return QString();
    }
}

// The image combo's items from an item list of the data-file layer.
void TaskViewCopyItems(const TImageComboBoxProperties &AFrom, TcxImageComboBoxProperties &ATo)
{
    // Every source item is copied in order, description, value and image index alike, and handed
    // over in one SetItems call.
    QList<TcxImageComboBoxItem> items;
    for (const TImageComboBoxItem &item : AFrom.Items())
        items.append({item.Description, item.Value, item.ImageIndex});
    ATo.SetItems(items);
}

// A scope with the busy cursor.
class TTaskViewBusyCursor
{
public:
    // The cursor is restored in the destructor, so it is restored on every exit, exceptions
    // included; copying is deleted so that each set is paired with exactly one restore.
    TTaskViewBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TTaskViewBusyCursor() { QApplication::restoreOverrideCursor(); }
    TTaskViewBusyCursor(const TTaskViewBusyCursor &) = delete;
    TTaskViewBusyCursor &operator=(const TTaskViewBusyCursor &) = delete;
};

} // namespace

// The tree is built here but hidden; SetViewType installs its draw callback and handler only once
// it is visible.
TTaskViewForm::TTaskViewForm(QWidget *AOwner) : TInfoViewBaseForm(AOwner)
{
    setObjectName(QStringLiteral("TaskViewForm"));
    tlList = new TkwDBTreeList(pnlList, QStringLiteral("tlList"));
    // The key and parent fields nest each task node under the task whose C_ID equals its
    // C_ParentID.
    tlList->SetKeyField(QStringLiteral("C_ID"));
    tlList->SetParentField(QStringLiteral("C_ParentID"));
    tlList->SetDragMode(TcxDragMode::dmAutomatic);
    tlList->setExpandsOnDoubleClick(false);
    tlList->SetMultiSelect(true);
    // The tree's check box is bound to C_CompletedFlag, the same field that the table's completed
    // column shows.
    tlList->SetCheckBoxFieldName(QStringLiteral("C_CompletedFlag"));
    tlList->SetShowCheckBox(true);
    // Editing a cell while several tasks are selected makes sure the edited
    // one is among them, so that the commands act on what is being edited.
    tlList->OnEditing = [](TcxTreeList *ASender, TcxTreeListNode *ANode) {
        if (ASender->MultiSelect() && !ASender->NodeSelected(ANode))
            ASender->SetNodeSelected(ANode, true);
    };
    tlList->hide();
}

TTaskViewForm::~TTaskViewForm()
{
    // Removes the viewport filter that AfterConstruction installed, checking both the view and its
    // site for null first.
    if (QAbstractItemView *site = grdListMainView ? grdListMainView->Site() : nullptr)
        site->viewport()->removeEventFilter(this);
    // Both handlers are dropped inside the destructor body, the tree handler first, while the grid
    // and the tree still exist.
    FTaskTreeListEventHandler.reset();
    FTaskViewEventHandler.reset();
}

void TTaskViewForm::AfterConstruction()
{
    SetInfoClass(GetInfoClass());
    // C_Contacts is always hidden and kept out of customization. C_Modifier is hidden too unless a
    // data file is open in network mode; with a local file, for example, "Assigned To" is hidden.
    for (const char *key : {"C_Contacts", "C_Modifier"}) {
        TcxCustomGridTableItem *column = TableColumn(key);
        if (!column)
            continue;
        TVxDBFileBase *file = TVxDBFileBase::Sole(false);
        if (QLatin1String(key) == QLatin1String("C_Modifier") && file && file->NetworkMode())
            continue;
        column->SetVisible(false);
        column->SetVisibleForCustomization(false);
    }
    // The grid handler and the viewport filter are set up before the inherited AfterConstruction
    // runs; the state and user lists are filled only after it.
    FTaskViewEventHandler = std::make_unique<TTaskViewEventHandler>(grdListMainView);
    if (QAbstractItemView *site = grdListMainView->Site())
        site->viewport()->installEventFilter(this);
    TInfoViewBaseForm::AfterConstruction();
    FillTaskStateLists();
    FillUserLists();
}

void TTaskViewForm::Register()
{
    // A static local, so the page class is built once on the first call; any later call registers
    // the same object again.
    static const TWorkPageClass taskViewForm(
        QStringLiteral("TTaskViewForm"),
        [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TTaskViewForm>(AOwner); },
        InfoClassOf<TTask>());
    TInfoViewBaseForm::RegisterInfoViewForm(taskViewForm);
    TTaskViewDataSet::Register();
    TTaskViewEventHandler::Register();
}

const TInfoObjectClass *TTaskViewForm::GetInfoClass() const
{
    return InfoClassOf<TTask>();
}

TcxTreeList *TTaskViewForm::GetTreeList()
{
    return tlList;
}

// Returns null when no column was made for the key, which is why every caller tests the result.
TcxCustomGridTableItem *TTaskViewForm::TableColumn(const char *AKey) const
{
    return grdListMainView->FindItemByName(
        TkwCxGridUtils::MakeColumnNameOfField(grdListMainView, QLatin1String(AKey)));
}

// --- Columns

void TTaskViewForm::CreateDesignedColumns()
{
    // Only missing columns are created; a column that already exists, for example from a loaded
    // design, keeps its own settings.
    TcxGridTableView *view = grdListMainView;
    for (const TTaskColumnDef &def : TaskColumnDefs) {
        const QString key = QLatin1String(def.Key);
        if (view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, key)))
            continue;
        TcxGridColumn *column = view->CreateColumn(TkwCxGridUtils::MakeColumnNameOfField(view, key));
        column->SetFieldName(def.Field ? QLatin1String(def.Field) : key);
        column->SetCaption(QLatin1String(def.Caption));
        if (def.Width > 0)
            column->SetWidth(def.Width);
        column->SetVisible(def.Visible);
        column->SetHeaderAlignmentHorz(TcxAlignmentHorz::taCenter);
        // Date columns replace their display text: the value is read by record index and item, the
        // time is dropped, and a null gives empty text.
        if (TaskViewIsDateColumn(key))
            column->OnGetDisplayText = [view](TcxCustomGridTableItem *AItem, int ARecordIndex, QString &AText) {
                AText = TaskViewDateText(view->RecordValue(ARecordIndex, AItem));
            };
    }
    // smallImages is null when there is no current images form; the combos are then built without
    // images.
    TImageList *smallImages = TImagesForm::Current() ? TImagesForm::Current()->ilSmallMain : nullptr;
    // Each call returns a new properties object, because each column takes ownership of its own
    // through std::move.
    const auto imageCombo = [smallImages](bool ADescriptions, TcxAlignmentHorz AAlignment) {
        auto properties = std::make_unique<TcxImageComboBoxProperties>();
        properties->SetShowDescriptions(ADescriptions);
        properties->SetImages(smallImages);
        properties->SetAlignment(AAlignment);
        return properties;
    };
    // The icon column shows only an image and cannot be edited, focused, resized or sorted.
    if (TcxCustomGridTableItem *icon = TableColumn("Icon")) {
        auto properties = imageCombo(false, TcxAlignmentHorz::taCenter);
        properties->SetDefaultImageIndex(27);
        icon->SetProperties(std::move(properties));
        icon->SetMinWidth(22);
        icon->SetHeaderGlyphAlignmentHorz(TcxAlignmentHorz::taCenter);
        icon->Options()->SetEditing(false);
        icon->Options()->SetFocusing(false);
        icon->Options()->SetHorzSizing(false);
        icon->Options()->SetSorting(false);
    }
    if (TcxCustomGridTableItem *priority = TableColumn("C_Priority")) {
        priority->SetMinWidth(22);
        priority->SetProperties(imageCombo(false, TcxAlignmentHorz::taCenter));
        priority->Options()->SetHorzSizing(false);
    }
    if (TcxCustomGridTableItem *attachment = TableColumn("C_AttachmentFlag")) {
        attachment->SetMinWidth(18);
        auto properties = imageCombo(false, TcxAlignmentHorz::taCenter);
        // A false flag maps to image index -1 and a true flag to an image from the small list.
        properties->SetItems({{QString(), false, -1}, {QString(), true, 70}});
        attachment->SetProperties(std::move(properties));
        attachment->Options()->SetEditing(false);
        attachment->Options()->SetFocusing(false);
        attachment->Options()->SetHorzSizing(false);
    }
    if (TcxCustomGridTableItem *state = TableColumn("C_State"))
        state->SetProperties(imageCombo(true, TcxAlignmentHorz::taCenter));
    if (TcxCustomGridTableItem *completed = TableColumn("C_CompletedFlag")) {
        // The check box: the tree's check images, a click ticks the task.
        auto properties = std::make_unique<TcxImageComboBoxProperties>();
        properties->SetShowDescriptions(false);
        properties->SetImages(tlList->CheckImages());
        properties->SetAlignment(TcxAlignmentHorz::taCenter);
        // False and true map to two of the tree's check images, so the table's completed cell
        // looks like the tree's check box.
        properties->SetItems({{QString(), false, 0}, {QString(), true, 2}});
        properties->SetDefaultImageIndex(0);
        completed->SetProperties(std::move(properties));
        completed->SetMinWidth(22);
        completed->Options()->SetHorzSizing(false);
    }
    // Contacts and categories can be shown in the table but are not edited there.
    for (const char *key : {"C_Contacts", "C_Categories"})
        if (TcxCustomGridTableItem *column = TableColumn(key))
            column->Options()->SetEditing(false);
    if (TcxCustomGridTableItem *modifier = TableColumn("C_Modifier"))
        modifier->SetProperties(imageCombo(true, TcxAlignmentHorz::taCenter));
    // Helper columns are not editable and are not offered in customization; all of them except
    // C_Order also lose sorting, so the table can still sort by order.
    for (const char *key : {"C_LabelID", "C_WholeDayFlag", "C_Order"}) {
        TcxCustomGridTableItem *column = TableColumn(key);
        if (!column)
            continue;
        column->Options()->SetEditing(false);
        column->SetVisibleForCustomization(false);
        if (QLatin1String(key) != QLatin1String("C_Order"))
            column->Options()->SetSorting(false);
    }
}

void TTaskViewForm::SetupSpecialColumns()
{
    // The base setup runs first; if there is no completed column, nothing more is done.
    TInfoViewBaseForm::SetupSpecialColumns();
    TcxCustomGridTableItem *completed = TableColumn("C_CompletedFlag");
    if (!completed)
        return;
    if (TkwCxGridTableViewWrapper *wrapper = TkwCxGridManager::GetTableViewWrapper(grdListMainView)) {
        wrapper->SetKwAlternateCaption(completed, TVxRSStore::Sole()->completed());
        wrapper->SetAvailableInTreeList(completed, false);
    }
}

QString TTaskViewForm::GetPriorityColumnCaption()
{
    return TVxRSStore::Sole()->Priority();
}

void TTaskViewForm::FillTaskStateLists()
{
    // The state list is built once and copied into the table, the card view and the tree, so all
    // three show the same items.
    TImageComboBoxProperties states;
    TEventTaskUtils::FillTaskStateList(states);
    for (TcxCustomGridTableView *view : {static_cast<TcxCustomGridTableView *>(grdListMainView),
                                         static_cast<TcxCustomGridTableView *>(grdListCardView)}) {
        TcxCustomGridTableItem *item =
            view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, QStringLiteral("C_State")));
        // The qobject_cast skips a view whose state column is missing or has no image-combo
        // properties.
        if (auto *properties = item ? qobject_cast<TcxImageComboBoxProperties *>(item->Properties()) : nullptr)
            TaskViewCopyItems(states, *properties);
    }
    FillTreeColumnList(QStringLiteral("C_State"), states);
}

void TTaskViewForm::FillUserLists()
{
    TImageComboBoxProperties users;
    // On failure the page logs and returns before any copying, so every view keeps the items it
    // already had.
    try {
        TVxUtils::FillUserList(users);
    } catch (const Exception &error) {
        // No file open (a page made to read its design): no users to show.
        qCDebug(lcTaskView) << "no user list:" << error.Message();
        return;
    }
    for (TcxCustomGridTableView *view : {static_cast<TcxCustomGridTableView *>(grdListMainView),
                                         static_cast<TcxCustomGridTableView *>(grdListCardView)}) {
        TcxCustomGridTableItem *item =
            view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, QStringLiteral("C_Modifier")));
        if (auto *properties = item ? qobject_cast<TcxImageComboBoxProperties *>(item->Properties()) : nullptr)
            TaskViewCopyItems(users, *properties);
    }
    FillTreeColumnList(QStringLiteral("C_Modifier"), users);
}

void TTaskViewForm::FillTreeColumnList(const QString &AKey, const TImageComboBoxProperties &AItems)
{
    // Tree column names are the tree's object name followed by the key, e.g. "tlList" + "C_State"
    // gives "tlListC_State".
    TcxTreeListColumn *column = tlList->ColumnByName(tlList->objectName() + AKey);
    if (auto *properties = column ? qobject_cast<TcxImageComboBoxProperties *>(column->Properties()) : nullptr) {
        TaskViewCopyItems(AItems, *properties);
        // The tree is repainted only when a list was actually copied.
        tlList->viewport()->update();
    }
}

// Only the option's text changes, and only for date columns; the result is always false.
bool TTaskViewForm::TreeCellContent(TcxTreeListNode *ANode, TcxTreeListColumn *AColumn, QStyleOptionViewItem &AOption)
{
    // The dates without their times, as the table shows them.
    if (ANode && AColumn && TaskViewIsDateColumn(AColumn->Name().mid(tlList->objectName().size())))
        AOption.text = TaskViewDateText(ANode->Values(AColumn));
    return false;
}

// --- View

void TTaskViewForm::SetViewType(TGridViewType AViewType)
{
    TInfoViewBaseForm::SetViewType(AViewType);
    // Tree setup runs once: only for the tree view type, only while no tree handler exists, and
    // only when the tree is visible.
    if (AViewType != gvtTree || FTaskTreeListEventHandler || tlList->isHidden())
        return;
    // The dates' texts first, then the task handler's colours.
    tlList->OnCustomDrawDataCell = [this](TkwDBTreeList *, QPainter *, QStyleOptionViewItem &AOption,
                                          TcxTreeListNode *ANode, TcxTreeListColumn *AColumn) {
        return TreeCellContent(ANode, AColumn, AOption);
    };
    // Columns whose values are picked from a list are not typed in the tree.
    for (int i = 0; i < tlList->ColumnCount(); ++i) {
        TcxTreeListColumn *column = tlList->Columns(i);
        const QString key = column->Name().mid(tlList->objectName().size());
        TcxCustomGridTableItem *item = grdListMainView->FindItemByName(
            TkwCxGridUtils::MakeColumnNameOfField(grdListMainView, key));
        if (item && (item->Properties() || TaskViewIsDateColumn(key)))
            column->SetReadOnly(true);
    }
    // Created last; a non-null handler is also what stops this setup from running again.
    FTaskTreeListEventHandler = std::make_unique<TTaskTreeListEventHandler>(tlList, InfoViewController());
}

void TTaskViewForm::SetTreeListOrderColumnIndex(int AColumnIndex)
{
    tlList->SetOrderColumnIndex(AColumnIndex);
}

void TTaskViewForm::AppLanguageChanged()
{
    TInfoViewBaseForm::AppLanguageChanged();
    // The state list is filled again after the language changes, so its descriptions come from
    // FillTaskStateList in the new language.
    FillTaskStateLists();
}

void TTaskViewForm::RefreshView()
{
    TInfoViewBaseForm::RefreshView();
    // The user list is filled again on every refresh, then both the table and the tree are
    // repainted.
    FillUserLists();
    // The overdue colours follow the clock.
    if (QAbstractItemView *site = grdListMainView->Site())
        site->viewport()->update();
    tlList->viewport()->update();
}

std::unique_ptr<TInfoViewDataSet> TTaskViewForm::CreateInfoViewDataSet()
{
    std::unique_ptr<TInfoViewDataSet> result = TInfoViewBaseForm::CreateInfoViewDataSet();
    // The tree is given only when the base creates a TTaskViewDataSet; for any other data set this
    // step is skipped.
    if (auto *tasks = dynamic_cast<TTaskViewDataSet *>(result.get()))
        tasks->SetTreeList(tlList);
    if (result && TUserRights::CanEditData() && !TUserRights::CanAssignTaskToOtherUsers())
        if (TDataSet *dataSet = result->DataSet())
            if (TField *modifier = dataSet->FindField(QStringLiteral("C_Modifier")))
                modifier->SetReadOnly(true);
    return result;
}

// --- Export

bool TTaskViewForm::IsExportableColumn(TcxCustomGridTableItem *AColumn)
{
    // The completed column is never exported; every other column is left to the base rule.
    if (AColumn && AColumn == TableColumn("C_CompletedFlag"))
        return false;
    return TInfoViewBaseForm::IsExportableColumn(AColumn);
}

int TTaskViewForm::GetExportColumnWidth(TcxCustomGridTableItem *AColumn)
{
    if (!AColumn)
        return 0;
    // Export widths: start and due dates ×1.5 (80 → 120), "% Complete" halved (88 → 44), priority
    // ×4 (22 → 88), any other column as shown.
    if (AColumn == TableColumn("C_StartTime") || AColumn == TableColumn("C_EndTime"))
        return static_cast<int>(AColumn->Width() * 1.5);
    if (AColumn == TableColumn("C_CompletionPercent"))
        return AColumn->Width() / 2;
    if (AColumn == TableColumn("C_Priority"))
        return AColumn->Width() * 4;
    return AColumn->Width();
}

void TTaskViewForm::GetExportableFieldInfos(TGridViewSetting *AGridViewSetting,
                                            TExportableFieldInfoDynArray &AExportableFieldInfos)
{
    TInfoViewBaseForm::GetExportableFieldInfos(AGridViewSetting, AExportableFieldInfos);
    TVxRSStore *texts = TVxRSStore::Sole();
    // The three reminder fields are added with no column name and width 0, after the base entries.
    AddExportableFieldInfo(AExportableFieldInfos, QStringLiteral("ReminderOnOff"), texts->ReminderOnOff(), QString(), 0);
    AddExportableFieldInfo(AExportableFieldInfos, QStringLiteral("ReminderDate"), texts->ReminderDate(), QString(), 0);
    AddExportableFieldInfo(AExportableFieldInfos, QStringLiteral("ReminderTime"), texts->ReminderTime(), QString(), 0);
}

void TTaskViewForm::GetFieldNameDisplayNamePairs(TFieldNameDisplayNamePairDynArray &APairs)
{
    TInfoViewBaseForm::GetFieldNameDisplayNamePairs(APairs);
    TVxRSStore *texts = TVxRSStore::Sole();
    AddFieldNameDisplayNamePair(APairs, QStringLiteral("ReminderOnOff"), texts->ReminderOnOff());
    AddFieldNameDisplayNamePair(APairs, QStringLiteral("ReminderDate"), texts->ReminderDate());
    AddFieldNameDisplayNamePair(APairs, QStringLiteral("ReminderTime"), texts->ReminderTime());
}

// --- State and completion

int TTaskViewForm::GetState()
{
    // With only the focused row selected, the live task object is read; otherwise the controller's
    // value is used, and null or invalid gives -1.
    if (SelectedFocusedRecordOnly())
        if (auto *task = dynamic_cast<TTask *>(FocusedInfoObject()))
            return static_cast<int>(task->GetState());
    TInfoViewController *controller = InfoViewController();
    const Variant value = controller ? controller->GetValueOfSelectedRecord(QStringLiteral("C_State")) : Variant();
    return value.isNull() || !value.isValid() ? -1 : value.toInt();
}

int TTaskViewForm::GetCompletionPercent()
{
    if (SelectedFocusedRecordOnly())
        if (auto *task = dynamic_cast<TTask *>(FocusedInfoObject()))
            return task->GetCompletionPercent();
    TInfoViewController *controller = InfoViewController();
    const Variant value =
        controller ? controller->GetValueOfSelectedRecord(QStringLiteral("C_CompletionPercent")) : Variant();
    return value.isNull() || !value.isValid() ? -1 : value.toInt();
}

bool TTaskViewForm::GetFocusedTaskState(int &AState, int &APercent)
{
    // Fails without a data set or a selection, and also when the state comes back -1; the percent
    // may still be -1.
    if (!InfoViewDataSet() || !HasSelectedRecord())
        return false;
    AState = GetState();
    APercent = GetCompletionPercent();
    return AState >= 0;
}

bool TTaskViewForm::SingleSelectedTaskCompleted()
{
    // True for zero or one selected record whose state is completed; any larger selection gives
    // false.
    return GetSelectedRecordCount() <= 1 && GetState() == static_cast<int>(tsCompleted);
}

void TTaskViewForm::SetState(int AState)
{
    SetTaskValues(TTaskValue::State, AState);
}

void TTaskViewForm::SetCompletionPercent(int APercent)
{
    SetTaskValues(TTaskValue::CompletionPercent, APercent);
}

bool TTaskViewForm::SetTaskValue(TTaskValue AKind, int AValue, bool AAlwaysPost)
{
    TInfoViewDataSet *list = InfoViewDataSet();
    // Works on the data set's current record; callers position it first, as SetTaskValues does
    // through Locate.
    auto *task = list ? dynamic_cast<TTask *>(list->InfoObject()) : nullptr;
    if (!task)
        return false;
    const int current =
        AKind == TTaskValue::State ? static_cast<int>(task->GetState()) : task->GetCompletionPercent();
    // An unchanged value returns before the data set enters edit mode, so no post happens.
    if (current == AValue)
        return false;
    if (!TUserRights::CanEditInfoObject(task, true))
        return false;
    // Edit is called before the setter so the change lands in the edit buffer. The record is
    // posted at once when AAlwaysPost is set or the task is now completed; otherwise it stays in
    // edit.
    list->DataSet()->Edit();
    if (AKind == TTaskValue::State)
        task->SetState(static_cast<TTaskState>(AValue));
    else
        task->SetCompletionPercent(AValue);
    if (AAlwaysPost || task->GetState() == tsCompleted)
        list->Post();
    return true;
}

void TTaskViewForm::SetTaskValues(TTaskValue AKind, int AValue)
{
    TInfoViewDataSet *list = InfoViewDataSet();
    if (!list)
        return;
    // Checks whether other users have deleted the selected records before any record is changed.
    CheckIfSelectedRecordsDeletedByOtherUser();
    if (SelectedFocusedRecordOnly()) {
        SetTaskValue(AKind, AValue, false);
        return;
    }
    const QList<int> ids = GetSelectedRecordIDs();
    if (ids.isEmpty())
        return;
    // Pending data is saved before the batch, because Locate moves the cursor off the record being
    // edited.
    SaveData();
    // ids is captured by reference; RunBatch calls the lambda before it returns.
    RunBatch(ids, [this, list, &ids, AKind, AValue] {
        TDataSet *dataSet = list->DataSet();
        const QString keyField = list->InfoClass().GetKeyFieldName();
        // An id that Locate cannot find is skipped; each task that is found gets the value and is
        // posted.
        for (int id : ids)
            if (dataSet->Locate(keyField, id))
                SetTaskValue(AKind, AValue, true);
    });
}

void TTaskViewForm::DoBatchModifyRecords(const std::function<void()> &AProc)
{
    // The focused-row-only case runs AProc directly, without saving and without the batch bracket.
    if (SelectedFocusedRecordOnly()) {
        AProc();
        return;
    }
    SaveData();
    RunBatch(GetSelectedRecordIDs(), AProc);
}

void TTaskViewForm::RunBatch(const QList<int> &AIDs, const std::function<void()> &AProc)
{
    TInfoViewDataSet *list = InfoViewDataSet();
    TDataSet *dataSet = list ? list->DataSet() : nullptr;
    // Without a data set there is nothing to bracket, so AProc simply runs.
    if (!dataSet) {
        AProc();
        return;
    }
    const TTaskViewBusyCursor busy;
    // The list's focus and selection events stay quiet meanwhile.
    const TcxTreeListFocusedNodeChangedEvent treeFocused = tlList->OnFocusedNodeChanged;
    const TcxTreeListNotifyEvent treeSelection = tlList->OnSelectionChanged;
    tlList->OnFocusedNodeChanged = nullptr;
    tlList->OnSelectionChanged = nullptr;
    const QSignalBlocker tableEvents(grdListMainView);
    const QSignalBlocker cardEvents(grdListCardView);
    const bool treeShown = !tlList->isHidden();
    // The bookmark is taken before DisableControls; restore returns to it only while it is still
    // valid, so if that record was deleted the cursor stays where AProc left it.
    const TBookmark bookmark = dataSet->GetBookmark();
    dataSet->DisableControls();
    // Order of restore: cursor, controls, tree selection, and only then the tree callbacks, so
    // restoring the selection fires none of them.
    const auto restore = [&] {
        if (dataSet->BookmarkValid(bookmark))
            dataSet->GotoBookmark(bookmark);
        dataSet->EnableControls();
        if (treeShown)
            TkwCxGridUtils::RestoreSelection(tlList, AIDs);
        tlList->OnFocusedNodeChanged = treeFocused;
        tlList->OnSelectionChanged = treeSelection;
    };
    // restore runs on both paths; on an exception it runs before the rethrow.
    try {
        AProc();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// --- The table's completed column

void TTaskViewForm::ToggleFocusedTaskCompleted()
{
    // A read-only page ignores the toggle.
    if (!IsReadOnly())
        TTaskViewDataSet::ToggleCurrentTaskCompleted(InfoViewDataSet());
}

bool TTaskViewForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    QAbstractItemView *site = grdListMainView ? grdListMainView->Site() : nullptr;
    // Only mouse presses on the table's viewport are inspected; everything else goes to the base
    // filter.
    if (site && AWatched == site->viewport() && AEvent->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        const QModelIndex index = site->indexAt(mouse->position().toPoint());
        TcxCustomGridTableItem *completed = TableColumn("C_CompletedFlag");
        // The press is taken only when all of these hold: a left button with no modifiers, a valid
        // cell, a cell in the completed column, and the view's Editing() true.
        if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier && index.isValid()
            && completed && grdListMainView->Model()->ItemOfColumn(index.column()) == completed
            && grdListMainView->Editing()) {
            // Focus moves to the clicked row first. The toggle runs only if focus really landed
            // there, and its exceptions go to HandleException instead of leaving the event filter.
            grdListMainView->SetFocusedRecordIndex(index.row());
            if (grdListMainView->FocusedRecordIndex() == index.row()) {
                try {
                    ToggleFocusedTaskCompleted();
                } catch (...) {
                    TkwApplication::HandleException(std::current_exception());
                }
            }
            // Once the conditions hold, the press never reaches the grid, whether or not the
            // toggle ran.
            return true;
        }
    }
    return TInfoViewBaseForm::eventFilter(AWatched, AEvent);
}
