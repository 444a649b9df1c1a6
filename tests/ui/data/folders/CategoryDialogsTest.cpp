// The category dialogs offscreen over a real data file: the file-wide list,
// renaming one category and the categories of one record.
#include "tests/ui/data/RecordsFileFixture.h"

#include "datafile/options/GlobalFileOptions.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "ui/folders/CategoryManagerForm.h"
#include "ui/folders/CategoryNames.h"
#include "ui/folders/EditCategoryForm.h"
#include "ui/folders/SelectCategoriesForm.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace CategoryDialogsTest {

// Finds a child widget by object name at any depth, since findChild searches recursively by
// default, and adds a test failure naming the widget if none is found.
template <class T>
T *Find(QWidget *AParent, const char *AName)
{
    T *child = AParent->findChild<T *>(QString::fromLatin1(AName));
    EXPECT_NE(child, nullptr) << AName;
    return child;
}

// click() emits the button's clicked signal as a user's press would, so the dialog's own handler
// runs.
void Press(QWidget *ADialog, const char *AButton)
{
    Find<QPushButton>(ADialog, AButton)->click();
}

QStringList ListTexts(const QListWidget *AList)
{
    QStringList texts;
    for (int i = 0; i < AList->count(); ++i)
        texts << AList->item(i)->text();
    return texts;
}

// Exactly one item must match the text exactly; it then becomes the current item, which the Delete
// and Edit buttons act on.
void SelectText(QListWidget *AList, const QString &AText)
{
    const QList<QListWidgetItem *> items = AList->findItems(AText, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << qPrintable(AText);
    AList->setCurrentItem(items.first());
}

class CategoryDialogsTest : public RecordsFileTest
{
protected:
    // Every test starts with the file's categories set to Work and Home.
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        SetFileCategories({QStringLiteral("Work"), QStringLiteral("Home")});
    }

    // Writes the names to the file options and saves them, so each dialog reads them back from the
    // file.
    static void SetFileCategories(const QStringList &ANames)
    {
        TGlobalFileOptions *options = TGlobalFileOptions::Sole();
        options->SetCategoryArray(ANames);
        ASSERT_TRUE(options->Save(false));
    }
    static QStringList FileCategories() { return TGlobalFileOptions::Sole()->CategoryArray(); }

    TDialogScript FBoxes;
};

TEST(CategoryNamesTest, TypedNamesLoseTheirCommasAndBlanksAround)
{
    // The comma is dropped and the outer blanks trimmed, so "  Family, Friends  " becomes "Family
    // Friends"; a name that is only a comma and blanks becomes empty.
    EXPECT_EQ(TCategoryNames::Normalize(QStringLiteral("  Family, Friends  ")), QStringLiteral("Family Friends"));
    EXPECT_EQ(TCategoryNames::Normalize(QStringLiteral(" , ")), QString());
    EXPECT_EQ(TCategoryNames::Normalize(QStringLiteral("Work ,")), QStringLiteral("Work"));
    // Split cuts at commas and trims each part; an empty string gives no names.
    EXPECT_EQ(TCategoryNames::Split(QStringLiteral("A, B c, D")),
              (QStringList{QStringLiteral("A"), QStringLiteral("B c"), QStringLiteral("D")}));
    EXPECT_TRUE(TCategoryNames::Split(QString()).isEmpty());
}

TEST_F(CategoryDialogsTest, TheListChangesAreWrittenTogetherOnOk)
{
    // Yes answers the delete confirmation. Steps runs for each dialog shown, the rename dialog
    // opened by btnEdit included.
    FBoxes.BoxAnswer = QMessageBox::Yes;
    FBoxes.Steps = [this](QDialog *ADialog) {
        if (auto *edit = qobject_cast<TEditCategoryForm *>(ADialog)) {
            EXPECT_EQ(Find<QLabel>(edit, "stOldName")->text(), QStringLiteral("Work"));
            Find<QLineEdit>(edit, "edtNewName")->setText(QStringLiteral("Office"));
            Press(edit, "btnOk");
            return;
        }
        auto *list = Find<QListWidget>(ADialog, "lbCategories");
        auto *newName = Find<QLineEdit>(ADialog, "edtNewCategory");
        EXPECT_EQ(ListTexts(list), (QStringList{QStringLiteral("Work"), QStringLiteral("Home")}));
        // A name that normalizes to empty keeps Add disabled.
        newName->setText(QStringLiteral(" , "));
        EXPECT_FALSE(Find<QPushButton>(ADialog, "btnAdd")->isEnabled());
        newName->setText(QStringLiteral("  Family, Friends  "));
        // The added name is stored normalized and becomes the current item.
        Press(ADialog, "btnAdd");
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Family Friends"));
        // A name listed already (letter case aside) is only selected.
        newName->setText(QStringLiteral("home"));
        Press(ADialog, "btnAdd");
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Home"));
        EXPECT_EQ(list->count(), 3);

        // Delete acts on the current item, Home, after asking with the delete confirmation naming
        // it.
        Press(ADialog, "btnDelete");
        EXPECT_EQ(FBoxes.Messages, QStringList{Format(TVxRSStore::Sole()->QueryDeleteFmt(), {QStringLiteral("Home")})});
        SelectText(list, QStringLiteral("Work"));
        Press(ADialog, "btnEdit");
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Office"));
        EXPECT_EQ(FileCategories(), (QStringList{QStringLiteral("Work"), QStringLiteral("Home")}))
            << "nothing is written before OK";
        Press(ADialog, "btnOk");
    };
    // Execute returns true on OK. The file then holds the new name and the renamed one, without
    // Home.
    ASSERT_TRUE(TCategoryManagerForm::Execute());
    EXPECT_EQ(FileCategories(), (QStringList{QStringLiteral("Family Friends"), QStringLiteral("Office")}));
}

TEST_F(CategoryDialogsTest, CancelAndNoKeepTheList)
{
    // No refuses the delete, and Cancel then drops the added Travel too, so Execute returns false
    // and the file is unchanged.
    FBoxes.BoxAnswer = QMessageBox::No;
    FBoxes.Steps = [](QDialog *ADialog) {
        auto *list = Find<QListWidget>(ADialog, "lbCategories");
        SelectText(list, QStringLiteral("Home"));
        Press(ADialog, "btnDelete");
        EXPECT_EQ(list->count(), 2) << "No keeps the name";
        Find<QLineEdit>(ADialog, "edtNewCategory")->setText(QStringLiteral("Travel"));
        Press(ADialog, "btnAdd");
        Press(ADialog, "btnCancel");
    };
    EXPECT_FALSE(TCategoryManagerForm::Execute());
    EXPECT_EQ(FileCategories(), (QStringList{QStringLiteral("Work"), QStringLiteral("Home")}));
}

TEST_F(CategoryDialogsTest, ANameAddedAndDeletedAgainIsNotWritten)
{
    FBoxes.BoxAnswer = QMessageBox::Yes;
    FBoxes.Steps = [](QDialog *ADialog) {
        Find<QLineEdit>(ADialog, "edtNewCategory")->setText(QStringLiteral("Travel"));
        Press(ADialog, "btnAdd");
        // The name just added is the current item, so Delete removes it at once and OK writes the
        // list as it was.
        Press(ADialog, "btnDelete");
        Press(ADialog, "btnOk");
    };
    ASSERT_TRUE(TCategoryManagerForm::Execute());
    EXPECT_EQ(FileCategories(), (QStringList{QStringLiteral("Work"), QStringLiteral("Home")}));
}

// One rename scenario: the text typed, whether Execute is expected to return true, and the name
// expected after the call.
struct TRenameCase
{
    const char *Name;
    const char *Typed;
    bool Accepted;
    const char *Result;
};

class CategoryDialogsRenameTest : public CategoryDialogsTest, public ::testing::WithParamInterface<TRenameCase>
{
};

// "work" differs in letter case only and is accepted; " Work, " normalizes to Work and is not;
// "Office, Home" is stored as "Office Home".
TEST_P(CategoryDialogsRenameTest, OkClosesOnlyOnAChangedName)
{
    const QString typed = QString::fromLatin1(GetParam().Typed);
    FBoxes.Steps = [typed](QDialog *ADialog) {
        Find<QLineEdit>(ADialog, "edtNewName")->setText(typed);
        Press(ADialog, "btnOk");
    };
    QString name = QStringLiteral("Work");
    EXPECT_EQ(TEditCategoryForm::Execute(name), GetParam().Accepted);
    EXPECT_EQ(name, QString::fromLatin1(GetParam().Result));
    EXPECT_FALSE(FBoxes.LeftOpen);
}

INSTANTIATE_TEST_SUITE_P(Cases, CategoryDialogsRenameTest,
                         ::testing::Values(TRenameCase{"OtherLetterCase", "work", true, "work"},
                                           TRenameCase{"Identical", "Work", false, "Work"},
                                           TRenameCase{"IdenticalAfterTrimming", " Work, ", false, "Work"},
                                           TRenameCase{"NewName", "Office, Home", true, "Office Home"}),
                         [](const ::testing::TestParamInfo<TRenameCase> &AInfo) {
                             // Each case takes its Name as the test name, so the names must be
                             // letters, digits or underscores only.
                             return std::string(AInfo.param.Name);
                         });

TEST_F(CategoryDialogsTest, AnEmptyNameIsRefusedAndTheDialogStays)
{
    FBoxes.Steps = [this](QDialog *ADialog) {
        auto *edit = Find<QLineEdit>(ADialog, "edtNewName");
        // " ,  " normalizes to an empty name, which is refused with a message, and the edit is
        // cleared while the dialog stays open.
        edit->setText(QStringLiteral(" ,  "));
        Press(ADialog, "btnOk");
        EXPECT_TRUE(ADialog->isVisible());
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_EQ(FBoxes.Messages, QStringList{QStringLiteral("Name cannot be empty!")});
    };
    QString name = QStringLiteral("Work");
    // The dialog is never accepted, so Execute returns false and the name stays Work.
    EXPECT_FALSE(TEditCategoryForm::Execute(name));
    EXPECT_TRUE(FBoxes.LeftOpen);
}

TEST_F(CategoryDialogsTest, ARecordsCategoriesAreCheckedAndSetInListOrder)
{
    // The file lists B and C; the record has A and B, and A is not among the file's categories.
    SetFileCategories({QStringLiteral("B"), QStringLiteral("C")});
    auto note = TDomainObject::New<TNote>();
    note->SetTitle(QStringLiteral("Labelled"));
    note->SetCategories({QStringLiteral("A"), QStringLiteral("B")});
    FBoxes.Steps = [](QDialog *ADialog) {
        auto *list = Find<QListWidget>(ADialog, "lbCategories");
        auto *memo = Find<QPlainTextEdit>(ADialog, "mmSelectedCategories");
        // The file's categories come first, and the record's others are added after them, so the
        // rows are B, C, A with B and A checked.
        EXPECT_EQ(ListTexts(list), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
        EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
        // The memo lists the checked names in list order, joined by comma and space, and follows
        // each check change.
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("B, A"));
        list->item(1)->setCheckState(Qt::Checked);
        list->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("C, A"));
        Press(ADialog, "btnOk");
    };
    ASSERT_TRUE(TSelectCategoriesForm::Execute(note.get()));
    // The record takes the memo's text, C then A.
    EXPECT_EQ(note->Categories(), QStringLiteral("C, A"));
}

TEST_F(CategoryDialogsTest, TheCategoryListFromTheRecordsDialogUpdatesItsChoices)
{
    auto note = TDomainObject::New<TNote>();
    note->SetCategories({QStringLiteral("Home")});
    FBoxes.BoxAnswer = QMessageBox::Yes;
    // The category manager opened from the record dialog deletes Work and Home and adds Travel;
    // Yes answers both confirmations.
    FBoxes.Steps = [](QDialog *ADialog) {
        if (qobject_cast<TCategoryManagerForm *>(ADialog)) {
            auto *list = Find<QListWidget>(ADialog, "lbCategories");
            SelectText(list, QStringLiteral("Work"));
            Press(ADialog, "btnDelete");
            SelectText(list, QStringLiteral("Home"));
            Press(ADialog, "btnDelete");
            Find<QLineEdit>(ADialog, "edtNewCategory")->setText(QStringLiteral("Travel"));
            Press(ADialog, "btnAdd");
            Press(ADialog, "btnOk");
            return;
        }
        auto *list = Find<QListWidget>(ADialog, "lbCategories");
        // After the manager closes, the record dialog rebuilds its list from the file plus the
        // record's checked names.
        Press(ADialog, "btnCategoryManager");
        // Work leaves; Home stays while it is checked; Travel comes.
        EXPECT_EQ(ListTexts(list), (QStringList{QStringLiteral("Home"), QStringLiteral("Travel")}));
        Press(ADialog, "btnOk");
    };
    ASSERT_TRUE(TSelectCategoriesForm::Execute(note.get()));
    // The record keeps Home though the file no longer lists it, and the file now holds only
    // Travel.
    EXPECT_EQ(note->Categories(), QStringLiteral("Home"));
    EXPECT_EQ(FileCategories(), QStringList{QStringLiteral("Travel")});
}

} // namespace CategoryDialogsTest
