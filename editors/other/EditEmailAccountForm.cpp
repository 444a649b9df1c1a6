/*
 * Builds the e-mail account editor and keeps two of its behaviours consistent. The constructor
 * adds the address, webmail, incoming and outgoing rows to the general page through the base
 * form's helpers. It then inserts an "Advanced" page whose two group boxes hold a digits-only port
 * field and two check boxes each. The outgoing authentication combo is refilled by ConfigActions
 * and RefreshCaptionAndActions without losing the choice or marking the record edited. Either hide
 * box calls SetBothHideBoxes, which stores the setting and lets ApplyHidePassword set both boxes
 * and both password fields with signals blocked.
 */
#include "editors/other/EditEmailAccountForm.h"

#include "editors/ContactLinkUtils.h"
#include "editors/KwDBCheckBox.h"
#include "editors/KwDBEdit.h"
#include "editors/passwordgen/KwDBPasswordEdit.h"
#include "records/secrets/EmailAccount.h"
#include "ui/combos/KwDBImageComboBox.h"
#include "ui/dataedit/PasswordUtils.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

TEditEmailAccountForm::TEditEmailAccountForm(QWidget *AOwner)
    : TEditOtherInfoBaseForm(AOwner)
{
    setObjectName(QStringLiteral("EditEmailAccountForm"));
    setWindowTitle(QStringLiteral("Email Account"));
    // Button edits: the buttons send mail to the address and open the webmail address.
    edtEmailAddress = AddButtonEdit(QStringLiteral("E-mail &address:"), "edtEmailAddress", "C_EmailAddress",
                                    [this] { edtEmailAddressPropertiesButtonClick(); });
    edtWebmailURL = AddButtonEdit(QStringLiteral("&Webmail URL:"), "edtWebmailURL", "C_WebmailURL",
                                  [this] { edtWebmailURLPropertiesButtonClick(); });
    AddGroupLine(QStringLiteral("Incoming Server"), "glIncomingServer");
    edtIncomingHost = AddEdit(QStringLiteral("&Incoming host:"), "edtIncomingHost", "C_IncomingHost");
    edtIncomingUserName = AddEdit(QStringLiteral("&User name:"), "edtIncomingUserName", "C_IncomingUserName");
    edtIncomingPassword = AddPasswordEdit(QStringLiteral("&Password:"), "edtIncomingPassword", "C_IncomingPassword",
                                          QStringLiteral("Hide password"), "cbHideIncomingPassword", cbHideIncomingPassword);
    AddGroupLine(QStringLiteral("Outgoing Server"), "glOutgoingServer");
    edtOutgoingHost = AddEdit(QStringLiteral("&Outgoing host:"), "edtOutgoingHost", "C_OutgoingHost");
    // Built by hand and added with AddRow. Its items come later, from FillAuthenticationTypeList.
    cbOutgoingAuthenticationType = new TkwDBImageComboBox(tsGeneral);
    cbOutgoingAuthenticationType->setObjectName(QStringLiteral("cbOutgoingAuthenticationType"));
    cbOutgoingAuthenticationType->SetDataField(QStringLiteral("C_OutgoingAuthenticationType"));
    cbOutgoingAuthenticationType->SetDataSource(dsInfo());
    AddRow(QStringLiteral("Aut&hentication type:"), cbOutgoingAuthenticationType);
    cbOutgoingSameAsIncoming = new TkwDBCheckBox(QStringLiteral("Use same settings as the Incoming Server"), tsGeneral);
    cbOutgoingSameAsIncoming->setObjectName(QStringLiteral("cbOutgoingSameAsIncoming"));
    cbOutgoingSameAsIncoming->SetDataField(QStringLiteral("C_OutgoingSameAsIncoming"));
    cbOutgoingSameAsIncoming->SetDataSource(dsInfo());
    AddWideRow(cbOutgoingSameAsIncoming);
    edtOutgoingUserName = AddEdit(QStringLiteral("Use&r name:"), "edtOutgoingUserName", "C_OutgoingUserName");
    edtOutgoingPassword = AddPasswordEdit(QStringLiteral("Passwor&d:"), "edtOutgoingPassword", "C_OutgoingPassword",
                                          QStringLiteral("Hide password"), "cbHideOutgoingPassword", cbHideOutgoingPassword);
    FinishGeneralPage();

    tsAdvanced = CreateAdvancedPage();
    // Placed just before the "All Fields" tab. If that tab is missing, indexOf gives -1 and Qt
    // appends the page instead.
    pcMain->insertTab(pcMain->indexOf(tsAllFields), tsAdvanced, QStringLiteral("Advanced"));

    // Toggling either box copies its state to the other through SetBothHideBoxes.
    connect(cbHideIncomingPassword, &QCheckBox::toggled, this,
            [this] { cbHideIncomingPasswordPropertiesEditValueChanged(); });
    connect(cbHideOutgoingPassword, &QCheckBox::toggled, this,
            [this] { cbHideOutgoingPasswordPropertiesEditValueChanged(); });
    resize(580, 640);
}

TEditEmailAccountForm::~TEditEmailAccountForm() = default;

const TInfoObjectClass &TEditEmailAccountForm::InfoClass()
{
    return static_cast<const TInfoObjectClass &>(TEmailAccount::ClassType());
}

void TEditEmailAccountForm::Register()
{
    RegisterEditInfoForm<TEditEmailAccountForm>();
}

void TEditEmailAccountForm::UnRegister()
{
    UnRegisterEditInfoForm(InfoClass());
}

QWidget *TEditEmailAccountForm::CreateAdvancedPage()
{
    auto *page = new QWidget(pcMain);
    page->setObjectName(QStringLiteral("tsAdvanced"));
    auto *layout = new QVBoxLayout(page);
    // Shared by both port fields. It matches 0 to 9 digits, so an empty port is accepted and
    // letters are refused.
    static const QRegularExpression nineDigits(QStringLiteral("\\d{0,9}"));
    // Builds one server group box. The last three parameters are references, so the form's member
    // pointers receive the created controls.
    auto addServer = [&](const QString &ACaption, const char *ABoxName, const QString &APortCaption,
                         const char *APortName, const char *APortField, const QString &ASpaCaption,
                         const char *ASpaName, const char *ASpaField, const QString &ASslCaption,
                         const char *ASslName, const char *ASslField, TkwDBEdit *&APort, TkwDBCheckBox *&ASpa,
                         TkwDBCheckBox *&ASsl) {
        auto *box = new QGroupBox(ACaption, page);
        box->setObjectName(QString::fromLatin1(ABoxName));
        auto *form = new QFormLayout(box);
        APort = new TkwDBEdit(box);
        APort->setObjectName(QString::fromLatin1(APortName));
        APort->SetDataField(QString::fromLatin1(APortField));
        APort->SetDataSource(dsInfo());
        APort->setValidator(new QRegularExpressionValidator(nineDigits, APort));
        APort->setMaxLength(9);
        // Room for 12 zeros plus 16 pixels. For example, a zero 7 pixels wide gives 7 * 12 + 16 =
        // 100 pixels.
        APort->setMaximumWidth(APort->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 12 + 16);
        auto *label = new QLabel(APortCaption, box);
        // The first three characters of the field name become "lbl", so "edtIncomingPort" gives
        // "lblIncomingPort".
        label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(APortName).mid(3));
        label->setBuddy(APort);
        form->addRow(label, APort);
        auto makeCheck = [&](const QString &ATheCaption, const char *AName, const char *AField) {
            auto *check = new TkwDBCheckBox(ATheCaption, box);
            check->setObjectName(QString::fromLatin1(AName));
            check->SetDataField(QString::fromLatin1(AField));
            check->SetDataSource(dsInfo());
            form->addRow(check);
            return check;
        };
        ASpa = makeCheck(ASpaCaption, ASpaName, ASpaField);
        ASsl = makeCheck(ASslCaption, ASslName, ASslField);
        layout->addWidget(box);
    };
    addServer(QStringLiteral("Incoming Server"), "gbIncomingServer", QStringLiteral("&Port:"), "edtIncomingPort", "C_IncomingPort",
              QStringLiteral("&Log on using Secure Password Authentication (SPA)"), "cbIncomingUseSecurePasswordAuth",
              "C_IncomingUseSecurePasswordAuth", QStringLiteral("T&his server requires an encrypted connection (SSL)"),
              "cbIncomingRequireSSL", "C_IncomingRequireSSL", edtIncomingPort, cbIncomingUseSecurePasswordAuth,
              cbIncomingRequireSSL);
    addServer(QStringLiteral("Outgoing Server"), "gbOutgoingServer", QStringLiteral("P&ort:"), "edtOutgoingPort", "C_OutgoingPort",
              QStringLiteral("Log on &using Secure Password Authentication (SPA)"), "cbOutgoingUseSecurePasswordAuth",
              "C_OutgoingUseSecurePasswordAuth", QStringLiteral("Th&is server requires an encrypted connection (SSL)"),
              "cbOutgoingRequireSSL", "C_OutgoingRequireSSL", edtOutgoingPort, cbOutgoingUseSecurePasswordAuth,
              cbOutgoingRequireSSL);
    // Keeps both group boxes at the top of the page.
    layout->addStretch(1);
    return page;
}

QWidget *TEditEmailAccountForm::GetFirstFocusControl() const
{
    return edtEmailAddress;
}

void TEditEmailAccountForm::ConfigActions()
{
    TEditOtherInfoBaseForm::ConfigActions();
    // Filled once the actions are configured; RefreshCaptionAndActions fills the list again.
    FillAuthenticationTypeList();
}

void TEditEmailAccountForm::RefreshCaptionAndActions()
{
    TEditOtherInfoBaseForm::RefreshCaptionAndActions();
    FillAuthenticationTypeList();
}

void TEditEmailAccountForm::FillAuthenticationTypeList()
{
    TInfoObject *record = InfoObject();
    // Records whether the record was already edited before the refill. Signals are blocked so
    // refilling does not act as a user choice.
    const bool wasModified = record && record->GetModified();
    const int index = cbOutgoingAuthenticationType->currentIndex();
    {
        const QSignalBlocker blocker(cbOutgoingAuthenticationType);
        TPasswordUtils::FillEmailAccountOutgoingServerAuthenticationTypeList(cbOutgoingAuthenticationType);
        // The old index is kept only if it still exists in the new list; otherwise the fill's own
        // selection stays.
        if (index >= 0 && index < cbOutgoingAuthenticationType->count())
            cbOutgoingAuthenticationType->setCurrentIndex(index);
    }
    // A record that was unedited before the refill is set back to unedited. A record that was
    // already edited keeps its flag.
    if (record && !wasModified && record->GetModified())
        record->SetModified(false);
}

void TEditEmailAccountForm::ApplyHidePassword()
{
    const bool hide = HidePasswordInEdit();
    // Blocked so that setChecked does not call the toggled handlers, which would call
    // SetBothHideBoxes again.
    const QSignalBlocker incoming(cbHideIncomingPassword);
    const QSignalBlocker outgoing(cbHideOutgoingPassword);
    cbHideIncomingPassword->setChecked(hide);
    cbHideOutgoingPassword->setChecked(hide);
    ConfigPasswordCtrl(edtIncomingPassword, hide);
    ConfigPasswordCtrl(edtOutgoingPassword, hide);
}

void TEditEmailAccountForm::SetBothHideBoxes(bool AHide)
{
    // Stored first, because ApplyHidePassword reads the value back through HidePasswordInEdit.
    SetHidePasswordInEdit(AHide);
    ApplyHidePassword();
}

void TEditEmailAccountForm::cbHideIncomingPasswordPropertiesEditValueChanged()
{
    SetBothHideBoxes(cbHideIncomingPassword->isChecked());
}

void TEditEmailAccountForm::cbHideOutgoingPasswordPropertiesEditValueChanged()
{
    SetBothHideBoxes(cbHideOutgoingPassword->isChecked());
}

void TEditEmailAccountForm::edtEmailAddressPropertiesButtonClick()
{
    // A blank or all-space address does nothing. Otherwise the text goes out as typed, untrimmed.
    if (!edtEmailAddress->text().trimmed().isEmpty())
        TContactLinkUtils::SendMailTo(edtEmailAddress->text());
}

void TEditEmailAccountForm::edtWebmailURLPropertiesButtonClick()
{
    // The text is passed as typed, with no check for blank.
    OpenWebAddress(edtWebmailURL->text());
}
