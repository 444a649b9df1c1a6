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
#include <QtCore/QUuid>
#include <QtTest/QTest>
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

    // The other program writes in a transaction of its own.
    static void OtherWrites(const QString &ASQL, const QList<Variant> &AParams = {})
    {
        Other()->BeginTrans();
        try {
            Other()->ExecuteNonQuery(ASQL, AParams);
        } catch (...) {
            Other()->RollbackTrans();
            throw;
        }
        Other()->CommitTrans();
    }

    static qint64 NoteGenerator()
    {
        const IDataSetSourcePtr rows =
            Other()->ExecuteReader(QStringLiteral("SELECT GEN_ID(G_Note_ID, 0) FROM RDB$DATABASE"));
        return rows->Fields().Field(0)->AsLargeInt();
    }

    // What a server that went down before it wrote the generator's last
    // steps leaves: the generator stands at AValue again.
    static void SetNoteGeneratorBack(qint64 AValue)
    {
        OtherWrites(QStringLiteral("SET GENERATOR G_Note_ID TO %1").arg(AValue));
    }

    // The other user saves a new note: under the generator's next key, as his
    // program does, or under AKey with the generator left as it is (as a
    // program that saves again with a key it kept does).
    static void OtherSavesANote(const QString &ATitle, qint64 AKey = 0)
    {
        const QString key = AKey > 0 ? QString::number(AKey) : QStringLiteral("GEN_ID(G_Note_ID, 1)");
        OtherWrites(QStringLiteral("INSERT INTO T_Note (C_ID, C_Private, C_CreationTime, C_LastModificationTime, "
                                   "C_GUID, C_DeletedFlag, C_AttachmentFlag, C_Priority, C_Title) VALUES (%1, 0, "
                                   "CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, ?, 0, 0, 0, ?)")
                        .arg(key),
                    {QUuid::createUuid().toString(QUuid::WithBraces).toUpper(), ATitle});
    }

    static int KeyOfNoteTitled(const QString &ATitle)
    {
        const IDataSetSourcePtr rows =
            Other()->ExecuteQuery(QStringLiteral("SELECT C_ID FROM T_Note WHERE C_Title = ?"), {ATitle}, dstReader);
        return rows->Eof() ? NullID : rows->Fields().Field(0)->AsInteger();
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

// The server went down before it had the commit of a new note, and its
// generator lost the step that gave the note its key (set back here): that
// key is given again. Told that the note was not saved, the person saves it
// again under a new key, whoever of the two users saves first: no save meets
// a key error, and no note is stored twice.
struct TKeyGivenAgainCase
{
    const char *Name;
    bool OtherSavesFirst;
    friend void PrintTo(const TKeyGivenAgainCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class EditInfoBaseFormKeyGivenAgainTest : public EditInfoBaseFormCommitCutTest,
                                          public ::testing::WithParamInterface<TKeyGivenAgainCase>
{
};

TEST_P(EditInfoBaseFormKeyGivenAgainTest, TheNoteNotSavedTakesANewKeyAndNeitherUserMeetsAKeyError)
{
    const TKeyGivenAgainCase &row = GetParam();
    const QString mine = QString::fromLatin1(row.Name) + QStringLiteral(" here");
    const QString theirs = QString::fromLatin1(row.Name) + QStringLiteral(" there");
    const qint64 before = NoteGenerator();
    auto *editor = static_cast<TTestNoteEditForm *>(
        TEditInfoBaseForm::ExecuteForNew(nullptr, TTestNoteEditForm::InfoClass(), NullID, nullptr));
    ASSERT_NE(editor, nullptr);
    editor->TypeTitle(mine);

    TBoxes boxes;
    Proxy()->CutAtNextCommit(TCut::ctBeforeTheServerHasIt);
    ClickSave(editor, boxes.Shown);
    ASSERT_EQ(boxes.Shown.join(u'|').toStdString(),
              (TkwRSStore::Sole()->TryingToReconnectToTheServerPrompt() + u'|'
               + TkwRSStore::Sole()->DBReconnectedRecordNotSaved())
                  .toStdString());
    ASSERT_EQ(NoteGenerator(), before + 1);  // the key the note was given
    SetNoteGeneratorBack(before);

    if (row.OtherSavesFirst) {
        EXPECT_NO_THROW(OtherSavesANote(theirs));
    }
    boxes.Shown.clear();
    ClickSave(editor, boxes.Shown);
    EXPECT_TRUE(boxes.Shown.isEmpty()) << boxes.Shown.join(u'|').toStdString();
    EXPECT_FALSE(editor->IsModified());
    if (!row.OtherSavesFirst) {
        EXPECT_NO_THROW(OtherSavesANote(theirs));
    }

    EXPECT_EQ(NotesTitled(mine), 1);
    EXPECT_EQ(NotesTitled(theirs), 1);
    EXPECT_NE(KeyOfNoteTitled(mine), KeyOfNoteTitled(theirs));
    EXPECT_EQ(KeyOfNoteTitled(mine), editor->InfoObject()->GetKey());
    EXPECT_TRUE(FExitCodes.empty());
}

INSTANTIATE_TEST_SUITE_P(Saves, EditInfoBaseFormKeyGivenAgainTest,
                         ::testing::Values(TKeyGivenAgainCase{"TheOtherUserFirst", true},
                                           TKeyGivenAgainCase{"ThisUserFirst", false}),
                         [](const ::testing::TestParamInfo<TKeyGivenAgainCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

// The other program saved a note again under the key it had kept, while the
// generator stood behind it: the key the generator gives this program next is
// held. The new note is saved under the next free key, without an error.
TEST_F(EditInfoBaseFormCommitCutTest, ANewNoteWhoseKeyAnotherNoteHoldsIsSavedUnderTheNext)
{
    const qint64 next = NoteGenerator() + 1;
    OtherSavesANote(QStringLiteral("Held key"), next);
    OtherSavesANote(QStringLiteral("Held key too"), next + 1);
    auto *editor = static_cast<TTestNoteEditForm *>(
        TEditInfoBaseForm::ExecuteForNew(nullptr, TTestNoteEditForm::InfoClass(), NullID, nullptr));
    ASSERT_NE(editor, nullptr);
    editor->TypeTitle(QStringLiteral("Next free key"));

    TBoxes boxes;
    ClickSave(editor, boxes.Shown);
    EXPECT_TRUE(boxes.Shown.isEmpty()) << boxes.Shown.join(u'|').toStdString();
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(KeyOfNoteTitled(QStringLiteral("Next free key")), next + 2);
    EXPECT_EQ(KeyOfNoteTitled(QStringLiteral("Held key")), next);
    EXPECT_EQ(KeyOfNoteTitled(QStringLiteral("Held key too")), next + 1);
}

// The link goes once a change's UPDATE ran, at the request for the rows it
// changed: the row is there, unchanged, and the person is told as for a
// commit that met the lost connection (the record's modification time tells
// it was not saved), never that another user deleted it; the editor keeps
// what he typed, and saving again stores it.
TEST_F(EditInfoBaseFormCommitCutTest, AChangeCutAtItsCountOfRowsIsNotToldAsDeleted)
{
    auto note = TDomainObject::New<TNote>();
    note->SetTitle(QStringLiteral("Before the count"));
    note->Save();
    auto *editor = static_cast<TTestNoteEditForm *>(
        TEditInfoBaseForm::ExecuteForEdit(nullptr, TTestNoteEditForm::InfoClass(), note->GetKey(), NullID));
    ASSERT_NE(editor, nullptr);
    editor->TypeTitle(QStringLiteral("After the count"));

    TBoxes boxes;
    const int cutsBefore = Proxy()->Cuts();
    Proxy()->CutAtNextRowsAffectedRead();
    ClickSave(editor, boxes.Shown);
    EXPECT_EQ(Proxy()->Cuts(), cutsBefore + 1);
    EXPECT_EQ(boxes.Shown.join(u'|').toStdString(),
              (TkwRSStore::Sole()->TryingToReconnectToTheServerPrompt() + u'|'
               + TkwRSStore::Sole()->DBReconnectedRecordNotSaved())
                  .toStdString());
    EXPECT_EQ(NotesTitled(QStringLiteral("Before the count")), 1);
    EXPECT_EQ(NotesTitled(QStringLiteral("After the count")), 0);
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(editor->edtTitle->text(), QStringLiteral("After the count"));
    EXPECT_TRUE(FExitCodes.empty());

    boxes.Shown.clear();
    ClickSave(editor, boxes.Shown);
    EXPECT_TRUE(boxes.Shown.isEmpty()) << boxes.Shown.join(u'|').toStdString();
    EXPECT_EQ(NotesTitled(QStringLiteral("After the count")), 1);
    EXPECT_EQ(NotesTitled(QStringLiteral("Before the count")), 0);
    EXPECT_FALSE(editor->IsModified());
}

// The reconnect box comes up while the person types in the editor: what he
// types next (Enter, Escape, a letter, as the box's underlined one) and its
// window closed do not abort. The box waits for the connection, and the
// save is told as for a lost commit; the program goes on.
struct TTypedIntoTheBoxCase
{
    const char *Name;
    Qt::Key Key;  // Qt::Key_unknown: the box's window is closed
    friend void PrintTo(const TTypedIntoTheBoxCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class EditInfoBaseFormTypedIntoTheBoxTest : public EditInfoBaseFormCommitCutTest,
                                            public ::testing::WithParamInterface<TTypedIntoTheBoxCase>
{
};

// Answers the reconnect box first with the key of the case, as typed.
class TTypingBoxes : public TBoxes
{
public:
    explicit TTypingBoxes(Qt::Key AKey) : FKey(AKey) {}

    int Exec(QDialog *ADialog) override
    {
        if (!FTyped && ADialog->findChild<QLabel *>(QStringLiteral("Message"))
            && ADialog->findChild<QLabel *>(QStringLiteral("Message"))->text()
                   == TkwRSStore::Sole()->TryingToReconnectToTheServerPrompt()) {
            FTyped = true;
            const Qt::Key key = FKey;
            QTimer::singleShot(0, ADialog, [ADialog, key] {
                if (key == Qt::Key_unknown) {
                    ADialog->close();
                    return;
                }
                QWidget *focused = ADialog->focusWidget() ? ADialog->focusWidget() : ADialog;
                QTest::keyClick(focused, key);
            });
        }
        return TBoxes::Exec(ADialog);
    }

private:
    Qt::Key FKey;
    bool FTyped = false;
};

TEST_P(EditInfoBaseFormTypedIntoTheBoxTest, NothingTypedAbortsTheReconnect)
{
    const TTypedIntoTheBoxCase &row = GetParam();
    const QString before = QStringLiteral("Typed before ") + QString::fromLatin1(row.Name);
    auto note = TDomainObject::New<TNote>();
    note->SetTitle(before);
    note->Save();
    auto *editor = static_cast<TTestNoteEditForm *>(
        TEditInfoBaseForm::ExecuteForEdit(nullptr, TTestNoteEditForm::InfoClass(), note->GetKey(), NullID));
    ASSERT_NE(editor, nullptr);
    editor->TypeTitle(QStringLiteral("Typed after ") + QString::fromLatin1(row.Name));

    TTypingBoxes boxes(row.Key);
    Proxy()->CutAtNextCommit(TCut::ctBeforeTheServerHasIt);
    ClickSave(editor, boxes.Shown);
    EXPECT_TRUE(FExitCodes.empty());
    EXPECT_EQ(boxes.Shown.join(u'|').toStdString(),
              (TkwRSStore::Sole()->TryingToReconnectToTheServerPrompt() + u'|'
               + TkwRSStore::Sole()->DBReconnectedRecordNotSaved())
                  .toStdString());
    EXPECT_EQ(NotesTitled(before), 1);
    EXPECT_TRUE(editor->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Keys, EditInfoBaseFormTypedIntoTheBoxTest,
                         ::testing::Values(TTypedIntoTheBoxCase{"Enter", Qt::Key_Return},
                                           TTypedIntoTheBoxCase{"Escape", Qt::Key_Escape},
                                           TTypedIntoTheBoxCase{"LetterA", Qt::Key_A},
                                           TTypedIntoTheBoxCase{"Closed", Qt::Key_unknown}),
                         [](const ::testing::TestParamInfo<TTypedIntoTheBoxCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

} // namespace EditInfoBaseFormCommitCutTest
