/*
 * Keeps one function-local factory instance and publishes it as the IContactActionsFrameFactory
 * service. UnRegister clears the service only while it still points at that instance, so a factory
 * registered by someone else is left alone. New frames are built for the given contact under the
 * given parent, and SetContactID ignores any widget that is not a TContactActionsFrame.
 */
#include "calendarui/activities/ContactActionsFrameFactory.h"

#include "calendarui/activities/ContactActionsFrame.h"
#include "shell/Service.h"
#include "ui/KwCreateForm.h"

namespace {

TContactActionsFrameFactory &SoleContactActionsFrameFactory()
{
    static TContactActionsFrameFactory factory;
    return factory;
}

} // namespace

void TContactActionsFrameFactory::Register()
{
    TService<IContactActionsFrameFactory>::Register(&SoleContactActionsFrameFactory());
}

void TContactActionsFrameFactory::UnRegister()
{
    if (TService<IContactActionsFrameFactory>::Get() == &SoleContactActionsFrameFactory())
        TService<IContactActionsFrameFactory>::Register(nullptr);
}

QWidget *TContactActionsFrameFactory::CreateContactActionsFrame(QWidget *AParent, int AContactID)
{
    return CreateForm<TContactActionsFrame>(AParent, AContactID, AParent);
}

void TContactActionsFrameFactory::SetContactID(QWidget *AFrame, int AContactID)
{
    if (auto *frame = qobject_cast<TContactActionsFrame *>(AFrame))
        frame->SetContactID(AContactID);
}
