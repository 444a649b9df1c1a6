#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QMenu;
class TBarActionList;
class TNavBar;

// Which modules and commands this edition, the address book, offers: the
// contact, search and recycle-bin groups of the navigation bar (the other
// nine are hidden and not offered for customisation), the file password but
// no module passwords, saving a copy for the companion application under its
// own name, and no global search, holiday import or password generator.
// Applied once when the main window is made, before it listens to group
// changes; the caption of the companion-file command again after every
// language change.
class TMainFormModuleConfig
{
public:
    TMainFormModuleConfig() = delete;

    // Shows the edition's groups, hides the others and makes the contact
    // group active; sets the commands as above (those the list holds).
    static void Apply(TNavBar &ANavBar, TBarActionList &AActions, QMenu *AFilePasswordProtection);
    // The companion-file command's caption with every "QuelmarinPIM"
    // (letter case ignored) replaced by the companion application's name,
    // "Morkepane".
    static void ApplyCaptions(TBarActionList &AActions);
    static QString CompanionCaption(const QString &ACaption);
    // Whether the edition offers the group (the others cannot be shown by
    // the user).
    static bool GroupOffered(const QString &AGroupName);
    // The commands hidden on every page change: the contact-related New
    // commands and the calendar's New Diary Entry.
    static const QStringList &CommandsHiddenOnPageChange();
};
