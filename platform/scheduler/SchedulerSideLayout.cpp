/*
 * Keeps the scheduler's side column sized in whole months of the date navigator, working through
 * the scheduler's main and side QSplitters. Attach connects both splitters' splitterMoved once and
 * filters events of the four widgets. Apply then sets the splitter sizes from the navigator's
 * ColCount and RowCount. Handle drags go the other way: they round the new size to a count of
 * months, set it on the navigator and call Apply. FApplying guards every path, so sizes set here
 * and the navigator's reactions do not start another pass.
 */
#include "platform/scheduler/SchedulerSideLayout.h"

#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerControlBox.h"
#include "platform/scheduler/SchedulerDateNavigator.h"

#include <QtCore/QEvent>
#include <QtWidgets/QSplitter>

#include <algorithm>
#include <cmath>

namespace {

// The room the control box keeps at least when the navigator grows, and the
// views when it widens.
constexpr int SideControlBoxMinHeight = 40;
constexpr int SideViewsMinWidth = 200;

// Rounds a length to the nearest whole count of steps, giving 1 for a step of 0 or less. Example:
// 430 over 200 gives 2.
int SideRoundedMonths(int ALength, int AMonth)
{
    return AMonth > 0 ? static_cast<int>(std::lround(static_cast<double>(ALength) / AMonth)) : 1;
}

int SideTotal(const QList<int> &ASizes)
{
    int total = 0;
    for (int size : ASizes)
        total += size;
    return total;
}

} // namespace

TcxSchedulerSideLayout::TcxSchedulerSideLayout(TcxScheduler *AScheduler, TcxSchedulerDateNavigator *ANavigator)
    : QObject(ANavigator)
    , FScheduler(AScheduler)
    , FNavigator(ANavigator)
{
}

TcxSchedulerSideLayout::~TcxSchedulerSideLayout() = default;

// Retried on every call until the scheduler has all three parts. Once attached it answers true
// without connecting again. The QPointer fields become null if a part is freed, and the next call
// then attaches anew.
bool TcxSchedulerSideLayout::Attach()
{
    if (FMain && FSide && FControlBox)
        return true;
    if (!FScheduler || !FScheduler->MainSplitter() || !FScheduler->SideSplitter() || !FScheduler->ControlBox())
        return false;
    FMain = FScheduler->MainSplitter();
    FSide = FScheduler->SideSplitter();
    FControlBox = FScheduler->ControlBox();
    connect(FMain, &QSplitter::splitterMoved, this, &TcxSchedulerSideLayout::MainSplitterMoved);
    connect(FSide, &QSplitter::splitterMoved, this, &TcxSchedulerSideLayout::SideSplitterMoved);
    FControlBox->installEventFilter(this);
    FNavigator->installEventFilter(this);
    FMain->installEventFilter(this);
    FSide->installEventFilter(this);
    return true;
}

bool TcxSchedulerSideLayout::ControlBoxShown() const
{
    return FControlBox && !FControlBox->isHidden();
}

void TcxSchedulerSideLayout::Apply()
{
    // Also guards against re-entry: refresh and setSizes can bring events back to eventFilter
    // while this runs.
    if (FApplying || !Attach())
        return;
    FApplying = true;
    const bool navigatorShown = !FNavigator->isHidden();
    const bool boxShown = ControlBoxShown();
    FSide->setVisible(navigatorShown || boxShown);
    // A part shown or hidden: the splitters share out the room now.
    FSide->refresh();
    FMain->refresh();
    const QSize month = FNavigator->MonthSize();
    // The column: the navigator's columns of months.
    if (FSide->isVisibleTo(FScheduler) && FMain->count() == 2) {
        const int total = SideTotal(FMain->sizes());
        if (total > 0) {
            // Example: with a total of 1000 and 2 columns of 180, the column gets 360 and the
            // views 640. With a total of 300, the column is capped at 100.
            const int column = std::min(FNavigator->ColCount() * month.width(), std::max(0, total - SideViewsMinWidth));
            FMain->setSizes({total - column, column});
        }
    }
    // The rows, with the box under them; alone, the navigator fills.
    if (navigatorShown && boxShown && FSide->count() == 2) {
        const int total = SideTotal(FSide->sizes());
        if (total > 0) {
            // Example: with a total of 600 and 3 rows of 160, the navigator gets 480 and the box
            // 120. With a total of 400, the navigator is capped at 360.
            const int rows = std::min(FNavigator->RowCount() * month.height(), std::max(0, total - SideControlBoxMinHeight));
            FSide->setSizes({rows, total - rows});
        }
    }
    FApplying = false;
    // Called after the guard clears so NavigatorResized is not turned away. With the box hidden,
    // the row count follows the navigator's height.
    if (navigatorShown && !boxShown)
        NavigatorResized();
}

void TcxSchedulerSideLayout::NavigatorResized()
{
    // Runs only while the navigator fills the column and has a height. Example: a height of 500
    // with months 160 high gives 3 rows.
    if (FApplying || !Attach() || ControlBoxShown() || FNavigator->height() <= 0)
        return;
    const int monthHeight = std::max(1, FNavigator->MonthSize().height());
    FApplying = true;
    FNavigator->SetRowCount(std::max(1, FNavigator->height() / monthHeight));
    FApplying = false;
}

void TcxSchedulerSideLayout::MainSplitterMoved(int APos, int AIndex)
{
    // Index 1 is the handle before the column.
    if (FApplying || AIndex != 1)
        return;
    const int monthWidth = std::max(1, FNavigator->MonthSize().width());
    const int total = SideTotal(FMain->sizes());
    // The column's width is what lies right of the handle's new position, plus the handle.
    // Example: a total of 1000, APos 600 and a handle of 5 give 405, which rounds to 2 columns of
    // 200.
    const int wanted = total - APos + FMain->handleWidth();
    // The most columns that still leave the views SideViewsMinWidth.
    const int fitting = std::max(1, (total - SideViewsMinWidth) / monthWidth);
    const int cols = std::clamp(SideRoundedMonths(wanted, monthWidth), 1, fitting);
    FApplying = true;
    FNavigator->SetColCount(cols);
    FApplying = false;
    Apply();
}

void TcxSchedulerSideLayout::SideSplitterMoved(int APos, int AIndex)
{
    // The row handle only means something while the box is under the navigator.
    if (FApplying || AIndex != 1 || !ControlBoxShown())
        return;
    const int monthHeight = std::max(1, FNavigator->MonthSize().height());
    const int total = SideTotal(FSide->sizes());
    const int fitting = std::max(1, (total - SideControlBoxMinHeight) / monthHeight);
    // APos is the navigator's new height, measured from the top of the side splitter.
    const int rows = std::clamp(SideRoundedMonths(APos, monthHeight), 1, fitting);
    FApplying = true;
    FNavigator->SetRowCount(rows);
    FApplying = false;
    Apply();
}

// Showing or hiding a part, or resizing a splitter, refits the layout. The event always passes on.
bool TcxSchedulerSideLayout::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    switch (AEvent->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (AWatched == FControlBox || AWatched == FNavigator)
            Apply();
        break;
    case QEvent::Resize:
        if (AWatched == FMain || AWatched == FSide)
            Apply();
        break;
    default:
        break;
    }
    return QObject::eventFilter(AWatched, AEvent);
}
