/*
 * Describes the first Access format to the data-file layer: a fixed flag, password prefix,
 * extension and seed, and a connection class that reads the file. The password check depends on
 * that connection having proved the header's database password. Every operation that would create
 * or write a file throws the same conversion-only error through RefuseAccessFile: creating the
 * file, its schema or its rows, compaction, repair and password changes. So the format can be
 * opened for conversion but never produced.
 */
#include "datafile/dbfile/VxAccessDBFile.h"

#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/dbfile/KwAccessConnection.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/KwConnectionBase.h"

namespace {

// Access files are only read here: nothing creates or rewrites one.
[[noreturn]] void RefuseAccessFile()
{
    throw EVxDBFileException(TVxRSStore::Sole()->AccessFileCanOnlyBeConverted());
}

} // namespace

// Built once, on the first call, and shared by reference by every caller; GetFileFlag returns a
// copy of it.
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

// For the password "abc" this gives "vbqmabc"; GetMaxRealPasswordLen is not applied here.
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
    return std::make_unique<TkwAccessConnection>();
}

void TVxAccessDBFile::CheckFile(TkwConnectionBase *AConn, const QString &AFilePassword, const QString &AUsername,
                                const QString &AServer)
{
    // The format keeps no password check of its own: only the header of an
    // Access file proves its database password (a saved working copy of
    // such a file has none).
    if (!DatabasePasswordProved(AConn))
        throw EVxDBFilePasswordCannotBeProved();
    // The header proof comes first, so a saved working copy is refused before the base's checks
    // read any of its tables.
    TVxDBFileBase::CheckFile(AConn, AFilePassword, AUsername, AServer);
}

bool TVxAccessDBFile::DatabasePasswordProved(TkwConnectionBase *AConn)
{
    const auto *conn = dynamic_cast<const TkwAccessConnection *>(AConn);
    // Any other connection class fails the cast and counts as unproved instead of raising an
    // error.
    return conn && conn->DatabasePasswordProved();
}

void TVxAccessDBFile::DoChangePasswordOfFile(const QString &, const QString &, const QString &, const QString &,
                                             const QString &)
{
    RefuseAccessFile();
}

void TVxAccessDBFile::DoCompact(const QString &, const QString &, const QString &, const QString &, const QString &)
{
    RefuseAccessFile();
}

void TVxAccessDBFile::DoRepair(const QString &, const QString &, const QString &, const QString &, const QString &)
{
    RefuseAccessFile();
}

void TVxAccessDBFile::CreateDatabaseFile(const QString &ADataSource, const QString &APassword)
{
    (void)ADataSource;
    (void)APassword;
    // The parameters are ignored; nothing is created before the throw.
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
