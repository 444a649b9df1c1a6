/*
 * Specialises the data-aware image combo for colour labels: its properties object sets its own
 * swatch list as the combo's images, and SetItemIndex writes the chosen item into the field at
 * once.
 */
#include "ui/combos/KwDBColorImageComboBox.h"

#include "ui/combos/KwImageComboBoxProperties.h"

TkwDBColorImageComboBox::TkwDBColorImageComboBox(QWidget *AParent)
    : TkwDBImageComboBox(AParent)
    // The swatches replace the shared pictures.
    , FProperties(new TkwImageComboBoxProperties(this))
{
}

TkwDBColorImageComboBox::~TkwDBColorImageComboBox() = default;

void TkwDBColorImageComboBox::SetItemIndex(int AIndex)
{
    setCurrentIndex(AIndex);
    WriteField();
}
