/*
 * Checks TVxDataSchema: its table and column prefixes, the order of its table definitions, and the
 * failures its Check raises for records given as a table name and column values. Each test starts
 * with a freed translation engine and a new schema, and reads a failure as the message and field
 * name of EkwInvalidFieldValueException. The cases cover required columns, size limits counted in
 * characters, control characters, and secrets whose cipher text would not fit their column. The
 * last tests cover the rebuilding of the definitions when the application language changes and the
 * schema's registration as a listener of the engine.
 */
#include "datafile/schema/VxDataSchema.h"

#include "foundation/i18n/KwMultiLang.h"
#include "persistence/schema/FieldValueExceptions.h"
#include "persistence/schema/RecordGettable.h"
#include "platform/core/PlatformSettings.h"
#include "tests/foundation/KwLanguageStringsStub.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

namespace {

// A record as validation sees it: a table name and column values (a column
// not given is NULL).
class TTestRecord : public IRecordGettable
{
public:
    // Keys are stored upper-cased and GetFieldValue upper-cases the name it is asked for, so the
    // schema may ask in any letter case; a name absent from the list yields a default Variant.
    TTestRecord(const QString &ATableName, std::initializer_list<std::pair<const char *, Variant>> AValues)
        : FTableName(ATableName)
    {
        for (const auto &value : AValues)
            FValues.insert(QString::fromLatin1(value.first).toUpper(), value.second);
    }

    // Validation here needs only the table name and the values: there is no object behind the
    // record, and the key column and key are fixed.
    TObject *GetRecordObject() override { return nullptr; }
    QString GetTableName() const override { return FTableName; }
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
    int GetKey() const override { return 1; }
    Variant GetFieldValue(const QString &AFieldName) const override
    {
        return FValues.value(AFieldName.toUpper());
    }

private:
    QString FTableName;
    QHash<QString, Variant> FValues;
};

class VxDataSchemaTest : public ::testing::Test
{
protected:
    // Freeing the sole translation engine first makes the new schema register with a fresh one, so
    // listeners and languages left by an earlier test do not carry over.
    void SetUp() override
    {
        TSole<TkwMultiLang>::Free();
        FSchema = std::make_unique<TVxDataSchema>();
    }
    // The schema goes before the engine is freed, so it unregisters from a live engine; the last
    // test tries the reverse order. Reset also undoes the ANSI code page that the secret test
    // sets.
    void TearDown() override
    {
        FSchema.reset();
        TSole<TkwMultiLang>::Free();
        TPlatformSettings::Instance().Reset();
    }

    // The message of the check's failure; empty when the record passes.
    QString Failure(TTestRecord ARecord, QString *AFieldName = nullptr)
    {
        // The record is taken by value so that a case can pass a temporary. Only the invalid-field
        // exception is caught; any other exception fails the test instead of reading as a pass.
        try {
            FSchema->Check(&ARecord, nullptr);
        } catch (const EkwInvalidFieldValueException &e) {
            if (AFieldName)
                *AFieldName = e.FieldName();
            return e.Message();
        }
        return QString();
    }

    std::unique_ptr<TVxDataSchema> FSchema;
};

QString Repeat(const QString &AText, int ACount)
{
    return AText.repeated(ACount);
}

// 127 is the largest passing length of the password columns, 128 the first failing one.
const QString CAscii127 = Repeat(QStringLiteral("a"), 127);
const QString CAscii128 = Repeat(QStringLiteral("a"), 128);
// Used only to fill one of the two time columns, so that the other one is reported as empty.
const QString CStart = QStringLiteral("2024-05-01");

// Names in the order the schema defined them, which the first test compares.
QStringList TableNames(const TkwDataSchema &ASchema)
{
    QStringList names;
    for (int i = 0; i < ASchema.TableDefs().Count(); ++i)
        names << ASchema.TableDefs()[i]->TableName();
    return names;
}

} // namespace

// Table names take the prefix T_ and column names C_, and size limits are counted in characters
// rather than bytes.
TEST_F(VxDataSchemaTest, NamesTablesAndColumnsWithPrefixesAndCountsCharacters)
{
    EXPECT_EQ(FSchema->GetTableNameIncludePrefix(QStringLiteral("Folder")), QStringLiteral("T_Folder"));
    EXPECT_EQ(FSchema->GetFieldNameIncludePrefix(QStringLiteral("Name")), QStringLiteral("C_Name"));
    EXPECT_TRUE(FSchema->CountStringSizeInCharacters());
    // The checks of the folder, events and secrets come first, then the
    // sized text columns of the tables and views of the schema script.
    EXPECT_EQ(TableNames(*FSchema).mid(0, 7).join(QLatin1Char(',')),
              QStringLiteral("T_Folder,V_Event,V_EventItem,V_Password,V_SoftRegCode,V_EmailAccount,V_FTPAccount"));
    // Both a table and its view can carry definitions, as T_Note and V_Note both appear.
    for (const char *table : {"V_FavoriteURL", "T_Note", "V_Note", "V_Diary", "V_Contact", "T_User", "V_Task",
                              "V_EventItem", "T_EventLabel"})
        EXPECT_TRUE(TableNames(*FSchema).contains(QLatin1String(table))) << table;
    EXPECT_EQ(FSchema->TableDefs().Find(QStringLiteral("T_Folder"))->UniqueDefs().Count(), 0);
}

namespace {
// One Check case: Record builds the record anew for each run, and FieldName and Message are what
// Failure reports, both empty for a passing record.
struct TCheckCase
{
    const char *Name;
    std::function<TTestRecord()> Record;
    const char *FieldName;  // "" when the record passes
    const char *Message;
    friend void PrintTo(const TCheckCase &c, std::ostream *os) { *os << c.Name; }
};

class VxDataSchemaCheckTest : public VxDataSchemaTest, public ::testing::WithParamInterface<TCheckCase>
{
};
} // namespace

TEST_P(VxDataSchemaCheckTest, ChecksTheRecordUnderItsTableName)
{
    const TCheckCase &c = GetParam();
    QString fieldName;
    EXPECT_EQ(Failure(c.Record(), &fieldName), QString::fromUtf8(c.Message));
    EXPECT_EQ(fieldName, QString::fromUtf8(c.FieldName));
}

// Limits pair with columns as these cases show: 127 characters for passwords and the registration
// code, 64 for phones and user names, 256 for titles, names, subjects and URLs, 512 for
// categories. A required column without a display name is named by the column itself, as
// C_InfoTypeID is. T_Event has no checks while T_Note shares V_Note's. NUL and other control
// characters fail, while tab, CR and LF pass.
INSTANTIATE_TEST_SUITE_P(
    VxDataSchema, VxDataSchemaCheckTest,
    ::testing::Values(
        TCheckCase{"FolderComplete", [] { return TTestRecord("T_Folder", {{"C_InfoTypeID", 3}, {"C_Name", "Work"}}); },
                   "", ""},
        TCheckCase{"FolderWithoutName", [] { return TTestRecord("T_Folder", {{"C_InfoTypeID", 3}}); }, "C_Name",
                   "Name cannot be empty!"},
        TCheckCase{"FolderWithEmptyName",
                   [] { return TTestRecord("T_Folder", {{"C_InfoTypeID", 3}, {"C_Name", ""}}); }, "C_Name",
                   "Name cannot be empty!"},
        TCheckCase{"FolderWithoutRecordType", [] { return TTestRecord("T_Folder", {{"C_Name", "Work"}}); },
                   "C_InfoTypeID", "C_InfoTypeID cannot be empty!"},
        TCheckCase{"EventViewWithoutEnd", [] { return TTestRecord("V_Event", {{"C_StartTime", CStart}}); },
                   "C_EndTime", "End Time cannot be empty!"},
        TCheckCase{"EventItemWithoutStart", [] { return TTestRecord("V_EventItem", {{"C_EndTime", CStart}}); },
                   "C_StartTime", "Start Time cannot be empty!"},
        TCheckCase{"EventTableIsNotChecked", [] { return TTestRecord("T_Event", {}); }, "", ""},
        TCheckCase{"Password127", [] { return TTestRecord("V_Password", {{"C_Password", CAscii127}}); }, "", ""},
        TCheckCase{"Password128", [] { return TTestRecord("V_Password", {{"C_Password", CAscii128}}); },
                   "C_Password", "Password cannot be more than 127 characters in size!"},
        TCheckCase{"PasswordEmpty", [] { return TTestRecord("V_Password", {}); }, "", ""},
        TCheckCase{"ContactPhone64",
                   [] { return TTestRecord("V_Contact", {{"C_BusinessPhone2", Repeat(QStringLiteral("5"), 64)}}); },
                   "", ""},
        TCheckCase{"ContactPhone65",
                   [] { return TTestRecord("V_Contact", {{"C_BusinessPhone2", Repeat(QStringLiteral("5"), 65)}}); },
                   "C_BusinessPhone2", "Business Phone 2 cannot be more than 64 characters in size!"},
        TCheckCase{"ContactCompany257",
                   [] { return TTestRecord("V_Contact", {{"C_Company", Repeat(QStringLiteral("c"), 257)}}); },
                   "C_Company", "Company cannot be more than 256 characters in size!"},
        TCheckCase{"RegCode128", [] { return TTestRecord("V_SoftRegCode", {{"C_RegCode", CAscii128}}); },
                   "C_RegCode", "Registration Code cannot be more than 127 characters in size!"},
        TCheckCase{"IncomingPassword128",
                   [] { return TTestRecord("V_EmailAccount", {{"C_IncomingPassword", CAscii128}}); },
                   "C_IncomingPassword", "Incoming Server Password cannot be more than 127 characters in size!"},
        TCheckCase{"OutgoingPassword128",
                   [] {
                       // The incoming password sits exactly at its limit and passes, leaving the
                       // outgoing column as the one reported.
                       return TTestRecord("V_EmailAccount",
                                          {{"C_IncomingPassword", CAscii127}, {"C_OutgoingPassword", CAscii128}});
                   },
                   "C_OutgoingPassword", "Outgoing Server Password cannot be more than 127 characters in size!"},
        TCheckCase{"FTPPassword128", [] { return TTestRecord("V_FTPAccount", {{"C_Password", CAscii128}}); },
                   "C_Password", "Password cannot be more than 127 characters in size!"},
        TCheckCase{"NoteTitle256",
                   [] { return TTestRecord("V_Note", {{"C_Title", Repeat(QStringLiteral("t"), 256)}}); }, "", ""},
        TCheckCase{"NoteTitle257",
                   [] { return TTestRecord("V_Note", {{"C_Title", Repeat(QStringLiteral("t"), 257)}}); }, "C_Title",
                   "Title cannot be more than 256 characters in size!"},
        TCheckCase{"DiaryTitleOfTenThousand",
                   [] { return TTestRecord("V_Diary", {{"C_Title", Repeat(QStringLiteral("d"), 10000)}}); },
                   "C_Title", "Title cannot be more than 256 characters in size!"},
        TCheckCase{"TaskSubject257",
                   [] { return TTestRecord("V_Task", {{"C_Subject", Repeat(QStringLiteral("s"), 257)}}); },
                   "C_Subject", "Subject cannot be more than 256 characters in size!"},
        TCheckCase{"SoftwareName257",
                   [] { return TTestRecord("V_SoftRegCode", {{"C_SoftwareName", Repeat(QStringLiteral("s"), 257)}}); },
                   "C_SoftwareName", "Software Name cannot be more than 256 characters in size!"},
        TCheckCase{"WebmailURL257",
                   [] { return TTestRecord("V_EmailAccount", {{"C_WebmailURL", Repeat(QStringLiteral("w"), 257)}}); },
                   "C_WebmailURL", "Webmail URL cannot be more than 256 characters in size!"},
        TCheckCase{"TableOfAViewIsCheckedToo",
                   [] { return TTestRecord("T_Note", {{"C_Title", Repeat(QStringLiteral("t"), 257)}}); }, "C_Title",
                   "Title cannot be more than 256 characters in size!"},
        TCheckCase{"FolderName257",
                   [] { return TTestRecord("T_Folder", {{"C_InfoTypeID", 3}, {"C_Name", Repeat(QStringLiteral("f"), 257)}}); },
                   "C_Name", "Name cannot be more than 256 characters in size!"},
        TCheckCase{"UserName65",
                   [] { return TTestRecord("T_User", {{"C_Name", Repeat(QStringLiteral("u"), 65)}}); }, "C_Name",
                   "Name cannot be more than 64 characters in size!"},
        TCheckCase{"Categories513",
                   [] { return TTestRecord("V_Password", {{"C_Categories", Repeat(QStringLiteral("c"), 513)}}); },
                   "C_Categories", "Categories cannot be more than 512 characters in size!"},
        TCheckCase{"PasswordWithNul",
                   [] { return TTestRecord("V_Password", {{"C_Password", QString::fromUtf8("a\0b", 3)}}); },
                   "C_Password",
                   "Password contains characters that cannot be stored (control characters such as NUL). Please remove them."},
        TCheckCase{"RegCodeWithControlCharacter",
                   [] { return TTestRecord("V_SoftRegCode", {{"C_RegCode", QStringLiteral("AB\x01" "CD")}}); }, "C_RegCode",
                   "Registration Code contains characters that cannot be stored (control characters such as NUL). Please remove them."},
        TCheckCase{"FTPPasswordEndingInNul",
                   [] { return TTestRecord("V_FTPAccount", {{"C_Password", QString::fromUtf8("pass\0", 5)}}); },
                   "C_Password",
                   "Password contains characters that cannot be stored (control characters such as NUL). Please remove them."},
        TCheckCase{"PasswordWithTabAndLineBreaks",
                   [] { return TTestRecord("V_Password", {{"C_Password", QStringLiteral("a\tb\r\nc")}}); }, "", ""},
        TCheckCase{"MixedPasswordOfTwoHundredBytes",
                   [] { return TTestRecord("V_EmailAccount", {{"C_OutgoingPassword", Repeat(QString::fromUtf8("中文 ab "), 20)}}); },
                   "C_OutgoingPassword",
                   "Outgoing Server Password is too long to be stored: characters other than plain letters, digits and "
                   "punctuation take more room. Please shorten it."},
        TCheckCase{"FavoriteURLPassword128",
                   [] { return TTestRecord("V_FavoriteURL", {{"C_Password", CAscii128}}); }, "C_Password",
                   "Password cannot be more than 127 characters in size!"}),
    [](const ::testing::TestParamInfo<TCheckCase> &info) { return std::string(info.param.Name); });

// A secret's limit counts characters, whatever the ANSI code page; its
// column holds the cipher text of its UTF-8 bytes (hexadecimal, whole blocks
// of 16 bytes), which must fit the column's 256 characters as well.
TEST_F(VxDataSchemaTest, ASecretFitsWhenItsCipherTextFitsTheColumn)
{
    // Under a double-byte code page the limits stay the same. The cipher text fits while the UTF-8
    // bytes fill at most eight blocks of 16, that is 128 bytes, written as 256 hexadecimal
    // characters. The mixed parameter case fails the same way: each repeat of its text is six
    // characters and ten bytes, so 20 repeats are 120 characters but 200 bytes.
    TPlatformSettings::Instance().SetAnsiCodePage(QStringLiteral("GBK"));
    const QString tooLong = QStringLiteral("Password is too long to be stored: characters other than plain letters, "
                                           "digits and punctuation take more room. Please shorten it.");
    const QString chinese = QString::fromUtf8("\u5bc6");  // three bytes in UTF-8
    // 42 such characters are 126 bytes, within eight blocks; 43 are 129 bytes and would need a
    // ninth.
    EXPECT_EQ(Failure(TTestRecord("V_Password", {{"C_Password", Repeat(chinese, 42)}})), QString());
    EXPECT_EQ(Failure(TTestRecord("V_Password", {{"C_Password", Repeat(chinese, 43)}})), tooLong);
    // At 128 characters the character limit's message is the one given, not the byte one.
    EXPECT_EQ(Failure(TTestRecord("V_Password", {{"C_Password", Repeat(chinese, 128)}})),
              QStringLiteral("Password cannot be more than 127 characters in size!"));
    const QString emoji = QString::fromUtf8("\U0001F511");  // four bytes, one character
    // 32 of them are exactly 128 bytes and fit; 33 are 132 bytes.
    EXPECT_EQ(Failure(TTestRecord("V_Password", {{"C_Password", Repeat(emoji, 32)}})), QString());
    EXPECT_EQ(Failure(TTestRecord("V_Password", {{"C_Password", Repeat(emoji, 33)}})), tooLong);
    // 127 letters and one emoji make 128 characters, over the character limit whatever their
    // bytes.
    EXPECT_EQ(Failure(TTestRecord("V_Password", {{"C_Password", CAscii127 + emoji}})),
              QStringLiteral("Password cannot be more than 127 characters in size!"));
    // 125 letters and two letters of two bytes each are 127 characters, within the character
    // limit, but 129 bytes.
    EXPECT_EQ(Failure(TTestRecord("V_Password", {{"C_Password", Repeat(QStringLiteral("a"), 125) + QString::fromUtf8("éé")}})),
              tooLong);
}

TEST_F(VxDataSchemaTest, AfterALanguageSwitchTheMessagesNameFieldsInTheNewLanguage)
{
    TKwLanguageStringsStub::Install(QStringLiteral("German.lng"),
                                    {{"kwStrings", "Name", QStringLiteral("Bezeichnung")},
                                     {"kwStrings", "FieldCannotBeNullFmt", QStringLiteral("%0:s fehlt!")},
                                     {"Strings", "PasswordFieldDisplayName", QStringLiteral("Kennwort")}});
    // Built in English; the language switch tells the schema at its end.
    EXPECT_EQ(Failure(TTestRecord("T_Folder", {{"C_InfoTypeID", 3}})), QStringLiteral("Name fehlt!"));
    // Rebuilding takes the stub's strings: the folder name's display name, the empty-field format
    // with the name at %0:s, and the password's display name; the size-limit text is not supplied
    // and stays English.
    FSchema->AppLanguageChanged();
    EXPECT_EQ(Failure(TTestRecord("T_Folder", {{"C_InfoTypeID", 3}})), QStringLiteral("Bezeichnung fehlt!"));
    EXPECT_EQ(Failure(TTestRecord("V_FavoriteURL", {{"C_Password", CAscii128}})),
              QStringLiteral("Kennwort cannot be more than 127 characters in size!"));
    // The definitions were built again, not added a second time.
    const int tables = FSchema->TableDefs().Count();
    // Counted on a view with several checked columns, so a doubled field list would show in the
    // count.
    const int emailFields = FSchema->TableDefs().Find(QStringLiteral("V_EmailAccount"))->FieldDefs().Count();
    FSchema->AppLanguageChanged();
    EXPECT_EQ(FSchema->TableDefs().Count(), tables);
    EXPECT_EQ(FSchema->TableDefs().Find(QStringLiteral("V_EmailAccount"))->FieldDefs().Count(), emailFields);

    // An English file with no strings brings back the built-in English texts on the next rebuild.
    TKwLanguageStringsStub::Install(QStringLiteral("English.lng"), {});
    FSchema->AppLanguageChanged();
    EXPECT_EQ(Failure(TTestRecord("T_Folder", {{"C_InfoTypeID", 3}})), QStringLiteral("Name cannot be empty!"));
}

// Each live schema is in the engine's listener list exactly once and leaves it when destroyed, so
// after the inner schema goes only the fixture's remains.
TEST_F(VxDataSchemaTest, ListensToTheTranslationEngineWhileBothLive)
{
    const auto &listeners = TkwMultiLang::Sole()->AppLanguageChangedListeners();
    {
        TVxDataSchema other;
        EXPECT_EQ(listeners.count(&other), 1);
    }
    EXPECT_EQ(listeners.count(FSchema.get()), 1);
    EXPECT_EQ(listeners.size(), 1);
    // Freed after the engine: nothing to unregister from.
    TSole<TkwMultiLang>::Free();
    // TearDown's reset then finds an empty pointer and does nothing to the schema.
    FSchema.reset();
}
