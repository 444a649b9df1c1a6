/*
 * Checks TRecordFinder, which is bound to a connection, a table and its key column, and answers
 * whether another row already holds given field values. ExistsCondition builds the WHERE text from
 * a semicolon-separated field list and its values, adding "key <>" exclusions for the given key
 * and for the key of the given object; RecordExists runs that condition. The fixture stores Ann
 * with code A1 and Bob with a NULL code, and the tests cover quoting, NULLs, exclusions and
 * errors.
 */
#include "persistence/gateway/RecordFinder.h"
#include "platform/core/NullValues.h"
#include "tests/persistence/PersistenceTest.h"
#include "tests/persistence/TestDomainClasses.h"

#include <gtest/gtest.h>

namespace {

class RecordFinderTest : public PersistenceTest
{
protected:
    void SetUp() override
    {
        PersistenceTest::SetUp();
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Code) VALUES (1, 'Ann', 'A1')"));
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Code) VALUES (2, 'Bob', NULL)"));
        // The finder is built after the rows exist and is given the raw pointer of FConn.
        FFinder = std::make_unique<TRecordFinder>(FConn.get(), QStringLiteral("T_Person"), QStringLiteral("C_ID"));
    }

    // A person object on the stored row of the key.
    std::unique_ptr<TPerson> PersonOf(int AKey)
    {
        // Builds the object on an offline result of that one row, so its key is the stored one.
        return TDomainObject::NewOnHolder<TPerson>(
            FConn->ExecuteOffline(QStringLiteral("SELECT * FROM T_Person WHERE C_ID = %1").arg(AKey)), true, false,
            false, false);
    }

    // Rebuilt for each test in SetUp.
    std::unique_ptr<TRecordFinder> FFinder;
};

TEST_F(RecordFinderTest, ConditionNamesEveryValueAndExcludesTheRecordsOwnKeys)
{
    // With no object and NullID no key exclusion is added.
    EXPECT_EQ(FFinder->ExistsCondition(QStringLiteral("C_Name"), QStringLiteral("Ann"), nullptr, NullID),
              QStringLiteral("(C_Name='Ann')"));
    // Each field gets its own parenthesised term: the apostrophe is doubled, a null value becomes
    // IS NULL and a number stays unquoted; the given key 5 is excluded last.
    EXPECT_EQ(FFinder->ExistsCondition(QStringLiteral("C_Name;C_Code;C_Age"),
                                       QVariantList{QStringLiteral("O'Neil"), QVariant(), 7}, nullptr, 5),
              QStringLiteral("(C_Name='O''Neil') AND (C_Code IS NULL) AND (C_Age=7) AND (C_ID<>5)"));
    std::unique_ptr<TPerson> person = PersonOf(1);
    ASSERT_EQ(person->GetKey(), 1);
    // The given key is excluded first, then the object's key 1.
    EXPECT_EQ(FFinder->ExistsCondition(QStringLiteral("C_Name"), QStringLiteral("Ann"), person.get(), 5),
              QStringLiteral("(C_Name='Ann') AND (C_ID<>5) AND (C_ID<>1)"));
    // The object's key equals the key given: one exclusion.
    EXPECT_EQ(FFinder->ExistsCondition(QStringLiteral("C_Name"), QStringLiteral("Ann"), person.get(), 1),
              QStringLiteral("(C_Name='Ann') AND (C_ID<>1)"));
}

TEST_F(RecordFinderTest, NewRecordCollidesWithAnyRowSavedRecordNotWithItself)
{
    // A new record: the values alone.
    EXPECT_TRUE(FFinder->RecordExists(QStringLiteral("C_Name"), QStringLiteral("Ann"), nullptr, NullID));
    EXPECT_FALSE(FFinder->RecordExists(QStringLiteral("C_Name"), QStringLiteral("Cid"), nullptr, NullID));
    // The saved record itself, by its key or by the object behind it.
    EXPECT_FALSE(FFinder->RecordExists(QStringLiteral("C_Name"), QStringLiteral("Ann"), nullptr, 1));
    // The object of row 1 excludes its own row, so the same name does not count as a collision.
    std::unique_ptr<TPerson> ann = PersonOf(1);
    EXPECT_FALSE(FFinder->RecordExists(QStringLiteral("C_Name"), QStringLiteral("Ann"), ann.get(), NullID));
    // Another saved record with the same name.
    EXPECT_TRUE(FFinder->RecordExists(QStringLiteral("C_Name"), QStringLiteral("Ann"), nullptr, 2));
    // A null value matches NULL only.
    EXPECT_TRUE(FFinder->RecordExists(QStringLiteral("C_Code"), QVariant(), nullptr, NullID));
    // Only Bob has a NULL code, and excluding his key 2 leaves no row.
    EXPECT_FALSE(FFinder->RecordExists(QStringLiteral("C_Code"), QVariant(), nullptr, 2));
}

TEST_F(RecordFinderTest, SeveralFieldsMustAllMatch)
{
    // All terms are joined with AND, so the wrong code B1 finds no row.
    EXPECT_TRUE(FFinder->RecordExists(QStringLiteral("C_Name;C_Code"),
                                      QVariantList{QStringLiteral("Ann"), QStringLiteral("A1")}, nullptr, NullID));
    EXPECT_FALSE(FFinder->RecordExists(QStringLiteral("C_Name;C_Code"),
                                       QVariantList{QStringLiteral("Ann"), QStringLiteral("B1")}, nullptr, NullID));
    // The NULL code matches through IS NULL.
    EXPECT_TRUE(FFinder->RecordExists(QStringLiteral("C_Name;C_Code"), QVariantList{QStringLiteral("Bob"), QVariant()},
                                      nullptr, NullID));
}

TEST_F(RecordFinderTest, TooFewValuesOrAnUnknownColumnRaise)
{
    // Two field names with a single value raise EConvertError; an unknown column raises the server
    // error as Exception.
    EXPECT_THROW(FFinder->RecordExists(QStringLiteral("C_Name;C_Code"), QStringLiteral("Ann"), nullptr, NullID),
                 EConvertError);
    EXPECT_THROW(FFinder->RecordExists(QStringLiteral("C_Nothing"), QStringLiteral("Ann"), nullptr, NullID),
                 Exception);
}

} // namespace
