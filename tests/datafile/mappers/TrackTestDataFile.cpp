/*
 * Builds the Firebird data file the mapper tests run against, and the fixture that opens it.
 * CreateDatabaseFile puts a fresh copy of the current schema file at the data source.
 * WriteNewFileRows adds the common row, three users and one record type through plain SQL text,
 * with Literal quoting each string value. The fixture's SetUp prepares the engine, registers the
 * layer and this file class, and creates the file as the sole file. TearDown frees that file,
 * clears the class registration and deletes the file from disk.
 */
#include "tests/datafile/mappers/TrackTestDataFile.h"

#include "datafile/DataFileLayer.h"
#include "datafile/connection/KwFIBConnection.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/DataSetSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "tests/datafile/schema/SchemaTestSupport.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QUuid>

namespace {

// Makes an SQL string literal by doubling each single quote and wrapping the text in quotes, so
// O'Hara becomes 'O''Hara'.
QString Literal(const QString &AText)
{
    QString text = AText;
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The chained arg calls fill placeholders from the lowest number: the ID fills %1, the two-string
// call fills %2 and %3, then active and super fill %4 and %5. A null AFullName (not merely an
// empty one) is written as NULL. The other columns are fixed: not read-only, may edit folders and
// label types, rights 0, level 0.
QString UserInsert(int AID, const QString &AName, const QString &AFullName, bool AActive, bool ASuper)
{
    return QStringLiteral("INSERT INTO T_User (C_ID, C_Name, C_FullName, C_Active, C_Super, C_ReadOnly, "
                          "C_CanEditFolder, C_CanEditLabelType, C_Rights, C_Level) "
                          "VALUES (%1, %2, %3, %4, %5, 0, 1, 1, 0, 0)")
        .arg(AID)
        .arg(Literal(AName), AFullName.isNull() ? QStringLiteral("NULL") : Literal(AFullName))
        .arg(AActive ? 1 : 0)
        .arg(ASuper ? 1 : 0);
}

} // namespace

std::unique_ptr<TkwConnectionBase> TTrackTestDataFile::NewConnection()
{
    return std::make_unique<TkwFIBConnection>(true);
}

// An existing file at the path is removed first because QFile::rename does not overwrite. A failed
// rename throws instead of leaving the file missing.
void TTrackTestDataFile::CreateDatabaseFile(const QString &ADataSource, const QString &APassword)
{
    (void)APassword;
    QFile::remove(ADataSource);
    const QString copy = TSchemaTestSupport::NewSchemaFile(TSchemaFormat::Current);
    if (!QFile::rename(copy, ADataSource))
        throw Exception(QStringLiteral("The test data file cannot be made"));
}

void TTrackTestDataFile::WriteNewFileRows(TkwConnectionBase *AConn, const QString &APassword)
{
    (void)APassword;
    // The common row: a fresh upper-case braced GUID, the class's file flag and its version
    // numbers (4.0.0 in the header), with C_CreateOK 0. The two-string arg fills %1 and %2, and
    // the three version numbers fill %3 to %5.
    AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Common (C_ID, C_GUID, C_Timezone, C_FileFlag, C_MajorVer, "
                                          "C_MinorVer, C_RevisionVer, C_CreateOK) VALUES (1, %1, 0, %2, %3, %4, %5, 0)")
                               .arg(Literal(QUuid::createUuid().toString(QUuid::WithBraces).toUpper()),
                                    Literal(GetFileFlag()))
                               .arg(GetMajorVer())
                               .arg(GetMinorVer())
                               .arg(GetRevisionVer()));
    AConn->ExecuteNonQuery(UserInsert(1, QStringLiteral("SYSDBA"), QString(), true, true));
    AConn->ExecuteNonQuery(UserInsert(2, QStringLiteral("ALICE"), QStringLiteral("Alice Archer"), true, false));
    AConn->ExecuteNonQuery(UserInsert(3, QStringLiteral("BOB"), QString(), true, false));
    // The record type's key comes from the generator G_InfoType_ID, so it is whatever value the
    // generator gives next.
    AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_InfoType (C_ID, C_InfoTypeGUID) "
                                          "VALUES (GEN_ID(G_InfoType_ID, 1), %1)")
                               .arg(Literal(QUuid::createUuid().toString(QUuid::WithBraces).toUpper())));
}

void TrackTestDataFileFixture::SetUp()
{
    // The engine and the registrations are set up before Sole() is asked to create the file; the
    // file has an empty password.
    TFirebirdTestSupport::PrepareEngine();
    RegisterDataFileLayer();
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TTrackTestDataFile>());
    TVxDBFileBase::InstallCurrConnectionProvider();
    FFileName = TFirebirdTestSupport::NewFileName(QStringLiteral("tracked.vktw"));
    TVxDBFileBase::Sole()->New(FFileName, QString());
}

void TrackTestDataFileFixture::TearDown()
{
    // The sole file is freed before its class registration is cleared and the file on disk is
    // removed.
    TVxDBFileBase::FreeSole();
    TVxDBFileBase::RegisterSoleClass(TDBFileClass());
    QFile::remove(FFileName);
}

void TrackTestDataFileFixture::AddUser(int AID, const QString &AName, const QString &AFullName, bool AActive,
                                       bool ASuper)
{
    TkwConnectionBase *conn = File()->Conn();
    // The row is inserted in a transaction committed at once.
    conn->BeginTrans();
    conn->ExecuteNonQuery(UserInsert(AID, AName, AFullName, AActive, ASuper));
    conn->CommitTrans();
}

QVariant TrackTestDataFileFixture::Scalar(const QString &ASQL)
{
    const IDataSetSourcePtr rows = File()->Conn()->ExecuteQuery(ASQL, dstReader);
    // With no row there is nothing to read, so an invalid QVariant is returned.
    if (rows->Eof())
        return QVariant();
    return rows->Fields().Field(0)->Value();
}
