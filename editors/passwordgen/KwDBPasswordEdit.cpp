/*
 * Makes a password generator form the drop-down of a data-bound popup edit. The constructor loads
 * the default generator options, creates the form as a child of the field, and connects its OK and
 * Cancel signals and the popup's InitPopup. Each time the drop-down opens, the field's echo mode
 * and text are copied into the form. OK writes the generated password back and closes the
 * drop-down, and the destructor stores the form's options.
 */
#include "editors/passwordgen/KwDBPasswordEdit.h"

#include "editors/passwordgen/KwPasswordGenerator.h"
#include "editors/passwordgen/KwPasswordGeneratorForm.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QLineEdit>

TkwDBPasswordEdit::TkwDBPasswordEdit(QWidget *AParent)
    : TkwDBPopupEdit(AParent)
{
    TkwPasswordGeneratorOptions options;
    LoadDefaultPasswordGeneratorOptions(options);
    FGeneratorForm = CreateForm<TkwPasswordGeneratorForm>(this, options, true);
    FGeneratorForm->PrepareAsDropDown();
    // Connected after the form is created, so each signal has a live sender.
    SetPopupControl(FGeneratorForm);
    connect(FGeneratorForm, &TkwPasswordGeneratorForm::OKClicked, this, &TkwDBPasswordEdit::GeneratorOKClick);
    connect(FGeneratorForm, &TkwPasswordGeneratorForm::CancelClicked, this, &TcxPopupEdit::CloseUp);
    connect(this, &TcxPopupEdit::InitPopup, this, &TkwDBPasswordEdit::InitGeneratorPopup);
}

TkwDBPasswordEdit::~TkwDBPasswordEdit()
{
    // The drop-down goes with the field's children; its options stay.
    if (FGeneratorForm) {
        TkwPasswordGeneratorOptions options = FGeneratorForm->Options();
        StorePasswordGeneratorOptions(options);
    }
}

void TkwDBPasswordEdit::InitGeneratorPopup()
{
    // A password the editor hides stays hidden in the drop-down too.
    FGeneratorForm->edtPassword->setEchoMode(Editor()->echoMode());
    // An empty field leaves the form with whatever password it last held.
    if (!Text().isEmpty())
        FGeneratorForm->SetPassword(Text());
}

void TkwDBPasswordEdit::GeneratorOKClick()
{
    // The value is written into the field before the drop-down closes.
    WriteText(FGeneratorForm->Password());
    CloseUp();
}
