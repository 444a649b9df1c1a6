/*
 * Builds the password generator dialog in code: an options group whose controls mirror a
 * TkwPasswordGeneratorOptions, a password group with the text and its Re-generate and Copy
 * buttons, and a button row where the constructor shows either OK and Cancel or Close alone.
 * Options enter the controls through ShowOptions and return to FOptions only through
 * TakeOptionsFromControls, which Generate and Options call first. OK is enabled while the password
 * text is not empty, whether generated or typed. The static Execute methods run the form modally
 * and always hand the options back; in drop-down mode closing is left to whoever hears OKClicked
 * and CancelClicked.
 */
#include "editors/passwordgen/KwPasswordGeneratorForm.h"

#include "editors/passwordgen/KwPasswordGenerator.h"
#include "foundation/widgets/UIUtils.h"
#include "ui/KwCreateForm.h"
#include "ui/theme/KwIconTheme.h"

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// Page Up and Page Down (and Ctrl with the wheel) step the minimum number
// of digits by two.
class TkwPasswordDigitsSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

    // A page step comes in as ten single steps; dividing by five makes it two, so 10 becomes 2 and
    // -10 becomes -2, while single steps and any other count pass through unchanged.
    void stepBy(int ASteps) override
    {
        if (ASteps == 10 || ASteps == -10)
            ASteps /= 5;
        QSpinBox::stepBy(ASteps);
    }
};

// Names the spin box and sets its range, returning the same pointer so that each spin edit is
// created, set up and stored in one expression; a later setValue outside the range is clamped to
// it.
QSpinBox *PasswordSpinEdit(QSpinBox *AEdit, const char *AName, int AMin, int AMax)
{
    AEdit->setObjectName(QString::fromLatin1(AName));
    AEdit->setRange(AMin, AMax);
    return AEdit;
}

// Creates a check box owned by AParent, which deletes it with itself, and names it after AName;
// PasswordButton below does the same for push buttons.
QCheckBox *PasswordCheckBox(QWidget *AParent, const char *AName, const char *AText)
{
    auto *box = new QCheckBox(QString::fromLatin1(AText), AParent);
    box->setObjectName(QString::fromLatin1(AName));
    return box;
}

QPushButton *PasswordButton(QWidget *AParent, const char *AName, const char *AText)
{
    auto *button = new QPushButton(QString::fromLatin1(AText), AParent);
    button->setObjectName(QString::fromLatin1(AName));
    return button;
}

} // namespace

TkwPasswordGeneratorForm::TkwPasswordGeneratorForm(QWidget *AOwner, const TkwPasswordGeneratorOptions &AOptions,
                                                   bool AReturnPassword)
    : TkwBaseForm(AOwner)
    , FOptions(AOptions)
    , FReturnPassword(AReturnPassword)
{
    setWindowTitle(QStringLiteral("Password Generator"));

    grpOptions = new QGroupBox(QStringLiteral("&Options"), this);
    grpOptions->setObjectName(QStringLiteral("grpOptions"));
    auto *lblPasswordLength = new QLabel(QStringLiteral("Password &Length:"), grpOptions);
    lblPasswordLength->setObjectName(QStringLiteral("lblPasswordLength"));
    // Lengths from 4 to 32: a stored length of 100 is shown, and so generated, as 32, since
    // Generate reads the length back from this control.
    edtPasswordLength = PasswordSpinEdit(new QSpinBox(grpOptions), "edtPasswordLength", 4, 32);
    lblPasswordLength->setBuddy(edtPasswordLength);
    cbUppercase = PasswordCheckBox(grpOptions, "cbUppercase", "&A-Z");
    cbLowercase = PasswordCheckBox(grpOptions, "cbLowercase", "a-&z");
    cbDigits = PasswordCheckBox(grpOptions, "cbDigits", "&0-9");
    lblMinNumberOfDigits = new QLabel(QStringLiteral("Minimum number of &digits:"), grpOptions);
    lblMinNumberOfDigits->setObjectName(QStringLiteral("lblMinNumberOfDigits"));
    // The digits spin edit pages in steps of two; its range of 1 to 10 clamps the stored minimum
    // the same way the length is clamped.
    edtMinNumberOfDigits =
        PasswordSpinEdit(new TkwPasswordDigitsSpinBox(grpOptions), "edtMinNumberOfDigits", 1, 10);
    lblMinNumberOfDigits->setBuddy(edtMinNumberOfDigits);
    cbSpecialCharacters = PasswordCheckBox(grpOptions, "cbSpecialCharacters", "&Special characters");
    cbExcludeSimilarCharacters = PasswordCheckBox(grpOptions, "cbExcludeSimilarCharacters",
                                                  "&Exclude similar characters");

    // Row 0 holds the length, row 1 the three class check boxes side by side, row 2 the minimum
    // digits and rows 3 and 4 the remaining check boxes across both columns; stretching column 1
    // keeps the spin edits at their own width beside their labels.
    auto *optionsLayout = new QGridLayout(grpOptions);
    optionsLayout->addWidget(lblPasswordLength, 0, 0);
    optionsLayout->addWidget(edtPasswordLength, 0, 1, Qt::AlignLeft);
    auto *classes = new QHBoxLayout;
    classes->addWidget(cbUppercase);
    classes->addWidget(cbLowercase);
    classes->addWidget(cbDigits);
    classes->addStretch();
    optionsLayout->addLayout(classes, 1, 0, 1, 2);
    optionsLayout->addWidget(lblMinNumberOfDigits, 2, 0);
    optionsLayout->addWidget(edtMinNumberOfDigits, 2, 1, Qt::AlignLeft);
    optionsLayout->addWidget(cbSpecialCharacters, 3, 0, 1, 2);
    optionsLayout->addWidget(cbExcludeSimilarCharacters, 4, 0, 1, 2);
    optionsLayout->setColumnStretch(1, 1);

    grpPassword = new QGroupBox(QStringLiteral("&Password"), this);
    grpPassword->setObjectName(QStringLiteral("grpPassword"));
    edtPassword = new QLineEdit(grpPassword);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    // Similar characters are told apart more easily in a fixed font.
    edtPassword->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Room for the longest password the spin edit offers, beside the button.
    edtPassword->setMinimumWidth(edtPassword->fontMetrics().horizontalAdvance(QString(32, QLatin1Char('W')))
                                 + 2 * edtPassword->fontMetrics().height() + 8);
    // The copy icon inside the field triggers edtPasswordPropertiesButtonClick, which copies just
    // as the Copy button does.
    QAction *copyAction = edtPassword->addAction(TkwIconTheme::Icon(QStringLiteral("edit-copy")),
                                                 QLineEdit::TrailingPosition);
    copyAction->setObjectName(QStringLiteral("actPasswordCopy"));
    copyAction->setText(QStringLiteral("Copy"));
    btnGenerate = PasswordButton(grpPassword, "btnGenerate", "&Re-generate");
    btnCopy = PasswordButton(grpPassword, "btnCopy", "&Copy");
    auto *passwordLayout = new QVBoxLayout(grpPassword);
    passwordLayout->addWidget(edtPassword);
    auto *passwordButtons = new QHBoxLayout;
    passwordButtons->addStretch();
    passwordButtons->addWidget(btnGenerate);
    passwordButtons->addWidget(btnCopy);
    passwordLayout->addLayout(passwordButtons);

    btnOK = PasswordButton(this, "btnOK", "OK");
    btnCancel = PasswordButton(this, "btnCancel", "Cancel");
    btnClose = PasswordButton(this, "btnClose", "Close");
    // Cancel and Close take the same place: only one of them shows.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grpOptions);
    layout->addWidget(grpPassword);
    layout->addLayout(buttons);
    // The window is held at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // toggled fires only when the checked state changes, which is why ShowOptions also calls
    // cbDigitsClick directly.
    connect(cbDigits, &QCheckBox::toggled, this, &TkwPasswordGeneratorForm::cbDigitsClick);
    connect(btnGenerate, &QPushButton::clicked, this, &TkwPasswordGeneratorForm::btnGenerateClick);
    connect(btnCopy, &QPushButton::clicked, this, &TkwPasswordGeneratorForm::btnCopyClick);
    connect(copyAction, &QAction::triggered, this, &TkwPasswordGeneratorForm::edtPasswordPropertiesButtonClick);
    connect(btnOK, &QPushButton::clicked, this, &TkwPasswordGeneratorForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TkwPasswordGeneratorForm::btnCancelClick);
    // Close rejects straight away and, unlike Cancel, emits no CancelClicked.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // A password typed by hand counts as much as a generated one.
    connect(edtPassword, &QLineEdit::textChanged, this, &TkwPasswordGeneratorForm::UpdateOKEnabled);

    // Which buttons show depends only on AReturnPassword; OK is the default button only where it
    // is shown.
    btnOK->setVisible(FReturnPassword);
    btnCancel->setVisible(FReturnPassword);
    btnClose->setVisible(!FReturnPassword);
    btnOK->setDefault(FReturnPassword);
    // ShowOptions must come before Generate, which reads the options back from the controls it
    // fills.
    ShowOptions();
    Generate();
    btnCopy->setFocus();
}

TkwPasswordGeneratorForm::~TkwPasswordGeneratorForm() = default;

void TkwPasswordGeneratorForm::ShowOptions()
{
    // Values outside a spin edit's range are clamped here, so the controls may show other values
    // than FOptions holds until the next TakeOptionsFromControls.
    edtPasswordLength->setValue(FOptions.PasswordLength);
    cbUppercase->setChecked(FOptions.IncludeUppercase);
    cbLowercase->setChecked(FOptions.IncludeLowercase);
    cbDigits->setChecked(FOptions.IncludeDigits);
    edtMinNumberOfDigits->setValue(FOptions.MinNumberOfDigits);
    cbSpecialCharacters->setChecked(FOptions.IncludeSpecialCharacters);
    cbExcludeSimilarCharacters->setChecked(FOptions.ExcludeSimilarCharacters);
    // Called directly because setChecked does not emit toggled when the check box already had that
    // state, and the digits controls must still follow it.
    cbDigitsClick();
}

void TkwPasswordGeneratorForm::TakeOptionsFromControls()
{
    FOptions.PasswordLength = edtPasswordLength->value();
    FOptions.IncludeUppercase = cbUppercase->isChecked();
    FOptions.IncludeLowercase = cbLowercase->isChecked();
    FOptions.IncludeDigits = cbDigits->isChecked();
    FOptions.MinNumberOfDigits = edtMinNumberOfDigits->value();
    FOptions.IncludeSpecialCharacters = cbSpecialCharacters->isChecked();
    FOptions.ExcludeSimilarCharacters = cbExcludeSimilarCharacters->isChecked();
}

TkwPasswordGeneratorOptions TkwPasswordGeneratorForm::Options()
{
    // Reads the controls first, so options changed but not yet used for a password are still
    // returned; hence the method is not const.
    TakeOptionsFromControls();
    return FOptions;
}

QString TkwPasswordGeneratorForm::Password() const
{
    return edtPassword->text();
}

void TkwPasswordGeneratorForm::SetPassword(const QString &APassword)
{
    edtPassword->setText(APassword);
}

void TkwPasswordGeneratorForm::PrepareAsDropDown()
{
    // FDropDown makes btnOKClick and btnCancelClick only emit their signals. Clearing default and
    // auto-default keeps Enter from pressing OK or Cancel, and focus given to the form goes on to
    // the Copy button.
    FDropDown = true;
    setWindowTitle(QString());
    setWindowFlags(Qt::Widget);
    btnOK->setDefault(false);
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    setFocusProxy(btnCopy);
}

void TkwPasswordGeneratorForm::Generate()
{
    // What the controls show is what the password is made of (options
    // read from the settings may lie outside the spin edits' ranges).
    TakeOptionsFromControls();
    edtPassword->setText(TkwPasswordGenerator::Generate(FOptions));
    // Called directly so that OK also follows an empty result, which the generator gives when no
    // character class is chosen.
    UpdateOKEnabled();
}

void TkwPasswordGeneratorForm::UpdateOKEnabled()
{
    // OK is enabled exactly while there is a password to hand back.
    btnOK->setEnabled(!edtPassword->text().isEmpty());
}

void TkwPasswordGeneratorForm::cbDigitsClick()
{
    lblMinNumberOfDigits->setEnabled(cbDigits->isChecked());
    edtMinNumberOfDigits->setEnabled(cbDigits->isChecked());
}

void TkwPasswordGeneratorForm::btnGenerateClick()
{
    Generate();
}

void TkwPasswordGeneratorForm::btnCopyClick()
{
    // An empty password is not copied, so the clipboard keeps what it held.
    if (!edtPassword->text().isEmpty())
        QGuiApplication::clipboard()->setText(edtPassword->text());
}

void TkwPasswordGeneratorForm::edtPasswordPropertiesButtonClick()
{
    // The field's copy icon and the Copy button share one behaviour.
    btnCopyClick();
}

void TkwPasswordGeneratorForm::btnOKClick()
{
    // Checks the text again, so neither OKClicked nor accept follows for an empty password.
    if (edtPassword->text().isEmpty())
        return;
    // The signal goes out before the dialog is accepted; in drop-down mode it is the only result,
    // and its listener decides what closes.
    Q_EMIT OKClicked();
    if (!FDropDown)
        accept();
}

void TkwPasswordGeneratorForm::btnCancelClick()
{
    Q_EMIT CancelClicked();
    if (!FDropDown)
        reject();
}

bool TkwPasswordGeneratorForm::Execute(TkwPasswordGeneratorOptions &AOptions, QString &APassword, QWidget *AOwner)
{
    // The form belongs to the unique_ptr and is deleted when Execute returns, after its options
    // and password have been read.
    std::unique_ptr<TkwPasswordGeneratorForm> form(
        CreateForm<TkwPasswordGeneratorForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AOptions, true));
    const bool ok = form->ShowModal() == QDialog::Accepted;
    // The options are read back after Cancel too, so changes to them persist either way; only the
    // password depends on OK.
    AOptions = form->Options();
    if (ok)
        APassword = form->Password();
    return ok;
}

void TkwPasswordGeneratorForm::Execute(TkwPasswordGeneratorOptions &AOptions, QWidget *AOwner)
{
    std::unique_ptr<TkwPasswordGeneratorForm> form(
        CreateForm<TkwPasswordGeneratorForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AOptions, false));
    // The modal result is ignored: with only Close, the options are the one thing handed back.
    form->ShowModal();
    AOptions = form->Options();
}
