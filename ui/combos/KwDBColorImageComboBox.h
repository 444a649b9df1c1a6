#pragma once

#include "ui/combos/KwDBImageComboBox.h"

class TkwImageComboBoxProperties;

// A data-aware image combo whose items carry colour swatches (the event and
// task labels in C_LabelID). Choosing an item writes its value into the
// field, putting the data set into edit mode; the field's value chooses the
// item (none for a NULL field or a value no item has).
class TkwDBColorImageComboBox : public TkwDBImageComboBox
{
    Q_OBJECT

public:
    explicit TkwDBColorImageComboBox(QWidget *AParent = nullptr);
    ~TkwDBColorImageComboBox() override;

    TkwImageComboBoxProperties *ActiveProperties() const { return FProperties; }
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int AIndex);

private:
    TkwImageComboBoxProperties *FProperties;
};
