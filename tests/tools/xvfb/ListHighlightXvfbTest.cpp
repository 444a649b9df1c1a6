// The contact list on a real X server (the xcb platform, the window shown
// and exposed): what is typed in the toolbar's box, its Cancel commands and
// the jump keys with Ctrl leave the list's highlight, the contact the page
// calls focused and the details pane on the same contact.
#include "tests/tools/ContactListFixture.h"
#include "tests/support/EventWait.h"
#include "tests/support/XTestInput.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

#include <cstdlib>

namespace ListHighlightXvfbTest {

class ListHighlightXvfbTest : public ContactListTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under xvfb-run";
        ContactListTest::SetUpTestSuite();
    }
};

TEST_F(ListHighlightXvfbTest, TheBoxItsCancelCommandsAndTheJumpKeysKeepTheHighlightOnTheFocusedContact)
{
    ASSERT_NE(ShownContactList(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FMainForm));
    const int last = Numbered.last();
    RunSteps({
        {"a click on Bob", [&] { ClickRow(Bob); }, Bob},
        // Typed as a person types: the list follows each key.
        {"Filter \"A\"",
         [&] {
             Command("actEditInfoFilter");
             TypeInBox(QStringLiteral("A"));
         },
         Aaron},
        {"Filter \"Al\"", [&] { TypeInBox(QStringLiteral("l")); }, Alice},
        {"Filter chosen again", [&] { Command("actEditInfoFilter"); }, Alice},
        {"Cancel Filter", [&] { Command("actEditInfoCancelFilter"); }, Alice},
        {"Locate \"Bo\"",
         [&] {
             Command("actEditInfoLocate");
             TypeInBox(QStringLiteral("Bo"));
         },
         Bob},
        {"Cancel Locate", [&] { Command("actEditInfoCancelLocate"); }, Bob},
        {"Ctrl+End", [&] { PressOnList(Qt::Key_End, Qt::ControlModifier); }, last},
        {"Ctrl+Home", [&] { PressOnList(Qt::Key_Home, Qt::ControlModifier); }, Aaron},
        // Where the page of rows ends.
        {"Ctrl+Page Down", [&] { PressOnList(Qt::Key_PageDown, Qt::ControlModifier); }, NullID},
        {"Ctrl+End again", [&] { PressOnList(Qt::Key_End, Qt::ControlModifier); }, last},
    });
    // Held for a capture of the screen by hand (QAB_XVFB_HOLD_MS).
    if (const char *hold = std::getenv("QAB_XVFB_HOLD_MS"))
        QTest::qWait(std::atoi(hold));

    // Enter opens the contact highlighted.
    PressOnList(Qt::Key_Return);
    EXPECT_EQ(OpenInEditors().join(u'|').toStdString(), NameOf(last).toStdString());
}

// A contact clicked further down, Filter chosen, then the box clicked and a
// letter typed with the server's own mouse and keyboard events, which lists
// another contact alone: that contact is highlighted and shown. (Typed this
// way the selection is gone already when the list reads its rows anew.)
class FilterBoxXvfbTest : public ListHighlightXvfbTest
{};

TEST_F(FilterBoxXvfbTest, AFilterTypedIntoTheClickedBoxHighlightsTheOneContactItLeaves)
{
    ASSERT_NE(ShownContactList(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FMainForm));
    FMainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FMainForm));
    const TXTestInput input;
    ASSERT_TRUE(input.Available()) << "the X server takes no XTest input";
    const auto clickRow = [&](int AKey) {
        QAbstractItemView *site = View()->Site();
        const QModelIndex index = View()->SiteIndex(RowOf(AKey), 0);
        site->scrollTo(index);
        Settle();
        input.Click(site->viewport()->mapToGlobal(site->visualRect(index).center()));
        Settle();
    };
    RunSteps({
        {"a click on Name 050", [&] { clickRow(Numbered.at(50)); }, Numbered.at(50)},
        {"Filter \"B\" typed into the clicked box",
         [&] {
             Command("actEditInfoFilter");
             input.Click(FMainForm->cbiLocateOrFilterText->lineEdit());
             input.Type(QStringLiteral("B"));
             Settle();
         },
         Bob},
        {"Filter \"Bo\"",
         [&] {
             input.Type(QStringLiteral("o"));
             Settle();
         },
         Bob},
        {"a click on Bob", [&] { clickRow(Bob); }, Bob},
    });
}

// Contacts highlighted with a click and a Shift+click, then a plain click on
// the name of one of them, all with the server's own mouse and keyboard
// events: that contact alone is highlighted and shown, and nothing is
// edited; a click on its name once more edits it in place.
class ClickInSelectionXvfbTest : public ListHighlightXvfbTest
{};

TEST_F(ClickInSelectionXvfbTest, AClickInsideASelectionOfSeveralLeavesThatContactAloneHighlighted)
{
    ASSERT_NE(ShownContactList(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FMainForm));
    FMainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FMainForm));
    const TXTestInput input;
    ASSERT_TRUE(input.Available()) << "the X server takes no XTest input";
    const auto clickName = [&](int AKey, Qt::KeyboardModifiers AModifiers = {}) {
        const QModelIndex index = NameIndex(AKey);
        QAbstractItemView *site = View()->Site();
        site->scrollTo(index);
        Settle();
        input.Click(site->viewport()->mapToGlobal(site->visualRect(index).center()), AModifiers);
        // No click that follows makes a double click of it, and the list
        // edits a clicked cell only once none can follow.
        QTest::qWait(QApplication::doubleClickInterval() + 200);
        Settle();
    };
    const int clicked = Numbered.at(1);
    RunSteps({
        {"a click on Bob", [&] { clickName(Bob); }, Bob},
        {"a click on Name 001", [&] { clickName(clicked); }, clicked},
    });
    clickName(Numbered.at(3), Qt::ShiftModifier);
    ASSERT_EQ(View()->SelectedRecordCount(), 3);  // Name 001 to Name 003
    clickName(Bob, Qt::ShiftModifier);
    ASSERT_EQ(View()->SelectedRecordCount(), 3);  // Bob to Name 001
    clickName(Numbered.at(3), Qt::ControlModifier);
    ASSERT_EQ(View()->SelectedRecordCount(), 4);
    EXPECT_EQ(CellEditor(), nullptr);

    RunSteps({{"a click inside the selection", [&] { clickName(Numbered.at(0)); }, Numbered.at(0)}});
    EXPECT_EQ(CellEditor(), nullptr);
    clickName(Numbered.at(0));
    ASSERT_TRUE(WaitUntil([&] { return CellEditor() != nullptr; }));
    auto *edit = qobject_cast<QLineEdit *>(CellEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), NameOf(Numbered.at(0)).toStdString());
}

} // namespace ListHighlightXvfbTest
