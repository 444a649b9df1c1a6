/*
 * Tests how TRecurrenceInfo and TTaskRecurrenceInfo set their defaults, copy and compare
 * themselves, find their calendar, pick the calendar a festival rule steps in, and compute the end
 * time of an occurrence. FillRecurrenceRule gives every field a value no new rule has, so a copy
 * or comparison that drops a field shows up. The tests then copy the rule or change a single field
 * and check the result field by field. RecurrenceInfoOwnCalendar overrides GetCalendarArithmetic,
 * so a rule can carry arithmetic that does not come from its calendar ID. Several tests read the
 * calendars held by TCalendarMgr::Sole(), and one clears and reloads them along the way.
 */
#include "calendar/recurrence/RecurrenceInfo.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarGUIDs.h"
#include "calendar/GregorianCalendar.h"
#include "calendar/recurrence/TaskRecurrenceInfo.h"
#include "foundation/dates/DateUtils.h"
#include "tests/calendar/recurrence/RecurrenceInfoFixture.h"

#include <functional>
#include <limits>
#include <vector>

namespace {

using RecurrenceInfoCoreTest = RecurrenceInfoFixture;

// A rule whose calendar arithmetic is given, not looked up: a record of
// another file, say, that answers its own copy of a calendar.
class RecurrenceInfoOwnCalendar : public TRecurrenceInfo
{
public:
    // The pointer is stored but not owned, so the caller keeps the calendar alive as long as the
    // rule. A null pointer is allowed and models a rule that has no arithmetic.
    explicit RecurrenceInfoOwnCalendar(TCalendarArithmetic *AArithmetic) : FArithmetic(AArithmetic) {}
    // Replaces the base lookup, which resolves the calendar ID on each call. The calendar ID and
    // the arithmetic can then differ, which the GUID comparison test needs.
    TCalendarArithmetic *GetCalendarArithmetic() const override { return FArithmetic; }

private:
    TCalendarArithmetic *FArithmetic;
};

// A recurring rule of kind APattern with every field set to a value that
// no default has.
void FillRecurrenceRule(IWritableRecurrenceInfo &ARule, TRecurrencePattern APattern)
{
    // Taking the writable interface lets one filler serve both plain rules and task rules.
    ARule.SetRecurrencePattern(APattern);
    ARule.SetBeginTime(TDateTimeConv::EncodeTime(9, 15, 0, 0));
    ARule.SetDurationMinutes(45);
    ARule.SetRecurrenceRangeType(rrtEndByTimes);
    ARule.SetRecurrenceStartDate(TDateTimeConv::EncodeDate(2024, 1, 5));
    ARule.SetRecurrenceEndDate(TDateTimeConv::EncodeDate(2024, 3, 1));
    ARule.SetRecurrenceTimes(7);
    ARule.SetRecurrenceFrequency(2);
    // The copy test expects this ID back as LunarID, so the filled rule belongs to the lunar
    // calendar.
    ARule.SetCalendarID(2);
    ARule.SetWorkdays(TDaysOfWeek{1, 2, 3});
    ARule.SetFirstDayOfWeek(1);
    ARule.SetDailyPattern(rdpEveryWorkend);
    ARule.SetWeeklyPattern(TDaysOfWeek{1, 5});
    ARule.SetMonthlyPattern(rmpLastWeek);
    ARule.SetAnnuallyPattern(rapOneWeekOfMonth);
    // The festival is only compared for the regular kind. Copies of the other kinds are expected
    // to hold -1, the default.
    ARule.SetFestivalIdentifier(7);
}

TEST_F(RecurrenceInfoCoreTest, DefaultRuleOfANewItem)
{
    // Work days and the first day of the week come from the options singleton. SetAsDefault copies
    // them into the rule, which the last checks below confirm.
    TOptions::Sole()->SetWorkdays(TDaysOfWeek{1, 2, 3, 4});
    TOptions::Sole()->SetFirstDayOfWeek(1);
    TRecurrenceInfo rule;
    // Created on Wednesday 13 March 2024 at 14:10 with the class defaults.
    TRecurrenceInfo::SetAsDefault(rule, TRecurrenceInfo::GetDefaultDurationMinutes(),
                                  TDateUtils::GetNextHalfOrFullTime(Date(2024, 3, 13) + Time(14, 10)));
    // The rule repeats weekly on the creation day. 13 March 2024 is a Wednesday, which the rule
    // stores as day 3.
    EXPECT_EQ(rule.GetRecurrencePattern(), rpWeekly);
    EXPECT_EQ(rule.GetWeeklyPattern(), (TDaysOfWeek{3}));
    EXPECT_EQ(rule.GetRecurrenceFrequency(), 1);
    // GetNextHalfOrFullTime rounds 14:10 up to 14:30, which becomes the begin time, while the date
    // part becomes the start date.
    EXPECT_TRUE(TDateUtils::SameTime(rule.GetBeginTime(), Time(14, 30)));
    EXPECT_EQ(rule.GetDurationMinutes(), 30);
    EXPECT_EQ(rule.GetRecurrenceRangeType(), rrtNoEndDate);
    EXPECT_EQ(rule.GetRecurrenceStartDate(), Date(2024, 3, 13));
    EXPECT_EQ(rule.GetRecurrenceTimes(), 10);
    // Ten weekly occurrences from 13 March span nine weeks, or 63 days: 18 days to the end of
    // March, 30 in April and 15 more give 15 May.
    EXPECT_EQ(rule.GetRecurrenceEndDate(), Date(2024, 5, 15));
    EXPECT_EQ(rule.GetCalendarID(), GregorianID);
    ASSERT_NE(rule.GetCalendarArithmetic(), nullptr);
    EXPECT_EQ(rule.GetCalendarArithmetic()->GetCalendarGUID(), CGregorianCalendarGUID);
    // A new rule has no festival, stored as -1.
    EXPECT_EQ(rule.GetFestivalIdentifier(), -1);
    EXPECT_EQ(rule.GetDailyPattern(), rdpEveryDay);
    EXPECT_EQ(rule.GetMonthlyPattern(), rmpOneDay);
    EXPECT_EQ(rule.GetAnnuallyPattern(), rapOneDayOfMonth);
    EXPECT_EQ(rule.GetWorkdays(), (TDaysOfWeek{1, 2, 3, 4}));
    EXPECT_EQ(rule.GetFirstDayOfWeek(), 1);
    EXPECT_NO_THROW(rule.CheckData());
}

TEST_F(RecurrenceInfoCoreTest, NewRulesTakeTheDefaultsOfTheirOwnClass)
{
    // The default start comes from the clock, so the constructor is placed between two reads. If a
    // half-hour boundary passes in between, either read is accepted.
    const TDateTime before = TDateUtils::GetNextHalfOrFullTime();
    const TRecurrenceInfo rule;
    const TDateTime after = TDateUtils::GetNextHalfOrFullTime();
    EXPECT_EQ(rule.GetRecurrencePattern(), rpWeekly);
    EXPECT_EQ(rule.GetDurationMinutes(), 30);
    const TDateTime start = rule.GetRecurrenceStartDate() + rule.GetBeginTime();
    EXPECT_TRUE(TDateUtils::SameDateTime(start, before) || TDateUtils::SameDateTime(start, after));
    EXPECT_EQ(rule.GetCalendarID(), GregorianID);

    // A task rule is due today at 0:00 and has no length, also when its
    // defaults are applied again through the base class.
    TTaskRecurrenceInfo taskRule;
    const TDateTime today = TDateTimeConv::Date();
    // A task rule's defaults differ from the base class: a duration of -1 instead of 30, and a
    // begin time of 0, which is midnight.
    EXPECT_EQ(taskRule.GetDurationMinutes(), -1);
    EXPECT_TRUE(TDateUtils::SameTime(taskRule.GetBeginTime(), 0));
    // The start date is compared with two clock reads, so a midnight passed during the test does
    // not fail it.
    EXPECT_TRUE(TDateUtils::SameDate(taskRule.GetRecurrenceStartDate(), today)
                || TDateUtils::SameDate(taskRule.GetRecurrenceStartDate(), TDateTimeConv::Date()));
    EXPECT_FALSE(taskRule.GetRecurrenceOnCompletionTime());
    FillRecurrenceRule(taskRule, rpDaily);
    TRecurrenceInfo &asRule = taskRule;
    // SetAsDefault is called through a base reference after every field was overwritten. The task
    // defaults must still apply: the pattern returns to weekly, and duration and begin time return
    // to -1 and midnight rather than the base class's 30 minutes and clock time.
    asRule.SetAsDefault();
    EXPECT_EQ(taskRule.GetRecurrencePattern(), rpWeekly);
    EXPECT_EQ(taskRule.GetDurationMinutes(), -1);
    EXPECT_TRUE(TDateUtils::SameTime(taskRule.GetBeginTime(), 0));
}

TEST_F(RecurrenceInfoCoreTest, CopyTakesOnlyTheSubPatternOfTheSourcesKind)
{
    // All six kinds, rpOnce included, are run, so each sub-pattern is seen once as the copied one
    // and otherwise left at its default.
    for (const TRecurrencePattern pattern : {rpOnce, rpDaily, rpWeekly, rpMonthly, rpAnnually, rpRegular}) {
        SCOPED_TRACE(pattern);
        TRecurrenceInfo source;
        FillRecurrenceRule(source, pattern);
        TRecurrenceInfo dest;
        // A fresh rule gives the expected default for every sub-pattern the copy does not carry.
        const TRecurrenceInfo defaults;
        // dest starts as a new rule, so a field the copy skips keeps the default value that the
        // checks below compare against.
        TRecurrenceInfo::CopyRecurrenceInfo(source, dest);

        EXPECT_EQ(dest.GetRecurrencePattern(), pattern);
        EXPECT_TRUE(TDateUtils::SameTime(dest.GetBeginTime(), Time(9, 15)));
        EXPECT_EQ(dest.GetDurationMinutes(), 45);
        EXPECT_EQ(dest.GetRecurrenceRangeType(), rrtEndByTimes);
        EXPECT_EQ(dest.GetRecurrenceStartDate(), Date(2024, 1, 5));
        EXPECT_EQ(dest.GetRecurrenceEndDate(), Date(2024, 3, 1));
        EXPECT_EQ(dest.GetRecurrenceTimes(), 7);
        EXPECT_EQ(dest.GetRecurrenceFrequency(), 2);
        // The source was filled with calendar ID 2, which is expected to come back as LunarID.
        EXPECT_EQ(dest.GetCalendarID(), LunarID);
        EXPECT_EQ(dest.GetWorkdays(), (TDaysOfWeek{1, 2, 3}));
        EXPECT_EQ(dest.GetFirstDayOfWeek(), 1);

        // Only the sub-pattern that matches the source's kind is copied. The other sub-patterns
        // keep the values of a new rule.
        EXPECT_EQ(dest.GetDailyPattern(), pattern == rpDaily ? rdpEveryWorkend : defaults.GetDailyPattern());
        EXPECT_EQ(dest.GetWeeklyPattern(),
                  pattern == rpWeekly ? TDaysOfWeek({1, 5}) : defaults.GetWeeklyPattern());
        EXPECT_EQ(dest.GetMonthlyPattern(), pattern == rpMonthly ? rmpLastWeek : defaults.GetMonthlyPattern());
        EXPECT_EQ(dest.GetAnnuallyPattern(),
                  pattern == rpAnnually ? rapOneWeekOfMonth : defaults.GetAnnuallyPattern());
        EXPECT_EQ(dest.GetFestivalIdentifier(), pattern == rpRegular ? 7 : -1);
        // The source and the copy still compare equal, because equality only reads the sub-pattern
        // of the kind, as the equality test below shows.
        EXPECT_TRUE(TRecurrenceInfo::SameRecurrenceInfo(source, dest));

        // The constructor copies the same way.
        const TRecurrenceInfo copy(&source);
        EXPECT_TRUE(copy.Equals(&source));
    }
}

TEST_F(RecurrenceInfoCoreTest, TaskRulesCopyTheOnCompletionFlagFromATaskSourceOnly)
{
    TTaskRecurrenceInfo source;
    FillRecurrenceRule(source, rpMonthly);
    source.SetRecurrenceOnCompletionTime(true);

    // The two-argument constructor also takes a task source, and that is where the on-completion
    // flag is copied from.
    EXPECT_TRUE(TTaskRecurrenceInfo(&source, &source).GetRecurrenceOnCompletionTime());
    // Without a task source the flag stays off.
    const TTaskRecurrenceInfo withoutTaskSource(&source);
    EXPECT_FALSE(withoutTaskSource.GetRecurrenceOnCompletionTime());
    // With only a rule source, the general fields and sub-patterns are still copied; only the flag
    // is left out.
    EXPECT_EQ(withoutTaskSource.GetMonthlyPattern(), rmpLastWeek);

    TTaskRecurrenceInfo dest;
    dest.CopyFrom(source);
    EXPECT_TRUE(dest.GetRecurrenceOnCompletionTime());
    EXPECT_TRUE(dest.Equals(&source));
    TRecurrenceInfo plain(&source);
    // Copying from a plain rule leaves the flag as it was instead of turning it off.
    dest.CopyFrom(plain);
    EXPECT_TRUE(dest.GetRecurrenceOnCompletionTime());

    TTaskRecurrenceInfo other(&source);
    // other starts with the flag off, so only the static copy can turn it on.
    TTaskRecurrenceInfo::CopyTaskRecurrenceInfo(source, other);
    EXPECT_TRUE(other.GetRecurrenceOnCompletionTime());
}

// One field of a rule changed, and whether the rule stays equal for each
// kind (daily, weekly, monthly, annual, regular).
struct RecurrenceInfoFieldChange
{
    const char *Field;
    std::function<void(IWritableRecurrenceInfo &)> Change;
    // Indexed in the order of the patterns array in the test: daily, weekly, monthly, annual,
    // regular.
    bool EqualFor[5];
};

TEST_F(RecurrenceInfoCoreTest, EqualityComparesTheFieldsOfTheKind)
{
    // The begin time compares by time of day and the start date by date only, so moving either to
    // another day or hour keeps the rules equal for every kind. Each sub-pattern change only
    // counts for its own kind, and every other field counts for all of them. The calendar change
    // goes from the filled LunarID to GregorianID.
    const std::vector<RecurrenceInfoFieldChange> changes = {
        {"begin time", [](auto &r) { r.SetBeginTime(Time(9, 16)); }, {false, false, false, false, false}},
        {"begin time on another day", [](auto &r) { r.SetBeginTime(Date(2020, 2, 2) + Time(9, 15)); },
         {true, true, true, true, true}},
        {"duration", [](auto &r) { r.SetDurationMinutes(46); }, {false, false, false, false, false}},
        {"range type", [](auto &r) { r.SetRecurrenceRangeType(rrtEndByDate); }, {false, false, false, false, false}},
        {"start date", [](auto &r) { r.SetRecurrenceStartDate(Date(2024, 1, 6)); },
         {false, false, false, false, false}},
        {"start date's time", [](auto &r) { r.SetRecurrenceStartDate(Date(2024, 1, 5) + Time(8, 0)); },
         {true, true, true, true, true}},
        {"end date", [](auto &r) { r.SetRecurrenceEndDate(Date(2024, 3, 2)); }, {false, false, false, false, false}},
        {"times", [](auto &r) { r.SetRecurrenceTimes(8); }, {false, false, false, false, false}},
        {"interval", [](auto &r) { r.SetRecurrenceFrequency(3); }, {false, false, false, false, false}},
        {"calendar", [](auto &r) { r.SetCalendarID(GregorianID); }, {false, false, false, false, false}},
        {"work days", [](auto &r) { r.SetWorkdays(TDaysOfWeek{1, 2}); }, {false, false, false, false, false}},
        {"first day of week", [](auto &r) { r.SetFirstDayOfWeek(7); }, {false, false, false, false, false}},
        {"daily pattern", [](auto &r) { r.SetDailyPattern(rdpEveryDay); }, {false, true, true, true, true}},
        {"weekday set", [](auto &r) { r.SetWeeklyPattern(TDaysOfWeek{}); }, {true, false, true, true, true}},
        {"monthly pattern", [](auto &r) { r.SetMonthlyPattern(rmpOneDay); }, {true, true, false, true, true}},
        {"annual pattern", [](auto &r) { r.SetAnnuallyPattern(rapOneDayOfMonth); }, {true, true, true, false, true}},
        {"festival", [](auto &r) { r.SetFestivalIdentifier(8); }, {true, true, true, true, false}},
    };
    const TRecurrencePattern patterns[] = {rpDaily, rpWeekly, rpMonthly, rpAnnually, rpRegular};
    for (int kind = 0; kind < 5; ++kind) {
        for (const RecurrenceInfoFieldChange &change : changes) {
            SCOPED_TRACE(testing::Message() << "kind " << patterns[kind] << ", " << change.Field);
            TRecurrenceInfo rule1;
            FillRecurrenceRule(rule1, patterns[kind]);
            // rule2 is copied from rule1, so each case differs in exactly the one field that
            // Change writes.
            TRecurrenceInfo rule2(&rule1);
            change.Change(rule2);
            EXPECT_EQ(TRecurrenceInfo::SameRecurrenceInfo(rule1, rule2), change.EqualFor[kind]);
            // Equals is checked next to the static comparison, so both routes must give the same
            // answer.
            EXPECT_EQ(rule2.Equals(&rule1), change.EqualFor[kind]);
        }
    }
}

TEST_F(RecurrenceInfoCoreTest, NonRecurringRulesAreEqualWhateverTheyHold)
{
    TRecurrenceInfo rule1;
    // rule1 holds every non-default value yet equals a bare rpOnce rule, because no other field is
    // compared for that kind.
    FillRecurrenceRule(rule1, rpOnce);
    TRecurrenceInfo rule2;
    rule2.SetRecurrencePattern(rpOnce);
    EXPECT_TRUE(TRecurrenceInfo::SameRecurrenceInfo(rule1, rule2));
    rule2.SetRecurrencePattern(rpDaily);
    // Both argument orders are tried, since the two kinds now differ.
    EXPECT_FALSE(TRecurrenceInfo::SameRecurrenceInfo(rule1, rule2));
    EXPECT_FALSE(TRecurrenceInfo::SameRecurrenceInfo(rule2, rule1));
    // Comparing with null returns false instead of dereferencing it.
    EXPECT_FALSE(rule1.Equals(nullptr));
}

TEST_F(RecurrenceInfoCoreTest, CalendarsCompareByGuidOrWithoutArithmeticById)
{
    TRecurrenceInfo rule;
    FillRecurrenceRule(rule, rpMonthly);
    rule.SetCalendarID(GregorianID);

    // Another copy of the Gregorian calendar under another row key.
    TGregorianCalendar ownGregorian;
    // The injected arithmetic is a separate TGregorianCalendar object under another calendar ID.
    // Only the calendar GUID can make the two rules equal.
    RecurrenceInfoOwnCalendar sameGuid(&ownGregorian);
    sameGuid.CopyFrom(rule);
    sameGuid.SetCalendarID(MissingID);
    EXPECT_TRUE(TRecurrenceInfo::SameRecurrenceInfo(rule, sameGuid));
    EXPECT_TRUE(TRecurrenceInfo::SameRecurrenceInfo(sameGuid, rule));

    // Rows without a built-in calendar: equal only as the same row.
    TRecurrenceInfo unknown(&rule);
    unknown.SetCalendarID(UnknownID);
    // UnknownID has no built-in calendar, so GetCalendarArithmetic returns null, and the
    // comparison falls back to the calendar IDs.
    ASSERT_EQ(unknown.GetCalendarArithmetic(), nullptr);
    TRecurrenceInfo unknownToo(&unknown);
    EXPECT_TRUE(TRecurrenceInfo::SameRecurrenceInfo(unknown, unknownToo));
    unknownToo.SetCalendarID(MissingID);
    EXPECT_FALSE(TRecurrenceInfo::SameRecurrenceInfo(unknown, unknownToo));
    // A rule without arithmetic and a Gregorian rule with arithmetic are unequal in both orders.
    EXPECT_FALSE(TRecurrenceInfo::SameRecurrenceInfo(unknown, rule));
    EXPECT_FALSE(TRecurrenceInfo::SameRecurrenceInfo(rule, unknown));
    // Here one side lacks arithmetic but both carry GregorianID, so the ID fallback makes them
    // equal, unlike unknown against rule above.
    RecurrenceInfoOwnCalendar noArithmetic(nullptr);
    noArithmetic.CopyFrom(rule);
    EXPECT_TRUE(TRecurrenceInfo::SameRecurrenceInfo(rule, noArithmetic));
}

TEST_F(RecurrenceInfoCoreTest, TaskRulesAlsoCompareTheOnCompletionFlag)
{
    TTaskRecurrenceInfo task1;
    FillRecurrenceRule(task1, rpWeekly);
    // This constructor copies the flag as well, so the two task rules start equal.
    TTaskRecurrenceInfo task2(&task1, &task1);
    EXPECT_TRUE(task1.Equals(&task2));
    task2.SetRecurrenceOnCompletionTime(true);
    EXPECT_FALSE(task1.Equals(&task2));
    EXPECT_FALSE(task2.Equals(&task1));
    EXPECT_FALSE(TTaskRecurrenceInfo::SameTaskRecurrenceInfo(task1, task2));

    // A plain rule has no recurrence on completion.
    const TRecurrenceInfo plain(&task1);
    // A plain rule compares as having the flag off: it equals task1 but not task2, whose flag is
    // on.
    EXPECT_TRUE(task1.Equals(&plain));
    EXPECT_FALSE(task2.Equals(&plain));
    task2.SetRecurrenceStartDate(Date(2024, 1, 8));
    task2.SetRecurrenceOnCompletionTime(false);
    // Turning the flag off again does not make the rules equal, because the start date now differs
    // too.
    EXPECT_FALSE(task1.Equals(&task2));
}

TEST_F(RecurrenceInfoCoreTest, TheCalendarIsLookedUpOnEachCall)
{
    TRecurrenceInfo rule;
    rule.SetCalendarID(LunarID);
    ASSERT_NE(rule.GetCalendarArithmetic(), nullptr);
    EXPECT_EQ(rule.GetCalendarArithmetic()->GetCalendarGUID(), CLunarCalendarGUID);
    // Clearing the manager makes the next lookup fail, which shows the rule holds no arithmetic
    // pointer of its own.
    TCalendarMgr::Sole()->ClearCalendars();
    EXPECT_EQ(rule.GetCalendarArithmetic(), nullptr);
    TCalendarMgr::Sole()->LoadCalendars();
    // After the reload, the rule returns whatever the reloaded manager now holds for LunarID.
    EXPECT_EQ(rule.GetCalendarArithmetic(), TCalendarMgr::Sole()->ItemByCalendarID(LunarID)->GetCalendarArithmetic());
    rule.SetCalendarID(UnknownID);
    EXPECT_EQ(rule.GetCalendarArithmetic(), nullptr);
    rule.SetCalendarID(MissingID);
    // An unknown ID and a missing ID both give null.
    EXPECT_EQ(rule.GetCalendarArithmetic(), nullptr);
}

TEST_F(RecurrenceInfoCoreTest, FestivalRulesOfGregorianDatedFestivalsStepInTheGregorianCalendar)
{
    TCalendarMgr *calendars = TCalendarMgr::Sole();
    TCalendar *gregorian = calendars->ItemByCalendarID(GregorianID);
    TCalendar *lunar = calendars->ItemByCalendarID(LunarID);
    struct
    {
        TRecurrencePattern Pattern;
        int CalendarID;
        int Festival;
        // ByCalendar is the calendar the rule steps in. For a regular rule it depends on the
        // festival, not only on the rule's own calendar ID; a missing calendar gives null.
        TCalendar *ByCalendar;
    } const cases[] = {
        {rpRegular, LunarID, 7, gregorian},     // a solar term: a Gregorian day
        {rpRegular, GregorianID, 1, gregorian}, // Easter
        {rpAnnually, LunarID, 7, lunar},        // not relative to a festival
        {rpMonthly, LunarID, -1, lunar},
        {rpRegular, UnknownID, 7, calendars->ItemByCalendarID(UnknownID)},
        {rpRegular, MissingID, 7, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Pattern << " in calendar " << c.CalendarID);
        TRecurrenceInfo rule;
        rule.SetRecurrencePattern(c.Pattern);
        rule.SetCalendarID(c.CalendarID);
        rule.SetFestivalIdentifier(c.Festival);
        EXPECT_EQ(rule.GetRecurrenceByCalendar(), c.ByCalendar);
        EXPECT_EQ(TRecurrenceInfo::GetRecurrenceByCalendar(rule), c.ByCalendar);
        // A rule that steps in the Gregorian calendar gets the TGregorianCalendar singleton as its
        // arithmetic. Other calendars hand out their own arithmetic, and no calendar gives null.
        const TCalendarArithmetic *expected = nullptr;
        if (c.ByCalendar == gregorian)
            expected = TGregorianCalendar::Sole();
        else if (c.ByCalendar)
            expected = c.ByCalendar->GetCalendarArithmetic();
        EXPECT_EQ(rule.GetRecurrenceByCalendarArithmetic(), expected);
    }
}

TEST_F(RecurrenceInfoCoreTest, DaysFromTheFestivalToTheStartDate)
{
    struct
    {
        int CalendarID;
        int Festival;
        TDateTime Start;
        // Days is the start date minus the festival date, taken in the start year: positive after
        // the festival, negative before it. The winter solstice case shows that a festival later
        // in that same year still counts: 1 January is day 1 and 21 December 2024 is day 356, so
        // the result is -355.
        int Days;
    } const cases[] = {
        {GregorianID, TGregorianCalendar::EasterIdentifier, Date(2024, 4, 10), 10},  // Easter 31 March 2024
        {GregorianID, TGregorianCalendar::EasterIdentifier, Date(2024, 3, 28) + Time(18, 0), -3},
        {GregorianID, TGregorianCalendar::EasterIdentifier, Date(2024, 3, 31), 0},
        {GregorianID, TGregorianCalendar::EasterIdentifier, Date(2024, 12, 31), 275},
        {LunarID, 7, Date(2024, 4, 6), 2},                                  // Qingming 4 April 2024
        {LunarID, 24, Date(2024, 1, 1), -355},                              // winter solstice 21 December 2024
        {GregorianID, TGregorianCalendar::EasterIdentifier, Date(2150, 4, 10), 0},  // Easter not computed
        {GregorianID, 99, Date(2024, 4, 10), 0},                            // no such festival
        {MissingID, 7, Date(2024, 4, 6), 0},
        {UnknownID, 7, Date(2024, 4, 6), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "calendar " << c.CalendarID << ", festival " << c.Festival);
        TRecurrenceInfo rule;
        rule.SetRecurrencePattern(rpRegular);
        rule.SetCalendarID(c.CalendarID);
        rule.SetFestivalIdentifier(c.Festival);
        rule.SetRecurrenceStartDate(c.Start);
        // The time of day is dropped, so 18:00 on 28 March still counts as 3 days before Easter. A
        // festival that is not computed, an unknown festival, and a missing or unknown calendar
        // all give 0.
        EXPECT_EQ(TRecurrenceInfo::GetDaysBetweenRecurrenceStartDateAndFestivalDate(rule), c.Days);
    }
}

TEST_F(RecurrenceInfoCoreTest, EndTimeIsTheTimeOfDayAfterTheDuration)
{
    struct
    {
        TDateTime Begin;
        qint64 Duration;
        TDateTime End;
    } const cases[] = {
        {Time(23, 30), 90, Time(1, 0)},
        {Time(23, 30), -1, Time(23, 30)},
        {Time(10, 0), 0, Time(10, 0)},
        {Time(10, 0), 1440, Time(10, 0)},
        {Time(10, 0), 3 * 1440 + 5, Time(10, 5)},
        {Time(0, 15), -30, Time(23, 45)},
        {Date(2024, 5, 1) + Time(8, 20), 10, Time(8, 30)},
        // 2^63 - 1 minutes are 1087 minutes past whole days.
        {Time(8, 0), std::numeric_limits<qint64>::max(), Time(2, 7)},
    };
    // The end time is the begin time of day plus the duration, taken modulo one day. 23:30 plus 90
    // minutes wraps to 1:00, 0:15 minus 30 wraps back to 23:45, and a date in the begin time is
    // dropped.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Duration);
        TRecurrenceInfo rule;
        rule.SetBeginTime(c.Begin);
        rule.SetDurationMinutes(c.Duration);
        // For the largest duration, 8:00 is 480 minutes, and 480 + 1087 = 1567; less one day of
        // 1440 minutes, that leaves 127 minutes, which is 2:07.
        const TDateTime end = rule.GetEndTime();
        EXPECT_TRUE(TDateUtils::SameTime(end, c.End)) << TDateUtils::FormatShortTime(end).toStdString();
        // Every result lies in [0, 1), so it is a time of day with no date part.
        EXPECT_LT(end, 1.0);
        EXPECT_GE(end, 0.0);
    }
}

} // namespace
