#include "datafile/VxAccessDBFile.h"

#include "datafile/DBFileExceptions.h"
#include "foundation/VxRSStore.h"
#include "persistence/KwConnectionBase.h"

namespace {

[[noreturn]] void RefuseAccessFile()
{
    throw EVxDBFileException(TVxRSStore::Sole()->CannotConvertFileFormat());
}

} // namespace

const QString &TVxAccessDBFile::FileFlag()
{
    static const QString flag = QStringLiteral("{D85CE90D-9877-452E-B617-37E49A7371E3}");
    return flag;
}

QString TVxAccessDBFile::GetFileFlag() const
{
    return FileFlag();
}

QString TVxAccessDBFile::GetPasswordPrefix() const
{
    return QStringLiteral("vbqm");
}

QString TVxAccessDBFile::GetDefaultFileExt() const
{
    return QStringLiteral(".vxf");
}

QString TVxAccessDBFile::GetRealPassword(const QString &APassword) const
{
    return GetPasswordPrefix() + APassword;
}

int TVxAccessDBFile::GetEncryptionSeed() const
{
    return 1459;
}

std::unique_ptr<TkwConnectionBase> TVxAccessDBFile::NewConnection()
{
    RefuseAccessFile();
}

void TVxAccessDBFile::CreateDatabaseFile(const QString &ADataSource, const QString &APassword)
{
    (void)ADataSource;
    (void)APassword;
    RefuseAccessFile();
}

void TVxAccessDBFile::CreateSchema(TkwConnectionBase *AConn)
{
    (void)AConn;
    RefuseAccessFile();
}

void TVxAccessDBFile::WriteNewFileRows(TkwConnectionBase *AConn, const QString &APassword)
{
    (void)AConn;
    (void)APassword;
    RefuseAccessFile();
}
