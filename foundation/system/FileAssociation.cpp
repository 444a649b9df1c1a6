/*
 * Registers a file extension with the freedesktop desktop for one program. Create writes a
 * shared-mime-info package declaring a MIME type for *.<extension> and a hidden launcher that
 * opens such files with the program. It then sets that launcher as the default in mimeapps.list
 * and starts the desktop's cache-update tools. Create, Delete and Exists all derive their paths
 * from MimePackageFile and LauncherFile. An empty path, from an unknown folder or an empty name or
 * extension, makes Create do nothing and Exists false.
 */
#include "foundation/system/FileAssociation.h"

#include "foundation/system/DesktopEntry.h"
#include "foundation/files/FileUtils.h"
#include "platform/core/SafeSave.h"
#include "platform/ini/IniFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

namespace {

const QString DefaultApplications = QStringLiteral("Default Applications");

QString XmlEscaped(const QString &AText)
{
    return AText.toHtmlEscaped();
}

// Letters, digits, "-", "+" and "." are kept in a MIME type; others become "-".
QString MimeName(const QString &AText)
{
    QString result = AText.toLower();
    for (QChar &c : result) {
        // Non-ASCII letters and digits also become "-"; "My App" gives "my-app".
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'+' && c != u'.')
            c = u'-';
    }
    return result;
}

QString MimeAppsList()
{
    const QString config = TFileUtils::GetSpecialFolderPath(sfAppData);
    return config.isEmpty() ? QString() : config + QStringLiteral("/mimeapps.list");
}

} // namespace

// A leading dot is dropped and the extension lower-cased, so ".XYZ" and "xyz" give the same
// association.
TFileAssociation::TFileAssociation(const QString &AFileExt, const QString &ACommandFile)
    : FExtension((AFileExt.startsWith(u'.') ? AFileExt.mid(1) : AFileExt).toLower())
    , FCommandFile(QFileInfo(ACommandFile).absoluteFilePath())
    , FProgramName(TFileUtils::ExtractFileNameOnly(ACommandFile))
{
}

QString TFileAssociation::MimeType() const
{
    // For example, program Book and extension xyz give application/x-book-xyz.
    return QStringLiteral("application/x-%1-%2").arg(MimeName(FProgramName), MimeName(FExtension));
}

QString TFileAssociation::MimePackageFile() const
{
    const QString data = TFileUtils::GetSpecialFolderPath(sfLocalAppData);
    if (data.isEmpty() || FExtension.isEmpty() || FProgramName.isEmpty())
        return QString();
    return data + QStringLiteral("/mime/packages/%1-%2.xml").arg(MimeName(FProgramName), MimeName(FExtension));
}

QString TFileAssociation::LauncherFile() const
{
    const QString applications = TFileUtils::GetSpecialFolderPath(sfStartMenu);
    if (applications.isEmpty() || FProgramName.isEmpty())
        return QString();
    // The launcher's name depends only on the program, so every extension of one program uses the
    // same launcher file.
    return applications + u'/' + FProgramName + QStringLiteral("File.desktop");
}

QString TFileAssociation::MimePackageText() const
{
    // Escaping keeps &, <, > and quotes in the names from breaking the XML.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>%2 file</comment>\n"
                          "    <glob pattern=\"*.%3\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(XmlEscaped(MimeType()), XmlEscaped(FProgramName), XmlEscaped(FExtension));
}

void TFileAssociation::Create() const
{
    const QString package = MimePackageFile();
    const QString launcher = LauncherFile();
    if (package.isEmpty() || launcher.isEmpty())
        return;
    QDir().mkpath(QFileInfo(package).absolutePath());
    TSafeSave::TryWriteFile(package, MimePackageText().toUtf8());

    TDesktopEntry entry;
    // Loading an existing launcher keeps its name and the MIME types that other extensions already
    // added. The fields below are then reset so that it opens the file given by %f.
    if (!TDesktopEntry::Load(launcher, entry)) {
        entry = TDesktopEntry();
        entry.Name = FProgramName;
    }
    entry.Program = FCommandFile;
    entry.Arguments.clear();
    entry.FieldCode = QStringLiteral("%f");
    entry.WorkingFolder.clear();
    entry.NoDisplay = true;
    if (!entry.MimeTypes.contains(MimeType()))
        entry.MimeTypes << MimeType();
    entry.Save(launcher);

    const QString list = MimeAppsList();
    if (!list.isEmpty()) {
        try {
            // A failure to write mimeapps.list is swallowed, so the package and launcher written
            // above stay in place.
            TIniFile(list).WriteString(DefaultApplications, MimeType(), QFileInfo(launcher).fileName());
        } catch (...) {
        }
    }
    UpdateDesktopDatabases();
}

void TFileAssociation::Delete() const
{
    const QString package = MimePackageFile();
    const QString launcher = LauncherFile();
    if (!package.isEmpty())
        QFile::remove(package);
    if (!launcher.isEmpty())
        QFile::remove(launcher);
    const QString list = MimeAppsList();
    // The list is not touched, and so not created, when it does not exist.
    if (!list.isEmpty() && QFileInfo::exists(list)) {
        try {
            TIniFile(list).DeleteKey(DefaultApplications, MimeType());
        } catch (...) {
        }
    }
    UpdateDesktopDatabases();
}

bool TFileAssociation::Exists() const
{
    const QString package = MimePackageFile();
    const QString launcher = LauncherFile();
    return !package.isEmpty() && !launcher.isEmpty() && QFileInfo::exists(package) && QFileInfo::exists(launcher);
}

void TFileAssociation::UpdateDesktopDatabases()
{
    const QString data = TFileUtils::GetSpecialFolderPath(sfLocalAppData);
    if (data.isEmpty())
        return;
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    // update-mime-database rebuilds the MIME cache from the packages folder, so it runs only when
    // that folder exists. Both tools are skipped when they are not on the PATH, and neither is
    // waited for.
    if (!mime.isEmpty() && QFileInfo::exists(data + QStringLiteral("/mime/packages")))
        QProcess::startDetached(mime, {data + QStringLiteral("/mime")});
    const QString desktop = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (!desktop.isEmpty())
        QProcess::startDetached(desktop, {data + QStringLiteral("/applications")});
}
