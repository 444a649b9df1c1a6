#pragma once

// A view that depends on the current day: told when the day changed while a
// data file stays open.
class IVxTimerListener
{
public:
    virtual ~IVxTimerListener() = default;
    // The day changed: refresh what depends on the date.
    virtual void DateChanged() = 0;
    // False postpones the notice to a later tick (a page being edited).
    virtual bool CanProcessDateChangedEventNow() = 0;
};
