/*
 * Clone makes an empty instance and lets AssignTo copy the base settings and the text function, so
 * a cloned row keeps its owner-made text.
 */
#include "calendarui/eventlist/EventFieldTextProperties.h"

std::unique_ptr<TcxEditProperties> TEventFieldTextProperties::Clone() const
{
    auto result = std::make_unique<TEventFieldTextProperties>();
    AssignTo(*result);
    return result;
}

QString TEventFieldTextProperties::DisplayText(const Variant &AValue) const
{
    // Without a function, the base class's text of the value is shown.
    return FText ? FText(AValue) : TcxEditProperties::DisplayText(AValue);
}

void TEventFieldTextProperties::AssignTo(TcxEditProperties &ATarget) const
{
    TcxEditProperties::AssignTo(ATarget);
    // The function is copied only when the target is of this class.
    if (auto *target = dynamic_cast<TEventFieldTextProperties *>(&ATarget))
        target->FText = FText;
}
