/*
 * Finds, applies and remembers the program's skins, each a .skn file in the Skins folder beside
 * the executable. The user's choice lives in a per-user Skins.ini under the application data
 * folder, and a program-wide Skins.ini names the default. GetActiveSkinName falls back from the
 * user's choice to that default and then to the first skin by name. StartUp registers the skin
 * painter and tries the candidates in that order until one applies. ShutDown unregisters the
 * painter and frees the controller only when one exists.
 */
#include "ui/theme/KwDxSkins.h"

#include "foundation/app/AppInfo.h"
#include "platform/core/Exception.h"
#include "platform/ini/IniFile.h"
#include "ui/theme/KwSkinChangedEvent.h"
#include "ui/theme/KwSkinController.h"
#include "ui/theme/KwSkinFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcSkins, "qab.ui.skins")

const QString CSkinExt = QStringLiteral(".skn");
const QString CGeneral = QStringLiteral("General");

// A name counts as usable when its file exists; the file's content is not checked here.
bool SkinExists(const QString &AName)
{
    return !AName.isEmpty() && QFileInfo(TKwDxSkins::SkinFile(AName)).isFile();
}

QString ReadIni(const QString &AFile, const QString &AKey)
{
    // A missing file and a read error both give an empty string, which callers treat as "no
    // choice".
    if (!QFileInfo(AFile).isFile())
        return QString();
    try {
        TIniFile ini(AFile);
        return ini.ReadString(CGeneral, AKey, QString()).trimmed();
    } catch (const Exception &e) {
        qCWarning(lcSkins, "%s", qUtf8Printable(e.Message()));
        return QString();
    }
}
} // namespace

QString TKwDxSkins::SkinsPath()
{
    return TAppInfo::ExePath() + QStringLiteral("Skins/");
}

QString TKwDxSkins::SkinFile(const QString &AName)
{
    return SkinsPath() + AName + CSkinExt;
}

QString TKwDxSkins::UserSkinsIniFile()
{
    const QString folder = TAppInfo::AppDataPath() + QStringLiteral("Skins/");
    // The folder is created on every call, so a later write to the file has its folder in place.
    QDir().mkpath(folder);
    return folder + QStringLiteral("Skins.ini");
}

QStringList TKwDxSkins::GetSkinNames()
{
    QStringList names;
    // The list is sorted by name, so "first" means alphabetically first. completeBaseName keeps
    // inner dots, so "Dark.Blue.skn" gives "Dark.Blue".
    const QFileInfoList files =
        QDir(SkinsPath()).entryInfoList({QStringLiteral("*") + CSkinExt}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files)
        names << file.completeBaseName();
    return names;
}

QString TKwDxSkins::GetActiveSkinName()
{
    const QString chosen = ReadIni(UserSkinsIniFile(), QStringLiteral("Skin"));
    if (SkinExists(chosen))
        return chosen;
    const QString fallback = ReadIni(SkinsPath() + QStringLiteral("Skins.ini"), QStringLiteral("DefaultSkin"));
    if (SkinExists(fallback))
        return fallback;
    const QStringList names = GetSkinNames();
    return names.isEmpty() ? QString() : names.first();
}

void TKwDxSkins::SetActiveSkin(const QString &AName)
{
    // If loading or applying throws, nothing is written below, so a skin that fails is never
    // remembered as the user's choice.
    const TkwSkinFile skin = TkwSkinFile::Load(SkinFile(AName));
    TkwSkinController::Sole()->Apply(skin, AName);
    TkwSkinChangedEvent::SendToAllWindows();
    TIniFile ini(UserSkinsIniFile());
    ini.WriteString(CGeneral, QStringLiteral("Skin"), AName);
}

TkwSkinInfo *TKwDxSkins::GetSkinInfo()
{
    return &TkwSkinController::Sole()->SkinInfo();
}

void TKwDxSkins::StartUp()
{
    TkwSkinController::Sole()->RegisterPainter();
    // The active skin; when it cannot be read, the next one in the order of
    // the choice: the program's default skin, then every skin found.
    QStringList candidates;
    const QString active = GetActiveSkinName();
    if (active.isEmpty()) {
        qCInfo(lcSkins, "No skin in %s: the default look is used", qUtf8Printable(SkinsPath()));
        return;
    }
    candidates << active;
    const QString fallback = ReadIni(SkinsPath() + QStringLiteral("Skins.ini"), QStringLiteral("DefaultSkin"));
    if (SkinExists(fallback) && !candidates.contains(fallback))
        candidates << fallback;
    for (const QString &name : GetSkinNames())
        if (!candidates.contains(name))
            candidates << name;
    // The first skin that applies ends the loop. If every skin fails, each failure is logged and
    // the default look stays.
    for (const QString &name : std::as_const(candidates)) {
        try {
            SetActiveSkin(name);
            return;
        } catch (const Exception &e) {
            qCWarning(lcSkins, "The skin \"%s\" is not used: %s", qUtf8Printable(name), qUtf8Printable(e.Message()));
        }
    }
}

void TKwDxSkins::ShutDown()
{
    // Only when Sole(false) returns a controller is it unregistered, reset and freed; otherwise
    // shutting down does nothing.
    if (TkwSkinController *controller = TkwSkinController::Sole(false)) {
        controller->UnregisterPainter();
        controller->Reset();
        TkwSkinController::Free();
    }
}
