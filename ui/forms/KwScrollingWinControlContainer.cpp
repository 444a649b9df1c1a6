/*
 * Hosts one widget and scrolls it vertically by moving it up inside the container, with a separate
 * scroll bar beside it. UpdateScrollRange measures the content, ApplyScrollRange sets the bar's
 * range, page and value with its signals blocked, and ArrangeChildren places the widget at minus
 * the position. The bar's valueChanged reaches ScrollPositionChanged, which only rearranges.
 * FLockCount is shared by measuring and arranging, so neither can start another measurement while
 * it runs.
 */
#include "ui/forms/KwScrollingWinControlContainer.h"

#include "ui/forms/KwScrollingWinControl.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollBar>

#include <algorithm>

TkwScrollingWinControlContainer::TkwScrollingWinControlContainer(QWidget *AOwner,
                                                                 IkwScrollingWinControl *AControl)
    : QWidget(AOwner)
{
    FScrollBar = new QScrollBar(Qt::Vertical, this);
    FScrollBar->setObjectName(QStringLiteral("ScrollBar"));
    // The bar stays empty and hidden until the first measurement decides whether scrolling is
    // needed.
    FScrollBar->setRange(0, 0);
    FScrollBar->hide();
    connect(FScrollBar, &QScrollBar::valueChanged, this,
            [this](int APosition) { ScrollPositionChanged(APosition); });
    SetScrollingControl(AControl);
}

TkwScrollingWinControlContainer::~TkwScrollingWinControlContainer()
{
    if (FScrollingControl && FHostedControl)
        FScrollingControl->SetContainer(nullptr);
    FScrollingControl = nullptr;
    FHostedControl = nullptr;
}

void TkwScrollingWinControlContainer::SetScrollingControl(IkwScrollingWinControl *AControl)
{
    // Nothing to do when the same control is already hosted, or when null is asked for and none is
    // held.
    if (AControl == FScrollingControl && (AControl == nullptr || FHostedControl))
        return;
    // The old control is told it is detached only while its widget still exists, since
    // FHostedControl is a QPointer and reads null once the widget is destroyed.
    if (FScrollingControl && FHostedControl)
        FScrollingControl->SetContainer(nullptr);
    FScrollingControl = AControl;
    FHostedControl = AControl ? AControl->GetControl() : nullptr;
    FCurrentPosition = 0;
    // A control that yields no widget is not kept, so FScrollingControl is non-null only together
    // with a hosted widget.
    if (!FHostedControl) {
        FScrollingControl = nullptr;
        return;
    }
    AControl->SetContainer(this);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(FHostedControl.data())) {
        // The container does the scrolling, so the scroll area's own bars would only take space.
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    FHostedControl->setParent(this);
    // Qt hides a widget when it is reparented, so it must be shown again.
    FHostedControl->show();
    // The hosted widget is now the newest child and would otherwise cover the bar.
    FScrollBar->raise();
    UpdateScrollRange();
}

int TkwScrollingWinControlContainer::MeasureContentHeight() const
{
    QWidget *control = FHostedControl.data();
    // Callers ensure a hosted widget exists. A height-for-width layout is asked for the width the
    // widget will get, so wrapped content is measured at its real width.
    if (QLayout *layout = control->layout()) {
        if (layout->hasHeightForWidth())
            return layout->totalHeightForWidth(HostedControlWidth());
        return layout->totalSizeHint().height();
    }
    int bottom = 0;
    for (QObject *child : control->children()) {
        if (!child->isWidgetType())
            continue;
        auto *widget = static_cast<QWidget *>(child);
        if (widget->isWindow() || !widget->isVisibleTo(control))
            continue;
        // bottom() is the last pixel row, hence +1: a child at y 10 with height 30 ends at row 39
        // and gives 40.
        bottom = std::max(bottom, widget->geometry().bottom() + 1);
    }
    return bottom;
}

void TkwScrollingWinControlContainer::UpdateScrollRange()
{
    // A call reached while measuring or arranging returns at once, so setting the hosted widget's
    // geometry cannot start a nested pass.
    if (!FHostedControl || !FScrollBar || FLockCount > 0)
        return;
    ++FLockCount;
    // Lowers the lock on every way out.
    struct TUnlock
    {
        int &Count;
        ~TUnlock() { --Count; }
    } unlock{FLockCount};
    ApplyScrollRange(MeasureContentHeight());
    ArrangeChildren();
}

void TkwScrollingWinControlContainer::ApplyScrollRange(int AMax)
{
    const int clientHeight = height();
    FActualRange = AMax;
    // Example: a container 200 high with 500 of content keeps AMax 500 and gets a page of 180, a
    // step of 18 and a range of 0 to 300. With 150 of content, AMax becomes 0, the range 0 to 0
    // and the bar hides.
    if (clientHeight >= AMax)
        AMax = 0; // no scrolling
    const int largeChange = std::max(1, clientHeight * 9 / 10);
    const int smallChange = std::max(1, largeChange / 10);
    int position = FScrollBar->value();
    // The old position is clamped to the new last position, and to 0 when the content is shorter
    // than the container.
    if (position > FActualRange - clientHeight)
        position = FActualRange - clientHeight;
    position = std::max(0, position);
    {
        // Blocked so these changes don't reach ScrollPositionChanged; FCurrentPosition is copied
        // from the bar below instead.
        const QSignalBlocker blocker(FScrollBar);
        // Qt's maximum is the largest position: the content height less the
        // page.
        FScrollBar->setRange(0, AMax == 0 ? 0 : AMax - clientHeight);
        FScrollBar->setPageStep(largeChange);
        FScrollBar->setSingleStep(smallChange);
        FScrollBar->setValue(position);
        FScrollBar->setVisible(clientHeight < AMax);
    }
    FCurrentPosition = FScrollBar->value();
}

void TkwScrollingWinControlContainer::ScrollPositionChanged(int APosition)
{
    // Signals are ignored when no scrolling is possible or the position is unchanged.
    if (FScrollBar->maximum() == 0 || APosition == FCurrentPosition)
        return;
    FCurrentPosition = APosition;
    ArrangeChildren();
}

int TkwScrollingWinControlContainer::HostedControlWidth() const
{
    // isHidden rather than isVisible, so the width is right before the container itself is shown.
    const int barWidth = FScrollBar->isHidden() ? 0 : FScrollBar->sizeHint().width();
    return std::max(0, width() - barWidth);
}

void TkwScrollingWinControlContainer::ArrangeChildren()
{
    if (!FHostedControl)
        return;
    ++FLockCount;
    struct TUnlock
    {
        int &Count;
        ~TUnlock() { --Count; }
    } unlock{FLockCount};
    const int controlWidth = HostedControlWidth();
    // The widget is at least as tall as the container. A position of 120 puts its top 120 pixels
    // above the container's top.
    FHostedControl->setGeometry(0, -FCurrentPosition, controlWidth, std::max(FActualRange, height()));
    if (!FScrollBar->isHidden())
        FScrollBar->setGeometry(controlWidth, 0, width() - controlWidth, height());
}

void TkwScrollingWinControlContainer::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    if (!FHostedControl)
        return;
    // Measure for the new width first (content that wraps grows when
    // narrower), then once more if the scroll bar came or went.
    const bool barWasVisible = !FScrollBar->isHidden();
    UpdateScrollRange();
    // A bar that appeared narrows the hosted widget and one that vanished widens it, which can
    // change the height of wrapped content.
    if (barWasVisible != !FScrollBar->isHidden())
        UpdateScrollRange();
}

void TkwScrollingWinControlContainer::wheelEvent(QWheelEvent *AEvent)
{
    // A turn the hosted widgets left alone scrolls the container.
    if (!FScrollBar->isHidden())
        QCoreApplication::sendEvent(FScrollBar, AEvent);
    else
        AEvent->ignore();
}
