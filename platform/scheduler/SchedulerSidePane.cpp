/*
 * Lays out the side column by hand: the left splitter, then the navigator and control box stacked
 * with the row splitter between them. The pane's width is fixed at PreferredWidth, so it changes
 * only through the navigator's column count. Relayout places the children within that width. The
 * drag handlers turn pointer positions into whole months, set the navigator's row or column count,
 * then refit. FInLayout stops Relayout from running inside itself when the navigator's changes
 * bring events back.
 */
#include "platform/scheduler/SchedulerSidePane.h"

#include "platform/scheduler/SchedulerControlBox.h"
#include "platform/scheduler/SchedulerDateNavigator.h"
#include "platform/scheduler/SchedulerSplitter.h"

#include <QtCore/QEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QLayout>

#include <algorithm>
#include <cmath>

namespace {

// The room a control box keeps at least when the navigator grows.
constexpr int ControlBoxMinHeight = 40;
// The room the views keep at least when the navigator widens.
constexpr int ViewsMinWidth = 200;

// Rounds to the nearest count, giving 1 for a step of 0 or less. Example: 250 over 160 is 1.5625,
// which gives 2.
int RoundedCount(int ALength, int AStep)
{
    return AStep > 0 ? static_cast<int>(std::lround(static_cast<double>(ALength) / AStep)) : 1;
}

} // namespace

TcxSchedulerSidePane::TcxSchedulerSidePane(QWidget *AParent)
    : QWidget(AParent)
    , FNavigator(new TcxSchedulerDateNavigator(this))
    , FControlBox(new TcxSchedulerControlBox(this))
    , FColumnSplitter(new TcxSchedulerSplitter(Qt::Vertical, this))
    , FRowSplitter(new TcxSchedulerSplitter(Qt::Horizontal, this))
{
    FNavigator->setObjectName(QStringLiteral("DateNavigator"));
    FControlBox->setObjectName(QStringLiteral("ControlBox"));
    connect(FRowSplitter, &TcxSchedulerSplitter::Dragged, this, &TcxSchedulerSidePane::RowSplitterDragged);
    connect(FColumnSplitter, &TcxSchedulerSplitter::Dragged, this, &TcxSchedulerSidePane::ColumnSplitterDragged);
    // A fixed horizontal policy lets the parent's layout keep exactly PreferredWidth.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Sets the width before the pane is first shown.
    ApplyWidth();
}

TcxSchedulerSidePane::~TcxSchedulerSidePane() = default;

void TcxSchedulerSidePane::SetDateNavigatorVisible(bool AValue)
{
    if (AValue == FShowNavigator)
        return;
    FShowNavigator = AValue;
    ApplyWidth();
    Relayout();
}

void TcxSchedulerSidePane::SetControlBoxVisible(bool AValue)
{
    if (AValue == FShowControlBox)
        return;
    FShowControlBox = AValue;
    ApplyWidth();
    Relayout();
}

int TcxSchedulerSidePane::PreferredWidth() const
{
    if (!HasContent())
        return 0;
    // Example: 2 columns of months 180 wide give 6 + 360 = 366.
    return SplitterWidth + FNavigator->ColCount() * FNavigator->MonthSize().width();
}

QSize TcxSchedulerSidePane::sizeHint() const
{
    return {PreferredWidth(), FNavigator->sizeHint().height()};
}

void TcxSchedulerSidePane::ApplyWidth()
{
    setFixedWidth(PreferredWidth());
}

void TcxSchedulerSidePane::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    Relayout();
}

bool TcxSchedulerSidePane::event(QEvent *AEvent)
{
    // A layout request or a new font can mean a new month size, so the width and the parts are
    // refit.
    if (AEvent->type() == QEvent::LayoutRequest || AEvent->type() == QEvent::FontChange) {
        ApplyWidth();
        Relayout();
    }
    return QWidget::event(AEvent);
}

void TcxSchedulerSidePane::Relayout()
{
    // SetRowCount and the setGeometry calls below can bring resize or layout events back here; a
    // nested call returns at once.
    if (FInLayout)
        return;
    FInLayout = true;
    const int left = SplitterWidth;
    const int columnWidth = std::max(0, width() - left);
    const int monthHeight = FNavigator->MonthSize().height();
    FColumnSplitter->setGeometry(0, 0, SplitterWidth, height());
    FColumnSplitter->setVisible(HasContent());
    FNavigator->setVisible(FShowNavigator);
    FControlBox->setVisible(FShowControlBox);
    FRowSplitter->setVisible(FShowNavigator && FShowControlBox);
    if (FShowNavigator && FShowControlBox) {
        // The navigator is as tall as its rows, capped so the row splitter still fits, and the box
        // takes what is left, possibly nothing. Example: a height of 600 and 3 rows of 160 give
        // 480; the box then starts at 486 and is 114 high.
        const int navigatorHeight = std::min(FNavigator->RowCount() * monthHeight, std::max(0, height() - SplitterWidth));
        FNavigator->setGeometry(left, 0, columnWidth, navigatorHeight);
        FRowSplitter->setGeometry(left, navigatorHeight, columnWidth, SplitterWidth);
        const int boxTop = navigatorHeight + SplitterWidth;
        FControlBox->setGeometry(left, boxTop, columnWidth, std::max(0, height() - boxTop));
    } else if (FShowNavigator) {
        // Example: a height of 500 and months 160 high give 3 rows. A height of 0 is skipped, so a
        // pane not yet laid out leaves the row count alone.
        if (height() > 0)
            FNavigator->SetRowCount(std::max(1, height() / std::max(1, monthHeight)));
        FNavigator->setGeometry(left, 0, columnWidth, height());
    } else if (FShowControlBox) {
        FControlBox->setGeometry(left, 0, columnWidth, height());
    }
    FInLayout = false;
}

void TcxSchedulerSidePane::RowSplitterDragged(const QPoint &APos)
{
    const int monthHeight = std::max(1, FNavigator->MonthSize().height());
    // Keeps room for the splitter and the box's minimum. Example: a height of 600 gives (600 - 6 -
    // 40) / 160 = 3 rows at most.
    const int fitting = std::max(1, (height() - SplitterWidth - ControlBoxMinHeight) / monthHeight);
    // The pointer's y in the pane is the navigator's wanted height.
    const int rows = std::clamp(RoundedCount(APos.y(), monthHeight), 1, fitting);
    // Moves within the same month count cause no relayout.
    if (rows == FNavigator->RowCount())
        return;
    FNavigator->SetRowCount(rows);
    Relayout();
}

void TcxSchedulerSidePane::ColumnSplitterDragged(const QPoint &APos)
{
    const int monthWidth = std::max(1, FNavigator->MonthSize().width());
    // The column's right edge stays; the pointer is where its left edge goes.
    const int wanted = width() - APos.x() - SplitterWidth;
    int fitting = 1;
    if (parentWidget())
        fitting = std::max(1, (parentWidget()->width() - ViewsMinWidth - SplitterWidth) / monthWidth);
    // Example: a width of 366 and APos.x of -150 give 510, which rounds to 3 columns of 180 if
    // they fit.
    const int cols = std::clamp(RoundedCount(wanted, monthWidth), 1, std::max(1, fitting));
    if (cols == FNavigator->ColCount())
        return;
    FNavigator->SetColCount(cols);
    // The width is set first, then the parent's layout is activated, then the children are placed
    // in the new width.
    ApplyWidth();
    // The views give way now, so the next drag step sees the new edge.
    if (parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->activate();
    Relayout();
}
