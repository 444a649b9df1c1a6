/*
 * Looks a group up in a navigation bar by its object name, ignoring letter case, and answers the
 * first match or nullptr.
 */
#include "shell/mainform/KwDxNavBarUtils.h"

#include "platform/navbar/NavBar.h"
#include "platform/navbar/NavBarGroup.h"

TNavBarGroup *TkwDxNavBarUtils::FindNavBarGroup(const TNavBar *ANavBar, const QString &AGroupName)
{
    for (int i = 0; ANavBar && i < ANavBar->GroupCount(); ++i) {
        TNavBarGroup *group = ANavBar->Group(i);
        if (group->objectName().compare(AGroupName, Qt::CaseInsensitive) == 0)
            return group;
    }
    return nullptr;
}
