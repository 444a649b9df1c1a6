/*
 * Tests the free functions of TEventTaskUtils: remind and due times of an IEventInfo, durations,
 * the whole-day test, due texts, task-state names, sound file paths, festival references packed
 * into one integer, time parsing and date-control checks. TEventData is a minimal IEventInfo whose
 * five schedule values are public fields, so cases set them directly and every other getter
 * returns a fixed value. StrToTimeTest overrides the date format settings for each test and clears
 * them in TearDown, so the parse cases see a colon separator and fixed AM and PM strings.
 */
#include "calendar/eventtask/EventTaskUtils.h"

#include "calendar/LunarCalendar.h"

#include "foundation/app/AppInfo.h"
#include "platform/core/DateTime.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "records/eventtask/EventInfo.h"
#include "tests/support/TestText.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// TDateTime is a day count, so the time is the fraction EncodeTime gives, added to the date.
TDateTime At(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMinute, 0, 0);
}

// The schedulable data of one event, held in plain fields.
class TEventData : public IEventInfo
{
public:
    // Only these five values vary between cases; the remaining getters return fixed values, and
    // GetCommentField gives nullptr.
    TRemindType RemindType = rtNoRemind;
    TDateTime Start = NullDateTime;
    TDateTime End = NullDateTime;
    TDateTime Special = NullDateTime;
    qint64 RemindBefore = 0;

    bool GetAttachmentFlag() const override { return false; }
    int GetLabelID() const override { return 1; }
    QString GetContent() const override { return QString(); }
    QString GetPlace() const override { return QString(); }
    TDateTime GetStartTime() const override { return Start; }
    TDateTime GetEndTime() const override { return End; }
    bool GetWholeDayFlag() const override { return false; }
    TVxPriority GetPriority() const override { return vxpNormal; }
    TRemindType GetRemindType() const override { return RemindType; }
    qint64 GetRemindBeforeMinutes() const override { return RemindBefore; }
    QString GetRemindSoundFile() const override { return QString(); }
    QString GetRemindActions() const override { return QString(); }
    TDateTime GetRemindSpecialTime() const override { return Special; }
    TField *GetCommentField() const override { return nullptr; }
    QString GetAttachments() const override { return QString(); }
};

// Two date-times less than a millisecond apart (or both null).
::testing::AssertionResult SameMoment(TDateTime AActual, TDateTime AExpected)
{
    // Date-times are day counts, so the difference times 86,400,000 is in milliseconds; two equal
    // nulls subtract to zero and pass.
    if (std::fabs(AActual - AExpected) * 86400000.0 < 1.0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << AActual << " is not " << AExpected;
}

struct TTimesCase
{
    const char *Name;
    TRemindType RemindType;
    TDateTime Start;
    TDateTime End;
    TDateTime Special;
    // Minutes counted back from the start or end; a negative count moves the reminder after it.
    qint64 RemindBefore;
    // Expected next remind time; NullDateTime where no reminder comes.
    TDateTime RemindTime;
    // Expected due time: the end when present, otherwise the start, and null when a before-end
    // reminder lacks its end.
    TDateTime DueTime;
};

class RemindAndDueTimesTest : public testing::TestWithParam<TTimesCase>
{
};

TEST_P(RemindAndDueTimesTest, FollowTheReminderKind)
{
    const TTimesCase &c = GetParam();
    TEventData event;
    event.RemindType = c.RemindType;
    event.Start = c.Start;
    event.End = c.End;
    event.Special = c.Special;
    event.RemindBefore = c.RemindBefore;
    // From the cases: a 10:00 start less 15 minutes gives 09:45; 1440 minutes before a midnight
    // end is the previous midnight; a special time is the reminder itself; -90 puts it at 11:30;
    // the largest 32-bit count, 2147483647 minutes, is taken whole, about 1,491,308 days back.
    EXPECT_TRUE(SameMoment(TEventTaskUtils::GetNextRemindTime(event), c.RemindTime));
    EXPECT_TRUE(SameMoment(TEventTaskUtils::GetDueTime(event), c.DueTime));
}

// 10 May 2024 is a Friday.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemindAndDueTimesTest,
    testing::Values(
        TTimesCase{"FifteenMinutesBeforeTenOClock", rtBeforeStartTime, At(2024, 5, 10, 10), At(2024, 5, 10, 11),
                   NullDateTime, 15, At(2024, 5, 10, 9, 45), At(2024, 5, 10, 10)},
        TTimesCase{"WholeDayTaskOneDayBeforeItsEnd", rtBeforeEndTime, NullDateTime, At(2024, 5, 10), NullDateTime,
                   1440, At(2024, 5, 9), At(2024, 5, 10)},
        TTimesCase{"SetTimeDueAtTheEnd", rtAtSpecialTime, At(2024, 5, 10, 10), At(2024, 5, 10, 12),
                   At(2024, 5, 8, 7, 30), 15, At(2024, 5, 8, 7, 30), At(2024, 5, 10, 12)},
        TTimesCase{"SetTimeWithoutEndIsDueAtTheStart", rtAtSpecialTime, At(2024, 5, 10, 10), NullDateTime,
                   At(2024, 5, 8, 7, 30), 0, At(2024, 5, 8, 7, 30), At(2024, 5, 10, 10)},
        TTimesCase{"NoReminder", rtNoRemind, At(2024, 5, 10, 10), At(2024, 5, 10, 11), NullDateTime, 15,
                   NullDateTime, At(2024, 5, 10, 10)},
        TTimesCase{"ReminderAfterTheStart", rtBeforeStartTime, At(2024, 5, 10, 10), NullDateTime, NullDateTime, -90,
                   At(2024, 5, 10, 11, 30), At(2024, 5, 10, 10)},
        TTimesCase{"TwoMillionMinutesAhead", rtBeforeStartTime, At(2024, 5, 10, 10), NullDateTime, NullDateTime,
                   2147483647LL, At(2024, 5, 10, 10) - 2147483647.0 / 1440.0, At(2024, 5, 10, 10)},
        // A reminder counted from a time the record lacks never comes.
        TTimesCase{"BeforeAMissingEnd", rtBeforeEndTime, At(2024, 5, 10, 10), NullDateTime, NullDateTime, 15,
                   NullDateTime, NullDateTime},
        TTimesCase{"MissingSetTime", rtAtSpecialTime, At(2024, 5, 10, 10), NullDateTime, NullDateTime, 15,
                   NullDateTime, At(2024, 5, 10, 10)}),
    CaseName);

// Whole minutes between start and end, rounded down: 90 for 10:00 to 11:30, 59 for 59.9, 2880 for
// two days.
TEST(EventTaskUtilsTest, DurationOfAnEventInWholeMinutes)
{
    TEventData event;
    event.Start = At(2024, 5, 10, 10);
    event.End = At(2024, 5, 10, 11, 30);
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(event), 90);
    event.End = event.Start + 59.9 / 1440.0;  // part of a minute does not count
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(event), 59);
    event.End = At(2024, 5, 12, 10);
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(event), 2880);
    // An end before the start, like a null end, gives 0 rather than a negative count.
    event.End = At(2024, 5, 10, 9);
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(event), 0);
    event.End = NullDateTime;
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(event), 0);
}

TEST(EventTaskUtilsTest, WholeDayWhenBothLieAtMidnight)
{
    EXPECT_TRUE(TEventTaskUtils::IsWholeDayEventOrTask(At(2024, 5, 10), At(2024, 5, 11)));
    EXPECT_TRUE(TEventTaskUtils::IsWholeDayEventOrTask(At(2024, 5, 10), NullDateTime));
    EXPECT_TRUE(TEventTaskUtils::IsWholeDayEventOrTask(NullDateTime, NullDateTime));
    // A date far back still counts when both values lie at midnight.
    EXPECT_TRUE(TEventTaskUtils::IsWholeDayEventOrTask(At(1850, 3, 1), At(1850, 3, 2)));
    // A value that reads back a rounding step below midnight still is midnight.
    EXPECT_TRUE(TEventTaskUtils::IsWholeDayEventOrTask(At(2024, 5, 10) - 1e-10, At(2024, 5, 11)));
    // One minute past midnight at the start is enough to fail the test, as is 23:59 at the end.
    EXPECT_FALSE(TEventTaskUtils::IsWholeDayEventOrTask(At(2024, 5, 10, 0, 1), At(2024, 5, 11)));
    EXPECT_FALSE(TEventTaskUtils::IsWholeDayEventOrTask(At(2024, 5, 10), At(2024, 5, 10, 23, 59)));
}

TEST(EventTaskUtilsTest, DaysLeftAndTaskDueTexts)
{
    // At 18:30 the counts go by calendar days, not 24-hour spans: 08:00 ten days on gives 10, one
    // minute past the next midnight gives Tomorrow, 23:00 the day before reads Due yesterday, and
    // a year back across a leap day is 366.
    const TDateTime now = At(2024, 5, 10, 18, 30);
    const struct
    {
        TDateTime Due;
        const char *DaysLeft;
        const char *DueInfo;
    } cases[] = {
        {At(2024, 5, 20, 8), "10", "Due in 10 days."},
        {At(2024, 5, 12), "2", "Due in 2 days."},
        {At(2024, 5, 11, 0, 1), "Tomorrow", "Due tomorrow."},
        {At(2024, 5, 10, 1), "Today", "Due today."},
        {At(2024, 5, 10, 23, 59), "Today", "Due today."},
        {At(2024, 5, 9, 23), "Overdue", "Due yesterday."},
        {At(2024, 5, 8, 12), "Overdue", "Overdue by 2 days."},
        {At(2023, 5, 10), "Overdue", "Overdue by 366 days."},
        {NullDateTime, "", ""},
    };
    // Each due time checks both texts; a null due time gives two empty strings.
    for (const auto &c : cases) {
        EXPECT_EQ(TEventTaskUtils::GetDaysLeft(c.Due, now), S(c.DaysLeft)) << c.DueInfo;
        EXPECT_EQ(TEventTaskUtils::GetTaskDueInfo(c.Due, now), S(c.DueInfo)) << c.DueInfo;
    }
}

TEST(EventTaskUtilsTest, TaskStateNamesAndTheirReading)
{
    EXPECT_EQ(TEventTaskUtils::GetTaskStateName(tsNotStarted), S("Not Started"));
    EXPECT_EQ(TEventTaskUtils::GetTaskStateName(tsInProgress), S("In Progress"));
    EXPECT_EQ(TEventTaskUtils::GetTaskStateName(tsCompleted), S("Completed"));
    EXPECT_EQ(TEventTaskUtils::GetTaskStateName(tsAwaiting), S("Awaiting"));
    EXPECT_EQ(TEventTaskUtils::GetTaskStateName(tsPostponed), S("Postponed"));

    const struct
    {
        const char *Text;
        TTaskState State;
    } cases[] = {
        {"in progress", tsInProgress},
        {"COMPLETED", tsCompleted},
        {"Completed tasks", tsCompleted},
        {"Awaiting", tsAwaiting},
        {"Await reply", tsAwaiting},
        {"Postponed until May", tsPostponed},
        {"Not Started", tsNotStarted},
        {"Done", tsNotStarted},
        {"", tsNotStarted},
        // The stems are English words as written: letter case counts.
        {"completed tasks", tsNotStarted},
        // In progress is asked first.
        {"Progress of the Completed part", tsInProgress},
    };
    // Lowercase 'in progress' still matches while lowercase 'completed tasks' does not, so the
    // stems differ in which letters they require; text with no stem, such as 'Done' or empty text,
    // gives tsNotStarted.
    for (const auto &c : cases)
        EXPECT_EQ(TEventTaskUtils::StrToTaskState(S(c.Text)), c.State) << c.Text;
}

TEST(EventTaskUtilsTest, SoundFilesRelativeToTheSoundFolder)
{
    const QString folder = TAppInfo::SoundPath();
    // The sound folder ends in a slash, so a file name is joined to it directly.
    ASSERT_TRUE(folder.endsWith(QLatin1Char('/')));
    const QString inFolder = folder + QStringLiteral("Chime.wav");

    // A file right inside the sound folder is stored by name alone and expanded back to the full
    // path.
    EXPECT_EQ(TEventTaskUtils::GetRelativeRemindSoundFile(inFolder), S("Chime.wav"));
    EXPECT_EQ(TEventTaskUtils::GetActualRemindSoundFile(S("Chime.wav")), inFolder);
    // The folder's letter case does not matter.
    EXPECT_EQ(TEventTaskUtils::GetRelativeRemindSoundFile(folder.toUpper() + QStringLiteral("Chime.wav")),
              S("Chime.wav"));
    // Elsewhere, also below the sound folder: unchanged.
    for (const QString &other : {QStringLiteral("/home/ann/sounds/Chime.wav"), folder + QStringLiteral("Old/Chime.wav")}) {
        EXPECT_EQ(TEventTaskUtils::GetRelativeRemindSoundFile(other), other);
        EXPECT_EQ(TEventTaskUtils::GetActualRemindSoundFile(other), other);
    }
    // A bare name is already relative and stays as it is.
    EXPECT_EQ(TEventTaskUtils::GetRelativeRemindSoundFile(S("Chime.wav")), S("Chime.wav"));
    // No sound chosen stays no sound.
    EXPECT_EQ(TEventTaskUtils::GetActualRemindSoundFile(QString()), QString());
}

TEST(EventTaskUtilsTest, FestivalReferencesAsOneInteger)
{
    const TFestivalInfo info = TEventTaskUtils::MakeFestivalInfo(7, 2);
    EXPECT_EQ(info.FestivalIdentifier, 7);
    EXPECT_EQ(info.CalendarID, 2);
    const Variant value = TEventTaskUtils::FestivalInfoToVar(info);
    // The calendar ID fills the high 32 bits and the festival identifier the low 32: with 2 and 7
    // that is 2 × 4,294,967,296 + 7 = 8,589,934,599.
    EXPECT_EQ(value.toLongLong(), (qint64(2) << 32) + 7);
    EXPECT_EQ(TEventTaskUtils::VarToFestivalInfo(value), info);

    // Negative identifiers and keys keep their 32 bits.
    for (const TFestivalInfo &edge : {TEventTaskUtils::MakeFestivalInfo(-1, 1),
                                      TEventTaskUtils::MakeFestivalInfo(std::numeric_limits<qint32>::max(), NullID),
                                      TEventTaskUtils::MakeFestivalInfo(0, 0)})
        EXPECT_EQ(TEventTaskUtils::VarToFestivalInfo(TEventTaskUtils::FestivalInfoToVar(edge)), edge);
    // As the value of a pick-list item read back as text.
    EXPECT_EQ(TEventTaskUtils::VarToFestivalInfo(Variant(value.toString())), info);

    // An empty variant or a non-numeric text reads as identifier -1 with calendar NullID.
    for (const Variant &none : {Variant(), Variant(QStringLiteral("x"))}) {
        const TFestivalInfo read = TEventTaskUtils::VarToFestivalInfo(none);
        EXPECT_EQ(read.FestivalIdentifier, -1);
        EXPECT_EQ(read.CalendarID, NullID);
    }
}

// The user's settings for one test, put back afterwards.
class StrToTimeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TDateFormatSettings settings = TDateFormatSettings::Invariant();
        settings.TimeSeparator = QStringLiteral(":");
        settings.TimeAMString = QStringLiteral("vorm.");
        settings.TimePMString = QStringLiteral("nachm.");
        // The override stays in force until TearDown clears it, so later tests see the system
        // settings again.
        TDateFormatSettings::SetSystemOverride(settings);
    }
    void TearDown() override { TDateFormatSettings::ClearSystemOverride(); }
};

TEST_F(StrToTimeTest, ReadsTimesInTheUsersFormat)
{
    // 0.75 of a day is 18:00, the value returned for every text that is not a time.
    const TDateTime fallback = 0.75;
    const struct
    {
        const char *Text;
        TDateTime Expected;
    } cases[] = {
        {"9:30", TDateTimeConv::EncodeTime(9, 30, 0, 0)},
        {" 23:05:59 ", TDateTimeConv::EncodeTime(23, 5, 59, 0)},
        {"7", TDateTimeConv::EncodeTime(7, 0, 0, 0)},
        {"0:00", 0.0},
        {"12:15 nachm.", TDateTimeConv::EncodeTime(12, 15, 0, 0)},
        {"12:15 vorm.", TDateTimeConv::EncodeTime(0, 15, 0, 0)},
        {"3:45 PM", TDateTimeConv::EncodeTime(15, 45, 0, 0)},
        {"am 3:45", TDateTimeConv::EncodeTime(3, 45, 0, 0)},
        {"3:45pm", TDateTimeConv::EncodeTime(15, 45, 0, 0)},
        // Not a time: the default.
        {"", fallback},
        {"24:00", fallback},
        {"9:60", fallback},
        {"13:00 PM", fallback},
        {"9.30", fallback},
        {"9:30 tomorrow", fallback},
        {"nine", fallback},
    };
    // '12:15 nachm.' stays 12:15 while '12:15 vorm.' becomes 00:15; English AM and PM are read
    // too, before or after the time and without a space; 24:00, 9:60, 13:00 PM, a dot separator
    // and trailing words all give the default.
    for (const auto &c : cases)
        EXPECT_TRUE(SameMoment(TEventTaskUtils::StrToTime(S(c.Text), fallback, false, {}), c.Expected)) << c.Text;
}

TEST_F(StrToTimeTest, CheckingCallsTheErrorProcedure)
{
    int calls = 0;
    // The procedure counts its calls and throws, so the test sees both that StrToTime called it
    // and that the exception passes through.
    const TEventTaskErrorProc raise = [&calls] {
        ++calls;
        throw EConvertError(QStringLiteral("not a time"));
    };
    EXPECT_THROW(TEventTaskUtils::StrToTime(S("half past nine"), 0.5, true, raise), EConvertError);
    EXPECT_EQ(calls, 1);
    // A good time never calls it; without the check the default comes back.
    EXPECT_TRUE(SameMoment(TEventTaskUtils::StrToTime(S("9:30"), 0.5, true, raise), 9.5 / 24));
    EXPECT_EQ(TEventTaskUtils::StrToTime(S("half past nine"), 0.5, false, raise), 0.5);
    EXPECT_EQ(calls, 1);
    // Asked to check but given no procedure: the default.
    EXPECT_EQ(TEventTaskUtils::StrToTime(S("x"), 0.5, true, {}), 0.5);
}

TEST(EventTaskUtilsTest, DateOfADateControlWithinTheCalendarsRange)
{
    const TLunarCalendar lunar;
    // The lunar calendar's supported first and last dates bound the dates the control may give.
    const TDateTime first = lunar.SupportsMinDate();
    const TDateTime last = lunar.SupportsMaxDate();
    const TDateTime fallback = At(2024, 1, 1);
    int errors = 0;
    const TEventTaskErrorProc count = [&errors] { ++errors; };
    // Wraps GetDateFromCtrl with the lunar arithmetic, the fallback and the counting procedure,
    // leaving date, empty flag, null permission and check flag to each call.
    const auto get = [&](TDateTime ADate, bool AEmpty, bool AAllowNull, bool ACheck) {
        return TEventTaskUtils::GetDateFromCtrl(ADate, AEmpty, fallback, AAllowNull, &lunar, ACheck, count);
    };

    // The supported range, both ends included.
    EXPECT_EQ(get(At(2024, 5, 10), false, false, true), At(2024, 5, 10));
    EXPECT_EQ(get(first, false, false, true), first);
    EXPECT_EQ(get(last, false, false, true), last);
    EXPECT_EQ(errors, 0);

    // Outside it: the default, or the error when checking.
    EXPECT_EQ(get(first - 1, false, false, false), fallback);
    EXPECT_EQ(get(last + 1, false, true, false), fallback);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(get(first - 1, false, false, true), fallback);
    EXPECT_EQ(errors, 1);

    // Empty: allowed gives the default without an error; not allowed is an error.
    EXPECT_EQ(get(-700000.0, true, true, true), fallback);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(get(-700000.0, true, false, true), fallback);
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(get(-700000.0, true, false, false), fallback);
    EXPECT_EQ(errors, 2);

    // The error procedure raises; without an arithmetic any date is taken.
    EXPECT_THROW(TEventTaskUtils::GetDateFromCtrl(last + 1, false, fallback, false, &lunar, true,
                                                  [] { throw EConvertError(QStringLiteral("out of range")); }),
                 EConvertError);
    // A null arithmetic gives no range, so a date before the lunar range comes back as it is and
    // the error count stays unchanged.
    EXPECT_EQ(TEventTaskUtils::GetDateFromCtrl(At(1800, 1, 1), false, fallback, false, nullptr, true, count),
              At(1800, 1, 1));
}

} // namespace
