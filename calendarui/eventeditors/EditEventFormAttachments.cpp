// The attachments page of the event editor.
#include "calendarui/eventeditors/EditEventForm.h"

#include "calendarui/eventeditors/EventTaskAttachmentFrame.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QVBoxLayout>

void TEditEventForm::CreateAttachmentFrame()
{
    if (FAttachmentFrame)
        return;
    FAttachmentFrame = CreateForm<TEventTaskAttachmentFrame>(this);
    FAttachmentFrame->setObjectName(QStringLiteral("fraAttachment"));
    FAttachmentFrame->hide();
    // Its access keys act only while its page shows.
    FAttachmentFrame->StripHotKey();
}

void TEditEventForm::InitAttachmentFrame()
{
    // The attachments are the event's, also while one occurrence is edited.
    if (FAttachmentFrame)
        FAttachmentFrame->Initialize(dsInfo());
}

void TEditEventForm::PlaceAttachmentFrame()
{
    if (!FAttachmentFrame || FAttachmentFramePlaced)
        return;
    auto *layout = new QVBoxLayout(tsAttachments);
    layout->setContentsMargins(0, 0, 0, 0);
    FAttachmentFrame->setParent(tsAttachments);
    layout->addWidget(FAttachmentFrame);
    FAttachmentFrame->show();
    FAttachmentFramePlaced = true;
}

void TEditEventForm::SetAttachmentHotKeys(bool AShow)
{
    if (!FAttachmentFrame)
        return;
    if (AShow)
        FAttachmentFrame->UnStripHotKey();
    else
        FAttachmentFrame->StripHotKey();
}

void TEditEventForm::SetAttachmentFrameReadOnly(bool AReadOnly)
{
    if (FAttachmentFrame)
        FAttachmentFrame->SetReadOnly(AReadOnly);
}
