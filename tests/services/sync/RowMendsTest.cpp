/*
 * Checks rows that need more than copying when a participant applies them. An enciphered password
 * travels through a full exchange from file A to file B. Hand-made change sets fed to an engine on
 * B carry a reminder whose owner is missing and a contact with a calendar key B lacks. The results
 * are read back from B with SQL and compared with the engine's FailedRows and its final status
 * text.
 */
#include "tests/services/sync/TwoFilesFixture.h"

#include "foundation/strings/VxRSStore.h"
#include "persistence/secrets/PasswordDataSetConverter.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "services/sync/JSONDataSetFields.h"
#include "services/sync/SyncChangeSetBuilder.h"

#include <QtCore/QJsonArray>

namespace {
using SyncRowMendsTest = TwoFilesFixture;

// Lets a row of mixed JSON values be written inline as one braced list.
QJsonArray Row(std::initializer_list<QJsonValue> AValues)
{
    return QJsonArray(AValues);
}
} // namespace

// Secrets travel enciphered under the password both files have, and
// arrive readable; what a side tells of itself holds nothing of the password.
TEST_F(SyncRowMendsTest, SecretsTravelUnderTheSharedPassword)
{
    // Record type ID of the password table in A; it is used both to find the default folder and to
    // link the row.
    const int typeID = Sync(A()).RecordTypeID(*TSyncTables::OfStep(TSyncStep::Password));
    const QString guid = NewGUID();
    const TDateTime time = Time(2026, 4, 1);
    // Inserts a password row enciphered under alpha, the password SetUp gives both files.
    Exec(A(),
         QStringLiteral("INSERT INTO T_Password (C_ID, C_Private, C_CreationTime, C_LastModificationTime, C_GUID, "
                        "C_DeletedFlag, C_AttachmentFlag, C_Priority, C_Title, C_Password) VALUES (?,0,?,?,?,0,0,0,?,?)"),
         {Sync(A()).NextID(QStringLiteral("T_Password")), time, time, guid, QStringLiteral("Bank"),
          TPasswordDataSetConverter::EncryptText(QStringLiteral("secret"), QStringLiteral("alpha"), true)});
    // Files each T_Password row in A's default password folder, so the row is a filed record that
    // the exchange sends.
    Exec(A(), QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) SELECT ?, C_ID, ? FROM "
                             "T_Password"),
         {typeID, DefaultFolder(A(), typeID)});

    const QJsonObject info = TVxDBSynchronizer::GetLocalDeviceInfoJSON(Sync(A()), Sync(B()).GUID());
    // Identifier carries no Id key, and the serialised device information does not contain the
    // password text.
    EXPECT_FALSE(info.value(QStringLiteral("Identifier")).toObject().contains(QStringLiteral("Id")));
    EXPECT_FALSE(TVxDBSynchronizer::GetJSONAsString(info).contains(QStringLiteral("alpha")));

    // A sends to B only.
    const TOutcome outcome = Exchange(A(), B(), TSynchronizeDirection::LocalToRemote);
    ASSERT_TRUE(outcome.ParticipantDone) << outcome.ParticipantFailure.toStdString();
    const QString stored =
        Scalar(B(), QStringLiteral("SELECT C_Password FROM T_Password WHERE C_GUID = ?"), {guid}).toString();
    QString plain;
    // B stores a value that TryDecryptText opens with alpha back to the original text.
    EXPECT_TRUE(TPasswordDataSetConverter::TryDecryptText(stored, QStringLiteral("alpha"), true, plain));
    EXPECT_EQ(plain, QStringLiteral("secret"));
}

// Rows whose owner is not here are counted and named at the end; keys this
// file lacks become the Gregorian calendar and the default label.
TEST_F(SyncRowMendsTest, RowsThatCannotBeAppliedAreCountedAndUnknownKeysMapped)
{
    // A's device information as B's engine receives it, built directly rather than through
    // Exchange so that messages can be fed by hand.
    const QJsonObject sender = TVxDBSynchronizer::GetLocalDeviceInfoJSON(Sync(A()), Sync(B()).GUID());
    auto [remoteEnd, localEnd] = TMemorySyncChannel::NewPair();
    QString status;
    bool done = false;
    TVxDBSynchronizer participant(
        Sync(B()), localEnd.get(), TSynchronizeDirection::Bidirectional, sender, true,
        [&](const QString &AStatus, bool ADone) {
            status = AStatus;
            done = done || ADone;
        },
        nullptr, nullptr);
    participant.Synchronize();

    const double when = Time(2026, 5, 1);
    const QString reminderGUID = NewGUID(), contactGUID = NewGUID();
    // Fields names the columns of each Data row by position.
    const QJsonArray reminderFields{"C_ID", "C_CreationTime", "C_LastModificationTime", "C_GUID", "C_SyncFlag",
                                    "C_UserID", "C_InfoTypeID", "C_InfoID", "C_AllDayFlag", "C_DueTime",
                                    "C_RemindTime", "C_InfoGUID"};
    // The reminder's C_InfoGUID is a fresh GUID, so its owner exists nowhere in B and the row
    // cannot be applied.
    const QJsonObject reminders{
        {"Updated", QJsonObject{{"HasData", true},
                                {"Fields", reminderFields},
                                {"Data", QJsonArray{Row({7, when, when, reminderGUID, 0, 1, 2, 9, 0, when, when,
                                                         NewGUID()})}}}},
        {"Deleted", QJsonObject{{"HasData", false}, {"Fields", QJsonArray{"C_InfoGUID"}}, {"Data", QJsonArray()}}}};
    participant.MessageReceived(QStringLiteral("T_Reminder"), TVxDBSynchronizer::GetJSONAsString(reminders));

    const QJsonArray contactFields{"C_ID", "C_Private", "C_CreationTime", "C_LastModificationTime", "C_GUID",
                                   "C_SyncFlag", "C_DeletedFlag", "C_AttachmentFlag", "C_PhotoFlag", "C_Priority",
                                   "C_FullName", "C_FullNameOrder", "C_TitleOrder", "C_Gender",
                                   "C_BirthdayCalendarID", "C_RemindBirthday", "C_AnniversaryCalendarID",
                                   "C_RemindAnniversary", "C_MailingAddressType", "C_Creator", "C_FolderGUID"};
    // The contact's C_BirthdayCalendarID and C_Creator are 999 and its C_FolderGUID is empty. The
    // checks expect the birthday calendar to be mapped to B's Gregorian one and the contact to be
    // filed in one folder.
    const QJsonObject contacts{
        {"Updated", QJsonObject{{"HasData", true},
                                {"Fields", contactFields},
                                {"Data", QJsonArray{Row({5, 0, when, when, contactGUID, 0, 0, 0, 0, 0, "Far Away", 0,
                                                         0, 0, 999, 0, 1, 0, 0, 999, ""})}}}},
        {"Deleted", QJsonObject{{"HasData", false}, {"Fields", QJsonArray{"C_InfoGUID"}}, {"Data", QJsonArray()}}}};
    participant.MessageReceived(QStringLiteral("T_Contact"), TVxDBSynchronizer::GetJSONAsString(contacts));
    participant.MessageReceived(QStringLiteral("Done"), QStringLiteral("Done"));

    ASSERT_TRUE(done);
    // Only the reminder failed; the contact counts as applied even though its keys were mapped.
    EXPECT_EQ(participant.FailedRows(), 1);
    // The count of rows not applied is appended to the success text after one space.
    EXPECT_EQ(status, TVxRSStore::Sole()->SyncSuccessInfo() + u' ' +
                          Format(TVxRSStore::Sole()->SyncRowsNotAppliedFmt(), {1}));
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT COUNT(*) FROM T_Reminder")).toInt(), 0);
    // MIN picks the lowest ID among B's Gregorian calendars, which is the ID the mapped key must
    // equal.
    const Variant gregorian =
        Scalar(B(), QStringLiteral("SELECT MIN(C_ID) FROM T_Calendar WHERE C_IsGregorianCalendar = 1"));
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT C_BirthdayCalendarID FROM T_Contact WHERE C_GUID = ?"), {contactGUID})
                  .toInt(),
              gregorian.toInt());
    EXPECT_EQ(FoldersOf(B(), QStringLiteral("T_Contact"), 1, contactGUID).size(), 1);
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT C_SyncFlag FROM T_Contact WHERE C_GUID = ?"), {contactGUID}).toInt(), 0);
}
