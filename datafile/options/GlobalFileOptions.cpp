/*
 * Keeps the single shared settings row of the open data file in memory and writes back only what
 * changed in it. LoadRow reads T_GlobalFileOptions offline and leaves its record in edit mode.
 * Getters may first refresh the row from the server while keeping local edits, and DoSave copies
 * changed columns into an online row inside a transaction. The general-options column also lives
 * as a parsed object; its text at parse or save time, kept in FGeneralFileOptionsBaseText, tells
 * whether the object was changed. Static helpers act on the sole instance and reload the row
 * before changing a list.
 */
#include "datafile/options/GlobalFileOptions.h"

#include "datafile/options/SettingsRowSaveFailure.h"
#include "datafile/users/User.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/KwUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "foundation/text/StrUtils.h"
#include "persistence/gateway/DataGateway.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/core/Sole.h"
#include "platform/core/StringList.h"
#include "platform/dataset/Field.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcGlobalFileOptions, "qab.datafile.globaloptions")

namespace {

// Names of the single table and the three columns that the row is read and written with;
// ListDelimiter also separates categories and hidden group IDs.
const QString GlobalFileOptionsTable = QStringLiteral("T_GlobalFileOptions");
const QString IDColumn = QStringLiteral("C_ID");
const QString GeneralColumn = QStringLiteral("C_GeneralFileOptions");
const QString CategoriesColumn = QStringLiteral("C_Categories");
const QString ListDelimiter = QStringLiteral(",");

// The column list passed to the gateway: C_ID, then the general options, then the categories.
QString RowColumns()
{
    return QStringList{IDColumn, GeneralColumn, CategoriesColumn}.join(ListDelimiter);
}

// The field holds another value than it was loaded (or last saved) with.
bool FieldChanged(const TField *AField)
{
    // NULL counts as a value of its own, so a field that went from NULL to empty text, or back,
    // has changed. Two non-null values are compared with SafeVarSameValue. An invalid old variant
    // counts as NULL, the same as a null one.
    const Variant value = AField->Value();
    const Variant old = AField->OldValue();
    const bool valueNull = AField->IsNull();
    const bool oldNull = !old.isValid() || old.isNull();
    if (valueNull || oldNull)
        return valueNull != oldNull;
    return !TkwUtils::SafeVarSameValue(value, old);
}

// A delimited "name=value" list of the previous format.
void LoadList(TStringList &AList, const QString &AText)
{
    // The separators are set before the text is assigned, because SetDelimitedText splits by them.
    AList.SetDelimiter(QLatin1Char(','));
    AList.SetQuoteChar(QLatin1Char('"'));
    AList.SetStrictDelimiter(false);
    AList.SetDelimitedText(AText);
}

} // namespace

TGlobalFileOptions::TGlobalFileOptions() = default;

TGlobalFileOptions::~TGlobalFileOptions()
{
    // Unregisters from the data file's notifications so that none reach a destroyed instance.
    TVxDBFileBase::UnregisterObserver(this);
}

TGlobalFileOptions *TGlobalFileOptions::Sole(bool ACreate)
{
    return TSole<TGlobalFileOptions>::Get(ACreate);
}

// --- the row ----------------------------------------------------------------

void TGlobalFileOptions::DBFileOpened(TVxDBFileBase *ADBFile)
{
    // Only the sole open data file counts; notifications about any other file, or about none, are
    // ignored.
    if (!ADBFile || ADBFile != TVxDBFileBase::Sole(false))
        return;
    // A file whose shared row cannot be read still opens: it then has no
    // categories and is no plain Firebird file.
    try {
        LoadRow(ADBFile->Conn());
    } catch (const std::exception &AError) {
        // Nothing of a half-loaded row stays, so HasRow answers false, every getter answers empty,
        // and every save succeeds without writing.
        DropRow();
        qCWarning(lcGlobalFileOptions) << "The shared settings of the opened file cannot be read:" << AError.what();
    }
}

void TGlobalFileOptions::DBFileClosed(TVxDBFileBase *ADBFile)
{
    if (!ADBFile || ADBFile != TVxDBFileBase::Sole(false))
        return;
    // Pending changes are written without telling the user before the row is dropped; the general
    // column goes only for an administrator, and a failed save loses the changes.
    DoSave(false, false);
    DropRow();
}

void TGlobalFileOptions::Init(TkwConnectionBase *AConn)
{
    LoadRow(AConn);
}

void TGlobalFileOptions::LoadRow(TkwConnectionBase *AConn)
{
    // Any previous row and parsed object go first, so a null connection leaves no row at all.
    DropRow();
    if (!AConn)
        return;
    // The row is read offline, so the in-memory copy holds local edits until DoSave writes them
    // through a separate online row. FConn is set only after the read succeeds, so a failed read
    // leaves it null.
    IDataSetSourcePtr row = TDataGateway::FindAll(AConn, GlobalFileOptionsTable, dstOffline, RowColumns());
    FConn = AConn;
    FDataSetSource = row;
    // An empty table leaves the data set without a record, and HasRow then answers false.
    if (!row->Eof())
        row->Edit();
}

void TGlobalFileOptions::DropRow()
{
    // The parsed object goes with the row, so the next GeneralFileOptionsObj call parses the text
    // of the next row.
    FGeneralFileOptionsObj.reset();
    FGeneralFileOptionsBaseText.clear();
    FDataSetSource.reset();
    FConn = nullptr;
}

bool TGlobalFileOptions::HasRow() const
{
    TDataSet *rows = RowDataSet();
    // A row exists only when a data set was loaded, is open and holds a record.
    return rows && rows->Active() && !rows->IsEmpty();
}

TDataSet *TGlobalFileOptions::RowDataSet() const
{
    return FDataSetSource ? FDataSetSource->DataSet() : nullptr;
}

void TGlobalFileOptions::EnsureEditing()
{
    TDataSet *rows = RowDataSet();
    // Needs a loaded data set; every caller checks HasRow first.
    if (rows->State() != TDataSetState::dsEdit)
        rows->Edit();
}

void TGlobalFileOptions::RefreshRow()
{
    // Reads the row anew and carries over every column changed here since loading, so a getter
    // sees what others wrote without losing local edits.
    IDataSetSourcePtr fresh = TDataGateway::FindAll(FConn, GlobalFileOptionsTable, dstOffline, RowColumns());
    if (fresh->Eof())
        return;   // the row is gone: keep what is in memory
    // Changes of the object form count as changes of the column.
    const bool objectChanged = GeneralObjectChanged();
    // The object's text is written into its column first, so that its edits show up as a field
    // change and are carried over.
    if (objectChanged)
        FDataSetSource->FieldByName(GeneralColumn)->SetAsString(FGeneralFileOptionsObj->AsString());
    // Collected before FDataSetSource is replaced, because the comparison needs the old data set's
    // loaded values.
    QList<QPair<QString, Variant>> pending;
    TDataSet *rows = RowDataSet();
    for (int i = 0; i < rows->FieldCount(); ++i) {
        const TField *field = rows->Fields()[i];
        if (FieldChanged(field))
            pending.append({field->FieldName(), field->Value()});
    }
    // The fresh row becomes the one kept, and its stored values become the new base. Carried-over
    // columns therefore still count as changed for DoSave: for example, local categories "A,B"
    // over a stored "A" stay pending.
    FDataSetSource = fresh;
    fresh->Edit();
    for (const auto &[name, value] : pending)
        fresh->FieldByName(name)->SetValue(value);
    // An unchanged object form follows what others wrote.
    if (FGeneralFileOptionsObj && !objectChanged) {
        FGeneralFileOptionsObj->SetAsString(fresh->FieldByName(GeneralColumn)->AsString());
        FGeneralFileOptionsBaseText = FGeneralFileOptionsObj->AsString();
    }
}

bool TGlobalFileOptions::GeneralObjectChanged() const
{
    // Changed means the object's text differs from the text it had when it was parsed or last
    // saved.
    return FGeneralFileOptionsObj && FGeneralFileOptionsObj->AsString() != FGeneralFileOptionsBaseText;
}

QString TGlobalFileOptions::ColumnText(const QString &AColumnName, bool ARefresh)
{
    // Without a row, every column reads as empty text.
    if (!HasRow())
        return QString();
    EnsureEditing();
    // A failed refresh is only logged, and the value kept in memory is returned instead.
    if (ARefresh && FConn && FConn->Active()) {
        try {
            RefreshRow();
        } catch (const std::exception &AError) {
            qCWarning(lcGlobalFileOptions) << "The shared settings cannot be read again:" << AError.what();
        }
    }
    return FDataSetSource->FieldByName(AColumnName)->AsString();
}

void TGlobalFileOptions::SetColumnText(const QString &AColumnName, const QString &AValue)
{
    // Without a row, the value is not kept anywhere for a later save.
    if (!HasRow()) {
        qCWarning(lcGlobalFileOptions) << "No shared settings row is loaded:" << AColumnName << "is not set";
        return;
    }
    EnsureEditing();
    FDataSetSource->FieldByName(AColumnName)->SetAsString(AValue);
}

// --- columns and lists -----------------------------------------------------------

QString TGlobalFileOptions::GeneralFileOptions()
{
    return ColumnText(GeneralColumn, true);
}

void TGlobalFileOptions::SetGeneralFileOptions(const QString &AValue)
{
    SetColumnText(GeneralColumn, AValue);
    // An existing parsed object is re-read from the new text and takes it as its base. The setter
    // is then not seen as an object change; the column change alone carries it to the next save.
    if (FGeneralFileOptionsObj) {
        FGeneralFileOptionsObj->SetAsString(AValue);
        FGeneralFileOptionsBaseText = FGeneralFileOptionsObj->AsString();
    }
}

TGlobalGeneralFileOptions *TGlobalFileOptions::GeneralFileOptionsObj()
{
    // Parsed on first use from the column's text, refreshed from the server; its text at that
    // moment becomes the base for GeneralObjectChanged.
    if (!FGeneralFileOptionsObj) {
        FGeneralFileOptionsObj = std::make_unique<TGlobalGeneralFileOptions>(GeneralFileOptions());
        FGeneralFileOptionsBaseText = FGeneralFileOptionsObj->AsString();
    }
    return FGeneralFileOptionsObj.get();
}

QString TGlobalFileOptions::Categories()
{
    return ColumnText(CategoriesColumn, true);
}

void TGlobalFileOptions::SetCategories(const QString &AValue)
{
    SetColumnText(CategoriesColumn, AValue);
}

QStringList TGlobalFileOptions::CategoryArray()
{
    return TStrUtils::Split(Categories(), ListDelimiter);
}

void TGlobalFileOptions::SetCategoryArray(const QStringList &AValue)
{
    SetCategories(AValue.join(ListDelimiter));
}

void TGlobalFileOptions::ModifyCategories(const QStringList &AAdded, const QStringList &ADeleted)
{
    QStringList categories;
    // Stored categories keep their order, minus deleted ones and repeats, and added names not yet
    // present go at the end. For example, stored "A,B,A,C" with added {"D","B"} and deleted {"C"}
    // gives "A,B,D"; names are matched with letter case.
    for (const QString &category : CategoryArray())
        if (!ADeleted.contains(category) && !categories.contains(category))
            categories.append(category);
    for (const QString &category : AAdded)
        if (!categories.contains(category))
            categories.append(category);
    SetCategoryArray(categories);
}

QStringList TGlobalFileOptions::HiddenGroupIDArray()
{
    return TStrUtils::Split(GeneralFileOptionsObj()->HiddenGroupIDs(), ListDelimiter);
}

void TGlobalFileOptions::SetHiddenGroupIDArray(const QStringList &AValue)
{
    GeneralFileOptionsObj()->SetHiddenGroupIDs(AValue.join(ListDelimiter));
}

// --- saving ----------------------------------------------------------------------

bool TGlobalFileOptions::Save(bool ASaveHiddenGroupIDs)
{
    return DoSave(ASaveHiddenGroupIDs, true);
}

bool TGlobalFileOptions::SaverIsAdministrator() const
{
    // A connection other than the open file's counts as administrator; otherwise the logged-in
    // user must exist and be SYSDBA.
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    if (!file || file->Conn() != FConn)
        return true;   // a file being written by a conversion, not a user's
    const TUser *user = file->LoginUser();
    return user && user->SYSDBA();
}

bool TGlobalFileOptions::DoSave(bool ASaveHiddenGroupIDs, bool ATellUser)
{
    // With no row or no live connection there is nothing to write, and that counts as success.
    if (!HasRow() || !FConn || !FConn->Active())
        return true;
    TDataSet *rows = nullptr;
    // C_ID locates the row. The categories are written whenever they changed; the general column
    // is added below only when allowed.
    QStringList columns{IDColumn, CategoriesColumn};
    try {
        EnsureEditing();
        rows = RowDataSet();
        // A changed parsed object is copied into its column so that it counts as a field change;
        // equal text is not set again, which leaves the field unmodified.
        if (GeneralObjectChanged()) {
            const QString text = FGeneralFileOptionsObj->AsString();
            TField *general = rows->FieldByName(GeneralColumn);
            if (text != general->AsString())
                general->SetAsString(text);
        }
        // Nothing changed since loading or the last save, so no transaction is opened.
        if (!rows->Modified())
            return true;
        // Inserted after C_ID, giving C_ID, general, categories. Otherwise a non-administrator's
        // change to the general column is not written unless the caller asks for it.
        if (ASaveHiddenGroupIDs || SaverIsAdministrator())
            columns.insert(1, GeneralColumn);
    } catch (const std::exception &AError) {
        ReportSettingsRowSaveFailure(QStringLiteral("The shared settings"), QString::fromUtf8(AError.what()),
                                     ATellUser);
        return false;
    }

    try {
        FConn->BeginTrans();
        try {
            // The row is looked up again by its ID in an online data set inside the transaction; a
            // row deleted meanwhile fails the save with a message.
            const int id = rows->FieldByName(IDColumn)->AsInteger();
            IDataSetSourcePtr online =
                TDataGateway::Find(FConn, GlobalFileOptionsTable, IDColumn, id, dstOnline, columns.join(ListDelimiter));
            if (online->Eof())
                throw EInvalidOperation(TVxRSStore::Sole()->SharedSettingsRowMissing());
            online->Edit();
            // Only what changed here: a column another user wrote since it
            // was read is not put back as it was.
            for (const QString &column : columns) {
                const TField *source = rows->FieldByName(column);
                if (column != IDColumn && FieldChanged(source))
                    online->FieldByName(column)->SetValue(source->Value());
            }
            online->Post();
            FConn->CommitTrans();
        } catch (...) {
            // Any failure rolls back while a transaction is still open and rethrows, so the outer
            // handler reports the original error; a failed rollback is only logged.
            try {
                if (FConn->InTransaction())
                    FConn->RollbackTrans();
            } catch (const std::exception &AError) {
                qCWarning(lcGlobalFileOptions) << "The failed save cannot be rolled back:" << AError.what();
            }
            throw;
        }
    } catch (const std::exception &AError) {
        ReportSettingsRowSaveFailure(QStringLiteral("The shared settings"), QString::fromUtf8(AError.what()),
                                     ATellUser);
        return false;
    }
    // What is now stored counts as loaded: later changes are told apart from it.
    rows->Post();
    rows->Edit();
    // The object's current text becomes its base, so GeneralObjectChanged answers false until the
    // object is edited again.
    if (FGeneralFileOptionsObj)
        FGeneralFileOptionsBaseText = FGeneralFileOptionsObj->AsString();
    return true;
}

// --- on the sole instance ----------------------------------------------------------

bool TGlobalFileOptions::SaveAndReload()
{
    // Needs a loaded row and a live connection; it does not load a missing row.
    if (!HasRow() || !FConn || !FConn->Active())
        return false;
    // Pending changes are saved first because LoadRow discards them; a failed save keeps them and
    // stops here.
    if (!DoSave(false, true))
        return false;
    try {
        // FConn is passed by value, so the DropRow inside LoadRow clearing FConn does not lose the
        // connection.
        LoadRow(FConn);
    } catch (const std::exception &AError) {
        ReportSettingsRowSaveFailure(QStringLiteral("The shared settings"), QString::fromUtf8(AError.what()), true);
        return false;
    }
    // A table found empty after reloading counts as failure.
    return HasRow();
}

bool TGlobalFileOptions::GroupIsHidden(int AGroupID)
{
    TGlobalFileOptions *options = Sole(false);
    return options && options->IsGroupHidden(AGroupID);
}

bool TGlobalFileOptions::IsGroupHidden(int AGroupID)
{
    // Group IDs are matched as decimal text: group 7 is hidden when the list "3,7" holds "7".
    return HasRow() && HiddenGroupIDArray().contains(QString::number(AGroupID));
}

quint32 TGlobalFileOptions::UserRightsOf(int AUserID)
{
    bool ok = false;
    const quint32 rights = ListValueOf(ulRights, AUserID).toUInt(&ok);
    // A missing entry, or a value that is not an unsigned number, gives no rights (0).
    return ok ? rights : 0;
}

QString TGlobalFileOptions::UserDepartmentOf(int AUserID)
{
    return ListValueOf(ulDepartments, AUserID);
}

QString TGlobalFileOptions::UserJobTitleOf(int AUserID)
{
    return ListValueOf(ulJobTitles, AUserID);
}

bool TGlobalFileOptions::SetGroupHidden(int AGroupID, bool AHidden)
{
    TGlobalFileOptions *options = Sole(false);
    // Starts from the reloaded row so that the written list includes others' latest changes;
    // Save(true) writes the general column even for a non-administrator.
    if (!options || !options->SaveAndReload())
        return false;
    const QString id = QString::number(AGroupID);
    QStringList groups = options->HiddenGroupIDArray();
    // Already in the requested state, so it succeeds without a save; showing a group removes every
    // copy of its ID.
    if (groups.contains(id) == AHidden)
        return true;
    if (AHidden)
        groups.append(id);
    else
        groups.removeAll(id);
    options->SetHiddenGroupIDArray(groups);
    return options->Save(true);
}

QString TGlobalFileOptions::GetListValue(TUserList AList, int AUserID)
{
    TGlobalFileOptions *options = Sole(false);
    return options ? options->ListValueOf(AList, AUserID) : QString();
}

QString TGlobalFileOptions::ListValueOf(TUserList AList, int AUserID)
{
    if (!HasRow())
        return QString();
    const TGlobalGeneralFileOptions *general = GeneralFileOptionsObj();
    TStringList list;
    // Any list other than rights or departments is read as job titles.
    LoadList(list, AList == ulRights        ? general->UserRights()
                   : AList == ulDepartments ? general->UserDepartments()
                                            : general->UserJobTitles());
    // The entry named by the user's ID in decimal; empty when the user has none.
    return list.Values(QString::number(AUserID));
}

bool TGlobalFileOptions::SetListValue(TUserList AList, int AUserID, const QString &AValue)
{
    TGlobalFileOptions *options = Sole(false);
    // As in SetGroupHidden, it starts from the reloaded row and saves with the general column
    // included.
    if (!options || !options->SaveAndReload())
        return false;
    TGlobalGeneralFileOptions *general = options->GeneralFileOptionsObj();
    TStringList list;
    LoadList(list, AList == ulRights        ? general->UserRights()
                   : AList == ulDepartments ? general->UserDepartments()
                                            : general->UserJobTitles());
    const QString name = QString::number(AUserID);
    // An existing entry for the user keeps its place and gets the new value; a user without an
    // entry is appended.
    const int index = list.IndexOfName(name);
    if (index >= 0)
        list.SetValueFromIndex(index, AValue);
    else
        list.AddPair(name, AValue);
    // The text goes back into the list it came from; each enumerator has its own case.
    const QString text = list.DelimitedText();
    switch (AList) {
    case ulRights: general->SetUserRights(text); break;
    case ulDepartments: general->SetUserDepartments(text); break;
    case ulJobTitles: general->SetUserJobTitles(text); break;
    }
    return options->Save(true);
}

quint32 TGlobalFileOptions::GetUserRights(int AUserID)
{
    bool ok = false;
    const quint32 rights = GetListValue(ulRights, AUserID).toUInt(&ok);
    return ok ? rights : 0;
}

bool TGlobalFileOptions::SetUserRights(int AUserID, quint32 ARights)
{
    return SetListValue(ulRights, AUserID, QString::number(ARights));
}

QString TGlobalFileOptions::GetUserDepartment(int AUserID)
{
    return GetListValue(ulDepartments, AUserID);
}

bool TGlobalFileOptions::SetUserDepartment(int AUserID, const QString &ADepartment)
{
    return SetListValue(ulDepartments, AUserID, ADepartment);
}

QString TGlobalFileOptions::GetUserJobTitle(int AUserID)
{
    return GetListValue(ulJobTitles, AUserID);
}

bool TGlobalFileOptions::SetUserJobTitle(int AUserID, const QString &AJobTitle)
{
    return SetListValue(ulJobTitles, AUserID, AJobTitle);
}

bool TGlobalFileOptions::IsPureFirebirdFile()
{
    TGlobalFileOptions *options = Sole(false);
    // Without an instance or a loaded row, the file counts as no plain Firebird file.
    return options && options->HasRow() && options->GeneralFileOptionsObj()->IsPureFirebirdFile();
}

bool TGlobalFileOptions::SetIsPureFirebirdFile(bool AValue)
{
    TGlobalFileOptions *options = Sole(false);
    if (!options || !options->SaveAndReload())
        return false;
    TGlobalGeneralFileOptions *general = options->GeneralFileOptionsObj();
    // An unchanged flag needs no save and succeeds.
    if (general->IsPureFirebirdFile() == AValue)
        return true;
    general->SetIsPureFirebirdFile(AValue);
    return options->Save(true);
}
