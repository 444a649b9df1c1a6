#pragma once

#include <QtCore/QString>

enum TExitWindowsKind : int { ewkLogOff, ewkPowerOff, ewkReboot };

// Questions about the operating system. The version tests answer as on the
// newest system version the program knows (there is no older system here to
// work around); this program never runs as 32-bit code on a 64-bit system.
class TOSUtils
{
public:
    TOSUtils() = delete;

    static bool IsWinXP() { return true; }
    static bool IsWinVista() { return true; }
    static bool IsWin7() { return true; }
    static bool IsWin64() { return false; }
    // The login name of the user the program runs as; ADefault when it
    // cannot be read or is empty.
    static QString GetUserName(const QString &ADefault);
    // The program does not end the user's session or turn the computer off
    // here: always false.
    static bool ExitWindows(TExitWindowsKind AKind);
};
