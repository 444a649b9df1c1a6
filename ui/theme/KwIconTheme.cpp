/*
 * Looks up the program's icons by freedesktop name in the theme that ThemeName answers. Apply
 * first adds any missing freedesktop icon folders to Qt's search paths. It then checks that an
 * index.theme for the theme exists in one of those folders, and only then makes it the
 * application's theme, keeping the earlier one as fallback. Icon calls Apply before each lookup,
 * and Fill goes through Icon, so the first icon asked for sets the theme up.
 */
#include "ui/theme/KwIconTheme.h"

#include "platform/graphics/ImageList.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

namespace {
// Qt's icon folders plus the freedesktop ones ("icons" in every data folder,
// "~/.icons"), which some platform plugins leave out.
void AddFreedesktopIconFolders()
{
    // Folders are only appended, so Qt's own folders keep their precedence; setThemeSearchPaths
    // runs only when at least one folder was added.
    QStringList paths = QIcon::themeSearchPaths();
    QStringList wanted{QDir::homePath() + QStringLiteral("/.icons")};
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        wanted << QDir::cleanPath(data + QStringLiteral("/icons"));
    bool changed = false;
    for (const QString &path : std::as_const(wanted)) {
        if (!paths.contains(path) && QFileInfo(path).isDir()) {
            paths << path;
            changed = true;
        }
    }
    if (changed)
        QIcon::setThemeSearchPaths(paths);
}
} // namespace

bool TkwIconTheme::ThemeInstalled()
{
    AddFreedesktopIconFolders();
    const QStringList paths = QIcon::themeSearchPaths();
    for (const QString &path : paths)
        if (QFileInfo::exists(path + QLatin1Char('/') + ThemeName() + QStringLiteral("/index.theme")))
            return true;
    return false;
}

void TkwIconTheme::Apply()
{
    // The flag is set before the installed check, so a missing theme is not searched for again on
    // later calls.
    static bool applied = false;
    if (applied)
        return;
    applied = true;
    if (!ThemeInstalled())
        return;
    const QString previous = QIcon::themeName();
    QIcon::setThemeName(ThemeName());
    // A fallback that is already set is kept; otherwise the theme in use before, or "hicolor" when
    // there was none, answers the names the new theme lacks.
    if (QIcon::fallbackThemeName().isEmpty())
        QIcon::setFallbackThemeName(previous.isEmpty() ? QStringLiteral("hicolor") : previous);
}

QIcon TkwIconTheme::Icon(const QString &AName)
{
    Apply();
    return QIcon::fromTheme(AName);
}

void TkwIconTheme::Fill(TImageList &AList, std::initializer_list<const char *> ANames)
{
    for (const char *name : ANames) {
        const QString text = QString::fromLatin1(name);
        // The name also becomes the slot's text; a null icon still takes a slot, so each name has
        // exactly one index.
        AList.Add(Icon(text), text);
    }
}
