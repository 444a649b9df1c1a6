// The folder dialogs offscreen over a real data file: New Group, Select
// Groups and Select Group (copies), with message boxes answered through the
// message presenter.
#include "tests/ui/data/folders/FolderDialogsFixture.h"

#include "foundation/strings/VxRSStore.h"
#include "records/notes/Note.h"
#include "ui/folders/FolderUtils.h"
#include "ui/controls/KwCheckTree.h"
#include "ui/folders/NewFolderForm.h"
#include "ui/folders/SelectFolderForm.h"
#include "ui/folders/SelectFoldersForm.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <algorithm>

namespace FolderDialogsTest {

// findChild searches all descendants by object name; a missing widget is reported as a non-fatal
// failure naming it, and the lookup still returns.
template <class T>
T *Find(QWidget *AParent, const char *AName)
{
    T *child = AParent->findChild<T *>(QString::fromLatin1(AName));
    EXPECT_NE(child, nullptr) << AName;
    return child;
}

void ClickOk(QWidget *ADialog)
{
    Find<QPushButton>(ADialog, "btnOk")->click();
}

class FolderDialogsFormTest : public FolderRecordsFileTest
{
protected:
    // Reads one column of one folder row straight from the table, so the test checks what was
    // stored and not the in-memory object; an SQL NULL comes back as a null QVariant.
    static QVariant FolderColumn(int AFolderID, const char *AColumn)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM T_Folder WHERE C_ID = %2")
                          .arg(QString::fromLatin1(AColumn))
                          .arg(AFolderID));
    }

    // Loads the note afresh by key and sorts its folder IDs, so comparisons do not depend on the
    // order in which the folders come back.
    static QList<int> NoteFolderIDs(int ANoteID)
    {
        auto note = TDomainObject::New<TNote>(ANoteID);
        QList<int> ids = note->Folders().IDs();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// With only the default folder present, the dialog hides the folder tree and the sub-group choice
// and asks for the name alone.
TEST_F(FolderDialogsFormTest, NewGroupWithOnlyTheDefaultFolderAsksTheNameAlone)
{
    FBoxes.Steps = [](QDialog *ADialog) {
        EXPECT_FALSE(Find<QWidget>(ADialog, "tvFolders")->isVisibleTo(ADialog));
        EXPECT_FALSE(Find<QWidget>(ADialog, "rbSubGroup")->isVisibleTo(ADialog));
        EXPECT_TRUE(Find<QWidget>(ADialog, "edtName")->isVisibleTo(ADialog));
        // Surrounding blanks are trimmed before the group is saved, so the stored name is
        // "Projects".
        Find<QLineEdit>(ADialog, "edtName")->setText(QStringLiteral("  Projects  "));
        ClickOk(ADialog);
    };
    int newID = NullID;
    // The final argument is true here and false in the second run of the next test, and the
    // sub-group or general-group radio button is checked to match.
    ASSERT_TRUE(TNewFolderForm::Execute(NoteTypeID(), NullID, newID, true));
    EXPECT_EQ(FolderColumn(newID, "C_Name").toString(), QStringLiteral("Projects"));
    EXPECT_TRUE(FolderColumn(newID, "C_ParentID").isNull()) << "a top-level group";
}

TEST_F(FolderDialogsFormTest, NewGroupGoesUnderTheSelectedFolderOrToTheTop)
{
    const int home = NewFolder(QStringLiteral("Home"));
    const int work = NewFolder(QStringLiteral("Work"));
    FBoxes.Steps = [work](QDialog *ADialog) {
        auto *tree = Find<QTreeWidget>(ADialog, "tvFolders");
        EXPECT_TRUE(Find<QRadioButton>(ADialog, "rbSubGroup")->isChecked());
        EXPECT_TRUE(tree->isEnabled());
        EXPECT_EQ(TFolderUtils::NodeID(tree->currentItem()), work) << "the default parent is selected";
        // The default folder is left out of this tree, so only the two new folders are offered as
        // parents.
        EXPECT_EQ(TreeTexts(tree), (QStringList{QStringLiteral("Home"), QStringLiteral("Work")}))
            << "no default folder to file under";
        Find<QLineEdit>(ADialog, "edtName")->setText(QStringLiteral("Reports"));
        ClickOk(ADialog);
    };
    int newID = NullID;
    // work is passed as the parent, so the tree starts on it and the new group is stored under it.
    ASSERT_TRUE(TNewFolderForm::Execute(NoteTypeID(), work, newID, true));
    EXPECT_EQ(FolderColumn(newID, "C_ParentID").toInt(), work);

    // A general group ignores the tree's selection.
    FBoxes.Steps = [](QDialog *ADialog) {
        EXPECT_TRUE(Find<QRadioButton>(ADialog, "rbGeneralGroup")->isChecked());
        EXPECT_FALSE(Find<QTreeWidget>(ADialog, "tvFolders")->isEnabled());
        Find<QLineEdit>(ADialog, "edtName")->setText(QStringLiteral("Hobbies"));
        ClickOk(ADialog);
    };
    // home is passed as the parent, but the general-group choice disables the tree, so the new
    // group's parent column stays NULL.
    ASSERT_TRUE(TNewFolderForm::Execute(NoteTypeID(), home, newID, false));
    EXPECT_TRUE(FolderColumn(newID, "C_ParentID").isNull());
    // Neither run shows a message box.
    EXPECT_TRUE(FBoxes.Messages.isEmpty());
}

TEST_F(FolderDialogsFormTest, ANameThatFailsTheCheckKeepsTheDialogOpenOnTheName)
{
    NewFolder(QStringLiteral("Home"));
    // this is captured so that the steps can read FBoxes while the dialog is still open.
    FBoxes.Steps = [this](QDialog *ADialog) {
        auto *name = Find<QLineEdit>(ADialog, "edtName");
        // A name made only of blanks fails the check once it is trimmed.
        name->setText(QStringLiteral("   "));
        ClickOk(ADialog);
        // OK does not close the dialog when the check fails, and focus goes back to the name
        // field.
        EXPECT_TRUE(ADialog->isVisible());
        EXPECT_EQ(FBoxes.Messages.size(), 1);
        EXPECT_EQ(ADialog->focusWidget(), name);
    };
    int newID = NullID;
    // No group is made, so Execute returns false.
    EXPECT_FALSE(TNewFolderForm::Execute(NoteTypeID(), NullID, newID, false));
    ASSERT_EQ(FBoxes.Messages.size(), 1);
    EXPECT_FALSE(FBoxes.Messages.first().isEmpty());
    // Two rows, the default folder and Home, show that nothing new was saved.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Folder WHERE C_InfoTypeID = %1").arg(NoteTypeID())).toInt(),
              2);
}

TEST_F(FolderDialogsFormTest, SelectGroupsOfARecordInTwoFoldersStartsInMultipleMode)
{
    const int home = NewFolder(QStringLiteral("Home"));
    const int work = NewFolder(QStringLiteral("Work"));
    const int other = NewFolder(QStringLiteral("Other"));
    // Filing the note in two folders is what makes the dialog open with multiple selection on.
    auto note = TDomainObject::New<TNote>(NewNote(QStringLiteral("Filed twice"), {home, work}));
    FBoxes.Steps = [&](QDialog *ADialog) {
        auto *tree = Find<TkwCheckTree>(ADialog, "tvFolders");
        auto *multiple = Find<QCheckBox>(ADialog, "cbMultipleSelect");
        EXPECT_TRUE(multiple->isChecked());
        EXPECT_TRUE(multiple->isEnabled());
        EXPECT_TRUE(tree->ShowCheck());
        // Sorted by name with the default folder last: Home, Other, Work.
        EXPECT_EQ(TreeTexts(tree), (QStringList{QStringLiteral("Home"), QStringLiteral("Other"),
                                                QStringLiteral("Work"), DefaultFolderName()}));
        EXPECT_EQ(tree->CheckState(TFolderUtils::FindNode(tree, home)), Qt::Checked);
        EXPECT_EQ(tree->CheckState(TFolderUtils::FindNode(tree, work)), Qt::Checked);

        // Nothing checked: told, the dialog stays.
        tree->SetCheckState(TFolderUtils::FindNode(tree, home), Qt::Unchecked);
        tree->SetCheckState(TFolderUtils::FindNode(tree, work), Qt::Unchecked);
        ClickOk(ADialog);
        EXPECT_TRUE(ADialog->isVisible());
        // Exactly one message, the one about needing at least one folder.
        EXPECT_EQ(FBoxes.Messages, QStringList{TVxRSStore::Sole()->MustSelectAtLeastOneFolder()});

        // The final choice is Work and Other, so Home is dropped.
        tree->SetCheckState(TFolderUtils::FindNode(tree, work), Qt::Checked);
        tree->SetCheckState(TFolderUtils::FindNode(tree, other), Qt::Checked);
        ClickOk(ADialog);
    };
    // Execute changes the note's folders in memory only; the row is checked again after Save
    // below.
    ASSERT_TRUE(TSelectFoldersForm::Execute(note.get()));
    QList<int> ids = note->Folders().IDs();
    std::sort(ids.begin(), ids.end());
    // Both lists are sorted so that the comparison ignores the order of the IDs.
    QList<int> expected{work, other};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
    note->Save();
    // The folders read back from storage after Save match the choice.
    EXPECT_EQ(NoteFolderIDs(note->GetKey()), expected);
}

TEST_F(FolderDialogsFormTest, SingleModeReplacesTheFoldersWithTheSelectedOne)
{
    const int home = NewFolder(QStringLiteral("Home"));
    const int work = NewFolder(QStringLiteral("Work"));
    const int first = NewNote(QStringLiteral("One"), {home});
    // Both records sit in one folder, and the dialog opens in single mode.
    const int second = NewNote(QStringLiteral("Two"), {home});
    FBoxes.Steps = [&](QDialog *ADialog) {
        auto *tree = Find<TkwCheckTree>(ADialog, "tvFolders");
        EXPECT_FALSE(Find<QCheckBox>(ADialog, "cbMultipleSelect")->isChecked());
        EXPECT_FALSE(tree->ShowCheck());
        EXPECT_EQ(tree->selectedItems().size(), 1);
        tree->setCurrentItem(TFolderUtils::FindNode(tree, work));
        ClickOk(ADialog);
    };
    // Each of the records gets the chosen folder in place of Home.
    ASSERT_TRUE(TSelectFoldersForm::Execute(NoteClass(), {first, second}));
    EXPECT_EQ(NoteFolderIDs(first), QList<int>{work});
    EXPECT_EQ(NoteFolderIDs(second), QList<int>{work});
}

TEST_F(FolderDialogsFormTest, AGroupMadeFromSelectGroupsAppearsAtOnce)
{
    const int home = NewFolder(QStringLiteral("Home"));
    auto note = TDomainObject::New<TNote>(NewNote(QStringLiteral("Note"), {home}));
    int shownAfterNew = 0;
    // The same steps run for the outer dialog and for the New Group dialog opened from it, so the
    // type of the dialog picks the branch.
    FBoxes.Steps = [&](QDialog *ADialog) {
        if (qobject_cast<TNewFolderForm *>(ADialog)) {
            Find<QLineEdit>(ADialog, "edtName")->setText(QStringLiteral("Archive"));
            ClickOk(ADialog);
            return;
        }
        auto *tree = Find<TkwCheckTree>(ADialog, "tvFolders");
        // The click opens the nested New Group dialog, which runs through the branch above before
        // the click returns.
        Find<QPushButton>(ADialog, "btnNewFolder")->click();
        // The new group is already in the open tree, sorted by name ahead of Home, with the
        // default folder last.
        EXPECT_EQ(TreeTexts(tree), (QStringList{QStringLiteral("Archive"), QStringLiteral("Home"),
                                                DefaultFolderName()}));
        shownAfterNew = tree->topLevelItemCount();
        EXPECT_TRUE(Find<QCheckBox>(ADialog, "cbMultipleSelect")->isEnabled());
        // Rejecting the dialog makes Execute return false while the group stays made.
        ADialog->reject();
    };
    EXPECT_FALSE(TSelectFoldersForm::Execute(note.get()));
    EXPECT_EQ(shownAfterNew, 3);
    // Two dialogs in all: Select Groups and the New Group dialog opened from it.
    EXPECT_EQ(FBoxes.DialogCount, 2);
}

TEST_F(FolderDialogsFormTest, CopiesGoToTheChosenFolderAlone)
{
    const int home = NewFolder(QStringLiteral("Home"));
    const int work = NewFolder(QStringLiteral("Work"));
    const int source = NewNote(QStringLiteral("Plan"), {home});
    FBoxes.Steps = [&](QDialog *ADialog) {
        auto *tree = Find<QTreeWidget>(ADialog, "tvFolders");
        // The tree starts on the first folder of the first record.
        EXPECT_EQ(TFolderUtils::NodeID(tree->currentItem()), home) << "the first folder of the first record";
        tree->setCurrentItem(TFolderUtils::FindNode(tree, work));
        ClickOk(ADialog);
    };
    ASSERT_TRUE(TSelectFolderForm::ExecuteForCopyInfoTo(NoteClass(), {source}, NullID));
    // The copy is taken to be the newest note, the one with the highest ID.
    const int copy = Scalar(QStringLiteral("SELECT MAX(C_ID) FROM T_Note")).toInt();
    ASSERT_NE(copy, source);
    // The copy's title differs from the source's title but still contains it.
    EXPECT_NE(Scalar(QStringLiteral("SELECT C_Title FROM T_Note WHERE C_ID = %1").arg(copy)).toString(),
              QStringLiteral("Plan"));
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT C_Title FROM T_Note WHERE C_ID = %1").arg(copy))
                    .toString()
                    .contains(QStringLiteral("Plan")));
    // The copy is filed in the chosen folder only, not in the source's Home as well.
    EXPECT_EQ(NoteFolderIDs(copy), QList<int>{work});
    EXPECT_EQ(NoteFolderIDs(source), QList<int>{home}) << "the source stays where it was";
}

} // namespace FolderDialogsTest
