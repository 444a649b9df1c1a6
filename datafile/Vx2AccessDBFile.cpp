#include "datafile/Vx2AccessDBFile.h"

#include "datafile/DBFileExceptions.h"
#include "foundation/SHA1Utils.h"
#include "foundation/VxRSStore.h"

QString TVx2AccessDBFile::GetPasswordPrefix() const
{
    return QStringLiteral("r%t^");
}

QString TVx2AccessDBFile::GetDefaultFileExt() const
{
    return QStringLiteral(".vkt");
}

QString TVx2AccessDBFile::GetRealPassword(const QString &APassword) const
{
    return GetSHA1ShortHexStr(APassword).left(10) + GetPasswordPrefix();
}

IDBFileUpgraderPtr TVx2AccessDBFile::UpgradeFromFileOfPreviousVer(const TCreateVxDBFileProc &AOriginalDBFile,
                                                                 const QString &AOriginalFile,
                                                                 const QString &ATargetFile) const
{
    (void)AOriginalDBFile;
    (void)AOriginalFile;
    (void)ATargetFile;
    throw EVxDBFileException(TVxRSStore::Sole()->CannotConvertFileFormat());
}
