/*
 * Maps a stored value to an image combo box item's description and icon, and copies these settings
 * between property objects. IndexOfValue finds the first matching item, and DisplayText and
 * DisplayIcon both look values up through it. Clone builds a fresh object and fills it through
 * AssignTo.
 */
#include "platform/grid/ImageComboBoxEditProperties.h"

#include "platform/graphics/ImageList.h"

std::unique_ptr<TcxEditProperties> TcxImageComboBoxProperties::Clone() const
{
    auto copy = std::make_unique<TcxImageComboBoxProperties>();
    AssignTo(*copy);
    return copy;
}

int TcxImageComboBoxProperties::IndexOfValue(const Variant &AValue) const
{
    if (AValue.isNull())
        return -1;
    for (int i = 0; i < FItems.size(); ++i) {
        const Variant &value = FItems.at(i).Value;
        if (value.isNull())
            continue;
        bool leftIsNumber = false;
        bool rightIsNumber = false;
        const double left = value.toDouble(&leftIsNumber);
        const double right = AValue.toDouble(&rightIsNumber);
        // When both sides convert to numbers they compare as numbers, so 1 matches "1.0";
        // otherwise they compare as text.
        if (leftIsNumber && rightIsNumber ? left == right : value.toString() == AValue.toString())
            return i;
    }
    return -1;
}

QString TcxImageComboBoxProperties::DisplayText(const Variant &AValue) const
{
    if (!FShowDescriptions)
        return QString();
    const int index = IndexOfValue(AValue);
    return index < 0 ? QString() : FItems.at(index).Description;
}

QIcon TcxImageComboBoxProperties::DisplayIcon(const Variant &AValue) const
{
    const int index = IndexOfValue(AValue);
    if (!FImages)
        return QIcon();
    // With no matching item, the default image is used only for a non-null value and a default
    // index of 0 or more.
    if (index < 0)
        return FDefaultImageIndex >= 0 && !AValue.isNull() ? FImages->Icon(FDefaultImageIndex) : QIcon();
    return FImages->Icon(FItems.at(index).ImageIndex);
}

void TcxImageComboBoxProperties::AssignTo(TcxEditProperties &ATarget) const
{
    TcxEditProperties::AssignTo(ATarget);
    // Only another image combo box takes the items and images; other kinds get just the base
    // settings.
    if (auto *target = qobject_cast<TcxImageComboBoxProperties *>(&ATarget)) {
        target->FItems = FItems;
        target->FShowDescriptions = FShowDescriptions;
        target->FImages = FImages;
        target->FDefaultImageIndex = FDefaultImageIndex;
    }
}
