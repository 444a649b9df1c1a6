// Built into the program itself: the calendar and diary views register their
// frames before the program's entry runs, so that the list pages and editors
// find them. Registering only stores makers; nothing of Qt is touched here.
#include "calendarui/CalendarUiLayer.h"

namespace {

struct TCalendarUiProgramStart
{
    TCalendarUiProgramStart() { RegisterCalendarUiLayer(); }
};

const TCalendarUiProgramStart CalendarUiProgramStart;

} // namespace
