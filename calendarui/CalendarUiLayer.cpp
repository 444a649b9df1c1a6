/*
 * Hooks the calendar UI layer into the program: RegisterCalendarUiLayer calls the Register of each
 * view, form, data set, report link and menu factory of the layer. It also puts the holiday import
 * behind the IImportHolidaysForm service through a file-local adapter that forwards to
 * TImportHolidaysForm. The adapter is a namespace-scope object, so the address handed to the
 * service registry stays valid until the program ends.
 */
#include "calendarui/CalendarUiLayer.h"

#include "calendarui/ContactAllFieldsFrame.h"
#include "calendarui/calendarview/CalendarClipboard.h"
#include "calendarui/calendarview/SchedulerReportLink.h"
#include "calendarui/activities/ContactActionsFrame.h"
#include "calendarui/calendarview/SpareCalendarDayCaptions.h"
#include "calendarui/calendarmenus/AttachmentMenuManagerFactory.h"
#include "calendarui/calendarmenus/LabelMenuManagerFactory.h"
#include "calendarui/daterange/DateRangeEventViewDataSet.h"
#include "calendarui/daterange/DateRangeTaskViewDataSet.h"
#include "calendarui/eventeditors/EditEventForm.h"
#include "calendarui/eventlist/EventViewController.h"
#include "calendarui/diary/DiaryNavigatorFrame.h"
#include "calendarui/diary/DiaryViewForm.h"
#include "calendarui/eventlist/EventViewFilterFrame.h"
#include "calendarui/eventlist/EventViewForm.h"
#include "calendarui/eventlist/TaskViewFilterFrame.h"
#include "calendarui/navigator/CalendarsNavigatorFrame.h"
#include "calendarui/reminders/ReminderForm.h"
#include "calendarui/taskeditor/EditTaskForm.h"
#include "calendarui/holidays/ImportHolidaysForm.h"
#include "calendarui/today/SelectEventOrTaskTypeForm.h"
#include "shell/CalendarViewServices.h"
#include "shell/Service.h"

namespace {

// The holiday import for the main window's command.
class TImportHolidaysFormService : public IImportHolidaysForm
{
public:
    // Forwards to the form's static Execute; the adapter adds nothing, and ARemindersChanged goes
    // to the form as the caller passed it.
    bool Execute(QWidget *AOwner, bool &ARemindersChanged) override
    {
        return TImportHolidaysForm::Execute(AOwner, ARemindersChanged);
    }
};

// Static storage: the service registry keeps this object's address, not a copy, so it must outlive
// every use of the service.
TImportHolidaysFormService ImportHolidaysFormService;

} // namespace

void RegisterCalendarUiLayer()
{
    TContactAllFieldsFrame::Register();
    TEditEventForm::Register();
    TDiaryViewForm::Register();
    TDiaryNavigatorFrame::Register();
    TCalendarsNavigatorFrame::Register();
    TEventViewForm::Register();
    TEventViewFilterFrame::Register();
    TTaskViewFilterFrame::Register();
    TEventViewController::Register();
    TDateRangeEventViewDataSet::Register();
    TDateRangeTaskViewDataSet::Register();
    TReminderForm::Register();
    TContactActionsFrame::Register();
    TEditTaskForm::Register();
    TSchedulerReportLink::Register();
    // Registers the address of the file-local adapter above rather than the form itself, since the
    // service interface needs an object.
    TService<IImportHolidaysForm>::Register(&ImportHolidaysFormService);
    TSpareCalendarDayCaptions::Register();
    TLabelMenuManagerFactory::Register();
    TAttachmentMenuManagerFactory::Register();
    // The calendar page's own record clipboard lives as long as the program.
    TCalendarClipboard::Sole();
    TSelectEventOrTaskTypeForm::Register();
}
