// The main window as the data-file manager's client: what happens when a
// file has opened and before it closes.
#include "shell/CalendarViewServices.h"
#include "shell/ConnectedServices.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "datafile/users/UserGateway.h"
#include "foundation/options/QMOptions.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "tests/shell/mainform/MainFormTestSupport.h"
#include "tests/support/firebird/FirebirdTestServer.h"
#include "tests/ui/data/RecordsFileFixture.h"
#include "ui/datafilemgr/ConnectToServerForm.h"

#include "shell/app/KwApplication.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QMenu>

namespace {

// The services of the higher layers, counting what they are asked.
class TTestServices : public ITipOfTheDayForm,
                      public IEditInfoFormsCreatorThread,
                      public IEditInfoFormRegistry,
                      public IkwNewsCenter,
                      public IkwAdCenter,
                      public ILabelMenuManagerFactory
{
public:
    TTestServices()
    {
        TService<ITipOfTheDayForm>::Register(this);
        TService<IEditInfoFormsCreatorThread>::Register(this);
        TService<IEditInfoFormRegistry>::Register(this);
        TService<IkwNewsCenter>::Register(this);
        TService<IkwAdCenter>::Register(this);
        TService<ILabelMenuManagerFactory>::Register(this);
    }
    ~TTestServices() override
    {
        TService<ITipOfTheDayForm>::Register(nullptr);
        TService<IEditInfoFormsCreatorThread>::Register(nullptr);
        TService<IEditInfoFormRegistry>::Register(nullptr);
        TService<IkwNewsCenter>::Register(nullptr);
        TService<IkwAdCenter>::Register(nullptr);
        TService<ILabelMenuManagerFactory>::Register(nullptr);
    }

    QWidget *Execute(ITipsOptions * /*AOptions*/) override
    {
        ++Tips;
        return nullptr;
    }
    void Create() override { ++EditorPreCreations; }
    bool CloseAllQuery() override { return EditorsMayClose; }
    void CloseAll() override { ++EditorsClosed; }
    void SaveAllUnattended() override {}
    void Refresh() override {}
    // News and ads share the counters: both start once.
    bool HasStarted() override { return false; }
    void Start() override { ++Starts; }
    void GetInlineAds(QStringList &, QStringList &, QList<int> &) override {}

    class TLabelMenu : public ILabelMenuManager
    {
    public:
        explicit TLabelMenu(int &ALive) : FLive(ALive) { ++FLive; }
        ~TLabelMenu() override { --FLive; }
        void AppLanguageChanged() override {}

    private:
        int &FLive;
    };
    std::unique_ptr<ILabelMenuManager> CreateForSetLabel(QMenu *AMenu, bool ATaskLabels, TSetLabelProc,
                                                         TSelectedRecordIDsFunc) override
    {
        LabelMenus << QStringLiteral("%1 %2").arg(AMenu->objectName()).arg(ATaskLabels);
        return std::make_unique<TLabelMenu>(LiveLabelMenus);
    }

    int Tips = 0;
    int EditorPreCreations = 0;
    int EditorsClosed = 0;
    bool EditorsMayClose = true;
    int Starts = 0;
    QStringList LabelMenus;
    int LiveLabelMenus = 0;
};

} // namespace

TEST_F(MainFormTest, FileOpenedShowsTheStartPageAndStartsWhatDependsOnTheFile)
{
    TTestNavigators navigators;
    TTestServices services;
    OpenFile();
    TMainForm *main = NewMainForm();
    EXPECT_FALSE(main->StartupFinished());
    EXPECT_TRUE(main->FirstShow());  // the program shows its window
    EXPECT_EQ(main->CurrWorkPage(), nullptr);

    // Before the first file-opened notice the user cannot change the group.
    EXPECT_FALSE(main->nbMain->SetActiveGroup(Group(QStringLiteral("pnlRecycleBin"))));
    EXPECT_EQ(ActiveGroupName(), QStringLiteral("pnlContact"));

    main->AfterOpenFile();
    // The start page of the file's settings: the contacts' list.
    EXPECT_EQ(NavigatorCalls(),
              (QStringList{QStringLiteral("pnlContact:show 0 %1").arg(InfoTypeIDOf(TContact::ClassType())),
                           QStringLiteral("pnlContact:show")}));
    ASSERT_NE(qobject_cast<TTestPage *>(main->CurrWorkPage()), nullptr);
    EXPECT_EQ(main->CurrWorkPage()->WorkPageCaption(), QStringLiteral("pnlContact"));
    EXPECT_TRUE(main->StartupFinished());
    EXPECT_EQ(services.Tips, 1);  // ShowTipsAtStartup is on by default
    EXPECT_TRUE(TReminderManager::Sole()->Active());
    EXPECT_EQ(services.LabelMenus, (QStringList{QStringLiteral("siEditEventLabel 0"),
                                                QStringLiteral("siEditTaskLabel 1")}));
    EXPECT_EQ(services.LiveLabelMenus, 2);
    // The title names the file and the page.
    EXPECT_TRUE(QCoreApplication::applicationName().startsWith(QFileInfo(File()).completeBaseName()));
    EXPECT_EQ(main->windowTitle(), QCoreApplication::applicationName() + QStringLiteral(" - pnlContact"));
    EXPECT_TRUE(main->updatesEnabled());  // the lock of the start page is gone

    // The deferred starts: the editor pre-creation once, news and ads.
    EXPECT_EQ(services.EditorPreCreations, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(services.EditorPreCreations, 1);
    EXPECT_EQ(services.Starts, 2);

    // The user may change the group now.
    EXPECT_TRUE(main->nbMain->SetActiveGroup(Group(QStringLiteral("pnlRecycleBin"))));

    // Closing: editors closed, pages and panes gone, reminders off.
    QPointer<TWorkPageBaseForm> page = main->CurrWorkPage();
    ASSERT_TRUE(main->CanCloseFile());
    services.EditorsMayClose = false;
    EXPECT_FALSE(main->CanCloseFile());
    services.EditorsMayClose = true;
    main->BeforeCloseFile();
    EXPECT_EQ(services.EditorsClosed, 1);
    EXPECT_EQ(page, nullptr);
    EXPECT_EQ(main->CurrWorkPage(), nullptr);
    EXPECT_EQ(main->WorkPageFactory()->CachedPageCount(), 0);
    EXPECT_EQ(main->NavigatorFactory()->CachedPaneCount(), 0);
    EXPECT_FALSE(TReminderManager::Sole()->Active());
    TVxDBFileBase::Sole()->Close(nullptr, false, false);

    // The next file: the label menus are made anew, the pre-creation is not
    // asked again.
    OpenFile();
    main->AfterOpenFile();
    QCoreApplication::processEvents();
    EXPECT_EQ(services.EditorPreCreations, 1);
    EXPECT_EQ(services.LabelMenus.size(), 4);
    EXPECT_EQ(services.LiveLabelMenus, 2);
    EXPECT_NE(main->CurrWorkPage(), nullptr);
}

TEST_F(MainFormTest, AStartInTheTrayPreparesNoEditorAndShowsNoTip)
{
    TTestServices services;
    TkwApplication::SetShowMainForm(false);
    auto shown = qScopeGuard([] { TkwApplication::SetShowMainForm(true); });
    OpenFile();
    TMainForm *main = NewMainForm();
    EXPECT_FALSE(main->FirstShow());
    main->AfterOpenFile();
    QCoreApplication::processEvents();
    EXPECT_EQ(services.Tips, 0);
    EXPECT_EQ(services.EditorPreCreations, 0);
    EXPECT_EQ(services.Starts, 2);
    // Without panes every group shows the blank page, captionless.
    ASSERT_NE(main->CurrWorkPage(), nullptr);
    EXPECT_EQ(main->CurrWorkPage()->metaObject(), &TWorkPageBaseForm::staticMetaObject);
    EXPECT_EQ(main->windowTitle(), QCoreApplication::applicationName());
}

// The synchronisation dialog, so that its command shows.
class TTestSynchronizeForm : public ISynchronizeForm
{
public:
    TTestSynchronizeForm() { TService<ISynchronizeForm>::Register(this); }
    ~TTestSynchronizeForm() override { TService<ISynchronizeForm>::Register(nullptr); }
    bool Execute(TVxDBFileMgr *, QWidget *) override { return false; }
};

TEST_F(MainFormTest, TheFilesOwnSettingsChooseTheStartPageAndTheViewCommands)
{
    TTestNavigators navigators;
    TTestSynchronizeForm synchronizeForm;
    OpenFile();
    TGeneralFileOptions *options = TFileOptions::Sole()->GeneralFileOptionsObj();
    // The suite's file is shared by the tests: its settings go back before
    // it closes and writes them.
    auto restore = qScopeGuard([options] {
        options->SetStartupShowWorkPageKind(wpkInfo);
        options->SetDiaryViewKind(dvkDateView);
        options->SetHidePasswordInView(true);
    });
    options->SetStartupShowWorkPageKind(wpkRecycleBin);
    options->SetDiaryViewKind(dvkFolderView);
    options->SetHidePasswordInView(false);

    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    ASSERT_FALSE(NavigatorCalls().isEmpty());
    EXPECT_TRUE(NavigatorCalls().first().startsWith(QStringLiteral("pnlRecycleBin:show %1 ").arg(wpkRecycleBin)))
        << NavigatorCalls().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ActiveGroupName(), QStringLiteral("pnlRecycleBin"));
    EXPECT_TRUE(main->alMain->ActionByName(QStringLiteral("actViewDiaryFolderView"))->isChecked());
    EXPECT_FALSE(main->alMain->ActionByName(QStringLiteral("actViewDiaryDateView"))->isChecked());
    EXPECT_FALSE(main->alMain->ActionByName(QStringLiteral("actViewPasswordHidePassword"))->isChecked());
    // A new file has its one user: synchronisation is offered.
    ASSERT_EQ(TUserGateway::UserCount(), 1);
    EXPECT_TRUE(main->alMain->ActionByName(QStringLiteral("actFileSynchronize"))->isEnabled());
}

// File > Connect to Server with an address nobody answers: the connect
// dialog says so and, cancelled, leaves the person in the file he had open
// (no start-up chooser, nothing closed).
TEST_F(MainFormTest, AFailedConnectToServerLeavesTheOpenFileOpen)
{
    TFirebirdTestServer spare;
    if (!spare.Start())
        GTEST_SKIP() << spare.ErrorText().toStdString();
    const QString server = QStringLiteral("127.0.0.1/%1").arg(spare.Port());
    spare.Kill();

    TTestNavigators navigators;
    TTestServices services;
    OpenFile();
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    int connectDialogs = 0;
    int otherDialogs = 0;
    TDialogScript script;
    script.Steps = [&](QDialog *ADialog) {
        auto *form = qobject_cast<TConnectToServerForm *>(ADialog);
        if (!form) {
            ++otherDialogs;
            return;
        }
        ++connectDialogs;
        form->edtServer->setEditText(server);
        form->edtDatabaseFile->setEditText(QStringLiteral("/srv/office.vktw"));
        form->edtUsername->setEditText(QStringLiteral("ANN"));
        form->edtPassword->setText(QStringLiteral("ann-pw"));
        // The dialog tests the connection and stays; then it is cancelled.
        form->btnOk->click();
        EXPECT_TRUE(form->isVisible());
    };
    main->Act("actFileConnectToServer")->trigger();

    EXPECT_EQ(connectDialogs, 1);
    EXPECT_EQ(otherDialogs, 0);
    ASSERT_EQ(script.Messages.size(), 1);
    // This computer's server is reached on DBPort's port (the default one
    // where the options file names none), not on the one typed with it: the
    // failure says which port was tried and where it comes from.
    const int dbPort = TQMOptions::Sole()->DBPort();
    const QString tried = dbPort == 3050 ? QStringLiteral("127.0.0.1") : QStringLiteral("127.0.0.1/%1").arg(dbPort);
    const QString portFrom = TQMOptions::Sole()->DBPortSet()
                                 ? QStringLiteral("the port set as DBPort in the options file")
                                 : QStringLiteral("the default port, as the options file sets no DBPort");
    EXPECT_EQ(script.Messages.at(0).toStdString(),
              QStringLiteral("Cannot connect to server '%1'.\r\nThe database server of this computer is reached on "
                             "port %2, %4; the port %3 typed with the server is not used.")
                  .arg(tried)
                  .arg(dbPort)
                  .arg(spare.Port())
                  .arg(portFrom)
                  .toStdString());
    EXPECT_TRUE(TVxDBFileBase::Sole()->Active());
    EXPECT_FALSE(TVxDBFileBase::Sole()->NetworkMode());
    EXPECT_EQ(TVxDBFileBase::Sole()->FilePathName(), File());
}
