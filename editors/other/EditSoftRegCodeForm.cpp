/*
 * Builds the registration-code editor on the shared general page, in the same row-by-row way as
 * the other editors. The code field is a plain edit with a hide box. Unlike the password editors,
 * this box never reads or writes the file setting: ApplyHidePassword clears it and shows the code,
 * and a toggle only changes how the field echoes its text.
 */
#include "editors/other/EditSoftRegCodeForm.h"

#include "editors/KwDBEdit.h"
#include "records/secrets/SoftRegCode.h"

#include <QtWidgets/QCheckBox>

TEditSoftRegCodeForm::TEditSoftRegCodeForm(QWidget *AOwner)
    : TEditOtherInfoBaseForm(AOwner)
{
    setObjectName(QStringLiteral("EditSoftRegCodeForm"));
    setWindowTitle(QStringLiteral("Software Registration Code"));
    edtSoftwareName = AddEdit(QStringLiteral("Software n&ame:"), "edtSoftwareName", "C_SoftwareName");
    edtSoftwareURL = AddButtonEdit(QStringLiteral("Software UR&L:"), "edtSoftwareURL", "C_SoftwareURL",
                                   [this] { edtSoftwareURLPropertiesButtonClick(); });
    edtRegUserName = AddEdit(QStringLiteral("&User name:"), "edtRegUserName", "C_RegUserName");
    edtSoftwareVersion = AddEdit(QStringLiteral("Vers&ion:"), "edtSoftwareVersion", "C_SoftwareVersion");
    // The code uses a plain TkwDBEdit, not a password edit, so the QLineEdit overload of
    // ConfigPasswordCtrl applies to it.
    edtRegCode = AddHideableEdit(QStringLiteral("&Registration code:"), "edtRegCode", "C_RegCode", QStringLiteral("Hide registration code"),
                                 "cbHideRegCode", cbHideRegCode);
    FinishGeneralPage();
    // The connect needs cbHideRegCode, which AddHideableEdit set through its reference parameter.
    connect(cbHideRegCode, &QCheckBox::toggled, this, [this] { cbHideRegCodePropertiesEditValueChanged(); });
    resize(560, 520);
}

TEditSoftRegCodeForm::~TEditSoftRegCodeForm() = default;

const TInfoObjectClass &TEditSoftRegCodeForm::InfoClass()
{
    return static_cast<const TInfoObjectClass &>(TSoftRegCode::ClassType());
}

void TEditSoftRegCodeForm::Register()
{
    RegisterEditInfoForm<TEditSoftRegCodeForm>();
}

void TEditSoftRegCodeForm::UnRegister()
{
    UnRegisterEditInfoForm(InfoClass());
}

QWidget *TEditSoftRegCodeForm::GetFirstFocusControl() const
{
    // Focus starts on the software name.
    return edtSoftwareName;
}

void TEditSoftRegCodeForm::ApplyHidePassword()
{
    // Every record opens with its code in clear; no setting is read.
    const QSignalBlocker blocker(cbHideRegCode);
    // Toggled is blocked, so clearing the box does not run the slot; the field is set directly on
    // the next line.
    cbHideRegCode->setChecked(false);
    ConfigPasswordCtrl(edtRegCode, false);
}

void TEditSoftRegCodeForm::cbHideRegCodePropertiesEditValueChanged()
{
    // The choice is not stored, so it lasts only until ApplyHidePassword clears the box again.
    ConfigPasswordCtrl(edtRegCode, cbHideRegCode->isChecked());
}

void TEditSoftRegCodeForm::edtSoftwareURLPropertiesButtonClick()
{
    // OpenWebAddress ignores blank text.
    OpenWebAddress(edtSoftwareURL->text());
}
