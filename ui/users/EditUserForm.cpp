/*
 * A dialog that adds a server user or edits one, together with the user's department, job title
 * and access rights. AfterConstruction sets the translated labels and calls LoadUser, which reads
 * the TUser for the given ID and chooses the mode. A saved user whose name exists on the server is
 * edited without password fields; any other user is added with a password typed twice. The rights
 * list is rebuilt from CEditUserRightItems whenever the access choice changes. OkClicked writes
 * the server user through TUserManager, then the domain object, then the rights mask. Execute
 * hands back the resulting ID.
 */
#include "ui/users/EditUserForm.h"

#include "datafile/users/User.h"
#include "datafile/users/UserGateway.h"
#include "datafile/users/UserManager.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/text/StrUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "ui/KwCreateForm.h"

#include <QtGui/QValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// One right the list offers: its bit in the rights record and its caption.
struct TEditUserRightItem
{
    // Member pointers let one table row both fill a list item (Text for the caption, Get for its
    // tick) and give the bit mask that Set produces.
    bool (TUserRightsRecord::*Get)() const;
    void (TUserRightsRecord::*Set)(bool);
    QString (TVxRSStore::*Text)() const;
};

// Row order is the list's order; the SetCanEditOtherUsersData row is left out for standard users
// (see FillRights).
const TEditUserRightItem CEditUserRightItems[] = {
    {&TUserRightsRecord::CanEditPublicData, &TUserRightsRecord::SetCanEditPublicData,
     &TVxRSStore::UserRights_EditPublicData},
    {&TUserRightsRecord::CanEditOtherUsersData, &TUserRightsRecord::SetCanEditOtherUsersData,
     &TVxRSStore::UserRights_EditOtherUsersData},
    {&TUserRightsRecord::CanEditGroup, &TUserRightsRecord::SetCanEditGroup, &TVxRSStore::UserRights_EditGroup},
    {&TUserRightsRecord::CanEditCategory, &TUserRightsRecord::SetCanEditCategory,
     &TVxRSStore::UserRights_EditCategory},
    {&TUserRightsRecord::CanImportData, &TUserRightsRecord::SetCanImportData, &TVxRSStore::UserRights_ImportData},
    {&TUserRightsRecord::CanExportData, &TUserRightsRecord::SetCanExportData, &TVxRSStore::UserRights_ExportData},
    {&TUserRightsRecord::CanPrintData, &TUserRightsRecord::SetCanPrintData, &TVxRSStore::UserRights_PrintData},
    {&TUserRightsRecord::CanDeleteRecycleBinData, &TUserRightsRecord::SetCanDeleteRecycleBinData,
     &TVxRSStore::UserRights_DeleteRecycleBinData},
};

// The bit mask of a right, kept with its list item.
quint32 EditUserRightMask(const TEditUserRightItem &AItem)
{
    // The value of a default record with only this right set; FillRights stores it on the item and
    // RightsValue ORs it back in.
    TUserRightsRecord rights;
    (rights.*AItem.Set)(true);
    return rights.Value();
}

// A server user name: no blanks, nothing beyond ASCII; letters in capitals.
class TUsernameValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Returning Invalid makes the line edit refuse the keystroke or paste and emit inputRejected,
    // which shows the hint; one blank or any character above code 127 rejects the whole input.
    State validate(QString &AInput, int &APos) const override
    {
        (void)APos;
        for (const QChar c : AInput)
            if (c == u' ' || c.unicode() > 127)
                return Invalid;
        // Accepted text turns to capitals while it is typed, "sysdba" becoming "SYSDBA"; ASCII
        // keeps its length, so APos stays valid.
        AInput = AInput.toUpper();
        return Acceptable;
    }
};

QLineEdit *NewEdit(QWidget *AParent, const QString &AName, bool APassword = false)
{
    auto *edit = new QLineEdit(AParent);
    edit->setObjectName(AName);
    if (APassword)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QLabel *NewEditUserLabel(QWidget *AParent, const QString &AName, const QString &AText, QWidget *ABuddy)
{
    auto *label = new QLabel(AText, AParent);
    label->setObjectName(AName);
    label->setBuddy(ABuddy);
    return label;
}

QString ContactFormLabel(const QString &AName, const QString &AEnglish)
{
    // The department and job-title captions reuse the contact form's translated labels, with the
    // hotkey marker stripped; AEnglish is passed as the default value.
    return TStrUtils::StripHotkey(
        TkwMultiLang::Sole()->GetSectionValue(QStringLiteral("TEditContactForm"), AName, AEnglish));
}

} // namespace

TEditUserForm::TEditUserForm(QWidget *AOwner, int AUserID)
    : TkwBaseForm(AOwner)
    , FUserID(AUserID)
{
    // LoadUser replaces this title with the add or edit caption.
    setWindowTitle(QStringLiteral("User"));
    edtUsername = NewEdit(this, QStringLiteral("edtUsername"));
    edtUsername->setValidator(new TUsernameValidator(edtUsername));
    // At most 31 characters; the validator keeps blanks and non-ASCII out.
    edtUsername->setMaxLength(31);
    lblUsername = NewEditUserLabel(this, QStringLiteral("lblUsername"), QStringLiteral("&Username:"), edtUsername);
    lblUsernameHint = new QLabel(
        QStringLiteral("A user name holds the letters A to Z, digits and other ASCII signs, but no blanks and no "
                       "accented or other letters."),
        this);
    lblUsernameHint->setObjectName(QStringLiteral("lblUsernameHint"));
    lblUsernameHint->setWordWrap(true);
    // Hidden until a keystroke is rejected; SetFixedSize then grows the dialog to make room for
    // it.
    lblUsernameHint->hide();
    edtFullName = NewEdit(this, QStringLiteral("edtFullName"));
    lblFullName = NewEditUserLabel(this, QStringLiteral("lblFullName"), QStringLiteral("&Full name:"), edtFullName);
    edtPassword = NewEdit(this, QStringLiteral("edtPassword"), true);
    lblPassword = NewEditUserLabel(this, QStringLiteral("lblPassword"), QStringLiteral("&Password:"), edtPassword);
    edtConfirm = NewEdit(this, QStringLiteral("edtConfirm"), true);
    lblConfirm = NewEditUserLabel(this, QStringLiteral("lblConfirm"), QStringLiteral("&Confirm:"), edtConfirm);
    edtDepartment = NewEdit(this, QStringLiteral("edtDepartment"));
    lblDepartment = NewEditUserLabel(this, QStringLiteral("lblDepartment"), QString(), edtDepartment);
    edtJobTitle = NewEdit(this, QStringLiteral("edtJobTitle"));
    lblJobTitle = NewEditUserLabel(this, QStringLiteral("lblJobTitle"), QString(), edtJobTitle);
    cbActive = new QCheckBox(QStringLiteral("&Active"), this);
    cbActive->setObjectName(QStringLiteral("cbActive"));

    gbAccessRights = new QGroupBox(QStringLiteral("Access rights"), this);
    gbAccessRights->setObjectName(QStringLiteral("gbAccessRights"));
    rbStandardAccess = new QRadioButton(QStringLiteral("Access to p&rivate data only"), gbAccessRights);
    rbStandardAccess->setObjectName(QStringLiteral("rbStandardAccess"));
    rbSuperAccess = new QRadioButton(QStringLiteral("Access to all &users' data"), gbAccessRights);
    rbSuperAccess->setObjectName(QStringLiteral("rbSuperAccess"));
    btnAdvanced = new QPushButton(QStringLiteral("A&dvanced >>"), gbAccessRights);
    btnAdvanced->setObjectName(QStringLiteral("btnAdvanced"));
    btnAdvanced->setAutoDefault(false);
    cbReadOnly = new QCheckBox(QStringLiteral("Read &only"), gbAccessRights);
    cbReadOnly->setObjectName(QStringLiteral("cbReadOnly"));
    auto *groupLayout = new QGridLayout(gbAccessRights);
    groupLayout->addWidget(rbStandardAccess, 0, 0);
    groupLayout->addWidget(rbSuperAccess, 1, 0);
    groupLayout->addWidget(cbReadOnly, 2, 0);
    groupLayout->addWidget(btnAdvanced, 2, 1, Qt::AlignRight);

    lbUserRights = new QListWidget(this);
    lbUserRights->setObjectName(QStringLiteral("lbUserRights"));
    lbUserRights->setMinimumWidth(200);
    lblUserRights = NewEditUserLabel(this, QStringLiteral("lblUserRights"), QStringLiteral("U&ser rights:"), lbUserRights);

    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *fields = new QGridLayout;
    int row = 0;
    // Each pair fills one grid row; the hint's row has no label and sits under the name field
    // only.
    for (auto [label, edit] : {std::pair<QLabel *, QWidget *>{lblUsername, edtUsername}, {nullptr, lblUsernameHint},
                               {lblFullName, edtFullName}, {lblPassword, edtPassword}, {lblConfirm, edtConfirm},
                               {lblDepartment, edtDepartment}, {lblJobTitle, edtJobTitle}}) {
        if (label)
            fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
        ++row;
    }
    // Active and the access group take the two rows after the seven field rows, rows 7 and 8.
    fields->addWidget(cbActive, row++, 1);
    fields->addWidget(gbAccessRights, row++, 0, 1, 2);
    fields->setColumnMinimumWidth(1, 240);
    auto *rights = new QVBoxLayout;
    rights->addWidget(lblUserRights);
    rights->addWidget(lbUserRights);
    auto *columns = new QHBoxLayout;
    columns->addLayout(fields);
    columns->addSpacing(12);
    columns->addLayout(rights);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The rights list starts hidden; Advanced shows it and hides it again.
    lblUserRights->hide();
    lbUserRights->hide();

    connect(edtUsername, &QLineEdit::textChanged, this, &TEditUserForm::UpdateOkEnabled);
    connect(edtUsername, &QLineEdit::inputRejected, this, [this] {
        // A saved user's name is read-only, so the hint is shown only while a new name is typed.
        if (!edtUsername->isReadOnly())
            lblUsernameHint->show();
    });
    connect(edtPassword, &QLineEdit::textChanged, this, &TEditUserForm::UpdateOkEnabled);
    connect(edtConfirm, &QLineEdit::textChanged, this, &TEditUserForm::UpdateOkEnabled);
    connect(rbStandardAccess, &QRadioButton::clicked, this, &TEditUserForm::AccessChanged);
    connect(rbSuperAccess, &QRadioButton::clicked, this, &TEditUserForm::AccessChanged);
    connect(btnAdvanced, &QPushButton::clicked, this, &TEditUserForm::AdvancedClicked);
    connect(btnOk, &QPushButton::clicked, this, &TEditUserForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TEditUserForm::~TEditUserForm() = default;

void TEditUserForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    lblDepartment->setText(ContactFormLabel(QStringLiteral("lblDepartment1"), QStringLiteral("Department:")));
    lblJobTitle->setText(ContactFormLabel(QStringLiteral("lblWorkPosition"), QStringLiteral("Job Title:")));
    LoadUser();
}

void TEditUserForm::LoadUser()
{
    std::unique_ptr<TUser> user = TDomainObject::New<TUser>(FUserID);
    // saved needs both a non-null ID and a TUser that is not new; otherwise the dialog adds a
    // user.
    const bool saved = FUserID != NullID && !user->IsNew();
    // A user in the file whose name is missing on the server is added again, with password fields,
    // while its name stays read-only because saved is true.
    FEditMode = saved && TUserManager::ServerUserExists(user->GetName());
    edtUsername->setText(user->GetName());
    edtFullName->setText(user->FullName());
    edtDepartment->setText(user->Department());
    edtJobTitle->setText(user->JobTitle());
    rbStandardAccess->setChecked(!user->Super());
    rbSuperAccess->setChecked(user->Super());
    cbActive->setChecked(user->Active());
    const TUserRightsRecord &rights = user->UserRightsRecord();
    // Read only is the inverse of CanEditData; RightsValue writes it back the same way.
    cbReadOnly->setChecked(!rights.CanEditData());
    FillRights(rights, user->Super());
    if (saved) {
        edtUsername->setReadOnly(true);
        edtFullName->setFocus();
    } else {
        edtUsername->setFocus();
    }
    // For SYSDBA the access choice, Active, Read only and the rights list are disabled, so only
    // the text fields can change.
    if (user->SYSDBA()) {
        for (QWidget *w : {static_cast<QWidget *>(rbStandardAccess), static_cast<QWidget *>(rbSuperAccess),
                           static_cast<QWidget *>(cbActive), static_cast<QWidget *>(cbReadOnly),
                           static_cast<QWidget *>(lbUserRights)})
            w->setEnabled(false);
    }
    setWindowTitle(FEditMode ? TVxRSStore::Sole()->EditUserCaption() : TVxRSStore::Sole()->AddUserCaption());
    // The password rows appear only when adding; ModifyUser takes no password.
    for (QWidget *w : {static_cast<QWidget *>(lblPassword), static_cast<QWidget *>(edtPassword),
                       static_cast<QWidget *>(lblConfirm), static_cast<QWidget *>(edtConfirm)})
        w->setVisible(!FEditMode);
    UpdateOkEnabled();
}

void TEditUserForm::FillRights(const TUserRightsRecord &ARights, bool AWithOtherUsersData)
{
    lbUserRights->clear();
    for (const TEditUserRightItem &right : CEditUserRightItems) {
        // The row is recognised by its setter pointer; a standard user's list has seven items and
        // a super user's list has eight.
        if (right.Set == &TUserRightsRecord::SetCanEditOtherUsersData && !AWithOtherUsersData)
            continue;
        auto *item = new QListWidgetItem((TVxRSStore::Sole()->*right.Text)(), lbUserRights);
        // The mask is kept in Qt::UserRole for RightsValue.
        item->setData(Qt::UserRole, EditUserRightMask(right));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState((ARights.*right.Get)() ? Qt::Checked : Qt::Unchecked);
    }
}

quint32 TEditUserForm::RightsValue() const
{
    // Starts from the basic rights, sets CanEditData from Read only, then ORs in the mask of each
    // ticked item; an unticked item clears nothing, so a right that BasicRightsValue already holds
    // stays set whatever the list shows.
    TUserRightsRecord rights(TUserRightsRecord::BasicRightsValue);
    rights.SetCanEditData(!cbReadOnly->isChecked());
    for (int i = 0; i < lbUserRights->count(); ++i) {
        const QListWidgetItem *item = lbUserRights->item(i);
        if (item->checkState() == Qt::Checked)
            rights.SetValue(rights.Value() | item->data(Qt::UserRole).toUInt());
    }
    return rights.Value();
}

QString TEditUserForm::Username() const
{
    // Trimmed and upper-cased again because the setText in LoadUser does not go through the
    // validator.
    return edtUsername->text().trimmed().toUpper();
}

void TEditUserForm::UpdateOkEnabled()
{
    bool enabled = !Username().isEmpty();
    // In edit mode the hidden password fields are not checked; adding needs a non-empty password
    // typed the same way twice.
    if (!FEditMode)
        enabled = enabled && !edtPassword->text().isEmpty() && edtPassword->text() == edtConfirm->text();
    btnOk->setEnabled(enabled);
}

void TEditUserForm::AccessChanged()
{
    const bool super = rbSuperAccess->isChecked();
    // Switching access drops the user's ticks: the list is refilled with the default rights for
    // that access, while Read only keeps its state.
    FillRights(TUserRightsRecord(TUserRightsRecord::DefaultRights(false, super)), super);
}

void TEditUserForm::AdvancedClicked()
{
    // The toggle follows the list's current visibility, and the button text names what the next
    // click will do.
    const bool show = !lbUserRights->isVisible();
    lblUserRights->setVisible(show);
    lbUserRights->setVisible(show);
    btnAdvanced->setText(show ? TVxRSStore::Sole()->AdvancedButtonToHide() : TVxRSStore::Sole()->AdvancedButtonToShow());
}

void TEditUserForm::FocusUsername()
{
    edtUsername->setFocus();
    edtUsername->selectAll();
}

void TEditUserForm::OkClicked()
{
    const QString name = Username();
    if (!FEditMode) {
        // A name counts as a duplicate only when it is both among the file's users and on the
        // server; a name found in just one of them goes on to AddUser.
        if (TUserGateway::GetUserIDByName(name) != NullID && TUserManager::ServerUserExists(name)) {
            TMsgBoxUtils::ShowInfo(Format(TkwRSStore::Sole()->DupFieldValueFmt(), {TkwRSStore::Sole()->Name()}),
                                   this);
            FocusUsername();
            return;
        }
    } else {
        const TVxUserInfo stored = TUserManager::GetUser(FUserID);
        // A connected user's Active and Super state may not change; the full name, department, job
        // title and rights can still be saved.
        if (stored.Connected &&
            (stored.Active != cbActive->isChecked() || stored.Super != rbSuperAccess->isChecked())) {
            TMsgBoxUtils::ShowInfo(TVxRSStore::Sole()->CannotModifyOrDeleteConnectedUser(), this);
            return;
        }
    }
    // When a later step throws, FUserID may already hold the ID that AddUser or ModifyUser
    // returned.
    try {
        if (FEditMode)
            FUserID = TUserManager::ModifyUser(name, edtFullName->text().trimmed(), cbActive->isChecked(),
                                               rbSuperAccess->isChecked());
        else
            FUserID = TUserManager::AddUser(name, edtFullName->text().trimmed(), edtPassword->text(),
                                            cbActive->isChecked(), rbSuperAccess->isChecked());
        // Department and job title go onto the domain object, reloaded by the ID the server call
        // returned.
        std::unique_ptr<TUser> user = TDomainObject::New<TUser>(FUserID);
        user->SetDepartment(edtDepartment->text().trimmed());
        user->SetJobTitle(edtJobTitle->text().trimmed());
        user->Save();
        // The administrator's rights are fixed (his list is disabled): the
        // list offers fewer rights than he has, so it is not saved for him.
        // Anybody else's server grants follow his rights.
        if (!user->SYSDBA())
            TUserManager::SetUserRights(FUserID, RightsValue());
    } catch (const std::exception &) {
        TMsgBoxUtils::ShowInfo(Format(FEditMode ? TVxRSStore::Sole()->CannotModifyUserFmt()
                                                : TVxRSStore::Sole()->CannotCreateUserFmt(),
                                      {name}),
                               this);
        // FocusUsername selects the whole name so it can be retyped at once.
        FocusUsername();
        return;
    }
    accept();
}

bool TEditUserForm::Execute(int &AUserID, QWidget *AOwner)
{
    std::unique_ptr<TEditUserForm> form(
        CreateForm<TEditUserForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AUserID));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    // AUserID changes only on acceptance; for a new user it becomes the ID that AddUser returned.
    AUserID = form->UserID();
    return true;
}
