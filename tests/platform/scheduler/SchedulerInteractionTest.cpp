// What the control asks and tells when the user works on items: it never
// moves, resizes, deletes or opens an item itself.
#include "SchedulerTestFixture.h"

#include "platform/scheduler/SchedulerDayView.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <optional>

using namespace SchedulerTestFixture;

namespace SchedulerInteractionTest {

// A day view on 5 March at 30 minutes a row, rows from 00:00, with one
// item 10:00-11:00 and one 14:00-15:00.
struct TItems : TSchedulerFixture
{
    // The base fixture is built before this member initializer runs, so Scheduler already exists
    // when the day view is fetched.
    TcxSchedulerDayView *View = Scheduler->ViewDay();
    // Morning and Afternoon are assigned in the constructor, and the tests compare against these
    // pointers, for example as the Event of a move result or hit test.
    TcxSchedulerEvent *Morning;
    TcxSchedulerEvent *Afternoon;

    TItems()
    {
        Scheduler->GoToDate(Today(), TcxSchedulerViewMode::vmDay);
        // With 30 minutes a row, row n starts at n × 30 minutes after midnight, so one day has 48
        // rows.
        View->SetTimeScale(30);
        // 16 rows × 30 minutes = 480 minutes, which is 08:00, so both items fall inside the
        // visible rows.
        View->SetTopRow(16);   // 08:00 at the top
        Morning = Add(QStringLiteral("Morning"), D(2024, 3, 5, 10), D(2024, 3, 5, 11));
        Afternoon = Add(QStringLiteral("Afternoon"), D(2024, 3, 5, 14), D(2024, 3, 5, 15));
        // Later checks expect the view to hold focus after an editor closes, and keyboard tests
        // send their keys to the view.
        View->setFocus();
    }

    // value(0) gives a default entry instead of an out-of-range access when the item has no cell.
    // Only the first cell's rectangle is used, even for an item that spans several columns.
    QRect CellOf(TcxSchedulerEvent *AEvent) { return View->CellsOf(AEvent).value(0).Rect; }
    // The middle of the row of a time on 5 March.
    QPoint RowPoint(int AHour, int AMinute, int AX)
    {
        // The row counts from 00:00 and ignores the scrolled top row; integer division picks the
        // row containing the time. For example, 10:15 → 615 / 30 = 20, the 10:00–10:30 row, and
        // 12:45 → 765 / 30 = 25, the 12:30–13:00 row.
        const int row = (AHour * 60 + AMinute) / 30;
        // Only y comes from the slot; x is the caller's, so the same row can be hit over an item,
        // over free space or over the time ruler.
        return QPoint(AX, View->SlotRect(0, row).center().y());
    }

    void Drag(const QPoint &AFrom, const QPoint &ATo, Qt::KeyboardModifiers AReleaseModifiers = {})
    {
        // The press carries no modifiers and only the release carries AReleaseModifiers, so a
        // Ctrl-drag test shows that Ctrl counts at the moment of the drop.
        QTest::mousePress(View, Qt::LeftButton, {}, AFrom);
        // A small step of 3 pixels comes before the jump to the target, so the pointer first moves
        // a little from the press point.
        QTest::mouseMove(View, AFrom + QPoint(0, 3));
        QTest::mouseMove(View, ATo);
        QTest::mouseRelease(View, Qt::LeftButton, AReleaseModifiers, ATo);
    }
};

TEST(SchedulerInteractionDrag, CtrlDragReportsTimesAndCtrlAndLeavesTheItem)
{
    TItems f;
    // An optional lets the test tell "handler never called" apart from a result with default
    // fields.
    std::optional<TcxSchedulerMoveResult> result;
    f.Scheduler->OnEndDrag = [&](TcxScheduler *, const TcxSchedulerMoveResult &AResult) { result = AResult; };
    const QRect cell = f.CellOf(f.Morning);
    // From 10:15 in the item down to 12:15: two hours later.
    f.Drag(f.RowPoint(10, 15, cell.center().x()), f.RowPoint(12, 15, cell.center().x()), Qt::ControlModifier);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Event, f.Morning);
    EXPECT_EQ(Text(result->NewStart), QStringLiteral("2024-03-05 12:00"));
    EXPECT_EQ(Text(result->NewFinish), QStringLiteral("2024-03-05 13:00"));
    EXPECT_TRUE(result->Copy);
    EXPECT_TRUE(result->OverView);
    EXPECT_EQ(result->EventUnderPointer, nullptr);   // dropped on free space
    // The item stays where it was.
    EXPECT_EQ(Text(f.Morning->Start()), QStringLiteral("2024-03-05 10:00"));
    EXPECT_EQ(Text(f.Morning->Finish()), QStringLiteral("2024-03-05 11:00"));

    // Without Ctrl, dropped onto the other item: a move over it.
    result.reset();
    const QRect other = f.CellOf(f.Afternoon);
    // Row 20 to row 28 (14:15 → 855 / 30) is four hours, which gives 14:00. The drop lands on
    // Afternoon's cell, so it is reported as EventUnderPointer.
    f.Drag(f.RowPoint(10, 15, cell.center().x()), f.RowPoint(14, 15, other.center().x()));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->Copy);
    EXPECT_EQ(result->EventUnderPointer, f.Afternoon);
    EXPECT_EQ(Text(result->NewStart), QStringLiteral("2024-03-05 14:00"));

    // Released outside the view.
    result.reset();
    // A point at negative x lies outside the widget. OnEndDrag still fires, but OverView is false.
    f.Drag(f.RowPoint(10, 15, cell.center().x()), QPoint(-40, 20));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->OverView);
}

TEST(SchedulerInteractionDrag, ResizeProposesTheNewEdge)
{
    TItems f;
    std::optional<TcxSchedulerMoveResult> result;
    f.Scheduler->OnEndSizing = [&](TcxScheduler *, const TcxSchedulerMoveResult &AResult) { result = AResult; };
    const QRect cell = f.CellOf(f.Morning);
    // The press one pixel above the cell's bottom grabs the finish edge. Dropping in row 24
    // (12:00–12:30) puts the finish at the end of that row, 12:30, while the start stays 10:00.
    f.Drag(QPoint(cell.center().x(), cell.bottom() - 1), f.RowPoint(12, 15, cell.center().x()));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(Text(result->NewStart), QStringLiteral("2024-03-05 10:00"));
    EXPECT_EQ(Text(result->NewFinish), QStringLiteral("2024-03-05 12:30"));
    EXPECT_FALSE(result->Copy);

    // The start edge dragged past the finish keeps one slot.
    result.reset();
    // The same `cell` is valid again because the first resize changed nothing. Row 26 (13:15) lies
    // past the 11:00 finish, so the start stops at 10:30, one 30-minute slot before the finish.
    f.Drag(QPoint(cell.center().x(), cell.top() + 1), f.RowPoint(13, 15, cell.center().x()));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(Text(result->NewStart), QStringLiteral("2024-03-05 10:30"));
    EXPECT_EQ(Text(result->NewFinish), QStringLiteral("2024-03-05 11:00"));
    // The control only proposes the new times; the item's own finish stays unchanged.
    EXPECT_EQ(Text(f.Morning->Finish()), QStringLiteral("2024-03-05 11:00"));
}

TEST(SchedulerInteractionDrag, AllDayItemsMoveAndSizeByWholeDays)
{
    TItems f;
    // Four days, 4 to 7 March, make four day columns, so a horizontal move crosses whole days.
    f.Scheduler->SelectDays(D(2024, 3, 4), D(2024, 3, 7));
    // The trailing true marks the item all-day, spanning midnight 5 March to midnight 6 March.
    TcxSchedulerEvent *trip = f.Add(QStringLiteral("Trip"), D(2024, 3, 5), D(2024, 3, 6), true);
    std::optional<TcxSchedulerMoveResult> moved, sized;
    f.Scheduler->OnEndDrag = [&](TcxScheduler *, const TcxSchedulerMoveResult &AResult) { moved = AResult; };
    f.Scheduler->OnEndSizing = [&](TcxScheduler *, const TcxSchedulerMoveResult &AResult) { sized = AResult; };
    const QRect cell = f.CellOf(trip);
    // The width of column 1's first slot is taken as one day's width for horizontal moves.
    const int column = f.View->SlotRect(1, 0).width();
    // Two columns to the right shift both ends by two days: 5→7 and 6→8.
    f.Drag(cell.center(), cell.center() + QPoint(2 * column, 0));
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(Text(moved->NewStart), QStringLiteral("2024-03-07 00:00"));
    EXPECT_EQ(Text(moved->NewFinish), QStringLiteral("2024-03-08 00:00"));
    // The original `cell` is reused because the move was not applied. Grabbing the right edge and
    // going one column further gives a finish of 7 March, while the start stays 5 March.
    f.Drag(QPoint(cell.right() - 1, cell.center().y()), QPoint(cell.right() + column, cell.center().y()));
    ASSERT_TRUE(sized.has_value());
    EXPECT_EQ(Text(sized->NewStart), QStringLiteral("2024-03-05 00:00"));
    EXPECT_EQ(Text(sized->NewFinish), QStringLiteral("2024-03-07 00:00"));
}

TEST(SchedulerInteractionDrag, DraggingAtTheBottomEdgeScrollsOn)
{
    TItems f;
    // Scrolling back to row 0 leaves room below, so a drag held near the bottom edge can scroll
    // down.
    f.View->SetTopRow(0);
    std::optional<TcxSchedulerMoveResult> result;
    f.Scheduler->OnEndDrag = [&](TcxScheduler *, const TcxSchedulerMoveResult &AResult) { result = AResult; };
    const QRect cell = f.CellOf(f.Morning);
    const int top = f.View->TopRow();
    const QPoint edge(cell.center().x(), f.View->height() - 3);
    QTest::mousePress(f.View, Qt::LeftButton, {}, f.RowPoint(10, 15, cell.center().x()));
    QTest::mouseMove(f.View, edge - QPoint(0, 1));
    // Six moves alternating by one pixel keep the pointer in the bottom band, so the view keeps
    // receiving moves while it is there.
    for (int i = 0; i < 6; ++i)
        QTest::mouseMove(f.View, edge - QPoint(0, i % 2));
    QTest::mouseRelease(f.View, Qt::LeftButton, {}, edge);
    EXPECT_GT(f.View->TopRow(), top);
    ASSERT_TRUE(result.has_value());
    // The drop time is that of the row under the pointer after scrolling.
    const TcxSchedulerHitTest under = f.View->HitTest(edge);
    EXPECT_EQ(Text(result->NewStart), Text(under.Time));
}

TEST(SchedulerInteractionDrag, EscapeCancelsADrag)
{
    TItems f;
    int ends = 0;
    f.Scheduler->OnEndDrag = [&](TcxScheduler *, const TcxSchedulerMoveResult &) { ++ends; };
    const QRect cell = f.CellOf(f.Morning);
    QTest::mousePress(f.View, Qt::LeftButton, {}, cell.center());
    // A direct 40-pixel move is enough to make IsDragging true before the key arrives.
    QTest::mouseMove(f.View, cell.center() + QPoint(0, 40));
    EXPECT_TRUE(f.View->IsDragging());
    QTest::keyClick(f.View, Qt::Key_Escape);
    EXPECT_FALSE(f.View->IsDragging());
    // The release after the cancel must not report an end of drag.
    QTest::mouseRelease(f.View, Qt::LeftButton, {}, cell.center() + QPoint(0, 40));
    EXPECT_EQ(ends, 0);
}

// --- Vetoes

enum class TVeto { Drag, Resize, InplaceEdit };

// The empty fixture only carries the parameter; each test builds its own TItems.
class SchedulerInteractionVeto : public ::testing::TestWithParam<TVeto>
{
};

TEST_P(SchedulerInteractionVeto, RefusedBeforeItStarts)
{
    TItems f;
    QList<TcxSchedulerEvent *> asked;
    int ends = 0;
    // The refusing handler records which item was asked about, then returns false to forbid the
    // action.
    auto refuse = [&](TcxScheduler *, TcxSchedulerEvent *AEvent) {
        asked.append(AEvent);
        return false;
    };
    f.Scheduler->OnEndDrag = [&](TcxScheduler *, const TcxSchedulerMoveResult &) { ++ends; };
    f.Scheduler->OnEndSizing = [&](TcxScheduler *, const TcxSchedulerMoveResult &) { ++ends; };
    // Committed in-place edits are also counted, so any completed action, of any of the three
    // kinds, fails the test.
    f.Scheduler->OnAfterEditing = [&](TcxScheduler *, TcxSchedulerEvent *, const QString &) { ++ends; };
    const QRect cell = f.CellOf(f.Morning);
    switch (GetParam()) {
    case TVeto::Drag:
        f.Scheduler->OnBeforeDragEvent = refuse;
        f.Drag(cell.center(), cell.center() + QPoint(0, 60));
        break;
    case TVeto::Resize:
        f.Scheduler->OnBeforeSizingEvent = refuse;
        f.Drag(QPoint(cell.center().x(), cell.bottom() - 1), cell.center() + QPoint(0, 60));
        break;
    case TVeto::InplaceEdit:
        f.Scheduler->OnBeforeEditing = refuse;
        f.Scheduler->SelectEvent(f.Morning);
        QTest::keyClick(f.View, Qt::Key_F2);
        // Typing also opens an editor on a selected item, so the refusal must hold for this path
        // too, not only for F2.
        QTest::keyClicks(f.View, QStringLiteral("x"));
        EXPECT_FALSE(f.View->IsInplaceEditing());
        QTest::keyClick(f.View, Qt::Key_Return);
        break;
    }
    // The handler must have been asked, and about Morning, so the refusal happens before anything
    // starts rather than by skipping the question.
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.first(), f.Morning);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(f.View->IsDragging());
    EXPECT_EQ(f.Morning->Caption(), QStringLiteral("Morning"));
    EXPECT_EQ(Text(f.Morning->Start()), QStringLiteral("2024-03-05 10:00"));
    EXPECT_EQ(Text(f.Morning->Finish()), QStringLiteral("2024-03-05 11:00"));
}

// Three instances run the same checks for dragging, resizing and in-place editing.
INSTANTIATE_TEST_SUITE_P(Cases, SchedulerInteractionVeto,
                         ::testing::Values(TVeto::Drag, TVeto::Resize, TVeto::InplaceEdit));

// --- In-place editing

TEST(SchedulerInteractionEdit, F2OrTypingOpensEnterCommitsEscapeCancels)
{
    TItems f;
    QList<std::pair<TcxSchedulerEvent *, QString>> committed;
    f.Scheduler->OnAfterEditing = [&](TcxScheduler *, TcxSchedulerEvent *AEvent, const QString &AText) {
        committed.append({AEvent, AText});
    };
    QTest::mouseClick(f.View, Qt::LeftButton, {}, f.CellOf(f.Morning).center());
    ASSERT_EQ(f.Scheduler->SelectedEventCount(), 1);

    // F2: the caption, all selected; typing replaces it; Enter tells the text.
    QTest::keyClick(f.View, Qt::Key_F2);
    ASSERT_TRUE(f.View->IsInplaceEditing());
    EXPECT_EQ(f.View->InplaceEditor()->text(), QStringLiteral("Morning"));
    // The caption starts out fully selected, so the typed text replaces it rather than appending.
    QTest::keyClicks(f.View->InplaceEditor(), QStringLiteral("Standup"));
    QTest::keyClick(f.View->InplaceEditor(), Qt::Key_Return);
    EXPECT_FALSE(f.View->IsInplaceEditing());
    ASSERT_EQ(committed.size(), 1);
    EXPECT_EQ(committed[0].first, f.Morning);
    EXPECT_EQ(committed[0].second, QStringLiteral("Standup"));
    EXPECT_EQ(f.Morning->Caption(), QStringLiteral("Morning"));   // the receiver writes it

    // Typing on a selected item starts with the key typed.
    QTest::keyClicks(f.View, QStringLiteral("Lu"));
    ASSERT_TRUE(f.View->IsInplaceEditing());
    QTest::keyClicks(f.View->InplaceEditor(), QStringLiteral("nch"));
    EXPECT_EQ(f.View->InplaceEditor()->text(), QStringLiteral("Lunch"));
    // Escape cancels without a word, and stays in the view.
    QTest::keyClick(f.View->InplaceEditor(), Qt::Key_Escape);
    EXPECT_FALSE(f.View->IsInplaceEditing());
    EXPECT_EQ(committed.size(), 1);
    // Pending events are processed so that a deferred commit would still show up in the count.
    QApplication::processEvents();
    EXPECT_EQ(committed.size(), 1);

    // The item deleted while edited: the editor closes, nothing is told.
    EXPECT_EQ(f.Scheduler->SelectedEventCount(), 1);
    // After closing, no editor object remains, and focus is back on the view.
    EXPECT_EQ(f.View->InplaceEditor(), nullptr);
    EXPECT_TRUE(f.View->hasFocus());
    QTest::keyClick(f.View, Qt::Key_F2);
    ASSERT_TRUE(f.View->IsInplaceEditing());
    // The item is removed while its editor is open; the editor must close without a commit, even
    // after events are processed.
    f.Morning->Delete();
    EXPECT_FALSE(f.View->IsInplaceEditing());
    QApplication::processEvents();
    EXPECT_EQ(committed.size(), 1);
}

// --- Clicks, double clicks, Delete, menus

TEST(SchedulerInteractionClicks, CtrlClickSelectsSeveralInOrder)
{
    TItems f;
    // Each change of the selection counts: click Afternoon, Ctrl-click Morning, Ctrl-click
    // Afternoon out, click free space, which makes 4.
    QSignalSpy selection(f.Scheduler.get(), &TcxScheduler::EventSelectionChanged);
    QTest::mouseClick(f.View, Qt::LeftButton, {}, f.CellOf(f.Afternoon).center());
    QTest::mouseClick(f.View, Qt::LeftButton, Qt::ControlModifier, f.CellOf(f.Morning).center());
    // The list keeps the order of selection, Afternoon first, not the order by time.
    EXPECT_EQ(f.Scheduler->SelectedEventList(), (QList<TcxSchedulerEvent *>{f.Afternoon, f.Morning}));
    // Ctrl-click on a selected item takes it out.
    QTest::mouseClick(f.View, Qt::LeftButton, Qt::ControlModifier, f.CellOf(f.Afternoon).center());
    EXPECT_EQ(f.Scheduler->SelectedEventList(), QList<TcxSchedulerEvent *>{f.Morning});
    // A plain click on free space clears it.
    QTest::mouseClick(f.View, Qt::LeftButton, {}, f.RowPoint(12, 0, f.CellOf(f.Morning).center().x()));
    EXPECT_EQ(f.Scheduler->SelectedEventCount(), 0);
    EXPECT_EQ(selection.count(), 4);
}

TEST(SchedulerInteractionClicks, DoubleClickGivesTheItemOrTheFreeTime)
{
    TItems f;
    QList<TcxSchedulerHitTest> hits;
    f.Scheduler->OnDblClick = [&](TcxScheduler *, const TcxSchedulerHitTest &AHit) { hits.append(AHit); };
    const int x = f.CellOf(f.Morning).center().x();
    // 12:45 is in row 25, so the hit reports that slot, 12:30 to 13:00, with no item.
    QTest::mouseDClick(f.View, Qt::LeftButton, {}, f.RowPoint(12, 45, x));
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].Kind, TcxSchedulerHitKind::hkContent);
    EXPECT_EQ(hits[0].Event, nullptr);
    EXPECT_EQ(Text(hits[0].Time), QStringLiteral("2024-03-05 12:30"));
    EXPECT_EQ(Text(hits[0].SlotFinish), QStringLiteral("2024-03-05 13:00"));
    QTest::mouseDClick(f.View, Qt::LeftButton, {}, f.CellOf(f.Morning).center());
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[1].Event, f.Morning);
    // Enter opens the selected item the same way.
    f.Scheduler->SelectEvent(f.Afternoon);
    QTest::keyClick(f.View, Qt::Key_Return);
    ASSERT_EQ(hits.size(), 3);
    EXPECT_EQ(hits[2].Event, f.Afternoon);
    // Double-clicking free time creates nothing; the storage still holds two items.
    EXPECT_EQ(f.Storage.Count(), 2);
}

TEST(SchedulerInteractionClicks, DeleteSignalsAndDeletesNothing)
{
    TItems f;
    int deletes = 0;
    f.Scheduler->OnDeleteEvents = [&](TcxScheduler *ASender) {
        ++deletes;
        // The handler runs while the selection is still intact, so it can read which items to
        // remove.
        EXPECT_EQ(ASender->SelectedEventCount(), 2);
    };
    QTest::keyClick(f.View, Qt::Key_Delete);   // nothing selected: not asked
    EXPECT_EQ(deletes, 0);
    f.Scheduler->SelectEvent(f.Morning);
    // The true argument adds to the selection instead of replacing it, which makes two selected
    // items.
    f.Scheduler->SelectEvent(f.Afternoon, true);
    QTest::keyClick(f.View, Qt::Key_Delete);
    EXPECT_EQ(deletes, 1);
    // The control neither removes items from storage nor clears the selection.
    EXPECT_EQ(f.Storage.Count(), 2);
    EXPECT_EQ(f.Scheduler->SelectedEventCount(), 2);
}

TEST(SchedulerInteractionClicks, ContextMenuHooksForItemFreeSpaceAndTimeRuler)
{
    TItems f;
    QStringList calls;
    // Each hook copies its name and records "name:caption-or-time:selected count", so the list
    // shows which hook ran, on what, and with what selection.
    auto hook = [&](const QString &AName) {
        return [&calls, AName](TcxScheduler *ASender, const TcxSchedulerHitTest &AHit, const QPoint &) {
            calls.append(AName + QLatin1Char(':')
                         + (AHit.Event != nullptr ? AHit.Event->Caption() : Text(AHit.Time)) + QLatin1Char(':')
                         + QString::number(ASender->SelectedEventCount()));
        };
    };
    f.Scheduler->OnEventPopupMenu = hook(QStringLiteral("event"));
    f.Scheduler->OnContentPopupMenu = hook(QStringLiteral("content"));
    f.Scheduler->OnTimeRulerPopupMenu = hook(QStringLiteral("ruler"));
    auto rightClick = [&](const QPoint &APos) {
        QTest::mouseClick(f.View, Qt::RightButton, {}, APos);
        // An explicit context-menu event follows the right click, so the hooks are reached through
        // the view's context-menu handling.
        QContextMenuEvent event(QContextMenuEvent::Mouse, APos, f.View->mapToGlobal(APos));
        QApplication::sendEvent(f.View, &event);
    };
    // The right click selects Morning before its hook runs, so the count is 1.
    rightClick(f.CellOf(f.Morning).center());              // selects the item first
    // A right click on free space in the item column clears the selection, so the count is 0, and
    // goes to the content hook.
    rightClick(f.RowPoint(12, 0, f.CellOf(f.Morning).center().x()));
    // x = 5 lies in the time ruler at the left, so the ruler hook gets 12:00.
    rightClick(f.RowPoint(12, 0, 5));
    // The keyboard: Shift+F10 and the menu key, for the selection.
    f.Scheduler->SelectEvent(f.Afternoon);
    // From the keyboard, a selected item sends the menu to the event hook.
    QTest::keyClick(f.View, Qt::Key_F10, Qt::ShiftModifier);
    f.Scheduler->UnselectEvents();
    // With nothing selected, the menu key goes to the content hook.
    QTest::keyClick(f.View, Qt::Key_Menu);
    EXPECT_EQ(calls, (QStringList{"event:Morning:1", "content:2024-03-05 12:00:0", "ruler:2024-03-05 12:00:0",
                                  "event:Afternoon:1", "content:2024-03-05 12:00:0"}));
}

TEST(SchedulerInteractionClicks, TabStepsThroughTheItemsThenOn)
{
    QWidget window;
    // The line edits are created before and after the scheduler, so Tab has somewhere to go on
    // each side.
    auto *before = new QLineEdit(&window);
    TItems f;
    f.Scheduler->setParent(&window);
    auto *after = new QLineEdit(&window);
    QWidget::setTabOrder(before, f.View);
    QWidget::setTabOrder(f.View, after);
    window.show();
    // The window is shown and made active so that focus changes, and the final hasFocus check, are
    // real.
    QApplication::setActiveWindow(&window);
    f.View->setFocus();
    QTest::keyClick(f.View, Qt::Key_Tab);
    EXPECT_EQ(f.Scheduler->SelectedEventList(), QList<TcxSchedulerEvent *>{f.Morning});
    QTest::keyClick(f.View, Qt::Key_Tab);
    EXPECT_EQ(f.Scheduler->SelectedEventList(), QList<TcxSchedulerEvent *>{f.Afternoon});
    QTest::keyClick(f.View, Qt::Key_Backtab);
    EXPECT_EQ(f.Scheduler->SelectedEventList(), QList<TcxSchedulerEvent *>{f.Morning});
    QTest::keyClick(f.View, Qt::Key_Tab);
    // The first Tab reselects Afternoon; the next one, past the last item, leaves the view for the
    // next control.
    QTest::keyClick(f.View, Qt::Key_Tab);   // past the last item: on to the next control
    EXPECT_TRUE(after->hasFocus());
    // The scheduler is detached from the window before either is destroyed, leaving its lifetime
    // to the fixture.
    f.Scheduler->setParent(nullptr);
}

// --- Repaints

TEST(SchedulerInteractionUpdates, ManyChangesInOneUpdateLayOutOnce)
{
    TItems f;
    // The first repaint brings the layout up to date, so the baseline count is taken from a
    // current layout.
    f.View->repaint();
    const int layouts = f.View->LayoutCount();
    // A repaint with nothing changed lays nothing out.
    f.View->repaint();
    EXPECT_EQ(f.View->LayoutCount(), layouts);

    f.Scheduler->BeginUpdate();
    // Both the control and the storage are inside an update, and the storage's update is nested in
    // the control's.
    f.Storage.BeginUpdate();
    for (int i = 0; i < 50; ++i)
        f.Add(QString::number(i), D(2024, 3, 5, i % 24), D(2024, 3, 5, i % 24, 30));
    f.Morning->SetCaption(QStringLiteral("changed"));
    // Ending the storage update while the control is still in its own update must not trigger a
    // layout.
    f.Storage.EndUpdate();
    // The work start is a fraction of a day: 7 / 24 is 07:00.
    f.Scheduler->SetWorkStart(7.0 / 24);
    f.View->SetTimeScale(15);
    f.View->repaint();   // inside the control's update nothing is laid out
    EXPECT_EQ(f.View->LayoutCount(), layouts);
    f.Scheduler->EndUpdate();
    f.View->repaint();
    QApplication::processEvents();
    // All 50 additions, the caption, the work start and the time scale together cause exactly one
    // layout.
    EXPECT_EQ(f.View->LayoutCount(), layouts + 1);
}

} // namespace SchedulerInteractionTest
