/*
 * Wrappers that show, hide and query toolbar and menu actions, ignoring nullptr.
 */
#include "foundation/KwDxBarUtils.h"

#include <QtGui/QAction>

bool TkwDxBarUtils::GetVisible(QAction *AItem)
{
    return AItem && AItem->isVisible();
}

void TkwDxBarUtils::SetVisible(QAction *AItem, bool AVisible)
{
    if (AItem)
        AItem->setVisible(AVisible);
}
