/*
 * Turns an action into a toolbar split button: the toolbar makes a QToolButton for the action, and
 * MenuButtonPopup gives it a separate arrow for the menu.
 */
#include "platform/bars/BarSplitButton.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

QToolButton *TBarSplitButton::Add(QToolBar *ABar, QAction *AAction, QMenu *ADropDown)
{
    if (!ABar || !AAction || !ADropDown)
        return nullptr;
    AAction->setMenu(ADropDown);
    ABar->addAction(AAction);
    auto *button = qobject_cast<QToolButton *>(ABar->widgetForAction(AAction));
    if (button)
        button->setPopupMode(QToolButton::MenuButtonPopup);
    return button;
}
