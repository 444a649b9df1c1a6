/*
 * Holds the logged-in user's settings row of the open data file in memory and writes it back. The
 * data file's open and close notices drive it: opening loads the row from V_FileOptions into an
 * offline data set, inserting one first when the user has none, and leaves it in edit mode;
 * closing saves the row and drops it. Callers read and set the columns as text or through three
 * objects parsed from them on first use. A save copies each made object's text back into its
 * column and, only when the offline row is then modified, writes it to the online row inside a
 * transaction.
 */
#include "records/users/FileOptions.h"

#include "datafile/services/GlobalSearchServices.h"
#include "datafile/services/MainWindowServices.h"
#include "datafile/options/SettingsRowSaveFailure.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/gateway/DataGateway.h"
#include "persistence/connection/DataSetUtils.h"
#include "persistence/domain/DomainClass.h"
#include "persistence/mapping/KeyGenerator.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/core/Sole.h"
#include "platform/dataset/Field.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QStringList>

Q_LOGGING_CATEGORY(lcFileOptions, "qab.records.fileoptions")

namespace {

const QString FileOptionsView = QStringLiteral("V_FileOptions");
const QString IDColumn = QStringLiteral("C_ID");
const QString GeneralColumn = QStringLiteral("C_GeneralFileOptions");
const QString TaskPaneColumn = QStringLiteral("C_CalendarTaskPaneGVSetting");
const QString SearchResultColumn = QStringLiteral("C_GlobalSearchResultGVSetting");

QString RowColumns()
{
    // The offline load and the online save fetch the same four columns, so CopyDataSetValues has
    // the same set on both sides.
    return QStringList{IDColumn, GeneralColumn, TaskPaneColumn, SearchResultColumn}.join(u',');
}

QString TextOrNullToSQL(TkwConnectionBase *AConn, const QString &AValue)
{
    // An empty text becomes SQL NULL instead of an empty string literal.
    return AValue.isEmpty() ? QStringLiteral("NULL") : AConn->StrToSQL(AValue);
}

// The name column of the task class (registered by the calendar model above),
// found by name; tasks name themselves by their subject.
QString TaskNameFieldName()
{
    const TDomainClass *taskClass = TDomainClassRegistry::Find(QStringLiteral("TTask"));
    return taskClass ? taskClass->GetNameFieldName() : QStringLiteral("C_Subject");
}

void RollbackQuietly(TkwConnectionBase *AConn)
{
    // Rollback errors are only logged, so the caller's rethrow passes on the error that caused the
    // rollback.
    try {
        if (AConn->InTransaction())
            AConn->RollbackTrans();
    } catch (const std::exception &AError) {
        qCWarning(lcFileOptions) << "A failed write cannot be rolled back:" << AError.what();
    }
}

} // namespace

TFileOptions::TFileOptions() = default;

TFileOptions::~TFileOptions()
{
    // Leaves the observers first, so no open or close notice reaches an object being destroyed;
    // the user-settings registration is cleared only when this object is the one registered.
    TVxDBFileBase::UnregisterObserver(this);
    if (TUserFileSettings::Get() == this)
        TUserFileSettings::Register(nullptr);
    // The save still has the row and the objects here; the members are freed only after the body.
    DoSave(false);
}

TFileOptions *TFileOptions::Sole(bool ACreate)
{
    return TSole<TFileOptions>::Get(ACreate);
}

// --- the row -----------------------------------------------------------------

void TFileOptions::DBFileOpened(TVxDBFileBase *ADBFile)
{
    if (ADBFile && ADBFile == TVxDBFileBase::Sole(false))
        LoadRow(ADBFile);
}

void TFileOptions::DBFileClosed(TVxDBFileBase *ADBFile)
{
    if (!ADBFile || ADBFile != TVxDBFileBase::Sole(false))
        return;
    // The save must come before DropRow, which frees the objects whose text the save copies into
    // the row.
    DoSave(false);
    DropRow();
}

void TFileOptions::LoadRow(TVxDBFileBase *ADBFile)
{
    // The previous row and its objects go first, so objects made from an earlier file never
    // outlive it.
    DropRow();
    TkwConnectionBase *conn = ADBFile->Conn();
    // Without a connection no row is held: HasRow is false, columns read empty and saves do
    // nothing.
    if (!conn)
        return;
    IDataSetSourcePtr row = TDataGateway::FindAll(conn, FileOptionsView, dstOffline, RowColumns());
    // The user has no row yet. The insert commits in its own transaction, then the offline set is
    // refreshed and moved to its first record to pick the new row up. An insert failure leaves
    // DBFileOpened with no row held.
    if (row->Eof()) {
        InsertRow(ADBFile);
        row->DataSet()->Refresh();
        row->First();
    }
    FConn = conn;
    FDataSetSource = row;
    if (!row->Eof())
        row->Edit();
}

void TFileOptions::InsertRow(TVxDBFileBase *ADBFile)
{
    TkwConnectionBase *conn = ADBFile->Conn();
    conn->BeginTrans();
    try {
        const int id = TKeyGeneratorBase::Sole()->NextID(FileOptionsView, IDColumn);
        // The general options start as NULL and the two layouts as their grids' current defaults
        // (NULL when a default is empty); C_UserID is the file's user ID.
        conn->ExecuteNonQuery(
            QStringLiteral("INSERT INTO V_FileOptions (C_ID, C_UserID, C_GeneralFileOptions, "
                           "C_CalendarTaskPaneGVSetting, C_GlobalSearchResultGVSetting) VALUES (") +
            QStringList{conn->IntToSQL(id), conn->IntToSQL(ADBFile->UserID()), QStringLiteral("NULL"),
                        TextOrNullToSQL(conn, TCalendarTaskPaneDefaults::GetDefaultGridViewSetting()),
                        TextOrNullToSQL(conn, TGlobalSearchGridDefaults::GetDefaultGridViewSetting())}
                .join(u',') +
            u')');
        conn->CommitTrans();
    } catch (...) {
        RollbackQuietly(conn);
        throw;
    }
}

void TFileOptions::DropRow()
{
    FreeObjects();
    FDataSetSource.reset();
    FConn = nullptr;
}

void TFileOptions::FreeObjects()
{
    FGeneralFileOptionsObj.reset();
    FCalendarTaskPaneGridViewSettingObj.reset();
    FGlobalSearchResultGridViewSettingObj.reset();
}

TDataSet *TFileOptions::RowDataSet() const
{
    return FDataSetSource ? FDataSetSource->DataSet() : nullptr;
}

bool TFileOptions::HasRow() const
{
    const TDataSet *rows = RowDataSet();
    return rows && rows->Active() && !rows->IsEmpty();
}

QString TFileOptions::ColumnText(const QString &AColumnName) const
{
    return HasRow() ? FDataSetSource->FieldByName(AColumnName)->AsString() : QString();
}

void TFileOptions::SetColumnText(const QString &AColumnName, const QString &AValue)
{
    if (!HasRow()) {
        qCWarning(lcFileOptions) << "No settings row of the user is loaded:" << AColumnName << "is not set";
        return;
    }
    TDataSet *rows = RowDataSet();
    if (rows->State() != TDataSetState::dsEdit)
        rows->Edit();
    rows->FieldByName(AColumnName)->SetAsString(AValue);
}

// --- columns and objects -----------------------------------------------------------

QString TFileOptions::GeneralFileOptions() const
{
    return ColumnText(GeneralColumn);
}

void TFileOptions::SetGeneralFileOptions(const QString &AValue)
{
    SetColumnText(GeneralColumn, AValue);
    // An object already made takes the value too; otherwise the next save would copy its old text
    // over the value just set. Without one, the next getter parses the new text.
    if (FGeneralFileOptionsObj)
        FGeneralFileOptionsObj->SetAsString(AValue);
}

QString TFileOptions::CalendarTaskPaneGridViewSetting() const
{
    return ColumnText(TaskPaneColumn);
}

void TFileOptions::SetCalendarTaskPaneGridViewSetting(const QString &AValue)
{
    SetColumnText(TaskPaneColumn, AValue);
    if (FCalendarTaskPaneGridViewSettingObj)
        FCalendarTaskPaneGridViewSettingObj->SetAsString(AValue);
}

QString TFileOptions::GlobalSearchResultGridViewSetting() const
{
    return ColumnText(SearchResultColumn);
}

void TFileOptions::SetGlobalSearchResultGridViewSetting(const QString &AValue)
{
    SetColumnText(SearchResultColumn, AValue);
    if (FGlobalSearchResultGridViewSettingObj)
        FGlobalSearchResultGridViewSettingObj->SetAsString(AValue);
}

TGeneralFileOptions *TFileOptions::GeneralFileOptionsObj()
{
    if (!FGeneralFileOptionsObj)
        FGeneralFileOptionsObj = std::make_unique<TGeneralFileOptions>(GeneralFileOptions());
    return FGeneralFileOptionsObj.get();
}

TGridViewSetting *TFileOptions::CalendarTaskPaneGridViewSettingObj()
{
    if (!FCalendarTaskPaneGridViewSettingObj)
        FCalendarTaskPaneGridViewSettingObj = std::make_unique<TGridViewSetting>(
            TaskNameFieldName(), CalendarTaskPaneGridViewSetting());
    return FCalendarTaskPaneGridViewSettingObj.get();
}

TGridViewSetting *TFileOptions::GlobalSearchResultGridViewSettingObj()
{
    if (!FGlobalSearchResultGridViewSettingObj)
        FGlobalSearchResultGridViewSettingObj =
            std::make_unique<TGridViewSetting>(QString(), GlobalSearchResultGridViewSetting());
    return FGlobalSearchResultGridViewSettingObj.get();
}

bool TFileOptions::HideOtherUsersPrivateData()
{
    return GeneralFileOptionsObj()->HideOtherUsersPrivateData();
}

bool TFileOptions::HideOtherUsersTasks()
{
    return GeneralFileOptionsObj()->HideOtherUsersTasks();
}

// --- saving ----------------------------------------------------------------------

bool TFileOptions::Save()
{
    // Only this public save asks for the user to be told; the destructor and the close notice pass
    // false.
    return DoSave(true);
}

bool TFileOptions::DoSave(bool ATellUser)
{
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // Having nothing to write counts as success: no row, no sole file, a row loaded over another
    // connection than the file's current one, or an inactive connection.
    if (!HasRow() || !file || file->Conn() != FConn || !FConn || !FConn->Active())
        return true;
    TDataSet *rows = RowDataSet();
    try {
        if (rows->State() != TDataSetState::dsEdit)
            rows->Edit();
        const auto takeText = [rows](const QString &AColumnName, const QString &AText) {
            TField *field = rows->FieldByName(AColumnName);
            // A field is set only when its text differs, so an unchanged object does not mark the
            // row modified.
            if (AText != field->AsString())
                field->SetAsString(AText);
        };
        if (FGeneralFileOptionsObj)
            takeText(GeneralColumn, FGeneralFileOptionsObj->AsString());
        if (FCalendarTaskPaneGridViewSettingObj)
            takeText(TaskPaneColumn, FCalendarTaskPaneGridViewSettingObj->AsString());
        if (FGlobalSearchResultGridViewSettingObj)
            takeText(SearchResultColumn, FGlobalSearchResultGridViewSettingObj->AsString());
        // For example, with a file opened and closed without changes, every made object's text
        // matches its column, so Modified stays false and no transaction starts.
        if (!rows->Modified())
            return true;

        FConn->BeginTrans();
        try {
            // The online row is found by the offline row's ID and takes every fetched column from
            // it before Post.
            IDataSetSourcePtr online = TDataGateway::Find(FConn, FileOptionsView, IDColumn,
                                                          rows->FieldByName(IDColumn)->AsInteger(), dstOnline,
                                                          RowColumns());
            // A vanished row raises inside the transaction, so it is rolled back like any other
            // failure.
            if (online->Eof())
                throw EInvalidOperation(TVxRSStore::Sole()->UserSettingsRowMissing());
            online->Edit();
            TDataSetUtils::CopyDataSetValues(FDataSetSource, online);
            online->Post();
            FConn->CommitTrans();
        } catch (...) {
            RollbackQuietly(FConn);
            throw;
        }
    } catch (const std::exception &AError) {
        // On failure the offline row is not posted, so it stays modified and the next save tries
        // the write again.
        ReportSettingsRowSaveFailure(QStringLiteral("The user's settings"), QString::fromUtf8(AError.what()),
                                     ATellUser);
        return false;
    }
    // What is stored now counts as loaded; the row is no longer modified.
    rows->Post();
    rows->Edit();
    return true;
}
