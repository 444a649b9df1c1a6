#include "foundation/app/AppInfo.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"
#include "ui/datafilemgr/ConnectToServerForm.h"
#include "ui/KwCreateForm.h"
#include "ui/datafilemgr/StartupForm.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <memory>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace StartupFormTests {

namespace {

class StartupFormTest : public BackupRestoreTest
{
protected:
    void SetUp() override
    {
        BackupRestoreTest::SetUp();
        SetRecentFiles({});
        FMgr = std::make_unique<TVxDBFileMgr>(nullptr);
    }
    void TearDown() override
    {
        FMgr.reset();
        SetRecentFiles({});
        BackupRestoreTest::TearDown();
    }

    static void SetRecentFiles(const QStringList &AFiles)
    {
        TRecentFilesList list;
        list.SetMaxCount(10);
        for (auto file = AFiles.crbegin(); file != AFiles.crend(); ++file)
            list.Add(*file);
        TOptions::Sole()->SaveRecentFiles(list);
    }

    std::unique_ptr<TStartupForm> NewForm(bool AConnectToServer = false)
    {
        return std::unique_ptr<TStartupForm>(CreateForm<TStartupForm>(nullptr, FMgr.get(), AConnectToServer));
    }

    static QStringList MenuTexts(const TStartupForm &AForm)
    {
        QStringList texts;
        for (QAction *action : AForm.pmRecentFiles->actions())
            texts << action->text();
        return texts;
    }

    std::unique_ptr<TVxDBFileMgr> FMgr;
};

} // namespace

// The chooser names the product; the open button drops down only existing
// recent files and server files, the first five of the list, and a choice
// closes the chooser with it.
TEST_F(StartupFormTest, OffersTheRecentFilesThatCanBeOpened)
{
    {
        std::unique_ptr<TStartupForm> form = NewForm();
        EXPECT_EQ(form->windowTitle(), TAppInfo::ProductName());
        EXPECT_EQ(form->lblPrompt->text(),
                  Format(TVxRSStore::Sole()->OpenOrNewVxDBFilePromptFmt(), {TAppInfo::ProductName()}));
        EXPECT_EQ(form->btnOpenFile->menu(), nullptr);
        SaveWindowPicture(form.get(), QStringLiteral("StartupForm"));
    }

    const QString book = NewDataFile(QStringLiteral("Book.vktw"), QString());
    const QString deleted = FHome + QStringLiteral("Deleted.vktw");
    const QString server = QStringLiteral("192.0.2.7:/srv/data/Shared.vktw");
    const QString sixth = NewDataFile(QStringLiteral("Sixth.vktw"), QString());
    SetRecentFiles({book, deleted, server, deleted + QStringLiteral("2"), deleted + QStringLiteral("3"), sixth});

    std::unique_ptr<TStartupForm> form = NewForm();
    ASSERT_EQ(form->btnOpenFile->menu(), form->pmRecentFiles);
    EXPECT_EQ(form->btnOpenFile->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(TStartupForm::OfferedRecentFiles(), (QStringList{book, server}));
    SaveWindowPicture(form.get(), QStringLiteral("StartupFormWithRecentFiles"));

    form->pmRecentFiles->actions().at(1)->trigger();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->FServer, QStringLiteral("192.0.2.7"));
    EXPECT_EQ(form->FFilePathName, QStringLiteral("/srv/data/Shared.vktw"));
    EXPECT_FALSE(form->FCreateNewFile);

    std::unique_ptr<TStartupForm> local = NewForm();
    local->FCreateNewFile = true;
    local->pmRecentFiles->actions().at(0)->trigger();
    EXPECT_EQ(local->result(), QDialog::Accepted);
    EXPECT_TRUE(local->FServer.isEmpty());
    EXPECT_EQ(local->FFilePathName, book);
    EXPECT_FALSE(local->FCreateNewFile);
}

// Open and New ask for the file and close the chooser only with a name;
// Exit leaves it with Cancel.
TEST_F(StartupFormTest, ButtonsCloseItWithTheirChoice)
{
    const QString book = NewDataFile(QStringLiteral("Book.vktw"), QString());
    const QString fresh = FHome + QStringLiteral("Fresh.vktw");
    TBackupDialogs dialogs;

    std::unique_ptr<TStartupForm> form = NewForm();
    form->btnOpenFile->click();
    EXPECT_EQ(dialogs.FileDialogs, 1);
    EXPECT_NE(form->result(), QDialog::Accepted);

    dialogs.Files << book;
    form->btnOpenFile->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->FFilePathName, book);
    EXPECT_FALSE(form->FCreateNewFile);

    form = NewForm();
    dialogs.Files << fresh;
    form->btnNewFile->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->FFilePathName, fresh);
    EXPECT_TRUE(form->FCreateNewFile);

    form = NewForm();
    form->setResult(QDialog::Accepted);
    form->btnExit->click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

// Made to connect to a server, the chooser opens the connect dialog once
// as it shows; cancelling that leaves the chooser open.
TEST_F(StartupFormTest, StartsOnConnectingToAServerOnce)
{
    int connectDialogs = 0;
    TExecPresenter presenter([&](QDialog *ADialog) {
        if (qobject_cast<TConnectToServerForm *>(ADialog)) {
            ++connectDialogs;
            return int(QDialog::Rejected);
        }
        // The chooser: looked at once the posted connect has run.
        QTimer::singleShot(50, ADialog, [ADialog] { ADialog->done(QDialog::Rejected); });
        return -1;
    });
    std::unique_ptr<TStartupForm> form = NewForm(true);
    EXPECT_EQ(form->ShowModal(), QDialog::Rejected);
    EXPECT_EQ(connectDialogs, 1);
    EXPECT_EQ(form->ShowModal(), QDialog::Rejected);
    EXPECT_EQ(connectDialogs, 1);
}

} // namespace StartupFormTests
