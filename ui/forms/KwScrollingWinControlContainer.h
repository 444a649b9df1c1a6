#pragma once

#include "ui/forms/KwScrollingWinControlContainerIntf.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class IkwScrollingWinControl;
class QScrollBar;

// Hosts one widget (a frame) and scrolls it vertically with a scroll bar of its
// own, styled with the program's skin, instead of the widget's own scroll bars.
// The hosted widget is sized to its whole content (or to the container when
// taller) and moved up by the scroll position. The content height is the
// hosted widget's layout size hint (its height for the width when the layout
// has one), or, without a layout, the bottom of its lowest visible child.
//
// The caller places the container (a layout or geometry of its parent).
class TkwScrollingWinControlContainer : public QWidget, public IkwScrollingWinControlContainer
{
    Q_OBJECT

public:
    TkwScrollingWinControlContainer(QWidget *AOwner, IkwScrollingWinControl *AControl);
    ~TkwScrollingWinControlContainer() override;

    void UpdateScrollRange() override;
    int GetScrollPosition() const override { return FCurrentPosition; }
    int GetScrollRange() const override { return FActualRange; }
    void SetScrollingControl(IkwScrollingWinControl *AControl) override;

    QScrollBar *ScrollBar() const { return FScrollBar; }
    QWidget *HostedControl() const { return FHostedControl.data(); }

protected:
    void resizeEvent(QResizeEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;

private:
    void ApplyScrollRange(int AMax);
    void ScrollPositionChanged(int APosition);
    // Places the hosted widget and the scroll bar in the container.
    void ArrangeChildren();
    int MeasureContentHeight() const;
    // The hosted widget's width: the container's less a visible scroll bar.
    int HostedControlWidth() const;

    int FCurrentPosition = 0;
    int FActualRange = 0;
    int FLockCount = 0;
    QPointer<QWidget> FHostedControl;
    IkwScrollingWinControl *FScrollingControl = nullptr;
    QScrollBar *FScrollBar = nullptr; // child, freed with the container
};
