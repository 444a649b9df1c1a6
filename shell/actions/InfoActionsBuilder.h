#pragma once

class QAction;
class TBarActionList;
class TBarItemLinks;
class TInfoObject;
class QWidget;

// Puts the quick actions of a record into a menu after one of its
// separators, and into the action list of the menu's window (its
// TBarActionList named "alMain"), so that their shortcuts work in the whole
// window. The items linked after the separator are the builder's own: each
// build frees those of the previous one, and freeing an item frees its
// action, which leaves the window's list with it.
class TInfoActionsBuilder
{
public:
    TInfoActionsBuilder() = delete;

    // Clears, then builds the actions of the record (nullptr, or a record
    // not on a row, only clears).
    static void BuildInfoActions(TInfoObject *AInfoObject, TBarItemLinks &AParentItem, QAction *ASepItem);
    // Frees every item linked after the separator, the last first; nothing
    // when the separator is the last link or not linked here.
    static void ClearInfoActions(TBarItemLinks &AParentItem, QAction *ASepItem);

    // The window's action list of the menu: the "alMain" list of the menu or
    // of the first widget above it that has one; nullptr when none.
    static TBarActionList *FindMainActionList(QWidget *AMenu);
};
