#include "tests/editors/EditorsTestSupport.h"

#include "editors/EditInfoFormsCreatorThread.h"
#include "records/contacts/Contact.h"

#include <gtest/gtest.h>

namespace EditInfoFormRegistryTest {

class EditInfoFormRegistryTest : public EditorsFileTest
{
};

TEST_F(EditInfoFormRegistryTest, PoolKeepsOneHiddenEditorPerClass)
{
    TMessageScript script;
    const int a = NewNote(QStringLiteral("A"));
    const int b = NewNote(QStringLiteral("B"));
    TTestNoteEditForm *first = OpenEdit(a);
    TTestNoteEditForm *second = OpenEdit(b);
    EXPECT_NE(first, second);
    first->close();
    second->close();
    Settle();
    EXPECT_EQ(Editors(), 1);
    EXPECT_EQ(Pooled(), 1);
    // A request for a record that an editor shows answers that editor even
    // when a hidden one exists.
    TTestNoteEditForm *showing = OpenEdit(a);
    TTestNoteEditForm *again = OpenEdit(a);
    EXPECT_EQ(showing, again);
    EXPECT_EQ(TEditInfoFormRegistry::Sole()->FindEditingForm(NoteTypeID(), a, QVariant()), showing);
    TEditInfoFormRegistry::Sole()->FreeAllFormsInPool();
    EXPECT_EQ(Editors(), 1);
}

TEST_F(EditInfoFormRegistryTest, CloseAllQueryStopsAtTheFirstRefusal)
{
    TMessageScript script;
    const int a = NewNote(QStringLiteral("A"));
    const int b = NewNote(QStringLiteral("B"));
    const int c = NewNote(QStringLiteral("C"));
    TTestNoteEditForm *agrees = OpenEdit(a);
    TTestNoteEditForm *refuses = OpenEdit(b);
    TTestNoteEditForm *notAsked = OpenEdit(c);
    refuses->TypeTitle(QStringLiteral("B changed"));
    notAsked->TypeTitle(QStringLiteral("C changed"));
    script.Answers = {QStringLiteral("Cancel")};

    EXPECT_FALSE(TEditInfoFormRegistry::Sole()->CloseAllQuery());
    EXPECT_EQ(script.Messages, QStringList{QStringLiteral("Do you want to save changes to 'B changed'?")});
    const QList<TEditInfoBaseForm *> left = TEditInfoFormRegistry::Sole()->Forms();
    EXPECT_FALSE(left.contains(agrees));
    EXPECT_TRUE(left.contains(refuses));
    EXPECT_TRUE(left.contains(notAsked));

    // Closing the data file asks the editor with unsaved changes; "No" drops
    // them and every editor may go.
    script.Answers = {QStringLiteral("No"), QStringLiteral("No")};
    EXPECT_TRUE(TEditInfoFormRegistry::Sole()->CloseAllQuery());
    EXPECT_EQ(script.Messages.size(), 3);
    TEditInfoFormRegistry::Sole()->CloseAll();
    EXPECT_EQ(Editors(), 0);
    EXPECT_EQ(StoredTitle(b), QStringLiteral("B"));
}

// Every editor agrees to the close of the data file, which then stays open
// (an open or a new file that failed, a cancelled dialog, a synchronisation):
// the editor that was asked and the pooled one, once it holds a new record,
// ask again at their own close, and "Yes" stores what was typed since.
TEST_F(EditInfoFormRegistryTest, EditorsAskedAndLeftOpenAskAgainAtTheirOwnClose)
{
    TMessageScript script;
    const int a = NewNote(QStringLiteral("A"));
    const int b = NewNote(QStringLiteral("B"));
    TTestNoteEditForm *pooled = OpenEdit(b);
    TTestNoteEditForm *stored = OpenEdit(a);
    ASSERT_NE(pooled, stored);
    pooled->close();
    Settle();
    ASSERT_EQ(Pooled(), 1);
    stored->TypeTitle(QStringLiteral("A changed"));
    script.Answers = {QStringLiteral("Yes")};
    ASSERT_TRUE(TEditInfoFormRegistry::Sole()->CloseAllQuery());
    ASSERT_EQ(script.Messages, QStringList{QStringLiteral("Do you want to save changes to 'A changed'?")});
    EXPECT_EQ(StoredTitle(a), QStringLiteral("A changed"));

    // The file stayed open: the person goes on.
    stored->TypeTitle(QStringLiteral("A changed again"));
    TTestNoteEditForm *fresh = OpenNew();
    ASSERT_EQ(fresh, pooled);
    fresh->TypeTitle(QStringLiteral("New"));
    script.Answers = {QStringLiteral("Yes"), QStringLiteral("Yes")};
    stored->close();
    fresh->close();
    Settle();
    EXPECT_EQ(script.Messages, (QStringList{QStringLiteral("Do you want to save changes to 'A changed'?"),
                                            QStringLiteral("Do you want to save changes to 'A changed again'?"),
                                            QStringLiteral("Do you want to save changes to 'New'?")}));
    EXPECT_EQ(StoredTitle(a), QStringLiteral("A changed again"));
    EXPECT_EQ(NoteCount(), 3);
}

// The records of an action of the person's are about to go: only their
// editors ask, each about its own changes, in order up to the first Cancel;
// every editor stays open for the deletion to close.
TEST_F(EditInfoFormRegistryTest, CloseInfosQueryAsksTheEditorsOfThoseRecordsOnly)
{
    TMessageScript script;
    const int a = NewNote(QStringLiteral("A"));
    const int b = NewNote(QStringLiteral("B"));
    const int c = NewNote(QStringLiteral("C"));
    TTestNoteEditForm *first = OpenEdit(a);
    TTestNoteEditForm *other = OpenEdit(b);
    TTestNoteEditForm *last = OpenEdit(c);
    TTestNoteEditForm *fresh = OpenNew();
    first->TypeTitle(QStringLiteral("A changed"));
    other->TypeTitle(QStringLiteral("B changed"));
    last->TypeTitle(QStringLiteral("C changed"));
    fresh->TypeTitle(QStringLiteral("New"));
    TEditInfoFormRegistry *registry = TEditInfoFormRegistry::Sole();
    const QList<TEditInfoBaseForm *> open = registry->Forms();

    const int contactTypeID = static_cast<const TInfoObjectClass &>(TContact::ClassType()).InfoTypeID();
    EXPECT_TRUE(registry->CloseInfosQuery(contactTypeID, {a, b, c}));
    EXPECT_TRUE(script.Messages.isEmpty()) << "no editor of another record type asks";

    script.Answers = {QStringLiteral("No"), QStringLiteral("Cancel")};
    EXPECT_FALSE(registry->CloseInfosQuery(NoteTypeID(), {c, a}));
    EXPECT_EQ(script.Messages, (QStringList{QStringLiteral("Do you want to save changes to 'A changed'?"),
                                            QStringLiteral("Do you want to save changes to 'C changed'?")}));
    EXPECT_EQ(registry->Forms(), open);

    script.Messages.clear();
    script.Answers = {QStringLiteral("Yes"), QStringLiteral("Yes")};
    EXPECT_TRUE(registry->CloseInfosQuery(NoteTypeID(), {a, c}));
    EXPECT_EQ(script.Messages.size(), 2);
    EXPECT_EQ(StoredTitle(a), QStringLiteral("A changed"));
    EXPECT_EQ(StoredTitle(b), QStringLiteral("B"));
    EXPECT_EQ(StoredTitle(c), QStringLiteral("C changed"));
    EXPECT_EQ(registry->Forms(), open);
    for (TEditInfoBaseForm *editor : open)
        EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(other->IsModified());
    EXPECT_TRUE(fresh->IsModified());
    registry->CloseAll();
}

TEST_F(EditInfoFormRegistryTest, CloseAllDropsUnsavedChangesWithoutAsking)
{
    TMessageScript script;
    const int a = NewNote(QStringLiteral("A"));
    OpenEdit(a)->TypeTitle(QStringLiteral("changed"));
    OpenNew()->TypeTitle(QStringLiteral("new"));
    TEditInfoFormRegistry::Sole()->CloseAll();
    EXPECT_EQ(Editors(), 0);
    EXPECT_TRUE(script.Messages.isEmpty());
    EXPECT_EQ(StoredTitle(a), QStringLiteral("A"));
    EXPECT_EQ(NoteCount(), 1);
}

TEST_F(EditInfoFormRegistryTest, PreCreationAddsAHiddenEditorWhenIdle)
{
    TEditInfoFormsCreatorThread creator([](QWidget *AOwner) {
        return TEditInfoBaseForm::CreateForNew(AOwner, TTestNoteEditForm::InfoClass(), NullID, nullptr);
    });
    creator.Create();
    EXPECT_EQ(Editors(), 0) << "nothing before the event loop is idle";
    Settle();
    EXPECT_EQ(Editors(), 1);
    EXPECT_EQ(Pooled(), 1);
    EXPECT_FALSE(TEditInfoFormRegistry::Sole()->Forms().first()->isVisible());
    // The next new note reuses it.
    TTestNoteEditForm *editor = OpenNew();
    EXPECT_EQ(editor, TEditInfoFormRegistry::Sole()->Forms().first());
    // Terminated before it ran: nothing.
    creator.Create();
    creator.Terminate();
    Settle();
    EXPECT_EQ(Editors(), 1);
}

// The file closes before the program is idle (a close right after the open,
// whose message then shows): the pre-creation reads no record and makes
// nothing.
TEST_F(EditInfoFormRegistryTest, PreCreationMakesNothingOnceTheFileClosed)
{
    TEditInfoFormsCreatorThread creator([](QWidget *AOwner) {
        return TEditInfoBaseForm::CreateForNew(AOwner, TTestNoteEditForm::InfoClass(), NullID, nullptr);
    });
    creator.Create();
    TVxDBFileBase::Sole()->Close();
    EXPECT_NO_THROW(Settle());
    EXPECT_EQ(Editors(), 0);
    TVxDBFileBase::Sole()->Open(FileName(), QString());
}

} // namespace EditInfoFormRegistryTest
