/*
 * Lists the navigation pane's menu commands and the help commands as one constant table, exposed
 * read-only by MainFormHelpCommandInfos.
 */
#include "shell/mainform/MainFormCommandInfo.h"

namespace {

using HelpCmd = TMainFormCommandInfo;

// The table mixes the NavBar and Help categories, since a row's category comes from its second
// string and not from the table it sits in. Only actHelpVisitCompanyWebsite carries cfHidden.
const TMainFormCommandInfo CHelpCommands[] = {
    // The navigation pane's own menu.
    {"actNavBarShowMoreButtons", "NavBar", "Show &More Buttons", "", 0, -1},
    {"actNavBarShowFewerButtons", "NavBar", "Show &Fewer Buttons", "", 0, -1},
    {"actNavBarOptions", "NavBar", "Navigation Pane &Options...", "", 0, 38},
    // Help.
    {"actHelpContents", "Help", "&Help", "F1", 0, 16},
    {"actHelpTipOfTheDay", "Help", "&Tip of the Day", "", 0, 62},
    {"actHelpCheckForSoftUpdates", "Help", "&Check for Updates...", "", 0, 15},
    {"actHelpVisitCompanyWebsite", "Help", "Visit &Quelmarin Software Home Page", "", 0, 41, HelpCmd::cfHidden},
    {"actHelpVisitSoftwareWebsite", "Help", "&Visit Home Page", "", 0, 41},
    {"actHelpOnlineHelp", "Help", "&Online Help", "", 0, 41},
    {"actHelpSendEmailToAuthor", "Help", "Contact &Us...", "", 0, 40},
    {"actHelpAbout", "Help", "&About...", "", 0, 17},
};

} // namespace

std::span<const TMainFormCommandInfo> MainFormHelpCommandInfos()
{
    return CHelpCommands;
}
