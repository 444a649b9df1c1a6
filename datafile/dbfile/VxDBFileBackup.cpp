/*
 * Makes and rotates backup copies of data files. Each copy is first written under a temporary name
 * held by a TPendingFile, which deletes it on every exit unless Keep is called once it has moved
 * over its target. A closed file is copied by TVxDBFileRewriter::Copy. An open Firebird database
 * is backed up by the server's services into a temporary file and restored locally beside the
 * target. AutoBackupTo chooses between the two and checks the result with IsDataFileCopy. It then
 * shifts the existing backup to "-old" and that one to "-old-2" before moving the new copy in.
 */
#include "datafile/dbfile/VxDBFileBackup.h"

#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/encryption/VxDBFileRewriter.h"
#include "foundation/data/DBUtils.h"
#include "foundation/files/FileUtils.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/SafeSave.h"
#include "platform/fibplus/FIBServices.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// A file removed when the object goes, unless it was kept.
class TPendingFile
{
public:
    explicit TPendingFile(QString AName) : Name(std::move(AName)) {}
    // Removal uses the stored name, so Keep, which clears it, is all that spares the file; copying
    // is deleted so that two objects never remove the same file.
    ~TPendingFile()
    {
        if (!Name.isEmpty())
            QFile::remove(Name);
    }
    TPendingFile(const TPendingFile &) = delete;
    TPendingFile &operator=(const TPendingFile &) = delete;
    void Keep() { Name.clear(); }
    QString Name;
};

} // namespace

QString TVxDBFileBackup::AutoBackupFileOf(const QString &AFileName)
{
    return TOptions::Sole()->GetAutoBackupPath() + QFileInfo(AFileName).fileName();
}

QString TVxDBFileBackup::OlderGeneration(const QString &ABackupFile, int AGeneration)
{
    const QFileInfo info(ABackupFile);
    const QString fileName = info.fileName();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // For "/b/data.vktw", generation 1 gives "/b/data-old.vktw" and generation 2 gives
    // "/b/data-old-2.vktw". A name whose only dot comes first, like ".vktw", takes the suffix at
    // its end. Generations of 1 and below all give "-old".
    const QString name = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    const QString suffix = AGeneration <= 1 ? QStringLiteral("-old") : QStringLiteral("-old-%1").arg(AGeneration);
    return info.path() + u'/' + name + suffix + extension;
}

bool TVxDBFileBackup::IsDataFileCopy(const QString &AFile)
{
    const TToBeOpenedVxDBFile file(AFile);
    return file.Version() == TToBeOpenedVxDBFile::vfFirebird || file.Version() == TToBeOpenedVxDBFile::vfFirebirdEncrypted;
}

bool TVxDBFileBackup::CopyDataFile(const QString &ASource, const QString &ATarget, QString *AErrorMessage)
{
    try {
        TVxDBFileRewriter::Copy(ASource, ATarget);
    } catch (const std::exception &e) {
        if (AErrorMessage)
            *AErrorMessage = QString::fromUtf8(e.what());
        return false;
    }
    // As a copy of the system's own keeps it: the time the data last changed.
    QFile target(ATarget);
    // The copy counts as made even when it cannot be opened to set this time.
    if (target.open(QIODevice::ReadWrite))
        target.setFileTime(QFileInfo(ASource).lastModified(), QFileDevice::FileModificationTime);
    return true;
}

void TVxDBFileBackup::CopyOpenDatabase(TkwConnectionBase *AConn, const QString &ATarget)
{
    auto *conn = dynamic_cast<TkwFIBConnection *>(AConn);
    // Only an active Firebird connection can be backed up through the server's services; anything
    // else is refused.
    if (!conn || !conn->Active())
        throw EVxDBFileException(QStringLiteral("The database is not open."));
    const TFIBDatabase *database = conn->Database();
    QString server;
    QString file;
    TDBUtils::ExtractDataSource(database->DatabaseName(), server, file);

    // Never kept, so the engine's backup file is removed on every path once the restore is done or
    // has failed.
    TPendingFile backup(TFileUtils::GetTempFileName());
    if (backup.Name.isEmpty())
        throw EFCreateError(TVxRSStore::Sole()->CannotCreateTempFile());
    TFIBServices source(server, database->UserName(), database->Password());
    source.BackupToFile(file, backup.Name);
    source.Detach();

    TPendingFile restored(TVxDBFileRewriter::NewNameBeside(ATarget));
    // The restore runs on this computer (empty server) as SYSDBA with an empty password, into a
    // new name beside the target.
    TFIBServices local(QString(), QStringLiteral("SYSDBA"), QString());
    local.RestoreFromFile(backup.Name, restored.Name);
    local.Detach();
    QFile::setPermissions(restored.Name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A throw here or below leaves the target untouched and lets restored's destructor remove the
    // half-made file.
    if (!IsDataFileCopy(restored.Name))
        throw EVxDBFileException(TVxRSStore::Sole()->DatabaseCopyIncomplete());
    if (!TVxDBFileRewriter::MoveOver(restored.Name, ATarget))
        throw EFCreateError(TSafeSave::CreateErrorMessage(ATarget, QString::fromLocal8Bit(std::strerror(errno))));
    restored.Keep();
}

void TVxDBFileBackup::AutoBackup(const QString &AFileName, TkwConnectionBase *AOpenConn)
{
    if (AFileName.isEmpty())
        return;
    try {
        // Only std::exception is caught here; other exceptions pass to the caller.
        AutoBackupTo(AFileName, AutoBackupFileOf(AFileName), AOpenConn);
    } catch (const std::exception &) {
        // An automatic backup that cannot be made leaves the older ones alone.
    }
}

void TVxDBFileBackup::AutoBackupTo(const QString &AFileName, const QString &ATarget, TkwConnectionBase *AOpenConn)
{
    if (TVxDBFileRewriter::SameFile(AFileName, ATarget))
        return;
    const QFileInfo target(ATarget);
    // On a removable drive, a target whose local modification date equals the source's is taken as
    // already current.
    if (target.exists() && TFileUtils::FileInRemovableDrive(ATarget)
        && target.lastModified().toLocalTime().date() == QFileInfo(AFileName).lastModified().toLocalTime().date())
        return;

    TPendingFile copy(TVxDBFileRewriter::NewNameBeside(ATarget));
    TVxDBFileBase *sole = TVxDBFileBase::Sole(false);
    // Without a given connection, the sole file's connection is used only when it is active, on a
    // local server and on this same path.
    if (!AOpenConn && sole && sole->Active() && sole->ConnectedToLocalServer() && sole->FilePathName() == AFileName)
        AOpenConn = sole->Conn();
    if (AOpenConn) {
        CopyOpenDatabase(AOpenConn, copy.Name);
    } else {
        // A copy whose size differs from the source's is abandoned, and TPendingFile removes it.
        if (!CopyDataFile(AFileName, copy.Name)
            || TVxDBFileRewriter::SizeOf(copy.Name) != TVxDBFileRewriter::SizeOf(AFileName))
            return;
    }
    if (!IsDataFileCopy(copy.Name))
        return;

    // Rotation drops "-old-2", moves "-old" into its place and the current backup to "-old"; the
    // results of these moves are not checked.
    if (target.exists()) {
        const QString older = OlderGeneration(ATarget, 1);
        if (QFileInfo::exists(older)) {
            const QString oldest = OlderGeneration(ATarget, 2);
            QFile::remove(oldest);
            TVxDBFileRewriter::MoveOver(older, oldest);
        }
        TVxDBFileRewriter::MoveOver(ATarget, older);
    }
    // The copy is kept only when it has moved over the target; otherwise it is removed.
    if (TVxDBFileRewriter::MoveOver(copy.Name, ATarget))
        copy.Keep();
}
