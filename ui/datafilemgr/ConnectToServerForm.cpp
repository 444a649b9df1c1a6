/*
 * Runs the Connect to Server dialog. The constructor lays out the fields, fills the four editable
 * combo boxes from the recent-items lists, and restores the last server ID and the
 * remember-password choice; the destructor writes the lists and a non-empty server ID back. Each
 * edit change runs UpdateButtons, which enables Get Server Info and OK only when their fields are
 * filled. Get Server Info fetches an INI answer for the ID from the product website and copies the
 * server and database file from it. OK tests the connection on a new data file object and closes
 * only if that succeeds. Execute fills the fields first, and after OK returns the values, stores
 * the password as chosen and adds the values used to the lists.
 */
#include "ui/datafilemgr/ConnectToServerForm.h"

#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/services/MainWindowServices.h"
#include "datafile/services/RecordEditingServices.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/passwords/VxRememberedPasswordManager.h"
#include "foundation/app/AppInfo.h"
#include "foundation/system/HelpUtils.h"
#include "foundation/system/InternetUtils.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/app/Local.h"
#include "foundation/options/MRUItemsManager.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/options/Options.h"
#include "foundation/text/StrUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "persistence/connection/DBExceptions.h"
#include "platform/core/CodePage.h"
#include "platform/core/Format.h"
#include "ui/dialogs/DialogFactory.h"
#include "ui/KwCreateForm.h"
#include "ui/datafilemgr/VxDBFileUpgrader.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// The translation section that LabelTexts reads its captions from.
const QString CConnectFormSection = QStringLiteral("TConnectToServerForm");

QString ConnectFormText(const QString &AName, const QString &AEnglish)
{
    // Looks up AName in the section, falling back to the English text, and strips the hot-key
    // mark.
    return TStrUtils::StripHotkey(TkwMultiLang::Sole()->GetSectionValue(CConnectFormSection, AName, AEnglish));
}

// Blanks and control characters off both ends.
QString TrimConnectValue(const QString &AText)
{
    qsizetype start = 0;
    qsizetype end = AText.size();
    // Anything up to U+0020 is cut: space, tab, CR, LF and NUL. Example: "\t srv \n" gives "srv".
    // A text made only of such characters gives an empty string. A non-breaking space is above
    // U+0020 and stays.
    while (start < end && AText.at(start).unicode() <= ' ')
        ++start;
    while (end > start && AText.at(end - 1).unicode() <= ' ')
        --end;
    return AText.mid(start, end - start);
}

QComboBox *NewRecentEdit(QWidget *AParent, const QString &AName)
{
    auto *edit = new QComboBox(AParent);
    edit->setObjectName(AName);
    edit->setEditable(true);
    // Typed text is never added to the list by pressing Enter; values enter the list only through
    // ShowRecentValue.
    edit->setInsertPolicy(QComboBox::NoInsert);
    edit->setMinimumWidth(260);
    return edit;
}

void LoadRecentEdit(QComboBox *AEdit, void (*ALoad)(QStringList &))
{
    QStringList items;
    ALoad(items);
    AEdit->addItems(items);
    // Clearing the index and the edit text keeps a loaded list from preselecting its first item.
    AEdit->setCurrentIndex(-1);
    AEdit->setEditText(QString());
}

QStringList ItemsOfRecentEdit(const QComboBox *AEdit)
{
    // Only the list items are collected, in their order; the edit text counts only once
    // ShowRecentValue has added it.
    QStringList items;
    for (int i = 0; i < AEdit->count(); ++i)
        items << AEdit->itemText(i);
    return items;
}

// Shows the value and puts it into the list when it is not there yet.
void ShowRecentValue(QComboBox *AEdit, const QString &AValue)
{
    // MatchFixedString compares without regard to case, so "SRV" is not added when "srv" is
    // listed, though "SRV" is what the edit shows. An empty value clears the edit without adding
    // anything.
    if (!AValue.isEmpty() && AEdit->findText(AValue, Qt::MatchFixedString) < 0)
        AEdit->addItem(AValue);
    AEdit->setEditText(AValue);
}

QString IniValue(const QString &AText, const QString &AKey)
{
    static const QRegularExpression line(QStringLiteral("[\\r\\n]+"));
    // The text is split on line breaks with empty rows skipped. The key is the trimmed text before
    // the first "=", compared without regard to case, and the first matching row wins. Example:
    // "LocalIP = srv2" gives "srv2" for "localip". A row starting with "=" has an empty key and is
    // skipped. A missing key gives an empty string.
    for (const QString &row : AText.split(line, Qt::SkipEmptyParts)) {
        const qsizetype equals = row.indexOf(u'=');
        if (equals > 0 && QString::compare(row.left(equals).trimmed(), AKey, Qt::CaseInsensitive) == 0)
            return row.mid(equals + 1).trimmed();
    }
    return QString();
}

} // namespace

TConnectToServerForm::TLabelTexts TConnectToServerForm::LabelTexts()
{
    TLabelTexts texts;
    // The English fallbacks are the captions the constructor shows.
    texts.Caption = ConnectFormText(QStringLiteral("ConnectToServerForm"), QStringLiteral("Connect to Server"));
    texts.ServerID = ConnectFormText(QStringLiteral("lblServerID"), QStringLiteral("Server &ID:"));
    texts.Server = ConnectFormText(QStringLiteral("lblServer"), QStringLiteral("&Server:"));
    texts.DatabaseFile = ConnectFormText(QStringLiteral("lblDatabaseFile"), QStringLiteral("&Database file:"));
    texts.Username = ConnectFormText(QStringLiteral("lblUsername"), QStringLiteral("&Username:"));
    texts.Password = ConnectFormText(QStringLiteral("lblPassword"), QStringLiteral("&Password:"));
    return texts;
}

TConnectToServerForm::TConnectToServerForm(QWidget *AOwner) : TkwBaseForm(AOwner)
{
    setObjectName(QStringLiteral("ConnectToServerForm"));
    setWindowTitle(QStringLiteral("Connect to Server"));

    lblServerID = new QLabel(QStringLiteral("Server &ID:"), this);
    lblServerID->setObjectName(QStringLiteral("lblServerID"));
    edtServerID = NewRecentEdit(this, QStringLiteral("edtServerID"));
    btnGetServerInfo = new QPushButton(QStringLiteral("&Get Server Info"), this);
    btnGetServerInfo->setObjectName(QStringLiteral("btnGetServerInfo"));
    cbRemoteAccess = new QCheckBox(QStringLiteral("Remote &access"), this);
    cbRemoteAccess->setObjectName(QStringLiteral("cbRemoteAccess"));

    lblServer = new QLabel(QStringLiteral("&Server:"), this);
    lblServer->setObjectName(QStringLiteral("lblServer"));
    edtServer = NewRecentEdit(this, QStringLiteral("edtServer"));
    // Choosing a computer of the network has no counterpart here.
    btnBrowseServer = new QToolButton(this);
    btnBrowseServer->setObjectName(QStringLiteral("btnBrowseServer"));
    btnBrowseServer->setText(QStringLiteral("..."));
    // The button stays hidden; it is also left out of the tab order below.
    btnBrowseServer->setVisible(false);
    lblDatabaseFile = new QLabel(QStringLiteral("&Database file:"), this);
    lblDatabaseFile->setObjectName(QStringLiteral("lblDatabaseFile"));
    edtDatabaseFile = NewRecentEdit(this, QStringLiteral("edtDatabaseFile"));
    btnBrowseDatabaseFile = new QToolButton(this);
    btnBrowseDatabaseFile->setObjectName(QStringLiteral("btnBrowseDatabaseFile"));
    btnBrowseDatabaseFile->setText(QStringLiteral("..."));

    gbAuthentication = new QGroupBox(QStringLiteral("Authentication"), this);
    gbAuthentication->setObjectName(QStringLiteral("gbAuthentication"));
    lblUsername = new QLabel(QStringLiteral("&Username:"), gbAuthentication);
    lblUsername->setObjectName(QStringLiteral("lblUsername"));
    edtUsername = NewRecentEdit(gbAuthentication, QStringLiteral("edtUsername"));
    lblPassword = new QLabel(QStringLiteral("&Password:"), gbAuthentication);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    edtPassword = new QLineEdit(gbAuthentication);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    cbRememberPassword = new QCheckBox(QStringLiteral("&Remember password"), gbAuthentication);
    cbRememberPassword->setObjectName(QStringLiteral("cbRememberPassword"));

    // The buddies let each label's hot key move focus to its field.
    lblServerID->setBuddy(edtServerID);
    lblServer->setBuddy(edtServer);
    lblDatabaseFile->setBuddy(edtDatabaseFile);
    lblUsername->setBuddy(edtUsername);
    lblPassword->setBuddy(edtPassword);

    auto *buttons = new QDialogButtonBox(this);
    // None of the box's accepted or rejected signals are connected. The buttons act only through
    // the slots connected below, so OK closes the dialog only via OkClicked's accept.
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnHelp = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));

    auto *grid = new QGridLayout;
    grid->addWidget(lblServerID, 0, 0);
    grid->addWidget(edtServerID, 0, 1);
    grid->addWidget(btnGetServerInfo, 0, 2);
    grid->addWidget(cbRemoteAccess, 1, 1, 1, 2);
    grid->addWidget(lblServer, 2, 0);
    grid->addWidget(edtServer, 2, 1);
    grid->addWidget(btnBrowseServer, 2, 2, Qt::AlignLeft);
    grid->addWidget(lblDatabaseFile, 3, 0);
    grid->addWidget(edtDatabaseFile, 3, 1);
    grid->addWidget(btnBrowseDatabaseFile, 3, 2, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    auto *authentication = new QGridLayout(gbAuthentication);
    authentication->addWidget(lblUsername, 0, 0);
    authentication->addWidget(edtUsername, 0, 1);
    authentication->addWidget(lblPassword, 1, 0);
    authentication->addWidget(edtPassword, 1, 1);
    authentication->addWidget(cbRememberPassword, 2, 1);
    authentication->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(gbAuthentication);
    layout->addStretch();
    layout->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(edtServerID, btnGetServerInfo);
    setTabOrder(btnGetServerInfo, cbRemoteAccess);
    setTabOrder(cbRemoteAccess, edtServer);
    setTabOrder(edtServer, edtDatabaseFile);
    setTabOrder(edtDatabaseFile, btnBrowseDatabaseFile);
    setTabOrder(btnBrowseDatabaseFile, edtUsername);
    setTabOrder(edtUsername, edtPassword);
    setTabOrder(edtPassword, cbRememberPassword);

    // The lists and the remembered choices.
    LoadRecentEdit(edtServerID, &TMRUItemsManager::LoadMRUServerIDs);
    LoadRecentEdit(edtServer, &TMRUItemsManager::LoadMRUServers);
    LoadRecentEdit(edtDatabaseFile, &TMRUItemsManager::LoadMRUDatabaseFiles);
    LoadRecentEdit(edtUsername, &TMRUItemsManager::LoadMRUUsernames);
    // LoadRecentEdit cleared every edit, so only the server ID is restored here; the other fields
    // start empty until Execute fills them.
    edtServerID->setEditText(TOptions::Sole()->GetServerID());
    cbRememberPassword->setChecked(TOptions::Sole()->GetRememberServerPassword());

    connect(edtServerID, &QComboBox::editTextChanged, this, &TConnectToServerForm::UpdateButtons);
    connect(edtServer, &QComboBox::editTextChanged, this, &TConnectToServerForm::UpdateButtons);
    connect(edtDatabaseFile, &QComboBox::editTextChanged, this, &TConnectToServerForm::UpdateButtons);
    // The remembered password is looked up first, so UpdateButtons already sees it. Setting the
    // password also fires textChanged, which runs UpdateButtons once more.
    connect(edtUsername, &QComboBox::editTextChanged, this, [this] {
        UsernameChanged();
        UpdateButtons();
    });
    connect(edtPassword, &QLineEdit::textChanged, this, &TConnectToServerForm::UpdateButtons);
    // clicked, unlike toggled, fires only on a user's click, so setting the box from code shows no
    // prompt.
    connect(cbRemoteAccess, &QCheckBox::clicked, this, &TConnectToServerForm::RemoteAccessClicked);
    connect(btnGetServerInfo, &QPushButton::clicked, this, &TConnectToServerForm::GetServerInfo);
    connect(btnBrowseDatabaseFile, &QToolButton::clicked, this, &TConnectToServerForm::BrowseDatabaseFile);
    connect(btnOk, &QPushButton::clicked, this, &TConnectToServerForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, &TConnectToServerForm::ShowHelp);

    // Sets the starting state; AfterConstruction runs it again once the base form has finished
    // setting up.
    UpdateButtons();
    edtServer->setFocus();
}

TConnectToServerForm::~TConnectToServerForm()
{
    // A list that cannot be written stays as it was stored (the log says why).
    TMRUItemsManager::TrySaveMRUItems(TMRUItemsManager::ServerIDs, ItemsOfRecentEdit(edtServerID));
    TMRUItemsManager::TrySaveMRUItems(TMRUItemsManager::Servers, ItemsOfRecentEdit(edtServer));
    TMRUItemsManager::TrySaveMRUItems(TMRUItemsManager::DatabaseFiles, ItemsOfRecentEdit(edtDatabaseFile));
    TMRUItemsManager::TrySaveMRUItems(TMRUItemsManager::Usernames, ItemsOfRecentEdit(edtUsername));
    // The destructor also runs after Cancel. An empty ID leaves the stored one as it was.
    const QString serverID = TrimConnectValue(edtServerID->currentText());
    if (!serverID.isEmpty())
        TOptions::Sole()->SetServerID(serverID);
}

void TConnectToServerForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    UpdateButtons();
}

void TConnectToServerForm::UpdateButtons()
{
    // Get Server Info needs only an ID. OK needs the server, database file, user name and a
    // password. The password is not trimmed, so blanks alone count as a password.
    btnGetServerInfo->setEnabled(!TrimConnectValue(edtServerID->currentText()).isEmpty());
    btnOk->setEnabled(!TrimConnectValue(edtServer->currentText()).isEmpty()
                      && !TrimConnectValue(edtDatabaseFile->currentText()).isEmpty()
                      && !TrimConnectValue(edtUsername->currentText()).isEmpty() && !edtPassword->text().isEmpty());
}

void TConnectToServerForm::UsernameChanged()
{
    // The lookup runs only with Remember password checked and uses the server, file and user as
    // keys. An empty result keeps whatever password was typed.
    if (!cbRememberPassword->isChecked())
        return;
    const QString password = TVxRememberedPasswordManager::GetPasswordForUser(
        TrimConnectValue(edtServer->currentText()), TrimConnectValue(edtDatabaseFile->currentText()),
        TrimConnectValue(edtUsername->currentText()));
    if (!password.isEmpty())
        edtPassword->setText(password);
}

void TConnectToServerForm::RemoteAccessClicked(bool AChecked)
{
    // Only checking the box prompts; unchecking does nothing.
    if (AChecked)
        TVxOpPrompts::PromptRemoteAccess();
}

QString TConnectToServerForm::EncodeServerID(const QString &AServerID)
{
    // The pattern also matches an empty ID, which is returned as is. Any other character, a blank
    // included, sends the whole ID as hex. Each ANSI byte becomes two uppercase digits, so a
    // three-byte ID gives six characters.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9-]*$"));
    if (plain.match(AServerID).hasMatch())
        return AServerID;
    return QString::fromLatin1(TCodePage::ToAnsi(AServerID).toHex().toUpper());
}

QString TConnectToServerForm::ServerInfoURL(const QString &AServerID)
{
    QString site = TLocal::Sole()->ProductWebsiteURL().trimmed();
    // Only an http or https site is asked; without one there is no look-up.
    if (!site.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !site.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QString();
    // Trailing slashes are removed so that "/u/info_" follows the site name with a single slash: a
    // site ending in "//" loses both.
    while (site.endsWith(u'/'))
        site.chop(1);
    return site + QStringLiteral("/u/info_") + EncodeServerID(TrimConnectValue(AServerID));
}

void TConnectToServerForm::ApplyServerInfo(const QString &AAnswer)
{
    // An answer of only whitespace leaves both fields as they were.
    if (AAnswer.trimmed().isEmpty())
        return;
    // With remote access the public IP is used, otherwise the LocalIP value.
    const QString address = cbRemoteAccess->isChecked() ? IniValue(AAnswer, QStringLiteral("IP"))
                                                        : IniValue(AAnswer, QStringLiteral("LocalIP"));
    if (!address.isEmpty()) {
        bool ok = false;
        // A missing or non-numeric DBPort counts as 3050, and 3050 is left out of the server text.
        // Example: LocalIP=srv with DBPort=3051 gives "srv/3051"; with DBPort=3050 or no DBPort it
        // gives "srv".
        int port = IniValue(AAnswer, QStringLiteral("DBPort")).toInt(&ok);
        if (!ok)
            port = 3050;
        edtServer->setEditText(port == 3050 ? address : address + u'/' + QString::number(port));
    }
    // The database file is taken even when no address was found.
    const QString file = IniValue(AAnswer, QStringLiteral("DBFile"));
    if (!file.isEmpty())
        edtDatabaseFile->setEditText(file);
}

void TConnectToServerForm::GetServerInfo()
{
    const QString serverID = TrimConnectValue(edtServerID->currentText());
    if (serverID.isEmpty())
        return;
    // Only the ID goes out, over https; the answer fills the fields and
    // nothing else.
    const QString url = ServerInfoURL(serverID);
    // Without an http or https product site there is no address, and nothing is fetched.
    if (url.isEmpty())
        return;
    QString answer;
    // The answer is captured by reference inside DoBusy and applied only after it returns.
    TUIUtils::DoBusy([&] { answer = TInternetUtils::TryGetHttpURL(url); });
    ApplyServerInfo(answer);
}

void TConnectToServerForm::BrowseDatabaseFile()
{
    auto dialog = TDialogFactory::CreateOpenDialog<TkwOpenDialog>(
        this, QString(), TVxDBFileUpgrader::GetVxDBFileFilter(true));
    if (dialog->Execute())
        edtDatabaseFile->setEditText(dialog->FileName());
}

void TConnectToServerForm::OkClicked()
{
    const QString server = TrimConnectValue(edtServer->currentText());
    // Starts as the typed server and is passed to TestConnectToServer. If it comes back non-empty
    // and different, the edit shows it after a successful test.
    QString actualServer = server;
    try {
        // The test uses a new object of the data file class, owned here; the open data file is not
        // used.
        std::unique_ptr<TVxDBFileBase> file = TVxDBFileBase::NewOfSoleClass();
        TUIUtils::DoBusy([&] {
            file->TestConnectToServer(server, TrimConnectValue(edtDatabaseFile->currentText()),
                                      TrimConnectValue(edtUsername->currentText()), edtPassword->text(),
                                      actualServer);
        });
    } catch (const EkwDBInvalidFileFormat &e) {
        TMsgBoxUtils::ShowInfo(QString::fromUtf8(e.what()), this);
        ShowHelp();
        return;
    } catch (const EkwDBException &e) {
        TMsgBoxUtils::ShowInfo(QString::fromUtf8(e.what()), this);
        return;
    } catch (const EVxDBFileException &e) {
        TMsgBoxUtils::ShowInfo(QString::fromUtf8(e.what()), this);
        return;
    } catch (const std::exception &) {
        TMsgBoxUtils::ShowInfo(Format(TkwRSStore::Sole()->CannotConnectToServerFmt(), {server}), this);
        return;
    }
    if (!actualServer.isEmpty() && actualServer != server)
        edtServer->setEditText(actualServer);
    // The remember choice is stored only after a successful test.
    TOptions::Sole()->SetRememberServerPassword(cbRememberPassword->isChecked());
    accept();
}

void TConnectToServerForm::ShowHelp()
{
    THelpUtils::ShowHtmlHelpOrTell(TAppInfo::HelpFile(), THelpManager::GetConnectToServerHelpTopic(), this);
}

bool TConnectToServerForm::Execute(QString &AServer, QString &AFilePathName, QString &AUsername,
                                   QString &AUserPassword, QWidget *AOwner)
{
    std::unique_ptr<TConnectToServerForm> form(
        CreateForm<TConnectToServerForm>(TUIUtils::GetOwner(AOwner, aoActiveForm)));
    // The given values are shown and added to their lists if missing; the server ID keeps the
    // stored one.
    ShowRecentValue(form->edtServer, AServer);
    ShowRecentValue(form->edtDatabaseFile, AFilePathName);
    ShowRecentValue(form->edtUsername, AUsername);
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    AServer = TrimConnectValue(form->edtServer->currentText());
    AFilePathName = TrimConnectValue(form->edtDatabaseFile->currentText());
    AUsername = TrimConnectValue(form->edtUsername->currentText());
    // Only the password is returned as typed; the other three are trimmed.
    AUserPassword = form->edtPassword->text();
    const bool remember = form->cbRememberPassword->isChecked();
    // Both stores get the same server, file and user. They get the typed password only when
    // Remember password is checked, otherwise an empty string.
    TVxRememberedPasswordManager::SaveUsernameAndPasswordForConnectServer(AServer, AFilePathName, AUsername,
                                                                         remember ? AUserPassword : QString());
    TVxRememberedPasswordManager::SavePasswordForUser(AServer, AFilePathName, AUsername,
                                                      remember ? AUserPassword : QString());
    // Adds the trimmed values actually used, server ID included, to the lists so the destructor
    // saves them. Values already listed under any letter case are not added again.
    ShowRecentValue(form->edtServer, AServer);
    ShowRecentValue(form->edtDatabaseFile, AFilePathName);
    ShowRecentValue(form->edtUsername, AUsername);
    const QString serverID = TrimConnectValue(form->edtServerID->currentText());
    ShowRecentValue(form->edtServerID, serverID);
    return true;
}
