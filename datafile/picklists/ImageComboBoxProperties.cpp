/*
 * Holds a combo box's items and drop-down rows and sends each real change through Changed. Changed
 * tells OnChanged at once or, inside an update lock, marks it for the outermost EndUpdate.
 */
#include "datafile/picklists/ImageComboBoxProperties.h"

#include "platform/core/Exception.h"

#include <algorithm>

const TImageComboBoxItem &TImageComboBoxProperties::Item(int AIndex) const
{
    CheckIndex(AIndex, Count());
    return FItems.at(AIndex);
}

int TImageComboBoxProperties::IndexOfValue(const Variant &AValue) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems.at(i).Value == AValue)
            return i;
    return -1;
}

void TImageComboBoxProperties::Clear()
{
    // An already empty list sends no notice.
    if (FItems.isEmpty())
        return;
    FItems.clear();
    Changed();
}

void TImageComboBoxProperties::Add(const QString &ADescription, const Variant &AValue, int AImageIndex)
{
    FItems.append(TImageComboBoxItem{ADescription, AValue, AImageIndex});
    Changed();
}

void TImageComboBoxProperties::SetDropDownRows(int AValue)
{
    // Zero and negative counts become 1, and an unchanged count sends no notice.
    AValue = std::max(1, AValue);
    if (AValue == FDropDownRows)
        return;
    FDropDownRows = AValue;
    Changed();
}

void TImageComboBoxProperties::EndUpdate()
{
    // A surplus EndUpdate is ignored, so the count never drops below 0.
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0 && FChangedWhileUpdating) {
        FChangedWhileUpdating = false;
        if (OnChanged)
            OnChanged();
    }
}

void TImageComboBoxProperties::Changed()
{
    if (FUpdateCount > 0) {
        FChangedWhileUpdating = true;
        return;
    }
    if (OnChanged)
        OnChanged();
}
