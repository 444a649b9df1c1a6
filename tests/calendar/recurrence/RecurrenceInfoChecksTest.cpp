/*
 * Tests the range checks and the Deal raisers of TRecurrenceInfo by turning each
 * EInvalidRecurrenceInfoException into its message, so that a passing check reads as an empty
 * string. The first test tries the values at and just past each bound against the frequency,
 * repeat-count and duration checks, and expects each check and its Deal counterpart to raise the
 * same catalogue text. The second test gives a plain rule and a task rule an empty weekday set and
 * steps through every pattern kind. CheckData must reject only the weekly kind, leave the rule
 * unchanged, and accept a weekly rule once one weekday is set.
 */
#include "calendar/recurrence/InvalidRecurrenceInfoException.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/TaskRecurrenceInfo.h"
#include "tests/calendar/recurrence/RecurrenceInfoFixture.h"

#include <functional>

namespace {

using RecurrenceInfoChecksTest = RecurrenceInfoFixture;

// The message a check raises; empty when it passes.
QString RecurrenceInfoCheckMessage(const std::function<void()> &ACheck)
{
    // Only EInvalidRecurrenceInfoException is caught. Any other exception escapes and fails the
    // test instead of being read as a message.
    try {
        ACheck();
    } catch (const EInvalidRecurrenceInfoException &e) {
        // An empty message is replaced by a marker, so a raise that carries no text can never
        // match the empty string that stands for a passing check.
        return e.Message().isEmpty() ? QStringLiteral("(empty message)") : e.Message();
    }
    return QString();
}

TEST_F(RecurrenceInfoChecksTest, AmountsOutsideTheirRangeRaiseTheCatalogueMessage)
{
    const QString frequency =
        QStringLiteral("Please enter a valid recurrence frequency. It can only be between 1 and 32767.");
    const QString times = QStringLiteral("Please enter a valid repeat count. It can only be between 1 and 32767.");
    const QString duration =
        QStringLiteral("Please enter a valid duration time. It can only be between 0 and 32767.");
    // Each value is tried against all three checks. Frequency and times share the lower bound 1,
    // while duration accepts 0, so 0 is the only row where the flags differ.
    struct
    {
        int Value;
        bool FrequencyAndTimesPass;
        bool DurationPasses;
    } const cases[] = {
        {-1, false, false}, {0, false, true}, {1, true, true}, {32767, true, true}, {32768, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(RecurrenceInfoCheckMessage([&] { TRecurrenceInfo::CheckRecurrenceFrequency(c.Value); }),
                  c.FrequencyAndTimesPass ? QString() : frequency);
        EXPECT_EQ(RecurrenceInfoCheckMessage([&] { TRecurrenceInfo::CheckRecurrenceTimes(c.Value); }),
                  c.FrequencyAndTimesPass ? QString() : times);
        // The duration check is also given 2^32 below. Cut to 32 bits, that value would read as 0
        // and pass, so the expected message shows it is checked at full width.
        EXPECT_EQ(RecurrenceInfoCheckMessage([&] { TRecurrenceInfo::CheckDurationTimeAmount(c.Value); }),
                  c.DurationPasses ? QString() : duration);
    }
    // The duration is checked as a 64-bit amount: no wrap to a small value.
    EXPECT_EQ(RecurrenceInfoCheckMessage([] { TRecurrenceInfo::CheckDurationTimeAmount(0x100000000LL); }),
              duration);

    // Each Deal function raises without a condition. Comparing it with the message of the matching
    // range check keeps the two texts the same.
    EXPECT_EQ(RecurrenceInfoCheckMessage([] { TRecurrenceInfo::DealInvalidRecurrenceInfo(); }),
              QStringLiteral("The recurrence pattern is not valid."));
    EXPECT_EQ(RecurrenceInfoCheckMessage([] { TRecurrenceInfo::DealInvalidRecurrenceFrequency(); }), frequency);
    EXPECT_EQ(RecurrenceInfoCheckMessage([] { TRecurrenceInfo::DealInvalidRecurrenceTimes(); }), times);
    EXPECT_EQ(RecurrenceInfoCheckMessage([] { TRecurrenceInfo::DealInvalidDurationTimeAmount(); }), duration);
}

TEST_F(RecurrenceInfoChecksTest, OnlyAWeeklyRuleNeedsWeekdays)
{
    const QString invalid = QStringLiteral("The recurrence pattern is not valid.");
    TRecurrenceInfo rule;
    TTaskRecurrenceInfo taskRule;
    // The task rule is reached through a base pointer, so CheckData is called the way code holding
    // a TRecurrenceInfo calls it.
    for (TRecurrenceInfo *r : {&rule, static_cast<TRecurrenceInfo *>(&taskRule)}) {
        // The empty set is written once per rule and kept through the inner loop, where only the
        // pattern changes.
        r->SetWeeklyPattern(TDaysOfWeek{});
        for (const TRecurrencePattern pattern : {rpOnce, rpDaily, rpWeekly, rpMonthly, rpAnnually, rpRegular}) {
            SCOPED_TRACE(pattern);
            r->SetRecurrencePattern(pattern);
            EXPECT_EQ(RecurrenceInfoCheckMessage([&] { r->CheckData(); }),
                      pattern == rpWeekly ? invalid : QString());
        }
        // The rule is left as it was.
        EXPECT_EQ(r->GetWeeklyPattern(), TDaysOfWeek{});
        // One weekday is enough for the weekly check to pass.
        r->SetWeeklyPattern(TDaysOfWeek{7});
        r->SetRecurrencePattern(rpWeekly);
        EXPECT_NO_THROW(r->CheckData());
    }
}

} // namespace
