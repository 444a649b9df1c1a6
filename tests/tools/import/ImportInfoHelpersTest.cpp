/*
 * Exercises the import helpers against a real data file. Each test builds a list of mapping
 * targets and values, imports it with ImportRow inside its own transaction, then reads the record
 * back through its domain class or reads raw columns with Stored. SetUp empties the six tables the
 * first suite writes to before every test, so rows from earlier tests do not leak in. The
 * functions in the anonymous namespace turn dates into the QDateTime values the importer would
 * hand over, and into TDateTime values to compare against. A second fixture opens a file with a
 * password, so the secret columns of the account types are checked for enciphering and round trip.
 */
#include "tests/tools/import/ImportHelpersTestFile.h"

#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "foundation/dates/DateUtils.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactFieldTypes.h"
#include "records/notes/Diary.h"
#include "records/secrets/EmailAccount.h"
#include "records/eventtask/EventTaskTypes.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "records/notes/StickyNote.h"
#include "tools/import/ImportContactHelper.h"
#include "tools/import/ImportDiaryHelper.h"
#include "tools/import/ImportEmailAccountHelper.h"
#include "tools/import/ImportEventHelper.h"
#include "tools/import/ImportFTPAccountHelper.h"
#include "tools/import/ImportFavoriteURLHelper.h"
#include "tools/import/ImportNoteHelper.h"
#include "tools/import/ImportPasswordHelper.h"
#include "tools/import/ImportSoftRegCodeHelper.h"
#include "tools/import/ImportTaskHelper.h"

#include <QtCore/QDateTime>

#include <functional>
#include <typeinfo>

namespace {

// Midnight by default; the hour and minute give a time of day on the same date, the way a full
// date-time column value arrives.
QDateTime At(const QDate &ADate, int AHour = 0, int AMinute = 0)
{
    return QDateTime(ADate, QTime(AHour, AMinute));
}

// What the importer hands for a time alone: the time on day 0.
QDateTime TimeAlone(int AHour, int AMinute)
{
    // Tests pair this with a separate date target, so only the time part should reach the record.
    return QDateTime(QDate(1899, 12, 30), QTime(AHour, AMinute));
}

QString IsoDate(const QDate &ADate)
{
    // Gives the date as yyyy-MM-dd text, so tests can check that dates given as strings are parsed
    // as well as QDateTime values.
    return ADate.toString(Qt::ISODate);
}

TDateTime Days(const QDate &ADate, int AHour = 0, int AMinute = 0)
{
    // Expected values in the record's own date-time type; Days(day) with no hour is midnight,
    // which is what stripped dates are compared against.
    return TDateTimeConv::FromQDateTime(At(ADate, AHour, AMinute));
}

TDateTime DateTimeOf(const QVariant &AStored)
{
    // A null column maps to NullDateTime instead of converting the invalid QDateTime that
    // toDateTime would give for it.
    return AStored.isNull() ? NullDateTime : TDateTimeConv::FromQDateTime(AStored.toDateTime());
}

} // namespace

class ImportInfoHelpersTest : public ImportHelpersFileTest
{
protected:
    // Runs before each test of this fixture only; ImportPasswordHelpersTest has no SetUp of its
    // own, so its rows stay across its tests.
    void SetUp() override
    {
        // The deletes are grouped in one transaction and committed before the test imports
        // anything; the account tables are not cleared here.
        Conn()->BeginTrans();
        for (const char *table : {"T_Contact", "T_Event", "T_Task", "T_Diary", "T_Note", "T_StickyNote"})
            Conn()->ExecuteNonQuery(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Conn()->CommitTrans();
    }

    // Dates taken relative to the current day keep the past and future checks, such as reminders
    // dropped for past items, true whenever the suite runs.
    static QDate Today() { return QDate::currentDate(); }
};

// --- registry and pseudo-fields -------------------------------------------

TEST_F(ImportInfoHelpersTest, EachRecordTypeGetsItsRegisteredHelperAndStickyNotesTheBase)
{
    // Pairs a record class with the exact dynamic type its helper must have.
    struct TCase
    {
        const TInfoObjectClass *InfoClass;
        const std::type_info *Helper;
    };
    // Sticky notes have no helper of their own, so the factory is expected to hand back the base
    // TImportInfoHelper for them.
    const TCase cases[] = {
        {&ClassOf<TContact>(), &typeid(TImportContactHelper)},
        {&ClassOf<TEvent>(), &typeid(TImportEventHelper)},
        {&ClassOf<TTask>(), &typeid(TImportTaskHelper)},
        {&ClassOf<TDiary>(), &typeid(TImportDiaryHelper)},
        {&ClassOf<TNote>(), &typeid(TImportNoteHelper)},
        {&ClassOf<TPassword>(), &typeid(TImportPasswordHelper)},
        {&ClassOf<TSoftRegCode>(), &typeid(TImportSoftRegCodeHelper)},
        {&ClassOf<TEmailAccount>(), &typeid(TImportEmailAccountHelper)},
        {&ClassOf<TFTPAccount>(), &typeid(TImportFTPAccountHelper)},
        {&ClassOf<TFavoriteURL>(), &typeid(TImportFavoriteURLHelper)},
        {&ClassOf<TStickyNote>(), &typeid(TImportInfoHelper)},
    };
    for (const TCase &c : cases) {
        // The factory returns an owning pointer; ASSERT_TRUE stops this test on an empty one
        // before the typeid line dereferences it.
        const std::unique_ptr<TImportInfoHelper> helper = TImportInfoHelper::CreateImportInfoHelper(*c.InfoClass);
        ASSERT_TRUE(helper) << c.InfoClass->ClassName().toStdString();
        // typeid on the dereferenced helper gives its most-derived type, so this checks the exact
        // class, not merely that it derives from the base.
        EXPECT_EQ(typeid(*helper), *c.Helper) << c.InfoClass->ClassName().toStdString();
        // The helper must refer to the very class object it was made for, compared by address.
        EXPECT_EQ(&helper->InfoClass(), c.InfoClass);
    }

    // Registering again replaces; withdrawing leaves the base helper.
    TImportInfoHelper::RegisterImportInfoHelper<TImportNoteHelper>();
    // Registering TImportNoteHelper a second time must not fail, and the factory still returns the
    // note helper.
    EXPECT_EQ(typeid(*TImportInfoHelper::CreateImportInfoHelper(ClassOf<TNote>())), typeid(TImportNoteHelper));
    TImportInfoHelper::UnRegisterImportInfoHelper(ClassOf<TNote>());
    // After the class is withdrawn, the factory falls back to the base helper rather than
    // returning nothing.
    EXPECT_EQ(typeid(*TImportInfoHelper::CreateImportInfoHelper(ClassOf<TNote>())), typeid(TImportInfoHelper));
    // Restores the registry so that tests run after this one see the note helper again; the EXPECT
    // macros above do not abort, so this line runs even when they fail.
    TImportInfoHelper::RegisterImportInfoHelper<TImportNoteHelper>();
}

TEST_F(ImportInfoHelpersTest, PseudoFieldsWriteTheirColumnsAndOtherNamesThemselves)
{
    // Target is a name from the column mapping; Column is the data-set field name the helper
    // reports for it.
    struct TCase
    {
        const TInfoObjectClass *InfoClass;
        const char *Target;
        const char *Column;
    };
    // Pseudo-fields map to the column they feed: the lunar flags to calendar IDs, the date and
    // time halves to a single start or end column, and the reminder parts to the event's lead time
    // or the task's reminder moment. Ordinary names, and the task's StartTime_Date, which the task
    // helper does not map, come back unchanged.
    const TCase cases[] = {
        {&ClassOf<TContact>(), "BirthdayLunarFlag", "C_BirthdayCalendarID"},
        {&ClassOf<TContact>(), "AnniversaryLunarFlag", "C_AnniversaryCalendarID"},
        {&ClassOf<TContact>(), "C_HomeStreet", "C_HomeStreet"},
        {&ClassOf<TEvent>(), "StartTime_Date", "C_StartTime"},
        {&ClassOf<TEvent>(), "StartTime_Time", "C_StartTime"},
        {&ClassOf<TEvent>(), "EndTime_Date", "C_EndTime"},
        {&ClassOf<TEvent>(), "EndTime_Time", "C_EndTime"},
        {&ClassOf<TEvent>(), "ReminderOnOff", "C_RemindType"},
        {&ClassOf<TEvent>(), "ReminderDate", "C_RemindBeforeMinutes"},
        {&ClassOf<TEvent>(), "ReminderTime", "C_RemindBeforeMinutes"},
        {&ClassOf<TEvent>(), "C_Subject", "C_Subject"},
        {&ClassOf<TTask>(), "ReminderOnOff", "C_RemindType"},
        {&ClassOf<TTask>(), "ReminderDate", "C_RemindSpecialTime"},
        {&ClassOf<TTask>(), "ReminderTime", "C_RemindSpecialTime"},
        {&ClassOf<TTask>(), "StartTime_Date", "StartTime_Date"},
        {&ClassOf<TDiary>(), "C_ContentPlainText", "C_ContentPlainText"},
        {&ClassOf<TPassword>(), "C_Password", "C_Password"},
    };
    // A fresh helper is made for each case; the message names the class and target of any failing
    // row.
    for (const TCase &c : cases)
        EXPECT_EQ(TImportInfoHelper::CreateImportInfoHelper(*c.InfoClass)->GetActualFieldName(QLatin1String(c.Target)),
                  QLatin1String(c.Column))
            << c.InfoClass->ClassName().toStdString() << " " << c.Target;
}

// --- contacts ---------------------------------------------------------------

TEST_F(ImportInfoHelpersTest, ContactStreetsJoinIntoLinesAndTextsKeepTheLastNonEmptyValue)
{
    // Repeated targets show how SetFieldValue combines several values for one column: street
    // values append as new lines, other texts replace the earlier value, and an empty value is
    // ignored rather than clearing the column.
    const int key = ImportRow(ClassOf<TContact>(), {{QStringLiteral("C_FullName"), QStringLiteral("Ada Byron")},
                                                    {QStringLiteral("C_HomeStreet"), QStringLiteral("12 High Street")},
                                                    {QStringLiteral("C_HomeStreet"), QStringLiteral("Flat 3")},
                                                    {QStringLiteral("C_BusinessStreet"), QStringLiteral("1 Mill Lane")},
                                                    {QStringLiteral("C_BusinessStreet"), QString()},
                                                    {QStringLiteral("C_Company"), QStringLiteral("Old Name Ltd")},
                                                    {QStringLiteral("C_Company"), QStringLiteral("New Name Ltd")},
                                                    {QStringLiteral("C_JobTitle"), QStringLiteral("Engineer")},
                                                    {QStringLiteral("C_JobTitle"), QString()}});
    auto contact = TDomainObject::New<TContact>(key);
    EXPECT_EQ(contact->GetFullName(), QStringLiteral("Ada Byron"));
    // The two street values are joined with CR LF, not with a bare newline.
    EXPECT_EQ(contact->GetHomeStreet(), QStringLiteral("12 High Street\r\nFlat 3"));
    // The empty second business street adds no empty line.
    EXPECT_EQ(contact->GetBusinessStreet(), QStringLiteral("1 Mill Lane"));
    EXPECT_EQ(contact->GetCompany(), QStringLiteral("New Name Ltd"));
    // The C_JobTitle target is what GetWorkPosition reads back.
    EXPECT_EQ(contact->GetWorkPosition(), QStringLiteral("Engineer"));
}

TEST_F(ImportInfoHelpersTest, ContactLunarFlagsChooseTheFilesLunarCalendar)
{
    struct TCase
    {
        QString BirthdayFlag;
        QString AnniversaryFlag;
        bool BirthdayLunar;
        bool AnniversaryLunar;
    };
    // The cases expect the flag text to be read without regard to case: Yes, TRUE, 1 and y count
    // as lunar, while no, an empty string and an unrecognised word fall back to the Gregorian
    // calendar.
    const TCase cases[] = {
        {QStringLiteral("Yes"), QStringLiteral("No"), true, false},
        {QStringLiteral("no"), QStringLiteral("TRUE"), false, true},
        {QStringLiteral("1"), QStringLiteral(""), true, false},
        {QStringLiteral("maybe"), QStringLiteral("y"), false, true},
    };
    // If both IDs were equal every case would pass whatever the flag, so the test stops here.
    ASSERT_NE(LunarCalendarID(), GregorianCalendarID());
    for (const TCase &c : cases) {
        // Each case imports a new contact; only the birthday gets a date, yet the anniversary
        // calendar ID is still expected to follow its own flag.
        const int key = ImportRow(ClassOf<TContact>(), {{QStringLiteral("C_FullName"), QStringLiteral("Li Wei")},
                                                        {QStringLiteral("C_Birthday"), At(QDate(1980, 5, 17))},
                                                        {QStringLiteral("BirthdayLunarFlag"), c.BirthdayFlag},
                                                        {QStringLiteral("AnniversaryLunarFlag"), c.AnniversaryFlag}});
        auto contact = TDomainObject::New<TContact>(key);
        EXPECT_EQ(contact->GetBirthdayCalendarID(), c.BirthdayLunar ? LunarCalendarID() : GregorianCalendarID())
            << c.BirthdayFlag.toStdString();
        EXPECT_EQ(contact->GetAnniversaryCalendarID(),
                  c.AnniversaryLunar ? LunarCalendarID() : GregorianCalendarID())
            << c.AnniversaryFlag.toStdString();
        // A lunar flag does not drop this 1980 birthday, unlike the 1850 one below; SameDate
        // compares the dates only, leaving out the time.
        EXPECT_TRUE(TDateUtils::SameDate(contact->GetBirthday(), Days(QDate(1980, 5, 17))));
    }
}

TEST_F(ImportInfoHelpersTest, ContactIsMadeReadyForItsPost)
{
    // 300 characters, more than the 256 the test expects the company column to keep.
    const QString longCompany(300, QLatin1Char('x'));
    // Gender 7 and priority 9 lie outside their kinds, and the test expects them to fall back to
    // gtUnknown and vxpNormal.
    const int key = ImportRow(ClassOf<TContact>(),
                              {{QStringLiteral("C_FullName"), QStringLiteral("Grace Hopper")},
                               {QStringLiteral("C_Gender"), 7},
                               {QStringLiteral("C_Priority"), 9},
                               {QStringLiteral("C_Birthday"), At(QDate(1850, 6, 1), 13, 45)},
                               {QStringLiteral("BirthdayLunarFlag"), QStringLiteral("Yes")},
                               {QStringLiteral("C_Anniversary"), At(QDate(1850, 6, 1), 9, 5)},
                               {QStringLiteral("C_Company"), longCompany},
                               {QStringLiteral("C_Comment"), QStringLiteral("First line\nSecond line")}});
    // A positive key shows the row was posted and given an identity.
    ASSERT_GT(key, 0);
    auto contact = TDomainObject::New<TContact>(key);
    EXPECT_EQ(contact->GetGender(), gtUnknown);
    EXPECT_EQ(contact->Priority(), vxpNormal);
    // Before the lunar calendar's first day: no birthday; the Gregorian
    // anniversary keeps its day without the time.
    EXPECT_TRUE(TDateUtils::InvalidDateTime(contact->GetBirthday()));
    // The 9:05 of the imported anniversary is dropped, so the Gregorian date is kept at midnight.
    EXPECT_EQ(contact->GetAnniversary(), Days(QDate(1850, 6, 1)));
    // The long company is cut to its first 256 characters rather than rejected.
    EXPECT_EQ(contact->GetCompany(), longCompany.left(256));
    EXPECT_EQ(contact->CommentText(), QStringLiteral("First line\nSecond line"));
    // A plain-text comment also yields HTML content.
    EXPECT_FALSE(contact->CommentHtml().isEmpty());
    // Creation and modification times and a GUID are filled in although no value was imported for
    // any of them.
    EXPECT_FALSE(TDateUtils::InvalidDateTime(contact->CreationTime()));
    EXPECT_FALSE(TDateUtils::InvalidDateTime(contact->LastModificationTime()));
    EXPECT_FALSE(contact->GUID().isEmpty());

    // A second row gets a key of its own; an empty comment leaves none.
    const int second = ImportRow(ClassOf<TContact>(), {{QStringLiteral("C_FullName"), QStringLiteral("Alan")},
                                                       {QStringLiteral("C_Gender"), gtFemale},
                                                       {QStringLiteral("C_Comment"), QString()}});
    // Each ImportRow posts a new row, so the keys differ.
    EXPECT_NE(second, key);
    auto other = TDomainObject::New<TContact>(second);
    // gtFemale is a valid gender, so it is kept as imported.
    EXPECT_EQ(other->GetGender(), gtFemale);
    // An empty comment value leaves the comment empty rather than storing blank text.
    EXPECT_TRUE(other->CommentText().isEmpty());
}

// --- events -----------------------------------------------------------------

TEST_F(ImportInfoHelpersTest, EventDateAndTimeColumnsGiveStartAndEndInEitherOrder)
{
    // Ten days ahead keeps the event in the future, so its reminder is not dropped as past.
    const QDate day = Today().addDays(10);
    // Date halves arrive as QDateTime at midnight and time halves as day-0 date-times, start
    // before end.
    const TImportTestValues datesFirst = {{QStringLiteral("C_Subject"), QStringLiteral("Dates first")},
                                          {QStringLiteral("StartTime_Date"), At(day)},
                                          {QStringLiteral("StartTime_Time"), TimeAlone(10, 30)},
                                          {QStringLiteral("EndTime_Date"), At(day)},
                                          {QStringLiteral("EndTime_Time"), TimeAlone(11, 45)}};
    // The same moments in another order and other types: the end time comes first, the start time
    // and date as text, and the end date carries 18:00. The expected end is 11:45, so a date half
    // supplies only the date and leaves the time set before it.
    const TImportTestValues timesFirst = {{QStringLiteral("C_Subject"), QStringLiteral("Times first")},
                                          {QStringLiteral("EndTime_Time"), TimeAlone(11, 45)},
                                          {QStringLiteral("StartTime_Time"), QStringLiteral("10:30")},
                                          {QStringLiteral("EndTime_Date"), At(day, 18, 0)},
                                          {QStringLiteral("StartTime_Date"), IsoDate(day)}};
    // Both lists must give 10:30 to 11:45 on the same day; the failure message prints GetContent
    // to tell the two apart.
    for (const TImportTestValues &values : {datesFirst, timesFirst}) {
        const int key = ImportRow(ClassOf<TEvent>(), values);
        auto event = TDomainObject::New<TEvent>(key);
        EXPECT_EQ(event->GetStartTime(), Days(day, 10, 30)) << event->GetContent().toStdString();
        EXPECT_EQ(event->GetEndTime(), Days(day, 11, 45)) << event->GetContent().toStdString();
        // Neither list has a ReminderOnOff target, so no reminder is set.
        EXPECT_EQ(event->GetRemindType(), rtNoRemind);
    }
}

TEST_F(ImportInfoHelpersTest, EventReminderDateAndTimeGiveTheMinutesBeforeTheStart)
{
    const QDate day = Today().addDays(10);
    struct TCase
    {
        QDate RemindDay;
        QString RemindTime;
        // Expected lead time from the reminder moment to the 10:30 start; for example, midnight of
        // the same day gives 10 * 60 + 30 = 630 minutes.
        qint64 Minutes;
    };
    const TCase cases[] = {
        {day, QStringLiteral("09:30"), 60},                  // start 10:30
        {day.addDays(-1), QStringLiteral("10:30 PM"), 720},  // the evening before
        {day, QString(), 630},                               // no time: from midnight
    };
    for (const TCase &c : cases) {
        TImportTestValues values = {{QStringLiteral("C_Subject"), QStringLiteral("Meeting")},
                                    {QStringLiteral("StartTime_Date"), At(day)},
                                    {QStringLiteral("StartTime_Time"), TimeAlone(10, 30)},
                                    {QStringLiteral("ReminderOnOff"), QStringLiteral("Yes")},
                                    {QStringLiteral("ReminderDate"), IsoDate(c.RemindDay)}};
        // The third case leaves the ReminderTime target out altogether instead of passing an empty
        // value.
        if (!c.RemindTime.isEmpty())
            values.append({QStringLiteral("ReminderTime"), c.RemindTime});
        auto event = TDomainObject::New<TEvent>(ImportRow(ClassOf<TEvent>(), values));
        // Event reminders are stored as a lead time before the start, not as an absolute moment.
        EXPECT_EQ(event->GetRemindType(), rtBeforeStartTime) << c.RemindTime.toStdString();
        EXPECT_EQ(event->GetRemindBeforeMinutes(), c.Minutes) << c.RemindTime.toStdString();
    }
}

TEST_F(ImportInfoHelpersTest, EventEndBeforeStartBecomesTheStartAndPastEventsGetNoReminder)
{
    const QDate future = Today().addDays(5);
    auto backwards = TDomainObject::New<TEvent>(
        ImportRow(ClassOf<TEvent>(), {{QStringLiteral("C_Subject"), QStringLiteral("Backwards")},
                                      {QStringLiteral("StartTime_Date"), At(future, 15, 0)},
                                      {QStringLiteral("EndTime_Date"), At(future.addDays(-2), 9, 0)},
                                      {QStringLiteral("ReminderOnOff"), QStringLiteral("Yes")}}));
    // An end two days before the start is replaced by the start itself.
    EXPECT_EQ(backwards->GetEndTime(), backwards->GetStartTime());
    // The reminder stays on because the start is still in the future.
    EXPECT_EQ(backwards->GetRemindType(), rtBeforeStartTime);

    auto yesterday = TDomainObject::New<TEvent>(
        ImportRow(ClassOf<TEvent>(), {{QStringLiteral("C_Subject"), QStringLiteral("Yesterday")},
                                      {QStringLiteral("StartTime_Date"), At(Today().addDays(-1), 9, 0)},
                                      {QStringLiteral("EndTime_Date"), At(Today().addDays(-1), 10, 0)},
                                      {QStringLiteral("ReminderOnOff"), QStringLiteral("Yes")},
                                      {QStringLiteral("ReminderDate"), IsoDate(Today().addDays(-1))}}));
    // A start yesterday means the reminder has passed, so its type is cleared even though
    // ReminderOnOff says Yes.
    EXPECT_EQ(yesterday->GetRemindType(), rtNoRemind);

    // A value that is no date leaves the column as it was: a new event's
    // start keeps the time of day it was made with.
    auto undated = TDomainObject::New<TEvent>(
        ImportRow(ClassOf<TEvent>(), {{QStringLiteral("C_Subject"), QStringLiteral("Undated")},
                                      {QStringLiteral("StartTime_Date"), At(future, 8, 0)},
                                      {QStringLiteral("StartTime_Time"), QStringLiteral("soon")},
                                      {QStringLiteral("ReminderOnOff"), QStringLiteral("No")}}));
    // Only the date part is compared, since soon is no time and the time of day is left as the new
    // record had it.
    EXPECT_EQ(TDateUtils::DateOf(undated->GetStartTime()), Days(future));
    // No turns the reminder off.
    EXPECT_EQ(undated->GetRemindType(), rtNoRemind);
}

// --- tasks ------------------------------------------------------------------

TEST_F(ImportInfoHelpersTest, TaskReminderAtTheImportedDateAndTimeUnlessItIsPast)
{
    // Twenty days ahead lies after both reminder days.
    const QDate due = Today().addDays(20);
    struct TCase
    {
        QDate RemindDay;
        TRemindType Expected;
    };
    // A reminder three days ahead is kept at that moment; three days back it is past and turned
    // off.
    const TCase cases[] = {{Today().addDays(3), rtAtSpecialTime}, {Today().addDays(-3), rtNoRemind}};
    for (const TCase &c : cases) {
        auto task = TDomainObject::New<TTask>(
            ImportRow(ClassOf<TTask>(), {{QStringLiteral("C_Subject"), QStringLiteral("File taxes")},
                                         {QStringLiteral("C_StartTime"), At(Today())},
                                         {QStringLiteral("C_EndTime"), At(due)},
                                         {QStringLiteral("ReminderOnOff"), QStringLiteral("Yes")},
                                         {QStringLiteral("ReminderDate"), At(c.RemindDay)},
                                         {QStringLiteral("ReminderTime"), TimeAlone(8, 15)}}));
        EXPECT_EQ(task->GetRemindType(), c.Expected) << c.RemindDay.toString().toStdString();
        // The moment is stored either way: its date comes from ReminderDate and its time from
        // ReminderTime.
        EXPECT_EQ(task->GetRemindSpecialTime(), Days(c.RemindDay, 8, 15));
    }
}

TEST_F(ImportInfoHelpersTest, TaskDatesStateAndLeadTimeAreMadeValid)
{
    const QDate start = Today().addDays(4);
    auto task = TDomainObject::New<TTask>(
        ImportRow(ClassOf<TTask>(), {{QStringLiteral("C_Subject"), QStringLiteral("Backwards")},
                                     {QStringLiteral("C_StartTime"), At(start, 14, 20)},
                                     {QStringLiteral("C_EndTime"), At(start.addDays(-1), 9, 0)},
                                     {QStringLiteral("C_State"), 9}}));
    // The end before the start is replaced by the start, and both lose their time of day: the
    // 14:20 start is expected at midnight.
    EXPECT_EQ(task->GetStartTime(), Days(start));
    EXPECT_EQ(task->GetEndTime(), Days(start));
    // State 9 is outside the task states and becomes tsNotStarted.
    EXPECT_EQ(task->GetState(), tsNotStarted);

    // A negative lead time before the start counts from the end instead.
    auto counted = TDomainObject::New<TTask>(
        ImportRow(ClassOf<TTask>(), {{QStringLiteral("C_Subject"), QStringLiteral("Lead time")},
                                     {QStringLiteral("C_StartTime"), At(start)},
                                     {QStringLiteral("C_EndTime"), At(start.addDays(2))},
                                     {QStringLiteral("C_State"), tsInProgress},
                                     {QStringLiteral("C_RemindType"), rtBeforeStartTime},
                                     {QStringLiteral("C_RemindBeforeMinutes"), -60}}));
    // With two days between start and end, a lead of -60 minutes before the start is recounted
    // from the end: 2 * 1440 - 60 = 2820 minutes before the end, which is one hour after the
    // start.
    EXPECT_EQ(counted->GetRemindType(), rtBeforeEndTime);
    EXPECT_EQ(counted->GetRemindBeforeMinutes(), 2 * 1440 - 60);
    // tsInProgress is a valid state and is kept as imported.
    EXPECT_EQ(counted->GetState(), tsInProgress);

    // Still negative without both dates: a day.
    auto dayBefore = TDomainObject::New<TTask>(
        ImportRow(ClassOf<TTask>(), {{QStringLiteral("C_Subject"), QStringLiteral("No start")},
                                     {QStringLiteral("C_EndTime"), At(start)},
                                     {QStringLiteral("C_RemindType"), rtBeforeEndTime},
                                     {QStringLiteral("C_RemindBeforeMinutes"), -30}}));
    // With only an end date, the negative lead of -30 cannot be recounted and becomes 1440
    // minutes, one day before the end.
    EXPECT_EQ(dayBefore->GetRemindBeforeMinutes(), 1440);
    EXPECT_EQ(dayBefore->GetRemindType(), rtBeforeEndTime);

    // Nothing to count from: no reminder.
    auto undated = TDomainObject::New<TTask>(
        ImportRow(ClassOf<TTask>(), {{QStringLiteral("C_Subject"), QStringLiteral("Undated")},
                                     {QStringLiteral("C_StartTime"), QVariant()},
                                     {QStringLiteral("C_EndTime"), QVariant()},
                                     {QStringLiteral("C_RemindType"), rtBeforeStartTime}}));
    // With both dates null, a before-start reminder has nothing to count from and is removed.
    EXPECT_EQ(undated->GetRemindType(), rtNoRemind);
}

// --- diary entries, notes, sticky notes ------------------------------------

TEST_F(ImportInfoHelpersTest, DiaryIconsInEachOthersColumnsChangePlaces)
{
    struct TCase
    {
        // Icon and Icon2 are the values imported for C_IconKind and C_IconKind2; Weather and Mood
        // are what the record must then hold in IconKind and IconKind2.
        TDiaryIconKind Icon;
        TDiaryIconKind Icon2;
        TDiaryIconKind Weather;
        TDiaryIconKind Mood;
    };
    // The cases treat rain and fine as weather and happy, sad, love and idea as mood. A pair in
    // the wrong columns is swapped; with two weathers the first is kept and the mood becomes
    // dikGeneral; with two moods the second is kept as the mood and the weather becomes
    // dikGeneral.
    const TCase cases[] = {
        {dikRain, dikHappy, dikRain, dikHappy},      // in their places
        {dikHappy, dikRain, dikRain, dikHappy},      // swapped
        {dikGeneral, dikSad, dikGeneral, dikSad},
        {dikSad, dikGeneral, dikGeneral, dikSad},
        {dikFine, dikFine, dikFine, dikGeneral},     // two weathers
        {dikLove, dikIdea, dikGeneral, dikIdea},     // two moods
    };
    for (const TCase &c : cases) {
        auto diary = TDomainObject::New<TDiary>(
            ImportRow(ClassOf<TDiary>(), {{QStringLiteral("C_Title"), QStringLiteral("Day")},
                                          {QStringLiteral("C_Date"), At(QDate(2024, 3, 15), 18, 30)},
                                          {QStringLiteral("C_IconKind"), c.Icon},
                                          {QStringLiteral("C_IconKind2"), c.Icon2}}));
        EXPECT_EQ(diary->IconKind(), c.Weather) << c.Icon << "," << c.Icon2;
        EXPECT_EQ(diary->IconKind2(), c.Mood) << c.Icon << "," << c.Icon2;
        // The diary date is read raw from its table and must be midnight, so the 18:30 of the
        // import is dropped.
        EXPECT_EQ(DateTimeOf(Stored(ClassOf<TDiary>(), diary->GetKey(), QStringLiteral("C_Date"))),
                  Days(QDate(2024, 3, 15)));
    }
}

TEST_F(ImportInfoHelpersTest, DiaryAndNoteTextBecomesTheirRichContent)
{
    // Diary entries and notes take the same plain-text target and are checked alike.
    for (const TInfoObjectClass *infoClass : {&ClassOf<TDiary>(), &ClassOf<TNote>()}) {
        const int key = ImportRow(*infoClass, {{QStringLiteral("C_Title"), QStringLiteral("Trip")},
                                               {QStringLiteral("C_ContentPlainText"),
                                                QStringLiteral("We left at dawn.\nThe road was long.")}});
        const QString name = infoClass->ClassName();
        // The plain text is stored as imported, newline included.
        EXPECT_EQ(Stored(*infoClass, key, QStringLiteral("C_ContentPlainText")).toString(),
                  QStringLiteral("We left at dawn.\nThe road was long."))
            << name.toStdString();
        // The brief holds only the first line of the text.
        EXPECT_EQ(Stored(*infoClass, key, QStringLiteral("C_ContentBrief")).toString(),
                  QStringLiteral("We left at dawn."))
            << name.toStdString();
        // The rich content column is filled from the plain text rather than left null.
        EXPECT_FALSE(Stored(*infoClass, key, QStringLiteral("C_Content")).isNull()) << name.toStdString();
    }
}

TEST_F(ImportInfoHelpersTest, StickyNoteValuesGoThroughTheBaseHelper)
{
    // The empty second C_Content does not clear the first, as with the contact texts above.
    const int key = ImportRow(ClassOf<TStickyNote>(), {{QStringLiteral("C_Content"), QStringLiteral("Buy milk")},
                                                       {QStringLiteral("C_Content"), QString()},
                                                       {QStringLiteral("C_Priority"), vxpHigh}});
    auto note = TDomainObject::New<TStickyNote>(key);
    EXPECT_EQ(note->Content(), QStringLiteral("Buy milk"));
    EXPECT_EQ(note->Priority(), vxpHigh);
    // ShowOnDesktop is expected to be true although no value was imported for it.
    EXPECT_TRUE(note->ShowOnDesktop());
}

// --- account types ------------------------------------------------------------

// A file with a password: the secret columns are enciphered under it.
class ImportPasswordHelpersTest : public ImportHelpersFileTest
{
protected:
    // A different base name gives this suite a file of its own, and the password turns on
    // enciphering of the secret columns.
    static void SetUpTestSuite() { SetUpHelpersFile(QStringLiteral("imppasswords"), QStringLiteral("s3cr3t pass")); }
};

TEST_F(ImportPasswordHelpersTest, SecretColumnsAreStoredEncipheredAndReadBackAsImported)
{
    struct TCase
    {
        const TInfoObjectClass *InfoClass;
        // Column serves both as the mapping target and as the physical column read back by Stored.
        const char *Column;
    };
    const TCase cases[] = {
        {&ClassOf<TPassword>(), "C_Password"},
        {&ClassOf<TSoftRegCode>(), "C_RegCode"},
        {&ClassOf<TEmailAccount>(), "C_IncomingPassword"},
        {&ClassOf<TEmailAccount>(), "C_OutgoingPassword"},
        {&ClassOf<TFTPAccount>(), "C_Password"},
        {&ClassOf<TFavoriteURL>(), "C_Password"},
    };
    // Non-ASCII letters, spaces and double quotes check that enciphering and reading back keep
    // every character.
    const QString secret = QStringLiteral("pa55 wörd \"quoted\"");
    for (const TCase &c : cases) {
        const QString column = QLatin1String(c.Column);
        // The secret goes in under the lower-case target and an empty value under the exact name;
        // the secret must still be read back, so the lower-case name reaches the same column and
        // the empty value does not clear it.
        const int key = ImportRow(*c.InfoClass, {{column.toLower(), secret}, {column, QString()}});
        const QString stored = Stored(*c.InfoClass, key, column).toString();
        EXPECT_FALSE(stored.isEmpty()) << c.Column;
        // The raw column must be non-empty and differ from the secret, so the secret is not kept
        // in plain text.
        EXPECT_NE(stored, secret) << c.Column;
        // Loading the record by its key and reading the field through it gives the deciphered
        // text, which must match the import.
        std::unique_ptr<TDomainObject> record = c.InfoClass->Create(key, false);
        EXPECT_EQ(record->FieldByName(column)->AsString(), secret)
            << c.InfoClass->ClassName().toStdString() << " " << c.Column;
    }

    // A secret too long for its column is shortened before it is
    // enciphered, so that it still reads back.
    const QString longSecret(200, QLatin1Char('k'));
    // 200 characters, more than the password column keeps.
    const int key = ImportRow(ClassOf<TPassword>(), {{QStringLiteral("C_Password"), longSecret}});
    auto password = TDomainObject::New<TPassword>(key);
    const QString readBack = password->FieldByName(QStringLiteral("C_Password"))->AsString();
    EXPECT_FALSE(readBack.isEmpty());
    // The text read back is a prefix of the import: it was cut before enciphering, so what is
    // stored still deciphers.
    EXPECT_TRUE(longSecret.startsWith(readBack));
}

TEST_F(ImportPasswordHelpersTest, EmailAccountWithAnUnknownAuthenticationTypeNeedsNone)
{
    struct TCase
    {
        int Imported;
        int Stored;
    };
    // Only 0 and 1 survive as imported; 5 and -2 lie outside the known types and are expected to
    // be stored as 0.
    for (const TCase c : {TCase{1, 1}, TCase{0, 0}, TCase{5, 0}, TCase{-2, 0}}) {
        const int key = ImportRow(ClassOf<TEmailAccount>(), {{QStringLiteral("C_EmailAddress"), QStringLiteral("me@example.org")},
                                                             {QStringLiteral("C_OutgoingAuthenticationType"),
                                                              c.Imported}});
        // The raw column is read, so the check does not depend on how the record class reads the
        // value.
        EXPECT_EQ(Stored(ClassOf<TEmailAccount>(), key, QStringLiteral("C_OutgoingAuthenticationType")).toInt(),
                  c.Stored)
            << c.Imported;
    }
}
