// How a task's cells look by state, due time, label and selection: the
// rules the grid and the tree share, at a fixed "now".
#include "records/eventtask/EventTaskTypes.h"
#include "shell/tasks/TaskCellLook.h"

#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace TaskCellLookTest {

// Builds a time in March 2026 from day, hour and minute, so At(15, 12) is 15 March at noon; every
// case, the fixed Now and the millisecond checks are built from it.
TDateTime At(int ADay, int AHour, int AMinute = 0)
{
    return TDateTimeConv::FromQDateTime(QDateTime(QDate(2026, 3, ADay), QTime(AHour, AMinute)));
}

// The only real label colour in the cases; the test expects it back as QColor(Qt::yellow) in the
// look's background.
constexpr TColor Yellow = TColors::clYellow;
using TRule = TTaskCellLook::TSelectedRule;

// One input row for TTaskCellLook::Of together with the look it should give, named for gtest by
// Name.
struct TCase
{
    const char *Name;
    int State;
    TDateTime Due;      // NullDateTime: none
    bool AllDay;
    TColor Label;
    bool Selected;
    // Tree or GridWithFocusRect; the cases show that a selected overdue row keeps its red under
    // the grid rule only, and a selected completed row loses its grey under the grid rule.
    TRule Rule;
    TDateTime Now;
    bool StrikeOut;
    const char *Text;   // "" none, "red", "gray"
    // True expects a valid yellow background; false expects no background colour at all.
    bool LabelBackground;
};

class TaskCellLookCases : public testing::TestWithParam<TCase>
{
};

TEST_P(TaskCellLookCases, LooksAsTheRulesSay)
{
    const TCase &c = GetParam();
    TTaskCellLook::TRow row;
    row.State = c.State;
    // NullDateTime becomes an empty Variant, so the row has no end time; any other Due is passed
    // as a date-time value.
    row.EndTime = c.Due == NullDateTime ? Variant() : Variant(c.Due);
    row.AllDayFlag = c.AllDay;
    // LabelID is 1 in every row; only the label colour passed to Of varies between cases.
    row.LabelID = 1;
    // Now comes from the case instead of the clock, so every expectation holds on any day the test
    // runs.
    const TTaskCellLook look = TTaskCellLook::Of(row, c.Label, c.Selected, c.Rule, c.Now);
    EXPECT_EQ(look.StrikeOut, c.StrikeOut);
    const QString text = QLatin1String(c.Text);
    // An empty Text expects an invalid QColor; otherwise "red" means Qt::red and "gray" means RGB
    // 128, 128, 128.
    if (text.isEmpty())
        EXPECT_FALSE(look.TextColor.isValid()) << look.TextColor.name().toStdString();
    else
        EXPECT_EQ(look.TextColor, text == QLatin1String("red") ? QColor(Qt::red) : QColor(128, 128, 128));
    EXPECT_EQ(look.Background.isValid(), c.LabelBackground);
    if (c.LabelBackground)
        EXPECT_EQ(look.Background, QColor(Qt::yellow));
}

const TDateTime Now = At(15, 12);  // 15 March, noon

// Each instance is named by its Name field, so names must stay unique and be valid gtest
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Rules, TaskCellLookCases,
    testing::Values(
        TCase{"TimedDueYesterdayIsRed", tsNotStarted, At(14, 10), false, TColors::clNone, false, TRule::Tree, Now,
              false, "red", false},
        TCase{"TimedDueLaterTodayIsNot", tsInProgress, At(15, 18), false, TColors::clNone, false, TRule::Tree, Now,
              false, "", false},
        TCase{"TimedDueThisVeryMomentIsNot", tsNotStarted, Now, false, TColors::clNone, false, TRule::Tree, Now,
              false, "", false},
        TCase{"AllDayDueTodayIsNot", tsNotStarted, At(15, 0), true, TColors::clNone, false, TRule::Tree, Now, false,
              "", false},
        TCase{"AllDayDueYesterdayIsRedFromMidnight", tsNotStarted, At(14, 0), true, TColors::clNone, false,
              TRule::Tree, At(15, 0), false, "red", false},
        TCase{"AllDayDueYesterdayBeforeMidnightIsNot", tsNotStarted, At(14, 0), true, TColors::clNone, false,
              TRule::Tree, At(14, 23, 59), false, "", false},
        TCase{"NoDueTimeIsNeverRed", tsNotStarted, NullDateTime, false, TColors::clNone, false, TRule::Tree, Now,
              false, "", false},
        TCase{"CompletedIsStruckOutAndGreyNeverRed", tsCompleted, At(1, 10), false, TColors::clNone, false,
              TRule::Tree, Now, true, "gray", false},
        TCase{"CompletedSelectedInTheGridIsNotGrey", tsCompleted, At(1, 10), false, TColors::clNone, true,
              TRule::GridWithFocusRect, Now, true, "", false},
        TCase{"OverdueSelectedInTheGridStaysRed", tsNotStarted, At(14, 10), false, TColors::clNone, true,
              TRule::GridWithFocusRect, Now, false, "red", false},
        TCase{"OverdueSelectedInTheTreeIsNotRed", tsNotStarted, At(14, 10), false, TColors::clNone, true, TRule::Tree,
              Now, false, "", false},
        TCase{"LabelColourFillsTheBackground", tsNotStarted, NullDateTime, false, Yellow, false, TRule::Tree, Now,
              false, "", true},
        TCase{"LabelColourNoneKeepsTheBackground", tsNotStarted, NullDateTime, false, TColors::clNone, false,
              TRule::Tree, Now, false, "", false},
        TCase{"LabelColourDefaultKeepsTheBackground", tsNotStarted, NullDateTime, false, TColors::clDefault, false,
              TRule::GridWithFocusRect, Now, false, "", false},
        TCase{"ASelectedRowNeverShowsTheLabel", tsNotStarted, NullDateTime, false, Yellow, true,
              TRule::GridWithFocusRect, Now, false, "", false}),
    [](const testing::TestParamInfo<TCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST(TaskCellLook, OverdueToTheMillisecond)
{
    const TDateTime due = At(10, 9);
    // One millisecond as a fraction of a day: TDateTime counts days, and a day has 86,400,000 ms.
    const TDateTime ms = 1.0 / 86400000.0;
    // 0.4 ms past the due time is not overdue but 2 ms past is, so the comparison works at
    // millisecond grain.
    EXPECT_FALSE(TTaskCellLook::IsOverdue(due, false, due + 0.4 * ms));
    EXPECT_TRUE(TTaskCellLook::IsOverdue(due, false, due + 2 * ms));
    // All day: from the start of the next day on.
    EXPECT_FALSE(TTaskCellLook::IsOverdue(At(10, 0), true, At(11, 0) - 2 * ms));
    // For an all-day task due 10 March, 2 ms before midnight of the 11th is not yet overdue, while
    // 0.4 ms before counts as overdue.
    EXPECT_TRUE(TTaskCellLook::IsOverdue(At(10, 0), true, At(11, 0) - 0.4 * ms));
    // Without a due time a task is not overdue at any moment.
    EXPECT_FALSE(TTaskCellLook::IsOverdue(NullDateTime, false, due));
}

TEST(TaskCellLook, AppliedToACellOption)
{
    QStyleOptionViewItem option;
    option.state = QStyle::State_Enabled;
    TTaskCellLook none;
    // A default look carries nothing to apply: ApplyTo returns false and the font gets no
    // strike-out.
    EXPECT_FALSE(none.ApplyTo(option));
    EXPECT_FALSE(option.font.strikeOut());

    TTaskCellLook look;
    look.StrikeOut = true;
    look.TextColor = Qt::red;
    look.Background = Qt::yellow;
    // With all three parts set, ApplyTo returns true and writes strike-out into the font, red into
    // the Text palette role and yellow into the background brush.
    EXPECT_TRUE(look.ApplyTo(option));
    EXPECT_TRUE(option.font.strikeOut());
    EXPECT_EQ(option.palette.color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(option.backgroundBrush.color(), QColor(Qt::yellow));
}

} // namespace TaskCellLookTest
