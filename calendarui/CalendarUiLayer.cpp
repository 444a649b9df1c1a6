#include "calendarui/CalendarUiLayer.h"

#include "calendarui/ContactAllFieldsFrame.h"
#include "calendarui/reminders/ReminderForm.h"

void RegisterCalendarUiLayer()
{
    TContactAllFieldsFrame::Register();
    TReminderForm::Register();
}
