#include "tests/editors/stickynotes/DesktopStickyNotesFixture.h"

#include "editors/stickynotes/DesktopStickyNoteArranger.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "records/notes/StickyNoteMapper.h"
#include "ui/colorpicker/KwColorPicker.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtGui/QtEvents>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace DesktopStickyNoteManagerTests
{

QRect WorkArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The smallest desktop-note editor: the content in one line.
class TTestStickyNoteEditForm : public TEditInfoBaseForm
{
public:
    explicit TTestStickyNoteEditForm(QWidget *AOwner)
        : TEditInfoBaseForm(AOwner)
    {
        auto *page = new QWidget(this);
        auto *layout = new QVBoxLayout(page);
        edtContent = new TkwDBEdit(page);
        edtContent->setObjectName(QStringLiteral("edtContent"));
        edtContent->SetDataField(QStringLiteral("C_Content"));
        edtContent->SetDataSource(dsInfo());
        layout->addWidget(edtContent);
        SetEditorWidget(page);
    }
    static const TInfoObjectClass &InfoClass()
    {
        return static_cast<const TInfoObjectClass &>(TStickyNote::ClassType());
    }
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }
    QWidget *GetFirstFocusControl() const override { return edtContent; }
    void TypeContent(const QString &AText)
    {
        edtContent->setText(AText);
        edtContent->setModified(true);
        edtContent->GetDataLink()->UpdateRecord();
    }

    TkwDBEdit *edtContent = nullptr;
};

class DesktopStickyNoteManagerTest : public DesktopStickyNotesTest
{
protected:
    static void SetUpTestSuite()
    {
        DesktopStickyNotesTest::SetUpTestSuite();
        TEditInfoBaseForm::RegisterEditInfoForm<TTestStickyNoteEditForm>();
    }
    static void TearDownTestSuite()
    {
        TEditInfoBaseForm::UnRegisterEditInfoForm(TTestStickyNoteEditForm::InfoClass());
        DesktopStickyNotesTest::TearDownTestSuite();
    }
};

TEST_F(DesktopStickyNoteManagerTest, ASavedNoteGetsItsWindowPlacedAndStoredAtOnce)
{
    ASSERT_EQ(TDesktopStickyNoteManager::Sole(), FManager.get());
    const int first = SaveNewNote(QStringLiteral("Call the plumber"));
    TDesktopStickyNoteForm *window = Window(first);
    ASSERT_NE(window, nullptr);
    // A frameless top-level window of its own, shown without activation.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(window->windowType(), Qt::Window);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));

    // The first window goes to the top right corner, sized to its text;
    // the position is stored for this user at once (the note had no row of
    // the user's own yet).
    const QSize measured = window->StickyNote()->FormBoundsObj()->MeasuredSize();
    const QRect expected(QPoint(WorkArea().right() + 1 - measured.width() - 20, WorkArea().top() + 20), measured);
    EXPECT_EQ(window->geometry(), expected);
    EXPECT_EQ(StoredBounds(first), expected);
    EXPECT_FALSE(Stored(first)->NeedSetPosition());

    // The second goes below it.
    const int second = SaveNewNote(QStringLiteral("Buy milk"));
    ASSERT_NE(Window(second), nullptr);
    EXPECT_EQ(Window(second)->geometry().top(), expected.bottom() + 1 + 20);
    EXPECT_EQ(StoredBounds(second), Window(second)->geometry());

    // A note not shown on the desktop gets none.
    const int hidden = SaveNewNote(QStringLiteral("Not shown"), false);
    EXPECT_EQ(Window(hidden), nullptr);
    EXPECT_EQ(FManager->StickyNoteForms().size(), 2);
}

TEST_F(DesktopStickyNoteManagerTest, AnEditorSaveNeverMovesTheWindow)
{
    const int key = SaveNewNote(QStringLiteral("Dentist"));
    TDesktopStickyNoteForm *window = Window(key);
    ASSERT_NE(window, nullptr);
    // The user sizes it (stored shortly after), then drags it somewhere and
    // the editor saves before the window stored the move.
    window->resize(150, 90);
    window->SaveStickyNoteFormSettings();
    window->move(60, 70);
    EditNote(key, [](TStickyNote *ANote) { ANote->SetContent(QStringLiteral("Dentist at 10")); });
    ASSERT_EQ(Window(key), window);
    EXPECT_EQ(window->geometry(), QRect(60, 70, 150, 90));
    EXPECT_EQ(window->StickyNote()->Content(), QStringLiteral("Dentist at 10"));
    // What the user did is what is stored.
    EXPECT_EQ(StoredBounds(key), QRect(60, 70, 150, 90));

    // Autosize ticked in the editor: the size follows the text, the
    // position stays.
    EditNote(key, [](TStickyNote *ANote) { ANote->SetAutoSize(true); });
    EXPECT_EQ(window->pos(), QPoint(60, 70));
    EXPECT_EQ(window->size(), window->StickyNote()->FormBoundsObj()->MeasuredSize());
}

TEST_F(DesktopStickyNoteManagerTest, TheWindowOpensItsNoteInTheEditorAndAnEditorSaveKeepsItInPlace)
{
    const int key = SaveNewNote(QStringLiteral("Book the hotel"));
    TDesktopStickyNoteForm *window = Window(key);
    ASSERT_NE(window, nullptr);
    window->setGeometry(120, 130, 140, 70);
    window->SaveStickyNoteFormSettings();
    window->move(150, 160);  // moved again just now

    // A double click on the body opens the note's editor.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(70, 35), QPointF(window->mapToGlobal(QPoint(70, 35))),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &doubleClick);
    ASSERT_EQ(Editors(), 1);
    auto *editor = static_cast<TTestStickyNoteEditForm *>(TEditInfoFormRegistry::Sole()->Forms().first());
    EXPECT_EQ(editor->InfoObject()->GetKey(), key);
    editor->TypeContent(QStringLiteral("Book the hotel for Friday"));
    editor->alMain()->ActionByName(QStringLiteral("actFileSaveAndClose"))->trigger();
    Settle();
    EXPECT_EQ(window->StickyNote()->Content(), QStringLiteral("Book the hotel for Friday"));
    EXPECT_EQ(window->geometry(), QRect(150, 160, 140, 70));
    EXPECT_EQ(StoredBounds(key), QRect(150, 160, 140, 70));

    // "New Desktop Note" opens the editor on a new note; saved, it gets a
    // window of its own.
    window->actNew->trigger();
    ASSERT_EQ(Editors(), 1);
    editor = static_cast<TTestStickyNoteEditForm *>(TEditInfoFormRegistry::Sole()->Forms().first());
    EXPECT_TRUE(editor->InfoObject()->IsNew());
    editor->TypeContent(QStringLiteral("Second"));
    editor->alMain()->ActionByName(QStringLiteral("actFileSaveAndClose"))->trigger();
    Settle();
    EXPECT_EQ(FManager->StickyNoteForms().size(), 2);
}

TEST_F(DesktopStickyNoteManagerTest, ClearingShowOnDesktopFromTheMenuClosesTheWindowAndKeepsTheNote)
{
    const int key = SaveNewNote(QStringLiteral("Errands"));
    QPointer<TDesktopStickyNoteForm> window = Window(key);
    ASSERT_TRUE(window);
    window->UpdateMenuChecks();
    EXPECT_TRUE(window->actShowOnDesktop->isChecked());
    window->actShowOnDesktop->trigger();
    EXPECT_EQ(Window(key), nullptr);
    Settle();
    EXPECT_FALSE(window);
    const auto note = Stored(key);
    ASSERT_FALSE(note->IsNew());
    EXPECT_FALSE(note->ShowOnDesktop());
    EXPECT_FALSE(note->DeletedFlag());
    // Shown again from elsewhere (the list): back where it was.
    const QRect before = StoredBounds(key);
    EditNote(key, [](TStickyNote *ANote) { ANote->SetShowOnDesktop(true); });
    ASSERT_NE(Window(key), nullptr);
    EXPECT_EQ(Window(key)->geometry(), before);
}

TEST_F(DesktopStickyNoteManagerTest, DeletingFromTheWindowMovesTheNoteToTheRecycleBin)
{
    const int key = SaveNewNote(QStringLiteral("Old idea"));
    QPointer<TDesktopStickyNoteForm> window = Window(key);
    ASSERT_TRUE(window);
    TMessageScript script;
    script.Answers = {QStringLiteral("No")};
    window->actDelete->trigger();
    EXPECT_EQ(script.Messages.size(), 1);
    EXPECT_EQ(Window(key), window.data());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_StickyNote WHERE C_ID = %1").arg(key)).toInt(), 0);

    script.Answers = {QStringLiteral("Yes")};
    window->actDelete->trigger();
    Settle();
    EXPECT_FALSE(window);
    EXPECT_EQ(Window(key), nullptr);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_StickyNote WHERE C_ID = %1").arg(key)).toInt(), 1);

    // Restored from the bin: the window comes back.
    auto note = Stored(key);
    TInfoObjectMapper::ExecuteUnDelete(note.get());
    EXPECT_NE(Window(key), nullptr);
}

// The note open in its editor with unsaved changes, deleted from its
// window: the editor asks about them first, Cancel keeps the note, its
// window and the editor as they were, Save stores the changes before the
// delete question (which names the note as saved), Don't Save lets them go.
TEST_F(DesktopStickyNoteManagerTest, DeletingFromTheWindowLetsTheNotesOpenEditorAskFirst)
{
    struct TCase
    {
        const char *Name;
        std::deque<QString> Answers;
        QStringList Asked;
        // The stored note afterwards, "<content> | binned or kept".
        QString Stored;
    };
    const TCase cases[] = {
        {"Cancel",
         {QStringLiteral("Cancel")},
         {QStringLiteral("Do you want to save changes to 'Old idea changed'?")},
         QStringLiteral("Old idea | kept")},
        {"Save",
         {QStringLiteral("Yes"), QStringLiteral("Yes")},
         {QStringLiteral("Do you want to save changes to 'Old idea changed'?"),
          QStringLiteral("Are you sure you want to delete 'Old idea changed'?")},
         QStringLiteral("Old idea changed | binned")},
        {"Don't Save",
         {QStringLiteral("No"), QStringLiteral("Yes")},
         {QStringLiteral("Do you want to save changes to 'Old idea changed'?"),
          QStringLiteral("Are you sure you want to delete 'Old idea'?")},
         QStringLiteral("Old idea | binned")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const int key = SaveNewNote(QStringLiteral("Old idea"));
        QPointer<TDesktopStickyNoteForm> window = Window(key);
        ASSERT_TRUE(window);
        window->EditNote();
        ASSERT_EQ(Editors(), 1);
        QPointer<TTestStickyNoteEditForm> editor =
            static_cast<TTestStickyNoteEditForm *>(TEditInfoFormRegistry::Sole()->Forms().first());
        editor->TypeContent(QStringLiteral("Old idea changed"));

        TMessageScript script;
        script.Answers = c.Answers;
        window->actDelete->trigger();
        Settle();
        EXPECT_EQ(script.Messages.join(u'\n').toStdString(), c.Asked.join(u'\n').toStdString());
        const auto note = Stored(key);
        const bool binned = note->DeletedFlag();
        EXPECT_EQ((note->Content() + (binned ? QStringLiteral(" | binned") : QStringLiteral(" | kept"))).toStdString(),
                  c.Stored.toStdString());
        EXPECT_EQ(bool(window), !binned);
        EXPECT_EQ(Window(key) != nullptr, !binned);
        EXPECT_EQ(editor && editor->isVisible() && editor->InfoID() == key, !binned);
        if (!binned) {
            EXPECT_TRUE(editor->IsModified()) << "the typed changes are still to be saved";
        }
        TEditInfoFormRegistry::Sole()->CloseAll();
        Settle();
    }
}

TEST_F(DesktopStickyNoteManagerTest, MenuCommandsChangeAFreshCopyAndTheWindowFollows)
{
    const int key = SaveNewNote(QStringLiteral("Colours"), true, [](TStickyNote *ANote) {
        ANote->SettingsObj()->SetFormTransparency(0);
        ANote->SettingsObj()->SetFormUseGradientBackground(false);
    });
    TDesktopStickyNoteForm *window = Window(key);
    ASSERT_NE(window, nullptr);
    // Another part of the program changed the content meanwhile: the menu
    // command keeps that change.
    Exec(QStringLiteral("UPDATE T_StickyNote SET C_Content = 'Colours and more' WHERE C_ID = %1").arg(key));

    window->SetTransparency(50);
    EXPECT_EQ(Stored(key)->SettingsObj()->FormTransparency(), 50);
    EXPECT_EQ(Stored(key)->Content(), QStringLiteral("Colours and more"));
    EXPECT_EQ(window->AlphaValue(), 128);
    EXPECT_NEAR(window->windowOpacity(), 128 / 255.0, 0.01);

    window->ToggleGradientBackground();
    EXPECT_TRUE(Stored(key)->SettingsObj()->FormUseGradientBackground());
    EXPECT_TRUE(window->StickyNote()->SettingsObj()->FormUseGradientBackground());

    window->SetBackColor(0x00FFFF);
    EXPECT_EQ(Stored(key)->SettingsObj()->BackColor(), 0x00FFFF);
    EXPECT_EQ(window->ColorPicker()->SelectedColor(), 0x00FFFF);

    // Always on top changes through the window handle: the window stays shown.
    const WId id = window->winId();
    window->ToggleAlwaysOnTop();
    EXPECT_TRUE(Stored(key)->SettingsObj()->AlwaysOnTop());
    EXPECT_TRUE(window->StaysOnTop());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->winId(), id);
    window->ToggleAlwaysOnTop();
    EXPECT_FALSE(window->StaysOnTop());

    // Autosize is offered only while the window does not fit its text.
    window->resize(300, 200);
    window->UpdateMenuChecks();
    EXPECT_TRUE(window->actAutosize->isVisible());
    window->ToggleAutosize();
    EXPECT_EQ(window->size(), window->StickyNote()->FormBoundsObj()->MeasuredSize());
    window->UpdateMenuChecks();
    EXPECT_FALSE(window->actAutosize->isVisible());

    // The transparency sub-menu marks the stored choice.
    window->UpdateMenuChecks();
    QStringList checked;
    for (QAction *action : window->TransparencyMenu()->actions())
        if (action->isChecked())
            checked.append(action->data().toString());
    EXPECT_EQ(checked, QStringList{QStringLiteral("50")});
}

TEST_F(DesktopStickyNoteManagerTest, ACancelledFontDialogSavesNothing)
{
    const int key = SaveNewNote(QStringLiteral("Font"));
    TDesktopStickyNoteForm *window = Window(key);
    ASSERT_NE(window, nullptr);
    const QString before = Stored(key)->Settings();
    const QVariant modified =
        Scalar(QStringLiteral("SELECT C_LastModificationTime FROM T_StickyNote WHERE C_ID = %1").arg(key));
    TDialogScript script;  // leaves the dialog open: cancelled
    window->actFont->trigger();
    EXPECT_EQ(script.DialogCount, 1);
    EXPECT_EQ(Stored(key)->Settings(), before);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_LastModificationTime FROM T_StickyNote WHERE C_ID = %1").arg(key)),
              modified);

    // A font chosen with OK is stored, and the window shows in it.
    script.Steps = [](QDialog *ADialog) {
        auto *dialog = static_cast<QFontDialog *>(ADialog);
        QFont font = dialog->currentFont();
        font.setPointSize(15);
        dialog->setCurrentFont(font);
        dialog->accept();
    };
    window->actFont->trigger();
    EXPECT_EQ(Stored(key)->SettingsObj()->FontSize(), 15);
    EXPECT_EQ(window->font().pointSize(), 15);
}

TEST_F(DesktopStickyNoteManagerTest, WindowsCloseWithTheFileAndComeBackWithIt)
{
    const int first = SaveNewNote(QStringLiteral("One"));
    const int second = SaveNewNote(QStringLiteral("Two"));
    QPointer<TDesktopStickyNoteForm> window = Window(first);
    ASSERT_TRUE(window);
    window->move(33, 44);  // not stored yet: the close stores it
    const QRect secondBounds = Window(second)->geometry();

    TVxDBFileBase::Sole()->TempClose();
    EXPECT_FALSE(window);
    EXPECT_TRUE(FManager->StickyNoteForms().isEmpty());

    TVxDBFileBase::Sole()->Open(FileName(), QString());
    ASSERT_NE(Window(first), nullptr);
    ASSERT_NE(Window(second), nullptr);
    EXPECT_EQ(Window(first)->pos(), QPoint(33, 44));
    EXPECT_EQ(Window(second)->geometry(), secondBounds);
}

TEST_F(DesktopStickyNoteManagerTest, RefreshFollowsChangesMadeOutsideThisProgram)
{
    const int kept = SaveNewNote(QStringLiteral("Kept"));
    const int hidden = SaveNewNote(QStringLiteral("Hidden elsewhere"));
    ASSERT_NE(Window(kept), nullptr);
    TDesktopStickyNoteForm *keptWindow = Window(kept);
    keptWindow->move(100, 120);
    // Another program of the same user: content changed, one note taken off
    // the desktop, one binned note that stays away.
    Exec(QStringLiteral("UPDATE T_StickyNote SET C_Content = 'Kept, edited' WHERE C_ID = %1").arg(kept));
    Exec(QStringLiteral("UPDATE T_UserStickyNote SET C_ShowOnDesktop = 0 WHERE C_StickyNoteID = %1").arg(hidden));
    const int binned = SaveNewNote(QStringLiteral("Binned"));
    Exec(QStringLiteral("UPDATE T_StickyNote SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(binned));

    FManager->Refresh();
    Settle();
    EXPECT_EQ(Window(kept), keptWindow);
    EXPECT_EQ(keptWindow->StickyNote()->Content(), QStringLiteral("Kept, edited"));
    EXPECT_EQ(keptWindow->pos(), QPoint(100, 120));
    EXPECT_EQ(Window(hidden), nullptr);
    EXPECT_EQ(Window(binned), nullptr);
}

TEST_F(DesktopStickyNoteManagerTest, SaveFormBoundsMakesTheUsersRowWhenThereIsNone)
{
    // A note stored by another program, never updated: no row of the user's own.
    const int key = SaveNewNote(QStringLiteral("Fresh"), false);
    Exec(QStringLiteral("DELETE FROM T_UserStickyNote WHERE C_StickyNoteID = %1").arg(key));
    auto note = Stored(key);
    note->FormBoundsObj()->SetLeft(10);
    note->FormBoundsObj()->SetTop(11);
    note->FormBoundsObj()->SetWidth(120);
    note->FormBoundsObj()->SetHeight(60);
    TStickyNoteMapper::SaveFormBounds(note.get());
    EXPECT_EQ(StoredBounds(key), QRect(10, 11, 120, 60));
    // The shared row keeps its bounds; the user's row has the note's other state.
    EXPECT_NE(Scalar(QStringLiteral("SELECT C_FormBounds FROM T_StickyNote WHERE C_ID = %1").arg(key)).toString(),
              Scalar(QStringLiteral("SELECT C_FormBounds FROM V_UserStickyNote WHERE C_StickyNoteID = %1").arg(key))
                  .toString());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_ShowOnDesktop FROM V_UserStickyNote WHERE C_StickyNoteID = %1").arg(key))
                  .toInt(),
              0);
}

TEST_F(DesktopStickyNoteManagerTest, SetFormPositionAndEnsureItVisible)
{
    const int key = SaveNewNote(QStringLiteral("Far away"));
    TDesktopStickyNoteForm *window = Window(key);
    ASSERT_NE(window, nullptr);
    const QRect area = WorkArea();
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // Dragged nearly off the screen to the left and top.
    TStickyNoteFormBounds *bounds = window->StickyNote()->FormBoundsObj();
    bounds->SetLeft(desktop.left() - 500);
    bounds->SetTop(desktop.top() - 400);
    bounds->SetWidth(120);
    bounds->SetHeight(60);
    window->SetFormPosition();
    const QRect onDesktop = window->geometry().intersected(desktop);
    EXPECT_GE(onDesktop.width(), 3);
    EXPECT_GE(onDesktop.height(), 3);
    EXPECT_LT(window->geometry().left(), desktop.left());

    window->EnsureItVisible();
    EXPECT_EQ(window->geometry(), QRect(area.left() + 20, area.top() + 20, 120, 60));
    EXPECT_EQ(StoredBounds(key), window->geometry());
}

} // namespace DesktopStickyNoteManagerTests
