/*
 * Lists the users of the open data file in a tree, one row per user, with the user's key stored in
 * column 0's Qt::UserRole data; every later action reads the key back from there. The selected row
 * decides which actions are enabled and which user's connection text fills the box below the list.
 * Each button mirrors a QAction: clicking the button triggers the action, and the button follows
 * the action's text and enabled state. Adding, editing and password changes open their own modal
 * forms and then re-read the user with TUserManager::GetUser, so the row shows saved data. The
 * constructor only builds widgets; the list is filled when AfterConstruction calls FillUsers.
 */
#include "ui/users/UserManagerForm.h"

#include "datafile/services/RecordEditingServices.h"
#include "datafile/users/User.h"
#include "datafile/users/UserManager.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/KwUtils.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/options/Options.h"
#include "foundation/options/QMOptions.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/core/PlatformSettings.h"
#include "ui/users/ChangeUserPasswordForm.h"
#include "ui/datafilemgr/ConnectToServerForm.h"
#include "ui/users/EditUserForm.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// The one port that WithPort leaves off the host text.
constexpr int CDefaultDBPort = 3050;

// Joins a host and a port with a slash unless the port is the default. For example, ("pc1", 3050)
// gives "pc1" and ("pc1", 3051) gives "pc1/3051".
QString WithPort(const QString &AHost, int APort)
{
    return APort == CDefaultDBPort ? AHost : AHost + u'/' + QString::number(APort);
}

} // namespace

TUserManagerForm::TUserManagerForm(QWidget *AOwner)
    : TkwBaseForm(AOwner)
{
    setWindowTitle(QStringLiteral("User Management"));
    lvUsers = new QTreeWidget(this);
    lvUsers->setObjectName(QStringLiteral("lvUsers"));
    lvUsers->setRootIsDecorated(false);
    lvUsers->setAllColumnsShowFocus(true);
    lvUsers->setHeaderLabels({QStringLiteral("User Name"), QStringLiteral("Full Name"), QStringLiteral("Active"),
                              QStringLiteral("Connected")});
    // Only the first three columns get fixed widths; "Connected" keeps the header's own sizing.
    lvUsers->header()->resizeSection(0, 130);
    lvUsers->header()->resizeSection(1, 170);
    lvUsers->header()->resizeSection(2, 60);
    lvUsers->setMinimumSize(460, 220);
    lblUsers = new QLabel(QStringLiteral("&Users:"), this);
    lblUsers->setObjectName(QStringLiteral("lblUsers"));
    lblUsers->setBuddy(lvUsers);
    mmInfoForConnectToServer = new QPlainTextEdit(this);
    mmInfoForConnectToServer->setObjectName(QStringLiteral("mmInfoForConnectToServer"));
    mmInfoForConnectToServer->setReadOnly(true);
    mmInfoForConnectToServer->setFixedHeight(130);

    actAdd = NewAction(QStringLiteral("actAdd"), QStringLiteral("&Add..."), &TUserManagerForm::AddUser);
    actEdit = NewAction(QStringLiteral("actEdit"), QStringLiteral("&Edit..."), &TUserManagerForm::EditUser);
    actChangePassword = NewAction(QStringLiteral("actChangePassword"), QStringLiteral("Change &Password..."),
                                  &TUserManagerForm::ChangePassword);
    actDelete = NewAction(QStringLiteral("actDelete"), QStringLiteral("&Delete"), &TUserManagerForm::DeleteUser);
    actCopyToClipboard = NewAction(QStringLiteral("actCopyToClipboard"), QStringLiteral("Copy &to Clipboard"),
                                   &TUserManagerForm::CopyToClipboard);
    actClose = new QAction(QStringLiteral("&Close"), this);
    actClose->setObjectName(QStringLiteral("actClose"));
    connect(actClose, &QAction::triggered, this, &QDialog::accept);

    auto *buttonColumn = new QVBoxLayout;
    // Close and Copy are built separately below: Close goes at the bottom of the column, after the
    // stretch, and Copy sits under the text box.
    for (QAction *action : {actAdd, actEdit, actChangePassword, actDelete}) {
        auto *button = new QPushButton(action->text(), this);
        // Strips the "act" prefix, so "actAdd" becomes "btnAdd".
        button->setObjectName(QStringLiteral("btn") + action->objectName().mid(3));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // QAction::changed fires on text and enabled changes alike, so UpdateActions' setEnabled
        // calls reach the buttons through this lambda.
        connect(action, &QAction::changed, button, [button, action] {
            button->setText(action->text());
            button->setEnabled(action->isEnabled());
        });
        buttonColumn->addWidget(button);
    }
    buttonColumn->addStretch();
    auto *btnClose = new QPushButton(actClose->text(), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, actClose, &QAction::trigger);
    // Only the text is followed, because nothing in this file ever disables actClose.
    connect(actClose, &QAction::changed, btnClose, [btnClose, this] { btnClose->setText(actClose->text()); });
    buttonColumn->addWidget(btnClose);

    auto *btnCopy = new QPushButton(actCopyToClipboard->text(), this);
    btnCopy->setObjectName(QStringLiteral("btnCopyToClipboard"));
    btnCopy->setAutoDefault(false);
    connect(btnCopy, &QPushButton::clicked, actCopyToClipboard, &QAction::trigger);
    connect(actCopyToClipboard, &QAction::changed, btnCopy, [btnCopy, this] {
        btnCopy->setText(actCopyToClipboard->text());
        btnCopy->setEnabled(actCopyToClipboard->isEnabled());
    });

    auto *left = new QVBoxLayout;
    left->addWidget(lblUsers);
    left->addWidget(lvUsers, 1);
    left->addWidget(mmInfoForConnectToServer);
    auto *copyRow = new QHBoxLayout;
    copyRow->addStretch();
    copyRow->addWidget(btnCopy);
    left->addLayout(copyRow);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttonColumn);

    // UpdateActions takes no arguments, so Qt drops the current and previous items the signal
    // carries.
    connect(lvUsers, &QTreeWidget::currentItemChanged, this, &TUserManagerForm::UpdateActions);
    // EditUser works on the current item, not on the item that was double-clicked.
    connect(lvUsers, &QTreeWidget::itemDoubleClicked, this, &TUserManagerForm::EditUser);
}

TUserManagerForm::~TUserManagerForm() = default;

QAction *TUserManagerForm::NewAction(const QString &AName, const QString &AText, void (TUserManagerForm::*ASlot)())
{
    auto *action = new QAction(AText, this);
    action->setObjectName(AName);
    connect(action, &QAction::triggered, this, ASlot);
    return action;
}

void TUserManagerForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    FillUsers();
    // Sole(false) can return null when no file is open, so the pointer is checked before use.
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // The prompt needs all three: a local server connection, a stored SYSDBA password equal to the
    // platform settings' value, and the prompt option turned on.
    if (file && file->ConnectedToLocalServer() &&
        TQMOptions::Sole()->SYSDBAPassword() == TPlatformSettings::Instance().SysdbaPassword() &&
        TOptions::Sole()->GetChangeSYSDBAPasswordPrompt()) {
        // Over the dialog once it shows.
        QTimer::singleShot(0, this, [] { TVxOpPrompts::PromptChangeSYSDBAPassword(); });
    }
}

void TUserManagerForm::SetItem(QTreeWidgetItem *AItem, const TVxUserInfo &AUser)
{
    AItem->setText(0, AUser.Username);
    AItem->setText(1, AUser.FullName);
    AItem->setText(2, TkwUtils::BoolToLocalYesNoStr(AUser.Active));
    AItem->setText(3, TkwUtils::BoolToLocalYesNoStr(AUser.Connected));
    // The key is the only link between a row and its user; the text columns are for display.
    AItem->setData(0, Qt::UserRole, AUser.Key);
}

void TUserManagerForm::FillUsers()
{
    // Rebuilds the list from scratch and selects the first row, so Edit and the connection text
    // have a user whenever the list is not empty.
    lvUsers->clear();
    for (const TVxUserInfo &user : TUserManager::GetUsers())
        SetItem(new QTreeWidgetItem(lvUsers), user);
    if (lvUsers->topLevelItemCount() > 0)
        lvUsers->setCurrentItem(lvUsers->topLevelItem(0));
    UpdateActions();
}

QTreeWidgetItem *TUserManagerForm::SelectedItem() const
{
    return lvUsers->currentItem();
}

void TUserManagerForm::UpdateActions()
{
    const QTreeWidgetItem *item = SelectedItem();
    actAdd->setEnabled(true);
    actEdit->setEnabled(item);
    actChangePassword->setEnabled(item);
    actCopyToClipboard->setEnabled(item);
    // SYSDBA can never be deleted; DeleteUser checks this again, so triggering the action by other
    // means is covered too.
    actDelete->setEnabled(item && !TUser::IsSYSDBA(item->text(0)));
    mmInfoForConnectToServer->setPlainText(item ? InfoForConnectToServer(item->text(0)) : QString());
    // Scrolls the box back to the top after its text is replaced.
    mmInfoForConnectToServer->moveCursor(QTextCursor::Start);
}

QString TUserManagerForm::InfoForConnectToServer(const QString &AUsername)
{
    // Uses the connect form's own labels so the copied text matches the fields another computer
    // will fill in. Each line is a label, a space and a value, below a caption line and a blank
    // line.
    const TConnectToServerForm::TLabelTexts labels = TConnectToServerForm::LabelTexts();
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    const int port = TQMOptions::Sole()->DBPort();
    QStringList lines;
    lines << labels.Caption + u':' << QString();
    lines << labels.ServerID + u' ' + TQMOptions::Sole()->ID();
    lines << labels.Server + u' '
                 + Format(TVxRSStore::Sole()->ServerNameOrAddressFmt(),
                          {WithPort(TkwUtils::GetHostName(), port), WithPort(TkwUtils::GetLocalIP(), port)});
    lines << labels.DatabaseFile + u' ' + (file ? file->FilePathName() : QString());
    lines << labels.Username + u' ' + AUsername;
    // The real password is never shown; the asterisks only mark that one is needed.
    lines << labels.Password + QStringLiteral(" ******");
    return lines.join(u'\n');
}

void TUserManagerForm::AddUser()
{
    // NullID tells the edit form to create a user; on OK, Execute writes the new row's key into
    // key.
    int key = NullID;
    if (!TEditUserForm::Execute(key, this))
        return;
    // The new row goes at the end of the list; the list is not re-sorted.
    auto *item = new QTreeWidgetItem(lvUsers);
    SetItem(item, TUserManager::GetUser(key));
    lvUsers->setCurrentItem(item);
    UpdateActions();
}

void TUserManagerForm::EditUser()
{
    QTreeWidgetItem *item = SelectedItem();
    if (!item)
        return;
    int key = item->data(0, Qt::UserRole).toInt();
    if (!TEditUserForm::Execute(key, this))
        return;
    // Every row that carries the edited key is refreshed, not only the selected one.
    for (int i = 0; i < lvUsers->topLevelItemCount(); ++i) {
        QTreeWidgetItem *candidate = lvUsers->topLevelItem(i);
        if (candidate->data(0, Qt::UserRole).toInt() == key)
            SetItem(candidate, TUserManager::GetUser(key));
    }
    UpdateActions();
}

void TUserManagerForm::DeleteUser()
{
    QTreeWidgetItem *item = SelectedItem();
    if (!item || TUser::IsSYSDBA(item->text(0)))
        return;
    const int key = item->data(0, Qt::UserRole).toInt();
    // Asks the manager for the current Connected state instead of trusting the row text, which may
    // be stale.
    if (TUserManager::GetUser(key).Connected) {
        TMsgBoxUtils::ShowInfo(TVxRSStore::Sole()->CannotModifyOrDeleteConnectedUser(), this);
        return;
    }
    if (!TMsgBoxUtils::ShowYesNo(Format(TVxRSStore::Sole()->QueryDeleteFmt(), {item->text(0)}), mbrYes, this))
        return;
    // If the manager throws any std::exception, a message is shown and the row stays in the list.
    try {
        TUserManager::DeleteUser(key);
    } catch (const std::exception &) {
        TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->CannotModifyUserFmt(), {item->text(0)}), this);
        return;
    }
    // Deleting the item also removes it from the tree; UpdateActions then recomputes the actions
    // for whichever row becomes current.
    delete item;
    UpdateActions();
}

void TUserManagerForm::ChangePassword()
{
    QTreeWidgetItem *item = SelectedItem();
    if (!item)
        return;
    const int key = item->data(0, Qt::UserRole).toInt();
    // The row is refreshed only when the password form reports OK; UpdateActions runs either way.
    if (TChangeUserPasswordForm::Execute(item->text(0), this))
        SetItem(item, TUserManager::GetUser(key));
    UpdateActions();
}

void TUserManagerForm::CopyToClipboard()
{
    // Copies exactly the text on screen, which belongs to the selected user.
    QGuiApplication::clipboard()->setText(mmInfoForConnectToServer->toPlainText());
}

void TUserManagerForm::Execute(QWidget *AOwner)
{
    // The unique_ptr destroys the form once ShowModal returns.
    std::unique_ptr<TUserManagerForm> form(CreateForm<TUserManagerForm>(TUIUtils::GetOwner(AOwner, aoActiveForm)));
    form->ShowModal();
}
