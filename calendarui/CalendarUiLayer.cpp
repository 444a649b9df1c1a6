#include "calendarui/CalendarUiLayer.h"

#include "calendarui/ContactAllFieldsFrame.h"

void RegisterCalendarUiLayer()
{
    TContactAllFieldsFrame::Register();
}
