/*
 * Google Test cases that drive the sticky-note editor form through its widgets and named actions
 * against a test database file, then reread notes from storage to check what was saved. The
 * fixture registers the form and the record views once per suite and empties both note tables
 * before each test. After each test it clears the injected desktop-window answers and frees the
 * shared spell object. Helpers open editors for new or stored notes, trigger actions by name and
 * let events settle, type into the memo, and store a note with fixed window bounds. A
 * parameterised suite repeats one check under several injected desktop platforms.
 */
#include "tests/editors/EditorsTestSupport.h"

#include "editors/KwDBCheckBox.h"
#include "editors/KwDBMemo.h"
#include "editors/other/EditStickyNoteForm.h"
#include "editors/otherlists/OtherRecordViews.h"
#include "editors/stickynotes/DesktopWindowSystem.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/spell/SpellCheckDialog.h"
#include "platform/spell/SpellChecker.h"
#include "records/notes/StickyNote.h"
#include "records/notes/StickyNoteFormBounds.h"
#include "records/notes/StickyNoteMapper.h"
#include "records/notes/StickyNoteSettings.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/richedit/KwAddictSpell.h"
#include "ui/dialogs/KwFontDialog.h"
#include "ui/colorpicker/KwColorPicker.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidgetAction>

#include <gtest/gtest.h>

namespace EditStickyNoteFormTests
{

class EditStickyNoteFormTest : public EditorsFileTest
{
protected:
    // The base suite is set up first, then the record views, then the form; TearDownTestSuite
    // undoes these in the reverse order.
    static void SetUpTestSuite()
    {
        EditorsFileTest::SetUpTestSuite();
        RegisterOtherRecordViews();
        TEditStickyNoteForm::Register();
    }
    static void TearDownTestSuite()
    {
        TEditStickyNoteForm::UnRegister();
        UnregisterOtherRecordViews();
        EditorsFileTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        EditorsFileTest::SetUp();
        // Each test starts with no stored notes, so every note it reads back comes from its own
        // AddNote call or its own save.
        Exec(QStringLiteral("DELETE FROM T_UserStickyNote"));
        Exec(QStringLiteral("DELETE FROM T_StickyNote"));
    }
    void TearDown() override
    {
        EditorsFileTest::TearDown();
        // Clearing the injection keeps a platform case from leaking its answers into later tests,
        // and freeing the sole spell object drops the dictionary folders that one test points it
        // at.
        TDesktopWindowSystem::Inject(std::nullopt);
        TkwAddictSpell::FreeSole();
    }

    static TEditStickyNoteForm *OpenNewNote()
    {
        // The dynamic_cast yields nullptr if the editor made is not this form, which is why every
        // caller asserts the result before use.
        return dynamic_cast<TEditStickyNoteForm *>(
            TEditInfoBaseForm::ExecuteForNew(nullptr, TEditStickyNoteForm::InfoClass(), NullID, nullptr));
    }
    static TEditStickyNoteForm *OpenNote(int AKey)
    {
        return dynamic_cast<TEditStickyNoteForm *>(
            TEditInfoBaseForm::ExecuteForEdit(nullptr, TEditStickyNoteForm::InfoClass(), AKey, NullID));
    }
    // Closes and frees every editor, so that the next one is made anew.
    static void FreeEditors()
    {
        TEditInfoFormRegistry::Sole()->CloseAll();
        // Settle runs the events queued by the close before the next test step opens an editor or
        // reads the database.
        Settle();
    }
    static void Run(TEditInfoBaseForm *AEditor, const char *AAction)
    {
        // Actions are looked up by object name in the form's main action list.
        TBarAction *action = AEditor->alMain()->ActionByName(QString::fromLatin1(AAction));
        // A missing name fails the test but, as with any fatal gtest assertion, returns only from
        // this helper, so the caller carries on.
        ASSERT_NE(action, nullptr) << AAction;
        action->trigger();
        Settle();
    }
    static void TypeContent(TkwDBMemo *AMemo, const QString &AText)
    {
        // Setting the text alone is not treated as an edit here: the document is marked modified
        // as typing would, and UpdateRecord then copies the memo into the record so a save stores
        // it.
        AMemo->setPlainText(AText);
        AMemo->document()->setModified(true);
        AMemo->UpdateRecord();
    }
    // A stored note of that content, placed at 100, 100 in a window of 300 by 200.
    static int AddNote(const QString &AContent, int ATransparency = 30, bool AAlwaysOnTop = false)
    {
        auto note = TDomainObject::New<TStickyNote>();
        note->SetContent(AContent);
        note->SettingsObj()->SetFormTransparency(ATransparency);
        note->SettingsObj()->SetAlwaysOnTop(AAlwaysOnTop);
        note->SetShowOnDesktop(false);
        note->Save();
        auto stored = TDomainObject::New<TStickyNote>(note->GetKey());
        TStickyNoteFormBounds *bounds = stored->FormBoundsObj();
        bounds->SetLeft(100);
        bounds->SetTop(100);
        bounds->SetWidth(300);
        bounds->SetHeight(200);
        // As the window stores them: a place and a size of the user's.
        TStickyNoteMapper::SaveFormBounds(stored.get());
        return note->GetKey();
    }
    // Each call builds a fresh object from storage, so assertions see what was saved and not the
    // editor's copy in memory.
    static std::unique_ptr<TStickyNote> Reread(int AKey) { return TDomainObject::New<TStickyNote>(AKey); }
    // Separators come out as "|" and other actions as their object names, in toolbar order, so a
    // whole stretch of a layout can be compared as one list.
    static QStringList ActionNames(QWidget *AWidget)
    {
        QStringList names;
        for (QAction *action : AWidget->actions())
            names.append(action->isSeparator() ? QStringLiteral("|") : action->objectName());
        return names;
    }
};

TEST_F(EditStickyNoteFormTest, ANewNoteIsSavedWithItsContentAndSettings)
{
    // The script collects any message the form would show; each test that creates one expects it
    // to stay empty.
    TMessageScript script;
    TEditStickyNoteForm *editor = OpenNewNote();
    ASSERT_NE(editor, nullptr);
    editor->resize(820, 460);
    editor->show();
    Settle();
    // A snapshot is written only when the environment variable names a folder; otherwise this step
    // does nothing.
    const QString snapshots = qEnvironmentVariable("QAB_SNAPSHOT_DIR");
    if (!snapshots.isEmpty()) {
        QDir().mkpath(snapshots);
        editor->grab().save(snapshots + QStringLiteral("/EditStickyNoteForm.png"));
    }
    EXPECT_TRUE(editor->windowTitle().contains(QStringLiteral("Desktop Note")));
    EXPECT_EQ(editor->GetFirstFocusControl(), static_cast<QWidget *>(editor->mmContent));
    EXPECT_EQ(editor->GetAllFieldsPage(), nullptr);
    EXPECT_EQ(editor->mmContent->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // A new note: shown on the desktop, sized to its text, the user's look.
    EXPECT_TRUE(editor->cbShowOnDesktop->isChecked());
    EXPECT_TRUE(editor->cbAutoSize->isChecked());
    // Index i holds i times ten percent: index 5 reads "50% transparent", and findData(50) below
    // selects that row.
    ASSERT_EQ(editor->cbTransparency->count(), 10);
    EXPECT_EQ(editor->cbTransparency->itemText(0), QStringLiteral("opaque"));
    EXPECT_EQ(editor->cbTransparency->itemText(5), QStringLiteral("50% transparent"));
    EXPECT_EQ(editor->cbTransparency->maxVisibleItems(), 10);
    // A new note starts with the combo set to the transparency held in the note's settings.
    EXPECT_EQ(editor->cbTransparency->currentData().toInt(),
              editor->StickyNote()->SettingsObj()->FormTransparency());

    // Toolbar: font and back colour in a group after Add Attachment.
    const QStringList tools = ActionNames(editor->findChild<QToolBar *>(QStringLiteral("tbMain")));
    // Six entries are taken from Add Attachment on, so a moved or missing font or colour item
    // changes the list.
    const qsizetype attach = tools.indexOf(QStringLiteral("actEditAttachFile"));
    ASSERT_GE(attach, 0);
    EXPECT_EQ(tools.mid(attach, 6), (QStringList{"actEditAttachFile", "|", "actActionFont", "siBackColorItem", "|",
                                                 "actHelpContents"}));
    EXPECT_EQ(editor->siBackColor->actions(), QList<QAction *>{editor->ciBackColor});
    EXPECT_EQ(editor->ciBackColor->defaultWidget(), editor->ColorPicker());

    TypeContent(editor->mmContent, QStringLiteral("Call Anna\nabout the keys"));
    editor->cbUseGradientBackground->setChecked(false);
    editor->cbAlwaysOnTop->setChecked(true);
    editor->cbTransparency->setCurrentIndex(editor->cbTransparency->findData(50));
    Run(editor, "actFileSave");
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(u'|').toStdString();
    // The save gives the new note a key, read back from the editor here.
    const int key = editor->InfoID();
    ASSERT_NE(key, NullID);
    EXPECT_FALSE(editor->IsModified());
    // Freeing the editors makes OpenNote build a new form that loads from storage, instead of
    // returning the one still holding these values.
    FreeEditors();

    auto stored = Reread(key);
    EXPECT_EQ(stored->Content(), QStringLiteral("Call Anna\nabout the keys"));
    EXPECT_FALSE(stored->SettingsObj()->FormUseGradientBackground());
    EXPECT_TRUE(stored->SettingsObj()->AlwaysOnTop());
    EXPECT_EQ(stored->SettingsObj()->FormTransparency(), 50);
    editor = OpenNote(key);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->mmContent->toPlainText(), QStringLiteral("Call Anna\nabout the keys"));
    EXPECT_TRUE(editor->cbAlwaysOnTop->isChecked());
    EXPECT_FALSE(editor->cbUseGradientBackground->isChecked());
    EXPECT_EQ(editor->cbTransparency->currentData().toInt(), 50);
    EXPECT_FALSE(editor->IsModified());
}

TEST_F(EditStickyNoteFormTest, TickingAutosizeSizesTheWindowToItsContentAndClearingItChangesNothing)
{
    TMessageScript script;
    const int key = AddNote(QStringLiteral("A short note"));
    {
        auto stored = Reread(key);
        // AddNote never sets AutoSize, so the note starts unticked with the stored width of 300.
        ASSERT_FALSE(stored->AutoSize());
        ASSERT_EQ(stored->FormBoundsObj()->Width(), 300);
    }
    TEditStickyNoteForm *editor = OpenNote(key);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->cbAutoSize->isChecked());
    EXPECT_FALSE(editor->IsModified());
    editor->cbAutoSize->setChecked(true);
    EXPECT_TRUE(editor->IsModified());
    Run(editor, "actFileSave");
    EXPECT_FALSE(editor->IsModified());
    {
        auto stored = Reread(key);
        const QSize measured = stored->FormBoundsObj()->MeasuredSize();
        // On save with AutoSize ticked, the stored width and height become the measured size,
        // replacing 300 by 200.
        EXPECT_EQ(QSize(stored->FormBoundsObj()->Width(), stored->FormBoundsObj()->Height()), measured);
        EXPECT_TRUE(stored->AutoSize());
        // The place stays.
        EXPECT_EQ(stored->FormBoundsObj()->Left(), 100);
        EXPECT_EQ(stored->FormBoundsObj()->Top(), 100);
    }
    FreeEditors();

    // Cleared: the size stays as it is.
    editor = OpenNote(key);
    EXPECT_TRUE(editor->cbAutoSize->isChecked());
    // The bounds string is taken before unticking; saving the cleared box must leave it exactly as
    // it was.
    const QString before = Reread(key)->FormBounds();
    editor->cbAutoSize->setChecked(false);
    Run(editor, "actFileSave");
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(Reread(key)->FormBounds(), before);
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(u'|').toStdString();
}

// One desktop platform: its name, the answers injected into TDesktopWindowSystem, and whether the
// transparency and always-on-top rows should then be visible.
struct TPlatformCase
{
    const char *Name;
    TDesktopWindowAnswers Answers;
    bool TransparencyShown;
    bool AlwaysOnTopShown;
};

// Google Test prints a parameter through this overload, so failures name the case instead of
// dumping its bytes.
void PrintTo(const TPlatformCase &ACase, std::ostream *AStream)
{
    *AStream << ACase.Name;
}

// In each row the transparency rows are expected hidden only where the transparency answer is
// None, and always-on-top is expected to show exactly when the last answer is true.
const TPlatformCase PlatformCases[] = {
    {"X11WithCompositor", {true, true, TDesktopWindowTransparency::WindowOpacity, true}, true, true},
    {"X11WithoutCompositor", {true, true, TDesktopWindowTransparency::None, true}, false, true},
    {"Wayland", {false, false, TDesktopWindowTransparency::TranslucentBackground, false}, true, false},
};

class EditStickyNoteFormPlatform : public EditStickyNoteFormTest, public ::testing::WithParamInterface<TPlatformCase>
{
};

TEST_P(EditStickyNoteFormPlatform, RowsTheDesktopCannotHonourAreHiddenAndTheirValuesKept)
{
    const TPlatformCase &c = GetParam();
    TMessageScript script;
    // The answers are injected before the editor is built, and FreeEditors below makes sure the
    // form is a new one that reads them.
    TDesktopWindowSystem::Inject(c.Answers);
    // Transparency 40 and always-on-top differ from a new note's, so losing them on save would
    // show in the checks below.
    const int key = AddNote(QStringLiteral("Kept"), 40, true);
    FreeEditors();
    TEditStickyNoteForm *editor = OpenNote(key);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->cbTransparency->isVisibleTo(editor), c.TransparencyShown);
    EXPECT_EQ(editor->lblTransparency->isVisibleTo(editor), c.TransparencyShown);
    EXPECT_EQ(editor->cbAlwaysOnTop->isVisibleTo(editor), c.AlwaysOnTopShown);
    // Another change saved: the hidden values stay as stored.
    TypeContent(editor->mmContent, QStringLiteral("Kept, and changed"));
    Run(editor, "actFileSave");
    auto stored = Reread(key);
    EXPECT_EQ(stored->Content(), QStringLiteral("Kept, and changed"));
    EXPECT_EQ(stored->SettingsObj()->FormTransparency(), 40);
    EXPECT_TRUE(stored->SettingsObj()->AlwaysOnTop());
    EXPECT_TRUE(script.Messages.isEmpty()) << script.Messages.join(u'|').toStdString();
}

// Each instance is named by its case, for example
// Desktops/EditStickyNoteFormPlatform.RowsTheDesktopCannotHonourAreHiddenAndTheirValuesKept/Wayland.
INSTANTIATE_TEST_SUITE_P(Desktops, EditStickyNoteFormPlatform, ::testing::ValuesIn(PlatformCases),
                         [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST_F(EditStickyNoteFormTest, APickedBackColourAndAChosenFontAreSavedWithTheNote)
{
    const int key = AddNote(QStringLiteral("Colours"));
    TEditStickyNoteForm *editor = OpenNote(key);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->ColorPicker()->SelectedColor(), Reread(key)->SettingsObj()->BackColor());
    const TColor teal = 0x808000;
    editor->ColorPicker()->SetSelectedColor(teal);
    // The test emits Changed itself after setting the colour; in reply the form repaints the
    // memo's base colour and marks the note modified.
    Q_EMIT editor->ColorPicker()->Changed();
    EXPECT_EQ(editor->mmContent->palette().color(QPalette::Base), TColorText::ToQColor(teal));
    EXPECT_TRUE(editor->IsModified());

    // The font dialog: cancelled changes nothing, accepted takes the font.
    QFont chosen = editor->mmContent->font();
    chosen.setPointSize(17);
    chosen.setBold(true);
    bool accept = false;
    // The presenter stands in for showing dialogs: any dialog that is not the font dialog, and the
    // font dialog while accept is false, is rejected; otherwise the chosen font is set and the
    // dialog accepted.
    TTestPresenter presenter([&](QDialog *ADialog) {
        auto *dialog = qobject_cast<TkwFontDialog *>(ADialog);
        if (!dialog || !accept)
            return int(QDialog::Rejected);
        dialog->setCurrentFont(chosen);
        dialog->accept();
        return int(QDialog::Accepted);
    });
    // The settings string is compared after the cancelled run, so a rejected dialog must leave
    // every setting unchanged.
    const QString settingsBefore = editor->StickyNote()->SettingsObj()->AsString();
    Run(editor, "actActionFont");
    EXPECT_EQ(presenter.ExecCount, 1);
    EXPECT_EQ(editor->StickyNote()->SettingsObj()->AsString(), settingsBefore);
    accept = true;
    Run(editor, "actActionFont");
    // The accepted font reaches the memo at once, and the save below stores its size 17 in the
    // note's settings.
    EXPECT_EQ(editor->mmContent->font().pointSize(), 17);
    Run(editor, "actFileSave");
    auto stored = Reread(key);
    EXPECT_EQ(stored->SettingsObj()->BackColor(), teal);
    EXPECT_EQ(stored->SettingsObj()->FontSize(), 17);
}

TEST_F(EditStickyNoteFormTest, RetranslatingTheTransparencyListKeepsTheChoiceAndIsNoEdit)
{
    TMessageScript script;
    const int key = AddNote(QStringLiteral("Language"), 20);
    TEditStickyNoteForm *editor = OpenNote(key);
    ASSERT_NE(editor, nullptr);
    // The item for 20 percent gets a wrong text, and the note's stored choice is 20.
    editor->cbTransparency->setItemText(2, QStringLiteral("stale"));
    // Retranslating rebuilds every item text but must keep the current data and must not count as
    // an edit.
    editor->AppLanguageChanged();
    EXPECT_EQ(editor->cbTransparency->itemText(2), QStringLiteral("20% transparent"));
    EXPECT_EQ(editor->cbTransparency->currentData().toInt(), 20);
    EXPECT_FALSE(editor->IsModified());
}

TEST_F(EditStickyNoteFormTest, SpellCheckTwiceWhileItsDialogShowsStartsNoSecondCheck)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("dict"));
    // A tiny dictionary of three words is written into a temporary folder, so "tomorow" is the
    // only unknown word in the note.
    for (const auto &[name, text] : {std::pair<const char *, QByteArray>{"dict/tiny.aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n"},
                                     {"dict/tiny.dic", "3\ncall\nanna\ntomorrow\n"}}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    TkwAddictSpell *spell = TkwAddictSpell::Sole();
    spell->Checker().SetDictionaryFolder(dir.filePath(QStringLiteral("dict")));
    spell->Checker().SetLearningDictionary(dir.filePath(QStringLiteral("learnt.adl")));

    const int key = AddNote(QStringLiteral("call anna tomorow"));
    TEditStickyNoteForm *editor = OpenNote(key);
    ASSERT_NE(editor, nullptr);
    // The check runs from the cursor, so it starts at the beginning of the text.
    editor->mmContent->moveCursor(QTextCursor::Start);
    QStringList asked;
    TTestPresenter presenter([&](QDialog *ADialog) {
        auto *dialog = qobject_cast<TSpellCheckDialog *>(ADialog);
        if (!dialog)
            return int(QDialog::Rejected);
        // The presenter records the word the check has selected when its dialog opens.
        asked << editor->mmContent->textCursor().selectedText();
        // Pressed again while the dialog shows for this note: nothing.
        editor->alMain()->ActionByName(QStringLiteral("actToolsSpellCheck"))->trigger();
        dialog->edtChangeTo->setText(QStringLiteral("tomorrow"));
        // Returning saChange with "tomorrow" in the change-to field replaces the selected word.
        return int(TSpellCheckDialog::saChange);
    });
    Run(editor, "actToolsSpellCheck");
    // One more Settle lets any event queued after the dialog closes run before the text is read.
    Settle();
    EXPECT_EQ(asked, QStringList{QStringLiteral("tomorow")});
    EXPECT_EQ(presenter.ExecCount, 1);
    EXPECT_EQ(editor->mmContent->toPlainText(), QStringLiteral("call anna tomorrow"));
    Run(editor, "actFileSave");
    EXPECT_EQ(Reread(key)->Content(), QStringLiteral("call anna tomorrow"));
}

TEST_F(EditStickyNoteFormTest, AUserWhoMayNotEditGetsNoSettingsOrCommands)
{
    TMessageScript script;
    const int key = AddNote(QStringLiteral("Read only"));
    // The user's current rights are kept so they can be restored at the end.
    const QString ownRights = Scalar(QStringLiteral("SELECT C_Rights FROM T_User WHERE C_ID = 1")).toString();
    // Open editors are closed first, then the rights of user 1 are changed and the file is closed
    // and reopened so the new rights are read.
    const auto reopenWithRights = [](const QString &ARights) {
        TEditInfoFormRegistry::Sole()->CloseAll();
        Settle();
        Exec(QStringLiteral("UPDATE T_User SET C_Rights = %1 WHERE C_ID = 1").arg(ARights));
        TVxDBFileBase::Sole()->Close(nullptr, false, false);
        TVxDBFileBase::Sole()->Open(FileName(), QString());
    };
    // Under this rights value the checks below expect the font, spell-check and colour commands
    // hidden, the setting controls disabled and the memo read-only.
    reopenWithRights(QString::number(0x1125));
    TEditStickyNoteForm *editor = OpenNote(key);
    ASSERT_NE(editor, nullptr);
    for (const char *name : {"actActionFont", "actToolsSpellCheck"})
        EXPECT_FALSE(editor->alMain()->ActionByName(QString::fromLatin1(name))->isVisible()) << name;
    EXPECT_FALSE(editor->siBackColor->menuAction()->isVisible());
    for (QWidget *control : {static_cast<QWidget *>(editor->cbShowOnDesktop), static_cast<QWidget *>(editor->cbAutoSize),
                             static_cast<QWidget *>(editor->cbAlwaysOnTop),
                             static_cast<QWidget *>(editor->cbUseGradientBackground),
                             static_cast<QWidget *>(editor->cbTransparency)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(editor->mmContent->isReadOnly());
    // With the rights restored, a new editor enables the settings and shows the commands again.
    reopenWithRights(ownRights);
    editor = OpenNote(key);
    EXPECT_TRUE(editor->cbAutoSize->isEnabled());
    EXPECT_TRUE(editor->alMain()->ActionByName(QStringLiteral("actActionFont"))->isVisible());
}

} // namespace EditStickyNoteFormTests
