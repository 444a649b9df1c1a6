// How the calendar page draws its items: the attachment picture of the
// shared scheduler pictures and the recurrence mark of occurrences.
#include "calendarui/calendarview/CalendarForm.h"

#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "foundation/widgets/ImagesStore.h"
#include "platform/scheduler/Scheduler.h"
#include "ui/theme/ImagesForm.h"

void TCalendarForm::InitEventImages()
{
    if (TImagesForm *images = TImagesForm::Current())
        schdlrMain->SetEventImages(images->ilScheduler);
    schdlrMain->OnInitEventImages = [this](TcxScheduler *, TcxSchedulerEvent *AEvent,
                                           TcxSchedulerEventImages &AImages) {
        if (!FVxCxSchedulerStorage)
            return;
        if (FVxCxSchedulerStorage->GetAttachmentFlag(AEvent))
            AImages.ImageIndexes << TSchedulerImagesStore::ImageIndexOfCalendarAttachmentFlag();
        AImages.ShowRecurrence = FVxCxSchedulerStorage->IsRecurrenceEvent(AEvent);
    };
}
