#include "tests/editors/EditorsTestSupport.h"

#include "datafile/picklists/PriorityUtils.h"
#include "foundation/app/AppInfo.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/ini/CustomIniFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace EditInfoBaseFormTest {

class EditInfoBaseFormTest : public EditorsFileTest
{
};

TEST_F(EditInfoBaseFormTest, OpenEditSaveCloseAndReopenFromThePool)
{
    TMessageScript script;
    TTestNoteEditForm *editor = OpenNew(NullID, [](TInfoObject *ANote) {
        static_cast<TNote *>(ANote)->SetTitle(QStringLiteral("Preset"));
    });
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->edtTitle->text(), QStringLiteral("Preset"));
    // The preset is no change of the user's.
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Preset - Note"));
    // A new record goes to the default folder.
    EXPECT_EQ(editor->FolderID(), TInfoTypeMgr::Sole()->GetDefaultFolderID(NoteTypeID()));

    editor->TypeTitle(QStringLiteral("Shopping"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Shopping - Note"));
    editor->alMain()->ActionByName(QStringLiteral("actFileSaveAndClose"))->trigger();
    Settle();
    EXPECT_TRUE(script.Messages.isEmpty());
    const int key = Scalar(QStringLiteral("SELECT MAX(C_ID) FROM T_Note")).toInt();
    EXPECT_EQ(StoredTitle(key), QStringLiteral("Shopping"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_InfoFolder WHERE C_InfoTypeID = %1 AND C_InfoID = %2")
                         .arg(NoteTypeID())
                         .arg(key))
                  .toInt(), 1);
    // Closed into the pool: hidden, no record, still registered.
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(editor->Hided());
    EXPECT_EQ(Pooled(), 1);

    // The pooled window is reused for the stored record.
    TTestNoteEditForm *again = OpenEdit(key);
    EXPECT_EQ(again, editor);
    EXPECT_EQ(again->InfoID(), key);
    EXPECT_EQ(again->edtTitle->text(), QStringLiteral("Shopping"));
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(Editors(), 1);
    // Opening the record again brings up the same window.
    EXPECT_EQ(OpenEdit(key), editor);
    // With other extra data a second window opens.
    TTestNoteEditForm *second = OpenEdit(key, QVariant(42));
    EXPECT_NE(second, editor);
    EXPECT_EQ(Editors(), 2);
}

TEST_F(EditInfoBaseFormTest, SaveAndNewAndAFailedCheck)
{
    TMessageScript script;
    TTestNoteEditForm *editor = OpenNew();
    // The title is required: the check shows its message and nothing is saved.
    editor->alMain()->ActionByName(QStringLiteral("actFileSave"))->trigger();
    ASSERT_EQ(script.Messages.size(), 0) << "an unmodified new record is not checked";
    editor->TypeTitle(QStringLiteral("x"));
    editor->TypeTitle(QString());
    editor->alMain()->ActionByName(QStringLiteral("actFileSaveAndNew"))->trigger();
    EXPECT_EQ(script.Messages.size(), 1);
    EXPECT_EQ(NoteCount(), 0);
    EXPECT_TRUE(editor->IsNewInfo());

    editor->TypeTitle(QStringLiteral("First"));
    editor->alMain()->ActionByName(QStringLiteral("actFileSaveAndNew"))->trigger();
    EXPECT_EQ(NoteCount(), 1);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->IsNewInfo());
    EXPECT_EQ(editor->edtTitle->text(), QString());
    EXPECT_FALSE(editor->IsModified());
}

TEST_F(EditInfoBaseFormTest, UnsavedChangesQuestionAnsweredEachWay)
{
    const int key = NewNote(QStringLiteral("Before"));
    const struct
    {
        const char *Answer;
        bool Closes;
        const char *Stored;
    } cases[] = {{"Cancel", false, "Before"}, {"No", true, "Before"}, {"Yes", true, "After"}};
    for (const auto &c : cases) {
        TMessageScript script;
        script.Answers.push_back(QString::fromLatin1(c.Answer));
        TTestNoteEditForm *editor = OpenEdit(key);
        editor->TypeTitle(QStringLiteral("After"));
        editor->close();
        Settle();
        ASSERT_EQ(script.Messages.size(), 1) << c.Answer;
        EXPECT_EQ(script.Messages[0], QStringLiteral("Do you want to save changes to 'After'?"));
        EXPECT_EQ(script.Buttons[0].size(), 3) << "Yes, No and Cancel";
        EXPECT_EQ(editor->isVisible(), !c.Closes) << c.Answer;
        EXPECT_EQ(StoredTitle(key), QString::fromLatin1(c.Stored)) << c.Answer;
        TEditInfoFormRegistry::Sole()->CloseAll();
    }
}

TEST_F(EditInfoBaseFormTest, OtherWritersChangesMergeIntoUntouchedFieldsOnly)
{
    TMessageScript script;
    const int key = NewNote(QStringLiteral("Original"));
    TTestNoteEditForm *editor = OpenEdit(key);

    // Untouched: the editor follows, and does not count as changed.
    RenameNote(key, QStringLiteral("Renamed elsewhere"));
    EXPECT_EQ(editor->edtTitle->text(), QStringLiteral("Renamed elsewhere"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Renamed elsewhere - Note"));
    EXPECT_FALSE(editor->IsModified());

    // Changed by the user: the user's value stays.
    editor->TypeTitle(QStringLiteral("Mine"));
    RenameNote(key, QStringLiteral("Theirs"));
    EXPECT_EQ(editor->edtTitle->text(), QStringLiteral("Mine"));
    EXPECT_TRUE(editor->IsModified());

    // Deleted elsewhere: the editor closes without a question.
    QPointer<TTestNoteEditForm> watched = editor;
    auto note = TDomainObject::New<TNote>(key);
    note->Delete();
    Settle();
    EXPECT_TRUE(!watched || !watched->isVisible());
    EXPECT_TRUE(script.Messages.isEmpty());
}

TEST_F(EditInfoBaseFormTest, DeleteAsksUnlessSwitchedOff)
{
    const int first = NewNote(QStringLiteral("One"));
    const int second = NewNote(QStringLiteral("Two"));
    {
        TMessageScript script;
        script.Answers = {QStringLiteral("No"), QStringLiteral("+Yes")};
        QPointer<TTestNoteEditForm> editor = OpenEdit(first);
        editor->alMain()->ActionByName(QStringLiteral("actFileDelete"))->trigger();
        EXPECT_EQ(script.Messages, QStringList{QStringLiteral("Are you sure you want to delete 'One'?")});
        EXPECT_EQ(NoteCount(), 2);
        EXPECT_TRUE(editor->isVisible());
        // Ticking the box stops the question for good.
        editor->alMain()->ActionByName(QStringLiteral("actFileDelete"))->trigger();
        Settle();
        EXPECT_EQ(NoteCount(), 1);
        EXPECT_TRUE(!editor || !editor->isVisible());
        EXPECT_FALSE(TOptions::Sole()->GetDeleteRecordInEditFormConfirmation());
        // The list's own delete question is another switch.
        EXPECT_TRUE(TOptions::Sole()->GetDeleteRecordConfirmation());
    }
    TMessageScript script;
    QPointer<TTestNoteEditForm> editor = OpenEdit(second);
    editor->alMain()->ActionByName(QStringLiteral("actFileDelete"))->trigger();
    Settle();
    EXPECT_TRUE(script.Messages.isEmpty());
    EXPECT_EQ(NoteCount(), 0);
    EXPECT_TRUE(!editor || !editor->isVisible());

    // A new record nobody changed goes without a question.
    TOptions::Sole()->RecoverAllActionConfirmation();
    QPointer<TTestNoteEditForm> fresh = OpenNew();
    fresh->alMain()->ActionByName(QStringLiteral("actFileDelete"))->trigger();
    Settle();
    EXPECT_TRUE(script.Messages.isEmpty());
    EXPECT_TRUE(!fresh || !fresh->isVisible());
}

TEST_F(EditInfoBaseFormTest, NavigationThroughTheListAndAtItsEnds)
{
    TMessageScript script;
    TTestRecordNavigator navigator;
    navigator.InfoTypeID = NoteTypeID();
    navigator.Keys = {NewNote(QStringLiteral("A")), NewNote(QStringLiteral("B")), NewNote(QStringLiteral("C"))};
    TEditInfoBaseForm::SetRecordNavigatorOverride(&navigator, true);

    TTestNoteEditForm *editor = OpenEdit(navigator.Keys[0]);
    TBarActionList *actions = editor->alMain();
    EXPECT_FALSE(actions->ActionByName(QStringLiteral("actViewFirstRecord"))->isEnabled());
    EXPECT_FALSE(actions->ActionByName(QStringLiteral("actViewPriorRecord"))->isEnabled());
    EXPECT_TRUE(actions->ActionByName(QStringLiteral("actViewNextRecord"))->isEnabled());

    editor->GoToLastRecord();
    EXPECT_EQ(editor->edtTitle->text(), QStringLiteral("C"));
    EXPECT_FALSE(actions->ActionByName(QStringLiteral("actViewNextRecord"))->isEnabled());
    EXPECT_TRUE(actions->ActionByName(QStringLiteral("actViewPriorRecord"))->isEnabled());

    // Moving to a record another editor shows brings that one up and closes this.
    TTestNoteEditForm *other = OpenEdit(navigator.Keys[1], QVariant());
    ASSERT_NE(other, editor);
    QPointer<TTestNoteEditForm> leaving = editor;
    editor->GoToPriorRecord();
    Settle();
    EXPECT_TRUE(!leaving || !leaving->isVisible());
    EXPECT_TRUE(other->isVisible());

    // Unsaved changes are asked about first; Cancel stays.
    other->TypeTitle(QStringLiteral("B2"));
    script.Answers = {QStringLiteral("Cancel")};
    other->GoToNextRecord();
    EXPECT_EQ(other->edtTitle->text(), QStringLiteral("B2"));
    script.Answers = {QStringLiteral("No")};
    other->GoToNextRecord();
    EXPECT_EQ(other->edtTitle->text(), QStringLiteral("C"));
    // Past the end the list answers the null ID: the editor closes.
    QPointer<TTestNoteEditForm> last = other;
    other->GoToNextRecord();
    Settle();
    EXPECT_TRUE(!last || !last->isVisible());
    EXPECT_EQ(StoredTitle(navigator.Keys[1]), QStringLiteral("B"));

    // A list of another record type offers no moves.
    navigator.InfoTypeID = NoteTypeID() + 1;
    TTestNoteEditForm *third = OpenEdit(navigator.Keys[1]);
    EXPECT_FALSE(third->alMain()->ActionByName(QStringLiteral("actViewNextRecord"))->isEnabled());
    // The editors leave the navigator's listeners before it goes.
    TEditInfoFormRegistry::Sole()->CloseAll();
    EXPECT_TRUE(navigator.Listeners.isEmpty());
}

TEST_F(EditInfoBaseFormTest, RecordClassWithoutAnEditorOpensNothing)
{
    const auto &taskLikeClass = static_cast<const TInfoObjectClass &>(TNote::ClassType());
    TEditInfoBaseForm::UnRegisterEditInfoForm(taskLikeClass);
    EXPECT_EQ(TEditInfoBaseForm::ExecuteForNew(nullptr, taskLikeClass, NullID, nullptr), nullptr);
    EXPECT_EQ(TEditInfoBaseForm::ExecuteForEdit(nullptr, taskLikeClass, 1, NullID), nullptr);
    EXPECT_EQ(Editors(), 0);
    TEditInfoBaseForm::RegisterEditInfoForm<TTestNoteEditForm>();
}

TEST_F(EditInfoBaseFormTest, WindowHasTheMenusAndToolbarAndLooksRight)
{
    TTestNoteEditForm *editor = OpenNew();
    editor->TypeTitle(QStringLiteral("A note"));
    QStringList menus;
    for (QAction *menu : editor->menuBar()->actions())
        menus.append(menu->text());
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&View", "&Tools"}));
    auto *toolbar = editor->findChild<QToolBar *>(QStringLiteral("tbMain"));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->actions().first()->text(), QStringLiteral("&Save and Close"));
    EXPECT_EQ(editor->alMain()->ActionByName(QStringLiteral("actFileSaveAndClose"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+S")));
    // A new record cannot be copied to a group yet.
    EXPECT_FALSE(editor->alMain()->ActionByName(QStringLiteral("actEditCopyTo"))->isEnabled());
    if (const QByteArray dir = qgetenv("QAB_EDITOR_GRAB_DIR"); !dir.isEmpty())
        editor->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/note-editor.png"));
}

// Esc closes an editor the way its Close command does: at once without
// changes, and after the unsaved-changes question with them.
TEST_F(EditInfoBaseFormTest, EscapeClosesTheEditorAskingAboutUnsavedChanges)
{
    const int key = NewNote(QStringLiteral("Before"));
    const struct
    {
        const char *Name;
        const char *Typed;    // nothing: no change
        const char *Answer;   // nothing: no question expected
        bool Closes;
        const char *Stored;
    } cases[] = {{"unchanged", nullptr, nullptr, true, "Before"},
                 {"changed, Cancel", "After", "Cancel", false, "Before"},
                 {"changed, No", "After", "No", true, "Before"},
                 {"changed, Yes", "After", "Yes", true, "After"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TMessageScript script;
        if (c.Answer)
            script.Answers.push_back(QString::fromLatin1(c.Answer));
        TTestNoteEditForm *editor = OpenEdit(key);
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        editor->edtTitle->setFocus();
        if (c.Typed) {
            editor->edtTitle->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.Typed));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Settle();
        EXPECT_EQ(script.Messages.size(), c.Answer ? 1 : 0);
        EXPECT_EQ(editor->isVisible(), !c.Closes);
        EXPECT_EQ(StoredTitle(key), QString::fromLatin1(c.Stored));
        TEditInfoFormRegistry::Sole()->CloseAll();
        Settle();
    }
}

// Without stored bounds an editor opens centred on the screen at the size
// its content asks for, not maximized; once bounds are stored they apply.
TEST_F(EditInfoBaseFormTest, AFirstEditorOpensCentredAtItsContentsSize)
{
    TMessageScript script;
    TCustomIniFile &ini = TOptions::Sole()->IniFile();
    ini.DeleteKey(QStringLiteral("FormBounds"), QStringLiteral("TEditInfoBaseForm"));
    TTestNoteEditForm *editor = OpenNew();
    QApplication::processEvents();
    EXPECT_FALSE(editor->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect bounds = editor->geometry();
    EXPECT_LE(qAbs(bounds.center().x() - work.center().x()), 1);
    EXPECT_LE(qAbs(bounds.center().y() - work.center().y()), 1);
    EXPECT_GE(bounds.width(), editor->minimumSizeHint().width());
    EXPECT_GE(bounds.height(), editor->minimumSizeHint().height());
    EXPECT_LE(bounds.width(), qMax(editor->minimumWidth(), work.width() * 9 / 10));
    EXPECT_LT(bounds.height(), work.height() * 8 / 10) << "a one-line editor is no full-screen window";
    const QString folder = qEnvironmentVariable("QAB_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        editor->grab().save(folder + QStringLiteral("/note-editor-first-open.png"));

    // Closing stores the bounds; the editor opened next takes them.
    editor->setGeometry(work.left() + 40, work.top() + 50, bounds.width() + 30, bounds.height() + 20);
    const QRect moved = editor->geometry();
    editor->close();
    Settle();
    TEditInfoFormRegistry::Sole()->CloseAll();
    Settle();
    TTestNoteEditForm *again = OpenNew();
    QApplication::processEvents();
    EXPECT_EQ(again->geometry(), moved);
    EXPECT_FALSE(again->windowState() & Qt::WindowMaximized);
}

// A new record is not in the list yet: its editor offers the first and the
// previous record, as the list answers, but no next or last one.
TEST_F(EditInfoBaseFormTest, ANewRecordsEditorOffersNoNextOrLastRecord)
{
    TMessageScript script;
    TTestRecordNavigator navigator;
    navigator.InfoTypeID = NoteTypeID();
    navigator.Keys = {NewNote(QStringLiteral("A")), NewNote(QStringLiteral("B"))};
    // The list's own answers do not look at the key (a record list answers
    // from its selection).
    struct TSelectionNavigator : TTestRecordNavigator
    {
        bool CanGoToNextRecord(int) override { return true; }
        bool CanGoToLastRecord(int) override { return true; }
        bool CanGoToPriorRecord(int) override { return true; }
    } list;
    list.InfoTypeID = NoteTypeID();
    list.Keys = navigator.Keys;
    TEditInfoBaseForm::SetRecordNavigatorOverride(&list, true);

    TTestNoteEditForm *editor = OpenNew();
    TBarActionList *actions = editor->alMain();
    EXPECT_TRUE(actions->ActionByName(QStringLiteral("actViewFirstRecord"))->isEnabled());
    EXPECT_TRUE(actions->ActionByName(QStringLiteral("actViewPriorRecord"))->isEnabled());
    EXPECT_FALSE(actions->ActionByName(QStringLiteral("actViewNextRecord"))->isEnabled());
    EXPECT_FALSE(actions->ActionByName(QStringLiteral("actViewLastRecord"))->isEnabled());
    // Called all the same, they leave the new record alone.
    editor->GoToNextRecord();
    editor->GoToLastRecord();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->IsNewInfo());

    // Saved, it has its place in the list and may go on.
    editor->TypeTitle(QStringLiteral("C"));
    editor->alMain()->ActionByName(QStringLiteral("actFileSave"))->trigger();
    ASSERT_FALSE(editor->IsNewInfo());
    EXPECT_TRUE(actions->ActionByName(QStringLiteral("actViewNextRecord"))->isEnabled());
    EXPECT_TRUE(actions->ActionByName(QStringLiteral("actViewLastRecord"))->isEnabled());

    // "Save and New": the next new record again has nothing after it.
    editor->alMain()->ActionByName(QStringLiteral("actFileSaveAndNew"))->trigger();
    ASSERT_TRUE(editor->IsNewInfo());
    EXPECT_FALSE(actions->ActionByName(QStringLiteral("actViewNextRecord"))->isEnabled());
    EXPECT_FALSE(actions->ActionByName(QStringLiteral("actViewLastRecord"))->isEnabled());
    TEditInfoFormRegistry::Sole()->CloseAll();
}

// The Importance items are made of the catalogue's texts when the editor
// opens; a language switch makes them anew, in the new language, and they
// still set the record's importance.
TEST_F(EditInfoBaseFormTest, TheImportanceItemsFollowALanguageSwitch)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    TAppInfo::OverrideExePath(program.path() + u'/');
    auto restore = qScopeGuard([] {
        TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
        TAppInfo::OverrideExePath(QString());
    });
    QDir().mkpath(TAppInfo::LanguagePath());
    QFile file(TAppInfo::LanguagePath() + QStringLiteral("German.lng"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF[General]\r\nLanguageName=Deutsch\r\nLangID=07\r\n[Strings]\r\n"
               "HighestPriorityName=H\xC3\xB6" "chste\r\nHighPriorityName=Hoch\r\nNormalPriorityName=Normal\r\n"
               "LowPriorityName=Niedrig\r\nLowestPriorityName=Niedrigste\r\n");
    file.close();

    TTestNoteEditForm *editor = OpenNew();
    auto *importance = editor->findChild<QMenu *>(QStringLiteral("siEditPriority"));
    ASSERT_NE(importance, nullptr);
    const auto items = [importance](bool AChecked) {
        QStringList texts;
        for (QAction *item : importance->actions())
            if (!AChecked || item->isChecked())
                texts << item->text();
        return texts;
    };
    EXPECT_EQ(items(false), (QStringList{"Lowest", "Low", "Normal", "High", "Highest"}));

    TkwMultiLang::Sole()->Localize(QStringLiteral("German.lng"));
    EXPECT_EQ(items(false), (QStringList{"Niedrigste", "Niedrig", "Normal", "Hoch", QStringLiteral("Höchste")}));
    editor->InfoObject()->SetPriority(vxpHigh);
    emit importance->aboutToShow();
    EXPECT_EQ(items(true), QStringList{"Hoch"});
    importance->actions().last()->trigger();
    EXPECT_EQ(editor->InfoObject()->Priority(), vxpHighest);
    emit importance->aboutToShow();
    EXPECT_EQ(items(true), QStringList{QStringLiteral("Höchste")});

    TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
    EXPECT_EQ(items(false), (QStringList{"Lowest", "Low", "Normal", "High", "Highest"}));
}

} // namespace EditInfoBaseFormTest
