#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TInfoObjectClass;

// Which navigator pane a navigation group carries.
enum TCreateNavigatorKind : int {
    cnkNone,            // none: the null navigator
    cnkSingleInfoType,  // the folder tree of one record type
    cnkMultiInfoTypes,  // several record types, each with its folders
    cnkCalendars,
    cnkToday,
    cnkDiary,
    cnkAdvancedFind,    // the search pane
    cnkRecycleBin
};

// One row of the navigation groups' table: the group's name, its pane and
// record types.
struct TNavBarPanelInfo
{
    QString PanelName;
    TCreateNavigatorKind CreateNavigatorKind = cnkNone;
    const TInfoObjectClass *InfoClass = nullptr;  // single-type and diary panes
    QString InfoClassNames;                       // multi-type pane: "TPassword,TSoftRegCode,..."
};

// The twelve groups of the main window, in TNavBarPanelKind order.
const QList<TNavBarPanelInfo> &NavBarPanelInfos();
// The row of the group named APanelName; a name not in the table gets the
// row (its own name, cnkNone, no class, no names).
TNavBarPanelInfo GetNavBarPanelInfo(const QString &APanelName);
