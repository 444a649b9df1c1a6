/*
 * Checks the generic CSV importer end to end against a test data file: field conversion and
 * defaults for contacts, reminder rows for events and tasks, failure and truncation counts,
 * cancelling, and diary icon lookup. Each test builds CSV text. Import writes that text to a
 * temporary file, maps its header columns onto fields by display name and calls
 * TImporter::Execute. The test then reads the tables back with raw SQL through Keys, Count and
 * Scalar, or loads records with TDomainObject::New. SetUpTestSuite adds one active and one
 * inactive user once for the suite, and SetUp empties the record, link and reminder tables before
 * each test, so counts and key lookups start from zero.
 */
#include "tests/tools/import/ImportHelpersTestFile.h"

#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/dates/DateUtils.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/contacts/ContactFieldTypes.h"
#include "records/types/InfoTypeMgr.h"
#include "records/notes/Note.h"
#include "tools/import/CSVFileReader.h"
#include "tools/import/ImportFieldBaseMatchRule.h"
#include "tools/import/ImportNoteHelper.h"
#include "tools/import/ImportOriginalDataParser.h"
#include "tools/import/ImportTableDataFieldMapping.h"
#include "tools/import/Importer.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <stdexcept>

namespace {

// A note helper that fails after the post of the row titled "Boom", as a
// failing step after the post would.
class TFailingAfterPostNoteHelper : public TImportNoteHelper
{
public:
    // Runs the standard helper first, so the throw comes after the helper's own post-save work,
    // then throws for the Boom row only; the importer must undo that row and still go on with the
    // rows after it.
    void DoAfterSaveRecord(TInfoObject *AInfoObject) override
    {
        TImportNoteHelper::DoAfterSaveRecord(AInfoObject);
        if (static_cast<TNote *>(AInfoObject)->Title() == QLatin1String("Boom"))
            throw std::runtime_error("failed after the post");
    }
};

} // namespace

// Fixture on the shared import test file; every helper is static except Import, which needs the
// per-test FDir.
class ImporterTest : public ImportHelpersFileTest
{
protected:
    static void SetUpTestSuite()
    {
        ImportHelpersFileTest::SetUpTestSuite();
        // A second active user and an inactive one: shared reminders go to
        // the active users only.
        Conn()->BeginTrans();
        // ANNA (ID 2) is active and OTTO (ID 3) is not; together with the login user this gives
        // the two reminder rows the tests expect for a shared record.
        for (const auto &[id, name, active] :
             {std::tuple{2, "ANNA", true}, std::tuple{3, "OTTO", false}})
            Conn()->ExecuteNonQuery(
                QStringLiteral("INSERT INTO T_User (C_ID, C_Name, C_Active, C_Super, C_ReadOnly, C_CanEditFolder, "
                               "C_CanEditLabelType, C_Rights, C_Level) VALUES (%1, '%2', %3, 0, 0, 1, 1, 0, 0)")
                    .arg(id)
                    .arg(QLatin1String(name))
                    .arg(Conn()->BoolToSQL(active)));
        Conn()->CommitTrans();
    }

    void SetUp() override
    {
        // Link and reminder tables are emptied before the records they point to; T_Diary is not in
        // the list, so the diary test empties it itself.
        Conn()->BeginTrans();
        for (const char *table : {"T_ContactEvent", "T_Reminder", "T_InfoFolder", "T_Contact", "T_Event", "T_Task",
                                  "T_Note"})
            Conn()->ExecuteNonQuery(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Conn()->CommitTrans();
    }

    // Imports the text as a CSV file into the type's default folder (or
    // AFolderID), each column going to the field whose caption is its name.
    TImportResult Import(const TInfoObjectClass &AClass, const QString &ACSV,
                         const TFieldNameDisplayNamePairDynArray &AFields, bool APrivate = false,
                         TOnProgressEvent AOnProgress = {}, int AFolderID = NullID)
    {
        // The same file name is used on every call and truncated, so each Import reads only the
        // text it was given.
        const QString file = FDir.filePath(QStringLiteral("import.csv"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(ACSV.toUtf8());
        out.close();
        auto reader = std::make_shared<TCSVFileReader>(file);
        QStringList columns;
        for (int i = 0; i < reader->GetFieldCount(); ++i)
            columns.append(reader->GetFieldName(i));
        auto mapping = std::make_shared<TImportTableDataFieldMapping>(columns, AFields,
                                                                      std::make_shared<TImportFieldBaseMatchRule>());
        // NullID picks the type's default folder; any other value is passed on as is, even when no
        // folder has that ID, which the failing-row test relies on.
        const int folder = AFolderID != NullID ? AFolderID : DefaultFolderID(AClass);
        return TImporter::Execute(mapping, reader, std::make_shared<TImportOriginalDataParser>(AClass.GetTableName()),
                                  AClass.InfoTypeID(), folder, APrivate, std::move(AOnProgress));
    }

    static int DefaultFolderID(const TInfoObjectClass &AClass)
    {
        return TInfoTypeMgr::Sole()->GetDefaultFolder(AClass.InfoTypeID()).ID;
    }

    // Returns the IDs of the class's rows that match AWhere, ascending by C_ID; the default "1 =
    // 1" matches every row, and the contact test takes keys[0..2] as the file's rows in order.
    static QList<int> Keys(const TInfoObjectClass &AClass, const QString &AWhere = QStringLiteral("1 = 1"))
    {
        QList<int> keys;
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(
            QStringLiteral("SELECT C_ID FROM %1 WHERE %2 ORDER BY C_ID").arg(AClass.GetPhysicalTableName(), AWhere),
            dstReader);
        for (rows->First(); !rows->Eof(); rows->Next())
            keys.append(rows->Fields().Field(0)->AsInteger());
        return keys;
    }

    static int Count(const QString &ASQL) { return Scalar(ASQL).toInt(); }

    // Gives a null QVariant when the query yields no row, so Count turns an empty result into 0.
    static QVariant Scalar(const QString &ASQL)
    {
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(ASQL, dstReader);
        return rows->Eof() ? QVariant() : rows->Fields().Field(0)->Value();
    }

    // Counts the reminder rows of one record of the class, whatever user they belong to.
    static int ReminderRowsOf(const TInfoObjectClass &AClass, int AKey)
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM T_Reminder WHERE C_InfoTypeID = %1 AND C_InfoID = %2")
                         .arg(AClass.InfoTypeID())
                         .arg(AKey));
    }

    // ID of the user the data file is logged in as; imported records and private reminders are
    // expected to carry it.
    static int LoginUserID() { return TVxDBFileBase::Sole()->UserID(); }

    QTemporaryDir FDir;
};

TEST_F(ImporterTest, ContactsAreImportedWithConvertedValuesIntoTheFolder)
{
    const TImportResult result =
        Import(ClassOf<TContact>(),
               QStringLiteral("Name,Gender,Priority,Birthday,Remind,Made by,Notes\r\n"
                              "Ann Lee,M,High,1980-05-17,Yes,7,\"Met at the fair,\r\nlikes tea\"\r\n"
                              "Bob Stone,x,Nonsense,not a date,No,,\r\n"
                              "Cy Young,,,,,,\r\n"),
               {{QStringLiteral("C_FullName"), QStringLiteral("Name")},
                {QStringLiteral("C_Gender"), QStringLiteral("Gender")},
                {QStringLiteral("C_Priority"), QStringLiteral("Priority")},
                {QStringLiteral("C_Birthday"), QStringLiteral("Birthday")},
                {QStringLiteral("C_RemindBirthday"), QStringLiteral("Remind")},
                {QStringLiteral("C_Creator"), QStringLiteral("Made by")},
                {QStringLiteral("C_Comment"), QStringLiteral("Notes")}});
    // All three rows import although most of Bob's cells do not convert: a bad value is dropped
    // for its field, and the row is not failed.
    EXPECT_EQ(result.ImportedCount, 3);
    EXPECT_EQ(result.FailedCount, 0);
    EXPECT_FALSE(result.Aborted);
    EXPECT_EQ(result.Message(), QStringLiteral("Import was successful! 3 records have been imported."));

    const QList<int> keys = Keys(ClassOf<TContact>());
    ASSERT_EQ(keys.size(), 3);
    auto ann = TDomainObject::New<TContact>(keys[0]);
    EXPECT_EQ(ann->GetFullName(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(ann->GetGender(), gtMale);
    EXPECT_EQ(ann->Priority(), vxpHigh);
    EXPECT_EQ(ann->GetBirthday(), TDateTimeConv::EncodeDate(1980, 5, 17));
    EXPECT_TRUE(ann->GetRemindBirthday());
    // The Made by cell holds 7, yet the creator is the login user, so the imported value is not
    // kept for this field.
    EXPECT_EQ(ann->Creator(), LoginUserID());
    // The quoted cell keeps its comma and its line break, and the CR LF inside it comes back as a
    // single newline.
    EXPECT_EQ(ann->CommentText(), QStringLiteral("Met at the fair,\nlikes tea"));
    // The stored plain text (what search and the lists show) matches the
    // stored document.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_CommentPlainText FROM T_Contact WHERE C_ID = %1").arg(keys[0]))
                  .toString()
                  .replace(QLatin1String("\r\n"), QLatin1String("\n")),
              QStringLiteral("Met at the fair,\nlikes tea"));
    // "x", "Nonsense", "not a date" and "No" convert to nothing, so the priority stays normal, the
    // birthday is invalid and the reminder is off.
    auto bob = TDomainObject::New<TContact>(keys[1]);
    EXPECT_EQ(bob->Priority(), vxpNormal);
    EXPECT_TRUE(TDateUtils::InvalidDateTime(bob->GetBirthday()));
    EXPECT_FALSE(bob->GetRemindBirthday());
    // Empty cells leave the defaults of a new contact.
    auto cy = TDomainObject::New<TContact>(keys[2]);
    EXPECT_EQ(cy->GetFullName(), QStringLiteral("Cy Young"));
    EXPECT_EQ(cy->GetGender(), gtUnknown);
    EXPECT_EQ(cy->Priority(), vxpNormal);
    EXPECT_FALSE(cy->GetRemindBirthday());

    // Both in the chosen folder.
    for (int key : keys)
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM T_InfoFolder WHERE C_InfoTypeID = %1 AND C_InfoID = %2 "
                                       "AND C_FolderID = %3")
                            .arg(ClassOf<TContact>().InfoTypeID())
                            .arg(key)
                            .arg(DefaultFolderID(ClassOf<TContact>()))),
                  1);

    // Ann's birthday has its yearly event in the events' default folder,
    // linked as a birthday, reminding both active users.
    const int eventID =
        Scalar(QStringLiteral("SELECT C_EventID FROM T_ContactEvent WHERE C_ContactID = %1 AND C_AnniversaryType = 1")
                   .arg(keys[0]))
            .toInt();
    // A zero ID means no birthday event was linked to Ann.
    ASSERT_GT(eventID, 0);
    auto birthday = TDomainObject::New<TEvent>(eventID);
    EXPECT_EQ(birthday->GetRecurrencePattern(), rpAnnually);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM T_InfoFolder WHERE C_InfoID = %1 AND C_FolderID = %2")
                        .arg(eventID)
                        .arg(DefaultFolderID(ClassOf<TEvent>()))),
              1);
    // Shared import: one reminder row for each active user, the login user and ANNA, and none for
    // the inactive OTTO.
    EXPECT_EQ(ReminderRowsOf(ClassOf<TEvent>(), eventID), 2);
    // Bob has neither a valid birthday nor a reminder, so no event is linked to him.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM T_ContactEvent WHERE C_ContactID = %1").arg(keys[1])), 0);
}

TEST_F(ImporterTest, RemindersGoToTheLoginUserOfAPrivateImportAndToEveryActiveUserOfASharedOne)
{
    // A date a week ahead keeps the Dentist reminder in the future on whatever day the test runs.
    const QDate day = QDate::currentDate().addDays(7);
    const QString csv = QStringLiteral("Subject,Date,Time,Remind,Remind date,Remind time\n"
                                       "Dentist,%1,10:30,Yes,%1,9:30\n"
                                       "Lunch,%1,12:00,No,,\n")
                            .arg(day.toString(Qt::ISODate));
    const TFieldNameDisplayNamePairDynArray fields = {{QStringLiteral("C_Subject"), QStringLiteral("Subject")},
                                                      {QStringLiteral("StartTime_Date"), QStringLiteral("Date")},
                                                      {QStringLiteral("StartTime_Time"), QStringLiteral("Time")},
                                                      {QStringLiteral("ReminderOnOff"), QStringLiteral("Remind")},
                                                      {QStringLiteral("ReminderDate"), QStringLiteral("Remind date")},
                                                      {QStringLiteral("ReminderTime"), QStringLiteral("Remind time")}};
    for (const bool isPrivate : {false, true}) {
        // Empties the tables again, so the second pass's subject lookups find one row each.
        SetUp();
        ASSERT_EQ(Import(ClassOf<TEvent>(), csv, fields, isPrivate).ImportedCount, 2);
        const QList<int> keys = Keys(ClassOf<TEvent>(), QStringLiteral("C_Subject = 'Dentist'"));
        ASSERT_EQ(keys.size(), 1);
        auto event = TDomainObject::New<TEvent>(keys[0]);
        EXPECT_EQ(event->IsPrivate(), isPrivate);
        // A reminder at 9:30 for a 10:30 start gives 60 minutes before.
        EXPECT_EQ(event->GetRemindBeforeMinutes(), 60);
        // Private gives one row, for the login user; shared gives two, for the login user and
        // ANNA.
        EXPECT_EQ(ReminderRowsOf(ClassOf<TEvent>(), keys[0]), isPrivate ? 1 : 2);
        if (isPrivate)
            EXPECT_EQ(Scalar(QStringLiteral("SELECT C_UserID FROM T_Reminder WHERE C_InfoID = %1").arg(keys[0])).toInt(),
                      LoginUserID());
        const QList<int> lunch = Keys(ClassOf<TEvent>(), QStringLiteral("C_Subject = 'Lunch'"));
        ASSERT_EQ(lunch.size(), 1);
        // Remind No creates no reminder rows in either mode.
        EXPECT_EQ(ReminderRowsOf(ClassOf<TEvent>(), lunch[0]), 0);
    }
}

TEST_F(ImporterTest, ACompletedTaskGetsNoReminderRows)
{
    // Due in nine days and reminding in two, so both reminders lie in the future.
    const QDate due = QDate::currentDate().addDays(9);
    const QDate remind = QDate::currentDate().addDays(2);
    const TImportResult result =
        Import(ClassOf<TTask>(),
               QStringLiteral("Subject,Due,State,Remind,On\n"
                              "Open,%1,In Progress,Yes,%2\n"
                              "Done,%1,Completed,Yes,%2\n")
                   .arg(due.toString(Qt::ISODate), remind.toString(Qt::ISODate)),
               {{QStringLiteral("C_Subject"), QStringLiteral("Subject")},
                {QStringLiteral("C_EndTime"), QStringLiteral("Due")},
                {QStringLiteral("C_State"), QStringLiteral("State")},
                {QStringLiteral("ReminderOnOff"), QStringLiteral("Remind")},
                {QStringLiteral("ReminderDate"), QStringLiteral("On")}});
    ASSERT_EQ(result.ImportedCount, 2);
    const int open = Keys(ClassOf<TTask>(), QStringLiteral("C_Subject = 'Open'")).value(0);
    const int done = Keys(ClassOf<TTask>(), QStringLiteral("C_Subject = 'Done'")).value(0);
    EXPECT_EQ(TDomainObject::New<TTask>(open)->GetState(), tsInProgress);
    EXPECT_EQ(TDomainObject::New<TTask>(done)->GetState(), tsCompleted);
    // The open task gets one row for each active user; the completed one gets none, although its
    // Remind cell says Yes.
    EXPECT_EQ(ReminderRowsOf(ClassOf<TTask>(), open), 2);
    EXPECT_EQ(ReminderRowsOf(ClassOf<TTask>(), done), 0);
}

TEST_F(ImporterTest, ARowThatFailsAfterItsPostLeavesNothingAndTheOthersAreImported)
{
    // The standard note helper is registered again right after Import and before any check, so
    // later tests go back to it.
    TImportInfoHelper::RegisterImportInfoHelper<TFailingAfterPostNoteHelper>();
    // Boom fails after its post; Last has three values for two columns, so it is imported with the
    // extra value dropped and counted as truncated.
    const TImportResult result = Import(ClassOf<TNote>(), QStringLiteral("Title,Text\nFirst,one\nBoom,two\nLast,three,extra\n"),
                                        {{QStringLiteral("C_Title"), QStringLiteral("Title")},
                                         {QStringLiteral("C_ContentPlainText"), QStringLiteral("Text")}});
    TImportInfoHelper::RegisterImportInfoHelper<TImportNoteHelper>();
    EXPECT_EQ(result.ImportedCount, 2);
    EXPECT_EQ(result.FailedCount, 1);
    EXPECT_EQ(result.TruncatedCount, 1);
    EXPECT_EQ(result.Message(),
              QStringLiteral("Import was successful! 2 records have been imported. Rows left out because they could "
                             "not be imported: 1. Rows with more values than the file has columns, whose extra values "
                             "were left out: 1."));
    // The failed row's note is removed, and the two kept notes have exactly two folder links.
    EXPECT_EQ(Keys(ClassOf<TNote>(), QStringLiteral("C_Title = 'Boom'")).size(), 0);
    EXPECT_EQ(Keys(ClassOf<TNote>()).size(), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM T_InfoFolder WHERE C_InfoTypeID = %1")
                        .arg(ClassOf<TNote>().InfoTypeID())),
              2);

    // A folder that is not there fails every row on its folder link: no
    // record is left without its folder.
    const TImportResult orphans = Import(ClassOf<TNote>(), QStringLiteral("Title\nOrphan\n"),
                                         {{QStringLiteral("C_Title"), QStringLiteral("Title")}}, false, {}, 987654);
    EXPECT_EQ(orphans.ImportedCount, 0);
    EXPECT_EQ(orphans.FailedCount, 1);
    EXPECT_EQ(Keys(ClassOf<TNote>(), QStringLiteral("C_Title = 'Orphan'")).size(), 0);
}

TEST_F(ImporterTest, CancellingWhileImportingKeepsNothing)
{
    QList<int> positions;
    const TImportResult result =
        Import(ClassOf<TNote>(), QStringLiteral("Title\nOne\nTwo\nThree\nFour\n"),
               {{QStringLiteral("C_Title"), QStringLiteral("Title")}}, false,
               [&positions](TObject *, int APosition, int AMaxPosition, bool &AAbort) {
                   // Four data rows, so the maximum is 4 on every call.
                   EXPECT_EQ(AMaxPosition, 4);
                   positions.append(APosition);
                   // Aborts when position 2 is reported, after two rows; even those rows are not
                   // kept, as the zero count and the empty tables below show.
                   AAbort = APosition == 2;
               });
    EXPECT_TRUE(result.Aborted);
    EXPECT_EQ(result.ImportedCount, 0);
    // No progress call follows the abort.
    EXPECT_EQ(positions, (QList<int>{0, 1, 2}));
    EXPECT_TRUE(Keys(ClassOf<TNote>()).isEmpty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM T_InfoFolder WHERE C_InfoTypeID = %1")
                        .arg(ClassOf<TNote>().InfoTypeID())),
              0);

    // Uncancelled, the progress runs to the end.
    positions.clear();
    const TImportResult whole = Import(ClassOf<TNote>(), QStringLiteral("Title\nOne\nTwo\n"),
                                       {{QStringLiteral("C_Title"), QStringLiteral("Title")}}, false,
                                       [&positions](TObject *, int APosition, int, bool &) { positions.append(APosition); });
    EXPECT_EQ(whole.ImportedCount, 2);
    // Two rows report 0, 1 and 2, then a closing call repeats 2.
    EXPECT_EQ(positions, (QList<int>{0, 1, 2, 2}));
}

TEST_F(ImporterTest, DiaryIconTextsLandInTheirListsWhicheverColumnTheyStandIn)
{
    // SetUp does not clear T_Diary, so it is emptied here.
    Conn()->BeginTrans();
    Conn()->ExecuteNonQuery(QStringLiteral("DELETE FROM T_Diary"));
    Conn()->CommitTrans();
    const TImportResult result =
        Import(ClassOf<TDiary>(),
               QStringLiteral("Title,Date,Weather,Mood,Text\n"
                              "Right,2024-03-15,Rain,Happy,Wet but fine\n"
                              "Swapped,2024-03-16,Sad,Snow,Cold\n"
                              "Unknown,2024-03-17,Purple,,Odd\n"),
               {{QStringLiteral("C_Title"), QStringLiteral("Title")},
                {QStringLiteral("C_Date"), QStringLiteral("Date")},
                {QStringLiteral("C_IconKind"), QStringLiteral("Weather")},
                {QStringLiteral("C_IconKind2"), QStringLiteral("Mood")},
                {QStringLiteral("C_ContentPlainText"), QStringLiteral("Text")}});
    ASSERT_EQ(result.ImportedCount, 3);
    struct TCase
    {
        const char *Title;
        TDiaryIconKind Weather;
        TDiaryIconKind Mood;
    };
    // Right matches each column. Swapped shows that each text is placed by the list it belongs to,
    // not by its column. Unknown gets dikGeneral for the unmatched weather and dikHappy for the
    // empty mood cell.
    for (const TCase &c : {TCase{"Right", dikRain, dikHappy}, TCase{"Swapped", dikSnow, dikSad},
                           TCase{"Unknown", dikGeneral, dikHappy}}) {
        const QList<int> keys = Keys(ClassOf<TDiary>(), QStringLiteral("C_Title = '%1'").arg(QLatin1String(c.Title)));
        ASSERT_EQ(keys.size(), 1) << c.Title;
        auto diary = TDomainObject::New<TDiary>(keys[0]);
        EXPECT_EQ(diary->IconKind(), c.Weather) << c.Title;
        EXPECT_EQ(diary->IconKind2(), c.Mood) << c.Title;
    }
}
