/*
 * Forwards Popup to a linked QMenu held through a QPointer, so a destroyed menu turns Popup into a
 * no-op.
 */
#include "ui/controls/KwDxPopupMenu.h"

#include <QtWidgets/QMenu>

TkwDxPopupMenu::TkwDxPopupMenu(QObject *AOwner, const QString &AName)
    : QObject(AOwner)
{
    setObjectName(AName);
}

void TkwDxPopupMenu::SetDxPopupMenu(QMenu *AMenu)
{
    FMenu = AMenu;
}

void TkwDxPopupMenu::Popup(int AX, int AY)
{
    if (FMenu)
        FMenu->popup(QPoint(AX, AY));
}
