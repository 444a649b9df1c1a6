/*
 * Gives a combo an API for colour-label items. It is owned by the combo and, on construction, sets
 * its own swatch list as the combo's images. New items get a freshly made swatch of their colour,
 * and the remaining calls pass through to the combo.
 */
#include "ui/combos/KwImageComboBoxProperties.h"

#include "platform/editors/CxImageComboBox.h"
#include "ui/combos/KwColorImageList.h"


TkwImageComboBoxProperties::TkwImageComboBoxProperties(TcxImageComboBox *ACombo)
    : QObject(ACombo)
    , FCombo(ACombo)
    , FImages(new TkwColorImageList(this))
{
    FCombo->SetImages(FImages);
}

TkwImageComboBoxProperties::~TkwImageComboBoxProperties() = default;

int TkwImageComboBoxProperties::AddColorImage(TColor AColor)
{
    // Every call appends a new swatch, even for a colour added before.
    return FImages->IndexOfColor(AColor);
}

int TkwImageComboBoxProperties::AddItem(const QString &ADescription, TColor AColor, const QVariant &AValue,
                                        int ATag)
{
    return FCombo->AddItem(ADescription, AValue, AddColorImage(AColor), ATag);
}

void TkwImageComboBoxProperties::ClearItems()
{
    FCombo->ClearItems();
}

void TkwImageComboBoxProperties::BeginUpdate()
{
    // Calls may nest; only the first one turns off painting.
    if (FUpdateCount++ == 0)
        FCombo->setUpdatesEnabled(false);
}

void TkwImageComboBoxProperties::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored. The last matching one turns painting
    // back on and repaints.
    if (FUpdateCount > 0 && --FUpdateCount == 0) {
        FCombo->setUpdatesEnabled(true);
        FCombo->update();
    }
}

int TkwImageComboBoxProperties::AddColorItem(const QString &ADescription, TColor AColor, const Variant &AValue)
{
    return AddItem(ADescription, AColor, AValue);
}

int TkwImageComboBoxProperties::ItemCount() const
{
    return FCombo->count();
}

Variant TkwImageComboBoxProperties::ItemValue(int AIndex) const
{
    return FCombo->ItemValue(AIndex);
}

void TkwImageComboBoxProperties::SetItemDescription(int AIndex, const QString &ADescription)
{
    // An index out of range is ignored.
    if (AIndex >= 0 && AIndex < FCombo->count())
        FCombo->setItemText(AIndex, ADescription);
}

void TkwImageComboBoxProperties::SetDropDownRows(int ARows)
{
    // A count of zero or below becomes one row.
    FCombo->setMaxVisibleItems(qMax(1, ARows));
}

int TkwImageComboBoxProperties::DropDownRows() const
{
    return FCombo->maxVisibleItems();
}

TImageList *TkwImageComboBoxProperties::Images() const
{
    return FImages;
}
