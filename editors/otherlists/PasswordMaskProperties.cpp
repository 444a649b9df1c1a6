/*
 * Implements the masked display of a secret. DisplayText takes the base's text and masks it unless
 * the hide callback returns false. Clone and AssignTo carry the callback over, so copies of the
 * properties mask in the same way.
 */
#include "editors/otherlists/PasswordMaskProperties.h"

#include "ui/dataedit/PasswordUtils.h"

std::unique_ptr<TcxEditProperties> TPasswordMaskProperties::Clone() const
{
    auto copy = std::make_unique<TPasswordMaskProperties>();
    // Copying through AssignTo gives the clone the base's settings and the same hide callback.
    AssignTo(*copy);
    return copy;
}

QString TPasswordMaskProperties::DisplayText(const Variant &AValue) const
{
    const QString text = TcxEditProperties::DisplayText(AValue);
    // Hidden unless the owner says otherwise: a secret never shows by mistake.
    const bool hidden = FHidden ? FHidden() : true;
    // For example, a six-character secret shows as six "*" while it is hidden.
    return hidden ? TPasswordUtils::ConvertToPasswordString(text) : text;
}

void TPasswordMaskProperties::AssignTo(TcxEditProperties &ATarget) const
{
    TcxEditProperties::AssignTo(ATarget);
    // Only a target of this class can hold the callback; other targets receive just the base's
    // settings.
    if (auto *target = qobject_cast<TPasswordMaskProperties *>(&ATarget))
        target->FHidden = FHidden;
}
