/*
 * Checks how TUserRights applies a right to widgets, actions and toolbar actions. The second
 * argument grants or withdraws the right. With the third argument set, an element that is already
 * off stays off, so the right can only switch elements off. Without the right, every element goes
 * off, and null entries in the list are passed over.
 */
#include "records/users/UserRights.h"

#include <QtGui/QAction>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

TEST(UserRightsControlsTest, ARightSwitchesElementsOnOrOffAndACheckFirstOnlyOff)
{
    QWidget window;
    auto *on = new QPushButton(&window);
    auto *off = new QPushButton(&window);
    off->setEnabled(false);
    // Given: both as asked. Checked first: a disabled control stays disabled.
    TUserRights::SetControlsEnabled({on, off, nullptr}, true, true);
    EXPECT_TRUE(on->isEnabled());
    EXPECT_FALSE(off->isEnabled());
    TUserRights::SetControlsEnabled({on, off}, true, false);
    EXPECT_TRUE(off->isEnabled());
    TUserRights::SetControlsEnabled({on, off}, false, true);
    EXPECT_FALSE(on->isEnabled());
    EXPECT_FALSE(off->isEnabled());

    // Visibility of controls of a window that is not shown yet: their own flag.
    off->setVisible(false);
    TUserRights::SetControlsVisible({on, off}, true, true);
    // isHidden reads the widget's own flag; isVisible would be false for every child of a window
    // that is not shown.
    EXPECT_FALSE(on->isHidden());
    EXPECT_TRUE(off->isHidden());

    QAction shown(QStringLiteral("Shown"));
    QAction hidden(QStringLiteral("Hidden"));
    hidden.setVisible(false);
    QAction disabled(QStringLiteral("Disabled"));
    disabled.setEnabled(false);
    TUserRights::SetActionsEnabled({&shown, &disabled}, true, true);
    EXPECT_TRUE(shown.isEnabled());
    EXPECT_FALSE(disabled.isEnabled());
    TUserRights::SetActionsVisible({&shown, &hidden}, true, true);
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(hidden.isVisible());

    QToolBar bar;
    bar.addAction(&shown);
    bar.addAction(&hidden);
    // The toolbar items are its actions, so it is their own visibility that changes.
    TUserRights::SetDxBarItemsVisible({&shown, &hidden}, true, true);
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(hidden.isVisible());
    TUserRights::SetDxBarItemsVisible({&shown, &hidden}, false, false);
    EXPECT_FALSE(shown.isVisible());
}

} // namespace
