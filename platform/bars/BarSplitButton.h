#pragma once

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

// A split button of a toolbar: a click on the button runs the command, a
// click on its arrow drops down a menu of further commands. In a menu the
// same command shows as a sub-menu of those commands.
class TBarSplitButton
{
public:
    TBarSplitButton() = delete;

    // Gives AAction the drop-down menu ADropDown (not owned) and appends it
    // to the toolbar as a split button; answers the button (nullptr when
    // any argument is missing).
    static QToolButton *Add(QToolBar *ABar, QAction *AAction, QMenu *ADropDown);
};
