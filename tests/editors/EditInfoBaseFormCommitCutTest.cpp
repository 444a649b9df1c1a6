// The record editor on a data file shared from the private test server,
// reached through a relay that cuts the link at the save's commit: before
// the server has the request, or once it committed and answered (the answer
// lost). The connection is made again while its box shows; the record as
// the data file then holds it tells the person whether it was saved, and
// saving again never makes a second record.
#include "calendar/CalendarLayer.h"
#include "calendar/tasks/Task.h"
#include "datafile/connection/KwFIBConnection.h"
#include "editors/EditContactForm.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/Exception.h"
#include "records/contacts/Contact.h"
#include "records/notes/StickyNote.h"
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
#include <QtWidgets/QMessageBox>

#include <memory>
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
        auto *box = qobject_cast<QMessageBox *>(ADialog);
        auto *label = ADialog->findChild<QLabel *>(QStringLiteral("Message"));
        const QString text = box ? box->text() : label ? label->text() : ADialog->objectName();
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
        // A cut a failed test left armed cuts no later test's link.
        Proxy()->CutAtNextCommit(TCut::ctNone);
        Proxy()->CutAtNextRequestsHolding(QByteArray(), 0);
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

    // The look-up of a record's key that tells whether a save reached the
    // file is cut with the commit, and once more when it runs again on the
    // connection made anew: nobody can tell then whether the save was stored.
    static void CutTheCommitAndItsLookUp()
    {
        Proxy()->CutAtNextCommit(TCut::ctAfterTheServerAnswered);
        Proxy()->CutAtNextRequestsHolding(QByteArrayLiteral("SELECT C_GUID FROM "), 2);
    }

    // The boxes of such a save: the reconnect box for each cut, then the
    // save's outcome unknown.
    static QString UnknownOutcomeShown()
    {
        const QString prompt = TkwRSStore::Sole()->TryingToReconnectToTheServerPrompt();
        return QStringList({prompt, prompt, prompt, TkwRSStore::Sole()->DBReconnectedOperationMayBeDone()})
            .join(u'|');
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

// The same for a new note: cut at the request for the rows its INSERT
// added, it is told not saved (its key holds no row), never with the raw
// error of the lost read; saving again stores it once.
TEST_F(EditInfoBaseFormCommitCutTest, ANewNoteCutAtItsCountOfRowsIsToldNotSavedAndStoredOnceAgain)
{
    auto *editor = static_cast<TTestNoteEditForm *>(
        TEditInfoBaseForm::ExecuteForNew(nullptr, TTestNoteEditForm::InfoClass(), NullID, nullptr));
    ASSERT_NE(editor, nullptr);
    const QString title = QStringLiteral("New at the count");
    editor->TypeTitle(title);

    TBoxes boxes;
    const int cutsBefore = Proxy()->Cuts();
    Proxy()->CutAtNextRowsAffectedRead();
    ClickSave(editor, boxes.Shown);
    EXPECT_EQ(Proxy()->Cuts(), cutsBefore + 1);
    EXPECT_EQ(boxes.Shown.join(u'|').toStdString(),
              (TkwRSStore::Sole()->TryingToReconnectToTheServerPrompt() + u'|'
               + TkwRSStore::Sole()->DBReconnectedRecordNotSaved())
                  .toStdString());
    EXPECT_EQ(NotesTitled(title), 0);
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(editor->edtTitle->text(), title);
    EXPECT_TRUE(FExitCodes.empty());

    boxes.Shown.clear();
    ClickSave(editor, boxes.Shown);
    EXPECT_TRUE(boxes.Shown.isEmpty()) << boxes.Shown.join(u'|').toStdString();
    EXPECT_EQ(NotesTitled(title), 1);
    EXPECT_EQ(KeyOfNoteTitled(title), editor->InfoObject()->GetKey());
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


// --- a save whose outcome stayed unknown -----------------------------------

// The contact editor on the server file.
class EditContactFormCutTest : public EditInfoBaseFormCommitCutTest
{
protected:
    void SetUp() override
    {
        EditInfoBaseFormCommitCutTest::SetUp();
        TEditContactForm::Register();
    }
    void TearDown() override
    {
        EditInfoBaseFormCommitCutTest::TearDown();
        TEditContactForm::UnRegister();
    }

    // Types into a line of the editor and leaves it, as the person does.
    static void Type(TkwDBEdit *AEdit, const QString &AText)
    {
        AEdit->setText(AText);
        AEdit->setModified(true);
        AEdit->GetDataLink()->UpdateRecord();
    }

    // A new contact's editor with AName and an e-mail address typed.
    static TEditContactForm *NewContactTyped(const QString &AName)
    {
        auto *editor = static_cast<TEditContactForm *>(
            TEditInfoBaseForm::ExecuteForNew(nullptr, TEditContactForm::InfoClass(), NullID, nullptr));
        if (editor != nullptr) {
            Type(editor->edtFullName, AName);
            Type(editor->edtEmail, QStringLiteral("ida@first.example"));
        }
        return editor;
    }

    // The program's event loop drops a silent abort.
    static void ClickSave(TEditContactForm *AEditor, QStringList &AShown)
    {
        try {
            AEditor->alMain()->ActionByName(QStringLiteral("actFileSave"))->trigger();
        } catch (const EAbort &) {
        } catch (const Exception &e) {
            AShown.append(e.Message());
        }
        QCoreApplication::processEvents();
    }

    static QVariant StoredOf(const QString &AColumn, const QString &AFullName)
    {
        const IDataSetSourcePtr rows = Other()->ExecuteQuery(
            QStringLiteral("SELECT %1 FROM T_Contact WHERE C_FullName = ?").arg(AColumn), {AFullName}, dstReader);
        return rows->Eof() ? QVariant() : rows->Fields().Field(0)->AsVariant();
    }
    static int ContactsNamed(const QString &AFullName)
    {
        return StoredOf(QStringLiteral("COUNT(*)"), AFullName).toInt();
    }
};

class EditContactFormUnknownOutcomeTest : public EditContactFormCutTest, public ::testing::WithParamInterface<bool>
{
};

// The commit of a new contact reached the server, and the look-up that
// would tell it did not: the person is told that it may or may not have
// been saved. He saves it again, with an e-mail address typed since or as
// it was: the contact is found stored and is that record from then on; the
// save writes what he typed since, and tells him it had been saved. Nothing
// is stored twice, and a later change is saved to the same contact.
TEST_P(EditContactFormUnknownOutcomeTest, TheContactFoundStoredKeepsWhatWasTypedAfter)
{
    const bool typedAfter = GetParam();
    const QString name = typedAfter ? QStringLiteral("Ida Typed") : QStringLiteral("Ida Left");
    TEditContactForm *editor = NewContactTyped(name);
    ASSERT_NE(editor, nullptr);

    TBoxes boxes;
    const int cutsBefore = Proxy()->Cuts();
    CutTheCommitAndItsLookUp();
    ClickSave(editor, boxes.Shown);
    EXPECT_EQ(Proxy()->Cuts(), cutsBefore + 3);
    ASSERT_EQ(boxes.Shown.join(u'|').toStdString(), UnknownOutcomeShown().toStdString());
    ASSERT_EQ(ContactsNamed(name), 1);
    EXPECT_TRUE(editor->IsModified());
    EXPECT_TRUE(editor->Contact()->IsNew());

    const QString email = typedAfter ? QStringLiteral("ida@after.example") : QStringLiteral("ida@first.example");
    if (typedAfter)
        Type(editor->edtEmail, email);
    boxes.Shown.clear();
    ClickSave(editor, boxes.Shown);
    EXPECT_EQ(boxes.Shown.join(u'|').toStdString(), TkwRSStore::Sole()->DBReconnectedRecordSaved().toStdString());
    EXPECT_EQ(ContactsNamed(name), 1);
    EXPECT_EQ(StoredOf(QStringLiteral("C_Email"), name).toString(), email);
    EXPECT_EQ(StoredOf(QStringLiteral("C_ID"), name).toInt(), editor->Contact()->GetKey());
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(editor->edtEmail->text(), email);

    boxes.Shown.clear();
    Type(editor->edtFax, QStringLiteral("201"));
    ClickSave(editor, boxes.Shown);
    EXPECT_TRUE(boxes.Shown.isEmpty()) << boxes.Shown.join(u'|').toStdString();
    EXPECT_EQ(ContactsNamed(name), 1);
    EXPECT_EQ(StoredOf(QStringLiteral("C_BusinessFax"), name).toString(), QStringLiteral("201"));
    EXPECT_EQ(StoredOf(QStringLiteral("C_Email"), name).toString(), email);
    EXPECT_TRUE(FExitCodes.empty());
}

INSTANTIATE_TEST_SUITE_P(Saves, EditContactFormUnknownOutcomeTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &AInfo) {
                             return std::string(AInfo.param ? "TypedAfter" : "NothingTypedAfter");
                         });

// The commit of a new contact reached the server, and the look-up that
// would tell it did not: the person is told that it may or may not have
// been saved. Another user moves the contact to the recycle bin. The person
// types an e-mail address and saves again: he is told, as for any save into
// a record another user binned, that it has been deleted by another user;
// nothing is written into the binned contact, and the editor keeps what he
// typed, its contact new with the kept key. The other user restores it: the
// next save writes what he typed into it, out of the bin, and tells him it
// had been saved; nothing is stored twice.
TEST_F(EditContactFormCutTest, AContactFoundInTheRecycleBinIsToldDeletedAndSavedOnceRestored)
{
    const QString name = QStringLiteral("Ida Binned");
    TEditContactForm *editor = NewContactTyped(name);
    ASSERT_NE(editor, nullptr);

    TBoxes boxes;
    CutTheCommitAndItsLookUp();
    ClickSave(editor, boxes.Shown);
    ASSERT_EQ(boxes.Shown.join(u'|').toStdString(), UnknownOutcomeShown().toStdString());
    ASSERT_EQ(ContactsNamed(name), 1);
    ASSERT_TRUE(editor->Contact()->IsNew());
    const int key = editor->Contact()->PreGeneratedKey();
    ASSERT_EQ(StoredOf(QStringLiteral("C_ID"), name).toInt(), key);
    const auto inTheBin = [&name] { return StoredOf(QStringLiteral("C_DeletedFlag"), name).toInt() == 1; };

    // The other user's program moves it to the recycle bin, as it does.
    OtherWrites(QStringLiteral("UPDATE T_Contact SET C_DeletedFlag = 1, C_LastModificationTime = CURRENT_TIMESTAMP "
                               "WHERE C_ID = ?"),
                {key});
    const QString email = QStringLiteral("ida@after.example");
    Type(editor->edtEmail, email);
    boxes.Shown.clear();
    ClickSave(editor, boxes.Shown);
    EXPECT_EQ(boxes.Shown.join(u'|').toStdString(), TkwRSStore::Sole()->RecordHasDeletedByOtherUser().toStdString());
    EXPECT_EQ(ContactsNamed(name), 1);
    EXPECT_TRUE(inTheBin());
    EXPECT_EQ(StoredOf(QStringLiteral("C_Email"), name).toString(), QStringLiteral("ida@first.example"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(editor->edtEmail->text(), email);
    EXPECT_TRUE(editor->Contact()->IsNew());
    EXPECT_EQ(editor->Contact()->PreGeneratedKey(), key);
    EXPECT_TRUE(editor->Contact()->PreGeneratedKeyMayBeStored());

    // Restored by the other user, it is saved as a record found stored.
    OtherWrites(QStringLiteral("UPDATE T_Contact SET C_DeletedFlag = 0, C_LastModificationTime = CURRENT_TIMESTAMP "
                               "WHERE C_ID = ?"),
                {key});
    boxes.Shown.clear();
    ClickSave(editor, boxes.Shown);
    EXPECT_EQ(boxes.Shown.join(u'|').toStdString(), TkwRSStore::Sole()->DBReconnectedRecordSaved().toStdString());
    EXPECT_EQ(ContactsNamed(name), 1);
    EXPECT_FALSE(inTheBin());
    EXPECT_EQ(StoredOf(QStringLiteral("C_Email"), name).toString(), email);
    EXPECT_FALSE(editor->Contact()->IsNew());
    EXPECT_EQ(editor->Contact()->GetKey(), key);
    EXPECT_FALSE(editor->IsModified());
    EXPECT_TRUE(FExitCodes.empty());
}

// The calendar layer, registered before the file opens, moves a regular
// task to its next occurrence.
class EditInfoBaseFormTaskCutTest : public EditInfoBaseFormCommitCutTest
{
protected:
    static void SetUpTestSuite()
    {
        RegisterCalendarLayer();
        StartSuite(QStringLiteral("taskcut"), true);
    }
    static void TearDownTestSuite()
    {
        StopSuite();
        UnregisterCalendarLayer();
    }

    // A new weekly task from AStart, on the day of AStart, set completed.
    static std::unique_ptr<TTask> NewWeeklyTaskCompleted(const QString &ASubject, TDateTime AStart)
    {
        auto task = TDomainObject::New<TTask>();
        task->SetContent(ASubject);
        task->SetWholeDayFlag(false);
        task->SetStartTime(AStart);
        task->SetEndTime(TDateUtils::IncMinute(AStart, 60));
        task->SetRecurrencePattern(rpWeekly);
        task->SetWeeklyPattern(TDaysOfWeek{TDateTimeConv::ToQDate(AStart).dayOfWeek()});
        task->SetRecurrenceFrequency(1);
        task->SetRecurrenceRangeType(rrtNoEndDate);
        task->SetRecurrenceStartDate(TDateUtils::DateOf(AStart));
        task->SetRecurrenceTimes(10);
        task->SetState(tsCompleted);
        return task;
    }

    static int TasksWithSubject(const QString &ASubject)
    {
        const IDataSetSourcePtr found = Other()->ExecuteQuery(
            QStringLiteral("SELECT COUNT(*) FROM T_Task WHERE C_Subject = ?"), {ASubject}, dstReader);
        return found->Fields().Field(0)->AsInteger();
    }

    // Saves the task; the text of an error is added to AShown, as the
    // program shows it.
    static void Save(TTask &ATask, QStringList &AShown)
    {
        try {
            ATask.Save();
        } catch (const Exception &e) {
            AShown.append(e.Message());
        }
    }
};

// A new weekly task saved completed is stored open and completed in one
// transaction, whose commit meets a lost connection. The person is told
// whether it was saved: stored, the task stands saved, completed and moved
// on; not stored, and it is new again as before the completion, to be saved
// under a new key; not to be told (the look-up cut too), and it is new again
// with its key kept. Saved again with its priority changed since, it is
// completed once (a task found stored under the kept key is not completed a
// second time), the change is written, and nothing is stored twice.
struct TTaskCutCase
{
    const char *Name;
    TCut Cut;
    bool LookUpCut;
    const char *Told;  // the catalogue text of the first save's outcome
    bool StoredAtFirst;
    bool ToldSavedAtSecond;
    friend void PrintTo(const TTaskCutCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class EditInfoBaseFormTaskCutCaseTest : public EditInfoBaseFormTaskCutTest,
                                        public ::testing::WithParamInterface<TTaskCutCase>
{
};

TEST_P(EditInfoBaseFormTaskCutCaseTest, ANewRegularTaskSavedCompletedIsCompletedOnce)
{
    const TTaskCutCase &row = GetParam();
    const QString subject = QStringLiteral("Weekly, ") + QString::fromLatin1(row.Name);
    const TDateTime start = TDateTimeConv::EncodeDate(2024, 6, 4) + TDateTimeConv::EncodeTime(8, 0, 0, 0);
    const std::unique_ptr<TTask> task = NewWeeklyTaskCompleted(subject, start);
    const auto rows = [&subject] { return TasksWithSubject(subject); };
    const auto save = [&task](QStringList &AShown) { Save(*task, AShown); };

    TBoxes boxes;
    if (row.LookUpCut) {
        CutTheCommitAndItsLookUp();
    } else {
        Proxy()->CutAtNextCommit(row.Cut);
    }
    save(boxes.Shown);
    const QString told = TkwRSStore::Sole()->Get(QString::fromLatin1(row.Told));
    const QString shown = row.LookUpCut ? UnknownOutcomeShown()
                                        : TkwRSStore::Sole()->TryingToReconnectToTheServerPrompt() + u'|' + told;
    ASSERT_EQ(boxes.Shown.join(u'|').toStdString(), shown.toStdString());
    ASSERT_EQ(rows(), row.StoredAtFirst ? 2 : 0);  // the task and its completed copy
    EXPECT_EQ(task->IsNew(), !row.StoredAtFirst || row.LookUpCut);
    EXPECT_EQ(task->PreGeneratedKeyMayBeStored(), row.LookUpCut);
    if (task->IsNew()) {
        // As before the completion, to be completed by the next save.
        EXPECT_EQ(task->GetState(), tsCompleted);
        EXPECT_TRUE(TDateUtils::SameDateTime(task->GetStartTime(), start));
        EXPECT_TRUE(task->GetModified());
    } else {
        EXPECT_EQ(task->GetState(), tsNotStarted);
        EXPECT_FALSE(task->GetModified());
    }

    task->SetPriority(vxpHigh);
    boxes.Shown.clear();
    save(boxes.Shown);
    EXPECT_EQ(boxes.Shown.join(u'|').toStdString(),
              row.ToldSavedAtSecond ? TkwRSStore::Sole()->DBReconnectedRecordSaved().toStdString() : std::string());
    EXPECT_EQ(rows(), 2);
    ASSERT_FALSE(task->IsNew());
    EXPECT_FALSE(task->GetModified());
    const auto stored = TDomainObject::New<TTask>(task->GetKey());
    EXPECT_EQ(stored->GetState(), tsNotStarted);
    EXPECT_TRUE(TDateUtils::SameDateTime(stored->GetStartTime(), start + 7));
    EXPECT_EQ(stored->Priority(), vxpHigh);
    const IDataSetSourcePtr copies = Other()->ExecuteQuery(
        QStringLiteral("SELECT COUNT(*) FROM T_Task WHERE C_RegularTaskID = ?"), {task->GetKey()}, dstReader);
    EXPECT_EQ(copies->Fields().Field(0)->AsInteger(), 1);
    EXPECT_TRUE(FExitCodes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Saves, EditInfoBaseFormTaskCutCaseTest,
    ::testing::Values(
        TTaskCutCase{"Stored", TCut::ctAfterTheServerAnswered, false, "DBReconnectedRecordSaved", true, false},
        TTaskCutCase{"NotStored", TCut::ctBeforeTheServerHasIt, false, "DBReconnectedRecordNotSaved", false, false},
        TTaskCutCase{"Unknown", TCut::ctAfterTheServerAnswered, true, "DBReconnectedOperationMayBeDone", true, true}),
    [](const ::testing::TestParamInfo<TTaskCutCase> &AInfo) { return std::string(AInfo.param.Name); });

// A new weekly task saved completed: the commit of its two saves reached
// the server, and the look-up that would tell it did not. Another user
// moves the task to the recycle bin. Saved again with its priority changed,
// it is told deleted by another user, and nothing is written: the binned
// task keeps its priority, no second completed copy is made, and the task
// stays new with its key. Restored by the other user, the next save writes
// the priority into it, tells that it had been saved, and completes it once.
TEST_F(EditInfoBaseFormTaskCutTest, ATaskFoundInTheRecycleBinIsToldDeletedAndSavedOnceRestored)
{
    const QString subject = QStringLiteral("Weekly, binned");
    const TDateTime start = TDateTimeConv::EncodeDate(2024, 6, 11) + TDateTimeConv::EncodeTime(9, 0, 0, 0);
    const std::unique_ptr<TTask> task = NewWeeklyTaskCompleted(subject, start);
    TBoxes boxes;
    CutTheCommitAndItsLookUp();
    Save(*task, boxes.Shown);
    ASSERT_EQ(boxes.Shown.join(u'|').toStdString(), UnknownOutcomeShown().toStdString());
    ASSERT_EQ(TasksWithSubject(subject), 2);  // the task and its completed copy
    ASSERT_TRUE(task->IsNew());
    const int key = task->PreGeneratedKey();
    const auto stored = [key](const QString &AColumn) {
        const IDataSetSourcePtr rows = Other()->ExecuteQuery(
            QStringLiteral("SELECT %1 FROM T_Task WHERE C_ID = ?").arg(AColumn), {key}, dstReader);
        return rows->Eof() ? QVariant() : rows->Fields().Field(0)->AsVariant();
    };
    const int priority = stored(QStringLiteral("C_Priority")).toInt();
    ASSERT_NE(priority, static_cast<int>(vxpHigh));

    OtherWrites(QStringLiteral("UPDATE T_Task SET C_DeletedFlag = 1, C_LastModificationTime = CURRENT_TIMESTAMP "
                               "WHERE C_ID = ?"),
                {key});
    task->SetPriority(vxpHigh);
    boxes.Shown.clear();
    Save(*task, boxes.Shown);
    EXPECT_EQ(boxes.Shown.join(u'|').toStdString(), TkwRSStore::Sole()->RecordHasDeletedByOtherUser().toStdString());
    EXPECT_EQ(TasksWithSubject(subject), 2);
    EXPECT_EQ(stored(QStringLiteral("C_DeletedFlag")).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("C_Priority")).toInt(), priority);
    EXPECT_TRUE(task->IsNew());
    EXPECT_EQ(task->PreGeneratedKey(), key);
    EXPECT_TRUE(task->PreGeneratedKeyMayBeStored());
    EXPECT_TRUE(task->GetModified());
    EXPECT_EQ(task->Priority(), vxpHigh);

    OtherWrites(QStringLiteral("UPDATE T_Task SET C_DeletedFlag = 0, C_LastModificationTime = CURRENT_TIMESTAMP "
                               "WHERE C_ID = ?"),
                {key});
    boxes.Shown.clear();
    Save(*task, boxes.Shown);
    EXPECT_EQ(boxes.Shown.join(u'|').toStdString(), TkwRSStore::Sole()->DBReconnectedRecordSaved().toStdString());
    EXPECT_EQ(TasksWithSubject(subject), 2);
    ASSERT_FALSE(task->IsNew());
    EXPECT_EQ(task->GetKey(), key);
    EXPECT_FALSE(task->GetModified());
    EXPECT_EQ(stored(QStringLiteral("C_DeletedFlag")).toInt(), 0);
    EXPECT_EQ(stored(QStringLiteral("C_Priority")).toInt(), static_cast<int>(vxpHigh));
    const auto reread = TDomainObject::New<TTask>(key);
    EXPECT_EQ(reread->GetState(), tsNotStarted);
    EXPECT_TRUE(TDateUtils::SameDateTime(reread->GetStartTime(), start + 7));
    const IDataSetSourcePtr copies = Other()->ExecuteQuery(
        QStringLiteral("SELECT COUNT(*) FROM T_Task WHERE C_RegularTaskID = ?"), {key}, dstReader);
    EXPECT_EQ(copies->Fields().Field(0)->AsInteger(), 1);
    EXPECT_TRUE(FExitCodes.empty());
}

// A desktop note is read through a procedure and written through a view:
// its change goes through an online row of the view. The link goes once the
// UPDATE ran, at the request for the rows it changed: the person is told as
// for a commit that met the lost connection (the note's modification time
// tells it was not saved), not the engine's connection error; the note keeps
// its new text, and saving again stores it.
TEST_F(EditInfoBaseFormCommitCutTest, ADesktopNoteChangeCutAtItsCountOfRowsIsToldAsALostCommit)
{
    auto made = TDomainObject::New<TStickyNote>();
    made->SetContent(QStringLiteral("Before the count"));
    made->Save();
    // Read as the desktop and the lists read it.
    auto note = TDomainObject::New<TStickyNote>(made->GetKey());
    ASSERT_FALSE(note->IsNew());
    const auto stored = [&note] {
        const IDataSetSourcePtr rows = Other()->ExecuteQuery(
            QStringLiteral("SELECT C_Content FROM T_StickyNote WHERE C_ID = ?"), {note->GetKey()}, dstReader);
        return rows->Eof() ? QString() : rows->Fields().Field(0)->AsString();
    };
    note->SetContent(QStringLiteral("After the count"));

    TBoxes boxes;
    const int cutsBefore = Proxy()->Cuts();
    Proxy()->CutAtNextRowsAffectedRead();
    try {
        note->Save();
    } catch (const Exception &e) {
        boxes.Shown.append(e.Message());
    }
    EXPECT_EQ(Proxy()->Cuts(), cutsBefore + 1);
    EXPECT_EQ(boxes.Shown.join(u'|').toStdString(),
              (TkwRSStore::Sole()->TryingToReconnectToTheServerPrompt() + u'|'
               + TkwRSStore::Sole()->DBReconnectedRecordNotSaved())
                  .toStdString());
    EXPECT_EQ(stored(), QStringLiteral("Before the count"));
    EXPECT_TRUE(note->GetModified());
    EXPECT_EQ(note->Content(), QStringLiteral("After the count"));
    EXPECT_TRUE(FExitCodes.empty());

    boxes.Shown.clear();
    EXPECT_NO_THROW(note->Save());
    EXPECT_EQ(stored(), QStringLiteral("After the count"));
    EXPECT_FALSE(note->GetModified());
}

} // namespace EditInfoBaseFormCommitCutTest
