// The file commands of the main window that ask the record editors whether
// the data file may close and then leave it open (an open or a new file that
// fails, a cancelled dialog, a synchronisation, a log-out called off): the
// contact editors that were asked go on as before, and closing one with
// unsaved changes asks about them.
#include "tests/tools/ProgramWindowsFixture.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "editors/EditContactForm.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "shell/ConnectedServices.h"
#include "shell/Service.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <functional>

namespace FileCommandsAndOpenEditorsTest {

// A synchronisation with the companion program that finished.
class TFinishedSynchronization : public ISynchronizeForm
{
public:
    TFinishedSynchronization() { TService<ISynchronizeForm>::Register(this); }
    ~TFinishedSynchronization() override { TService<ISynchronizeForm>::Register(nullptr); }
    bool Execute(TVxDBFileMgr *, QWidget *) override
    {
        ++Runs;
        return true;
    }
    int Runs = 0;
};

class FileCommandsAndOpenEditorsTest : public ProgramWindowsTest
{
protected:
    static TEditContactForm *NewContactEditor()
    {
        auto *editor = static_cast<TEditContactForm *>(TEditInfoBaseForm::ExecuteForNew(
            nullptr, static_cast<const TInfoObjectClass &>(TContact::ClassType()), NullID, nullptr));
        Settle();
        return editor;
    }
    static TEditContactForm *ContactEditor(int AKey)
    {
        auto *editor = static_cast<TEditContactForm *>(TEditInfoBaseForm::ExecuteForEdit(
            nullptr, static_cast<const TInfoObjectClass &>(TContact::ClassType()), AKey, NullID));
        Settle();
        return editor;
    }
    // Typed as a person types: the edit posts its text when left.
    static void Type(QLineEdit *AEdit, const QString &AText)
    {
        AEdit->setText(AText);
        AEdit->setModified(true);
        emit AEdit->editingFinished();
    }
    static int ContactsNamed(const QString &AFirstName, const QString &ALastName)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_FirstName = %1 AND C_LastName = %2")
                          .arg(Conn()->StrToSQL(AFirstName), Conn()->StrToSQL(ALastName)))
            .toInt();
    }
};

TEST_F(FileCommandsAndOpenEditorsTest, EditorsAskedByAFileCommandThatLeftTheFileOpenStillAskOnClose)
{
    TFinishedSynchronization synchronization;
    const int existing = NewContact(QStringLiteral("Eve Stone"));
    TMainForm *main = ShownMainForm();
    const QString dataFile = TVxDBFileBase::Sole()->FilePathName();
    const QString notDataFile = FProgram.filePath(QStringLiteral("Shopping list.vktw"));
    {
        QFile text(notDataFile);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("milk, eggs, bread\n");
    }
    const auto command = [main](const char *AName) {
        return [main, AName](TBackupDialogs &) {
            TBarAction *action = main->alMain->ActionByName(QString::fromLatin1(AName));
            ASSERT_NE(action, nullptr) << AName;
            ASSERT_TRUE(action->isEnabled()) << AName;
            action->trigger();
        };
    };
    struct TCase
    {
        const char *Name;
        std::function<void(TBackupDialogs &)> Run;
    };
    const TCase cases[] = {
        {"File > Open of a file that is not a data file",
         [&](TBackupDialogs &ADialogs) {
             ADialogs.Files.enqueue(notDataFile);
             command("actFileOpen")(ADialogs);
             EXPECT_EQ(ADialogs.Messages.size(), 1) << "the program says it cannot open the file";
         }},
        {"File > New over the open file",
         [&](TBackupDialogs &ADialogs) {
             ADialogs.Files.enqueue(dataFile);
             command("actFileNew")(ADialogs);
             EXPECT_EQ(ADialogs.Messages.size(), 1) << "the program says it cannot make the file";
         }},
        {"File > Open cancelled in its dialog", command("actFileOpen")},
        {"File > Backup cancelled in its dialog", command("actFileBackup")},
        {"File > Restore cancelled in its dialog", command("actFileRestore")},
        {"File > Synchronize", command("actFileSynchronize")},
        {"a log-out called off", [main](TBackupDialogs &) { EXPECT_TRUE(main->QueryEndSession()); }},
    };
    int round = 0;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        ++round;
        // Another contact is open in its editor; a contact saved through
        // a second editor leaves that editor hidden for the next new contact.
        QPointer<TEditContactForm> open = ContactEditor(existing);
        ASSERT_NE(open, nullptr);
        TEditContactForm *first = NewContactEditor();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first, open.data());
        Type(first->edtFirstName, QStringLiteral("Saved"));
        Type(first->edtLastName, QString::number(round));
        first->alMain()->ActionByName(QStringLiteral("actFileSaveAndClose"))->trigger();
        Settle();
        ASSERT_EQ(ContactsNamed(QStringLiteral("Saved"), QString::number(round)), 1);

        {
            // File dialogs take the file of the case, or are cancelled; so
            // is every other dialog; messages are answered OK.
            TBackupDialogs dialogs;
            c.Run(dialogs);
            Settle();
        }
        ASSERT_TRUE(TVxDBFileBase::Sole()->Active());
        ASSERT_EQ(TVxDBFileBase::Sole()->FilePathName(), dataFile) << "the file stayed open";

        // A new contact (in the hidden editor) and a change of the open one,
        // both closed: each asks, and Yes stores it.
        QPointer<TEditContactForm> added = NewContactEditor();
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added.data(), first) << "the new contact takes the hidden editor";
        Type(added->edtFirstName, QStringLiteral("Typed"));
        Type(added->edtLastName, QString::number(round));
        Type(open->edtFirstName, QStringLiteral("Eve"));
        Type(open->edtLastName, QStringLiteral("Stone %1").arg(round));
        TBackupDialogs answers;
        answers.MessageAnswer = [](const QString &) { return QMessageBox::Yes; };
        added->activateWindow();
        QTest::keyClick(added, Qt::Key_Escape);
        open->alMain()->ActionByName(QStringLiteral("actFileClose"))->trigger();
        Settle();
        EXPECT_EQ(answers.Messages.join(u'|').toStdString(),
                  QStringLiteral("Do you want to save changes to 'Typed %1'?|"
                                 "Do you want to save changes to 'Eve Stone %1'?")
                      .arg(round)
                      .toStdString());
        EXPECT_EQ(ContactsNamed(QStringLiteral("Typed"), QString::number(round)), 1);
        EXPECT_EQ(ContactsNamed(QStringLiteral("Eve"), QStringLiteral("Stone %1").arg(round)), 1);
        EXPECT_TRUE(!added || !added->isVisible());
        EXPECT_TRUE(!open || !open->isVisible());
    }
    EXPECT_EQ(synchronization.Runs, 1);
}

} // namespace FileCommandsAndOpenEditorsTest
