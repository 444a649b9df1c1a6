// The record editor on a data file shared from the private test server,
// reached through a relay that cuts the link at the save's commit: before
// the server has the request, or once it committed and answered (the answer
// lost). The connection is made again while its box shows; the record as
// the data file then holds it tells the person whether it was saved, and
// saving again never makes a second record.
#include "datafile/connection/KwFIBConnection.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/Exception.h"
#include "tests/editors/EditorsServerFileFixture.h"
#include "tests/editors/EditorsTestSupport.h"
#include "tests/support/firebird/FirebirdTestProxy.h"
#include "tests/support/firebird/FirebirdTestServer.h"

#include <gtest/gtest.h>

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

#include <ostream>
#include <string>
#include <vector>

namespace EditInfoBaseFormCommitCutTest {

using TCut = TFirebirdTestProxy::TCut;

// Lets the reconnect box run its procedure (the relay takes the new
// connection at once) and answers every other box with OK; keeps the text
// of each box shown.
class TBoxes : public IkwDialogPresenter
{
public:
    TBoxes() { TkwDialogPresenter::Install(this); }
    ~TBoxes() override { TkwDialogPresenter::Install(nullptr); }
    TBoxes(const TBoxes &) = delete;
    TBoxes &operator=(const TBoxes &) = delete;

    int Exec(QDialog *ADialog) override
    {
        auto *label = ADialog->findChild<QLabel *>(QStringLiteral("Message"));
        const QString text = label ? label->text() : ADialog->objectName();
        Shown.append(text);
        if (text != TkwRSStore::Sole()->TryingToReconnectToTheServerPrompt())
            QTimer::singleShot(0, ADialog, [ADialog] { ADialog->accept(); });
        return ADialog->exec();
    }

    QStringList Shown;
};

class EditInfoBaseFormCommitCutTest : public EditorsServerFileTest
{
protected:
    static void SetUpTestSuite() { StartSuite(QStringLiteral("editorcut"), true); }
    static void TearDownTestSuite() { StopSuite(); }

    void SetUp() override
    {
        if (!Ready())
            GTEST_SKIP() << Server()->ErrorText().toStdString();
        TkwFIBConnection::SetExitHook([this](int ACode) { FExitCodes.push_back(ACode); });
        TkwFIBConnection::SetReconnectInterval(200);
    }
    void TearDown() override
    {
        if (!Other())
            return;
        TkwFIBConnection::SetExitHook(nullptr);
        TkwFIBConnection::SetReconnectInterval(0);
        TEditInfoFormRegistry::Sole()->CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static int NotesTitled(const QString &ATitle)
    {
        const IDataSetSourcePtr rows = Other()->ExecuteQuery(
            QStringLiteral("SELECT COUNT(*) FROM T_Note WHERE C_Title = ?"), {ATitle}, dstReader);
        return rows->Fields().Field(0)->AsInteger();
    }

    // Runs the editor's Save as the person clicks it; the text of an error
    // that reaches the program's event loop is added to AShown, as the
    // program shows it.
    static void ClickSave(TTestNoteEditForm *AEditor, QStringList &AShown)
    {
        try {
            AEditor->alMain()->ActionByName(QStringLiteral("actFileSave"))->trigger();
        } catch (const Exception &e) {
            AShown.append(e.Message());
        }
        QCoreApplication::processEvents();
    }

    std::vector<int> FExitCodes;
};

struct TCutCase
{
    const char *Name;
    bool NewRecord;
    TCut Cut;
    bool Saved;  // the commit reached the server
    friend void PrintTo(const TCutCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class EditInfoBaseFormCommitCutCaseTest : public EditInfoBaseFormCommitCutTest,
                                          public ::testing::WithParamInterface<TCutCase>
{
};

TEST_P(EditInfoBaseFormCommitCutCaseTest, ThePersonIsToldWhetherItWasSavedAndSavingAgainMakesNoSecondRecord)
{
    const TCutCase &row = GetParam();
    const QString title = QString::fromLatin1(row.Name);
    TTestNoteEditForm *editor = nullptr;
    if (row.NewRecord) {
        editor = static_cast<TTestNoteEditForm *>(
            TEditInfoBaseForm::ExecuteForNew(nullptr, TTestNoteEditForm::InfoClass(), NullID, nullptr));
    } else {
        auto note = TDomainObject::New<TNote>();
        note->SetTitle(QStringLiteral("Before"));
        note->Save();
        editor = static_cast<TTestNoteEditForm *>(TEditInfoBaseForm::ExecuteForEdit(
            nullptr, TTestNoteEditForm::InfoClass(), note->GetKey(), NullID));
    }
    ASSERT_NE(editor, nullptr);
    editor->TypeTitle(title);

    TBoxes boxes;
    const int cutsBefore = Proxy()->Cuts();
    Proxy()->CutAtNextCommit(row.Cut);
    ClickSave(editor, boxes.Shown);

    EXPECT_EQ(Proxy()->Cuts(), cutsBefore + 1);
    const QString told = row.Saved ? TkwRSStore::Sole()->DBReconnectedRecordSaved()
                                   : TkwRSStore::Sole()->DBReconnectedRecordNotSaved();
    EXPECT_EQ(boxes.Shown.join(u'|').toStdString(),
              (TkwRSStore::Sole()->TryingToReconnectToTheServerPrompt() + u'|' + told).toStdString());
    EXPECT_EQ(NotesTitled(title), row.Saved ? 1 : 0);
    // Saved, the editor holds nothing more to save; not saved, the typed
    // title waits in it.
    EXPECT_EQ(editor->IsModified(), !row.Saved);
    EXPECT_EQ(editor->edtTitle->text(), title);
    EXPECT_TRUE(FExitCodes.empty());

    // The person saves again (it does no harm when the record was saved).
    boxes.Shown.clear();
    ClickSave(editor, boxes.Shown);
    EXPECT_TRUE(boxes.Shown.isEmpty()) << boxes.Shown.join(u'|').toStdString();
    EXPECT_EQ(NotesTitled(title), 1);
    EXPECT_FALSE(editor->IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Saves, EditInfoBaseFormCommitCutCaseTest,
    ::testing::Values(TCutCase{"NewRecordCommitted", true, TCut::ctAfterTheServerAnswered, true},
                      TCutCase{"NewRecordNotCommitted", true, TCut::ctBeforeTheServerHasIt, false},
                      TCutCase{"ChangeCommitted", false, TCut::ctAfterTheServerAnswered, true},
                      TCutCase{"ChangeNotCommitted", false, TCut::ctBeforeTheServerHasIt, false}),
    [](const ::testing::TestParamInfo<TCutCase> &AInfo) { return std::string(AInfo.param.Name); });

} // namespace EditInfoBaseFormCommitCutTest
