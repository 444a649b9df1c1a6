// The attachments page of the event editor.
#include "calendarui/eventeditors/EditEventForm.h"

void TEditEventForm::InitAttachmentFrame()
{
}

void TEditEventForm::PlaceAttachmentFrame()
{
}

void TEditEventForm::SetAttachmentHotKeys(bool AShow)
{
    (void)AShow;
}

void TEditEventForm::SetAttachmentFrameReadOnly(bool AReadOnly)
{
    (void)AReadOnly;
}
