// The main window's life: minimising to the tray and restoring (with the
// file password asked again), the close box, the end of the desktop
// session, the once-only shut-down step and the language switch.
#include "datafile/VxUtils.h"
#include "datafile/dbfile/VxDBFileBackup.h"
#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "foundation/app/AppInfo.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/Format.h"
#include "shell/infoview/ContactViewForm.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "tests/shell/mainform/MainFormTestSupport.h"
#include "shell/workpage/NavigationPaneOptionsForm.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestText.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"
#include "ui/login/LoginForm.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtTest/QSpontaneKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeWidget>

namespace MainFormLifecycleTest {

// The open editors: whether they let the window close, and how often they
// were freed.
class TTestEditors : public IEditInfoFormRegistry
{
public:
    // Registered as the editor registry for the object's lifetime; the destructor empties the
    // registration again.
    TTestEditors() { TService<IEditInfoFormRegistry>::Register(this); }
    ~TTestEditors() override { TService<IEditInfoFormRegistry>::Register(nullptr); }
    // MayClose answers the window's close query. Freed counts CloseAll calls, so a shut-down step
    // that ran twice would show as 2.
    bool CloseAllQuery() override { return MayClose; }
    void CloseAll() override { ++Freed; }
    void SaveAllUnattended() override {}
    void Refresh() override {}

    bool MayClose = true;
    int Freed = 0;
};

void SetTrayOptions(bool AMinimizeOnClose, bool AToTray, bool ARequireLogin = false)
{
    // Sets the three close and tray options and resets two once-only flags. Each test then starts
    // with the tray balloon still to show and the first run still to end.
    TOptions *options = TOptions::Sole();
    options->SetMinimizeOnClose(AMinimizeOnClose);
    options->SetMinimizeToSystemTray(AToTray);
    options->SetRequireLoginFromMinimum(ARequireLogin);
    options->SetMinToTrayIconPrompt(true);
    options->SetFirstTimeToUse(true);
}

// The close box: a close that the window system asks for.
void ClickCloseBox(QWidget *AWindow)
{
    // Marked spontaneous, as a close from the window system is, so the window can tell the close
    // box from close(). QWidget::event is protected, so the call goes through the public
    // QObject::event; virtual dispatch still reaches the window's handler.
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    static_cast<QObject *>(AWindow)->event(&event);
}

bool WaitFor(const std::function<bool()> &ACondition)
{
    // Polls ACondition for up to 20000 ms, giving the event loop 20 ms at a time. It returns the
    // condition's last value, so a timeout reads as false.
    QElapsedTimer timer;
    timer.start();
    while (!ACondition() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ACondition();
}

// Answers the password prompt when one shows: types APassword and confirms,
// or cancels when APassword is empty. Counts the prompts.
class TPromptAnswer : public QObject
{
public:
    explicit TPromptAnswer(const QString &APassword)
        : FPassword(APassword)
    {
        // Parented to this object, the timer stops with it. Every 20 ms it looks for a login form,
        // which runs in the modal loop of whatever call shows it.
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            auto *login = qobject_cast<TLoginForm *>(QApplication::activeModalWidget());
            // FAnswered holds the form already handled, so a prompt still closing is not answered
            // twice and Prompts counts each new prompt once. The QPointer turns null when that
            // form is destroyed.
            if (!login || login == FAnswered)
                return;
            FAnswered = login;
            ++Prompts;
            if (FPassword.isEmpty()) {
                login->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
                return;
            }
            login->findChild<QLineEdit *>(QStringLiteral("edtPassword"))->setText(FPassword);
            login->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        timer->start(20);
    }
    int Prompts = 0;

private:
    QString FPassword;
    QPointer<TLoginForm> FAnswered;
};

class MainFormLifecycle : public MainFormTest
{
protected:
    void TearDown() override
    {
        // A password set by a test is cleared while the file is open, so the next test finds the
        // file without one.
        if (TVxDBFileBase *file = TVxDBFileBase::Sole(false); file && file->Active())
            file->SetPassword(QString());
        TUIUtils::SetMainForm(nullptr);
        MainFormTest::TearDown();
        // Back to no minimising on close and no tray.
        SetTrayOptions(false, false);
        // The window stores its groups when it goes: every test starts from
        // the default order.
        TOptions::Sole()->SetNavBarPanelIndexInfo(QString());
        TOptions::Sole()->SetNavBarPanelVisibleInfo(QString());
    }

    // A shown main window over the open suite file, with the test tray.
    TMainForm *ShownMainForm()
    {
        // The file is opened before the window is built, so the window starts over an open file.
        // processEvents lets the shown window settle before the test acts.
        OpenFile();
        TMainForm *main = NewMainForm();
        TUIUtils::SetMainForm(main);  // as the program's entry does
        main->show();
        QCoreApplication::processEvents();
        return main;
    }

    TTestTray FTray;
    TTestNavigators FNavigators;
};

// --- The close box and Exit --------------------------------------------------------

struct TCloseCase
{
    const char *Name;
    bool MinimizeOnClose;
    bool ToTray;
    bool TrayAvailable;
    // "closed" means finalised with the file closed, "taskbar" minimised but visible, "tray"
    // minimised and hidden.
    const char *Expected;  // "closed", "taskbar" or "tray"
};

class MainFormCloseBox : public MainFormLifecycle, public ::testing::WithParamInterface<TCloseCase>
{
};

TEST_P(MainFormCloseBox, ClosesOrMinimisesAsTheOptionsSayAndExitAlwaysCloses)
{
    const TCloseCase &row = GetParam();
    SetTrayOptions(row.MinimizeOnClose, row.ToTray);
    TTestTrayIcon::TrayAvailable = row.TrayAvailable;
    TMainForm *main = ShownMainForm();
    ClickCloseBox(main);
    const QString expected = S(row.Expected);
    // Only a real close finalises the window and closes the file; a minimise keeps both.
    EXPECT_EQ(main->Finalized(), expected == QLatin1String("closed"));
    EXPECT_EQ(TVxDBFileBase::Sole()->Active(), expected != QLatin1String("closed"));
    if (expected == QLatin1String("closed"))
        return;
    EXPECT_TRUE(main->AppMinimized());
    // Minimised to the task bar the window stays visible; in the tray it is hidden.
    EXPECT_EQ(main->isVisible(), expected == QLatin1String("taskbar"));
    // Exit closes whatever the options say, also from the minimised state.
    main->actFileExit->trigger();
    EXPECT_TRUE(main->Finalized());
    EXPECT_FALSE(TVxDBFileBase::Sole()->Active());
}

// Minimise on close decides: without it the window closes even with the tray option set. With it,
// the tray is used only when the desktop has one, and the task bar otherwise.
INSTANTIATE_TEST_SUITE_P(Rows, MainFormCloseBox,
                         ::testing::Values(TCloseCase{"Defaults", false, false, true, "closed"},
                                           TCloseCase{"TrayAloneDoesNotKeepItOpen", false, true, true, "closed"},
                                           TCloseCase{"MinimizeOnCloseToTheTaskBar", true, false, true, "taskbar"},
                                           TCloseCase{"MinimizeOnCloseToTheTray", true, true, true, "tray"},
                                           TCloseCase{"NoTrayOnTheDesktop", true, true, false, "taskbar"}),
                         CaseName);

TEST_F(MainFormLifecycle, AnEditorThatRefusesKeepsTheWindowAndNothingOfTheShutDownRuns)
{
    // The editors refuse to close, so every way out is turned down.
    TTestEditors editors;
    editors.MayClose = false;
    SetTrayOptions(false, false);
    TMainForm *main = ShownMainForm();
    // close, the session query and the session end all answer false. Nothing is freed, the file
    // stays open and the first-run flag stays set, so no options were stored.
    EXPECT_FALSE(main->close());
    EXPECT_FALSE(main->QueryEndSession());
    EXPECT_FALSE(main->EndSession());
    EXPECT_FALSE(main->Finalized());
    EXPECT_EQ(editors.Freed, 0);
    EXPECT_TRUE(TVxDBFileBase::Sole()->Active());
    EXPECT_TRUE(TOptions::Sole()->GetFirstTimeToUse());
}

// --- The shut-down step ---------------------------------------------------------------

struct TShutDownCase
{
    const char *Name;
    const char *Order;  // comma-separated: close, session, signal, destroy
};

class MainFormShutDownOnce : public MainFormLifecycle, public ::testing::WithParamInterface<TShutDownCase>
{
};

TEST_P(MainFormShutDownOnce, RunsOnceWhateverAsksFirst)
{
    TTestEditors editors;
    SetTrayOptions(false, false);
    TMainForm *main = ShownMainForm();
    // Two visible groups before the step; this 2 is the splitter position read at the end.
    main->nbMain->SetMaxVisibleGroups(2);
    // Taken before any step, so each check below can expect exactly one CloseAll, whatever ran.
    const int editorsFreedBefore = editors.Freed;  // none open yet
    bool destroyed = false;
    // Steps run in the row's order. After each, the step must have run exactly once: file closed
    // and one CloseAll, however many other ways asked before.
    for (const QString &step : S(GetParam().Order).split(QLatin1Char(','))) {
        if (step == QLatin1String("close")) {
            main->close();
        } else if (step == QLatin1String("session")) {
            EXPECT_TRUE(main->QueryEndSession());
            // The session is first queried, which must agree, and then ended, as the desktop does.
            main->SessionEnded();
        } else if (step == QLatin1String("signal")) {
            main->Finalize(true);  // what the program's entry runs on SIGTERM
        } else if (step == QLatin1String("destroy")) {
            delete main;
            destroyed = true;
        }
        // Finalized is read only while the window exists; after delete only the file and the
        // editors are checked.
        if (!destroyed) {
            EXPECT_TRUE(main->Finalized()) << step.toStdString();
        }
        EXPECT_FALSE(TVxDBFileBase::Sole()->Active()) << step.toStdString();
        EXPECT_EQ(editors.Freed, editorsFreedBefore + 1) << step.toStdString();
    }
    // The options of the step were stored once: the first run is over, the
    // navigation groups' choice is kept.
    EXPECT_FALSE(TOptions::Sole()->GetFirstTimeToUse());
    // Stored by the one run: the first-run flag is cleared, the splitter position is the 2 set
    // above, and the visible-groups string is what the window wrote for its groups.
    EXPECT_EQ(TOptions::Sole()->GetNavBarSplitterPosition(), 2);
    EXPECT_EQ(TOptions::Sole()->GetNavBarPanelVisibleInfo(), QStringLiteral("0,0,1,0,0,0,0,0,0,0,1,1"));
}

// Each way of asking comes first once. Destruction alone shows the destructor runs the step by
// itself.
INSTANTIATE_TEST_SUITE_P(Rows, MainFormShutDownOnce,
                         ::testing::Values(TShutDownCase{"CloseFirst", "close,session,signal,destroy"},
                                           TShutDownCase{"SessionFirst", "session,close,signal,destroy"},
                                           TShutDownCase{"SignalFirst", "signal,session,close,destroy"},
                                           TShutDownCase{"DestructionAlone", "destroy"}),
                         CaseName);

// --- A file that cannot be encrypted as it closes ---------------------------------------

struct TNotEncryptedCase
{
    const char *Name;
    // "close box" is sent through ClickCloseBox; any other value is the name of a command
    // triggered on the window.
    const char *Command;   // "close box" or the name of a command of the window
    const char *Expected;  // "closed", "no file" or "opened"
};

class MainFormNotEncrypted : public MainFormLifecycle, public ::testing::WithParamInterface<TNotEncryptedCase>
{
};

// The file with a password is closed while its disk is full (the writes of
// this process are limited below its size): the user is told which file was
// not encrypted and why, while the window can still show it, and the window
// closes, shows no file, or opens the file chosen all the same.
TEST_P(MainFormNotEncrypted, TellsTheUserAndGoesOn)
{
    const TNotEncryptedCase &row = GetParam();
    SetTrayOptions(false, false);
    // The book has the password pw, so closing it means encrypting it. Open picks other, which has
    // no password; New creates made, a new name whose .fdb ending is replaced.
    const QString book = NewCurrentFormatFile(QStringLiteral("mainformbook"), QStringLiteral("pw"));
    const QString other = NewCurrentFormatFile(QStringLiteral("mainformother"), QString());
    const QString made = TFirebirdTestSupport::NewFileName(QStringLiteral("mainformmade")).replace(
        QStringLiteral(".fdb"), QStringLiteral(".vktw"));
    TVxDBFileBase *file = TVxDBFileBase::Sole();
    file->Open(book, QStringLiteral("pw"));
    // The padding is written before the book's size is read for the limit, so the limit follows
    // the padded file.
    AddPadding(file->Conn(), 1600);
    TMainForm *main = NewMainForm();
    TUIUtils::SetMainForm(main);
    main->show();
    QCoreApplication::processEvents();

    // The dialogs answer Open's or New's file choice from Files and keep every message shown,
    // which the check below reads.
    TBackupDialogs dialogs;
    if (S(row.Command) == QLatin1String("actFileOpen"))
        dialogs.Files << other;
    else if (S(row.Command) == QLatin1String("actFileNew"))
        dialogs.Files << made;
    {
        // Writes of this process are limited to 65536 bytes below the book's size while the
        // command runs. The limit ends with the block, before the checks.
        TFileSizeLimit full(QFileInfo(book).size() - 65536);
        if (S(row.Command) == QLatin1String("close box"))
            ClickCloseBox(main);
        else
            main->alMain->ActionByName(S(row.Command))->trigger();
        QCoreApplication::processEvents();
    }

    // The user was told about the book, the file on disk is still of version vfFirebird, and no
    // automatic backup was left beside it.
    ExpectToldNotEncrypted(dialogs.Messages, book);
    EXPECT_EQ(TToBeOpenedVxDBFile(book).Version(), TToBeOpenedVxDBFile::vfFirebird);
    EXPECT_FALSE(QFileInfo::exists(TVxDBFileBackup::AutoBackupFileOf(book)));

    const QString expected = S(row.Expected);
    // "closed" finalises the window, "opened" leaves the file active on the path chosen, and "no
    // file" does neither.
    EXPECT_EQ(main->Finalized(), expected == QLatin1String("closed"));
    EXPECT_EQ(file->Active(), expected == QLatin1String("opened"));
    if (expected == QLatin1String("opened"))
        EXPECT_EQ(file->FilePathName(), S(row.Command) == QLatin1String("actFileOpen") ? other : made);
}

INSTANTIATE_TEST_SUITE_P(Rows, MainFormNotEncrypted,
                         ::testing::Values(TNotEncryptedCase{"CloseBox", "close box", "closed"},
                                           TNotEncryptedCase{"Exit", "actFileExit", "closed"},
                                           TNotEncryptedCase{"Close", "actFileClose", "no file"},
                                           TNotEncryptedCase{"Open", "actFileOpen", "opened"},
                                           TNotEncryptedCase{"New", "actFileNew", "opened"}),
                         CaseName);

// --- Minimise to the tray and restore ---------------------------------------------------

TEST_F(MainFormLifecycle, TheTrayBalloonShowsOnceAndOnlyForTheTray)
{
    SetTrayOptions(false, false);
    TMainForm *main = ShownMainForm();
    // Minimised to the task bar, the window records no balloon.
    main->MinimizeApp();  // to the task bar: no balloon
    EXPECT_TRUE(main->isMinimized());
    EXPECT_TRUE(TTestTrayIcon::Shown.isEmpty());
    main->RestoreApp();
    EXPECT_FALSE(main->AppMinimized());

    // Minimised to the tray twice: the window hides and returns each time, but the balloon shows
    // only the first time, after which the prompt option is off.
    TOptions::Sole()->SetMinimizeToSystemTray(true);
    main->MinimizeApp();
    EXPECT_FALSE(main->isVisible());
    main->RestoreApp();
    EXPECT_TRUE(main->isVisible());
    main->MinimizeApp();
    main->RestoreApp();
    // The balloon entry is the title formatted with the product name, the message, the number the
    // window passed and the icon kind, joined by '|'.
    const QString balloon = QStringLiteral("%1|%2|10|%3")
                                .arg(Format(TVxRSStore::Sole()->MinToTrayIconTitleFmt(), {TAppInfo::ProductName()}),
                                     TVxRSStore::Sole()->MinToTrayIconMsg())
                                .arg(IkwTrayIcon::biInformation);
    EXPECT_EQ(TTestTrayIcon::Shown, QStringList{balloon});
    EXPECT_FALSE(TOptions::Sole()->GetMinToTrayIconPrompt());
}

TEST_F(MainFormLifecycle, TrayClicksMinimiseAndRestoreWithAFileAndTheMenuNeedsOne)
{
    SetTrayOptions(false, true);
    TMainForm *main = ShownMainForm();
    // AfterOpenFile gives the tray its pop-up menu, which needs a file.
    main->AfterOpenFile();
    TTestTrayIcon *tray = TTestTrayIcon::Last;
    ASSERT_NE(tray, nullptr);
    ASSERT_TRUE(tray->OnClick);
    EXPECT_EQ(tray->PopupMenu, main->pmTrayIcon);
    // A left click hides the window to the tray, a right click only shows the menu, and the next
    // left click restores.
    tray->OnClick(IkwTrayIcon::mbLeft);
    EXPECT_FALSE(main->isVisible());
    tray->OnClick(IkwTrayIcon::mbRight);  // the menu shows; the window stays in the tray
    EXPECT_FALSE(main->isVisible());
    tray->OnClick(IkwTrayIcon::mbLeft);
    EXPECT_TRUE(main->isVisible());

    main->BeforeCloseFile();
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    // With the file closed the tray has no menu, and a right click brings the hidden window back
    // instead.
    EXPECT_EQ(tray->PopupMenu, nullptr);
    main->hide();
    tray->OnClick(IkwTrayIcon::mbRight);  // no file: back to the front
    EXPECT_TRUE(main->isVisible());
}

struct TRestoreCase
{
    const char *Name;
    const char *FilePassword;
    const char *Answer;  // empty: the prompt is cancelled
    int Prompts;
    bool Restored;
};

class MainFormRestore : public MainFormLifecycle, public ::testing::WithParamInterface<TRestoreCase>
{
};

TEST_P(MainFormRestore, AskedForTheFilePasswordOnlyWhenTheOptionsAndTheFileSaySo)
{
    const TRestoreCase &row = GetParam();
    // The tray is used, and a login is required on restore; whether a prompt shows depends on the
    // row's file password.
    SetTrayOptions(false, true, true);
    TMainForm *main = ShownMainForm();
    TVxDBFileBase::Sole()->SetPassword(S(row.FilePassword));
    main->MinimizeApp();
    ASSERT_FALSE(main->isVisible());
    // The program counts as locked while minimised only when a prompt is due.
    EXPECT_EQ(TVxUtils::AppLocked(), row.Prompts > 0);

    // Made before RestoreApp, so its timer is running when the login form's modal loop starts
    // inside the restore.
    TPromptAnswer answer(S(row.Answer));
    main->RestoreApp();
    EXPECT_EQ(answer.Prompts, row.Prompts);
    EXPECT_EQ(main->isVisible(), row.Restored);
    // A cancelled prompt leaves the window hidden and the program locked.
    EXPECT_EQ(TVxUtils::AppLocked(), !row.Restored);
}

// Without a file password there is no prompt. With one, the right answer restores the window and a
// cancel does not.
INSTANTIATE_TEST_SUITE_P(Rows, MainFormRestore,
                         ::testing::Values(TRestoreCase{"FileWithoutPassword", "", "", 0, true},
                                           TRestoreCase{"RightPassword", "secret", "secret", 1, true},
                                           TRestoreCase{"PromptCancelled", "secret", "", 1, false}),
                         CaseName);

// --- Languages ---------------------------------------------------------------------------

TEST_F(MainFormLifecycle, ALanguageSwitchRebuildsTheMenusInTheNewLanguage)
{
    // Written into the program's language folder, where the Tools language menu lists it by its
    // LanguageName. The guard switches back to English and removes the file at the end.
    const QString languageFile = TAppInfo::LanguagePath() + QStringLiteral("Testish.lng");
    QDir().mkpath(TAppInfo::LanguagePath());
    {
        QFile file(languageFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A language file is UTF-8 with its byte-order mark.
        file.write("\xEF\xBB\xBF[General]\nLanguageName=Testish\nLangID=07\n[Strings]\nAdvancedFind=Seek\n");
    }
    auto cleanUp = qScopeGuard([&languageFile] {
        TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
        QFile::remove(languageFile);
    });
    TMainForm *main = ShownMainForm();
    QAction *testish = nullptr;
    // The last item captioned Testish is kept; with none, it stays null and the assertion fails.
    for (QAction *item : main->siToolsLanguage->actions())
        testish = item->text() == QLatin1String("Testish") ? item : testish;
    ASSERT_NE(testish, nullptr);

    testish->trigger();
    EXPECT_TRUE(testish->isChecked());
    QStringList gotoItems;
    for (QAction *item : main->siGoto->actions())
        gotoItems << item->text();
    // The Go To menu is rebuilt with the translated AdvancedFind string.
    EXPECT_TRUE(gotoItems.contains(QStringLiteral("Seek"))) << gotoItems.join(u'|').toStdString();
    // After the rebuild, the toolbar tooltips show no '&' mnemonic marks from the captions.
    for (QAction *action : main->tbToolbar->actions()) {
        if (QWidget *button = main->tbToolbar->widgetForAction(action)) {
            EXPECT_FALSE(button->toolTip().contains(QLatin1Char('&'))) << button->toolTip().toStdString();
        }
    }
}

// The Sort By items are the page's column captions: after a switch they are
// those of the page in the new language, and back.
TEST_F(MainFormLifecycle, ALanguageSwitchGivesTheSortByItemsThePagesTranslatedCaptions)
{
    // The English file takes the page back to its English captions.
    const QString languageFile = TAppInfo::LanguagePath() + QStringLiteral("Testish.lng");
    const QString englishFile = TAppInfo::LanguagePath() + QStringLiteral("English.lng");
    QDir().mkpath(TAppInfo::LanguagePath());
    // Each file is the shared header ending in the first-name key, followed by its own first-name
    // caption and a last-name line.
    for (const auto &[name, texts] : {std::pair{languageFile, "Vorname\ngrdListMainViewC_LastName=Nachname\n"},
                                      std::pair{englishFile, "First Name\ngrdListMainViewC_LastName=Last Name\n"}}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\xEF\xBB\xBF[General]\nLangID=07\n[TContactViewForm]\ngrdListMainViewC_FirstName=")
                   + texts);
    }
    auto cleanUp = qScopeGuard([&languageFile, &englishFile] {
        TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
        QFile::remove(languageFile);
        QFile::remove(englishFile);
    });
    // A real contact list page, built once, so its column captions come from the TContactViewForm
    // section of the language files.
    static const TWorkPageClass contactList(
        QStringLiteral("TContactViewForm"), [](QWidget *AOwner) { return CreateForm<TContactViewForm>(AOwner); },
        static_cast<const TInfoObjectClass *>(&TContact::ClassType()));
    TTestNavigator::PageClass = &contactList;
    TMainForm *main = ShownMainForm();
    main->AfterOpenFile();
    ASSERT_NE(qobject_cast<TContactViewForm *>(main->GetCurrWorkPage()), nullptr);
    // The Sort By items up to the first separator are the column captions; the rest is left out.
    const auto sortItems = [main] {
        QStringList texts;
        for (QAction *item : main->siViewInfoSort->actions()) {
            if (item->isSeparator())
                break;
            texts << item->text();
        }
        return texts;
    };
    ASSERT_TRUE(sortItems().contains(QStringLiteral("First Name"))) << sortItems().join(u'|').toStdString();

    // Switched by Localize rather than the menu, and back: the items follow both ways.
    TkwMultiLang::Sole()->Localize(QStringLiteral("Testish.lng"));
    EXPECT_TRUE(sortItems().contains(QStringLiteral("Vorname"))) << sortItems().join(u'|').toStdString();
    EXPECT_TRUE(sortItems().contains(QStringLiteral("Nachname")));
    EXPECT_FALSE(sortItems().contains(QStringLiteral("First Name")));

    TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
    EXPECT_TRUE(sortItems().contains(QStringLiteral("First Name"))) << sortItems().join(u'|').toStdString();
    EXPECT_FALSE(sortItems().contains(QStringLiteral("Vorname")));
}

} // namespace MainFormLifecycleTest

namespace MainFormLifecycleTest {

// --- Navigation-pane options in the window ---------------------------------------------

TEST_F(MainFormLifecycle, TheGroupsFollowTheStoredOptionsAndTheDialogsChoice)
{
    // Recycle Bin at the top, Contacts at the bottom; Search hidden.
    TOptions::Sole()->SetNavBarPanelIndexInfo(QStringLiteral("11,10,0,8,7,6,5,4,3,2,1,9"));
    // The group order and visibility come from the stored options when the window is built. Only
    // Recycle Bin and Contacts show, and Contacts is active.
    TOptions::Sole()->SetNavBarPanelVisibleInfo(QStringLiteral("0,0,1,0,0,0,0,0,0,0,0,1"));
    TMainForm *main = ShownMainForm();
    QStringList visible;
    for (TNavBarGroup *group : main->nbMain->VisibleGroups())
        visible << group->objectName();
    EXPECT_EQ(visible, (QStringList{S("pnlRecycleBin"), S("pnlContact")}));
    EXPECT_EQ(ActiveGroupName(), S("pnlContact"));

    // The dialog shows Search again and hides the Recycle Bin.
    main->nbMain->SetMaxVisibleGroups(2);
    // The trigger below blocks in the dialog's modal loop. This zero timer runs inside that loop,
    // checks only Contacts and confirms.
    QTimer::singleShot(0, [] {
        auto *form = qobject_cast<TNavigationPaneOptionsForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        for (int i = 0; i < form->lvButtons->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = form->lvButtons->topLevelItem(i);
            item->setCheckState(0, item->text(0) == QLatin1String("Contacts") ? Qt::Checked : Qt::Unchecked);
        }
        form->btnOK->click();
    });
    main->Act("actNavBarOptions")->trigger();
    visible.clear();
    for (TNavBarGroup *group : main->nbMain->VisibleGroups())
        visible << group->objectName();
    EXPECT_EQ(visible, QStringList{S("pnlContact")});
    EXPECT_EQ(main->nbMain->MaxVisibleGroups(), 1);
    // The choice is stored in the options at once.
    EXPECT_EQ(TOptions::Sole()->GetNavBarPanelVisibleInfo(), QStringLiteral("0,0,1,0,0,0,0,0,0,0,0,0"));
}

} // namespace MainFormLifecycleTest
