/*
 * Builds the favourite-address editor on the shared general page. It uses the same hide-password
 * wiring as the other password-holding editors, plus a button inside the address field that opens
 * the typed address. The constructor's call order sets the row order. FinishGeneralPage comes
 * after the last field because it puts the comment under whatever rows exist.
 */
#include "editors/other/EditFavoriteURLForm.h"

#include "editors/KwDBEdit.h"
#include "editors/passwordgen/KwDBPasswordEdit.h"
#include "records/secrets/FavoriteURL.h"

#include <QtWidgets/QCheckBox>

TEditFavoriteURLForm::TEditFavoriteURLForm(QWidget *AOwner)
    : TEditOtherInfoBaseForm(AOwner)
{
    setObjectName(QStringLiteral("EditFavoriteURLForm"));
    setWindowTitle(QStringLiteral("Favorite URL"));
    edtTitle = AddEdit(QStringLiteral("T&itle:"), "edtTitle", "C_Title");
    // The lambda captures this, so the button in the edit calls back into
    // edtURLPropertiesButtonClick on this form.
    edtURL = AddButtonEdit(QStringLiteral("&URL:"), "edtURL", "C_URL", [this] { edtURLPropertiesButtonClick(); });
    edtUserName = AddEdit(QStringLiteral("Use&r name:"), "edtUserName", "C_UserName");
    edtPassword = AddPasswordEdit(QStringLiteral("&Password:"), "edtPassword", "C_Password", QStringLiteral("&Hide password"),
                                  "cbHidePassword", cbHidePassword);
    FinishGeneralPage();
    connect(cbHidePassword, &QCheckBox::toggled, this, [this] { cbHidePasswordPropertiesEditValueChanged(); });
    resize(560, 500);
}

TEditFavoriteURLForm::~TEditFavoriteURLForm() = default;

const TInfoObjectClass &TEditFavoriteURLForm::InfoClass()
{
    return static_cast<const TInfoObjectClass &>(TFavoriteURL::ClassType());
}

void TEditFavoriteURLForm::Register()
{
    RegisterEditInfoForm<TEditFavoriteURLForm>();
}

void TEditFavoriteURLForm::UnRegister()
{
    UnRegisterEditInfoForm(InfoClass());
}

QWidget *TEditFavoriteURLForm::GetFirstFocusControl() const
{
    // Focus starts on the address, not the title.
    return edtURL;
}

void TEditFavoriteURLForm::ApplyHidePassword()
{
    // Toggled is blocked so that loading the setting into the box does not save it back through
    // the slot.
    const QSignalBlocker blocker(cbHidePassword);
    cbHidePassword->setChecked(HidePasswordInEdit());
    ConfigPasswordCtrl(edtPassword, cbHidePassword->isChecked());
}

void TEditFavoriteURLForm::cbHidePasswordPropertiesEditValueChanged()
{
    SetHidePasswordInEdit(cbHidePassword->isChecked());
    ConfigPasswordCtrl(edtPassword, cbHidePassword->isChecked());
}

void TEditFavoriteURLForm::edtURLPropertiesButtonClick()
{
    // The field's current text is read, so an address typed but not yet posted still opens; blank
    // text does nothing.
    OpenWebAddress(edtURL->text());
}
