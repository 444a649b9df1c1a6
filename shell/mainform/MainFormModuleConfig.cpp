/*
 * Configures the main window for the enabled modules: it shows the navigation bar groups whose
 * name matches an active panel kind, hides the others, and sets the visibility and one caption of
 * a few commands. Apply works in three passes over the groups: it shows the offered groups,
 * activates pnlContact, then hides the groups that are not offered. PanelKindOf turns a group name
 * into its index in NavBarPanelInfos(), and that index is used as a TNavBarPanelKind for TVxUtils.
 * CommandsHiddenOnPageChange returns a fixed list of command names for other code to use.
 */
#include "shell/mainform/MainFormModuleConfig.h"

#include "datafile/VxUtils.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/navbar/NavBar.h"
#include "platform/navbar/NavBarGroup.h"
#include "shell/workpage/NavBarPanelInfo.h"

#include <QtWidgets/QMenu>

namespace {

void SetVisible(TBarActionList &AActions, const char *AName, bool AVisible)
{
    if (TBarAction *action = AActions.ActionByName(QString::fromLatin1(AName)))
        action->setVisible(AVisible);
}

// A group's kind is the index of the first panel info whose PanelName equals the group name, or -1
// if none match.
int PanelKindOf(const QString &AGroupName)
{
    const QList<TNavBarPanelInfo> &infos = NavBarPanelInfos();
    for (int kind = 0; kind < infos.size(); ++kind) {
        if (infos.at(kind).PanelName == AGroupName)
            return kind;
    }
    return -1;
}

} // namespace

void TMainFormModuleConfig::Apply(TNavBar &ANavBar, TBarActionList &AActions, QMenu *AFilePasswordProtection)
{
    // Showing the offered groups first keeps a group active throughout.
    for (int i = 0; i < ANavBar.GroupCount(); ++i) {
        TNavBarGroup *group = ANavBar.Group(i);
        if (GroupOffered(group->objectName()))
            group->SetVisible(true);
    }
    ANavBar.SetActiveGroup(ANavBar.GroupByName(QStringLiteral("pnlContact")));
    for (int i = 0; i < ANavBar.GroupCount(); ++i) {
        TNavBarGroup *group = ANavBar.Group(i);
        if (!GroupOffered(group->objectName()))
            group->SetVisible(false);
    }

    SetVisible(AActions, "actFilePassword", true);
    // The password protection sub-menu is hidden through its menuAction. A null menu is skipped.
    if (AFilePasswordProtection)
        AFilePasswordProtection->menuAction()->setVisible(false);
    SetVisible(AActions, "actFileSaveAsQuelmarinPIMFile", true);
    ApplyCaptions(AActions);
    // Global search is disabled as well as hidden.
    if (TBarAction *globalSearch = AActions.ActionByName(QStringLiteral("actToolsGlobalSearch"))) {
        globalSearch->setVisible(false);
        globalSearch->setEnabled(false);
    }
    SetVisible(AActions, "actToolsImportHolidays", false);
    SetVisible(AActions, "actToolsPasswordGenerator", false);
}

void TMainFormModuleConfig::ApplyCaptions(TBarActionList &AActions)
{
    if (TBarAction *action = AActions.ActionByName(QStringLiteral("actFileSaveAsQuelmarinPIMFile")))
        action->setText(CompanionCaption(action->text()));
}

QString TMainFormModuleConfig::CompanionCaption(const QString &ACaption)
{
    // The copy has each occurrence of the first name replaced by the second, ignoring case. A
    // caption without it comes back unchanged.
    QString caption = ACaption;
    return caption.replace(QStringLiteral("QuelmarinPIM"), QStringLiteral("Morkepane"), Qt::CaseInsensitive);
}

bool TMainFormModuleConfig::GroupOffered(const QString &AGroupName)
{
    const int kind = PanelKindOf(AGroupName);
    // Unknown group names (kind -1) are never offered, and TVxUtils is not asked about them.
    return kind >= 0 && TVxUtils::GetNavBarPanelActive(static_cast<TNavBarPanelKind>(kind));
}

const QStringList &TMainFormModuleConfig::CommandsHiddenOnPageChange()
{
    // The list is built once, on the first call, and every call returns a reference to that same
    // list.
    static const QStringList names = {
        QStringLiteral("actActionContactNewEvent"), QStringLiteral("actActionContactNewTask"),
        QStringLiteral("actActionContactNewDiary"), QStringLiteral("actActionContactNewNote"),
        QStringLiteral("actCalendarViewActionNewDiary")};
    return names;
}
