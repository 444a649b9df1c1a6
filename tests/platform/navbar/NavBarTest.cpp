/*
 * Exercises TNavBar, a pane of TNavBarGroup entries with a button per visible group. The active
 * group's control and caption are shown, and groups beyond MaxVisibleGroups get small icon-only
 * buttons. TFourGroups builds a shown bar of four groups, each with a label. Each test drives the
 * bar through group calls, bar calls or button clicks. It then checks order, the active group,
 * button styles and the LayoutChanged, ActiveGroupChanged and CustomizationMenuRequested signals.
 */
#include "platform/graphics/ImageList.h"
#include "platform/navbar/NavBar.h"
#include "platform/navbar/NavBarGroup.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

// Maps groups to their object names, so order can be compared as a string list.
QStringList Names(const QList<TNavBarGroup *> &AGroups)
{
    QStringList result;
    for (const TNavBarGroup *group : AGroups)
        result << group->objectName();
    return result;
}

// A pane of four groups, each hosting a label.
struct TFourGroups
{
    TNavBar Bar;
    TNavBarGroup *Contacts;
    TNavBarGroup *Calendar;
    TNavBarGroup *Search;
    TNavBarGroup *RecycleBin;

    TFourGroups()
    {
        Bar.resize(200, 500);
        Contacts = Bar.AddGroup(QStringLiteral("pnlContact"), QStringLiteral("&Contacts"));
        Calendar = Bar.AddGroup(QStringLiteral("pnlCalendar"), QStringLiteral("Calendar"));
        Search = Bar.AddGroup(QStringLiteral("pnlAdvancedFind"), QStringLiteral("Search"));
        RecycleBin = Bar.AddGroup(QStringLiteral("pnlRecycleBin"), QStringLiteral("Recycle Bin"));
        // Each group gets a label as its control; DeleteGroup later destroys it.
        for (TNavBarGroup *group : {Contacts, Calendar, Search, RecycleBin})
            group->SetControl(new QLabel(group->Caption()));
        // Shown, so isVisible checks on the controls reflect what the bar hides or shows.
        Bar.show();
    }
};

} // namespace

TEST(NavBarTest, GroupsAreFoundByNameAndKeepTheirOrder)
{
    TFourGroups pane;
    TNavBar &bar = pane.Bar;
    EXPECT_EQ(bar.GroupByName(QStringLiteral("pnlAdvancedFind")), pane.Search);
    EXPECT_EQ(bar.GroupByName(QStringLiteral("pnlToday")), nullptr);
    // The spy starts after construction, so only layout changes from the two moves below count.
    QSignalSpy layout(&bar, &TNavBar::LayoutChanged);
    // Moving RecycleBin from 3 to 0 shifts Contacts, Calendar and Search to 1, 2 and 3. So Search
    // is already last when the clamped move runs.
    pane.RecycleBin->SetIndex(0);
    bar.MoveGroup(pane.Search, 99);  // clamped to the end
    EXPECT_EQ(Names(bar.VisibleGroups()),
              (QStringList{"pnlRecycleBin", "pnlContact", "pnlCalendar", "pnlAdvancedFind"}));
    EXPECT_EQ(pane.Contacts->Index(), 1);
    EXPECT_EQ(layout.count(), 1);  // the second move changed nothing

    // Hiding keeps the group in the bar (GroupCount stays 4) but drops it from VisibleGroups and
    // removes its button.
    pane.Calendar->SetVisible(false);
    EXPECT_EQ(Names(bar.VisibleGroups()), (QStringList{"pnlRecycleBin", "pnlContact", "pnlAdvancedFind"}));
    EXPECT_EQ(bar.ButtonOf(pane.Calendar), nullptr);
    EXPECT_EQ(bar.GroupCount(), 4);
    EXPECT_FALSE(bar.SetActiveGroup(pane.Calendar));  // hidden groups cannot be active
}

TEST(NavBarTest, TheActiveGroupShowsItsControlAndCaption)
{
    TFourGroups pane;
    TNavBar &bar = pane.Bar;
    EXPECT_EQ(bar.ActiveGroup(), pane.Contacts);  // the first one from the start
    // The header shows the caption without the & mnemonic marker: "&Contacts" becomes "Contacts".
    EXPECT_EQ(bar.Header()->text(), QStringLiteral("Contacts"));
    QSignalSpy changed(&bar, &TNavBar::ActiveGroupChanged);
    EXPECT_TRUE(bar.SetActiveGroup(pane.Search));
    EXPECT_TRUE(pane.Search->Active());
    // Only the active group's control is visible; the previous one, Contacts, is hidden.
    EXPECT_TRUE(pane.Search->Control()->isVisible());
    EXPECT_FALSE(pane.Contacts->Control()->isVisible());
    EXPECT_EQ(bar.Header()->text(), QStringLiteral("Search"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(bar.ButtonOf(pane.Search)->isChecked());
    EXPECT_FALSE(bar.ButtonOf(pane.Contacts)->isChecked());

    // Hiding the active group hands over to the first visible one.
    pane.Search->SetVisible(false);
    EXPECT_EQ(bar.ActiveGroup(), pane.Contacts);
    // A caption set while the group is hidden reaches the button it gets when shown again.
    pane.Search->SetCaption(QStringLiteral("Find"));
    pane.Search->SetVisible(true);
    EXPECT_EQ(bar.ButtonOf(pane.Search)->text(), QStringLiteral("Find"));
}

TEST(NavBarTest, AGroupChangeCanBeRefused)
{
    TFourGroups pane;
    TNavBar &bar = pane.Bar;
    bool allow = false;
    QList<TNavBarGroup *> asked;
    // Called with the group about to become active; returning false refuses the change.
    bar.OnActiveGroupChanging = [&](TNavBarGroup *AGroup) {
        asked << AGroup;
        return allow;
    };
    QSignalSpy changed(&bar, &TNavBar::ActiveGroupChanged);
    QTest::mouseClick(bar.ButtonOf(pane.Calendar), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, QList<TNavBarGroup *>{pane.Calendar});
    EXPECT_EQ(bar.ActiveGroup(), pane.Contacts);
    EXPECT_EQ(changed.count(), 0);
    // After a refused click, the clicked button is unchecked and the active group's button stays
    // checked, so check state follows the active group, not the click.
    EXPECT_FALSE(bar.ButtonOf(pane.Calendar)->isChecked());
    EXPECT_TRUE(bar.ButtonOf(pane.Contacts)->isChecked());

    allow = true;
    QTest::mouseClick(bar.ButtonOf(pane.Calendar), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.ActiveGroup(), pane.Calendar);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(bar.SetActiveGroup(pane.Calendar));  // already active: nobody asked
    EXPECT_EQ(asked.size(), 2);
}

TEST(NavBarTest, GroupsBeyondTheMaximumMoveToTheOverflowRow)
{
    TFourGroups pane;
    TNavBar &bar = pane.Bar;
    // Only Calendar gets image indices, so the icon check below is on its button.
    TImageList large(nullptr, 24, 24);
    TImageList small;
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::red);
    large.Add(QIcon(pixmap));
    small.Add(QIcon(pixmap));
    bar.SetLargeImages(&large);
    bar.SetSmallImages(&small);
    pane.Calendar->SetLargeImageIndex(0);
    pane.Calendar->SetSmallImageIndex(0);

    EXPECT_EQ(bar.LargeButtonCount(), 4);  // -1: all
    // With a maximum of 2, the first two visible groups, Contacts and Calendar, get
    // text-beside-icon buttons. The rest become icon-only, with the caption as tooltip.
    bar.SetMaxVisibleGroups(2);
    EXPECT_EQ(bar.LargeButtonCount(), 2);
    QToolButton *calendar = bar.ButtonOf(pane.Calendar);
    QToolButton *search = bar.ButtonOf(pane.Search);
    EXPECT_EQ(calendar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(calendar->text(), QStringLiteral("Calendar"));
    EXPECT_EQ(search->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(search->toolTip(), QStringLiteral("Search"));
    EXPECT_FALSE(calendar->icon().isNull());

    // Each ShowMoreButtons raises the large count by one, 2 to 3 and then to 4, where
    // MaxVisibleGroups reads -1.
    bar.ShowMoreButtons();
    EXPECT_EQ(bar.LargeButtonCount(), 3);
    bar.ShowMoreButtons();
    EXPECT_EQ(bar.MaxVisibleGroups(), -1);
    bar.ShowMoreButtons();  // all are large already
    EXPECT_EQ(bar.LargeButtonCount(), 4);
    // Six ShowFewerButtons starting from 4 stop at 0 rather than going negative.
    for (int i = 0; i < 6; ++i)
        bar.ShowFewerButtons();
    EXPECT_EQ(bar.LargeButtonCount(), 0);
    // A hidden group frees its large place for the next one.
    bar.SetMaxVisibleGroups(2);
    // With a maximum of 2 and Contacts hidden, Calendar and Search are the first two visible
    // groups, so Search turns large.
    pane.Contacts->SetVisible(false);
    EXPECT_EQ(bar.ButtonOf(pane.Search)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST(NavBarTest, TheCustomisationMenuIsAskedForAtItsButton)
{
    TFourGroups pane;
    QSignalSpy requested(&pane.Bar, &TNavBar::CustomizationMenuRequested);
    // The menu button is found by its object name among the bar's children.
    auto *menuButton = pane.Bar.findChild<QToolButton *>(QStringLiteral("navBarMenuButton"));
    ASSERT_NE(menuButton, nullptr);
    QTest::mouseClick(menuButton, Qt::LeftButton);
    EXPECT_EQ(requested.count(), 1);
}

TEST(NavBarTest, DeletingTheActiveGroupActivatesTheNextVisibleOne)
{
    TFourGroups pane;
    // QPointer becomes null when its widget is destroyed, which shows that DeleteGroup deletes the
    // control.
    QPointer<QWidget> control = pane.Contacts->Control();
    pane.Bar.DeleteGroup(pane.Contacts);
    EXPECT_TRUE(control.isNull());
    // Calendar was the next visible group after Contacts.
    EXPECT_EQ(pane.Bar.ActiveGroup(), pane.Calendar);
    EXPECT_EQ(pane.Bar.GroupCount(), 3);
}
