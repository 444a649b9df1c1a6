#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

// A freedesktop ".desktop" file of type Application: the desktop's form of a
// shell link (desktop, applications menu, autostart) and of the program that
// opens a kind of file.
class TDesktopEntry
{
public:
    QString Name;
    QString Program;        // full path of the program to run
    QStringList Arguments;  // passed to it one by one, never through a shell
    QString WorkingFolder;  // empty: none
    // Appended after the program's arguments as it stands ("%f": the file
    // that is opened); empty for none.
    QString FieldCode;
    QStringList MimeTypes;
    bool NoDisplay = false;

    // The "Exec" value: every argument quoted where the format asks for it,
    // "%" doubled, then escaped as a string value.
    QString ExecValue() const;
    // The file's text.
    QString Text() const;
    // Replaces the file safely (TSafeSave) and makes it executable, as the
    // desktop wants of launchers; false on any error.
    bool Save(const QString &AFileName) const;

    // Reads the group "Desktop Entry" of a file; false when the file is
    // missing, or no launcher of type Application with an "Exec" value.
    // Program and Arguments are read back from "Exec" (field codes dropped).
    static bool Load(const QString &AFileName, TDesktopEntry &AEntry);
    // One argument as the "Exec" value holds it (before the string escape).
    static QString QuoteArgument(const QString &AArgument);
};
