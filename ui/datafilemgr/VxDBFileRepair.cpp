/*
 * Repairs a damaged data file without touching it until the end: the file is copied to a temporary
 * name, the repairer works on that copy, and a wrong password can be retried through the login
 * form, which repairs again for each password typed. The repaired copy must then open and close as
 * a file of the original's format. Only after the damaged file is copied aside does the repaired
 * copy replace it. Every copy goes through CopyAndVerify, and the temporary copy is deleted on
 * every return path.
 */
#include "ui/datafilemgr/VxDBFileRepair.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/encryption/VxDBFileRepairerFacade.h"
#include "foundation/app/AppInfo.h"
#include "foundation/files/FileUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "ui/login/LoginForm.h"
#include "ui/datafilemgr/VxDBFileUpgrader.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>

namespace
{
Q_LOGGING_CATEGORY(lcRepair, "qab.ui.repair")

bool RepairSameContent(const QString &AFirst, const QString &ASecond)
{
    QFile first(AFirst);
    QFile second(ASecond);
    // Either file failing to open, or a size mismatch, counts as different before any byte is
    // read.
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    // Chunks of 1 MiB are compared; because the sizes are equal, testing only the first file's end
    // is enough.
    constexpr qint64 CChunk = 1 << 20;
    while (!first.atEnd()) {
        if (first.read(CChunk) != second.read(CChunk))
            return false;
    }
    return true;
}

// Deletes the temporary copy when the repair ends.
struct TRepairTempFile
{
    QString Name;
    ~TRepairTempFile()
    {
        if (!Name.isEmpty())
            QFile::remove(Name);
    }
};
} // namespace

bool TVxDBFileRepair::CopyAndVerify(const QString &ASource, const QString &ATarget)
{
    // QFile::copy does not overwrite, so an existing target is removed first; a target that cannot
    // be removed fails the copy.
    if (QFileInfo::exists(ATarget) && !QFile::remove(ATarget))
        return false;
    if (!QFile::copy(ASource, ATarget))
        return false;
    // The copy inherits the source's permissions; owner write is added so that a read-only source
    // still gives a copy that can later be replaced or removed.
    QFile(ATarget).setPermissions(QFile(ATarget).permissions() | QFileDevice::WriteOwner);
    if (RepairSameContent(ASource, ATarget))
        return true;
    qCWarning(lcRepair) << "The copy of" << ASource << "does not read back as written";
    // A copy that does not match is deleted so that it never stands in for the source.
    QFile::remove(ATarget);
    return false;
}

QString TVxDBFileRepair::FreeInvalidName(const QString &ABase)
{
    const QString ending = QStringLiteral(".invalid");
    QString name = ABase + ending;
    if (!QFileInfo::exists(name))
        return name;
    name = TFileUtils::AppendCurrentDateInfoToFileName(ABase) + ending;
    if (!QFileInfo::exists(name))
        return name;
    return TFileUtils::AppendCurrentDateTimeInfoToFileName(ABase) + ending;
}

bool TVxDBFileRepair::BackupInvalidFile(const QString &AFileName)
{
    const QString fullName = QFileInfo(AFileName).absoluteFilePath();
    // The copy beside the file comes first; if it fails, nothing is written to the folder.
    if (!CopyAndVerify(fullName, FreeInvalidName(fullName)))
        return false;
    const QString folder = TAppInfo::DefaultAutoBackupInvalidFilesPath();
    if (!QDir().mkpath(folder))
        return false;
    // For "a.b.vxdx", completeBaseName is "a.b" and suffix is "vxdx", giving "<folder>/a.b.vxdx".
    const QString inFolder = QDir(folder).filePath(QFileInfo(fullName).completeBaseName());
    const QString suffix = QFileInfo(fullName).suffix();
    // The copy in the folder keeps the file's extension before ".invalid".
    const QString base = suffix.isEmpty() ? inFolder : inFolder + u'.' + suffix;
    QString target = base;
    if (QFileInfo::exists(target))
        target = TFileUtils::AppendCurrentDateInfoToFileName(base);
    if (QFileInfo::exists(target))
        target = TFileUtils::AppendCurrentDateTimeInfoToFileName(base);
    return CopyAndVerify(fullName, target);
}

std::unique_ptr<TVxDBFileBase> TVxDBFileRepair::NewFileOfItsFormat(const QString &AFileName)
{
    const TDBFileClass fileClass = TVxDBFileUpgrader::FormatClass(TVxDBFileUpgrader::AutoDetectFileType(AFileName));
    // An unknown format yields an empty class, so the registered current class is used.
    return fileClass ? fileClass() : TVxDBFileBase::NewOfSoleClass();
}

TFileRepairResult TVxDBFileRepair::Repair(const QString &AFileName, QString &APassword, bool APromptPassword)
{
    // The destructor deletes this copy however Repair returns, success included.
    TRepairTempFile temp{TFileUtils::GetTempFileName()};
    if (!CopyAndVerify(AFileName, temp.Name))
        return frrFailure;

    TFileRepairResult result = frrFailure;
    TUIUtils::DoBusy([&] { result = TVxDBFileRepairerFacade::Repair(temp.Name, APassword); });
    if (result == frrInvalidPassword && APromptPassword) {
        TFileRepairResult last = result;
        QString password;
        const QString tempName = temp.Name;
        // The callback repairs the copy with each typed password and accepts it unless the
        // password is wrong again. On cancel, result and APassword stay unchanged.
        if (TLoginForm::Execute(tempName, password, nullptr, AFileName, [&last, tempName](const QString &APassword) {
                TUIUtils::DoBusy([&] { last = TVxDBFileRepairerFacade::Repair(tempName, APassword); });
                return last != frrInvalidPassword;
            })) {
            result = last;
            APassword = password;
        }
    }
    if (result != frrSuccess)
        return result;

    // The repaired copy must open as a file of its format.
    try {
        std::unique_ptr<TVxDBFileBase> file = NewFileOfItsFormat(AFileName);
        file->Open(temp.Name, APassword);
        // Closing releases the repaired copy so that it can be copied over the original.
        file->TempClose();
    } catch (const std::exception &e) {
        qCWarning(lcRepair) << "The repaired copy does not open:" << e.what();
        return frrFailure;
    }
    // The damaged file is replaced only once it is safely aside.
    if (!BackupInvalidFile(AFileName))
        return frrFailure;
    return CopyAndVerify(temp.Name, AFileName) ? frrSuccess : frrFailure;
}
