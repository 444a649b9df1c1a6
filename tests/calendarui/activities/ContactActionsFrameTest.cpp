/*
 * Tests the contact activities frame over a local data file, using the helpers of
 * ActivitiesFileTest. ShowFrame opens the frame for a contact key. The "All Items" list is read
 * back through SimpleListTexts as "title|type name" strings, and the per-type pages through Listed
 * or the grid and tree widgets. Records are changed behind the frame's back through the record
 * layer (Save, Delete, ExecuteUnDelete), and the tests check that the frame follows at once and
 * again when reopened. TQuestionScript supplies scripted answers in order and collects the
 * question texts in Asked.
 */
#include "tests/calendarui/activities/ActivitiesFixture.h"

#include "platform/dataset/Field.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "platform/treelist/TreeListNode.h"
#include "records/core/InfoObjectMapper.h"
#include "records/types/InfoTypeMgr.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/tasks/KwDBTreeList.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>

namespace ContactActionsFrameTest {

using namespace ActivitiesFixture;

QString TypeName(const TInfoObjectClass *AInfoClass)
{
    // The type's display name, which forms the part of each list text after the '|'.
    return AInfoClass->InfoTypeName();
}

QString Item(const QString &ATitle, const TInfoObjectClass *AInfoClass)
{
    // Builds an expected list text such as "Lunch|" followed by the event type name, the form
    // SimpleListTexts returns.
    return ATitle + QLatin1Char('|') + TypeName(AInfoClass);
}

// Adds record-layer helpers that bin and restore records, and one that selects an "All Items" row
// by its title as a user would.
class ContactActionsFrameTest : public ActivitiesFileTest
{
protected:
    // Binned as the list's Delete bins it (the record layer).
    template <class T>
    static void Bin(int AKey)
    {
        // The first Delete of a live record bins it. A second Delete on the binned record removes
        // it for good, as the cleanup loop below and the DeletedForGoodWithItsParent case rely on.
        TDomainObject::New<T>(AKey)->Delete();
    }
    template <class T>
    static void Restore(int AKey)
    {
        std::unique_ptr<T> record = TDomainObject::New<T>(AKey);
        // Takes the record, loaded by its key, back out of the recycle bin.
        TInfoObjectMapper::ExecuteUnDelete(record.get());
    }

    QTreeWidgetItem *ItemTitled(const QString &ATitle) const
    {
        // Searches the top-level rows by their column-0 text and returns the first match, or
        // nullptr. With duplicate titles, the first one wins.
        for (int i = 0; i < FFrame->lvList->topLevelItemCount(); ++i)
            if (FFrame->lvList->topLevelItem(i)->text(0) == ATitle)
                return FFrame->lvList->topLevelItem(i);
        return nullptr;
    }
    void SelectItem(const QString &ATitle)
    {
        QTreeWidgetItem *item = ItemTitled(ATitle);
        // An ASSERT in a void helper returns from the helper only, so the calling test carries on.
        ASSERT_NE(item, nullptr) << ATitle.toStdString();
        // Sets both the current item and the selection, then UpdateActions recomputes Edit and
        // Delete for that selection.
        FFrame->lvList->setCurrentItem(item);
        item->setSelected(true);
        FFrame->UpdateActions();
    }
};

TEST_F(ContactActionsFrameTest, AllItemsListsTheLinkedRecordsOutsideTheRecycleBinByType)
{
    const int ann = NewContact(QStringLiteral("Ann Lee"));
    const int bob = NewContact(QStringLiteral("Bob Ray"));
    NewLinkedNote(QStringLiteral("Call notes"), ann);
    NewLinkedDiary(QStringLiteral("Met Ann"), ann);
    NewLinkedTask(QStringLiteral("Send offer"), ann);
    NewLinkedEvent(QStringLiteral("Lunch"), ann, TDateTimeConv::EncodeDate(2026, 3, 20));
    NewLinkedNote(QStringLiteral("Bob's note"), bob);
    // This note is binned right after it is made. It and Bob's note are the two records that must
    // not show.
    Bin<TNote>(NewLinkedNote(QStringLiteral("Old note"), ann));

    // The frame opens on All Items, with the simple list visible.
    TContactActionsFrame *frame = ShowFrame(ann);
    EXPECT_EQ(frame->InfoTypeValue(), TContactActionsFrame::itvAll);
    EXPECT_TRUE(frame->lvList->isVisible());
    // Each type appears once here, so ordering by type name alone fixes the whole expected list.
    QStringList expected = {Item(QStringLiteral("Met Ann"), InfoClassOf<TDiary>()),
                            Item(QStringLiteral("Lunch"), InfoClassOf<TEvent>()),
                            Item(QStringLiteral("Call notes"), InfoClassOf<TNote>()),
                            Item(QStringLiteral("Send offer"), InfoClassOf<TTask>())};
    // By type name, as the user's locale orders them.
    std::sort(expected.begin(), expected.end(), [](const QString &A, const QString &B) {
        return QString::localeAwareCompare(A.section(QLatin1Char('|'), 1).toLower(),
                                           B.section(QLatin1Char('|'), 1).toLower()) < 0;
    });
    EXPECT_EQ(frame->SimpleListTexts(), expected);
    // Nothing is selected: nothing to open or delete.
    EXPECT_FALSE(frame->actEdit->isEnabled());
    EXPECT_FALSE(frame->actDelete->isEnabled());
    // New commands need no selection, so they stay enabled.
    EXPECT_TRUE(frame->actNewTask->isEnabled());
}

TEST_F(ContactActionsFrameTest, SortingByTitleTwiceGoesDescendingAndEqualTitlesGoByType)
{
    const int ann = NewContact(QStringLiteral("Ann Lee"));
    // "Offer" and "offer" differ only in case. The title sort counts them equal, and the type name
    // decides between them.
    NewLinkedNote(QStringLiteral("Offer"), ann);
    NewLinkedTask(QStringLiteral("offer"), ann);
    NewLinkedDiary(QStringLiteral("Budget"), ann);
    TContactActionsFrame *frame = ShowFrame(ann);

    const QString note = TypeName(InfoClassOf<TNote>());
    const QString task = TypeName(InfoClassOf<TTask>());
    const QString diary = TypeName(InfoClassOf<TDiary>());
    // Emits the header's sectionClicked signal directly, as a click on that column would.
    frame->lvList->header()->sectionClicked(TContactActionsFrame::sciTitle);
    EXPECT_EQ(frame->SortColumnIndex(), TContactActionsFrame::sciTitle);
    EXPECT_EQ(frame->SortDirection(), Qt::AscendingOrder);
    // Titles without regard to case; equal ones by their type names.
    EXPECT_EQ(frame->SimpleListTexts(), QStringList({QStringLiteral("Budget|") + diary, QStringLiteral("Offer|") + note,
                                                     QStringLiteral("offer|") + task}));
    // A second click on the same column flips the direction. The whole order reverses, including
    // the tie broken by type name.
    frame->lvList->header()->sectionClicked(TContactActionsFrame::sciTitle);
    EXPECT_EQ(frame->SortDirection(), Qt::DescendingOrder);
    EXPECT_EQ(frame->SimpleListTexts(), QStringList({QStringLiteral("offer|") + task, QStringLiteral("Offer|") + note,
                                                     QStringLiteral("Budget|") + diary}));
    // Another column starts ascending again.
    frame->lvList->header()->sectionClicked(TContactActionsFrame::sciInfoType);
    EXPECT_EQ(frame->SortColumnIndex(), TContactActionsFrame::sciInfoType);
    EXPECT_EQ(frame->SortDirection(), Qt::AscendingOrder);
}

// A change made elsewhere and the titles "All Items" shows afterwards.
struct TChangeCase
{
    // Used as the generated test's suffix by the name generator at the end of the instantiation.
    const char *Name;
    // Receives the keys of Ann, the note, the parent task and the subtask.
    std::function<void(int AAnn, int ANote, int ATask, int ASubTask)> Change;
    // Expected titles in plain sorted order, because the test sorts the list's titles before it
    // compares them.
    QStringList Titles;
};

// Runs one test per TChangeCase value listed in the instantiation below.
class AllItemsFollowChanges : public ContactActionsFrameTest, public ::testing::WithParamInterface<TChangeCase>
{
};

TEST_P(AllItemsFollowChanges, AtOnceAndWhenReopened)
{
    const int ann = NewContact(QStringLiteral("Ann Lee"));
    const int note = NewLinkedNote(QStringLiteral("Call notes"), ann);
    const int task = NewLinkedTask(QStringLiteral("Project"), ann);
    // The subtask is linked; its parent is linked too.
    const int subTask = NewLinkedTask(QStringLiteral("Draft"), ann, task);
    TContactActionsFrame *frame = ShowFrame(ann);
    // The note, the parent task and the subtask.
    ASSERT_EQ(frame->SimpleListTexts().size(), 3);

    // The change comes after the frame is shown, so the list has to update on its own.
    GetParam().Change(ann, note, task, subTask);
    QStringList titles;
    // Only the title part before the '|' is kept, then sorted, so neither row order nor type names
    // matter here.
    for (const QString &text : frame->SimpleListTexts())
        titles.append(text.section(QLatin1Char('|'), 0, 0));
    titles.sort();
    EXPECT_EQ(titles, GetParam().Titles) << "at once";

    // Opens a fresh frame on the stored state. It is read through FFrame, where ShowFrame keeps
    // the frame it opened last.
    ShowFrame(ann);
    titles.clear();
    for (const QString &text : FFrame->SimpleListTexts())
        titles.append(text.section(QLatin1Char('|'), 0, 0));
    titles.sort();
    EXPECT_EQ(titles, GetParam().Titles) << "reopened";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AllItemsFollowChanges,
    ::testing::Values(
        TChangeCase{"TaskBinned",
                    [](int, int, int, int ASubTask) { TDomainObject::New<TTask>(ASubTask)->Delete(); },
                    {QStringLiteral("Call notes"), QStringLiteral("Project")}},
        // The subtask goes with its parent: only the tree's notice tells.
        TChangeCase{"ParentBinnedWithItsSubtask",
                    [](int, int, int ATask, int) { TDomainObject::New<TTask>(ATask)->Delete(); },
                    {QStringLiteral("Call notes")}},
        // Restoring the subtask restores its parent with it.
        TChangeCase{"SubtaskRestoredWithItsParent",
                    [](int, int, int ATask, int ASubTask) {
                        // The parent is binned first, so the subtask is binned with it. Only then
                        // is the subtask restored.
                        TDomainObject::New<TTask>(ATask)->Delete();
                        std::unique_ptr<TTask> sub = TDomainObject::New<TTask>(ASubTask);
                        TInfoObjectMapper::ExecuteUnDelete(sub.get());
                    },
                    {QStringLiteral("Call notes"), QStringLiteral("Draft"), QStringLiteral("Project")}},
        TChangeCase{"DeletedForGoodWithItsParent",
                    [](int, int, int ATask, int) {
                        TDomainObject::New<TTask>(ATask)->Delete();
                        // The second Delete hits the already binned parent and removes it for
                        // good.
                        TDomainObject::New<TTask>(ATask)->Delete();
                    },
                    {QStringLiteral("Call notes")}},
        TChangeCase{"UnlinkedInAnotherEditor",
                    [](int AAnn, int ANote, int, int) {
                        std::unique_ptr<TNote> note = TDomainObject::New<TNote>(ANote);
                        // Removing Ann's key from the note's contacts and saving unlinks it, so it
                        // leaves her list.
                        note->Contacts().DeleteByID(AAnn);
                        note->Save();
                    },
                    {QStringLiteral("Draft"), QStringLiteral("Project")}},
        TChangeCase{"Renamed",
                    [](int, int ANote, int, int) {
                        std::unique_ptr<TNote> note = TDomainObject::New<TNote>(ANote);
                        note->SetTitle(QStringLiteral("Call summary"));
                        note->Save();
                    },
                    {QStringLiteral("Call summary"), QStringLiteral("Draft"), QStringLiteral("Project")}},
        TChangeCase{"NewLinkedAndUnlinkedRecords",
                    [](int AAnn, int, int, int) {
                        ActivitiesFileTest::NewLinkedDiary(QStringLiteral("Visit"), AAnn);
                        // A diary saved with NullID is linked to nobody and must not appear.
                        ActivitiesFileTest::NewLinkedDiary(QStringLiteral("Nobody's"), NullID);
                    },
                    {QStringLiteral("Call notes"), QStringLiteral("Draft"), QStringLiteral("Project"),
                     QStringLiteral("Visit")}},
        // The contact's own birthday event counts among its events.
        TChangeCase{"BirthdayReminderSwitchedOn",
                    [](int AAnn, int, int, int) {
                        std::unique_ptr<TContact> ann = TDomainObject::New<TContact>(AAnn);
                        // A birthday with its reminder on gives Ann an event titled "Ann Lee's
                        // Birthday".
                        ann->SetBirthday(TDateTimeConv::EncodeDate(1980, 3, 20));
                        ann->SetRemindBirthday(true);
                        ann->Save();
                    },
                    {QStringLiteral("Ann Lee's Birthday"), QStringLiteral("Call notes"), QStringLiteral("Draft"),
                     QStringLiteral("Project")}},
        TChangeCase{"BirthdayReminderSwitchedOff",
                    [](int AAnn, int, int, int) {
                        std::unique_ptr<TContact> ann = TDomainObject::New<TContact>(AAnn);
                        ann->SetBirthday(TDateTimeConv::EncodeDate(1980, 3, 20));
                        ann->SetRemindBirthday(true);
                        ann->Save();
                        // The contact is reloaded, so the second save starts from the stored,
                        // reminded state.
                        ann = TDomainObject::New<TContact>(AAnn);
                        ann->SetRemindBirthday(false);
                        ann->Save();
                    },
                    {QStringLiteral("Call notes"), QStringLiteral("Draft"), QStringLiteral("Project")}},
        TChangeCase{"LinkedLater",
                    [](int AAnn, int, int, int) {
                        // Created unlinked first, then linked and saved again.
                        const int key = ActivitiesFileTest::NewLinkedNote(QStringLiteral("Later"), NullID);
                        std::unique_ptr<TNote> note = TDomainObject::New<TNote>(key);
                        ActivitiesFileTest::Link(*note, AAnn);
                        note->Save();
                    },
                    {QStringLiteral("Call notes"), QStringLiteral("Draft"), QStringLiteral("Later"),
                     QStringLiteral("Project")}}),
    [](const ::testing::TestParamInfo<TChangeCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST_F(ContactActionsFrameTest, EditAndDeleteActOnTheSelectedItem)
{
    const int ann = NewContact(QStringLiteral("Ann Lee"));
    const int task = NewLinkedTask(QStringLiteral("Send offer"), ann);
    const int note = NewLinkedNote(QStringLiteral("Call notes"), ann);
    TContactActionsFrame *frame = ShowFrame(ann);

    SelectItem(QStringLiteral("Send offer"));
    ASSERT_TRUE(frame->actEdit->isEnabled());
    // OpenedEditors records each opened editor as "class key -".
    frame->actEdit->trigger();
    EXPECT_EQ(OpenedEditors(), QStringList({QStringLiteral("TTask %1 -").arg(task)}));

    // Delete asks, and No keeps the record.
    SelectItem(QStringLiteral("Call notes"));
    TQuestionScript questions;
    // The first trigger gets No and the second gets Yes.
    questions.Answers = {QStringLiteral("No"), QStringLiteral("Yes")};
    frame->actDelete->trigger();
    ASSERT_EQ(questions.Asked.size(), 1);
    EXPECT_TRUE(questions.Asked.first().contains(QStringLiteral("Call notes"))) << questions.Asked.first().toStdString();
    // Both rows are still listed after No.
    EXPECT_EQ(frame->SimpleListTexts().size(), 2);
    frame->actDelete->trigger();
    EXPECT_EQ(questions.Asked.size(), 2);
    // A deleted flag of 1 means the note went to the recycle bin, and the list drops it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Note WHERE C_ID = %1").arg(note)).toInt(), 1);
    EXPECT_EQ(frame->SimpleListTexts(), QStringList({Item(QStringLiteral("Send offer"), InfoClassOf<TTask>())}));
}

// A linked record open in its editor with unsaved changes, deleted from the
// list: the editor asks about them first, Cancel keeps the record and the
// editor as they were, Save stores the changes before the delete question
// (which names the record as saved), Don't Save lets them go.
TEST_F(ContactActionsFrameTest, DeleteLetsTheRecordsOpenEditorAskFirst)
{
    const int ann = NewContact(QStringLiteral("Ann Lee"));
    struct TCase
    {
        const char *Name;
        // True uses a task, whose title is in C_Subject. False uses a note, whose title is in
        // C_Title.
        bool Task;
        std::deque<QString> Answers;
        // The exact question texts, in the order they are asked.
        QStringList Asked;
        // The stored record afterwards, "<title> | binned or kept", and its
        // editor: "closed", "open" or "open with changes".
        QString Stored;
        QString Editor;
    };
    const TCase cases[] = {
        {"a note, Cancel",
         false,
         {QStringLiteral("Cancel")},
         {QStringLiteral("Do you want to save changes to 'Call notes changed'?")},
         QStringLiteral("Call notes | kept"),
         QStringLiteral("open with changes")},
        {"a note, Save",
         false,
         {QStringLiteral("Yes"), QStringLiteral("Yes")},
         {QStringLiteral("Do you want to save changes to 'Call notes changed'?"),
          QStringLiteral("Are you sure you want to delete 'Call notes changed'?")},
         QStringLiteral("Call notes changed | binned"),
         QStringLiteral("closed")},
        {"a task, Don't Save",
         true,
         {QStringLiteral("No"), QStringLiteral("Yes")},
         {QStringLiteral("Do you want to save changes to 'Call notes changed'?"),
          QStringLiteral("Are you sure you want to delete 'Call notes'?")},
         QStringLiteral("Call notes | binned"),
         QStringLiteral("closed")},
        {"a task, Save, then not deleted",
         true,
         {QStringLiteral("Yes"), QStringLiteral("No")},
         {QStringLiteral("Do you want to save changes to 'Call notes changed'?"),
          QStringLiteral("Are you sure you want to delete 'Call notes changed'?")},
         QStringLiteral("Call notes changed | kept"),
         QStringLiteral("open")},
    };
    // Each case makes its own record and removes it for good at the end, so cases do not see each
    // other's rows.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const int key = c.Task ? NewLinkedTask(QStringLiteral("Call notes"), ann)
                               : NewLinkedNote(QStringLiteral("Call notes"), ann);
        const TInfoObjectClass &infoClass = c.Task ? *InfoClassOf<TTask>() : *InfoClassOf<TNote>();
        const QString table = c.Task ? QStringLiteral("T_Task") : QStringLiteral("T_Note");
        const QString title = c.Task ? QStringLiteral("C_Subject") : QStringLiteral("C_Title");
        TContactActionsFrame *frame = ShowFrame(ann);
        // The QPointer becomes null if the editor is destroyed, which the editor check below
        // relies on. The title changes only in the editor, so the stored record keeps "Call notes"
        // until a save.
        QPointer<TEditInfoBaseForm> editor = TEditInfoBaseForm::ExecuteForEdit(nullptr, infoClass, key, NullID);
        ASSERT_TRUE(editor);
        editor->InfoObject()->FieldByName(title)->SetAsString(QStringLiteral("Call notes changed"));
        ASSERT_TRUE(editor->IsModified());

        SelectItem(QStringLiteral("Call notes"));
        TQuestionScript questions;
        questions.Answers = c.Answers;
        frame->actDelete->trigger();
        // The delete's effects are posted, so they are let finish before anything is checked.
        Settle();
        EXPECT_EQ(questions.Asked, c.Asked);
        const bool binned =
            Scalar(QStringLiteral("SELECT C_DeletedFlag FROM %1 WHERE C_ID = %2").arg(table).arg(key)).toInt() != 0;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE C_ID = %3").arg(title, table).arg(key)).toString()
                      + (binned ? QStringLiteral(" | binned") : QStringLiteral(" | kept")),
                  c.Stored);
        // The editor counts as closed when it was destroyed, is hidden, or now shows another
        // record.
        EXPECT_EQ(!editor || !editor->isVisible() || editor->InfoID() != key ? QStringLiteral("closed")
                  : editor->IsModified()                                      ? QStringLiteral("open with changes")
                                                                              : QStringLiteral("open"),
                  c.Editor);
        // A binned record was the only row, so the list ends up empty.
        EXPECT_EQ(frame->SimpleListTexts().size(), binned ? 0 : 1);
        // Gone for good before the next case (the recycle bin first).
        TEditInfoFormRegistry::Sole()->CloseAll();
        for (int i = 0; i < 2; ++i)
            if (std::unique_ptr<TDomainObject> left = infoClass.Create(key, false); !left->IsNew())
                left->Delete();
    }
}

TEST_F(ContactActionsFrameTest, NewTaskOpensATaskLinkedToTheContactInTheTaskDefaultFolder)
{
    const int ann = NewContact(QStringLiteral("Ann Lee"));
    TContactActionsFrame *frame = ShowFrame(ann);
    frame->actNewTask->trigger();
    // "new" in place of a key marks an unsaved record.
    ASSERT_EQ(OpenedEditors(), QStringList({QStringLiteral("TTask new -")}));
    // When the active window is not an editor, the last registered form that is not hidden is
    // taken instead.
    auto *editor = qobject_cast<TEditInfoBaseForm *>(QApplication::activeWindow());
    if (!editor)
        for (TEditInfoBaseForm *form : TEditInfoFormRegistry::Sole()->Forms())
            if (!form->Hided())
                editor = form;
    ASSERT_NE(editor, nullptr);
    TInfoObject *task = editor->InfoObject();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->Contacts().IDs(), QList<int>({ann}));
    EXPECT_EQ(task->Contacts().NameArray(), QStringList({QStringLiteral("Ann Lee")}));
    // The new task should carry the task type's default folder, both in the editor and in its
    // folder links.
    const int taskFolder = TInfoTypeMgr::Sole()->GetDefaultFolderID(InfoClassOf<TTask>()->InfoTypeID());
    EXPECT_EQ(editor->FolderID(), taskFolder);
    EXPECT_EQ(task->Folders().IDs(), QList<int>({taskFolder}));

    // Saved, it shows among the contact's records.
    auto *newTask = static_cast<TTask *>(task);
    newTask->SetContent(QStringLiteral("Follow up"));
    newTask->SetCalendarID(1);
    // Saving quietly stores the task, and the frame lists it at once.
    ASSERT_TRUE(editor->SaveInfoQuietly());
    EXPECT_EQ(frame->SimpleListTexts(), QStringList({Item(QStringLiteral("Follow up"), InfoClassOf<TTask>())}));
}

TEST_F(ContactActionsFrameTest, AContactWithoutKeyListsNothingAndOffersNoNewUntilItHasOne)
{
    // NullID stands for a contact that has no key yet.
    TContactActionsFrame *frame = ShowFrame(NullID);
    EXPECT_TRUE(frame->SimpleListTexts().isEmpty());
    for (QAction *action : {frame->actNewEvent, frame->actNewTask, frame->actNewDiary, frame->actNewNote})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    // Triggered anyway, it opens no editor.
    frame->actNewNote->trigger();
    EXPECT_TRUE(OpenedEditors().isEmpty());
    // The type lists stay empty too.
    frame->SetInfoTypeValue(TContactActionsFrame::itvNote);
    EXPECT_EQ(frame->InfoViewDataSet(TContactActionsFrame::itvNote), nullptr);

    const int ann = NewContact(QStringLiteral("Ann Lee"));
    NewLinkedNote(QStringLiteral("Call notes"), ann);
    // Giving the frame a key later fills its lists and enables the New commands.
    frame->SetContactID(ann);
    EXPECT_EQ(Listed(TContactActionsFrame::itvNote, QStringLiteral("C_Title")), QStringList({QStringLiteral("Call notes")}));
    for (QAction *action : {frame->actNewEvent, frame->actNewTask, frame->actNewDiary, frame->actNewNote})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
}

TEST_F(ContactActionsFrameTest, ATypeShowsItsOwnLayoutOverTheLinkedRecordsAndFollowsChanges)
{
    const int ann = NewContact(QStringLiteral("Ann Lee"));
    const int bob = NewContact(QStringLiteral("Bob Ray"));
    NewLinkedNote(QStringLiteral("Call notes"), ann);
    NewLinkedNote(QStringLiteral("Bob's note"), bob);
    TContactActionsFrame *frame = ShowFrame(ann);

    // The combo's index matches the itvNote value.
    frame->cboInfoType->setCurrentIndex(TContactActionsFrame::itvNote);
    // The change is posted.
    Settle();
    // The type's grid replaces the simple list.
    EXPECT_FALSE(frame->lvList->isVisible());
    TcxGridTableView *view = frame->GridView(TContactActionsFrame::itvNote);
    EXPECT_TRUE(view->Site()->isVisible());
    EXPECT_GT(view->ColumnCount(), 0) << "the note page's columns";
    EXPECT_EQ(Listed(TContactActionsFrame::itvNote, QStringLiteral("C_Title")), QStringList({QStringLiteral("Call notes")}));

    // Ann's new note joins the list, while Bob's stays out.
    const int later = NewLinkedNote(QStringLiteral("Agenda"), ann);
    NewLinkedNote(QStringLiteral("Not hers"), bob);
    EXPECT_EQ(Listed(TContactActionsFrame::itvNote, QStringLiteral("C_Title")),
              QStringList({QStringLiteral("Agenda"), QStringLiteral("Call notes")}));
    std::unique_ptr<TNote> agenda = TDomainObject::New<TNote>(later);
    // Unlinking Ann and saving removes the note from her list.
    agenda->Contacts().DeleteByID(ann);
    agenda->Save();
    EXPECT_EQ(Listed(TContactActionsFrame::itvNote, QStringLiteral("C_Title")), QStringList({QStringLiteral("Call notes")}));

    // Another contact drops the lists of the first.
    frame->SetContactID(bob);
    EXPECT_EQ(Listed(TContactActionsFrame::itvNote, QStringLiteral("C_Title")),
              QStringList({QStringLiteral("Bob's note"), QStringLiteral("Not hers")}));
}

TEST_F(ContactActionsFrameTest, TasksShowAsATreeWhereCtrlOEditsTheSelectedTask)
{
    const int ann = NewContact(QStringLiteral("Ann Lee"));
    const int project = NewLinkedTask(QStringLiteral("Project"), ann);
    const int draft = NewLinkedTask(QStringLiteral("Draft"), ann, project);
    TContactActionsFrame *frame = ShowFrame(ann);
    frame->SetInfoTypeValue(TContactActionsFrame::itvTask);
    Settle();
    TkwDBTreeList *tree = frame->tlList;
    ASSERT_TRUE(tree->isVisible());
    EXPECT_FALSE(frame->grdList->isVisible());
    // AbsoluteCount counts every node and Count only the top level, so the draft sits under its
    // project.
    ASSERT_EQ(tree->AbsoluteCount(), 2);
    ASSERT_EQ(tree->Count(), 1) << "the draft under its project";
    ASSERT_NE(tree->FocusedNode(), nullptr) << "the first node is selected";

    tree->SetFocusedNode(tree->FindNodeByKeyValue(draft));
    tree->setFocus();
    Settle();
    // The host window is activated so the key shortcut reaches the focused tree.
    FHost->activateWindow();
    ASSERT_TRUE(frame->actEdit->isEnabled());
    // Ctrl+O edits the focused node, which is the draft.
    QTest::keyClick(tree, Qt::Key_O, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(OpenedEditors(), QStringList({QStringLiteral("TTask %1 -").arg(draft)}));

    // A double click below the nodes makes a new task linked to Ann.
    OpenedEditors().clear();
    // Five pixels above the viewport's bottom, below both nodes.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(10, tree->viewport()->height() - 5));
    Settle();
    ASSERT_EQ(OpenedEditors(), QStringList({QStringLiteral("TTask new -")}));
    TEditInfoBaseForm *newTask = nullptr;
    for (TEditInfoBaseForm *form : TEditInfoFormRegistry::Sole()->Forms())
        if (!form->Hided() && form->InfoObject()->IsNew())
            newTask = form;
    ASSERT_NE(newTask, nullptr);
    EXPECT_EQ(newTask->InfoObject()->Contacts().IDs(), QList<int>({ann}));

    // A subtask binned elsewhere leaves the tree.
    TDomainObject::New<TTask>(draft)->Delete();
    // Only the project remains.
    EXPECT_EQ(tree->AbsoluteCount(), 1);
}

TEST_F(ContactActionsFrameTest, TasksShowInTheGridWhenTheFileSaysSo)
{
    // Tasks are set to show as a grid instead of a tree before the frame opens.
    SetTasksAsTree(false);
    const int ann = NewContact(QStringLiteral("Ann Lee"));
    NewLinkedTask(QStringLiteral("Project"), ann);
    TContactActionsFrame *frame = ShowFrame(ann);
    frame->SetInfoTypeValue(TContactActionsFrame::itvTask);
    EXPECT_FALSE(frame->tlList->isVisible());
    EXPECT_TRUE(frame->grdList->isVisible());
    EXPECT_EQ(frame->grdListLevel->GridView(), frame->grdListTaskView);
    // The task page gets its task-specific event handler even in grid form.
    EXPECT_NE(dynamic_cast<TTaskViewEventHandler *>(frame->EventHandler(TContactActionsFrame::itvTask)), nullptr);
    EXPECT_EQ(Listed(TContactActionsFrame::itvTask, QStringLiteral("C_Subject")), QStringList({QStringLiteral("Project")}));

    // A header click sorts the list by that column.
    TcxGridTableView *view = frame->grdListTaskView;
    TcxCustomGridTableItem *subject = TkwCxGridUtils::GetColumnByFieldName(view, QStringLiteral("C_Subject"), false);
    ASSERT_NE(subject, nullptr);
    view->SortByItem(subject, false);
    // The header sort reaches the task data set, whose Sort now names C_Subject.
    EXPECT_TRUE(frame->InfoViewDataSet(TContactActionsFrame::itvTask)->Sort().contains(QStringLiteral("C_Subject")))
        << frame->InfoViewDataSet(TContactActionsFrame::itvTask)->Sort().toStdString();
}

} // namespace ContactActionsFrameTest
