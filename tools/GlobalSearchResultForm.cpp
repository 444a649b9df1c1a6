/*
 * A work page that searches the record types named by its folder condition with the advanced find
 * panel and lists the hits in a grid. The page serves the panel in two ways. As its field
 * provider, it offers the pseudo columns "Any" and "Title" for text and the two time columns for
 * dates. As its executor, Find rewrites the text columns for each record class, asks the panel for
 * WHERE text and appends every row found. While registered, the page follows record updates and
 * deletions so the listed rows stay current, and font option changes reapply the list font. A
 * double click, Enter or the edit action opens the focused record.
 */
#include "tools/GlobalSearchResultForm.h"

#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "editors/EditInfoBaseForm.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridTableView.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/core/InfoObject.h"
#include "records/types/InfoType.h"
#include "records/types/InfoTypeMgr.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "records/notes/StickyNote.h"
#include "records/core/VxFindUtils.h"
#include "records/users/VxOtherUserDeletedRecordMgr.h"
#include "shell/navigator/FindInfoFoldersConditionInfo.h"
#include "shell/mainform/MainForm.h"
#include "shell/workpage/WorkPageClass.h"
#include "tools/AdvancedFindForm.h"
#include "tools/GlobalSearchResultRows.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>

using namespace GlobalSearchResultRows;

namespace {

// The pseudo columns of the text groups.
const QString CGlobalSearchAny = QStringLiteral("Any");
// These are matched without case against the first text field name in SearchInfoType. They never
// go into SQL themselves.
const QString CGlobalSearchTitleColumn = QStringLiteral("Title");

// The record classes whose changes the rows follow.
QList<const TDomainClass *> GlobalSearchObservedClasses()
{
    // RegisterObservers gives each class here insert, update and delete notifications; changes to
    // a class missing from this list do not reach the rows.
    return {&TContact::ClassType(),   &TEvent::ClassType(),        &TTask::ClassType(),
            &TDiary::ClassType(),     &TNote::ClassType(),         &TStickyNote::ClassType(),
            &TPassword::ClassType(),  &TSoftRegCode::ClassType(),  &TEmailAccount::ClassType(),
            &TFTPAccount::ClassType(), &TFavoriteURL::ClassType()};
}

// A missing or null field gives NullDateTime, which AppendRow and DomainUpdated store as a cleared
// field.
TDateTime GlobalSearchTimeOf(const TField *AField)
{
    return !AField || AField->IsNull() ? NullDateTime : AField->AsDateTime();
}

} // namespace

// This constructor builds only the rows and the grid, without the panel or observers. The public
// constructor adds the rest.
TGlobalSearchResultForm::TGlobalSearchResultForm(QWidget *AOwner, TForDefaultGridViewSetting)
    : TWorkPageBaseForm(AOwner)
{
    setObjectName(QStringLiteral("GlobalSearchResultForm"));
    CreateResultRows();
    CreateGrid();
}

TGlobalSearchResultForm::TGlobalSearchResultForm(QWidget *AOwner)
    : TGlobalSearchResultForm(AOwner, TForDefaultGridViewSetting())
{
    SetWorkPageCaption(TVxRSStore::Sole()->GlobalSearchCaption());
    FAdvancedFindForm = new TAdvancedFindForm(this);
    FAdvancedFindForm->AfterConstruction();
    // The panel goes directly below the caption strip. If the page's layout is not a box layout,
    // the panel is not inserted.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->insertWidget(box->indexOf(static_cast<QWidget *>(pnlCaption)) + 1, FAdvancedFindForm);
    // The quick-search text the main window took over when the user
    // switched to searching.
    QString defaultText;
    // Walks up the owner chain to the main window. If no main window is found, the text box starts
    // empty.
    for (QWidget *widget = AOwner; widget; widget = widget->parentWidget())
        if (auto *mainForm = qobject_cast<TMainForm *>(widget)) {
            defaultText = mainForm->DefaultSearchText();
            break;
        }
    // A null info class gives the panel no abbreviation columns and keeps it off option
    // notifications.
    FAdvancedFindForm->Initialize(nullptr, this, this, defaultText);
    FAdvancedFindForm->show();
    FillIconList();
    ApplyListFont();
    ApplyStoredGridViewSetting();
    // FormCreate runs last, so notifications start only after the grid and the panel are set up.
    FormCreate();
}

TGlobalSearchResultForm::~TGlobalSearchResultForm()
{
    // Observers are detached first, so no notification reaches the rows while they are torn down.
    // The grid view setting is stored only while a data file is open.
    RegisterObservers(false);
    if (GlobalSearchResultRows::OpenFileConnection())
        StoreGridViewSetting();
    // The view is disconnected and unbound before the data source drops its data set.
    grdListMainView->disconnect(this);
    grdListMainView->SetDataSource(nullptr);
    dsList.SetDataSet(nullptr);
}

const TWorkPageClass &TGlobalSearchResultForm::PageClass()
{
    // The page class is built once, on the first call. Its factory makes pages through CreateForm.
    static const TWorkPageClass pageClass(QStringLiteral("TGlobalSearchResultForm"), [](QWidget *AOwner) {
        return static_cast<TWorkPageBaseForm *>(CreateForm<TGlobalSearchResultForm>(AOwner));
    });
    return pageClass;
}

void TGlobalSearchResultForm::FormCreate()
{
    RegisterObservers(true);
}

void TGlobalSearchResultForm::RegisterObservers(bool ARegister)
{
    // Repeated calls with the current setting do nothing, which keeps attach and detach paired.
    if (ARegister == FObserving)
        return;
    FObserving = ARegister;
    if (TOptionsNotificationMgr *options = TOptionsNotificationMgr::Sole(ARegister)) {
        if (ARegister)
            options->AttachObserver(this);
        else
            options->DetachObserver(this);
    }
    // For each observed class, insert, update and delete notifications are switched together.
    TDomainNotificationMgr &notifications = TDomainNotificationMgr::Sole();
    for (const TDomainClass *infoClass : GlobalSearchObservedClasses()) {
        notifications.InsertNotification(this, *infoClass, ARegister);
        notifications.UpdateNotification(this, *infoClass, ARegister);
        notifications.DeleteNotification(this, *infoClass, ARegister);
    }
}

void TGlobalSearchResultForm::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    if (AModifiedOptionsKinds.Contains(okFont))
        ApplyListFont();
}

// Any kind other than fdkText gets the two time groups. Each group is a caption plus a one-name
// list.
TFindFieldInfoDynArray TGlobalSearchResultForm::GetFindFieldInfos(TFieldDataKind AFieldDataKind)
{
    const TVxRSStore *store = TVxRSStore::Sole();
    if (AFieldDataKind == fdkText)
        return {{store->FieldGroupKind_Any(), {CGlobalSearchAny}}, {store->Title(), {CGlobalSearchTitleColumn}}};
    return {{store->TitleOfCreationTimeField(), {CGlobalSearchCreationTime}},
            {store->TitleOfLastModificationTimeField(), {CGlobalSearchLastModificationTime}}};
}

int TGlobalSearchResultForm::Find(const QString &AConditionSQL, const TFindCondition &ACondition,
                                  const TGetFindConditionSQLProc &AGetConditionSQL)
{
    // Grid updates stay off for the whole search. The TEnable destructor turns them back on even
    // if a query throws.
    FResultRows->DisableControls();
    {
        struct TEnable
        {
            TDataSet *Rows;
            ~TEnable() { Rows->EnableControls(); }
        } enable{FResultRows.get()};
        // Old rows are cleared first, so empty WHERE text, a missing folder condition or no open
        // file leaves an empty list.
        ClearFindResults();
        if (!AConditionSQL.isEmpty() && FFindInfoFoldersConditionInfo && GlobalSearchResultRows::OpenFileConnection()) {
            QList<int> infoTypeIDs;
            FFindInfoFoldersConditionInfo->GetInfoTypeIDs(infoTypeIDs);
            TInfoTypeMgr *types = TInfoTypeMgr::Sole();
            // Every registered type is checked against the folder condition's IDs. For example,
            // with IDs {1,3}, only the classes with InfoTypeID 1 or 3 are searched, one query
            // each.
            for (int i = 0; i < types->Count(); ++i) {
                const TInfoType *type = types->GetInfoType(i);
                const TInfoObjectClass *infoClass = type ? type->InfoClass() : nullptr;
                if (infoClass && infoTypeIDs.contains(infoClass->InfoTypeID()))
                    SearchInfoType(*infoClass, ACondition, AGetConditionSQL);
            }
        }
    }
    // After a search with hits, the first row is current and focused.
    if (!FResultRows->IsEmpty()) {
        FResultRows->First();
        grdListMainView->SetFocusedRecordIndex(0);
    }
    // The panel shows this count in its completed prompt.
    return FResultRows->RecordCount();
}

void TGlobalSearchResultForm::SearchInfoType(const TInfoObjectClass &AInfoClass, const TFindCondition &ACondition,
                                             const TGetFindConditionSQLProc &AGetConditionSQL)
{
    TkwConnectionBase *conn = GlobalSearchResultRows::OpenFileConnection();
    TFindCondition condition = ACondition;
    const QString first = condition.TextFieldNames.isEmpty() ? QString() : condition.TextFieldNames.first();
    // "Any" becomes all the text columns of the class's table, and "Title" becomes its name field;
    // other names pass through unchanged. For example, "Any" over a table whose text columns come
    // back as "A,B" becomes {A, B}.
    if (first.compare(CGlobalSearchAny, Qt::CaseInsensitive) == 0) {
        const QString columns = conn->GetTableColumns(AInfoClass.GetTableName(), gtckAllTextColumns);
        condition.TextFieldNames = columns.isEmpty() ? QStringList() : columns.split(QLatin1Char(','));
    } else if (first.compare(CGlobalSearchTitleColumn, Qt::CaseInsensitive) == 0) {
        condition.TextFieldNames = QStringList{AInfoClass.GetNameFieldName()};
    }
    condition.TextFieldNames = TVxFindUtils::GetFindableTextFieldNames(condition.TextFieldNames);
    // The WHERE text comes from the panel's callback. Empty text means this class has nothing to
    // search, for instance when no findable column remains.
    const QString where = AGetConditionSQL ? AGetConditionSQL(condition) : QString();
    if (where.isEmpty())
        return;
    const QString nameField = AInfoClass.GetNameFieldName();
    // Deleted records are left out. The columns below are read by position, so this select order
    // must match.
    const QString sql =
        QStringLiteral("SELECT C_ID, %1, C_CreationTime, C_LastModificationTime FROM %2 WHERE (%3) AND (C_DeletedFlag = %4)")
            .arg(nameField, AInfoClass.GetTableName(), where, conn->BoolToSQL(false));
    const IDataSetSourcePtr rows = conn->ExecuteQuery(sql, dstReader);
    for (; !rows->Eof(); rows->Next()) {
        TFields &fields = rows->Fields();
        // Field 0 is the ID, 1 the name, and 2 and 3 the creation and modification times.
        AppendRow(fields.Field(0)->AsInteger(), AInfoClass, fields.Field(1)->AsString(),
                  GlobalSearchTimeOf(fields.Field(2)), GlobalSearchTimeOf(fields.Field(3)));
    }
}

void TGlobalSearchResultForm::AppendRow(int AID, const TInfoObjectClass &AInfoClass, const QString &ATitle,
                                        TDateTime ACreationTime, TDateTime ALastModificationTime)
{
    FResultRows->Append();
    FResultRows->FieldByName(CGlobalSearchID)->SetAsInteger(AID);
    FResultRows->FieldByName(CGlobalSearchInfoTypeID)->SetAsInteger(AInfoClass.InfoTypeID());
    FResultRows->FieldByName(CGlobalSearchTitle)->SetAsString(ATitle);
    FResultRows->FieldByName(CGlobalSearchTypeName)->SetAsString(AInfoClass.InfoTypeName());
    for (const auto &[name, value] : {std::pair{CGlobalSearchCreationTime, ACreationTime},
                                      std::pair{CGlobalSearchLastModificationTime, ALastModificationTime}}) {
        TField *field = FResultRows->FieldByName(name);
        // A null time is stored as a cleared field, not as a date value.
        if (value == NullDateTime)
            field->Clear();
        else
            field->SetAsDateTime(value);
    }
    FResultRows->Post();
}

// Closing and reopening the in-memory rows empties them; both Find and the panel's new-search
// action rely on this.
void TGlobalSearchResultForm::ClearFindResults()
{
    FResultRows->DisableControls();
    FResultRows->Close();
    FResultRows->Open();
    FResultRows->EnableControls();
}

bool TGlobalSearchResultForm::CanEditInfo()
{
    // Nothing is editable while no valid row is focused; a focused index of -1 fails the check.
    const int focused = grdListMainView->FocusedRecordIndex();
    return focused >= 0 && focused < grdListMainView->RecordCount();
}

void TGlobalSearchResultForm::EditInfo()
{
    if (!CanEditInfo())
        return;
    const int record = grdListMainView->FocusedRecordIndex();
    const int id = grdListMainView->RecordValue(record, grdListMainViewID).toInt();
    // The icon column holds the row's info type ID.
    const int infoTypeID = grdListMainView->RecordValue(record, grdListMainViewIcon).toInt();
    const TInfoObjectClass *infoClass = TInfoTypeMgr::Sole()->GetInfoClass(infoTypeID);
    if (!infoClass)
        return;
    // When the check raises EAbort, for a record deleted by another user, no editor opens.
    try {
        TVxOtherUserDeletedRecordMgr::CheckIfRecordDeletedByOtherUser(*infoClass, id, true, true);
    } catch (const EAbort &) {
        return;
    }
    TEditInfoBaseForm::ExecuteForEdit(nullptr, *infoClass, id, NullID);
}

bool TGlobalSearchResultForm::LocateRow(int AInfoTypeID, int AID)
{
    if (!FResultRows->Active() || FResultRows->IsEmpty())
        return false;
    // Both keys are needed to pick a single row, since rows of different types may share an ID.
    return FResultRows->Locate(CGlobalSearchInfoTypeID + QLatin1Char(';') + CGlobalSearchID,
                               QVariantList{AInfoTypeID, AID});
}

void TGlobalSearchResultForm::DomainInserted(TDomainObject * /*AObject*/)
{
    // New records join the result only with the next search.
}

void TGlobalSearchResultForm::DomainUpdated(TDomainObject *AObject)
{
    // Only listed info objects are touched. A record now flagged deleted loses its row instead of
    // being updated.
    auto *info = dynamic_cast<TInfoObject *>(AObject);
    if (!info || !LocateRow(info->InfoTypeID(), info->GetKey()))
        return;
    if (info->DeletedFlag()) {
        FResultRows->Delete();
        return;
    }
    const TInfoObjectClass &infoClass = info->InfoClassType();
    FResultRows->Edit();
    FResultRows->FieldByName(CGlobalSearchID)->SetAsInteger(info->GetKey());
    FResultRows->FieldByName(CGlobalSearchInfoTypeID)->SetAsInteger(infoClass.InfoTypeID());
    FResultRows->FieldByName(CGlobalSearchTitle)->SetAsString(info->GetName());
    FResultRows->FieldByName(CGlobalSearchTypeName)->SetAsString(infoClass.InfoTypeName());
    // The times are read from the object's fields that share the row's time column names.
    for (const QString &name : {CGlobalSearchCreationTime, CGlobalSearchLastModificationTime}) {
        const TDateTime value = GlobalSearchTimeOf(info->FieldByName(name));
        TField *field = FResultRows->FieldByName(name);
        if (value == NullDateTime)
            field->Clear();
        else
            field->SetAsDateTime(value);
    }
    FResultRows->Post();
}

void TGlobalSearchResultForm::DomainDeleted(TDomainObject *AObject)
{
    auto *info = dynamic_cast<TInfoObject *>(AObject);
    if (info && LocateRow(info->InfoTypeID(), info->GetKey()))
        FResultRows->Delete();
}

void TGlobalSearchResultForm::AppLanguageChanged()
{
    TWorkPageBaseForm::AppLanguageChanged();
    SetWorkPageCaption(TVxRSStore::Sole()->GlobalSearchCaption());
    FillIconList();
    if (!FResultRows->Active())
        return;
    FResultRows->DisableControls();
    // Only the type names depend on the language. The bookmark brings the cursor back to its row
    // after the walk.
    const TBookmark bookmark = FResultRows->GetBookmark();
    TInfoTypeMgr *types = TInfoTypeMgr::Sole();
    for (FResultRows->First(); !FResultRows->Eof(); FResultRows->Next()) {
        const TInfoObjectClass *infoClass =
            types->GetInfoClass(FResultRows->FieldByName(CGlobalSearchInfoTypeID)->AsInteger());
        if (!infoClass)
            continue;
        FResultRows->Edit();
        FResultRows->FieldByName(CGlobalSearchTypeName)->SetAsString(infoClass->InfoTypeName());
        FResultRows->Post();
    }
    if (FResultRows->BookmarkValid(bookmark))
        FResultRows->GotoBookmark(bookmark);
    FResultRows->EnableControls();
}

void TGlobalSearchResultForm::SetActiveControl()
{
    if (FAdvancedFindForm)
        FAdvancedFindForm->edtTextConditionValue->setFocus();
}

void TGlobalSearchResultForm::grdListMainViewCellDblClick(Qt::MouseButton AButton, Qt::KeyboardModifiers AModifiers)
{
    // Only a plain left double click opens the record.
    if (AButton == Qt::LeftButton && (AModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0)
        EditInfo();
}

void TGlobalSearchResultForm::grdListMainViewKeyDown(QKeyEvent *AEvent)
{
    // The keypad flag is masked out, so keypad Enter counts as plain Enter.
    if ((AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter)
        && (AEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        EditInfo();
}

void TGlobalSearchResultForm::actEditExecute()
{
    EditInfo();
}
