/*
 * Gives the default behaviour of edit properties: the value's own text, no picture, and a copy of
 * alignment and read-only state that derived classes extend through AssignTo.
 */
#include "platform/grid/EditProperties.h"

TcxEditProperties::~TcxEditProperties() = default;

std::unique_ptr<TcxEditProperties> TcxEditProperties::Clone() const
{
    // This builds the base class, so a derived class keeps its own type in the copy only by
    // overriding Clone as well.
    auto copy = std::make_unique<TcxEditProperties>();
    AssignTo(*copy);
    return copy;
}

QString TcxEditProperties::DisplayText(const Variant &AValue) const
{
    return AValue.isNull() ? QString() : AValue.toString();
}

QIcon TcxEditProperties::DisplayIcon(const Variant &AValue) const
{
    (void)AValue;
    return QIcon();
}

void TcxEditProperties::SetAlignmentOrd(int AValue)
{
    // Ordinals outside the enumeration's range, such as one from a stored property, leave the
    // alignment as it was.
    if (AValue >= 0 && AValue <= static_cast<int>(TcxAlignmentHorz::taCenter))
        FAlignment = static_cast<TcxAlignmentHorz>(AValue);
}

void TcxEditProperties::AssignTo(TcxEditProperties &ATarget) const
{
    ATarget.FAlignment = FAlignment;
    ATarget.FReadOnly = FReadOnly;
}
