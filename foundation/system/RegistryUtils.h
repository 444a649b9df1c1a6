#pragma once

#include <QtCore/QString>

// The entries this program keeps in the registry stand-in: an INI file
// ("Registry.ini" in the maker's data folder) whose sections are the keys.
// Only the start-with-login entry of older installations lives there (the
// Run key: one value per program, named after the program file without
// folder and extension, holding its path); the program starts with the login
// through an autostart launcher instead (see TOptions::RunOnWindowsStartup).
class TRegistryUtils
{
public:
    TRegistryUtils() = delete;

    // The registry stand-in's file.
    static QString RegistryFile();
    // The section of the Run key.
    static QString RunKey();

    // True when the Run key holds a non-empty value of the program's name.
    static bool GetRunOnWindowsStartup(const QString &AExeFile);
    // Writes the value (the path as given) or deletes it; errors are swallowed.
    static void SetRunOnWindowsStartup(const QString &AExeFile, bool ASet);
    // True when the Run key can be written: the program's value is written
    // back with its own data when it exists, else deleted; false when that
    // fails.
    static bool CanSetRunOnWindowsStartup(const QString &AExeFile);
};
