// A contact whose editor holds unsaved changes, taken away by the person
// from the contact list (Delete, Cut) or for good from the recycle bin: the
// editor asks about its changes before anything else, Cancel calls the
// action off and leaves the editor as it was, Save stores the changes before
// the contact goes and Don't Save lets them go; the contact restored from the
// recycle bin has what was stored.
#include "tests/tools/ContactListFixture.h"

#include "editors/EditContactForm.h"
#include "editors/KwDBComboBox.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <functional>
#include <string_view>

namespace DeleteWithOpenEditorTest {

class DeleteWithOpenEditorTest : public ContactListTest
{
protected:
    // The person's answer to the editor's question (a button of it).
    static constexpr const char *EditorAnswers[] = {"Yes", "No", "Cancel"};

    static TEditContactForm *EditorOf(int AKey)
    {
        return qobject_cast<TEditContactForm *>(
            TEditInfoFormRegistry::Sole()->FindEditingForm(ContactTypeID(), AKey, QVariant()));
    }
    static void TypeCompany(TEditContactForm *AEditor, const QString &ACompany)
    {
        AEditor->edtCompany->setEditText(ACompany);
        AEditor->edtCompany->UpdateRecord();
    }
    // "<stored Company> | listed, binned or gone".
    static QString Stored(int AKey)
    {
        const QVariant binned =
            Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Contact WHERE C_ID = %1").arg(AKey));
        if (!binned.isValid() || binned.isNull())
            return QStringLiteral("gone");
        const QString company =
            Scalar(QStringLiteral("SELECT C_Company FROM T_Contact WHERE C_ID = %1").arg(AKey)).toString();
        return QStringLiteral("%1 | %2").arg(company, binned.toInt() != 0 ? QStringLiteral("binned")
                                                                          : QStringLiteral("listed"));
    }
    static bool Shows(const QPointer<TEditContactForm> &AEditor, int AKey)
    {
        return AEditor && AEditor->isVisible() && AEditor->InfoID() == AKey;
    }

    // Answers the editor's question with AEditorAnswer and the next
    // question with Yes; each question is kept with what the file held for
    // the contact when it was asked.
    struct TQuestions : TMessageScript
    {
        TQuestions(int AKey, const char *AEditorAnswer) : Key(AKey)
        {
            Answers = {QString::fromLatin1(AEditorAnswer), QStringLiteral("Yes")};
        }
        int Exec(QDialog *ADialog) override
        {
            StoredWhenAsked << Stored(Key);
            return TMessageScript::Exec(ADialog);
        }
        QString Asked() const
        {
            QStringList asked;
            for (int i = 0; i < Messages.size(); ++i)
                asked << QStringLiteral("%1 [%2]").arg(Messages[i], StoredWhenAsked.value(i));
            return asked.join(u'\n');
        }
        int Key;
        QStringList StoredWhenAsked;
    };
};

// From the contact list: the contact's editor opened with Enter, a Company
// typed and left unsaved, the contact chosen again in the list and taken away
// with Delete or Cut.
class DeleteFromTheListTest : public DeleteWithOpenEditorTest
{
};

TEST_F(DeleteFromTheListTest, DeleteAndCutAskTheContactsEditorFirst)
{
    ASSERT_NE(ShownContactList(), nullptr);
    int round = 0;
    struct TAction
    {
        const char *Name;
        std::function<void()> Run;
        const char *Question;
    };
    const TAction actions[] = {
        {"Delete", [this] { PressOnList(Qt::Key_Delete); }, "Are you sure you want to delete '%1'?"},
        {"Cut",
         [this] {
             // The command as the toolbar offers it after its next update.
             FMainForm->alMain->UpdateActions();
             Command("actEditCut");
         },
         "Are you sure you want to delete '%1' and move it to the clipboard?"},
        {"Delete of two selected contacts",
         [this, &round] {
             ClickRow(Numbered[50 + round], Qt::ControlModifier);
             PressOnList(Qt::Key_Delete);
         },
         "Are you sure you want to delete all selected records?"},
    };
    for (const TAction &action : actions) {
        for (const char *answer : EditorAnswers) {
            SCOPED_TRACE(std::string(action.Name) + ", answered " + answer);
            const int key = Numbered[round];
            const QString name = NameOf(key);
            const QString company = QStringLiteral("Company %1").arg(round);
            ClickRow(key);
            PressOnList(Qt::Key_Return);
            QPointer<TEditContactForm> editor = EditorOf(key);
            ASSERT_NE(editor, nullptr);
            TypeCompany(editor, company);

            // Back in the main window, the contact chosen again.
            FMainForm->activateWindow();
            Settle();
            ASSERT_EQ(QApplication::activeWindow(), FMainForm.data());
            ClickRow(key);
            ASSERT_EQ(FocusedKey(), key);
            TQuestions questions(key, answer);
            action.Run();
            ++round;

            const QString editorQuestion =
                QStringLiteral("Do you want to save changes to '%1'? [ | listed]").arg(name);
            if (answer == std::string_view("Cancel")) {
                EXPECT_EQ(questions.Asked().toStdString(), editorQuestion.toStdString());
                EXPECT_EQ(Stored(key).toStdString(), " | listed");
                ASSERT_TRUE(Shows(editor, key)) << "the editor stays open";
                EXPECT_EQ(editor->edtCompany->currentText().toStdString(), company.toStdString());
                EXPECT_TRUE(editor->IsModified()) << "its changes are still to be saved";
                EXPECT_NE(RowOf(key), -1) << "the contact is still listed";
                // Closed later, the editor asks again; Don't Save leaves the
                // contact as it was.
                TQuestions again(key, "No");
                editor->alMain()->ActionByName(QStringLiteral("actFileClose"))->trigger();
                Settle();
                EXPECT_EQ(again.Asked().toStdString(), editorQuestion.toStdString());
                EXPECT_FALSE(Shows(editor, key));
                EXPECT_EQ(Stored(key).toStdString(), " | listed");
                continue;
            }
            const QString kept = answer == std::string_view("Yes") ? company : QString();
            QString question = QString::fromLatin1(action.Question);
            if (question.contains(QStringLiteral("%1")))
                question = question.arg(name);
            EXPECT_EQ(questions.Asked().toStdString(),
                      (editorQuestion + u'\n' + question + QStringLiteral(" [%1 | listed]").arg(kept)).toStdString());
            EXPECT_EQ(Stored(key).toStdString(), (kept + QStringLiteral(" | binned")).toStdString());
            EXPECT_FALSE(Shows(editor, key)) << "the editor closed with its contact";
            EXPECT_EQ(RowOf(key), -1) << "the contact left the list";

            // Restored from the recycle bin, the contact has what was stored.
            FMainForm->ShowWorkPage(wpkRecycleBin, ContactTypeID());
            Settle();
            ASSERT_TRUE(Page()->IsShowDeletedInfos());
            ClickRow(key);
            Command("actEditInfoUndelete");
            EXPECT_EQ(Stored(key).toStdString(), (kept + QStringLiteral(" | listed")).toStdString());
            FMainForm->ShowWorkPage(wpkInfo, ContactTypeID());
            Settle();
            ASSERT_FALSE(Page()->IsShowDeletedInfos());
            Page()->SetViewType(gvtTable);
            Settle();
            EXPECT_NE(RowOf(key), -1) << "the restored contact is listed again";
        }
    }
}

// In the recycle bin: a binned contact open in its editor (as the global
// search or a link of another record opens one), a Company typed and left
// unsaved, the contact deleted for good with Delete.
class DeleteForGoodTest : public DeleteWithOpenEditorTest
{
};

TEST_F(DeleteForGoodTest, DeleteInTheRecycleBinAsksTheContactsEditorFirst)
{
    ASSERT_NE(ShownContactList(), nullptr);
    int round = 0;
    for (const char *answer : EditorAnswers) {
        SCOPED_TRACE(std::string("answered ") + answer);
        const int key = Numbered[round];
        const QString name = NameOf(key);
        const QString company = QStringLiteral("Company %1").arg(round++);
        Exec(QStringLiteral("UPDATE T_Contact SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(key));
        QPointer<TEditContactForm> editor = static_cast<TEditContactForm *>(TEditInfoBaseForm::ExecuteForEdit(
            nullptr, static_cast<const TInfoObjectClass &>(TContact::ClassType()), key, NullID));
        Settle();
        ASSERT_TRUE(Shows(editor, key));
        TypeCompany(editor, company);

        FMainForm->activateWindow();
        FMainForm->ShowWorkPage(wpkRecycleBin, ContactTypeID());
        Settle();
        ASSERT_EQ(QApplication::activeWindow(), FMainForm.data());
        ASSERT_TRUE(Page()->IsShowDeletedInfos());
        ClickRow(key);
        ASSERT_EQ(FocusedKey(), key);
        TQuestions questions(key, answer);
        PressOnList(Qt::Key_Delete);

        const QString editorQuestion = QStringLiteral("Do you want to save changes to '%1'? [ | binned]").arg(name);
        if (answer == std::string_view("Cancel")) {
            EXPECT_EQ(questions.Asked().toStdString(), editorQuestion.toStdString());
            EXPECT_EQ(Stored(key).toStdString(), " | binned");
            ASSERT_TRUE(Shows(editor, key)) << "the editor stays open";
            EXPECT_EQ(editor->edtCompany->currentText().toStdString(), company.toStdString());
            EXPECT_TRUE(editor->IsModified()) << "its changes are still to be saved";
            EXPECT_NE(RowOf(key), -1) << "the contact stays in the recycle bin";
            TEditInfoFormRegistry::Sole()->CloseAll();
            Settle();
            continue;
        }
        const QString kept = answer == std::string_view("Yes") ? company : QString();
        EXPECT_EQ(questions.Asked().toStdString(),
                  (editorQuestion + u'\n'
                   + QStringLiteral("Are you sure you want to delete '%1'? [%2 | binned]").arg(name, kept))
                      .toStdString());
        EXPECT_EQ(Stored(key).toStdString(), "gone");
        EXPECT_FALSE(Shows(editor, key)) << "the editor closed with its contact";
        EXPECT_EQ(RowOf(key), -1);
    }
}

} // namespace DeleteWithOpenEditorTest
