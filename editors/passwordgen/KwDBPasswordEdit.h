#pragma once

#include "ui/combos/KwDBPopupEdit.h"

class TkwPasswordGeneratorForm;

// The password field of the record editors: a text field bound to a text
// column whose drop-down is a password generator of its own, with OK and
// Cancel. The drop-down shows the stored password (when there is one) so
// that the user sees it and may re-generate from there; OK writes the
// drop-down's password into the column, Cancel only closes. The generator
// starts from the user's default options and stores the options left in it
// when the field goes. Hiding the text is the editor's business (the line
// edit's echo mode); the drop-down shows the password as the field does.
class TkwDBPasswordEdit : public TkwDBPopupEdit
{
    Q_OBJECT

public:
    explicit TkwDBPasswordEdit(QWidget *AParent = nullptr);
    ~TkwDBPasswordEdit() override;

    TkwPasswordGeneratorForm *GeneratorForm() const { return FGeneratorForm; }

private:
    void InitGeneratorPopup();
    void GeneratorOKClick();

    TkwPasswordGeneratorForm *FGeneratorForm = nullptr;
};
