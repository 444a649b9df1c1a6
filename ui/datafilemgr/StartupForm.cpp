/*
 * Builds the start-up chooser and turns each choice into filled results followed by accept().
 * Every handler first runs its own sub-dialog (the open and new dialogs of FDBFileMgr, or
 * TConnectToServerForm); only when that succeeds does it write FServer, FFilePathName, the user
 * fields and FCreateNewFile, so a cancelled sub-dialog leaves the chooser open with nothing
 * changed. The recent-files menu is filled once, in the constructor, from OfferedRecentFiles.
 * AfterConstruction sets the title and prompt, and showEvent opens the server connection once when
 * the caller asked for it.
 */
#include "ui/datafilemgr/StartupForm.h"

#include "datafile/VxUtils.h"
#include "foundation/app/AppInfo.h"
#include "foundation/data/DBUtils.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "ui/datafilemgr/ConnectToServerForm.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The recent files shown in the chooser's menu, at most.
constexpr int CStartupRecentFileCount = 5;

// With autoDefault off, a focused button never becomes the dialog's default, so Enter does not
// press it; the Expanding policy lets every button fill the column's width.
QPushButton *NewStartupButton(QWidget *AParent, const QString &AName, const QString &AText)
{
    auto *button = new QPushButton(AText, AParent);
    button->setObjectName(AName);
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

TStartupForm::TStartupForm(QWidget *AOwner, TVxDBFileMgr *ADBFileMgr, bool AConnectToServer)
    : TkwBaseForm(AOwner), FDBFileMgr(ADBFileMgr), FConnectToServer(AConnectToServer)
{
    setObjectName(QStringLiteral("StartupForm"));

    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);
    lblPrompt->setMinimumWidth(320);

    // The open button drops down the recent files when there are any.
    btnOpenFile = new QToolButton(this);
    btnOpenFile->setObjectName(QStringLiteral("btnOpenFile"));
    btnOpenFile->setText(QStringLiteral("&Open File..."));
    // A tool button, unlike QPushButton, can split into a main part and a menu arrow; the
    // text-only style and expanding width make it look like the push buttons below it.
    btnOpenFile->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnOpenFile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // StrongFocus lets it take focus by tab and by click, as the push buttons do, so it can join
    // the tab order set below.
    btnOpenFile->setFocusPolicy(Qt::StrongFocus);
    btnNewFile = NewStartupButton(this, QStringLiteral("btnNewFile"), QStringLiteral("&New File..."));
    btnConnectToServer
        = NewStartupButton(this, QStringLiteral("btnConnectToServer"), QStringLiteral("&Connect to Server..."));
    btnExit = NewStartupButton(this, QStringLiteral("btnExit"), QStringLiteral("E&xit"));
    // Tool buttons and push buttons size differently; matching the minimum height keeps the column
    // even.
    btnOpenFile->setMinimumHeight(btnNewFile->sizeHint().height());

    pmRecentFiles = new QMenu(this);
    pmRecentFiles->setObjectName(QStringLiteral("pmRecentFiles"));
    // Each action captures its own full path by value; the native separators are only for display.
    for (const QString &file : OfferedRecentFiles()) {
        QAction *action = pmRecentFiles->addAction(QDir::toNativeSeparators(file));
        connect(action, &QAction::triggered, this, [this, file] { RecentFileChosen(file); });
    }
    // With no entries the button keeps no menu and acts as a plain button; with MenuButtonPopup a
    // click on the main part still emits clicked (OpenFileClicked), while the arrow opens the
    // menu.
    if (!pmRecentFiles->isEmpty()) {
        btnOpenFile->setMenu(pmRecentFiles);
        btnOpenFile->setPopupMode(QToolButton::MenuButtonPopup);
    }

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btnOpenFile);
    buttons->addWidget(btnNewFile);
    buttons->addWidget(btnConnectToServer);
    buttons->addSpacing(12);
    buttons->addWidget(btnExit);
    // The stretches on both sides keep the button column centred.
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addLayout(buttons, 2);
    buttonRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addSpacing(8);
    layout->addLayout(buttonRow);
    // SetFixedSize makes the dialog take its layout's size hint and stay that size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(btnOpenFile, btnNewFile);
    setTabOrder(btnNewFile, btnConnectToServer);
    setTabOrder(btnConnectToServer, btnExit);

    connect(btnOpenFile, &QToolButton::clicked, this, &TStartupForm::OpenFileClicked);
    connect(btnNewFile, &QPushButton::clicked, this, &TStartupForm::NewFileClicked);
    connect(btnConnectToServer, &QPushButton::clicked, this, &TStartupForm::ConnectToServerClicked);
    // Exit rejects, so the caller sees Cancel and no results.
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    btnOpenFile->setFocus();
}

TStartupForm::~TStartupForm() = default;

void TStartupForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    // The product's own name, whatever the translation calls the window.
    setWindowTitle(TAppInfo::ProductName());
    // The prompt is the stored format string filled with the product name.
    lblPrompt->setText(Format(TVxRSStore::Sole()->OpenOrNewVxDBFilePromptFmt(), {TAppInfo::ProductName()}));
}

// Slots 1 to 5 are read in order; empty slots are skipped, so fewer than five may come back, and
// no options object means an empty list. An entry with neither ':' nor '/' is a bare name in the
// program folder: "Data.db" becomes ExePath plus "/Data.db". Server data sources are kept without
// a file check; local entries only when the file exists.
QStringList TStartupForm::OfferedRecentFiles()
{
    QStringList files;
    TOptions *options = TOptions::Sole(false);
    if (!options)
        return files;
    QString folder = TAppInfo::ExePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    for (int index = 1; index <= CStartupRecentFileCount; ++index) {
        QString file = options->GetRecentFile(index);
        if (file.isEmpty())
            continue;
        if (!file.contains(u':') && !file.contains(u'/'))
            file = folder + file;
        if (TDBUtils::DataSourceContainsServerInfo(file) || QFileInfo(file).isFile())
            files << file;
    }
    return files;
}

void TStartupForm::showEvent(QShowEvent *AEvent)
{
    TkwBaseForm::showEvent(AEvent);
    // Once, after the chooser is on the screen.
    if (FConnectToServer) {
        // The flag is cleared first so a later show does not connect again; the zero timer runs
        // the connection from the event loop, after the show has finished.
        FConnectToServer = false;
        QTimer::singleShot(0, this, &TStartupForm::ConnectToServerClicked);
    }
}

void TStartupForm::OpenFileClicked()
{
    QString file;
    // False means the user cancelled the file dialog; the chooser stays open.
    if (!FDBFileMgr->ExecuteOpenDialog(file))
        return;
    // A cleared FServer marks the result as a local file.
    FServer.clear();
    FFilePathName = file;
    FCreateNewFile = false;
    accept();
}

void TStartupForm::NewFileClicked()
{
    QString file;
    if (!FDBFileMgr->ExecuteNewDialog(file))
        return;
    FServer.clear();
    FFilePathName = file;
    FCreateNewFile = true;
    accept();
}

void TStartupForm::ConnectToServerClicked()
{
    QString server, file, user, password;
    if (!TConnectToServerForm::Execute(server, file, user, password, this))
        return;
    FServer = server;
    FFilePathName = file;
    FUsername = user;
    FUserPassword = password;
    FCreateNewFile = false;
    accept();
}

void TStartupForm::RecentFileChosen(const QString &AFileName)
{
    // All four result fields come from the stored data source.
    TVxUtils::ExtractDataSource(AFileName, FServer, FFilePathName, FUsername, FUserPassword);
    FCreateNewFile = false;
    accept();
}
