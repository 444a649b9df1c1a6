#pragma once

#include "datafile/connection/KwFIBConnection.h"
#include "persistence/mapping/DataMapper.h"
#include "persistence/mapping/KeyGenerator.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

#include <memory>

// The test database (UTF8): T_Person (C_ID key, C_Name VARCHAR(40),
// C_Code VARCHAR(10), C_Email VARCHAR(60), C_Birthday TIMESTAMP,
// C_ParentID INTEGER, C_Age INTEGER, C_Note text blob, C_Private SMALLINT),
// its view V_Person and generator G_Person_ID; T_Pet (C_ID key, C_Name
// VARCHAR(40), C_OwnerID INTEGER) with G_Pet_ID; T_Text (C_ID key, C_Text
// VARCHAR(100)); the selectable procedure P_Person (every T_Person row) and
// the procedure P_AddPet(AOwnerID, AName) that inserts a pet.
extern const char *const PersistenceTestSchema;

// Draws keys from the generator "G" + table name from its second character
// + "_" + key column from its third character (T_Person, C_ID: G_Person_ID),
// on the current connection.
class TTestKeyGenerator : public TKeyGeneratorBase
{
public:
    int NextID(const QString &ATableName, const QString &AIDFieldName) override;
};

// The default mapper of the tests: the current connection.
class TTestDataMapper : public TDataMapper
{
public:
    TkwConnectionBase *GetConnection() override;
};

// A connection (FConn, TkwFIBConnection, open as SYSDBA) on a fresh copy of
// the test database. While a test runs it is the current connection, the
// default mapper class is TTestDataMapper and the key generator class is
// TTestKeyGenerator; all three are withdrawn afterwards.
class PersistenceTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement in a transaction of its own.
    void Exec(const QString &ASQL);
    // The first column of the first row (a reader data set); null when no row.
    QVariant Scalar(const QString &ASQL);
    int Count(const QString &ATableName);

    QString FFile;
    std::unique_ptr<TkwFIBConnection> FConn;
};
