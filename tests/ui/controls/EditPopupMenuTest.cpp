/*
 * Tests the single program-wide edit context menu that is hooked onto editors. The fixture creates
 * the hook, lays six widgets out in a shown window and clears the clipboard. Each test
 * right-clicks a widget by sending it a context-menu event, then checks whether the hook's menu
 * became visible, which widget it targets and which of its six commands are enabled. TearDown
 * hides any open menu before freeing the hook, so the next test's Create starts again.
 */
#include "ui/controls/HookEditPopupMenu.h"

#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The program-wide edit menu for one test, over a window of editors.
class EditPopupMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Create hands back the single instance; the first test checks that a second call returns
        // the same pointer.
        Hook = THookEditPopupMenu::Create();
        auto *layout = new QVBoxLayout(&Window);
        for (QWidget *w : std::initializer_list<QWidget *>{&Edit, &Password, &Text, &Spin, &Own, &Table})
            layout->addWidget(w);
        Password.setEchoMode(QLineEdit::Password);
        // Own asks for a custom context menu, which the last test uses to show that the hook
        // leaves such controls alone.
        Own.setContextMenuPolicy(Qt::CustomContextMenu);
        Window.show();
        // Paste is enabled only when the clipboard has text, so each test starts with it empty.
        QApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        if (QMenu *menu = Hook->Menu())
            menu->hide();
        THookEditPopupMenu::Free();
    }

    // A right click on the widget, as the application delivers it.
    bool RightClick(QWidget *AWidget)
    {
        const QPoint local(5, 5);
        // The event goes straight to the widget at local (5, 5) with the matching global position,
        // as a mouse right click arrives; the result is whether the hook's menu is now showing.
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, AWidget->mapToGlobal(local));
        QApplication::sendEvent(AWidget, &event);
        return Hook->Menu()->isVisible();
    }

    struct TEnabled
    {
        bool Undo, Cut, Copy, Paste, Delete, SelectAll;
        // Defaulted equality lets a test compare all six states in one EXPECT_EQ.
        bool operator==(const TEnabled &) const = default;
    };
    TEnabled Enabled() const
    {
        return {Hook->acUnDo->isEnabled(),   Hook->acEditCut->isEnabled(), Hook->acEditCopy->isEnabled(),
                Hook->acEditPaste->isEnabled(), Hook->acEditDel->isEnabled(), Hook->acSelectAll->isEnabled()};
    }

    THookEditPopupMenu *Hook = nullptr;
    QWidget Window;
    QLineEdit Edit;
    QLineEdit Password;
    QTextEdit Text;
    QSpinBox Spin;
    QLineEdit Own;
    // A 2 by 2 grid whose in-place line editor is used to test the grid-menu rule.
    QTableWidget Table{2, 2};
};

} // namespace

TEST_F(EditPopupMenuTest, APlainEditShowsSixItemsWithCutAndDeleteOffWithoutSelection)
{
    EXPECT_EQ(THookEditPopupMenu::Create(), Hook);  // one instance
    Edit.setText(QStringLiteral("Ann Smith"));
    Edit.deselect();
    ASSERT_TRUE(RightClick(&Edit));
    EXPECT_EQ(Hook->Target(), &Edit);
    int commands = 0;
    for (QAction *action : Hook->Menu()->actions())
        commands += action->isSeparator() ? 0 : 1;
    // Separators are not counted, which leaves six commands.
    EXPECT_EQ(commands, 6);
    // With no selection, an empty clipboard and nothing to undo, only Select All is enabled.
    EXPECT_EQ(Enabled(), (TEnabled{false, false, false, false, false, true}));

    QApplication::clipboard()->setText(QStringLiteral("x"));
    Edit.setSelection(0, 3);
    // UpdateActions recomputes the enabled states after the selection and clipboard change,
    // without the menu being reopened.
    Hook->UpdateActions();
    EXPECT_EQ(Enabled(), (TEnabled{false, true, true, true, true, true}));
    Hook->acEditCut->trigger();
    EXPECT_EQ(Edit.text(), QStringLiteral(" Smith"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Ann"));
    Hook->acSelectAll->trigger();
    // After the cut, Select All covers the six remaining characters, the first of them a blank.
    EXPECT_EQ(Edit.selectedText(), QStringLiteral(" Smith"));
    Hook->UpdateActions();
    Hook->acEditDel->trigger();
    EXPECT_TRUE(Edit.text().isEmpty());
    Hook->UpdateActions();
    EXPECT_TRUE(Hook->acUnDo->isEnabled());
    // Undo reverts only the last step, the delete, so the text left by the cut comes back.
    Hook->acUnDo->trigger();
    EXPECT_EQ(Edit.text(), QStringLiteral(" Smith"));
}

TEST_F(EditPopupMenuTest, ReadOnlyAndPasswordEditsLimitTheCommands)
{
    Edit.setText(QStringLiteral("read only"));
    Edit.setReadOnly(true);
    Edit.selectAll();
    ASSERT_TRUE(RightClick(&Edit));
    // On a read-only edit only Copy and Select All stay enabled, since Cut, Paste and Delete would
    // change the text.
    EXPECT_EQ(Enabled(), (TEnabled{false, false, true, false, false, true}));
    Hook->Menu()->hide();

    Password.setText(QStringLiteral("secret"));
    Password.selectAll();
    ASSERT_TRUE(RightClick(&Password));
    // A password field offers neither Copy nor Cut, even with all of its text selected.
    EXPECT_FALSE(Hook->acEditCopy->isEnabled());
    EXPECT_FALSE(Hook->acEditCut->isEnabled());
}

TEST_F(EditPopupMenuTest, TextEditsAndSpinBoxesAreServedThroughTheirInnerWidgets)
{
    Text.setPlainText(QStringLiteral("line one"));
    // The click is sent to the viewport, yet Target reports the QTextEdit itself.
    ASSERT_TRUE(RightClick(Text.viewport()));
    EXPECT_EQ(Hook->Target(), &Text);
    Hook->acSelectAll->trigger();
    EXPECT_EQ(Text.textCursor().selectedText(), QStringLiteral("line one"));
    Hook->Menu()->hide();

    QLineEdit *inner = Spin.findChild<QLineEdit *>();
    ASSERT_NE(inner, nullptr);
    ASSERT_TRUE(RightClick(inner));
    // For a spin box the click lands on its inner line edit, and the target is the spin box.
    EXPECT_EQ(Hook->Target(), &Spin);
}

TEST_F(EditPopupMenuTest, ControlsWithAMenuOfTheirOwnKeepIt)
{
    QSignalSpy own(&Own, &QWidget::customContextMenuRequested);
    // The hook shows nothing here, and the widget's own signal fires once instead.
    EXPECT_FALSE(RightClick(&Own));
    EXPECT_EQ(own.count(), 1);

    // A true kwNoEditPopupMenu property also keeps a widget out of the hook.
    Edit.setProperty("kwNoEditPopupMenu", true);
    EXPECT_FALSE(RightClick(&Edit));

    // An in-place editor of a grid with its own menu shows the grid's menu.
    Table.setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy grid(&Table, &QWidget::customContextMenuRequested);
    Table.setCurrentCell(0, 0);
    // The cell's item is created first if it has none, then its editor is opened; events are
    // processed before the editor is looked up under the viewport.
    Table.editItem(Table.item(0, 0) ? Table.item(0, 0) : (Table.setItem(0, 0, new QTableWidgetItem), Table.item(0, 0)));
    QCoreApplication::processEvents();
    auto *editor = Table.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(RightClick(editor));
    EXPECT_EQ(grid.count(), 1);

    // Without a grid menu the editor gets the edit menu.
    Table.setContextMenuPolicy(Qt::DefaultContextMenu);
    EXPECT_TRUE(RightClick(editor));
    Hook->Menu()->hide();

    // With the hook switched off, even a plain line edit gets no edit menu.
    Hook->SetHookOn(false);
    EXPECT_FALSE(RightClick(&Password));
}
