#include "datafile/VxDataSchema.h"

#include "foundation/KwMultiLang.h"
#include "persistence/FieldValueExceptions.h"
#include "persistence/RecordGettable.h"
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
    TTestRecord(const QString &ATableName, std::initializer_list<std::pair<const char *, Variant>> AValues)
        : FTableName(ATableName)
    {
        for (const auto &value : AValues)
            FValues.insert(QString::fromLatin1(value.first).toUpper(), value.second);
    }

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
    void SetUp() override
    {
        TSole<TkwMultiLang>::Free();
        FSchema = std::make_unique<TVxDataSchema>();
    }
    void TearDown() override
    {
        FSchema.reset();
        TSole<TkwMultiLang>::Free();
        TPlatformSettings::Instance().Reset();
    }

    // The message of the check's failure; empty when the record passes.
    QString Failure(TTestRecord ARecord, QString *AFieldName = nullptr)
    {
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

const QString CAscii127 = Repeat(QStringLiteral("a"), 127);
const QString CAscii128 = Repeat(QStringLiteral("a"), 128);
const QString CStart = QStringLiteral("2024-05-01");

QStringList TableNames(const TkwDataSchema &ASchema)
{
    QStringList names;
    for (int i = 0; i < ASchema.TableDefs().Count(); ++i)
        names << ASchema.TableDefs()[i]->TableName();
    return names;
}

} // namespace

TEST_F(VxDataSchemaTest, NamesTablesAndColumnsWithPrefixesAndCountsCharacters)
{
    EXPECT_EQ(FSchema->GetTableNameIncludePrefix(QStringLiteral("Folder")), QStringLiteral("T_Folder"));
    EXPECT_EQ(FSchema->GetFieldNameIncludePrefix(QStringLiteral("Name")), QStringLiteral("C_Name"));
    EXPECT_TRUE(FSchema->CountStringSizeInCharacters());
    EXPECT_EQ(TableNames(*FSchema).join(QLatin1Char(',')),
              QStringLiteral("T_Folder,V_Event,V_EventItem,V_Password,V_SoftRegCode,V_Contact,V_EmailAccount,"
                             "V_FTPAccount,V_FavoriteURL"));
    EXPECT_EQ(FSchema->TableDefs().Find(QStringLiteral("T_Folder"))->UniqueDefs().Count(), 0);
}

namespace {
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
                       return TTestRecord("V_EmailAccount",
                                          {{"C_IncomingPassword", CAscii127}, {"C_OutgoingPassword", CAscii128}});
                   },
                   "C_OutgoingPassword", "Outgoing Server Password cannot be more than 127 characters in size!"},
        TCheckCase{"FTPPassword128", [] { return TTestRecord("V_FTPAccount", {{"C_Password", CAscii128}}); },
                   "C_Password", "Password cannot be more than 127 characters in size!"},
        TCheckCase{"FavoriteURLPassword128",
                   [] { return TTestRecord("V_FavoriteURL", {{"C_Password", CAscii128}}); }, "C_Password",
                   "Password cannot be more than 127 characters in size!"}),
    [](const ::testing::TestParamInfo<TCheckCase> &info) { return std::string(info.param.Name); });

TEST_F(VxDataSchemaTest, PasswordSizeCountsCharactersNotBytes)
{
    // In GBK every one of these characters takes two bytes.
    TPlatformSettings::Instance().SetAnsiCodePage(QStringLiteral("GBK"));
    const QString chinese = QString::fromUtf8("\u5bc6");
    EXPECT_EQ(Failure(TTestRecord("V_Password", {{"C_Password", Repeat(chinese, 127)}})), QString());
    EXPECT_EQ(Failure(TTestRecord("V_Password", {{"C_Password", Repeat(chinese, 128)}})),
              QStringLiteral("Password cannot be more than 127 characters in size!"));
    // A character outside the basic plane is one character too.
    const QString emoji = QString::fromUtf8("\U0001F511");
    EXPECT_EQ(Failure(TTestRecord("V_Password", {{"C_Password", Repeat(emoji, 127)}})), QString());
}

TEST_F(VxDataSchemaTest, AfterALanguageSwitchTheMessagesNameFieldsInTheNewLanguage)
{
    TKwLanguageStringsStub::Install(QStringLiteral("German.lng"),
                                    {{"kwStrings", "Name", QStringLiteral("Bezeichnung")},
                                     {"kwStrings", "FieldCannotBeNullFmt", QStringLiteral("%0:s fehlt!")},
                                     {"Strings", "PasswordFieldDisplayName", QStringLiteral("Kennwort")}});
    // Built in English; the language switch tells the schema at its end.
    EXPECT_EQ(Failure(TTestRecord("T_Folder", {{"C_InfoTypeID", 3}})), QStringLiteral("Name fehlt!"));
    FSchema->AppLanguageChanged();
    EXPECT_EQ(Failure(TTestRecord("T_Folder", {{"C_InfoTypeID", 3}})), QStringLiteral("Bezeichnung fehlt!"));
    EXPECT_EQ(Failure(TTestRecord("V_FavoriteURL", {{"C_Password", CAscii128}})),
              QStringLiteral("Kennwort cannot be more than 127 characters in size!"));
    // The definitions were built again, not added a second time.
    EXPECT_EQ(FSchema->TableDefs().Count(), 9);
    EXPECT_EQ(FSchema->TableDefs().Find(QStringLiteral("V_EmailAccount"))->FieldDefs().Count(), 2);

    TKwLanguageStringsStub::Install(QStringLiteral("English.lng"), {});
    FSchema->AppLanguageChanged();
    EXPECT_EQ(Failure(TTestRecord("T_Folder", {{"C_InfoTypeID", 3}})), QStringLiteral("Name cannot be empty!"));
}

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
    FSchema.reset();
}
