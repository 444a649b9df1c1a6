// The contact list on a real X server (the xcb platform, the window shown
// and exposed): what is typed in the toolbar's box, its Cancel commands and
// the jump keys with Ctrl leave the list's highlight, the contact the page
// calls focused and the details pane on the same contact.
#include "tests/tools/ContactListFixture.h"
#include "tests/support/XTestInput.h"

#include <QtGui/QGuiApplication>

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

} // namespace ListHighlightXvfbTest
