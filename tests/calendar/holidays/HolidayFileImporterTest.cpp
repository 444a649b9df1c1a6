/*
 * Tests that importing parsed holiday files writes one whole-day recurring event per ticked
 * holiday, together with its folder link, its reminders and its progress calls. Each test builds a
 * three-holiday file through ThreeHolidays, ticks some of the holidays and passes the result to
 * THolidayFileImporter::Execute. The arguments used here are, in order, the file list, a progress
 * callback, a duplicate-check flag, the days to remind ahead and a remind flag. The written rows
 * are then read back with SQL from T_Event, T_InfoFolder and T_Reminder. SetUp empties the event
 * tables first, so counts and C_ID order refer only to the current test's rows.
 */
#include "calendar/holidays/HolidayFileImporter.h"
#include "calendar/holidays/HolidayFileParser.h"
#include "records/types/InfoTypeMgr.h"
#include "tests/calendar/events/EventsFile.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace HolidayFileImporterTest {

// The info type ID of events: T_InfoFolder and T_Reminder rows carry it in C_InfoTypeID to point
// at T_Event rows, as the reminder query below also does with the literal 2.
constexpr int EventTypeID = 2;

class HolidayFileImporter : public EventsFileTest
{
protected:
    // Each test starts without events or event folder links, so its counts and the C_ID order
    // cover only its own rows; folder links of other info types are kept.
    void SetUp() override
    {
        Exec(QStringLiteral("DELETE FROM T_InfoFolder WHERE C_InfoTypeID = %1").arg(EventTypeID));
        Exec(QStringLiteral("DELETE FROM T_Event"));
    }

    // A parsed file of three holidays, the ticked ones as AChecked says.
    IHolidayFileInfoPtr ThreeHolidays(const QList<bool> &AChecked = {true, true, true})
    {
        const QString name = FDir.filePath(QStringLiteral("three.vhl"));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file starts with the UTF-8 byte order mark and uses CRLF line ends; its Info
        // location is the one every imported event is expected to carry.
        file.write("\xEF\xBB\xBF[Info]\r\nTitle=Three\r\nLocation=Ruritania\r\n"
                   "[Gregorian]\r\n1=1.1,New Year,11.4Thu,Harvest Day\r\n[Special]\r\n1=Easter-2,Good Friday\r\n");
        file.close();
        // Parsed without a year, so the current one applies; the parser returns Gregorian holidays
        // before the Special one, so index 0 is New Year, 1 Harvest Day and 2 Good Friday.
        IHolidayFileInfoPtr info = THolidayFileParser::Parse(name);
        EXPECT_EQ(info->GetHolidayInfos().size(), AChecked.size());
        // The loop stops at the shorter list, so a wrong holiday count fails the check above
        // without indexing past the end; the parser leaves each holiday unticked, so every flag is
        // set here.
        for (qsizetype i = 0; i < AChecked.size() && i < info->GetHolidayInfos().size(); ++i)
            info->GetHolidayInfos()[i].Checked = AChecked[i];
        return info;
    }

    static int EventCount() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Event")); }
    static QStringList Subjects()
    {
        QStringList result;
        // Ordered by C_ID, so the subjects come in the order the importer wrote the events.
        const IDataSetSourcePtr rows =
            GetCurrConnection()->ExecuteQuery(QStringLiteral("SELECT C_Subject FROM T_Event ORDER BY C_ID"), dstReader);
        for (; !rows->Eof(); rows->Next())
            result.append(rows->Fields().Field(0)->AsString());
        return result;
    }

    QTemporaryDir FDir;
};

TEST_F(HolidayFileImporter, TickedHolidaysBecomeYearlyWholeDayEventsInTheDefaultFolder)
{
    // Each progress call as (current, total); the total is the number of ticked holidays, not the
    // number of holidays in the file.
    QList<std::pair<int, int>> reports;
    const int count = THolidayFileImporter::Execute(
        {ThreeHolidays({true, false, true})},
        [&reports](THolidayFileImporter *, int ACurrent, int ATotal) {
            reports.append({ACurrent, ATotal});
            // Returning false lets the import go on.
            return false;
        },
        false, 0, false);
    EXPECT_EQ(count, 2);
    // One call before the first holiday, one after each holiday written, and a closing call that
    // repeats the last count: with two ticked holidays that is 0, 1, 2 and 2 again.
    EXPECT_EQ(reports, (QList<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}, {2, 2}}));
    EXPECT_EQ(Subjects(), QStringList({QStringLiteral("New Year"), QStringLiteral("Good Friday")}));

    // Yearly holidays start in the year before the current one, so with 2025 as today New Year's
    // Day starts on 1 January 2024.
    const int year = QDate::currentDate().year() - 1;
    const IDataSetSourcePtr rows = GetCurrConnection()->ExecuteQuery(
        QStringLiteral("SELECT C_ID, C_Subject, C_Location, C_LabelID, C_AllDayFlag, C_Private, C_RemindType, "
                       "C_RecurrencePattern, C_RecurrenceFrequency, C_RecurrenceRangeType, C_RecurrenceStartDate, "
                       "C_RecurrenceEndDate, C_StartTime, C_EndTime, C_CalendarID, C_RecurrenceSubPattern "
                       "FROM T_Event ORDER BY C_ID"),
        dstReader);
    const int defaultFolder = TInfoTypeMgr::Sole()->GetDefaultFolderID(EventTypeID);
    for (; !rows->Eof(); rows->Next()) {
        const QString subject = rows->FieldByName(u"C_Subject")->AsString();
        SCOPED_TRACE(subject.toStdString());
        // Good Friday moves with Easter, so it recurs as rpRegular and its start date is not
        // compared with a fixed day.
        const bool easter = subject == QLatin1String("Good Friday");
        EXPECT_EQ(rows->FieldByName(u"C_Location")->AsString(), QStringLiteral("Ruritania"));
        // Label 12 is the row that the label tests read as the built-in eltHoliday label.
        EXPECT_EQ(rows->FieldByName(u"C_LabelID")->AsInteger(), 12);
        EXPECT_TRUE(rows->FieldByName(u"C_AllDayFlag")->AsBoolean());
        EXPECT_FALSE(rows->FieldByName(u"C_Private")->AsBoolean());
        EXPECT_EQ(rows->FieldByName(u"C_RemindType")->AsInteger(), int(rtNoRemind));
        EXPECT_EQ(rows->FieldByName(u"C_RecurrencePattern")->AsInteger(), int(easter ? rpRegular : rpAnnually));
        EXPECT_EQ(rows->FieldByName(u"C_RecurrenceFrequency")->AsInteger(), 1);
        EXPECT_EQ(rows->FieldByName(u"C_RecurrenceRangeType")->AsInteger(), int(rrtNoEndDate));
        EXPECT_EQ(rows->FieldByName(u"C_CalendarID")->AsInteger(), Calendars().GetGregorianCalendarID());
        const TDateTime start = rows->FieldByName(u"C_RecurrenceStartDate")->AsDateTime();
        if (!easter) {
            EXPECT_EQ(start, TDateTimeConv::EncodeDate(year, 1, 1));
        }
        // A whole day from midnight; the end date of ten occurrences.
        EXPECT_EQ(rows->FieldByName(u"C_StartTime")->AsDateTime(), start);
        // The end is one day after the start, the following midnight.
        EXPECT_EQ(rows->FieldByName(u"C_EndTime")->AsDateTime(), start + 1);
        const TDateTime end = rows->FieldByName(u"C_RecurrenceEndDate")->AsDateTime();
        int endYear = 0, endMonth = 0, endDay = 0;
        TDateTimeConv::DecodeDate(end, endYear, endMonth, endDay);
        // Ten yearly occurrences from year run through year + 9, for example 2024 to 2033.
        EXPECT_EQ(endYear, year + 9);
        const int id = rows->FieldByName(u"C_ID")->AsInteger();
        // Each event must be linked to the events' default folder.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT C_FolderID FROM T_InfoFolder WHERE C_InfoTypeID = %1 AND C_InfoID = %2")
                             .arg(EventTypeID)
                             .arg(id)),
                  defaultFolder);
    }
}

TEST_F(HolidayFileImporter, RemindingDaysAhead)
{
    // One ticked holiday, reminding 3 days ahead with the remind flag set; the returned count is
    // the number of events written.
    EXPECT_EQ(THolidayFileImporter::Execute({ThreeHolidays({true, false, false})}, {}, false, 3, true), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_RemindType FROM T_Event")), int(rtBeforeStartTime));
    // The days ahead are stored as minutes: 3 × 1440 = 4320.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_RemindBeforeMinutes FROM T_Event")), 3 * 1440);
    // A reminder row for every active user, for the coming New Year's Day.
    const int users = Scalar(QStringLiteral("SELECT COUNT(*) FROM T_User WHERE C_Active <> 0"));
    // Without an active user, the reminder counts below would match trivially at zero.
    ASSERT_GT(users, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Reminder r JOIN T_Event e ON e.C_ID = r.C_InfoID "
                                    "WHERE r.C_InfoTypeID = 2 AND r.C_Subject = 'New Year'")),
              users);
    // The coming New Year's Day: today's on the day itself, else next year's.
    const QDate today = QDate::currentDate();
    // For example, on 1 January 2026 the year is 2026, and on 2 January 2026 it is 2027.
    const int year = today.dayOfYear() == 1 ? today.year() : today.year() + 1;
    // Due at midnight of that New Year's Day and reminded three days before, on 29 December of the
    // year before.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Reminder WHERE C_DueTime = '%1-01-01 00:00:00' AND "
                                    "C_RemindTime = '%2-12-29 00:00:00'")
                         .arg(year)
                         .arg(year - 1)),
              users);
    // Without the remind flag no rows.
    Exec(QStringLiteral("DELETE FROM T_Event"));
    EXPECT_EQ(THolidayFileImporter::Execute({ThreeHolidays({true, false, false})}, {}, false, 3, false), 1);
    // The expected 0 also requires that the first import's reminder rows went with the deleted
    // events.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Reminder")), 0);
}

TEST_F(HolidayFileImporter, SecondImportWithDuplicateCheckImportsNothing)
{
    // With the duplicate check on, the first import writes all three holidays and the second finds
    // each of them already in T_Event.
    EXPECT_EQ(THolidayFileImporter::Execute({ThreeHolidays()}, {}, true, 0, false), 3);
    EXPECT_EQ(THolidayFileImporter::Execute({ThreeHolidays()}, {}, true, 0, false), 0);
    EXPECT_EQ(EventCount(), 3);
    // Within one import too: the second file's holidays are those of the first.
    Exec(QStringLiteral("DELETE FROM T_Event"));
    // The second file is checked against the holidays the first one wrote in the same call, so
    // only three rows appear.
    EXPECT_EQ(THolidayFileImporter::Execute({ThreeHolidays(), ThreeHolidays()}, {}, true, 0, false), 3);
    // A holiday in the recycle bin does not count; without the check every holiday is written.
    Exec(QStringLiteral("UPDATE T_Event SET C_DeletedFlag = 1 WHERE C_Subject = 'New Year'"));
    // Only New Year is written again, because its only row is flagged deleted.
    EXPECT_EQ(THolidayFileImporter::Execute({ThreeHolidays()}, {}, true, 0, false), 1);
    EXPECT_EQ(THolidayFileImporter::Execute({ThreeHolidays()}, {}, false, 0, false), 3);
    // Three from the two-file import, one with the check and three without it make 7 rows, the
    // flagged New Year included.
    EXPECT_EQ(EventCount(), 7);
}

TEST_F(HolidayFileImporter, AbortRollsBackEveryHoliday)
{
    int calls = 0;
    const int count = THolidayFileImporter::Execute(
        {ThreeHolidays()}, [&calls](THolidayFileImporter *, int ACurrent, int) { ++calls; return ACurrent == 2; },
        false, 0, false);
    // The abort undoes the two holidays already written: none is counted, and neither an event nor
    // a folder link remains.
    EXPECT_EQ(count, 0);
    // Start, two holidays, the end.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(EventCount(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_InfoFolder WHERE C_InfoTypeID = %1").arg(EventTypeID)), 0);
    // An abort asked before the first holiday.
    EXPECT_EQ(THolidayFileImporter::Execute({ThreeHolidays()}, [](THolidayFileImporter *, int, int) { return true; },
                                            false, 0, false),
              0);
    EXPECT_EQ(EventCount(), 0);
}

TEST_F(HolidayFileImporter, AFailingHolidayLeavesNothingAndTheOthersGoOn)
{
    // The folder link of one holiday is refused after its event row was written.
    Exec(QStringLiteral("CREATE EXCEPTION E_TEST_HOLIDAY 'refused'"));
    // Fires only for the link of the Harvest Day event, whose T_Event row already exists by then.
    Exec(QStringLiteral("CREATE TRIGGER TR_TEST_HOLIDAY FOR T_InfoFolder BEFORE INSERT AS BEGIN "
                        "IF (EXISTS(SELECT * FROM T_Event WHERE C_ID = NEW.C_InfoID AND C_Subject = 'Harvest Day')) "
                        "THEN EXCEPTION E_TEST_HOLIDAY; END"));
    const int count = THolidayFileImporter::Execute({ThreeHolidays()}, {}, false, 0, false);
    // Dropped right after the import, so only that one import meets the refusal.
    Exec(QStringLiteral("DROP TRIGGER TR_TEST_HOLIDAY"));
    Exec(QStringLiteral("DROP EXCEPTION E_TEST_HOLIDAY"));
    EXPECT_EQ(count, 2);
    // Harvest Day's event row is gone as well, so a holiday is written whole or not at all, while
    // the holidays on either side of it are kept.
    EXPECT_EQ(Subjects(), QStringList({QStringLiteral("New Year"), QStringLiteral("Good Friday")}));
    // Only the two kept events have folder links.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_InfoFolder WHERE C_InfoTypeID = %1").arg(EventTypeID)), 2);
}

} // namespace HolidayFileImporterTest
