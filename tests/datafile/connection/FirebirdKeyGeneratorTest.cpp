/*
 * Checks that TFirebirdKeyGenerator turns a table and key column into a generator name and draws
 * the next key from that generator through the current connection. Each test works on a fresh copy
 * of a template database holding the generators of KeyGeneratorTestSchema. Its connection is
 * installed as the current connection provider, which TearDown clears before closing. The tests
 * cover naming, the largest 32-bit key, values outside the keys, a missing generator, having no
 * connection, and the data file layer's registration of its single instances.
 */
#include "datafile/DataFileLayer.h"
#include "datafile/connection/FirebirdKeyGenerator.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/schema/VxDataSchema.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/schema/DataSchema.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Generators of two tables; G_Folder_ID starts at 41, G_Big_ID one below the
// largest 32-bit key.
const char *const KeyGeneratorTestSchema = R"SQL(
CREATE GENERATOR G_Folder_ID;
SET GENERATOR G_Folder_ID TO 41;
CREATE GENERATOR G_Contact_ID;
CREATE GENERATOR G_Big_ID;
SET GENERATOR G_Big_ID TO 2147483646;
CREATE GENERATOR G_Moved_ID;
)SQL";

class FirebirdKeyGeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A new file per test, so the generators start from the values set by the script.
        FFile = TFirebirdTestSupport::CopyOfTemplate(KeyGeneratorTestSchema);
        FConn = std::make_unique<TkwFIBConnection>(true);
        FConn->Open(FFile, QStringLiteral("SYSDBA"), QString(), false);
        // The provider captures this; it must be cleared before FConn is reset.
        SetCurrConnectionProvider([this] { return FConn.get(); });
    }
    void TearDown() override
    {
        SetCurrConnectionProvider(nullptr);
        FConn->Close();
        FConn.reset();
        QFile::remove(FFile);
    }

    QString FFile;
    std::unique_ptr<TkwFIBConnection> FConn;
    // Holds no connection of its own; every NextID goes through the provider.
    TFirebirdKeyGenerator FGenerator;
};

} // namespace

TEST_F(FirebirdKeyGeneratorTest, DrawsFromTheGeneratorNamedAfterTableAndKeyColumn)
{
    EXPECT_EQ(TFirebirdKeyGenerator::GeneratorName(QStringLiteral("T_Folder"), QStringLiteral("C_ID")),
              QStringLiteral("G_Folder_ID"));
    // T_Folder with C_ID gives G_Folder_ID, which was set to 41, so the first key is 42.
    EXPECT_EQ(FGenerator.NextID(QStringLiteral("T_Folder"), QStringLiteral("C_ID")), 42);
    EXPECT_EQ(FGenerator.NextID(QStringLiteral("T_Folder"), QStringLiteral("C_ID")), 43);
    // A view's name leads to the generator of its table.
    EXPECT_EQ(FGenerator.NextID(QStringLiteral("V_Contact"), QStringLiteral("C_ID")), 1);
    EXPECT_EQ(FGenerator.NextID(QStringLiteral("T_Contact"), QStringLiteral("C_ID")), 2);
    // Drawing from the generator directly gives 44, so NextID advanced this same generator.
    EXPECT_EQ(FConn->Gen_ID(QStringLiteral("G_Folder_ID")), 44);
}

TEST_F(FirebirdKeyGeneratorTest, TheLargestThirtyTwoBitKeyComesBackWhole)
{
    // G_Big_ID was set to 2147483646, so the next key is 2147483647, the largest 32-bit value.
    EXPECT_EQ(FGenerator.NextID(QStringLiteral("T_Big"), QStringLiteral("C_ID")), 2147483647);
}

// A generator moved outside the keys (any user may set one) gives no key:
// 2^31 would become the null key, 2^32 the key 0, a negative value a key that
// no new row may have.
TEST_F(FirebirdKeyGeneratorTest, AGeneratorPastTheKeysIsRefusedNeverWrapped)
{
    EXPECT_EQ(FGenerator.NextID(QStringLiteral("T_Big"), QStringLiteral("C_ID")), 2147483647);
    // The next value would be 2^31, which is refused.
    EXPECT_THROW(FGenerator.NextID(QStringLiteral("T_Big"), QStringLiteral("C_ID")), EkwKeyOutOfRange);
    struct TMove
    {
        const char *Name;
        qint64 SetTo;
    };
    // The following values would be 2^32, -1 and -4294967296.
    for (const TMove &move : {TMove{"ToTwoPower32", 4294967295LL}, TMove{"ToZeroMinusTwo", -2},
                              TMove{"ToNegativeLarge", -4294967297LL}}) {
        SCOPED_TRACE(move.Name);
        FConn->BeginTrans();
        // The generator is moved in a committed transaction before NextID reads it.
        FConn->ExecuteNonQuery(QStringLiteral("SET GENERATOR G_Moved_ID TO %1").arg(move.SetTo));
        FConn->CommitTrans();
        try {
            FGenerator.NextID(QStringLiteral("T_Moved"), QStringLiteral("C_ID"));
            ADD_FAILURE() << "a key came from the generator at " << move.SetTo + 1;
        } catch (const EkwKeyOutOfRange &e) {
            // The refusal names the generator.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("G_Moved_ID"))) << e.Message().toStdString();
        }
    }
    // The data file's own key calls refuse the same way.
    TVx5FirebirdDBFile dbFile;
    // G_Big_ID has already given out 2147483647, so its next value is past the keys here too.
    EXPECT_THROW(dbFile.NextGeneratorValue(FConn.get(), QStringLiteral("T_Big"), 0), EkwKeyOutOfRange);
    // Back in range, keys come again.
    FConn->BeginTrans();
    FConn->ExecuteNonQuery(QStringLiteral("SET GENERATOR G_Moved_ID TO 0"));
    FConn->CommitTrans();
    // Set to 0, the next key is 1.
    EXPECT_EQ(FGenerator.NextID(QStringLiteral("T_Moved"), QStringLiteral("C_ID")), 1);
}

TEST_F(FirebirdKeyGeneratorTest, AMissingGeneratorFailsInTheDatabase)
{
    EXPECT_THROW(FGenerator.NextID(QStringLiteral("T_Nothing"), QStringLiteral("C_ID")), Exception);
    // The connection stays usable.
    EXPECT_EQ(FGenerator.NextID(QStringLiteral("T_Folder"), QStringLiteral("C_ID")), 42);
}

TEST_F(FirebirdKeyGeneratorTest, WithoutAnOpenDataFileThereIsNoKey)
{
    // A provider that returns null means no data file is open.
    SetCurrConnectionProvider([] { return nullptr; });
    EXPECT_THROW(FGenerator.NextID(QStringLiteral("T_Folder"), QStringLiteral("C_ID")), EInvalidOperation);
}

TEST(DataFileLayerTest, RegistersTheFirebirdKeyGeneratorAndTheRecordStoreSchema)
{
    RegisterDataFileLayer();
    EXPECT_NE(dynamic_cast<TFirebirdKeyGenerator *>(TKeyGeneratorBase::Sole()), nullptr);
    EXPECT_NE(dynamic_cast<TVxDataSchema *>(TkwDataSchema::Sole()), nullptr);
    // Registering nullptr removes the single instances set by RegisterDataFileLayer.
    TKeyGeneratorBase::RegisterSoleClass(nullptr);
    TkwDataSchema::RegisterSoleClass(nullptr);
}
