#pragma once

class IkwScrollingWinControl;

// The hosting side of a scrolling container.
class IkwScrollingWinControlContainer
{
public:
    virtual ~IkwScrollingWinControlContainer() = default;
    // Measures the hosted widget's content again and adjusts the scroll bar.
    virtual void UpdateScrollRange() = 0;
    // Pixels scrolled from the top.
    virtual int GetScrollPosition() const = 0;
    // The measured height of the content in pixels.
    virtual int GetScrollRange() const = 0;
    // Hosts another widget; nullptr hosts none.
    virtual void SetScrollingControl(IkwScrollingWinControl *AControl) = 0;
};
