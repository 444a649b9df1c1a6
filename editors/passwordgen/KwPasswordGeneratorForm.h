#pragma once

#include "foundation/options/KwPasswordGeneratorOptions.h"
#include "ui/forms/KwBaseForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Password Generator": the generator's options and one password made from
// them, which the user may re-generate, copy or edit by hand. It serves as
// the Tools dialog (only Close) and, with OK and Cancel, as a dialog that
// hands a password back or as the drop-down of a password field.
class TkwPasswordGeneratorForm : public TkwBaseForm
{
    Q_OBJECT

public:
    // Shows the options and generates a first password; AReturnPassword
    // shows OK and Cancel instead of Close.
    TkwPasswordGeneratorForm(QWidget *AOwner, const TkwPasswordGeneratorOptions &AOptions, bool AReturnPassword);
    ~TkwPasswordGeneratorForm() override;

    // Modal, with OK and Cancel, owned by AOwner (else the active form).
    // AOptions always receives the options as left in the dialog; on OK
    // APassword receives the password. True on OK.
    static bool Execute(TkwPasswordGeneratorOptions &AOptions, QString &APassword, QWidget *AOwner = nullptr);
    // The Tools variant, with only Close: AOptions receives the options as
    // left in the dialog.
    static void Execute(TkwPasswordGeneratorOptions &AOptions, QWidget *AOwner = nullptr);

    // The controls' values (taken into the options first).
    TkwPasswordGeneratorOptions Options();
    // The password field's text.
    QString Password() const;
    void SetPassword(const QString &APassword);
    bool ReturnPassword() const { return FReturnPassword; }

    // Turns the dialog into a drop-down placed inside another window: no
    // caption or border, OK is not the default button and neither OK nor
    // Cancel closes the form; they are only announced.
    void PrepareAsDropDown();
    bool IsDropDown() const { return FDropDown; }

    // The options' controls, the password and the buttons.
    QSpinBox *edtPasswordLength = nullptr;
    QCheckBox *cbUppercase = nullptr;
    QCheckBox *cbLowercase = nullptr;
    QCheckBox *cbDigits = nullptr;
    QLabel *lblMinNumberOfDigits = nullptr;
    QSpinBox *edtMinNumberOfDigits = nullptr;
    QCheckBox *cbSpecialCharacters = nullptr;
    QCheckBox *cbExcludeSimilarCharacters = nullptr;
    QLineEdit *edtPassword = nullptr;
    QPushButton *btnGenerate = nullptr;
    QPushButton *btnCopy = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnClose = nullptr;

Q_SIGNALS:
    // OK and Cancel were pressed (also while the form is a dialog).
    void OKClicked();
    void CancelClicked();

private:
    void ShowOptions();
    void TakeOptionsFromControls();
    void Generate();
    void UpdateOKEnabled();
    void cbDigitsClick();
    void btnGenerateClick();
    void btnCopyClick();
    void edtPasswordPropertiesButtonClick();
    void btnOKClick();
    void btnCancelClick();

    TkwPasswordGeneratorOptions FOptions;
    bool FReturnPassword;
    bool FDropDown = false;
    QGroupBox *grpOptions = nullptr;
    QGroupBox *grpPassword = nullptr;
};
