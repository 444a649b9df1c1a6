/*
 * Tests domain class descriptors: how table and field names are derived with or without a
 * registered data schema, parent links and InheritsFrom, lookup in the class registry, and the
 * factories and name lookups that touch the database. The naming tests swap the process-wide sole
 * schema class and reset it in TearDown, so later tests run without a schema. The database tests
 * use the PersistenceTest fixture and its T_Person table.
 */
#include "persistence/schema/DataSchema.h"
#include "persistence/domain/DomainClass.h"
#include "tests/persistence/PersistenceTest.h"
#include "tests/persistence/TestDomainClasses.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A descriptor with the default naming rules, for a class named TContact.
const TDomainClassOf<TPerson> &ContactClass()
{
    // A function-local static, so it is built once, on first use, and shared by all naming cases.
    // It describes TPerson under the name TContact, with TDomainObject's descriptor as parent.
    static const TDomainClassOf<TPerson> descriptor(QStringLiteral("TContact"), &TDomainObject::ClassType());
    return descriptor;
}

// One row of the parameter table: what is registered and the names each getter is expected to
// return.
struct NamingCase
{
    const char *Name;
    const char *TablePrefix;   // nullptr: no schema registered
    const char *FieldPrefix;
    const char *TableName;
    const char *KeyFieldName;
    const char *NameFieldName;
    // Lets gtest print a case by its Name only.
    friend void PrintTo(const NamingCase &c, std::ostream *os) { *os << c.Name; }
};

class DomainClassNamingTest : public ::testing::TestWithParam<NamingCase>
{
protected:
    // Unregisters the schema so tests after this one see no schema.
    void TearDown() override { TkwDataSchema::RegisterSoleClass(nullptr); }
};

TEST_P(DomainClassNamingTest, NamesFollowTheSchemaPrefixes)
{
    const NamingCase &c = GetParam();
    // A non-null prefix registers TkwDataSchema as the sole schema class and sets both prefixes on
    // the schema returned by Sole(true).
    if (c.TablePrefix) {
        TkwDataSchema::RegisterSoleClass(DataSchemaClassOf<TkwDataSchema>());
        TkwDataSchema *schema = TkwDataSchema::Sole(true);
        schema->SetTableNamePrefix(QString::fromLatin1(c.TablePrefix));
        schema->SetFieldNamePrefix(QString::fromLatin1(c.FieldPrefix));
    } else {
        TkwDataSchema::RegisterSoleClass(nullptr);
    }
    const TDomainClass &cls = ContactClass();
    // Without the prefix, the table name is the class name minus its leading T in both cases. The
    // physical name is T_Contact whatever the schema.
    EXPECT_EQ(cls.GetTableNameWithoutPrefix(), QStringLiteral("Contact"));
    EXPECT_EQ(cls.GetTableName(), QString::fromLatin1(c.TableName));
    EXPECT_EQ(cls.GetActualTableName(), QString::fromLatin1(c.TableName));
    EXPECT_EQ(cls.GetPhysicalTableName(), QStringLiteral("T_Contact"));
    EXPECT_EQ(cls.GetKeyFieldName(), QString::fromLatin1(c.KeyFieldName));
    EXPECT_EQ(cls.GetNameFieldName(), QString::fromLatin1(c.NameFieldName));
}

// The last argument names each instantiated test after the case's Name field.
INSTANTIATE_TEST_SUITE_P(Schemas, DomainClassNamingTest,
                         ::testing::Values(NamingCase{"NoSchema", nullptr, nullptr, "Contact", "ID", "Name"},
                                           NamingCase{"RecordStore", "T_", "C_", "T_Contact", "C_ID", "C_Name"}),
                         [](const ::testing::TestParamInfo<NamingCase> &info) { return info.param.Name; });

TEST(DomainClassTest, OverriddenTableNameIsWrittenByTheMapperToo)
{
    // The test classes read and write "T_" tables whatever the schema says.
    EXPECT_EQ(TPet::ClassType().GetActualTableName(), QStringLiteral("T_Pet"));
    // With no schema registered, TStudent still reports its parent's T_Person table and the C_ID
    // key.
    EXPECT_EQ(TStudent::ClassType().GetTableName(), QStringLiteral("T_Person"));
    EXPECT_EQ(TStudent::ClassType().GetKeyFieldName(), QStringLiteral("C_ID"));
}

TEST(DomainClassTest, ParentsAndInheritance)
{
    EXPECT_EQ(TStudent::ClassType().ClassName(), QStringLiteral("TStudent"));
    EXPECT_EQ(TStudent::ClassType().ClassParent(), &TPerson::ClassType());
    EXPECT_EQ(TPerson::ClassType().ClassParent(), &TDomainObject::ClassType());
    EXPECT_EQ(TDomainObject::ClassType().ClassParent(), nullptr);

    // InheritsFrom holds for the class itself and for every ancestor up the ClassParent chain, and
    // never downward or across to a sibling.
    EXPECT_TRUE(TStudent::ClassType().InheritsFrom(TStudent::ClassType()));
    EXPECT_TRUE(TStudent::ClassType().InheritsFrom(TPerson::ClassType()));
    EXPECT_TRUE(TStudent::ClassType().InheritsFrom(TDomainObject::ClassType()));
    EXPECT_FALSE(TPerson::ClassType().InheritsFrom(TStudent::ClassType()));
    EXPECT_FALSE(TPet::ClassType().InheritsFrom(TPerson::ClassType()));
}

TEST(DomainClassTest, RegistryFindsEveryDeclaredClassByExactName)
{
    EXPECT_EQ(TDomainClassRegistry::Find(QStringLiteral("TPerson")), &TPerson::ClassType());
    EXPECT_EQ(TDomainClassRegistry::Find(QStringLiteral("TStudent")), &TStudent::ClassType());
    EXPECT_EQ(TDomainClassRegistry::Find(QStringLiteral("TDomainObject")), &TDomainObject::ClassType());
    // Lookup is exact: a different case or an unknown name gives nullptr.
    EXPECT_EQ(TDomainClassRegistry::Find(QStringLiteral("tperson")), nullptr);
    EXPECT_EQ(TDomainClassRegistry::Find(QStringLiteral("TNobody")), nullptr);

    // Other classes may be registered too, so only containment and sorted order are checked.
    const QStringList names = TDomainClassRegistry::ClassNames();
    for (const char *name : {"TDomainObject", "TPerson", "TPet", "TStudent"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted);
}

class DomainClassDbTest : public PersistenceTest
{
};

TEST_F(DomainClassDbTest, FactoriesMakeObjectsOfTheirOwnClass)
{
    // The student is created new, and its init hook has run exactly once.
    std::unique_ptr<TDomainObject> student = TStudent::ClassType().Create(NullID, false);
    ASSERT_NE(dynamic_cast<TStudent *>(student.get()), nullptr);
    EXPECT_EQ(&student->DomainClassType(), &TStudent::ClassType());
    EXPECT_TRUE(student->IsNew());
    EXPECT_EQ(static_cast<TStudent *>(student.get())->InitNewObjectCount, 1);

    // Creating from an existing object gives a TStudent with its own data holder, not the
    // original's.
    std::unique_ptr<TDomainObject> copy = TStudent::ClassType().Create(*student, false);
    EXPECT_NE(dynamic_cast<TStudent *>(copy.get()), nullptr);
    EXPECT_NE(copy->DataHolder(), student->DataHolder());
}

TEST_F(DomainClassDbTest, NamesOfObjectsByKey)
{
    Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name) VALUES (7, 'Ann')"));
    // A NULL name gives an empty name but "Untitled" as display name. Key 99 gives the same, per
    // the comment below.
    Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name) VALUES (8, NULL)"));
    EXPECT_EQ(TPerson::ClassType().GetDomainObjectName(7), QStringLiteral("Ann"));
    EXPECT_EQ(TPerson::ClassType().GetDomainObjectDisplayName(7), QStringLiteral("Ann"));
    EXPECT_EQ(TPerson::ClassType().GetDomainObjectName(8), QString());
    EXPECT_EQ(TPerson::ClassType().GetDomainObjectDisplayName(8), QStringLiteral("Untitled"));
    // An absent key loads a new, empty object.
    EXPECT_EQ(TPerson::ClassType().GetDomainObjectDisplayName(99), QStringLiteral("Untitled"));
}

}  // namespace
