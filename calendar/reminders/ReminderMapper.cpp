/*
 * Writes the reminder rows of events and tasks with fixed parameterized statements on
 * V_Reminder_All through the mapper's ExecuteNonQuery and ExecuteQuery. Each public operation
 * first clears the three last-IDs, then combines the private helpers: InsertRow takes a key from
 * the key generator and stamps the GUID and times, UpdateRow rewrites a row by key, InsertForUsers
 * loops over the active users, and DeleteRows removes by record. A last-ID is set only for the
 * logged-in user's row, found by comparing with LoginUserID, which throws when no file is open.
 * DateTimeParam turns NullDateTime into a NULL parameter.
 */
#include "calendar/reminders/ReminderMapper.h"

#include "calendar/reminders/Reminder.h"
#include "calendar/reminders/ReminderGateway.h"
#include "datafile/users/UserGateway.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/KwUtils.h"
#include "persistence/mapping/KeyGenerator.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/core/Exception.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"

namespace {

// The statements keep one text whatever their values, so the engine
// prepares each once. Date-times travel as day counts, which the engine
// takes for timestamps without a trip through the local time zone.
const QString ReminderInsertSQL = QStringLiteral(
    "INSERT INTO V_Reminder_All (C_ID,C_CreationTime,C_LastModificationTime,C_GUID,C_SyncFlag,C_UserID,"
    "C_InfoTypeID,C_InfoID,C_Subject,C_Location,C_AllDayFlag,C_ScheduledTime,C_DueTime,C_RemindTime,"
    "C_RemindSound,C_RemindActions) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
// Rewrites every value of one row by key. The user, record, creation time, GUID and sync flag
// stay.
const QString ReminderUpdateRowSQL = QStringLiteral(
    "UPDATE V_Reminder_All SET C_LastModificationTime=?,C_Subject=?,C_Location=?,C_AllDayFlag=?,"
    "C_ScheduledTime=?,C_DueTime=?,C_RemindTime=?,C_RemindSound=?,C_RemindActions=? WHERE C_ID = ?");
// Hits every user's row of the record at once; the whole-day flag and all times stay.
const QString ReminderUpdateTextsSQL = QStringLiteral(
    "UPDATE V_Reminder_All SET C_LastModificationTime=?, C_Subject = ?, C_Location = ?, C_RemindSound = ?, "
    "C_RemindActions = ? WHERE C_InfoTypeID = ? AND C_InfoID = ?");
const QString ReminderDeleteSQL =
    QStringLiteral("DELETE FROM V_Reminder_All WHERE C_InfoTypeID = ? AND C_InfoID = ?");
// Removes every row of the record except those of one user.
const QString ReminderDeleteOthersSQL =
    QStringLiteral("DELETE FROM V_Reminder_All WHERE C_InfoTypeID = ? AND C_InfoID = ? AND C_UserID <> ?");

Variant DateTimeParam(TDateTime AValue)
{
    // NullDateTime becomes an empty Variant, which binds as NULL; any other value is sent as its
    // day count.
    return AValue == NullDateTime ? Variant() : Variant(static_cast<double>(AValue));
}

} // namespace

void TReminderMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(TReminder::ClassType(), DataMapperClassOf<TReminderMapper>());
}

void TReminderMapper::ResetIDs()
{
    FLastInsertedID = NullID;
    FLastUpdatedID = NullID;
    FLastDeletedID = NullID;
}

int TReminderMapper::LoginUserID()
{
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // Every operation that compares a user with the logged-in one needs an open file.
    if (file == nullptr)
        throw EInvalidOperation(QStringLiteral("Reminders are written only while a data file is open."));
    return file->UserID();
}

QList<int> TReminderMapper::ActiveUserIDs()
{
    // Column 0 is read as the key of each active user.
    const IDataSetSourcePtr rows = TUserGateway::FindActiveUsers(dstReader, QStringLiteral("C_ID"),
                                                                 QStringLiteral("C_ID"));
    QList<int> ids;
    TField *id = rows->Fields().Field(0);
    for (rows->First(); !rows->Eof(); rows->Next())
        ids.append(id->AsInteger());
    return ids;
}

QHash<int, int> TReminderMapper::RowsByUser(int AInfoTypeID, int AInfoID)
{
    const IDataSetSourcePtr rows = ExecuteQuery(
        QStringLiteral("SELECT C_ID, C_UserID FROM V_Reminder_All WHERE C_InfoTypeID = ? AND C_InfoID = ?"),
        {AInfoTypeID, AInfoID}, dstReader);
    QHash<int, int> result;
    TField *id = rows->Fields().Field(0);
    TField *user = rows->Fields().Field(1);
    for (rows->First(); !rows->Eof(); rows->Next())
        result.insert(user->AsInteger(), id->AsInteger());
    return result;
}

void TReminderMapper::InsertRow(int AInfoTypeID, int AInfoID, int AUserID, const TRowValues &AValues)
{
    // Without a generator no key can be made, so the insert fails before any statement runs.
    TKeyGeneratorBase *generator = TKeyGeneratorBase::Sole(true);
    if (generator == nullptr)
        throw EInvalidOperation(
            QStringLiteral("No key generator class is registered: T_Reminder cannot get a new key."));
    const int key = generator->NextID(QStringLiteral("T_Reminder"), QStringLiteral("C_ID"));
    // One timestamp serves both creation and last modification, so a new row's two times are
    // equal.
    const Variant now = DateTimeParam(TDateTimeConv::Now());
    // Each row gets its own new GUID and a sync flag of 0.
    ExecuteNonQuery(ReminderInsertSQL,
                    {key, now, now, TkwUtils::GetNewGUIDAsString(), 0, AUserID, AInfoTypeID, AInfoID, AValues.Content,
                     AValues.Place, AValues.WholeDayFlag, DateTimeParam(AValues.ScheduledTime),
                     DateTimeParam(AValues.DueTime), DateTimeParam(AValues.RemindTime), AValues.RemindSoundFile,
                     AValues.RemindActions});
    // When many users get rows, only the logged-in user's key is kept, whatever its place in the
    // loop.
    if (AUserID == LoginUserID())
        FLastInsertedID = key;
}

void TReminderMapper::UpdateRow(int AReminderID, int AUserID, const TRowValues &AValues)
{
    ExecuteNonQuery(ReminderUpdateRowSQL,
                    {DateTimeParam(TDateTimeConv::Now()), AValues.Content, AValues.Place, AValues.WholeDayFlag,
                     DateTimeParam(AValues.ScheduledTime), DateTimeParam(AValues.DueTime),
                     DateTimeParam(AValues.RemindTime), AValues.RemindSoundFile, AValues.RemindActions, AReminderID});
    if (AUserID == LoginUserID())
        FLastUpdatedID = AReminderID;
}

void TReminderMapper::InsertForUsers(int AInfoTypeID, int AInfoID, int AExcludeUserID, const TRowValues &AValues)
{
    // Users are visited in key order; a user equal to AExcludeUserID gets no row.
    for (int user : ActiveUserIDs())
        if (user != AExcludeUserID)
            InsertRow(AInfoTypeID, AInfoID, user, AValues);
}

void TReminderMapper::DeleteRows(int AInfoTypeID, int AInfoID, int AExcludeUserID)
{
    // The logged-in user's row is looked up before it goes.
    const int login = LoginUserID();
    // When the logged-in user is the one excluded, that user's row survives, so FLastDeletedID
    // stays the null ID.
    if (login != AExcludeUserID) {
        const int id = TReminderGateway::GetInfoReminderIDForAUser(AInfoTypeID, AInfoID, login);
        if (id != NullID)
            FLastDeletedID = id;
    }
    // The null ID excludes nobody, so the statement without a user filter is used.
    if (AExcludeUserID == NullID)
        ExecuteNonQuery(ReminderDeleteSQL, {AInfoTypeID, AInfoID});
    else
        ExecuteNonQuery(ReminderDeleteOthersSQL, {AInfoTypeID, AInfoID, AExcludeUserID});
}

void TReminderMapper::Insert(int AInfoTypeID, int AInfoID, bool AInfoIsPrivate, int AUserID,
                             const QString &AContent, const QString &APlace, bool AWholeDayFlag,
                             TDateTime AScheduledTime, TDateTime ADueTime, TDateTime ARemindTime,
                             const QString &ARemindSoundFile, const QString &ARemindActions)
{
    ResetIDs();
    const TRowValues values{AContent, APlace, AWholeDayFlag, AScheduledTime, ADueTime, ARemindTime,
                            ARemindSoundFile, ARemindActions};
    // A private record gets one row for AUserID; a shared one gets a row for every active user,
    // excluding none.
    if (AInfoIsPrivate)
        InsertRow(AInfoTypeID, AInfoID, AUserID, values);
    else
        InsertForUsers(AInfoTypeID, AInfoID, NullID, values);
}

void TReminderMapper::Insert(int AInfoTypeID, int AInfoID, int AExcludeUserID, const QString &AContent,
                             const QString &APlace, bool AWholeDayFlag, TDateTime AScheduledTime,
                             TDateTime ADueTime, TDateTime ARemindTime, const QString &ARemindSoundFile,
                             const QString &ARemindActions)
{
    ResetIDs();
    InsertForUsers(AInfoTypeID, AInfoID, AExcludeUserID,
                   {AContent, APlace, AWholeDayFlag, AScheduledTime, ADueTime, ARemindTime, ARemindSoundFile,
                    ARemindActions});
}

void TReminderMapper::ReInsert(int AInfoTypeID, int AInfoID, bool AInfoIsPrivate, int AUserID,
                               const QString &AContent, const QString &APlace, bool AWholeDayFlag,
                               TDateTime AScheduledTime, TDateTime ADueTime, TDateTime ARemindTime,
                               const QString &ARemindSoundFile, const QString &ARemindActions)
{
    ResetIDs();
    const TRowValues values{AContent, APlace, AWholeDayFlag, AScheduledTime, ADueTime, ARemindTime,
                            ARemindSoundFile, ARemindActions};
    // For example, with rows for users 1, 2 and 3 and AUserID 2, the rows of 1 and 3 are deleted
    // and 2's row is rewritten. FLastDeletedID is set when the logged-in user is 1 or 3,
    // FLastUpdatedID when it is 2.
    if (AInfoIsPrivate) {
        DeleteRows(AInfoTypeID, AInfoID, AUserID);
        const int id = TReminderGateway::GetInfoReminderIDForAUser(AInfoTypeID, AInfoID, AUserID);
        if (id != NullID)
            UpdateRow(id, AUserID, values);
        else
            InsertRow(AInfoTypeID, AInfoID, AUserID, values);
        return;
    }
    // Existing rows are matched by user, so each active user's row is rewritten or made. Rows of
    // users who are no longer active are left as they are.
    const QHash<int, int> rows = RowsByUser(AInfoTypeID, AInfoID);
    for (int user : ActiveUserIDs()) {
        const auto row = rows.constFind(user);
        if (row != rows.constEnd())
            UpdateRow(row.value(), user, values);
        else
            InsertRow(AInfoTypeID, AInfoID, user, values);
    }
}

void TReminderMapper::Update(int AInfoTypeID, int AInfoID, const QString &AContent, const QString &APlace,
                             const QString &ARemindSoundFile, const QString &ARemindActions)
{
    ResetIDs();
    // The logged-in user's key is read before the statement and is the null ID when that user has
    // no row; the statement itself changes every user's row.
    FLastUpdatedID = TReminderGateway::GetInfoReminderIDForAUser(AInfoTypeID, AInfoID, LoginUserID());
    ExecuteNonQuery(ReminderUpdateTextsSQL, {DateTimeParam(TDateTimeConv::Now()), AContent, APlace,
                                             ARemindSoundFile, ARemindActions, AInfoTypeID, AInfoID});
}

void TReminderMapper::Delete(int AInfoTypeID, int AInfoID)
{
    ResetIDs();
    // The null ID excludes nobody, so every row of the record goes.
    DeleteRows(AInfoTypeID, AInfoID, NullID);
}

void TReminderMapper::Delete(int AInfoTypeID, int AInfoID, int AExcludeUserID)
{
    ResetIDs();
    DeleteRows(AInfoTypeID, AInfoID, AExcludeUserID);
}
