// The date navigator: selections by mouse and keyboard with what they tell,
// selections by code that tell nothing, the dates it displays, and the side
// column of a scheduler with its splitters and the control box.
#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerControlBox.h"
#include "platform/scheduler/SchedulerDateNavigator.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitter>

#include <gtest/gtest.h>

#include <memory>

namespace DateNavigatorTest {

// D makes the TDateTime the navigator reports selections and its first and last dates in; Q makes
// the QDate it takes for months and day rectangles. Tests compare each kind with its own helper.
TDateTime D(int AYear, int AMonth, int ADay)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
}

QDate Q(int AYear, int AMonth, int ADay)
{
    return QDate(AYear, AMonth, ADay);
}

// A navigator of 2 x 1 months from March 2024, weeks from Monday.
struct TNavigatorFixture
{
    // Weeks start on Monday, which every expected row boundary below depends on. The selection
    // starts as Monday 11 March, so key cases move from a known day. The navigator is sized to its
    // hint and shown before any test reads a rectangle or sends an event.
    TNavigatorFixture()
    {
        Nav.SetStartOfWeek(1);
        Nav.SetFirstMonth(Q(2024, 3, 1));
        Nav.SetSelection(D(2024, 3, 11), D(2024, 3, 11));
        Nav.resize(Nav.sizeHint());
        Nav.show();
    }

    // The centre of a day's rectangle is where mouse events are aimed, so the date must be
    // displayed and have a non-empty rectangle.
    QPoint At(const QDate &ADate) const { return Nav.DayRect(ADate).center(); }

    TcxSchedulerDateNavigator Nav;
};

// Records each SelectionChanged in the order it arrives. Order's size counts the signals and
// Ranges keeps the range each one carried.
struct TTold
{
    // Connects only when constructed, so a TTold made after the fixture never sees the fixture's
    // own SetSelection.
    explicit TTold(TcxSchedulerDateNavigator &ANav)
    {
        QObject::connect(&ANav, &TcxSchedulerDateNavigator::SelectionChanged, [this](TDateTime AStart, TDateTime AFinish) {
            Order.append(QStringLiteral("changed"));
            Ranges.append({AStart, AFinish});
        });
    }
    QStringList Order;
    QList<std::pair<TDateTime, TDateTime>> Ranges;
};

TEST(DateNavigator, DisplayedDatesFollowTheWeekStartAndTheMonthsShown)
{
    TNavigatorFixture f;
    // 1 March 2024 is a Friday: its row starts on Monday 26 February; April
    // starts on a Monday, its six rows end on Sunday 12 May.
    EXPECT_EQ(f.Nav.FirstDate(), D(2024, 2, 26));
    EXPECT_EQ(f.Nav.LastDate(), D(2024, 5, 12));
    f.Nav.SetStartOfWeek(0);
    EXPECT_EQ(f.Nav.FirstDate(), D(2024, 2, 25));
    f.Nav.SetColCount(2);   // March, April / May, June
    EXPECT_EQ(f.Nav.MonthCount(), 4);
    EXPECT_EQ(f.Nav.LastDate(), D(2024, 7, 6));
    // Neighbour days only before the first and after the last month.
    EXPECT_FALSE(f.Nav.DayRect(Q(2024, 2, 26)).isEmpty());
    EXPECT_TRUE(f.Nav.DayRect(Q(2024, 3, 31)).intersects(f.Nav.MonthRect(0)));
    EXPECT_TRUE(f.Nav.DayRect(Q(2024, 4, 1)).intersects(f.Nav.MonthRect(1)));
}

// One gesture: press on Press, an optional drag to DragTo with the release there, then an optional
// shift-click. Start and Finish are the expected ordered range, whichever way the gesture ran.
struct TMouseCase
{
    const char *Name;
    QDate Press;
    QDate ShiftClick;    // invalid: none
    QDate DragTo;        // invalid: no drag
    TDateTime Start;
    TDateTime Finish;
};

class DateNavigatorMouse : public ::testing::TestWithParam<TMouseCase> {};

TEST_P(DateNavigatorMouse, SelectsAndTellsTheRangeOnce)
{
    const TMouseCase &c = GetParam();
    TNavigatorFixture f;
    TTold told(f.Nav);
    QTest::mousePress(&f.Nav, Qt::LeftButton, {}, f.At(c.Press));
    if (c.DragTo.isValid()) {
        QTest::mouseMove(&f.Nav, f.At(c.DragTo));
        QTest::mouseRelease(&f.Nav, Qt::LeftButton, {}, f.At(c.DragTo));
    } else {
        // With no drag the release lands on the pressed day, making a plain click.
        QTest::mouseRelease(&f.Nav, Qt::LeftButton, {}, f.At(c.Press));
    }
    // The shift-click comes after the first gesture has ended, so it is a second gesture and
    // should add a second signal.
    if (c.ShiftClick.isValid())
        QTest::mouseClick(&f.Nav, Qt::LeftButton, Qt::ShiftModifier, f.At(c.ShiftClick));

    EXPECT_EQ(f.Nav.SelectionStart(), c.Start);
    EXPECT_EQ(f.Nav.SelectionFinish(), c.Finish);
    // A TDateTime of whole days differs by the day count. Dragging from 4 to 17 March gives 13,
    // plus one for the inclusive end, so 14 selected days.
    EXPECT_EQ(static_cast<double>(f.Nav.SelectedDays().size()), c.Finish - c.Start + 1);
    ASSERT_FALSE(told.Ranges.isEmpty());
    // Only the last signal is compared, because a shift-click case emits twice.
    EXPECT_EQ(told.Ranges.last(), std::make_pair(c.Start, c.Finish));
    // Each gesture is told once, when it ends.
    EXPECT_EQ(told.Order.size(), c.ShiftClick.isValid() ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, DateNavigatorMouse,
    ::testing::Values(TMouseCase{"Click", Q(2024, 3, 20), {}, {}, D(2024, 3, 20), D(2024, 3, 20)},
                      TMouseCase{"ClickNeighbourDay", Q(2024, 2, 27), {}, {}, D(2024, 2, 27), D(2024, 2, 27)},
                      TMouseCase{"ShiftClickForward", Q(2024, 3, 5), Q(2024, 3, 8), {}, D(2024, 3, 5), D(2024, 3, 8)},
                      TMouseCase{"ShiftClickBackAcrossMonths", Q(2024, 4, 2), Q(2024, 3, 29), {}, D(2024, 3, 29),
                                 D(2024, 4, 2)},
                      TMouseCase{"DragForward", Q(2024, 3, 4), {}, Q(2024, 3, 17), D(2024, 3, 4), D(2024, 3, 17)},
                      TMouseCase{"DragBackIntoTheOtherMonth", Q(2024, 4, 3), {}, Q(2024, 3, 28), D(2024, 3, 28),
                                 D(2024, 4, 3)}),
    [](const ::testing::TestParamInfo<TMouseCase> &AInfo) { return std::string(AInfo.param.Name); });

// The same key with the same modifiers is pressed Presses times. FirstMonth is the first month
// shown afterwards, checking the view scrolls to keep the moving day in sight.
struct TKeyCase
{
    const char *Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Presses;
    TDateTime Start;
    TDateTime Finish;
    QDate FirstMonth;
};

class DateNavigatorKeys : public ::testing::TestWithParam<TKeyCase> {};

// From Monday 11 March 2024 selected.
TEST_P(DateNavigatorKeys, MoveTheDayAndExtendWithShift)
{
    const TKeyCase &c = GetParam();
    TNavigatorFixture f;
    TTold told(f.Nav);
    for (int i = 0; i < c.Presses; ++i)
        QTest::keyClick(&f.Nav, c.Key, c.Modifiers);
    EXPECT_EQ(f.Nav.SelectionStart(), c.Start);
    EXPECT_EQ(f.Nav.SelectionFinish(), c.Finish);
    EXPECT_EQ(f.Nav.FirstMonth(), c.FirstMonth);
    // One signal per press, including presses that also scroll the months.
    EXPECT_EQ(told.Order.size(), c.Presses);
    EXPECT_EQ(told.Ranges.last(), std::make_pair(c.Start, c.Finish));
}

// Up twice from 11 March gives 4 March, then 26 February; February is before March, so it becomes
// the first month. PageDown twice gives 11 April, then 11 May, so April and May are shown.
// Shift+PageDown reaches 11 April, which is already shown, so nothing scrolls.
INSTANTIATE_TEST_SUITE_P(
    Keys, DateNavigatorKeys,
    ::testing::Values(
        TKeyCase{"Right", Qt::Key_Right, Qt::NoModifier, 1, D(2024, 3, 12), D(2024, 3, 12), Q(2024, 3, 1)},
        TKeyCase{"Left", Qt::Key_Left, Qt::NoModifier, 1, D(2024, 3, 10), D(2024, 3, 10), Q(2024, 3, 1)},
        TKeyCase{"DownIsAWeek", Qt::Key_Down, Qt::NoModifier, 1, D(2024, 3, 18), D(2024, 3, 18), Q(2024, 3, 1)},
        TKeyCase{"UpTwiceIntoFebruaryScrolls", Qt::Key_Up, Qt::NoModifier, 2, D(2024, 2, 26), D(2024, 2, 26),
                 Q(2024, 2, 1)},
        TKeyCase{"PageDownTwiceScrolls", Qt::Key_PageDown, Qt::NoModifier, 2, D(2024, 5, 11), D(2024, 5, 11),
                 Q(2024, 4, 1)},
        TKeyCase{"PageUp", Qt::Key_PageUp, Qt::NoModifier, 1, D(2024, 2, 11), D(2024, 2, 11), Q(2024, 2, 1)},
        TKeyCase{"ShiftRightExtends", Qt::Key_Right, Qt::ShiftModifier, 3, D(2024, 3, 11), D(2024, 3, 14),
                 Q(2024, 3, 1)},
        TKeyCase{"ShiftUpExtendsBack", Qt::Key_Up, Qt::ShiftModifier, 1, D(2024, 3, 4), D(2024, 3, 11), Q(2024, 3, 1)},
        TKeyCase{"ShiftPageDown", Qt::Key_PageDown, Qt::ShiftModifier, 1, D(2024, 3, 11), D(2024, 4, 11),
                 Q(2024, 3, 1)}),
    [](const ::testing::TestParamInfo<TKeyCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST(DateNavigator, ShiftExtendsFromTheDayLastChosenNotFromTheSelectionStart)
{
    TNavigatorFixture f;
    // The click fixes 20 March as the day the shift gestures extend from.
    QTest::mouseClick(&f.Nav, Qt::LeftButton, {}, f.At(Q(2024, 3, 20)));
    QTest::keyClick(&f.Nav, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&f.Nav, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(f.Nav.SelectionStart(), D(2024, 3, 18));
    EXPECT_EQ(f.Nav.SelectionFinish(), D(2024, 3, 20));
    // Shift-click after that keeps the same fixed end.
    QTest::mouseClick(&f.Nav, Qt::LeftButton, Qt::ShiftModifier, f.At(Q(2024, 3, 25)));
    // The range runs from the fixed day 20 March to 25 March, not from 18 March, where the
    // shift-left presses last moved it.
    EXPECT_EQ(f.Nav.SelectionStart(), D(2024, 3, 20));
    EXPECT_EQ(f.Nav.SelectionFinish(), D(2024, 3, 25));
}

TEST(DateNavigator, SelectionsByCodeTellNothingAndTheEmptySelectionReadsNull)
{
    TNavigatorFixture f;
    TTold told(f.Nav);
    QSignalSpy period(&f.Nav, &TcxSchedulerDateNavigator::PeriodChanged);

    f.Nav.BeginUpdate();
    f.Nav.SetDate(D(2024, 8, 14));
    // The finish comes before the start; the navigator orders them.
    f.Nav.SetSelection(D(2024, 8, 20), D(2024, 8, 12));   // either order
    f.Nav.EndUpdate();
    EXPECT_EQ(f.Nav.SelectionStart(), D(2024, 8, 12));
    EXPECT_EQ(f.Nav.SelectionFinish(), D(2024, 8, 20));
    // Date follows the selection start, not the 14 August set just before it.
    EXPECT_EQ(f.Nav.Date(), D(2024, 8, 12));
    // Two months are shown, so July comes first to keep August in view.
    EXPECT_EQ(f.Nav.FirstMonth(), Q(2024, 7, 1));   // August shown as the last month
    EXPECT_GE(period.count(), 1);

    // Any set of days: sorted, repeats dropped.
    f.Nav.SetSelectedDays({D(2024, 8, 9), D(2024, 8, 5), D(2024, 8, 7), D(2024, 8, 5)});
    EXPECT_EQ(f.Nav.SelectedDays(), (QList<TDateTime>{D(2024, 8, 5), D(2024, 8, 7), D(2024, 8, 9)}));
    // A set of days need not be contiguous: 6 August lies between selected days but is not one.
    EXPECT_FALSE(f.Nav.IsSelected(Q(2024, 8, 6)));

    f.Nav.ClearSelection();
    EXPECT_EQ(f.Nav.SelectionStart(), TcxSchedulerDateNavigator::NullDate);
    EXPECT_EQ(f.Nav.SelectionFinish(), TcxSchedulerDateNavigator::NullDate);
    EXPECT_TRUE(f.Nav.SelectedDays().isEmpty());
    // Null bounds act like ClearSelection and leave no days.
    f.Nav.SetSelection(TcxSchedulerDateNavigator::NullDate, TcxSchedulerDateNavigator::NullDate);
    EXPECT_TRUE(f.Nav.SelectedDays().isEmpty());
    EXPECT_TRUE(told.Order.isEmpty());

    // The scroll buttons move whole months and leave the selection alone.
    f.Nav.SetSelection(D(2024, 7, 3), D(2024, 7, 3));
    const QRect first = f.Nav.MonthRect(0);
    // The click lands near the top-left corner of the first month, where the backward scroll
    // button is. It moves July back to June.
    QTest::mouseClick(&f.Nav, Qt::LeftButton, {}, QPoint(first.left() + 10, first.top() + 5));
    EXPECT_EQ(f.Nav.FirstMonth(), Q(2024, 6, 1));
    EXPECT_EQ(f.Nav.SelectionStart(), D(2024, 7, 3));
    EXPECT_TRUE(told.Order.isEmpty());
}

TEST(DateNavigator, WeekNumbersTakeAColumnBeforeTheDays)
{
    TNavigatorFixture f;
    // Measured before week numbers are turned on, to compare against afterwards.
    const QSize without = f.Nav.MonthSize();
    const QRect day = f.Nav.DayRect(Q(2024, 3, 13));
    f.Nav.SetShowWeekNumbers(true);
    EXPECT_GT(f.Nav.MonthSize().width(), without.width());
    // The month widens by exactly the distance the days shift right: the whole new column is in
    // front of them.
    EXPECT_EQ(f.Nav.MonthSize().width() - without.width(), f.Nav.DayRect(Q(2024, 3, 13)).left() - day.left());
    // Resized so the widened months fit before hit tests are made.
    f.Nav.resize(f.Nav.sizeHint());
    // The week-number column is no day; the days still are.
    const QRect first = f.Nav.DayRect(Q(2024, 3, 11));
    // One day-width left of Monday 11 March is that row's week-number cell.
    EXPECT_EQ(f.Nav.HitTest(first.center() - QPoint(first.width(), 0)).Kind, TcxSchedulerDateNavigator::THitKind::None);
    EXPECT_EQ(f.Nav.HitTest(first.center()).Date, Q(2024, 3, 11));
    // Grabbing paints the widget, exercising the drawing with week numbers on.
    EXPECT_FALSE(f.Nav.grab().isNull());
}

TEST(DateNavigator, StaysWithinTheYearsOneTo9999)
{
    TNavigatorFixture f;
    f.Nav.SetFirstMonth(QDate(9999, 12, 1));
    // December 9999 cannot be first when two months show, so the navigator moves back to November.
    EXPECT_EQ(f.Nav.FirstMonth(), QDate(9999, 11, 1));   // two months: November and December
    f.Nav.SetSelection(TDateTimeConv::EncodeDate(9999, 12, 30), TDateTimeConv::EncodeDate(9999, 12, 30));
    TTold told(f.Nav);
    QTest::keyClick(&f.Nav, Qt::Key_PageDown);
    QTest::keyClick(&f.Nav, Qt::Key_Right);
    QTest::keyClick(&f.Nav, Qt::Key_Right);
    EXPECT_EQ(f.Nav.SelectionStart(), D(9999, 12, 31));
    // PageDown and the second Right would leave year 9999, and only the first Right emitted a
    // signal. Moves that go nowhere tell nothing.
    EXPECT_EQ(told.Order.size(), 1);
    // The neighbour days after the last month are not days to pick.
    const QRect last = f.Nav.DayRect(QDate(9999, 12, 31));
    EXPECT_EQ(f.Nav.HitTest(last.center() + QPoint(last.width(), 0)).Kind, TcxSchedulerDateNavigator::THitKind::None);
    f.Nav.SetColCount(3);
    // Six months must end by December 9999, so July is first.
    EXPECT_EQ(f.Nav.FirstMonth(), QDate(9999, 7, 1));

    f.Nav.SetFirstMonth(QDate(1, 1, 1));
    f.Nav.SetSelection(TDateTimeConv::EncodeDate(1, 1, 1), TDateTimeConv::EncodeDate(1, 1, 1));
    QTest::keyClick(&f.Nav, Qt::Key_Left);
    QTest::keyClick(&f.Nav, Qt::Key_PageUp);
    EXPECT_EQ(f.Nav.SelectionStart(), D(1, 1, 1));
    // At 1 January of year 1, Left and PageUp change neither the day nor the months.
    EXPECT_EQ(f.Nav.FirstMonth(), QDate(1, 1, 1));
}

// --- The side column of a scheduler

struct TSideFixture
{
    TSideFixture()
    {
        // Weeks from Monday: with three rows, March to May are shown. May 2024 begins on a
        // Wednesday, so its first row starts Monday 29 April, and 42 days later the last date is 9
        // June.
        Sched.resize(1000, 900);
        Sched.SetFirstDayOfWeek(1);
        Nav()->SetFirstMonth(Q(2024, 3, 1));
        Sched.show();
    }

    // The scheduler's own navigator, placed in its side splitter.
    TcxSchedulerDateNavigator *Nav() const { return Sched.DateNavigator(); }

    // Drags a splitter's handle to a position along the splitter.
    static void Drag(QSplitter *ASplitter, int APos)
    {
        // handle(1) sits between a splitter's first and second widgets. The target is given along
        // the splitter's axis, at the middle of the other axis, then mapped into the handle's
        // coordinates.
        QSplitterHandle *handle = ASplitter->handle(1);
        const bool across = ASplitter->orientation() == Qt::Horizontal;
        QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
        const QPoint target = across ? QPoint(APos, ASplitter->height() / 2) : QPoint(ASplitter->width() / 2, APos);
        QTest::mouseMove(handle, handle->mapFrom(ASplitter, target));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFrom(ASplitter, target));
    }

    TcxScheduler Sched;
};

TEST(SchedulerSideColumn, SplittersMoveInWholeMonths)
{
    TSideFixture f;
    QSplitter *main = f.Sched.MainSplitter();
    QSplitter *side = f.Sched.SideSplitter();
    const QSize month = f.Nav()->MonthSize();
    EXPECT_EQ(main->handleWidth(), 6);
    EXPECT_EQ(side->handleWidth(), 6);
    EXPECT_EQ(f.Nav()->RowCount(), 2);
    EXPECT_EQ(f.Nav()->ColCount(), 1);
    // The navigator's height is a whole number of months, two here, not whatever the splitter
    // first gave it.
    EXPECT_EQ(f.Nav()->height(), 2 * month.height());
    EXPECT_EQ(side->width(), month.width());

    // Down by a little more than half a month: three rows.
    QSignalSpy period(f.Nav(), &TcxSchedulerDateNavigator::PeriodChanged);
    // 2.6 month heights is more than halfway past two rows, so it settles on three.
    TSideFixture::Drag(side, 2 * month.height() + month.height() * 6 / 10);
    EXPECT_EQ(f.Nav()->RowCount(), 3);
    EXPECT_EQ(f.Nav()->height(), 3 * month.height());
    EXPECT_EQ(f.Nav()->LastDate(), D(2024, 6, 9));
    EXPECT_GE(period.count(), 1);
    // Up to the top: one row stays.
    TSideFixture::Drag(side, 0);
    EXPECT_EQ(f.Nav()->RowCount(), 1);
    EXPECT_EQ(f.Nav()->height(), month.height());

    // The column's edge dragged out by a little more than half a month.
    TSideFixture::Drag(main, main->width() - month.width() - month.width() * 6 / 10);
    EXPECT_EQ(f.Nav()->ColCount(), 2);
    EXPECT_EQ(side->width(), 2 * month.width());
    // One row times two columns gives two months.
    EXPECT_EQ(f.Nav()->MonthCount(), 2);

    // Rows set by code (the page restores them) size the parts.
    f.Nav()->SetRowCount(3);
    EXPECT_EQ(f.Nav()->height(), 3 * month.height());
}

TEST(SchedulerSideColumn, NavigatorFillsTheColumnWithoutTheControlBox)
{
    TSideFixture f;
    const int monthHeight = f.Nav()->MonthSize().height();
    // With the box hidden the navigator takes the whole splitter height. Rows are that height
    // divided by a month's height, rounded down.
    f.Sched.ControlBox()->hide();
    EXPECT_EQ(f.Nav()->height(), f.Sched.SideSplitter()->height());
    EXPECT_EQ(f.Nav()->RowCount(), f.Nav()->height() / monthHeight);
    EXPECT_GE(f.Nav()->RowCount(), 4);

    // Back: the rows the page restores, the box under them.
    f.Sched.ControlBox()->show();
    // Rows set by code after the box is shown again give the navigator two months' height and the
    // rest to the box.
    f.Nav()->SetRowCount(2);
    EXPECT_TRUE(f.Sched.ControlBox()->isVisible());
    EXPECT_EQ(f.Nav()->height(), 2 * monthHeight);

    // The navigator hidden: the box fills the column; both hidden: no column.
    f.Nav()->hide();
    EXPECT_EQ(f.Sched.ControlBox()->height(), f.Sched.SideSplitter()->height());
    f.Sched.ControlBox()->hide();
    // With both parts hidden, the splitter itself hides; showing either part brings it back.
    EXPECT_FALSE(f.Sched.SideSplitter()->isVisible());
    f.Nav()->show();
    EXPECT_TRUE(f.Sched.SideSplitter()->isVisible());
}

TEST(SchedulerControlBox, HoldsOneControlItDoesNotOwn)
{
    // The labels are owned outside the scheduler's scope, so reading them after the scheduler is
    // destroyed shows whether the box deleted them.
    auto first = std::make_unique<QLabel>(QStringLiteral("tasks"));
    auto second = std::make_unique<QLabel>(QStringLiteral("other"));
    {
        TSideFixture f;
        TcxSchedulerControlBox *box = f.Sched.ControlBox();
        box->SetControl(first.get());
        // SetControl reparents the control into the box, shows it and fills the box's rectangle.
        EXPECT_EQ(first->parentWidget(), box);
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(first->geometry(), box->rect());
        box->SetControl(second.get());
        // Replacing the control detaches the previous one and hides it.
        EXPECT_EQ(first->parentWidget(), nullptr);
        EXPECT_FALSE(first->isVisible());
        EXPECT_EQ(second->geometry(), box->rect());
    }
    // The box went; the control is handed back, still alive.
    EXPECT_EQ(second->parentWidget(), nullptr);
    EXPECT_EQ(second->text(), QStringLiteral("other"));
}

} // namespace DateNavigatorTest
