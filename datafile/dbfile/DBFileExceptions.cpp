/*
 * Builds each exception's message from the program's string store, filling the path, reason or
 * user name into format strings where the kind carries them; the not-encrypted kind also keeps its
 * path and reason for callers.
 */
#include "datafile/dbfile/DBFileExceptions.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"

EVxDBFilePasswordCannotBeProved::EVxDBFilePasswordCannotBeProved()
    : EVxDBFileException(TVxRSStore::Sole()->AccessFilePasswordCannotBeProved())
{
}

EVxDBFileNotCloseOK::EVxDBFileNotCloseOK()
    : EVxDBFileException(TVxRSStore::Sole()->VxDBFileNotCloseOK())
{
}

// Carries an empty message: the kind alone tells that the file may be upgraded now.
EVxDBFileNeedUpgrade::EVxDBFileNeedUpgrade()
    : EVxDBFileException(QString())
{
}

EVxDBFileNotEncrypted::EVxDBFileNotEncrypted(const QString &AFilePathName, const QString &AReason)
    : EVxDBFileException(Format(TVxRSStore::Sole()->FileNotEncryptedOnCloseFmt(), {AFilePathName, AReason})),
      FFilePathName(AFilePathName), FReason(AReason)
{
}

EkwDBUserHasNoAccess::EkwDBUserHasNoAccess(const QString &AUsername, const QString &AFilePathName)
    : EkwDBException(Format(TVxRSStore::Sole()->UserHasNoAccessToFileFmt(), {AUsername, AFilePathName}))
{
}
