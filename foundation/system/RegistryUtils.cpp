/*
 * Keeps the Run key as a section of an INI file, one value per program named after its file name
 * without folder and extension. Every call opens its own TIniFile on RegistryFile, so nothing is
 * held between calls.
 */
#include "foundation/system/RegistryUtils.h"

#include "foundation/files/FileUtils.h"
#include "platform/core/Exception.h"
#include "platform/ini/IniFile.h"

#include <QtCore/QFileInfo>

namespace {

QString ValueName(const QString &AExeFile)
{
    return TFileUtils::ExtractFileNameOnly(AExeFile);
}

} // namespace

QString TRegistryUtils::RegistryFile()
{
    return TFileUtils::GetQuelmarinSoftwareDataPath() + QStringLiteral("Registry.ini");
}

QString TRegistryUtils::RunKey()
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
}

bool TRegistryUtils::GetRunOnWindowsStartup(const QString &AExeFile)
{
    const QString name = ValueName(AExeFile);
    // An empty value counts as not set, like an absent one.
    return !name.isEmpty() && !TIniFile(RegistryFile()).ReadString(RunKey(), name, QString()).isEmpty();
}

void TRegistryUtils::SetRunOnWindowsStartup(const QString &AExeFile, bool ASet)
{
    const QString name = ValueName(AExeFile);
    // A path with no file-name part is ignored.
    if (name.isEmpty())
        return;
    try {
        TIniFile registry(RegistryFile());
        if (ASet)
            registry.WriteString(RunKey(), name, AExeFile);
        else
            registry.DeleteKey(RunKey(), name);
    } catch (const Exception &) {
    }
}

bool TRegistryUtils::CanSetRunOnWindowsStartup(const QString &AExeFile)
{
    const QString name = ValueName(AExeFile);
    if (name.isEmpty())
        return false;
    try {
        TIniFile registry(RegistryFile());
        if (registry.ValueExists(RunKey(), name)) {
            // The existing value is written back unchanged; a failed write raises an Exception and
            // gives false below.
            registry.WriteString(RunKey(), name, registry.ReadString(RunKey(), name, QString()));
            return true;
        }
        // Deleting an absent value writes nothing: the file would be replaced
        // in its folder, so that must be writable, and the file itself.
        const QFileInfo file(RegistryFile());
        // An absent file is fine as long as its folder can be written.
        return QFileInfo(file.absolutePath()).isWritable() && (!file.exists() || file.isWritable());
    } catch (const Exception &) {
        return false;
    }
}
