#pragma once

class IkwScrollingWinControlContainer;
class QWidget;

// The hosted side of a scrolling container: a widget whose content the
// container scrolls (the navigator panes of the main window).
class IkwScrollingWinControl
{
public:
    virtual ~IkwScrollingWinControl() = default;
    // The hosted widget itself.
    virtual QWidget *GetControl() = 0;
    // The container hosting it; nullptr detaches.
    virtual void SetContainer(IkwScrollingWinControlContainer *AContainer) = 0;
};
