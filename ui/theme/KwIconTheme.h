#pragma once

#include <QtCore/QString>
#include <QtGui/QIcon>

#include <initializer_list>

class TImageList;

// The program's pictures: freedesktop icon names looked up in the Oxygen
// icon theme (installed with the program's packages), falling back to the
// desktop's own theme when Oxygen is not there.
class TkwIconTheme
{
public:
    TkwIconTheme() = delete;

    static QString ThemeName() { return QStringLiteral("oxygen"); }
    // Whether the Oxygen theme is installed in one of Qt's icon folders.
    static bool ThemeInstalled();
    // Makes Oxygen the icon theme of the application when it is installed
    // (once; later calls do nothing).
    static void Apply();
    // The icon of a freedesktop name; a null icon when no theme has it.
    static QIcon Icon(const QString &AName);
    // Appends one slot per name, in order, each with its icon (none when the
    // theme lacks the name, so the indexes after it keep their meaning).
    static void Fill(TImageList &AList, std::initializer_list<const char *> ANames);
};
