#include "foundation/app/AppInfo.h"

#include "foundation/files/FileUtils.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/app/KwVersionConstants.h"
#include "foundation/app/KwVersionInfo.h"
#include "foundation/app/Local.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/SafeSave.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>

#include <pwd.h>
#include <unistd.h>

namespace {
Q_LOGGING_CATEGORY(lcAppInfo, "qab.appinfo")

QString g_ExePathOverride;
TAppInfo::TDefaultFileExtProvider g_DefaultFileExtProvider;

const QString CPortableEditionFileName = QStringLiteral("PortableEdition.ini");

QString WithSlash(const QString &AFolder)
{
    if (AFolder.isEmpty() || AFolder.endsWith(QLatin1Char('/')))
        return AFolder;
    return AFolder + QLatin1Char('/');
}

// AFolder, created with its missing parents when it is not there; a failure
// (a read-only program folder) is ignored, and logged once per folder.
QString Created(const QString &AFolder)
{
    if (!QDir().mkpath(AFolder)) {
        static QSet<QString> logged;
        if (!logged.contains(AFolder)) {
            logged.insert(AFolder);
            qCInfo(lcAppInfo) << "Cannot create the folder" << AFolder;
        }
    }
    return AFolder;
}

QString ExecutableFolder()
{
    return WithSlash(QCoreApplication::applicationDirPath());
}

// The user's name as the per-user files of the program folder carry it;
// "default" when it cannot be read.
QString UserName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty()) {
        if (const passwd *entry = ::getpwuid(::getuid()))
            name = QString::fromLocal8Bit(entry->pw_name);
    }
    return name.isEmpty() ? QStringLiteral("default") : name;
}

// Copies one file over its target when the source exists (whole-file write
// through the safe save). Raises on failure.
void CopyFileIfExists(const QString &ASource, const QString &ADest)
{
    if (!QFileInfo(ASource).isFile())
        return;
    QFile source(ASource);
    if (!source.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(ASource, source.errorString()));
    TSafeSave::WriteFile(ADest, source.readAll());
}

// A file of the subfolder ASubFolder of AFrom, copied into the same subfolder
// of ATo (created).
void CopyFileOfSubFolder(const QString &AFrom, const QString &ATo, const QString &ASubFolder,
                         const QString &AFileName)
{
    const QString source = AFrom + ASubFolder + QLatin1Char('/') + AFileName;
    if (!QFileInfo(source).isFile())
        return;
    const QString target = ATo + ASubFolder + QLatin1Char('/');
    QDir().mkpath(target);
    CopyFileIfExists(source, target + AFileName);
}

void CopySubFolder(const QString &AFrom, const QString &ATo, const QString &ASubFolder)
{
    const QString source = AFrom + ASubFolder;
    if (!QFileInfo(source).isDir())
        return;
    const QString target = ATo + ASubFolder;
    QDir().mkpath(target);
    TFileUtils::CopyDirectory(source, target, false);
}

// The program file's name with the extension ".ini".
QString OptionsFileName()
{
    return QFileInfo(TAppInfo::ProgramFileName()).completeBaseName() + QStringLiteral(".ini");
}

QString DocumentsFolder(bool ACreate = true)
{
    const QString documents = TFileUtils::GetMyDocumentsPath(ACreate);
    return WithSlash(documents.isEmpty() ? QDir::homePath() : documents);
}
} // namespace

// ---- Base folders --------------------------------------------------------------

QString TAppInfo::ExePath()
{
    if (!g_ExePathOverride.isEmpty())
        return g_ExePathOverride;
    const QString folder = ExecutableFolder();
    if (QFileInfo::exists(folder + CPortableEditionFileName))
        return folder;
    // An installed program: its resources lie in "<prefix>/share/<program>".
    const QDir dir(folder);
    if (dir.dirName() == QLatin1String("bin") && !ProgramFileName().isEmpty()) {
        const QString share = QDir::cleanPath(folder + QStringLiteral("../share/") + ProgramFileName());
        if (QFileInfo(share).isDir())
            return WithSlash(share);
    }
    return folder;
}

QString TAppInfo::AppDataPath()
{
    if (IsPortableEdition())
        return ExePath();
    const QString appData = TFileUtils::GetApplicationDataPath();
    if (appData.isEmpty())
        return ExePath();
    return Created(WithSlash(appData) + TkwVersionInfo::GetProductName() + QLatin1Char('/'));
}

QString TAppInfo::ProgramFileName()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return name.isEmpty() ? QStringLiteral("quelmarin-addressbook") : name;
}

bool TAppInfo::IsPortableEdition()
{
    return QFileInfo::exists(PortableEditionFile());
}

// ---- Files and folders -----------------------------------------------------------

QString TAppInfo::OptionsFile()
{
    const QString dataPath = AppDataPath();
    const QString result = dataPath + OptionsFileName();
    if (QFileInfo::exists(result))
        return result;
    const QString programPath = ExePath();
    if (!IsPortableEdition() && QFileInfo::exists(programPath + OptionsFileName()))
        CopyUserFilesOfOldInstallation(programPath, dataPath);
    return result;
}

void TAppInfo::CopyUserFilesOfOldInstallation(const QString &AFrom, const QString &ATo)
{
    // Each step is tried on its own: what was copied stays, whatever fails.
    const QString user = UserName();
    const auto attempt = [](const char *AWhat, const std::function<void()> &AStep) {
        try {
            AStep();
        } catch (const std::exception &e) {
            qCWarning(lcAppInfo) << "Copying the settings of the old installation:" << AWhat << e.what();
        }
    };
    attempt("options", [&] { CopyFileIfExists(AFrom + OptionsFileName(), ATo + OptionsFileName()); });
    attempt("learned words", [&] {
        CopyFileIfExists(AFrom + user + QStringLiteral("_sp.adl"), ATo + user + QStringLiteral("_sp.adl"));
    });
    attempt("import rules", [&] { CopySubFolder(AFrom, ATo, QStringLiteral("CustomImportRule")); });
    attempt("recent lists", [&] { CopySubFolder(AFrom, ATo, QStringLiteral("MRUItems")); });
    attempt("dictionary", [&] {
        CopyFileOfSubFolder(AFrom, ATo, QStringLiteral("Dictionaries"), user + QStringLiteral(".adu"));
    });
    attempt("language", [&] {
        CopyFileOfSubFolder(AFrom, ATo, QStringLiteral("Language"), QStringLiteral("Language.ini"));
    });
    attempt("skin", [&] { CopyFileOfSubFolder(AFrom, ATo, QStringLiteral("Skins"), QStringLiteral("Skins.ini")); });
}

QString TAppInfo::LanguagePath()
{
    return Created(ExePath() + QStringLiteral("Language/"));
}

QString TAppInfo::LanguageIniFile()
{
    return Created(AppDataPath() + QStringLiteral("Language/")) + QStringLiteral("Language.ini");
}

QString TAppInfo::MRUItemsPath()
{
    return Created(AppDataPath() + QStringLiteral("MRUItems/"));
}

QString TAppInfo::CustomImportRulePath()
{
    return Created(AppDataPath() + QStringLiteral("CustomImportRule/"));
}

QString TAppInfo::DefaultImportRulePath()
{
    return ExePath() + QStringLiteral("DefaultImportRule/");
}

QString TAppInfo::ReportPath()
{
    return ExePath() + QStringLiteral("Report/");
}

QString TAppInfo::ReportTemplateFile()
{
    return ReportPath() + QStringLiteral("ReportTemplate.htm");
}

QString TAppInfo::ReportFilesPath()
{
    return Created(AppDataPath() + QStringLiteral("Report/Files/"));
}

QString TAppInfo::DefaultExportPath()
{
    return Created(AppDataPath() + QStringLiteral("Export/"));
}

QString TAppInfo::SoundPath()
{
    return ExePath() + QStringLiteral("Sound/");
}

QString TAppInfo::DocumentsPath()
{
    return Created(ExePath() + QStringLiteral("Documents/"));
}

QString TAppInfo::DefaultDocumentsPath()
{
    return IsPortableEdition() ? DocumentsPath() : Created(DocumentsFolder());
}

QString TAppInfo::LogoFile()
{
    return ExePath() + QStringLiteral("Image/Logo.jpg");
}

QString TAppInfo::TemplateFile()
{
    return ExePath() + QStringLiteral("Template.dat");
}

QString TAppInfo::DemoFile()
{
    QString ext;
    if (g_DefaultFileExtProvider)
        ext = g_DefaultFileExtProvider();
    return ExePath() + QStringLiteral("Demo") + ext;
}

QString TAppInfo::PortableEditionFile()
{
    return ExePath() + CPortableEditionFileName;
}

QString TAppInfo::TipsFile()
{
    const QString language = TkwMultiLang::Sole()->GetLastUsedLanguageFileName();
    return LanguagePath() + QFileInfo(language).completeBaseName() + QStringLiteral(".tip");
}

QString TAppInfo::DefaultBackupPath()
{
    return DefaultBackupPath(true);
}

QString TAppInfo::DefaultBackupPath(bool ACreate)
{
    const QString folder = IsPortableEdition() ? ExePath() + QStringLiteral("Backup/")
                                               : DocumentsFolder(ACreate) + QStringLiteral("Quelmarin Tessaro Backup/");
    return ACreate ? Created(folder) : folder;
}

QString TAppInfo::DefaultAutoBackupPath()
{
    return DefaultAutoBackupPath(true);
}

QString TAppInfo::DefaultAutoBackupPath(bool ACreate)
{
    if (IsPortableEdition())
        return ExePath() + QStringLiteral("AutoBackup/");
    return DocumentsFolder(ACreate) + QStringLiteral("Quelmarin Tessaro AutoBackup/");
}

QString TAppInfo::DefaultAutoBackupInvalidFilesPath()
{
    return DefaultAutoBackupPath() + QStringLiteral("Invalid Files/");
}

QString TAppInfo::HelpFile()
{
    return TLocal::GetHelpFile();
}

QString TAppInfo::DefaultVxDBFileName()
{
    return TLocal::Sole()->DefaultFileName();
}

// ---- Names -------------------------------------------------------------------------

QString TAppInfo::ProductName()
{
    const QString local = TLocal::Sole()->ProductName();
    return local.isEmpty() ? TkwVersionInfo::GetProductName() : local;
}

QString TAppInfo::CompanyName()
{
    const QString local = TLocal::Sole()->CompanyName();
    return local.isEmpty() ? TkwVersionInfo().CompanyName() : local;
}

QString TAppInfo::Copyright()
{
    return CopyrightInYear(QDate::currentDate().year());
}

QString TAppInfo::CopyrightInYear(int AYear)
{
    const int firstYear = TkwVersionConstants::Program().FirstYear;
    const QString span = AYear > firstYear ? Format(QStringLiteral("%d - %d"), {firstYear, AYear})
                                           : QString::number(firstYear);
    return Format(TVxRSStore::Sole()->CopyrightFmt(), {span, CompanyName()});
}

// ---- Set-up ----------------------------------------------------------------------------

void TAppInfo::RegisterDefaultFileExtProvider(TDefaultFileExtProvider AProvider)
{
    g_DefaultFileExtProvider = std::move(AProvider);
}

void TAppInfo::OverrideExePath(const QString &AFolder)
{
    g_ExePathOverride = WithSlash(AFolder.isEmpty() ? QString() : QDir::cleanPath(AFolder));
}
