/*
 * Checks the static SELECT helpers of TDataGateway and TVxDataGateway against a test database. The
 * first fixture stores three persons, one of them with a quoted name and a NULL age and code. Each
 * test either compares a built statement text with the expected one, or runs a helper and reads
 * the data set source it returns. The second fixture stores 3300 persons and asks for 3200 keys,
 * more than one IN list takes, so FindByKeys must split them with TKeyBatches. Its tests check the
 * row count, the order of the batches, writes through an online result and reading the result
 * again.
 */
#include "persistence/gateway/DataGateway.h"
#include "persistence/gateway/KeyBatches.h"
#include "persistence/gateway/VxDataGateway.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/fibplus/FIBDataSet.h"
#include "tests/persistence/PersistenceTest.h"
#include "tests/persistence/TestDomainClasses.h"

#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <ostream>

namespace {

class DataGatewayTest : public PersistenceTest
{
protected:
    void SetUp() override
    {
        PersistenceTest::SetUp();
        // Row 3 gives the edge cases below: its apostrophe is doubled in the literal, and its NULL
        // age keeps it out of "C_Age > 0" and out of an order by age.
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Code, C_Age) VALUES (1, 'Carol', 'C1', 30)"));
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Code, C_Age) VALUES (2, 'Alice', 'A1', 40)"));
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Code) VALUES (3, 'O''Brien', NULL)"));
    }

    // Reads one integer column of every row from First to Eof, so the cursor is left at Eof;
    // callers that read again must call First themselves.
    static QList<int> Column(const IDataSetSourcePtr &ASource, const char *AFieldName)
    {
        QList<int> values;
        for (ASource->First(); !ASource->Eof(); ASource->Next())
            values.append(ASource->FieldByName(QString::fromLatin1(AFieldName))->AsInteger());
        return values;
    }
};

TEST_F(DataGatewayTest, StatementsHaveTheStoredTexts)
{
    // The key value goes into the text unquoted, after "WHERE key = ".
    EXPECT_EQ(TDataGateway::FindSQL(QStringLiteral("T_Person"), QStringLiteral("C_ID"), 7, QStringLiteral("*")),
              QStringLiteral("SELECT * FROM T_Person WHERE C_ID = 7"));
    // The second argument is the column list and the third the ORDER BY text, so this selects only
    // C_ID, ordered by name.
    EXPECT_EQ(TDataGateway::FindAllSQL(QStringLiteral("T_Person"), QStringLiteral("C_ID"), QStringLiteral("C_Name")),
              QStringLiteral("SELECT C_ID FROM T_Person ORDER BY C_Name"));
    // Keys are joined with commas in the order given, not sorted.
    EXPECT_EQ(TDataGateway::FindByKeysSQL(QStringLiteral("T_Person"), QStringLiteral("C_ID"), {3, 1, 2},
                                          QStringLiteral("*")),
              QStringLiteral("SELECT * FROM T_Person WHERE C_ID IN (3,1,2)"));
    // An empty key list becomes the always-false "1<>1", so the statement stays valid and still
    // names its columns but returns no rows.
    EXPECT_EQ(TDataGateway::FindByKeysSQL(QStringLiteral("T_Person"), QStringLiteral("C_ID"), {},
                                          QStringLiteral("C_ID")),
              QStringLiteral("SELECT C_ID FROM T_Person WHERE 1<>1"));
    // An empty condition drops the WHERE but keeps its spacing, so two spaces stand before ORDER
    // BY.
    EXPECT_EQ(TDataGateway::FindByWhereSQL(QStringLiteral("T_Person"), QString(), QStringLiteral("*"),
                                           QStringLiteral("C_Name")),
              QStringLiteral("SELECT * FROM T_Person  ORDER BY C_Name"));
    // A "WHERE " in the column list is not the statement's own.
    EXPECT_EQ(TDataGateway::FindByWhereSQL(QStringLiteral("T_Person p"), QString(),
                                           QStringLiteral("(SELECT COUNT(*) FROM T_Pet WHERE C_OwnerID = p.C_ID)"),
                                           QString()),
              QStringLiteral("SELECT (SELECT COUNT(*) FROM T_Pet WHERE C_OwnerID = p.C_ID) FROM T_Person p  "));
    // This one takes the connection and puts FIRST 1 after SELECT, so at most one row is read to
    // answer the existence question.
    EXPECT_EQ(TDataGateway::ExistsByWhereSQL(FConn.get(), QStringLiteral("T_Person"), QStringLiteral("C_ID = 1"),
                                             QStringLiteral("*")),
              QStringLiteral("SELECT FIRST 1 * FROM T_Person WHERE C_ID = 1"));
}

TEST_F(DataGatewayTest, FindGivesTheRowOfTheKeyOrNone)
{
    // An offline result limited to two columns: field count 2, and exactly one record for key 2.
    IDataSetSourcePtr found = TDataGateway::Find(FConn.get(), QStringLiteral("T_Person"), QStringLiteral("C_ID"), 2,
                                                 dstOffline, QStringLiteral("C_ID, C_Name"));
    ASSERT_FALSE(found->Eof());
    EXPECT_EQ(found->FieldCount(), 2);
    EXPECT_EQ(found->FieldByName(u"C_Name")->AsString(), QStringLiteral("Alice"));
    EXPECT_EQ(found->DataSet()->RecordCount(), 1);

    // A missing key gives an empty result, not an exception.
    EXPECT_TRUE(TDataGateway::Find(FConn.get(), QStringLiteral("T_Person"), QStringLiteral("C_ID"), 99, dstReader)
                    ->Eof());
}

TEST_F(DataGatewayTest, FindAllAndFindByWhereOrderWhenAsked)
{
    // By name the rows run Alice (2), Carol (1), O'Brien (3).
    EXPECT_EQ(Column(TDataGateway::FindAll(FConn.get(), QStringLiteral("T_Person"), dstReader, QStringLiteral("*"),
                                           QStringLiteral("C_Name")),
                     "C_ID"),
              (QList<int>{2, 1, 3}));
    // No condition: every row.
    EXPECT_EQ(Column(TDataGateway::FindByWhere(FConn.get(), QStringLiteral("T_Person"), QString(), dstOffline,
                                               QStringLiteral("C_ID"), QStringLiteral("C_ID DESC")),
                     "C_ID"),
              (QList<int>{3, 2, 1}));
    // Row 3 has a NULL age and fails "C_Age > 0"; the ages 30 and 40 give the order 1, 2.
    EXPECT_EQ(Column(TDataGateway::FindByWhere(FConn.get(), QStringLiteral("T_Person"), QStringLiteral("C_Age > 0"),
                                               dstReader, QStringLiteral("*"), QStringLiteral("C_Age")),
                     "C_ID"),
              (QList<int>{1, 2}));
}

TEST_F(DataGatewayTest, FindByFieldValueTakesNumbersAndQuotedTexts)
{
    // A number is compared unquoted; a text value is quoted with its apostrophe doubled.
    EXPECT_EQ(Column(TDataGateway::FindByFieldValue(FConn.get(), QStringLiteral("T_Person"), QStringLiteral("C_Age"),
                                                    40, dstReader),
                     "C_ID"),
              (QList<int>{2}));
    EXPECT_EQ(Column(TDataGateway::FindByFieldValue(FConn.get(), QStringLiteral("T_Person"),
                                                    QStringLiteral("C_Name"), QStringLiteral("O'Brien"), dstReader),
                     "C_ID"),
              (QList<int>{3}));
}

TEST_F(DataGatewayTest, ExistenceAndSingleValues)
{
    TkwConnectionBase *conn = FConn.get();
    EXPECT_TRUE(TDataGateway::ExistsByWhere(conn, QStringLiteral("T_Person"), QStringLiteral("C_Age = 30")));
    EXPECT_FALSE(TDataGateway::ExistsByWhere(conn, QStringLiteral("T_Person"), QStringLiteral("C_Age = 31")));

    // The quote is doubled in the literal.
    EXPECT_TRUE(TDataGateway::FieldValueExists(conn, QStringLiteral("T_Person"), QStringLiteral("C_Name"),
                                               QStringLiteral("O'Brien")));
    // The comparison is equality, not a prefix match, so "O'Brie" finds nothing.
    EXPECT_FALSE(TDataGateway::FieldValueExists(conn, QStringLiteral("T_Person"), QStringLiteral("C_Name"),
                                                QStringLiteral("O'Brie")));

    EXPECT_EQ(TDataGateway::GetFieldValue(conn, QStringLiteral("T_Person"), QStringLiteral("C_ID"), 1,
                                          QStringLiteral("C_Code")),
              QVariant(QStringLiteral("C1")));
    // A stored NULL (row 3) and a missing row (key 99) both give a null QVariant, so the result
    // cannot tell the two apart.
    EXPECT_TRUE(TDataGateway::GetFieldValue(conn, QStringLiteral("T_Person"), QStringLiteral("C_ID"), 3,
                                            QStringLiteral("C_Code"))
                    .isNull());
    EXPECT_TRUE(TDataGateway::GetFieldValue(conn, QStringLiteral("T_Person"), QStringLiteral("C_ID"), 99,
                                            QStringLiteral("C_Code"))
                    .isNull());
}

TEST_F(DataGatewayTest, ConnectionErrorsReachTheCaller)
{
    // Server errors for an unknown table or column reach the caller as Exception.
    EXPECT_THROW(TDataGateway::FindAll(FConn.get(), QStringLiteral("T_Nowhere"), dstReader), Exception);
    EXPECT_THROW(TDataGateway::Find(FConn.get(), QStringLiteral("T_Person"), QStringLiteral("C_Nothing"), 1,
                                    dstReader),
                 Exception);
}

TEST_F(DataGatewayTest, FindByKeysWithoutKeysGivesNoRowsWithTheAskedColumns)
{
    // For each data set type the empty key list still yields the asked columns; the name is
    // compared in upper case, so the case the server reports does not matter.
    for (TkwDataSetType type : {dstReader, dstOffline, dstOnline}) {
        IDataSetSourcePtr found = TDataGateway::FindByKeys(FConn.get(), QStringLiteral("T_Person"),
                                                           QStringLiteral("C_ID"), {}, type,
                                                           QStringLiteral("C_ID, C_Name"));
        EXPECT_TRUE(found->Eof());
        EXPECT_EQ(found->DataSet()->RecordCount(), 0);
        ASSERT_EQ(found->FieldCount(), 2);
        EXPECT_EQ(found->Fields().Field(1)->FieldName().toUpper(), QStringLiteral("C_NAME"));
    }
}

// The Vx calls take no connection argument, yet they find the rows the fixture stored through
// FConn.
TEST_F(DataGatewayTest, VxGatewayRunsOnTheCurrentConnection)
{
    EXPECT_EQ(Column(TVxDataGateway::FindByKeys(QStringLiteral("T_Person"), QStringLiteral("C_ID"), {2, 3},
                                                dstReader),
                     "C_ID")
                  .size(),
              2);
    EXPECT_TRUE(TVxDataGateway::FieldValueExists(QStringLiteral("T_Person"), QStringLiteral("C_Code"),
                                                 QStringLiteral("A1")));
    EXPECT_EQ(TVxDataGateway::GetFieldValue(QStringLiteral("T_Person"), QStringLiteral("C_ID"), 1,
                                            QStringLiteral("C_Age")),
              QVariant(30));
    EXPECT_TRUE(TVxDataGateway::ContainsDomainObject(TPerson::ClassType(), 3));
    EXPECT_FALSE(TVxDataGateway::ContainsDomainObject(TPerson::ClassType(), 4));
    // The fixture stores no pets, so TPet key 1 is absent.
    EXPECT_FALSE(TVxDataGateway::ContainsDomainObject(TPet::ClassType(), 1));
}

// --- Key lists longer than one IN list -------------------------------------

constexpr int KeyCount = 3200;

// Name is what PrintTo shows, and it is also the suffix of the test names (see
// INSTANTIATE_TEST_SUITE_P below).
struct BatchCase
{
    const char *Name;
    TkwDataSetType Type;
    friend void PrintTo(const BatchCase &c, std::ostream *os) { *os << c.Name; }
};

class DataGatewayKeyBatchTest : public PersistenceTest, public ::testing::WithParamInterface<BatchCase>
{
protected:
    void SetUp() override
    {
        PersistenceTest::SetUp();
        // Rows 1..3300; the asked keys run downwards from 3300 and include
        // keys without a row.
        Exec(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN "
                            "WHILE (i <= 3300) DO BEGIN "
                            "INSERT INTO T_Person (C_ID, C_Name) VALUES (:i, 'P' || :i); i = i + 1; END END"));
        // Keys run 3300 down to 101; each multiple of 500 (3000, 2500, 2000, 1500, 1000, 500) is
        // negated, giving 6 keys with no row, so 3194 rows are expected.
        for (int key = 3300; FKeys.size() < KeyCount; key -= 1)
            FKeys.append(key % 500 == 0 ? -key : key);
    }

    // The batch a key was asked in.
    int BatchOf(int AKey) const { return static_cast<int>(FKeys.indexOf(AKey)) / TKeyBatches::MaxInListCount; }

    // With 1500 keys per IN list, indexes 0–1499 are batch 0, 1500–2999 batch 1 and 3000–3199
    // batch 2; for example key 1700 sits at index 1600, batch 1.
    QList<int> FKeys;
};

TEST_P(DataGatewayKeyBatchTest, EveryRowComesBackInTheOrderOfTheBatches)
{
    IDataSetSourcePtr found = TDataGateway::FindByKeys(FConn.get(), QStringLiteral("T_Person"),
                                                       QStringLiteral("C_ID"), FKeys, GetParam().Type,
                                                       QStringLiteral("C_ID, C_Name"));
    // The negated keys are the ones without a row.
    QList<int> missing;
    for (int key : FKeys)
        if (key < 0)
            missing.append(key);
    ASSERT_EQ(found->DataSet()->RecordCount(), KeyCount - missing.size());

    QSet<int> seen;
    int lastBatch = 0;
    // Within a batch any order is accepted; across batches the batch index must never go down.
    for (found->First(); !found->Eof(); found->Next()) {
        const int key = found->FieldByName(u"C_ID")->AsInteger();
        EXPECT_EQ(found->FieldByName(u"C_Name")->AsString(), QStringLiteral("P%1").arg(key));
        const int batch = BatchOf(key);
        ASSERT_GE(batch, lastBatch) << "key " << key;
        lastBatch = batch;
        seen.insert(key);
    }
    // 3200 keys at 1500 per batch make three batches, so the last row read comes from batch 2.
    EXPECT_EQ(lastBatch, 2);
    EXPECT_EQ(seen.size(), KeyCount - missing.size());
    // After a full read the result can be rewound and still has rows.
    found->First();
    EXPECT_FALSE(found->Eof());
}

INSTANTIATE_TEST_SUITE_P(Types, DataGatewayKeyBatchTest,
                         ::testing::Values(BatchCase{"Reader", dstReader}, BatchCase{"Offline", dstOffline},
                                           BatchCase{"Online", dstOnline}),
                         [](const ::testing::TestParamInfo<BatchCase> &info) { return info.param.Name; });

// Key 150 is at index 3150 (batch 2), key 1700 at index 1600 (batch 1) and key 3250 at index 50
// (batch 0), so writes from each batch are checked.
TEST_F(DataGatewayKeyBatchTest, OnlineRowsOfLaterBatchesWriteToTheTable)
{
    IDataSetSourcePtr found = TDataGateway::FindByKeys(FConn.get(), QStringLiteral("T_Person"),
                                                       QStringLiteral("C_ID"), FKeys, dstOnline);
    TDataSet *data = found->DataSet();
    // A row of the last batch is changed, one of the second is deleted.
    ASSERT_TRUE(data->Locate(QStringLiteral("C_ID"), 150));
    found->Edit();
    found->FieldByName(u"C_Name")->SetAsString(QStringLiteral("Changed"));
    found->Post();
    ASSERT_TRUE(data->Locate(QStringLiteral("C_ID"), 1700));
    found->Delete();
    // A row of the first batch still writes as before.
    ASSERT_TRUE(data->Locate(QStringLiteral("C_ID"), 3250));
    found->Edit();
    found->FieldByName(u"C_Name")->SetAsString(QStringLiteral("First"));
    found->Post();

    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Name FROM T_Person WHERE C_ID = 150")).toString(),
              QStringLiteral("Changed"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Name FROM T_Person WHERE C_ID = 3250")).toString(),
              QStringLiteral("First"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Person WHERE C_ID = 1700")).toInt(), 0);
    // One of the 3300 rows was deleted.
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 3299);
}

// A result of more keys than one IN list takes stays whole when it is read
// again: refreshed, re-sorted with a re-read, re-queried with its own
// statement. A key asked twice (here in different batches) comes back once.
TEST_P(DataGatewayKeyBatchTest, AResultOfManyKeysStaysWholeWhenReadAgain)
{
    // Adds rows 3301–4000 so that every key from 1 to 4000 has a row.
    Exec(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 3301; BEGIN "
                        "WHILE (i <= 4000) DO BEGIN "
                        "INSERT INTO T_Person (C_ID, C_Name) VALUES (:i, 'P' || :i); i = i + 1; END END"));
    QList<int> keys;
    for (int key = 1; key <= 4000; ++key)
        keys.append(key);
    // With 4002 keys the batches hold 1500, 1500 and 1002; key 1 is asked again in batch 2 after
    // batch 0, and key 2000 in batch 2 after batch 1.
    keys.append(1);
    keys.append(2000);
    IDataSetSourcePtr found = TDataGateway::FindByKeys(FConn.get(), QStringLiteral("T_Person"),
                                                       QStringLiteral("C_ID"), keys, GetParam().Type,
                                                       QStringLiteral("C_ID, C_Name"));
    // Counts the rows and the distinct keys in one pass; the two counts differ only when a key
    // came back more than once.
    const auto distinctRows = [&found] {
        QSet<int> seen;
        int rows = 0;
        for (found->First(); !found->Eof(); found->Next()) {
            seen.insert(found->FieldByName(u"C_ID")->AsInteger());
            ++rows;
        }
        EXPECT_EQ(rows, seen.size()) << "a key came back twice";
        return rows;
    };
    EXPECT_EQ(distinctRows(), 4000);

    found->DataSet()->Refresh();
    EXPECT_EQ(distinctRows(), 4000);

    // Sorted by key descending, the first row must be key 4000.
    FConn->ReSort(found, QStringLiteral("C_ID DESC"), true);
    found->First();
    EXPECT_EQ(found->FieldByName(u"C_ID")->AsInteger(), 4000);
    EXPECT_EQ(distinctRows(), 4000);

    // SelectSQL is only reachable on the concrete TFIBDataSet, so the cast must succeed.
    auto *dataSet = dynamic_cast<TFIBDataSet *>(found->DataSet());
    ASSERT_NE(dataSet, nullptr);
    FConn->ReQuery(found, dataSet->SelectSQL());
    EXPECT_EQ(distinctRows(), 4000);
    // Another statement replaces the whole result.
    FConn->ReQuery(found, QStringLiteral("SELECT C_ID, C_Name FROM T_Person WHERE C_ID <= 10"));
    EXPECT_EQ(distinctRows(), 10);
}

TEST_F(DataGatewayKeyBatchTest, ReaderOfManyKeysStaysReadOnly)
{
    IDataSetSourcePtr found = TDataGateway::FindByKeys(FConn.get(), QStringLiteral("T_Person"),
                                                       QStringLiteral("C_ID"), FKeys, dstReader);
    // A reader result over several batches still refuses to be edited.
    EXPECT_THROW(found->Edit(), Exception);
}

} // namespace
