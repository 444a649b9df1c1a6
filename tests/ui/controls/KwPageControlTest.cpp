// A page change can be refused while the old page is still current, whichever
// way the user asks for it.
#include "ui/controls/KwPageControl.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

#include <vector>

namespace KwPageControlTest {

// A shown three-page control whose OnPageChanging records each request and the index that is
// current while it is asked, then answers with FAllow; OnChange records every page reached.
class KwPageControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *caption : {"General", "Attachments", "Recurrence"})
            FPages.push_back(new QLabel(QString::fromLatin1(caption)));
        for (QWidget *page : FPages)
            FControl.addTab(page, static_cast<QLabel *>(page)->text());
        FControl.OnPageChanging = [this](int AFrom, int ATo, bool &AAllow) {
            FAsked.push_back({AFrom, ATo});
            // Kept so that the tests can check the old page is still current while the handler
            // decides.
            FCurrentWhileAsked = FControl.currentIndex();
            AAllow = FAllow;
        };
        FControl.OnChange = [this](int APage) { FChanged.push_back(APage); };
        FControl.resize(400, 200);
        FControl.show();
    }

    TkwPageControl FControl;
    std::vector<QWidget *> FPages;
    std::vector<std::pair<int, int>> FAsked;
    std::vector<int> FChanged;
    int FCurrentWhileAsked = -1;
    bool FAllow = true;
};

TEST_F(KwPageControlTest, ARefusedChangeKeepsTheOldPageWhicheverWayItIsAsked)
{
    struct TCase { const char *Name; std::function<void(TkwPageControl &)> Ask; };
    const std::vector<TCase> cases = {
        {"SetActivePage", [](TkwPageControl &c) { c.SetActivePage(2); }},
        {"click on the tab", [](TkwPageControl &c) {
             // Clicks the centre of the third tab's rectangle on the tab bar.
             QTest::mouseClick(c.tabBar(), Qt::LeftButton, {}, c.tabBar()->tabRect(2).center());
         }},
        {"Ctrl+Tab", [](TkwPageControl &c) { QTest::keyClick(&c, Qt::Key_Tab, Qt::ControlModifier); }},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Name);
        // Each case starts from page 0; the records are cleared after that call, since moving to
        // page 0 may itself be asked and recorded.
        FControl.SetActivePage(0);
        FAsked.clear();
        FChanged.clear();
        FAllow = false;
        item.Ask(FControl);
        ASSERT_EQ(FAsked.size(), 1u);
        EXPECT_EQ(FAsked[0].first, 0);
        EXPECT_EQ(FCurrentWhileAsked, 0);
        EXPECT_EQ(FControl.currentIndex(), 0);
        EXPECT_EQ(FControl.currentWidget(), FPages[0]);
        // A refused change keeps the old index and widget and fires no OnChange.
        EXPECT_TRUE(FChanged.empty());

        FAllow = true;
        FAsked.clear();
        item.Ask(FControl);
        ASSERT_EQ(FAsked.size(), 1u);
        EXPECT_EQ(FCurrentWhileAsked, 0);
        // Ctrl+Tab may reach a page other than 2, so the check is only that the page moved and
        // that OnChange reported exactly the new index.
        EXPECT_NE(FControl.currentIndex(), 0);
        EXPECT_EQ(FChanged, std::vector<int>{FControl.currentIndex()});
    }
}

TEST_F(KwPageControlTest, HidingTheCurrentPageMovesToTheFirstVisibleOne)
{
    FControl.SetActivePage(2);
    FAsked.clear();
    // Hiding the current page moves to the first visible page, 0, through a single OnPageChanging
    // request.
    FControl.SetPageVisible(FPages[2], false);
    EXPECT_EQ(FControl.currentIndex(), 0);
    EXPECT_FALSE(FControl.IsPageVisible(FPages[2]));
    EXPECT_EQ(FAsked.size(), 1u);
    FControl.SetPageVisible(FPages[2], true);
    EXPECT_TRUE(FControl.IsPageVisible(FPages[2]));
    // Showing the page again does not switch back to it.
    EXPECT_EQ(FControl.currentIndex(), 0);
}

} // namespace KwPageControlTest
