/*
 * Tests a list of domain objects built from an offline cursor over three person rows (keys 1 to 3:
 * Ann/A1, Bob/B2, Cid/C3). Each test builds the cursor, wraps it in a TDomainDataSet of TPerson
 * and fills a TDomainObjectList from that data set. The tests check that the list holds
 * independent copies, how delete marks drive the modified flag, and what Save writes and when it
 * stops. They also check that Check and RecordExists find unique-value collisions while skipping
 * objects marked deleted. Check consults a data schema only once one is registered as the sole
 * class, and TearDown clears that registration again.
 */
#include "persistence/domain/DomainObjectList.h"

#include "persistence/schema/DataSchema.h"
#include "persistence/domain/DomainDataSet.h"
#include "persistence/domain/DomainObject.h"
#include "persistence/schema/FieldValueExceptions.h"
#include "platform/core/Exception.h"
#include "platform/dataset/FieldType.h"
#include "tests/persistence/PersistenceTest.h"
#include "tests/persistence/TestDomainClasses.h"

#include <gtest/gtest.h>

namespace {

// Codes of persons must be unique.
class TUniqueCodeSchema : public TkwDataSchema
{
public:
    // Declares T_Person with a string field C_Code of length 10 and a unique constraint on it.
    // Check only sees this constraint while the schema is registered through RegisterSoleClass.
    TUniqueCodeSchema()
    {
        TkwTableDef *table = AddTableDef(QStringLiteral("T_Person"));
        table->AddFieldDef(QStringLiteral("C_Code"), QStringLiteral("Code"), TFieldType::ftString, false, 10);
        table->AddUniqueDef(QStringLiteral("C_Code"));
    }
};

class DomainObjectListTest : public PersistenceTest
{
protected:
    void SetUp() override
    {
        PersistenceTest::SetUp();
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Code) VALUES (1, 'Ann', 'A1')"));
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Code) VALUES (2, 'Bob', 'B2')"));
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Code) VALUES (3, 'Cid', 'C3')"));
        // The generator is moved to 100 so that values drawn from it stay clear of the seeded keys
        // 1 to 3.
        Exec(QStringLiteral("SET GENERATOR G_Person_ID TO 100"));
        FSource = FConn->ExecuteOffline(QStringLiteral("SELECT * FROM T_Person ORDER BY C_ID"));
        // FSource must outlive FDS and FList, which are built on top of it. TearDown therefore
        // releases them in the reverse order.
        FDS = std::make_unique<TDomainDataSet>(FSource, TPerson::ClassType(), true);
        FList = std::make_unique<TDomainObjectList>(*FDS);
    }

    void TearDown() override
    {
        // Clears the schema registered by CheckFindsDuplicatesAmongUnmarkedObjects so that it
        // cannot leak into later tests. Without this, CheckWithoutSchemaAcceptsAnything would
        // depend on test order.
        TkwDataSchema::RegisterSoleClass(nullptr);
        FList.reset();
        FDS.reset();
        FSource.reset();
        PersistenceTest::TearDown();
    }

    // The static_cast holds because the data set is created for TPerson::ClassType() and AddNew
    // only adds TPerson objects.
    TPerson *Person(int AIndex) const { return static_cast<TPerson *>(FList->GetObject(AIndex)); }
    TPerson *AddNew(const QString &AName, const QString &ACode)
    {
        // The object is added to the list first and edited afterwards, so it leaves here modified.
        // Callers that need a clean flag reset it themselves.
        auto *person = static_cast<TPerson *>(FList->AddDomainObject(TDomainObject::New<TPerson>()));
        person->SetName(AName);
        person->SetCode(ACode);
        return person;
    }
    QString NameInTable(int AKey)
    {
        // Reads straight from the table, so the assertions see what Save wrote rather than the
        // in-memory copies.
        return Scalar(QStringLiteral("SELECT C_Name FROM T_Person WHERE C_ID = %1").arg(AKey)).toString();
    }

    IDataSetSourcePtr FSource;
    std::unique_ptr<TDomainDataSet> FDS;
    std::unique_ptr<TDomainObjectList> FList;
};

TEST_F(DomainObjectListTest, ListFromACursorHoldsIndependentCopies)
{
    ASSERT_EQ(FList->Count(), 3);
    EXPECT_TRUE(FList->OwnsObjects());
    for (int i = 0; i < 3; ++i) {
        TPerson *person = Person(i);
        ASSERT_NE(person, nullptr);
        EXPECT_EQ(person->GetKey(), i + 1);
        // Each object owns its own holder, distinct from the cursor's source and from every other
        // object's holder.
        EXPECT_NE(person->DataHolder(), FSource);
        EXPECT_TRUE(person->OwnsDataHolder());
        EXPECT_FALSE(person->GetModified());
    }
    EXPECT_EQ(Person(0)->GetName(), QStringLiteral("Ann"));
    EXPECT_EQ(Person(2)->Code(), QStringLiteral("C3"));
    EXPECT_NE(Person(0)->DataHolder(), Person(1)->DataHolder());
    EXPECT_FALSE(FList->Modified());

    // Editing one copy touches neither the others nor the cursor.
    Person(0)->SetName(QStringLiteral("Anna"));
    EXPECT_EQ(Person(1)->GetName(), QStringLiteral("Bob"));
    // After the cursor rewinds, its current object still reads "Ann". The edit to the list copy
    // therefore never reached the cursor row.
    FDS->First();
    EXPECT_EQ(FDS->DomainObject()->GetName(), QStringLiteral("Ann"));
    EXPECT_TRUE(FList->Modified());

    // Index 3 is one past the last of the three objects.
    EXPECT_THROW(FList->GetObject(3), EArgumentOutOfRangeException);
    EXPECT_EQ(TDomainObjectList().Count(), 0);
}

TEST_F(DomainObjectListTest, MarksAndTheModifiedFlag)
{
    // The setters leave the new object modified, so the flag is reset to isolate the effect of the
    // marks.
    TPerson *fresh = AddNew(QStringLiteral("Eve"), QStringLiteral("E5"));
    fresh->SetModified(false);
    ASSERT_FALSE(FList->Modified());

    // A new object marked deleted waits for nothing.
    FList->RegisterDeleted(fresh);
    // Marking the same object twice still counts once.
    FList->RegisterDeleted(fresh);
    EXPECT_EQ(FList->DeletedCount(), 1);
    EXPECT_TRUE(FList->ObjectDeleted(fresh));
    // Deleting an object that was never saved needs no database work, so nothing is pending. Later
    // edits to it stay unpending as well.
    EXPECT_FALSE(FList->Modified());
    fresh->SetName(QStringLiteral("Eva"));
    EXPECT_FALSE(FList->Modified());

    // A saved one does.
    FList->RegisterDeleted(Person(1));
    // Marking a saved row adds a pending delete. Unmarking it takes that pending delete away
    // again.
    EXPECT_TRUE(FList->Modified());
    FList->UnRegisterDeleted(Person(1));
    EXPECT_FALSE(FList->ObjectDeleted(Person(1)));
    EXPECT_FALSE(FList->Modified());

    FList->RegisterAllAsDeleted();
    // Four marks: the three loaded rows plus Eve.
    EXPECT_EQ(FList->DeletedCount(), 4);
    EXPECT_TRUE(FList->Modified());

    // Objects that leave the list leave the marks as well; foreign objects
    // are never marked.
    FList->Delete(0);
    // Delete(0) removes the object together with its mark, leaving 3.
    EXPECT_EQ(FList->DeletedCount(), 3);
    // This object was loaded with key 1 but is not a member of the list. Neither it nor nullptr
    // gets marked.
    std::unique_ptr<TPerson> foreign = TDomainObject::New<TPerson>(1);
    FList->RegisterDeleted(foreign.get());
    FList->RegisterDeleted(nullptr);
    EXPECT_EQ(FList->DeletedCount(), 3);
    FList->Clear();
    EXPECT_EQ(FList->DeletedCount(), 0);
    EXPECT_FALSE(FList->Modified());
}

// Traces each kind of entry through Save. Row 1 is updated. Rows 2 and 3 are removed, the edit to
// row 3 being discarded. Eve is inserted and receives a key. "Never" is new and marked, so it is
// never inserted. That leaves 2 rows.
TEST_F(DomainObjectListTest, SaveWritesChangesAndRemovesMarkedRows)
{
    Person(0)->SetName(QStringLiteral("Anna"));
    FList->RegisterDeleted(Person(1));
    Person(2)->SetName(QStringLiteral("Changed but deleted"));
    FList->RegisterDeleted(Person(2));
    TPerson *fresh = AddNew(QStringLiteral("Eve"), QStringLiteral("E5"));
    TPerson *dropped = AddNew(QStringLiteral("Never"), QStringLiteral("N0"));
    FList->RegisterDeleted(dropped);

    FList->Save();

    EXPECT_EQ(NameInTable(1), QStringLiteral("Anna"));
    EXPECT_EQ(Count(QStringLiteral("T_Person WHERE C_ID IN (2, 3)")), 0);
    EXPECT_FALSE(fresh->IsNew());
    EXPECT_EQ(NameInTable(fresh->GetKey()), QStringLiteral("Eve"));
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 2);
    EXPECT_EQ(Count(QStringLiteral("T_Person WHERE C_Name = 'Never'")), 0);
    EXPECT_FALSE(Person(0)->GetModified());
}

TEST_F(DomainObjectListTest, SaveStopsAtTheFirstFailure)
{
    Person(0)->SetName(QStringLiteral("Anna"));
    // Inserted with the key of an existing row: the database refuses it.
    TPerson *clash = AddNew(QStringLiteral("Clash"), QStringLiteral("X9"));
    // Forces the insert to use key 2, which Bob's row already holds.
    clash->SetPreGeneratedKey(2);
    Person(2)->SetName(QStringLiteral("Cyd"));
    // The list order becomes Ann, Bob, Clash, Cid.
    FList->Exchange(2, 3);
    FList->RegisterDeleted(Person(1));

    EXPECT_ANY_THROW(FList->Save());

    // The update to Ann went through before the failing insert. Cid's rename after it was never
    // written, and the delete of Bob never took effect, so three rows remain.
    EXPECT_EQ(NameInTable(1), QStringLiteral("Anna"));
    EXPECT_EQ(NameInTable(2), QStringLiteral("Bob"));
    EXPECT_EQ(NameInTable(3), QStringLiteral("Cid"));
    EXPECT_EQ(Count(QStringLiteral("T_Person")), 3);
}

TEST_F(DomainObjectListTest, CheckFindsDuplicatesAmongUnmarkedObjects)
{
    TkwDataSchema::RegisterSoleClass(DataSchemaClassOf<TUniqueCodeSchema>());
    // Cid now holds A1, the same code as Ann.
    Person(2)->SetCode(QStringLiteral("A1"));
    try {
        FList->Check(Person(2));
        FAIL() << "duplicate code accepted";
    } catch (const EkwDupFieldValueException &e) {
        EXPECT_EQ(e.TableName(), QStringLiteral("T_Person"));
        EXPECT_EQ(e.UniqueFields(), QStringLiteral("C_Code"));
    }
    // Bob's B2 is unique among the loaded rows.
    EXPECT_NO_THROW(FList->Check(Person(1)));
    // A new object colliding with a saved one.
    TPerson *fresh = AddNew(QStringLiteral("Eve"), QStringLiteral("B2"));
    EXPECT_THROW(FList->Check(fresh), EkwDupFieldValueException);

    // The other holder of the value is marked deleted: no collision.
    FList->RegisterDeleted(Person(0));
    // With Ann marked, A1 is held only by Cid. Likewise, once Bob is marked, Eve's B2 no longer
    // collides.
    EXPECT_NO_THROW(FList->Check(Person(2)));
    FList->RegisterDeleted(Person(1));
    EXPECT_NO_THROW(FList->Check(fresh));
}

TEST_F(DomainObjectListTest, CheckWithoutSchemaAcceptsAnything)
{
    Person(2)->SetCode(QStringLiteral("A1"));
    // No schema is registered, so no uniqueness rule exists and duplicates pass.
    EXPECT_NO_THROW(FList->Check(Person(2)));
    EXPECT_NO_THROW(FList->CheckForDelete(Person(0)));
}

// One RecordExists query. Fields holds semicolon-separated column names and Values holds a single
// value or a list in the same order. ObjectIndex names a list object to exclude and Key a key to
// exclude. Expected is the answer.
struct RecordExistsCase
{
    const char *Name;
    const char *Fields;
    QVariant Values;
    int ObjectIndex;   // -1: none
    int Key;
    bool Expected;
    // Makes gtest print only the case name instead of the raw bytes of the struct.
    friend void PrintTo(const RecordExistsCase &c, std::ostream *os) { *os << c.Name; }
};

class DomainObjectListRecordExistsTest : public DomainObjectListTest,
                                         public ::testing::WithParamInterface<RecordExistsCase>
{
};

TEST_P(DomainObjectListRecordExistsTest, Answers)
{
    const RecordExistsCase &c = GetParam();
    // Index 1 is Bob (key 2, B2) and index 0 is Ann (key 1).
    TObject *object = c.ObjectIndex >= 0 ? FList->GetObject(c.ObjectIndex) : nullptr;
    EXPECT_EQ(FList->RecordExists(QString::fromLatin1(c.Fields), c.Values, object, c.Key), c.Expected);
}

// B2 is held only by Bob. Excluding key 2 or Bob's object therefore gives false, while excluding
// key 3 or Ann still finds him. With two fields, both values must match on one object: C3 with Cid
// matches row 3, but C3 with Ann matches no object. The last argument names each instance after
// its case.
INSTANTIATE_TEST_SUITE_P(
    DomainObjectList, DomainObjectListRecordExistsTest,
    ::testing::Values(
        RecordExistsCase{"AnyKey", "C_Code", QVariant(QStringLiteral("B2")), -1, NullID, true},
        RecordExistsCase{"NoMatch", "C_Code", QVariant(QStringLiteral("Z9")), -1, NullID, false},
        RecordExistsCase{"OwnKeyExcluded", "C_Code", QVariant(QStringLiteral("B2")), -1, 2, false},
        RecordExistsCase{"OtherKey", "C_Code", QVariant(QStringLiteral("B2")), -1, 3, true},
        RecordExistsCase{"OwnObjectExcluded", "C_Code", QVariant(QStringLiteral("B2")), 1, NullID, false},
        RecordExistsCase{"OtherObject", "C_Code", QVariant(QStringLiteral("B2")), 0, NullID, true},
        RecordExistsCase{"TwoFields", "C_Code;C_Name",
                         QVariant(QVariantList{QStringLiteral("C3"), QStringLiteral("Cid")}), -1, NullID, true},
        RecordExistsCase{"TwoFieldsOneDiffers", "C_Code;C_Name",
                         QVariant(QVariantList{QStringLiteral("C3"), QStringLiteral("Ann")}), -1, NullID, false}),
    [](const ::testing::TestParamInfo<RecordExistsCase> &info) { return std::string(info.param.Name); });

TEST_F(DomainObjectListTest, RecordExistsSkipsMarkedObjects)
{
    EXPECT_TRUE(FList->RecordExists(QStringLiteral("C_Code"), QStringLiteral("B2"), nullptr, NullID));
    FList->RegisterDeleted(Person(1));
    // Bob is the only holder of B2, so marking him deleted makes the value absent.
    EXPECT_FALSE(FList->RecordExists(QStringLiteral("C_Code"), QStringLiteral("B2"), nullptr, NullID));
}

} // namespace
