#include "tests/persistence/PersistenceTest.h"

#include "persistence/connection/CurrConnection.h"
#include "persistence/mapping/MapperRegistry.h"

#include <QtCore/QFile>

const char *const PersistenceTestSchema = R"SQL(
CREATE TABLE T_Person (
  C_ID INTEGER NOT NULL PRIMARY KEY,
  C_Name VARCHAR(40),
  C_Code VARCHAR(10),
  C_Email VARCHAR(60),
  C_Birthday TIMESTAMP,
  C_ParentID INTEGER,
  C_Age INTEGER,
  C_Note BLOB SUB_TYPE TEXT,
  C_Private SMALLINT
);
CREATE GENERATOR G_Person_ID;
CREATE VIEW V_Person AS SELECT * FROM T_Person;
CREATE TABLE T_Pet (
  C_ID INTEGER NOT NULL PRIMARY KEY,
  C_Name VARCHAR(40),
  C_OwnerID INTEGER
);
CREATE GENERATOR G_Pet_ID;
CREATE TABLE T_Text (
  C_ID INTEGER NOT NULL PRIMARY KEY,
  C_Text VARCHAR(100)
);
SET TERM ^ ;
CREATE PROCEDURE P_Person RETURNS (C_ID INTEGER, C_Name VARCHAR(40)) AS
BEGIN
  FOR SELECT C_ID, C_Name FROM T_Person ORDER BY C_ID INTO :C_ID, :C_Name DO SUSPEND;
END^
CREATE PROCEDURE P_AddPet (AOwnerID INTEGER, AName VARCHAR(40)) AS
BEGIN
  INSERT INTO T_Pet (C_ID, C_Name, C_OwnerID) VALUES (GEN_ID(G_Pet_ID, 1), :AName, :AOwnerID);
END^
SET TERM ; ^
)SQL";

int TTestKeyGenerator::NextID(const QString &ATableName, const QString &AIDFieldName)
{
    auto *conn = dynamic_cast<TkwFIBConnection *>(GetCurrConnection());
    const QString name = QStringLiteral("G") + ATableName.mid(1) + QStringLiteral("_") + AIDFieldName.mid(2);
    return static_cast<int>(conn->Gen_ID(name));
}

TkwConnectionBase *TTestDataMapper::GetConnection()
{
    return GetCurrConnection();
}

void PersistenceTest::SetUp()
{
    FFile = TFirebirdTestSupport::CopyOfTemplate(PersistenceTestSchema);
    FConn = std::make_unique<TkwFIBConnection>(true);
    FConn->Open(FFile, QStringLiteral("SYSDBA"), QString(), false);
    SetCurrConnectionProvider([this] { return FConn.get(); });
    TMapperRegistry::RegisterDefaultMapperClass(DataMapperClassOf<TTestDataMapper>());
    TKeyGeneratorBase::RegisterSoleClass(KeyGeneratorClassOf<TTestKeyGenerator>());
}

void PersistenceTest::TearDown()
{
    TKeyGeneratorBase::RegisterSoleClass(nullptr);
    TMapperRegistry::Clear();
    SetCurrConnectionProvider(nullptr);
    if (FConn)
        FConn->Close();
    FConn.reset();
    QFile::remove(FFile);
}

void PersistenceTest::Exec(const QString &ASQL)
{
    FConn->BeginTrans();
    try {
        FConn->ExecuteNonQuery(ASQL);
    } catch (...) {
        FConn->RollbackTrans();
        throw;
    }
    FConn->CommitTrans();
}

QVariant PersistenceTest::Scalar(const QString &ASQL)
{
    IDataSetSourcePtr source = FConn->ExecuteReader(ASQL);
    if (source->Eof())
        return QVariant();
    return source->DataSet()->Fields().Field(0)->Value();
}

int PersistenceTest::Count(const QString &ATableName)
{
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + ATableName).toInt();
}
