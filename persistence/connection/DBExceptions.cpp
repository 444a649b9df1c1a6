#include "persistence/connection/DBExceptions.h"

#include "foundation/strings/KwRSStore.h"
#include "platform/core/Format.h"

EkwDBInvalidFileFormat::EkwDBInvalidFileFormat()
    : EkwDBException(TkwRSStore::Sole()->InvalidFileFormat())
{
}

EkwDBInvalidPassword::EkwDBInvalidPassword()
    : EkwDBException(TkwRSStore::Sole()->InvalidPassword())
{
}

EkwDBInvalidUserPassword::EkwDBInvalidUserPassword()
    : EkwDBException(TkwRSStore::Sole()->InvalidUsernameOrPassword())
{
}

EkwDBLoginNeeded::EkwDBLoginNeeded(const QString &AServer)
    : EkwDBInvalidUserPassword(Format(TkwRSStore::Sole()->LoginNeededFmt(), {AServer}))
{
}

EkwDBFileNotExists::EkwDBFileNotExists(const QString &AFileName)
    : EkwDBException(Format(TkwRSStore::Sole()->FileNotExistsErrorFmt(), {AFileName}))
{
}

EkwDBFileDamaged::EkwDBFileDamaged(const QString &AFileName)
    : EkwDBInvalidFileFormat(Format(TkwRSStore::Sole()->FileNotDataFileOrDamagedFmt(), {AFileName}))
{
}

EkwDBCannotOpenFile::EkwDBCannotOpenFile(const QString &AFileName, const QString &AReason)
    : EkwDBException(Format(TkwRSStore::Sole()->FileCannotBeOpenedFmt(), {AFileName, AReason}))
{
}

EkwDBFileNotReadable::EkwDBFileNotReadable(const QString &AFileName)
    : EkwDBException(Format(TkwRSStore::Sole()->FileNotReadableFmt(), {AFileName}))
{
}

EkwDBFileInUse::EkwDBFileInUse(const QString &AFileName)
    : EkwDBException(Format(TkwRSStore::Sole()->CloseOtherProgramBeforeOpenFileFmt(), {AFileName}))
{
}

EkwDBFileOpenHere::EkwDBFileOpenHere(const QString &AFileName)
    : EkwDBException(Format(TkwRSStore::Sole()->FileOpenHereCloseFirstFmt(), {AFileName}))
{
}

EkwDBCannotOpenRemoteFile::EkwDBCannotOpenRemoteFile()
    : EkwDBException(TkwRSStore::Sole()->CannotOpenRemoteFile())
{
}

EkwDBCannotConnectToServer::EkwDBCannotConnectToServer(const QString &AServer)
    : EkwDBException(Format(TkwRSStore::Sole()->CannotConnectToServerFmt(), {AServer}))
{
}

EkwDBCannotConnectToServer::EkwDBCannotConnectToServer(const QString &AServer, const QString &AMore)
    : EkwDBException(Format(TkwRSStore::Sole()->CannotConnectToServerFmt(), {AServer}) + QStringLiteral("\r\n")
                     + AMore)
{
}

EkwDBLocalServerPortNotUsed::EkwDBLocalServerPortNotUsed(const QString &AServer, int ATriedPort, int ATypedPort,
                                                         bool APortInOptions)
    : EkwDBCannotConnectToServer(AServer,
                                 Format(APortInOptions ? TkwRSStore::Sole()->LocalServerPortNotUsedFmt()
                                                       : TkwRSStore::Sole()->LocalServerDefaultPortNotUsedFmt(),
                                        {ATriedPort, ATypedPort}))
{
}

EkwDBReconnectedOperationNotDone::EkwDBReconnectedOperationNotDone()
    : EkwDBException(TkwRSStore::Sole()->DBReconnectedOperationNotDone())
{
}

EkwDBReconnectedRecordNotSaved::EkwDBReconnectedRecordNotSaved()
    : EkwDBReconnectedOperationNotDone(TkwRSStore::Sole()->DBReconnectedRecordNotSaved())
{
}

EkwDBReconnectedOperationMayBeDone::EkwDBReconnectedOperationMayBeDone()
    : EkwDBException(TkwRSStore::Sole()->DBReconnectedOperationMayBeDone())
{
}

EkwDBRecordDeletedByOtherUser::EkwDBRecordDeletedByOtherUser()
    : EkwDBException(TkwRSStore::Sole()->RecordHasDeletedByOtherUser())
{
}
