#pragma once

// The calendar controls' date conventions that hold for the whole process:
// the day their weeks start with, as a weekday of Sunday 0 ... Saturday 6.
// The program sets it at start-up from its options.
class TSchedulerFormatController
{
public:
    TSchedulerFormatController() = delete;

    // 0 (Sunday) unless set.
    static int StartOfWeek();
    // Values outside 0..6 are ignored.
    static void SetStartOfWeek(int AValue);
};
