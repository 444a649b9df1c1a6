/*
 * Drives the dialog that picks the contacts linked to a record, using scripted steps that run
 * while the dialog is modal. Each test starts from three stored contacts: two at Sales and one at
 * Works. The dialog's grids of offered and chosen contacts are read by the name in column 0. The
 * tests cover filtering, duplicate-free selection, Cancel versus OK for one record and for
 * several, the linked-contacts frame inside a note editor, and name order by language.
 */
#include "tests/editors/EditorsTestSupport.h"

#include "editors/SelectContactsForm.h"
#include "foundation/i18n/KwMultiLang.h"
#include "records/contacts/Contact.h"
#include "tests/foundation/TestLanguageFolder.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace SelectContactsFormTest {

class SelectContactsFormTest : public EditorsFileTest
{
protected:
    // Deletes the link rows before the contacts they point to, then stores three contacts and
    // keeps their keys in Anna, Bert and Cora for later links and queries.
    void SetUp() override
    {
        EditorsFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_InfoContact"));
        Exec(QStringLiteral("DELETE FROM T_Contact"));
        Anna = NewContact(QStringLiteral("Anna Berg"), QStringLiteral("Sales"));
        Bert = NewContact(QStringLiteral("Bert Olsen"), QStringLiteral("Works"));
        Cora = NewContact(QStringLiteral("Cora Lind"), QStringLiteral("Sales"));
    }

    // Saves a new contact with the given full name and company and returns the key that the save
    // assigned.
    static int NewContact(const QString &AName, const QString &ACompany)
    {
        auto contact = TDomainObject::New<TContact>();
        contact->SetFullName(AName);
        contact->SetCompany(ACompany);
        contact->Save();
        return contact->GetKey();
    }

    // Reads column 0 of each row from top to bottom; every row is expected to have an item there.
    static QStringList Names(const QTableWidget *AGrid)
    {
        QStringList names;
        for (int row = 0; row < AGrid->rowCount(); ++row)
            names.append(AGrid->item(row, 0)->text());
        return names;
    }

    // Clears the selection first, then selects each whole row whose column-0 text is in ANames;
    // names that are not in the grid are ignored.
    static void SelectRows(QTableWidget *AGrid, const QStringList &ANames)
    {
        AGrid->clearSelection();
        for (int row = 0; row < AGrid->rowCount(); ++row)
            if (ANames.contains(AGrid->item(row, 0)->text()))
                AGrid->selectionModel()->select(AGrid->model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Gives nullptr when the dialog shown is not a TSelectContactsForm, which the first test
    // asserts against.
    static TSelectContactsForm *Form(QDialog *ADialog) { return qobject_cast<TSelectContactsForm *>(ADialog); }

    static QStringList LinkedNames(TInfoObject &AInfo) { return AInfo.Contacts().NameArray(); }

    int Anna = 0;
    int Bert = 0;
    int Cora = 0;
};

TEST_F(SelectContactsFormTest, PicksByFilterWithoutDuplicatesAndCancelChangesNothing)
{
    auto note = TDomainObject::New<TNote>(NewNote(QStringLiteral("Plan")));
    note->Contacts().Add(Bert, QStringLiteral("Bert Olsen"));
    note->Save();

    TDialogScript script;
    QStringList chosenAtStart;
    QStringList offeredAfterFilter;
    // Runs while the dialog is open. The lambda captures by reference, so the values stored here
    // are checked after Execute returns.
    script.Steps = [&](QDialog *ADialog) {
        TSelectContactsForm *form = Form(ADialog);
        ASSERT_NE(form, nullptr);
        chosenAtStart = Names(form->grdSelectedContacts);
        EXPECT_EQ(form->cbFieldGroupKind->itemText(0), QStringLiteral("Name Fields"));
        EXPECT_EQ(form->cbTextConditionKind->count(), 3);
        EXPECT_EQ(Names(form->grdContacts), (QStringList{"Anna Berg", "Bert Olsen", "Cora Lind"}));
        // With the condition text still empty, the filter button starts disabled.
        EXPECT_FALSE(form->btnFilter->isEnabled());
        // Company Fields, contains "sal": Anna and Cora.
        form->cbFieldGroupKind->setCurrentIndex(1);
        // The surrounding spaces are expected to be ignored: "sal" is then found in the company
        // "Sales" of Anna and Cora.
        form->edtTextConditionText->setText(QStringLiteral("  sal "));
        form->btnFilter->click();
        offeredAfterFilter = Names(form->grdContacts);
        EXPECT_TRUE(form->btnCancelFilter->isEnabled());
        // Bert is chosen already: selecting him again adds nothing.
        form->btnCancelFilter->click();
        EXPECT_EQ(form->grdContacts->rowCount(), 3);
        SelectRows(form->grdContacts, {"Anna Berg", "Bert Olsen"});
        // Clicking Select twice with Anna and Bert selected must still leave each name only once,
        // although Bert was already chosen.
        form->btnSelect->click();
        form->btnSelect->click();
        EXPECT_EQ(Names(form->grdSelectedContacts), (QStringList{"Anna Berg", "Bert Olsen"}));
        form->btnCancel->click();
    };
    // Cancel makes Execute return false and leaves the note's links and its modified flag as they
    // were.
    EXPECT_FALSE(TSelectContactsForm::Execute(note.get(), nullptr));
    EXPECT_EQ(chosenAtStart, QStringList{QStringLiteral("Bert Olsen")});
    EXPECT_EQ(offeredAfterFilter, (QStringList{"Anna Berg", "Cora Lind"}));
    EXPECT_EQ(LinkedNames(*note), QStringList{QStringLiteral("Bert Olsen")});
    EXPECT_FALSE(note->GetModified());

    // The same script object runs again with new steps: add Cora, remove Bert, then confirm with
    // OK.
    script.Steps = [&](QDialog *ADialog) {
        TSelectContactsForm *form = Form(ADialog);
        SelectRows(form->grdContacts, {"Cora Lind"});
        form->btnSelect->click();
        SelectRows(form->grdSelectedContacts, {"Bert Olsen"});
        form->btnUnSelect->click();
        form->btnOK->click();
    };
    EXPECT_TRUE(TSelectContactsForm::Execute(note.get(), nullptr));
    EXPECT_EQ(LinkedNames(*note), QStringList{QStringLiteral("Cora Lind")});
    // Not saved: the caller saves with the rest of the record.
    EXPECT_TRUE(note->GetModified());
    // The note object now links Cora, but no link row for her exists in the file yet.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_InfoContact WHERE C_ContactID = %1").arg(Cora)).toInt(), 0);
}

TEST_F(SelectContactsFormTest, AContactIsNeverLinkedToItself)
{
    auto anna = TDomainObject::New<TContact>(Anna);
    TDialogScript script;
    script.Steps = [&](QDialog *ADialog) {
        TSelectContactsForm *form = Form(ADialog);
        // All three rows are selected, Anna among them. The expected result lists only Bert and
        // Cora, so the record's own contact is left out.
        form->grdContacts->selectAll();
        form->btnSelect->click();
        form->btnOK->click();
    };
    EXPECT_TRUE(TSelectContactsForm::Execute(anna.get(), nullptr));
    EXPECT_EQ(LinkedNames(*anna), (QStringList{"Bert Olsen", "Cora Lind"}));
}

TEST_F(SelectContactsFormTest, SeveralRecordsAreSavedOnOkOnly)
{
    const int first = NewNote(QStringLiteral("One"));
    const int second = NewNote(QStringLiteral("Two"));
    // Counts every link row in the file; two notes linked to one contact give 2.
    const auto linkCount = [] { return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_InfoContact")).toInt(); };
    TDialogScript script;
    script.Steps = [&](QDialog *ADialog) {
        TSelectContactsForm *form = Form(ADialog);
        SelectRows(form->grdContacts, {"Anna Berg"});
        form->btnSelect->click();
        form->btnCancel->click();
    };
    // This form of Execute takes the record class and the keys; on Cancel no link row is written.
    EXPECT_FALSE(TSelectContactsForm::Execute(NoteClass(), {first, second}, nullptr));
    EXPECT_EQ(linkCount(), 0);

    script.Steps = [&](QDialog *ADialog) {
        TSelectContactsForm *form = Form(ADialog);
        SelectRows(form->grdContacts, {"Anna Berg"});
        form->btnSelect->click();
        form->btnOK->click();
    };
    // On OK each listed note gets the chosen contact and is stored, so there is one row per note
    // and 2 in all.
    EXPECT_TRUE(TSelectContactsForm::Execute(NoteClass(), {first, second}, nullptr));
    EXPECT_EQ(linkCount(), 2);
    EXPECT_EQ(LinkedNames(*TDomainObject::New<TNote>(second)), QStringList{QStringLiteral("Anna Berg")});
}

TEST_F(SelectContactsFormTest, TheEditorsFrameShowsGroupsAndContacts)
{
    // The note is put in the default folder of its type, so the folder box has a non-empty text to
    // compare.
    const int folder = TInfoTypeMgr::Sole()->GetDefaultFolderID(NoteTypeID());
    auto note = TDomainObject::New<TNote>(NewNote(QStringLiteral("Plan"), {folder}));
    note->Contacts().Add(Anna, QStringLiteral("Anna Berg"));
    note->Contacts().Add(Cora, QStringLiteral("Cora Lind"));
    note->Save();
    TTestNoteEditForm *editor = OpenEdit(note->GetKey());
    TEditInfoAssociatedInfosFrame *frame = editor->fraContactsCategories;
    // The frame is expected to hold the same object pointer as the editor.
    EXPECT_EQ(frame->InfoObject(), editor->InfoObject());
    // The names are joined with a comma and a space.
    EXPECT_EQ(frame->edtContacts->text(), QStringLiteral("Anna Berg, Cora Lind"));
    EXPECT_EQ(frame->edtFolders->text(), editor->InfoObject()->Folders().Names());
    EXPECT_FALSE(frame->edtFolders->text().isEmpty());
    // One item per linked contact behind the separator.
    EXPECT_EQ(frame->pmContacts->actions().size(), 4);
    EXPECT_TRUE(frame->btnContacts->isEnabled());
    // Single-user file: no private flag, no modifier.
    EXPECT_FALSE(frame->cbPrivate->isVisibleTo(frame));
    EXPECT_FALSE(frame->cbModifier->isVisibleTo(frame));
    // With auto-hide on, the contacts box is hidden; it is switched off again before the editor
    // closes.
    frame->SetAutoHideContactsInfo(true);
    EXPECT_FALSE(frame->edtContacts->isVisibleTo(frame));
    frame->SetAutoHideContactsInfo(false);
    // Pooled: the frame forgets the record.
    editor->close();
    // Lets the close finish in the event loop before the frame is checked.
    Settle();
    EXPECT_EQ(frame->InfoObject(), nullptr);
    EXPECT_TRUE(frame->edtContacts->text().isEmpty());
    EXPECT_FALSE(frame->btnContacts->isEnabled());
}

// The names a person reads here come in the order of the language in use,
// letter case aside, and follow a switch: the linked contacts in the
// editor's box at once, the grids of the dialog (sorted by a column header)
// when it opens. Pinyin in Chinese: Li, Wang, Zhang, before Latin letters.
TEST_F(SelectContactsFormTest, NamesComeInTheOrderOfTheLanguageInUse)
{
    // Creates a temporary language folder holding a Chinese language file with this header; the
    // test switches to it later by file name.
    const TTestLanguageFolder languages(QStringLiteral("Chinese_Simpl.lng"),
                                        "[General]\r\nLangID=04\r\nSubLangIDs=02,04\r\nFontCharset=134\r\n");
    ASSERT_TRUE(languages.IsValid());
    // Starts in English so that the first half of the test sees the English order.
    TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));

    auto note = TDomainObject::New<TNote>(NewNote(QStringLiteral("Plan")));
    // Four contacts are made and linked to the note; with the three from SetUp, the dialog offers
    // seven.
    for (const char *name : {"张小明", "adam Ek", "李娜", "王伟"})
        note->Contacts().Add(NewContact(QString::fromUtf8(name), QString()), QString::fromUtf8(name));
    note->Save();
    const QStringList english = {"adam Ek", "Anna Berg", "Bert Olsen", "Cora Lind", QString::fromUtf8("张小明"),
                                 QString::fromUtf8("李娜"), QString::fromUtf8("王伟")};
    const QStringList chinese = {QString::fromUtf8("李娜"), QString::fromUtf8("王伟"), QString::fromUtf8("张小明"),
                                 "adam Ek", "Anna Berg", "Bert Olsen", "Cora Lind"};

    TTestNoteEditForm *editor = OpenEdit(note->GetKey());
    TEditInfoAssociatedInfosFrame *frame = editor->fraContactsCategories;
    // In English, "adam Ek" comes first despite its lower-case letter, and the Chinese names
    // follow the Latin ones.
    EXPECT_EQ(frame->edtContacts->text(), QString::fromUtf8("adam Ek, 张小明, 李娜, 王伟"));
    TDialogScript script;
    QStringList offered;
    QStringList chosen;
    script.Steps = [&](QDialog *ADialog) {
        offered = Names(Form(ADialog)->grdContacts);
        chosen = Names(Form(ADialog)->grdSelectedContacts);
        Form(ADialog)->btnCancel->click();
    };
    // The dialog opens with the editor as its parent. The script records both grids and cancels,
    // so the note is left unchanged.
    TSelectContactsForm::Execute(editor->InfoObject(), editor);
    EXPECT_EQ(offered, english);
    EXPECT_EQ(chosen, (QStringList{"adam Ek", QString::fromUtf8("张小明"), QString::fromUtf8("李娜"),
                                   QString::fromUtf8("王伟")}));

    // The editor's box takes the new order at once, without reopening; the dialog picks it up the
    // next time it opens.
    TkwMultiLang::Sole()->Localize(QStringLiteral("Chinese_Simpl.lng"));
    EXPECT_EQ(frame->edtContacts->text(), QString::fromUtf8("李娜, 王伟, 张小明, adam Ek"));
    // The same script runs again and overwrites offered and chosen.
    TSelectContactsForm::Execute(editor->InfoObject(), editor);
    EXPECT_EQ(offered, chinese);
    EXPECT_EQ(chosen, (QStringList{QString::fromUtf8("李娜"), QString::fromUtf8("王伟"), QString::fromUtf8("张小明"),
                                   "adam Ek"}));
    editor->close();
    Settle();
}

TEST_F(SelectContactsFormTest, DialogLooksRight)
{
    auto note = TDomainObject::New<TNote>(NewNote(QStringLiteral("Plan")));
    TDialogScript script;
    script.Steps = [&](QDialog *ADialog) {
        // Saves a picture of the dialog only when QAB_EDITOR_GRAB_DIR names a folder; otherwise
        // the step only cancels.
        if (const QByteArray dir = qgetenv("QAB_EDITOR_GRAB_DIR"); !dir.isEmpty())
            ADialog->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/related-contacts.png"));
        Form(ADialog)->btnCancel->click();
    };
    EXPECT_FALSE(TSelectContactsForm::Execute(note.get(), nullptr));
    // DialogCount shows that the script's steps ran exactly once.
    EXPECT_EQ(script.DialogCount, 1);
}

} // namespace SelectContactsFormTest
