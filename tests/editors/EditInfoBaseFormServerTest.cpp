// The record editor on a data file shared from the private test server:
// another program deletes the record, or moves it to the recycle bin, while
// the editor holds changes of it.
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "foundation/options/QMOptions.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "tests/editors/EditorsServerFileFixture.h"
#include "tests/editors/EditorsTestSupport.h"
#include "tests/support/firebird/FirebirdTestServer.h"

#include <gtest/gtest.h>

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

#include <functional>
#include <vector>

namespace EditInfoBaseFormServerTest {

// Fixture for a data file on the test server: the suite starts the server once under the name
// "editorserver", and each test runs only when that start succeeded.
class EditInfoBaseFormServerTest : public EditorsServerFileTest
{
protected:
    static void SetUpTestSuite() { StartSuite(QStringLiteral("editorserver"), false); }
    static void TearDownTestSuite() { StopSuite(); }

    void SetUp() override
    {
        // A server that could not be started makes each test skip, with the server's own error
        // text, instead of failing.
        if (!Ready())
            GTEST_SKIP() << Server()->ErrorText().toStdString();
    }
    void TearDown() override
    {
        // With the server down, teardown leaves the editors as they are and closes nothing.
        if (!Server()->Running())
            return;
        TEditInfoFormRegistry::Sole()->CloseAll();
        // CloseAll may leave windows waiting for deferred deletion; flushing those events destroys
        // them before the next test opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What the other program does, in a transaction of its own.
    static void OtherExec(const QString &ASQL)
    {
        // The commit makes the change visible to the editor's connection before the test goes on.
        Other()->BeginTrans();
        Other()->ExecuteNonQuery(ASQL);
        Other()->CommitTrans();
    }
    static QVariant OtherScalar(const QString &ASQL)
    {
        const IDataSetSourcePtr rows = Other()->ExecuteReader(ASQL);
        // No row gives an invalid QVariant, which converts to an empty string.
        return rows->Eof() ? QVariant() : rows->Fields().Field(0)->AsVariant();
    }

    // The note is saved through the program's domain objects; AInBin set to true makes it start
    // out in the recycle bin. Returns the stored key.
    static int NewNote(const QString &ATitle, bool AInBin)
    {
        auto note = TDomainObject::New<TNote>();
        note->SetTitle(ATitle);
        note->SetDeletedFlag(AInBin);
        note->Save();
        return note->GetKey();
    }
    static TTestNoteEditForm *OpenEdit(int AKey)
    {
        // The cast assumes the note editor is the form registered for the class; a null result is
        // passed through and checked by the callers.
        return static_cast<TTestNoteEditForm *>(
            TEditInfoBaseForm::ExecuteForEdit(nullptr, TTestNoteEditForm::InfoClass(), AKey, NullID));
    }
};

struct TGoneCase
{
    const char *Name;
    const char *OtherStatement;  // %1: the note's key
    const char *Command;         // the editor's save command
    // Lets gtest print a row by its name instead of its bytes.
    friend void PrintTo(const TGoneCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class EditInfoBaseFormServerGoneTest : public EditInfoBaseFormServerTest,
                                       public ::testing::WithParamInterface<TGoneCase>
{
};

// The order matters: the editor has loaded the record and holds a change before the other
// connection removes it, so the save meets a missing row.
TEST_P(EditInfoBaseFormServerGoneTest, TheSaveSaysSoWritesNothingAndKeepsTheTypedValues)
{
    const TGoneCase &row = GetParam();
    TMessageScript script;
    const int key = NewNote(QStringLiteral("Original"), false);
    TTestNoteEditForm *editor = OpenEdit(key);
    ASSERT_NE(editor, nullptr);
    editor->TypeTitle(QStringLiteral("Typed while gone"));
    OtherExec(QString::fromLatin1(row.OtherStatement).arg(key));

    // The program's event loop drops a silent abort, as here.
    try {
        // The save ends in EAbort, which is swallowed here as the event loop would.
        editor->alMain()->ActionByName(QString::fromLatin1(row.Command))->trigger();
    } catch (const EAbort &) {
    }
    // Runs posted events, so anything the save queued is done before the checks.
    QCoreApplication::processEvents();

    EXPECT_EQ(script.Messages, QStringList{TkwRSStore::Sole()->RecordHasDeletedByOtherUser()});
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(editor->edtTitle->text(), QStringLiteral("Typed while gone"));
    // COALESCE(MAX()) gives an empty string when the row is deleted and the stored title when it
    // is binned, so one check covers both rows.
    EXPECT_NE(OtherScalar(QStringLiteral("SELECT COALESCE(MAX(C_Title), '') FROM T_Note WHERE C_ID = %1").arg(key))
                  .toString(),
              QStringLiteral("Typed while gone"));
}

// The test names come from Name, so each Name must be unique and usable in a gtest name.
INSTANTIATE_TEST_SUITE_P(
    Rows, EditInfoBaseFormServerGoneTest,
    ::testing::Values(
        TGoneCase{"BinnedThenSave", "UPDATE T_Note SET C_DeletedFlag = 1 WHERE C_ID = %1", "actFileSave"},
        TGoneCase{"BinnedThenSaveAndClose", "UPDATE T_Note SET C_DeletedFlag = 1 WHERE C_ID = %1",
                  "actFileSaveAndClose"},
        TGoneCase{"DeletedThenSaveAndClose", "DELETE FROM T_Note WHERE C_ID = %1", "actFileSaveAndClose"}),
    [](const ::testing::TestParamInfo<TGoneCase> &AInfo) { return std::string(AInfo.param.Name); });

// The note starts with its deleted flag set, and saving it must bring up no message.
TEST_F(EditInfoBaseFormServerTest, ARecordOpenedFromTheRecycleBinIsSavedThere)
{
    TMessageScript script;
    const int key = NewNote(QStringLiteral("In the bin"), true);
    TTestNoteEditForm *editor = OpenEdit(key);
    ASSERT_NE(editor, nullptr);
    editor->TypeTitle(QStringLiteral("Edited in the bin"));
    editor->alMain()->ActionByName(QStringLiteral("actFileSave"))->trigger();
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(u'|').toStdString();
    EXPECT_EQ(OtherScalar(QStringLiteral("SELECT C_Title FROM T_Note WHERE C_ID = %1").arg(key)).toString(),
              QStringLiteral("Edited in the bin"));
}

// Answers the reconnect box by bringing the server back (on a new port, so
// the connection is pointed there) and letting the box run its reconnect
// procedure; every other dialog is recorded and cancelled.
class TServerComesBack : public IkwDialogPresenter
{
public:
    // Installs itself as the dialog presenter for as long as it lives; the destructor removes it
    // again.
    explicit TServerComesBack(std::function<void()> ABringBack)
        : FBringBack(std::move(ABringBack))
    {
        TkwDialogPresenter::Install(this);
    }
    ~TServerComesBack() override { TkwDialogPresenter::Install(nullptr); }

    int Exec(QDialog *ADialog) override
    {
        auto *label = ADialog->findChild<QLabel *>(QStringLiteral("Message"));
        // Dialogs without a "Message" label are told apart by their object name.
        const QString text = label ? label->text() : ADialog->objectName();
        Shown.append(text);
        if (text != TkwRSStore::Sole()->TryingToReconnectToTheServerPrompt())
            return QDialog::Rejected;
        // The dialog is the timer's context: 300 ms into its modal loop the server is restarted,
        // and the box's reconnect attempts then succeed.
        QTimer::singleShot(300, ADialog, FBringBack);
        return ADialog->exec();
    }

    QStringList Shown;

private:
    std::function<void()> FBringBack;
};

// The server went away while the editor held changes and came back while
// the reconnect box showed: the save that met the lost connection is done
// on the new connection, with no engine error for the person.
TEST_F(EditInfoBaseFormServerTest, TheSaveThatMetTheLostConnectionIsDoneOnceTheServerIsBack)
{
    const int key = NewNote(QStringLiteral("Before"), false);
    TTestNoteEditForm *editor = OpenEdit(key);
    ASSERT_NE(editor, nullptr);
    editor->TypeTitle(QStringLiteral("Saved after the restart"));

    // Exit requests are only recorded, so the test can check that none was made.
    std::vector<int> exitCodes;
    TkwFIBConnection::SetExitHook([&exitCodes](int ACode) { exitCodes.push_back(ACode); });
    // The scope guard below removes the hook and resets the interval even when an assertion leaves
    // the test early.
    TkwFIBConnection::SetReconnectInterval(200);
    const auto restore = qScopeGuard([] {
        TkwFIBConnection::SetExitHook(nullptr);
        TkwFIBConnection::SetReconnectInterval(0);
    });
    // The second connection is closed before the server is killed; it is opened again for the
    // final check.
    Other()->Close();
    Server()->Kill();
    TServerComesBack presenter([] {
        // The restarted server listens on a new port, so both the options and the connection's
        // database name must point there before the reconnect.
        ASSERT_TRUE(Server()->Start());
        TQMOptions::Sole()->SetDBPort(Server()->Port());
        auto *conn = dynamic_cast<TkwFIBConnection *>(TVxDBFileBase::Sole()->Conn());
        ASSERT_NE(conn, nullptr);
        conn->Database()->SetDatabaseName(Server()->DataSource(File()));
    });

    editor->alMain()->ActionByName(QStringLiteral("actFileSave"))->trigger();

    EXPECT_EQ(presenter.Shown, QStringList{TkwRSStore::Sole()->TryingToReconnectToTheServerPrompt()});
    EXPECT_TRUE(exitCodes.empty());
    EXPECT_FALSE(editor->IsModified());
    Other()->Open(Server()->DataSource(File()), QStringLiteral("SYSDBA"), Server()->Password(), false);
    EXPECT_EQ(OtherScalar(QStringLiteral("SELECT C_Title FROM T_Note WHERE C_ID = %1").arg(key)).toString(),
              QStringLiteral("Saved after the restart"));
}

} // namespace EditInfoBaseFormServerTest
