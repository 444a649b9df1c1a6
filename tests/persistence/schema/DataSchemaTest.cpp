/*
 * Checks how the data schema validates a record against table definitions: required and size
 * checks per field, custom messages with the first failure winning, unique definitions asked
 * through a finder, the single registered schema, and adding or stripping table and field name
 * prefixes. Records are fakes giving a table name, key and values by column, and finders are
 * either a fake that returns a fixed answer and logs each question or a real record finder on the
 * test database. Field checks are table-driven: each FieldCase builds a one-field schema and
 * states which exception, if any, Check must throw.
 */
#include "persistence/schema/DataSchema.h"
#include "persistence/schema/FieldValueExceptions.h"
#include "persistence/schema/RecordFindable.h"
#include "persistence/gateway/RecordFinder.h"
#include "persistence/schema/RecordGettable.h"
#include "platform/core/NullValues.h"
#include "platform/core/PlatformSettings.h"
#include "tests/persistence/PersistenceTest.h"

#include <QtCore/QHash>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A record of the given table with values by column name (letter case ignored).
class TFakeRecord : public IRecordGettable
{
public:
    // The default key NullID is used for records not yet stored, as in the finder tests.
    explicit TFakeRecord(const QString &ATableName = QStringLiteral("T_Person"), int AKey = NullID)
        : FTableName(ATableName), FKey(AKey)
    {
    }
    // Names are stored upper-cased and looked up the same way, so "c_id" and "C_ID" reach one
    // value; returns the record so calls can be chained.
    TFakeRecord &Set(const QString &AFieldName, const Variant &AValue)
    {
        FValues.insert(AFieldName.toUpper(), AValue);
        return *this;
    }

    TObject *GetRecordObject() override { return nullptr; }
    QString GetTableName() const override { return FTableName; }
    // The key column is always C_ID; the case RequiredKeyFieldNullPasses relies on it.
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
    int GetKey() const override { return FKey; }
    // A column never set yields an empty Variant.
    Variant GetFieldValue(const QString &AFieldName) const override { return FValues.value(AFieldName.toUpper()); }

private:
    QString FTableName;
    int FKey;
    QHash<QString, Variant> FValues;
};

// Answers RecordExists with a fixed answer and remembers the questions.
class TFakeFinder : public IRecordFindable
{
public:
    explicit TFakeFinder(bool AAnswer) : FAnswer(AAnswer) {}
    // Each question is appended to the three lists, so entry i of Names, Values and Keys belongs
    // to the same call.
    bool RecordExists(const QString &AFieldNames, const Variant &AFieldValues, TObject *AObject, int AKey) override
    {
        (void)AObject;
        Names.append(AFieldNames);
        Values.append(AFieldValues);
        Keys.append(AKey);
        return FAnswer;
    }
    QStringList Names;
    QVariantList Values;
    QList<int> Keys;

private:
    bool FAnswer;
};

// --- Field checks ------------------------------------------------------------

enum class TOutcome { Pass, CannotBeNull, SizeTooLong };

struct FieldCase
{
    const char *Name;
    const char *FieldName;
    TFieldType Type;
    bool Required;
    // 0 sets no length limit, as SizeZeroNeverTooLong shows.
    int Size;
    // Passed as the last argument of AddFieldDef; the WideString cases show that it makes size
    // count characters.
    bool Wide;
    Variant Value;
    // Passed to SetCountStringSizeInCharacters for the schema.
    bool CountCharacters;
    const char *CodePage;   // nullptr: the default (CP1252)
    TOutcome Outcome;
    const char *Message;    // checked when not nullptr
    friend void PrintTo(const FieldCase &c, std::ostream *os) { *os << c.Name; }
};

class DataSchemaFieldTest : public ::testing::TestWithParam<FieldCase>
{
protected:
    // Restores the code page a case may have set.
    void TearDown() override { TPlatformSettings::Instance().Reset(); }
};

// One field definition in table T_Person and a record holding only that value; no finder is given,
// so only field checks run.
TEST_P(DataSchemaFieldTest, Check)
{
    const FieldCase &c = GetParam();
    if (c.CodePage)
        TPlatformSettings::Instance().SetAnsiCodePage(QString::fromLatin1(c.CodePage));
    TkwDataSchema schema;
    schema.SetCountStringSizeInCharacters(c.CountCharacters);
    schema.AddTableDef(QStringLiteral("T_Person"))
        ->AddFieldDef(QString::fromLatin1(c.FieldName), QStringLiteral("Field"), c.Type, c.Required, c.Size,
                      QString(), QString(), c.Wide);
    TFakeRecord record;
    record.Set(QString::fromLatin1(c.FieldName), c.Value);

    // Reaching the next line means Check passed; an exception of any other type leaves the test
    // failed.
    try {
        schema.Check(&record, nullptr);
        EXPECT_EQ(c.Outcome, TOutcome::Pass);
    } catch (const EkwFieldCannotBeNullException &e) {
        EXPECT_EQ(c.Outcome, TOutcome::CannotBeNull) << e.what();
        EXPECT_EQ(e.Message(), QStringLiteral("Field cannot be empty!"));
        EXPECT_EQ(e.FieldName(), QString::fromLatin1(c.FieldName));
        EXPECT_EQ(e.TableName(), QStringLiteral("T_Person"));
    } catch (const EkwFieldSizeTooLongException &e) {
        EXPECT_EQ(c.Outcome, TOutcome::SizeTooLong) << e.what();
        if (c.Message) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
        }
        EXPECT_EQ(e.FieldName(), QString::fromLatin1(c.FieldName));
    }
}

// One under and one over the size 127 used by SizeReached and OneOverSize.
const QString Ascii127 = QString(127, QLatin1Char('x'));
const QString Ascii128 = QString(128, QLatin1Char('x'));
const QString TwoEmoji = QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80");  // 2 code points, 4 UTF-16 units

// Short names keep the case table readable.
constexpr TFieldType ftString = TFieldType::ftString;
constexpr TFieldType ftInteger = TFieldType::ftInteger;
constexpr TFieldType ftMemo = TFieldType::ftMemo;
using enum TOutcome;

// A required string fails when null or empty but passes with a blank, a required integer passes
// with 0, and the required key column passes even when null; 127 characters fit size 127 while 128
// fail with the size in the message; without CountCharacters, the GBK code page makes the text
// that fits as characters fail size 3, while counting characters or a wide field avoids that, and
// a memo has no length check; TwoEmoji fits size 2 but not 1, so characters are counted as code
// points.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataSchemaFieldTest,
    ::testing::Values(
        FieldCase{"RequiredNull", "C_Name", ftString, true, 0, false, Variant(), false, nullptr, CannotBeNull, nullptr},
        FieldCase{"RequiredEmptyText", "C_Name", ftString, true, 0, false, QString(""), false, nullptr, CannotBeNull,
                  nullptr},
        FieldCase{"RequiredBlankPasses", "C_Name", ftString, true, 0, false, QString(" "), false, nullptr, Pass,
                  nullptr},
        FieldCase{"RequiredKeyFieldNullPasses", "c_id", ftInteger, true, 0, false, Variant(), false, nullptr, Pass,
                  nullptr},
        FieldCase{"RequiredIntegerNull", "C_Age", ftInteger, true, 0, false, Variant(), false, nullptr, CannotBeNull,
                  nullptr},
        FieldCase{"RequiredIntegerZeroPasses", "C_Age", ftInteger, true, 0, false, Variant(0), false, nullptr, Pass,
                  nullptr},
        FieldCase{"OptionalNullPasses", "C_Name", ftString, false, 5, false, Variant(), false, nullptr, Pass, nullptr},
        FieldCase{"SizeZeroNeverTooLong", "C_Name", ftString, false, 0, false, Ascii128, false, nullptr, Pass,
                  nullptr},
        FieldCase{"SizeReached", "C_Name", ftString, false, 127, false, Ascii127, false, nullptr, Pass, nullptr},
        FieldCase{"OneOverSize", "C_Name", ftString, false, 127, false, Ascii128, false, nullptr, SizeTooLong,
                  "Field cannot be more than 127 characters in size!"},
        FieldCase{"AnsiOneByteAccents", "C_Name", ftString, false, 3, false, QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9"),
                  false, nullptr, Pass, nullptr},
        FieldCase{"AnsiDoubleByteCharacters", "C_Name", ftString, false, 3, false,
                  QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"), false, "GBK", SizeTooLong,
                  "Field cannot be more than 3 characters in size!"},
        FieldCase{"CharactersCountedForUtf8", "C_Name", ftString, false, 3, false,
                  QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"), true, "GBK", Pass, nullptr},
        FieldCase{"CharactersAreCodePoints", "C_Name", ftString, false, 2, false, TwoEmoji, true, nullptr, Pass,
                  nullptr},
        FieldCase{"CharactersOverSize", "C_Name", ftString, false, 1, false, TwoEmoji, true, nullptr, SizeTooLong,
                  nullptr},
        FieldCase{"WideStringCountsCharacters", "C_Name", ftString, false, 2, true,
                  QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"), false, "GBK", Pass, nullptr},
        FieldCase{"WideStringOverSize", "C_Name", ftString, false, 1, true,
                  QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"), false, nullptr, SizeTooLong, nullptr},
        FieldCase{"MemoHasNoLengthCheck", "C_Note", ftMemo, false, 3, false, Ascii128, false, nullptr, Pass,
                  nullptr}),
    [](const ::testing::TestParamInfo<FieldCase> &info) { return info.param.Name; });

// The sixth argument of AddFieldDef gives the message for a missing value and the seventh the one
// for a too-long value; "%s" and "%0:s" take the display name and "%d" the size.
TEST(DataSchemaTest, OwnMessagesAndTheFirstFailureWins)
{
    TkwDataSchema schema;
    TkwTableDef *table = schema.AddTableDef(QStringLiteral("T_Person"));
    table->AddFieldDef(QStringLiteral("C_Code"), QStringLiteral("Code"), TFieldType::ftString, false, 2,
                       QString(), QStringLiteral("%s: at most %d"));
    table->AddFieldDef(QStringLiteral("C_Name"), QStringLiteral("Name"), TFieldType::ftString, true, 0,
                       QStringLiteral("Give a %0:s"));

    // The record names the table in lower case and still meets the definition, and the exception
    // reports the table as the record spells it.
    TFakeRecord record(QStringLiteral("t_person"));
    record.Set(QStringLiteral("C_Code"), QStringLiteral("ABC"));
    try {
        // Both fields fail here, C_Code being too long and C_Name missing, but only the first
        // failure, that of C_Code, is thrown.
        schema.Check(&record, nullptr);
        FAIL() << "no exception";
    } catch (const EkwFieldSizeTooLongException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Code: at most 2"));
        EXPECT_EQ(e.FieldName(), QStringLiteral("C_Code"));
        EXPECT_EQ(e.TableName(), QStringLiteral("t_person"));
    }
    record.Set(QStringLiteral("C_Code"), QStringLiteral("AB"));
    try {
        schema.Check(&record, nullptr);
        FAIL() << "no exception";
    } catch (const EkwInvalidFieldValueException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Give a Name"));
        EXPECT_EQ(e.FieldName(), QStringLiteral("C_Name"));
    }
    // A table without definition passes.
    TFakeRecord other(QStringLiteral("T_Pet"));
    EXPECT_NO_THROW(schema.Check(&other, nullptr));
}

// --- Unique checks -------------------------------------------------------------

class DataSchemaUniqueTest : public ::testing::Test
{
protected:
    // Two optional fields without a size limit, so only unique definitions can fail; the record is
    // Ann with a null code.
    void SetUp() override
    {
        FTable = FSchema.AddTableDef(QStringLiteral("T_Person"));
        FTable->AddFieldDef(QStringLiteral("C_Name"), QStringLiteral("Name"), TFieldType::ftString, false, 0);
        FTable->AddFieldDef(QStringLiteral("C_Code"), QStringLiteral("Code"), TFieldType::ftString, false, 0);
        FRecord.Set(QStringLiteral("C_Name"), QStringLiteral("Ann")).Set(QStringLiteral("C_Code"), QVariant());
    }

    TkwDataSchema FSchema;
    TkwTableDef *FTable = nullptr;
    // Key 7 is what the finder receives with every question.
    TFakeRecord FRecord{QStringLiteral("T_Person"), 7};
};

// A unique definition of one field asks with that field's value, and one of several fields asks
// with the list of values in field order, null included.
TEST_F(DataSchemaUniqueTest, OneFieldAsksWithItsValueSeveralWithAList)
{
    FTable->AddUniqueDef(QStringLiteral("C_Name"));
    FTable->AddUniqueDef(QStringLiteral("C_Name;C_Code"));
    FTable->UniqueDefs().Add(new TkwUniqueDef());  // no fields: skipped
    TFakeFinder finder(false);
    FSchema.Check(&FRecord, &finder);
    ASSERT_EQ(finder.Names, (QStringList{QStringLiteral("C_Name"), QStringLiteral("C_Name;C_Code")}));
    EXPECT_EQ(finder.Values[0], QVariant(QStringLiteral("Ann")));
    EXPECT_EQ(finder.Values[1], QVariant(QVariantList{QStringLiteral("Ann"), QVariant()}));
    EXPECT_EQ(finder.Keys, (QList<int>{7, 7}));
}

// Display names are joined with "+" for the default message, and the last field of the definition
// becomes the exception's field name.
TEST_F(DataSchemaUniqueTest, DuplicateNamesTheFocusedField)
{
    TkwUniqueDef *def = FTable->AddUniqueDef(QStringLiteral("C_Name;C_Code"));
    EXPECT_EQ(def->FieldDisplayNames(), QStringLiteral("Name+Code"));
    EXPECT_EQ(def->LastFieldName(), QStringLiteral("C_Code"));
    TFakeFinder finder(true);
    try {
        FSchema.Check(&FRecord, &finder);
        FAIL() << "no exception";
    } catch (const EkwDupFieldValueException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Name+Code cannot be duplicated!"));
        EXPECT_EQ(e.FieldName(), QStringLiteral("C_Code"));
        EXPECT_EQ(e.UniqueFields(), QStringLiteral("C_Name;C_Code"));
        EXPECT_EQ(e.TableName(), QStringLiteral("T_Person"));
    }
    // Without a finder the unique definitions are not checked.
    EXPECT_NO_THROW(FSchema.Check(&FRecord, nullptr));
}

// An unknown field makes AddUniqueDef throw EListError and leaves no definition behind.
TEST_F(DataSchemaUniqueTest, UnknownFieldOfAUniqueDefinitionIsRefused)
{
    EXPECT_THROW(FTable->AddUniqueDef(QStringLiteral("C_Name;C_Nothing")), EListError);
    EXPECT_EQ(FTable->UniqueDefs().Count(), 0);
}

// Validation through a finder on the database.
class DataSchemaFinderTest : public PersistenceTest
{
protected:
    // Two stored rows, 1 Ann/A1/a@x and 2 Bob/B1/b@x, are what the checks run against; the table
    // definition is spelled T_PERSON while the records say T_Person.
    void SetUp() override
    {
        PersistenceTest::SetUp();
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Code, C_Email) VALUES (1, 'Ann', 'A1', 'a@x')"));
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Code, C_Email) VALUES (2, 'Bob', 'B1', 'b@x')"));
        TkwTableDef *table = FSchema.AddTableDef(QStringLiteral("T_PERSON"));
        table->AddFieldDef(QStringLiteral("C_Name"), QStringLiteral("Name"), TFieldType::ftString, true, 40);
        table->AddFieldDef(QStringLiteral("C_Code"), QStringLiteral("Code"), TFieldType::ftString, false, 10);
        table->AddFieldDef(QStringLiteral("C_Email"), QStringLiteral("E-mail"), TFieldType::ftString, false, 60);
        // The third argument is the duplicate message, and "%s" receives the display name, so it
        // reads "The code Code is taken" rather than naming the value.
        table->AddUniqueDef(QStringLiteral("C_Code"), QString(), QStringLiteral("The code %s is taken"));
        // The second argument names the focused field, C_Name here, instead of the last field
        // C_Email.
        table->AddUniqueDef(QStringLiteral("C_Name;C_Email"), QStringLiteral("C_Name"));
    }

    // The exception of the check; empty field name when it passes.
    QString FailingField(int AKey, const QString &AName, const QString &ACode, const QString &AEmail,
                         QString *AMessage = nullptr)
    {
        TFakeRecord record(QStringLiteral("T_Person"), AKey);
        record.Set(QStringLiteral("C_Name"), AName)
            .Set(QStringLiteral("C_Code"), ACode)
            .Set(QStringLiteral("C_Email"), AEmail);
        // A finder querying T_Person on the test connection with C_ID as key column.
        TRecordFinder finder(FConn.get(), QStringLiteral("T_Person"), QStringLiteral("C_ID"));
        try {
            FSchema.Check(&record, &finder);
        } catch (const EkwDupFieldValueException &e) {
            if (AMessage)
                *AMessage = e.Message();
            return e.FieldName();
        }
        return QString();
    }

    TkwDataSchema FSchema;
};

// The code definition is added before the pair, so it is asked first; a saved record's own key
// keeps its row from counting as a duplicate.
TEST_F(DataSchemaFinderTest, DuplicatesAreFoundAmongTheOtherRows)
{
    QString message;
    EXPECT_EQ(FailingField(NullID, QStringLiteral("Cid"), QStringLiteral("A1"), QStringLiteral("c@x"), &message),
              QStringLiteral("C_Code"));
    EXPECT_EQ(message, QStringLiteral("The code Code is taken"));
    // Only one of the two values of the pair collides.
    EXPECT_EQ(FailingField(NullID, QStringLiteral("Ann"), QStringLiteral("Z9"), QStringLiteral("b@x")), QString());
    // The saved record does not collide with itself.
    EXPECT_EQ(FailingField(1, QStringLiteral("Ann"), QStringLiteral("A1"), QStringLiteral("a@x")), QString());
    // Another saved record: the code collides first.
    EXPECT_EQ(FailingField(2, QStringLiteral("Ann"), QStringLiteral("A1"), QStringLiteral("a@x")),
              QStringLiteral("C_Code"));
    // The pair collides, named by its focused field.
    EXPECT_EQ(FailingField(NullID, QStringLiteral("Bob"), QStringLiteral("Z9"), QStringLiteral("b@x"), &message),
              QStringLiteral("C_Name"));
    EXPECT_EQ(message, QStringLiteral("Name+E-mail cannot be duplicated!"));
}

// --- The sole schema ------------------------------------------------------------

class TCountedSchema : public TkwDataSchema
{
public:
    TCountedSchema() { ++Alive; }
    ~TCountedSchema() override { --Alive; }
    // Counts live schemas of this class so tests can see when one is freed.
    static inline int Alive = 0;
};

class DataSchemaSoleTest : public ::testing::Test
{
protected:
    // Registering no class frees any sole schema, so the next test starts without one.
    void TearDown() override { TkwDataSchema::RegisterSoleClass(nullptr); }
};

// With no class registered, even Sole(true) gives nullptr.
TEST_F(DataSchemaSoleTest, NoClassNoSchema)
{
    TkwDataSchema::RegisterSoleClass(nullptr);
    EXPECT_EQ(TkwDataSchema::Sole(false), nullptr);
    EXPECT_EQ(TkwDataSchema::Sole(true), nullptr);
}

TEST_F(DataSchemaSoleTest, MadeOnDemandAndFreedWhenReplaced)
{
    TkwDataSchema::RegisterSoleClass(DataSchemaClassOf<TCountedSchema>());
    // Registering a class makes nothing; only Sole(true) does.
    EXPECT_EQ(TkwDataSchema::Sole(false), nullptr);
    TkwDataSchema *schema = TkwDataSchema::Sole(true);
    ASSERT_NE(schema, nullptr);
    EXPECT_NE(dynamic_cast<TCountedSchema *>(schema), nullptr);
    EXPECT_EQ(TkwDataSchema::Sole(false), schema);
    EXPECT_EQ(TkwDataSchema::Sole(true), schema);
    EXPECT_EQ(TCountedSchema::Alive, 1);

    // Registering another class frees the schema made, and Sole(false) stays nullptr until
    // Sole(true) makes one of the new class.
    TkwDataSchema::RegisterSoleClass(DataSchemaClassOf<TkwDataSchema>());
    EXPECT_EQ(TCountedSchema::Alive, 0);
    EXPECT_EQ(TkwDataSchema::Sole(false), nullptr);
    EXPECT_EQ(dynamic_cast<TCountedSchema *>(TkwDataSchema::Sole(true)), nullptr);
}

// --- Prefixes ---------------------------------------------------------------------

struct PrefixCase
{
    const char *Name;
    const char *Prefix;
    const char *Input;
    const char *Included;
    const char *Excluded;
    friend void PrintTo(const PrefixCase &c, std::ostream *os) { *os << c.Name; }
};

class DataSchemaPrefixTest : public ::testing::TestWithParam<PrefixCase>
{
};

// The same prefix is set for tables and fields, so both pairs of methods must agree on every case.
TEST_P(DataSchemaPrefixTest, IncludeAndExclude)
{
    const PrefixCase &c = GetParam();
    TkwDataSchema schema;
    schema.SetTableNamePrefix(QString::fromLatin1(c.Prefix));
    schema.SetFieldNamePrefix(QString::fromLatin1(c.Prefix));
    const QString input = QString::fromLatin1(c.Input);
    EXPECT_EQ(schema.GetTableNameIncludePrefix(input), QString::fromLatin1(c.Included));
    EXPECT_EQ(schema.GetFieldNameIncludePrefix(input), QString::fromLatin1(c.Included));
    EXPECT_EQ(schema.GetTableNameExcludePrefix(input), QString::fromLatin1(c.Excluded));
    EXPECT_EQ(schema.GetFieldNameExcludePrefix(input), QString::fromLatin1(c.Excluded));
}

// With prefix "C_", "Name" gains the prefix and "C_Name" keeps it; "c_Name" keeps its own spelling
// on include and loses it on exclude, so the prefix is matched ignoring case; an empty prefix
// leaves names unchanged, and "t_" with prefix "T_" excludes to an empty string.
INSTANTIATE_TEST_SUITE_P(Cases, DataSchemaPrefixTest,
                         ::testing::Values(PrefixCase{"WithoutPrefix", "C_", "Name", "C_Name", "Name"},
                                           PrefixCase{"WithPrefix", "C_", "C_Name", "C_Name", "Name"},
                                           PrefixCase{"PrefixInOtherCase", "C_", "c_Name", "c_Name", "Name"},
                                           PrefixCase{"NoPrefixSet", "", "Name", "Name", "Name"},
                                           PrefixCase{"NameIsThePrefix", "T_", "t_", "t_", ""}),
                         [](const ::testing::TestParamInfo<PrefixCase> &info) { return info.param.Name; });

} // namespace
