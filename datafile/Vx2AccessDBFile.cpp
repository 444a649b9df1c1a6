#include "datafile/Vx2AccessDBFile.h"

#include "datafile/DBFileExceptions.h"
#include "datafile/VxFirebirdDBFile.h"
#include "persistence/DBExceptions.h"
#include "persistence/KwConnectionBase.h"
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

bool TVx2AccessDBFile::PasswordCheckValueMatches(const QByteArray &AValue, const QString &APassword)
{
    return TVxFirebirdDBFile::PasswordCheckValueMatches(AValue, APassword);
}

void TVx2AccessDBFile::CheckFile(TkwConnectionBase *AConn, const QString &AFilePassword, const QString &AUsername,
                                 const QString &AServer)
{
    TVxDBFileBase::CheckFile(AConn, AFilePassword, AUsername, AServer);
    IDataSetSourcePtr options = AConn->ExecuteReader(QStringLiteral("SELECT * FROM T_FileOptions"));
    TField *check = options->Eof() ? nullptr : options->DataSet()->FindField(u"C_OtherOptions");
    // Files of the first revisions keep no check value: without the Jet
    // engine nothing proves their password.
    if (!check || check->IsNull())
        throw EVxDBFileException(TVxRSStore::Sole()->AccessFilePasswordCannotBeProved());
    if (!PasswordCheckValueMatches(check->AsBytes(), AFilePassword))
        throw EkwDBInvalidPassword();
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
