/*
 * Tests how contact import rules turn source column names into contact field names, and how
 * learned names are written back to the user's rule file. Each test points the program folder at a
 * temporary directory and writes INI rule files with WriteRules. It then asks Propose, which
 * builds a fresh TImportFieldMatchRuleManager and a TImportTableDataFieldMapping over the fields
 * of RuleTestFields. The learning tests feed names to the manager's custom storage with
 * AddMatchedFieldName and Save. They read the result back through
 * TImportFieldFileDefinedMatchRule, the raw bytes, or another Propose. The last test checks the
 * mapping table on its own, with only the base rule.
 */
#include "tools/import/ImportFieldBaseMatchRule.h"
#include "tools/import/ImportFieldFileDefinedMatchRule.h"
#include "tools/import/ImportFieldMatchRuleManager.h"
#include "tools/import/ImportFieldMatchRuleStorage.h"
#include "tools/import/ImportTableDataFieldMapping.h"
#include "tools/import/RegExprRuleItem.h"

#include "foundation/app/AppInfo.h"
#include "foundation/app/Local.h"
#include "platform/core/Exception.h"
#include "records/contacts/Contact.h"
#include "tests/support/TestText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The manager and the rule reader take the contact class as a TInfoObjectClass, so the cast
// assumes TContact's class type is one.
const TInfoObjectClass &ContactRulesClass()
{
    return static_cast<const TInfoObjectClass &>(TContact::ClassType());
}

// A few contact fields in the order a contact list offers them, with a
// renamed custom field and a named IM field.
TFieldNameDisplayNamePairDynArray RuleTestFields()
{
    return {
        {QStringLiteral("C_FullName"), QStringLiteral("Full Name")},
        {QStringLiteral("C_BusinessPhone"), QStringLiteral("Business Phone")},
        {QStringLiteral("C_HomePhone"), QStringLiteral("Home Phone")},
        {QStringLiteral("C_Mobile"), QStringLiteral("Mobile Phone")},
        {QStringLiteral("C_Email"), QStringLiteral("E-mail")},
        {QStringLiteral("C_IM"), QStringLiteral("Skype")},
        {QStringLiteral("C_Custom1"), QStringLiteral("Hobby")},
        {QStringLiteral("C_Comment"), QStringLiteral("Comment")},
    };
}

// Looks the field up by exact field name in RuleTestFields; a name not in the list yields a
// default-constructed pair.
TFieldNameDisplayNamePair RuleTestField(const char *AFieldName)
{
    for (const TFieldNameDisplayNamePair &field : RuleTestFields())
        if (field.FieldName == QLatin1String(AFieldName))
            return field;
    return {};
}

// The three rule folders: the user's, the program's and the language's,
// each empty at the start of a test.
class ImportFieldMatchRuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The temporary program folder must exist before the program path is overridden to it,
        // with a trailing slash, for the whole test.
        ASSERT_TRUE(FProgram.isValid());
        TAppInfo::OverrideExePath(FProgram.path() + QLatin1Char('/'));
        // Names learned and saved by an earlier test would otherwise be proposed in this one.
        QDir(TAppInfo::CustomImportRulePath()).removeRecursively();
    }
    void TearDown() override
    {
        // Cleans the user folder again and then drops the override with an empty path, reversing
        // SetUp.
        QDir(TAppInfo::CustomImportRulePath()).removeRecursively();
        TAppInfo::OverrideExePath(QString());
    }

    static QString UserFile() { return TAppInfo::CustomImportRulePath() + QStringLiteral("Contact.ini"); }
    static QString ProgramFile() { return TAppInfo::DefaultImportRulePath() + QStringLiteral("Contact.ini"); }
    static QString LanguageFile() { return TLocal::GetDefaultImportRulePath() + QStringLiteral("Contact.ini"); }

    // ASSERT inside this void helper only leaves the helper, not the calling test. Truncate makes
    // a second write replace the earlier rules instead of appending to them.
    static void WriteRules(const QString &APath, const QByteArray &AText)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(APath).path()));
        QFile file(APath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(AText);
    }

    // The field each column goes to, as proposed by the rules of the
    // folders.
    static QStringList Propose(const QStringList &AColumns)
    {
        // A new manager per call reads whatever rule files exist at that moment. TargetFieldNames
        // has one entry per column, in column order, and an empty string where no field was found.
        TImportFieldMatchRuleManager rules(ContactRulesClass());
        TImportTableDataFieldMapping mapping(AColumns, RuleTestFields(), rules.MatchRule());
        return mapping.TargetFieldNames();
    }

    QTemporaryDir FProgram;
};

TEST_F(ImportFieldMatchRuleTest, CaptionsMatchWithoutOuterBlanksAndLetterCase)
{
    // Shows that only outer blanks are dropped and letter case is ignored. "  Home Phone\t" trims
    // to the caption "Home Phone", and "e-MAIL" matches "E-mail". "Home  Phone", with two inner
    // spaces, matches nothing.
    EXPECT_EQ(Propose({QStringLiteral("  Home Phone\t"), QStringLiteral("e-MAIL"), QStringLiteral("Home  Phone"),
                       QStringLiteral("Skype"), QStringLiteral("Hobby")}),
              (QStringList{"C_HomePhone", "C_Email", "", "C_IM", "C_Custom1"}));
}

TEST_F(ImportFieldMatchRuleTest, EachOfTheThreeRuleFilesProposesItsNames)
{
    // All three folders are read together despite their different forms. The user file has CR LF,
    // the program file has a comment, blanks around '=' and ',' and a quoted name, and the
    // language file has an upper-case section and a lower-case key. "Fax" has no rule and stays
    // empty.
    WriteRules(UserFile(), "[GeneralRule]\r\nHomePhone=Tel,\"Phone (home)\"\r\n");
    WriteRules(ProgramFile(), "; shipped\n[GeneralRule]\nBusinessPhone = \"Work Tel\" , Office\n");
    WriteRules(LanguageFile(), "[GENERALRULE]\nemail=Courriel\n");
    EXPECT_EQ(Propose({QStringLiteral("Tel"), QStringLiteral(" Phone (home) "), QStringLiteral("Work Tel"),
                       QStringLiteral("office"), QStringLiteral("Courriel"), QStringLiteral("Fax")}),
              (QStringList{"C_HomePhone", "C_HomePhone", "C_BusinessPhone", "C_BusinessPhone", "C_Email", ""}));
}

TEST_F(ImportFieldMatchRuleTest, ExpressionsMatchWholeNamesWithLetterCase)
{
    // Expressions must match the whole trimmed name, with case. "Tel12" fails because [0-9] takes
    // one digit, "xTel1" fails on the prefix, and "tel1" fails on case. " Tel2 " passes after
    // trimming. "EMAIL" fails because [Mm]ail accepts no "MAIL".
    WriteRules(ProgramFile(), "[RegExprRule]\nHomePhone=Tel[0-9]\nEmail=(E-?[Mm]ail|Courriel)( [0-9])?\n");
    EXPECT_EQ(Propose({QStringLiteral("Tel1"), QStringLiteral("Tel12"), QStringLiteral("xTel1"),
                       QStringLiteral("tel1"), QStringLiteral(" Tel2 "), QStringLiteral("Email 2"),
                       QStringLiteral("EMAIL")}),
              (QStringList{"C_HomePhone", "", "", "", "C_HomePhone", "C_Email", ""}));
}

TEST_F(ImportFieldMatchRuleTest, RenamableFieldsAreKeyedByTheirCaption)
{
    // Rules for renamed fields are keyed by the caption the list shows. C_Custom1 is reached
    // through "Hobby" and C_IM through "Skype". So the rules keyed Custom1 and IM, giving
    // "Leisure" and "Messenger", propose nothing.
    WriteRules(UserFile(), "[GeneralRule]\nHobby=Pastime\nCustom1=Leisure\nSkype=\"Skype Name\"\nIM=Messenger\n");
    EXPECT_EQ(Propose({QStringLiteral("Pastime"), QStringLiteral("Leisure"), QStringLiteral("Skype Name"),
                       QStringLiteral("Messenger")}),
              (QStringList{"C_Custom1", "", "C_IM", ""}));
}

TEST_F(ImportFieldMatchRuleTest, AnEarlierFieldOfTheListBeatsALaterCaption)
{
    // "Mobile Phone" is the caption of C_Mobile, but a rule gives it to the
    // home phone, which the list offers first.
    WriteRules(LanguageFile(), "[GeneralRule]\nHomePhone=\"Mobile Phone\"\n");
    EXPECT_EQ(Propose({QStringLiteral("Mobile Phone")}), (QStringList{"C_HomePhone"}));
}

TEST_F(ImportFieldMatchRuleTest, ABrokenExpressionStopsTheProposalWithAMessageNamingTheFile)
{
    // The unclosed parenthesis in "E(mail" makes the expression invalid once the Email field asks
    // for it.
    WriteRules(ProgramFile(), "[RegExprRule]\nEmail=E(mail\n");
    try {
        Propose({QStringLiteral("Email")});
        // Reached only if Propose returned without raising.
        FAIL() << "no error";
    } catch (const EImportRuleError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("E(mail"))) << e.Message().toStdString();
        // The file is named with native separators, as a user would see it.
        EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(ProgramFile()))) << e.Message().toStdString();
    }
    // Only a rule that is asked is compiled.
    WriteRules(ProgramFile(), "[RegExprRule]\nPager=E(mail\n");
    // Pager is not among the offered fields, so its broken expression is never compiled, and the
    // Email column simply finds no field.
    EXPECT_EQ(Propose({QStringLiteral("Email")}), (QStringList{""}));
}

TEST_F(ImportFieldMatchRuleTest, LearnedNamesAreSavedOnceAndProposedAgain)
{
    // The user's file starts with its own comment and one rule, so saving must merge with it, not
    // replace it.
    WriteRules(UserFile(), "; the user's own rules\n[GeneralRule]\nEmail=Mail\n");
    {
        TImportFieldMatchRuleManager rules(ContactRulesClass());
        IImportFieldMatchRuleStorage &storage = *rules.CustomMatchRuleStorage();
        // After trimming this equals the field's own caption, which already matches, so it is not
        // stored.
        storage.AddMatchedFieldName(QStringLiteral(" Home Phone "), RuleTestField("C_HomePhone"));  // the caption
        storage.AddMatchedFieldName(QStringLiteral(" Tel Home "), RuleTestField("C_HomePhone"));
        // Equal to " Tel Home " after trimming and ignoring case, so it is not added a second
        // time.
        storage.AddMatchedFieldName(QStringLiteral("tel home"), RuleTestField("C_HomePhone"));  // known already
        // The same name for another field is kept under that field's key as well.
        storage.AddMatchedFieldName(QStringLiteral("Tel Home"), RuleTestField("C_Mobile"));     // a second field
        storage.AddMatchedFieldName(QStringLiteral("Pastime"), RuleTestField("C_Custom1"));
        // Neither an empty field pair nor a blank name is stored. The four keys counted below are
        // therefore Email, HomePhone, Mobile and Hobby.
        storage.AddMatchedFieldName(QStringLiteral("Ignored"), {});
        storage.AddMatchedFieldName(QStringLiteral("  "), RuleTestField("C_Email"));
        storage.AddMatchedFieldName(QStringLiteral("Mail 2"), RuleTestField("C_Email"));
        // Nothing is written beside the user file before Save is called.
        EXPECT_FALSE(QFile::exists(UserFile() + QStringLiteral(".tmp")));
        // Saved inside the block so the manager is gone before the file is read back.
        storage.Save();
    }
    TImportFieldFileDefinedMatchRule saved(UserFile());
    ASSERT_EQ(saved.GeneralRuleItems().Count(), 4);
    const auto rule = [&](const char *AKey) {
        const TMatchRuleItem *item = saved.GeneralRuleItems().Find(QLatin1String(AKey));
        return item ? item->Rule() : QStringLiteral("(none)");
    };
    // "Mail 2" is appended after the existing "Mail" and quoted because it holds a space.
    EXPECT_EQ(rule("Email"), QStringLiteral("Mail,\"Mail 2\""));
    EXPECT_EQ(rule("HomePhone"), QStringLiteral("\"Tel Home\""));
    EXPECT_EQ(rule("Mobile"), QStringLiteral("\"Tel Home\""));
    EXPECT_EQ(rule("Hobby"), QStringLiteral("Pastime"));
    QFile file(UserFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // With only ASCII names the file carries no UTF-8 byte order mark, and the user's comment line
    // survives the save.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("; the user's own rules"));

    EXPECT_EQ(Propose({QStringLiteral("Tel Home"), QStringLiteral("Mail 2"), QStringLiteral("Pastime")}),
              (QStringList{"C_HomePhone", "C_Email", "C_Custom1"}));
}

TEST_F(ImportFieldMatchRuleTest, TheUserFileIsAnsiWhenItCanBeElseMarkedUtf8)
{
    {
        TImportFieldMatchRuleManager rules(ContactRulesClass());
        rules.CustomMatchRuleStorage()->AddMatchedFieldName(S("Téléphone"), RuleTestField("C_HomePhone"));
        rules.CustomMatchRuleStorage()->Save();
    }
    QFile file(UserFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A name the ANSI code page can hold is written in single-byte ANSI, with a CR LF line end.
    EXPECT_TRUE(file.readAll().contains("HomePhone=T\xE9l\xE9phone\r\n"));
    file.close();

    {
        TImportFieldMatchRuleManager rules(ContactRulesClass());
        // A second manager appends names that ANSI cannot hold. The whole file then becomes UTF-8
        // with a byte order mark, and the earlier name is kept in the same HomePhone entry.
        rules.CustomMatchRuleStorage()->AddMatchedFieldName(S("电话 住宅"), RuleTestField("C_HomePhone"));
        rules.CustomMatchRuleStorage()->AddMatchedFieldName(S("Почта"), RuleTestField("C_Email"));
        rules.CustomMatchRuleStorage()->Save();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains(S("HomePhone=Téléphone,\"电话 住宅\"\r\n").toUtf8())) << bytes.constData();

    // "почта" matches the learned "Почта" ignoring letter case, and names from either encoding are
    // proposed again.
    EXPECT_EQ(Propose({S("电话 住宅"), S("почта"), S("Téléphone")}), (QStringList{"C_HomePhone", "C_Email", "C_HomePhone"}));
}

TEST_F(ImportFieldMatchRuleTest, ASaveThatFailsRaisesAndKeepsTheOldFile)
{
    WriteRules(UserFile(), "[GeneralRule]\nEmail=Mail\n");
    TImportFieldMatchRuleManager rules(ContactRulesClass());
    rules.CustomMatchRuleStorage()->AddMatchedFieldName(QStringLiteral("Tel"), RuleTestField("C_HomePhone"));
    // SaveToFile into a folder that does not exist must raise EFCreateError.
    EXPECT_THROW(rules.CustomMatchRuleStorage()->SaveToFile(FProgram.filePath(QStringLiteral("missing/Contact.ini"))),
                 EFCreateError);
    QFile file(UserFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The user's file is left byte for byte as it was before the failed save.
    EXPECT_EQ(file.readAll(), QByteArray("[GeneralRule]\nEmail=Mail\n"));
}

TEST(ImportTableDataFieldMappingTest, ColumnsAreFoundByNameAndChanged)
{
    // The base rule alone matches column names to captions ignoring letter case. So both "Phone"
    // and "phone" get C_HomePhone, and one field may be the target of several columns.
    TImportTableDataFieldMapping mapping({QStringLiteral("Name"), QStringLiteral("Phone"), QStringLiteral("phone")},
                                         {{QStringLiteral("C_FullName"), QStringLiteral("Name")},
                                          {QStringLiteral("C_HomePhone"), QStringLiteral("Phone")}},
                                         std::make_shared<TImportFieldBaseMatchRule>());
    EXPECT_EQ(mapping.TargetFieldNames(), (QStringList{"C_FullName", "C_HomePhone", "C_HomePhone"}));
    // Lookup by column name also ignores case. A column that is not there gives an empty string.
    EXPECT_EQ(mapping.GetTargetFieldName(QStringLiteral("NAME")), QStringLiteral("C_FullName"));
    EXPECT_EQ(mapping.GetTargetFieldName(QStringLiteral("Fax")), QString());
    // Of the two columns named like "PHONE", only the first, "Phone", is changed; "phone" keeps
    // C_HomePhone.
    mapping.SetTargetFieldName(QStringLiteral("PHONE"), QStringLiteral("C_Mobile"));  // the first of that name
    EXPECT_EQ(mapping.TargetFieldNames(), (QStringList{"C_FullName", "C_Mobile", "C_HomePhone"}));
    mapping.SetTargetFieldName(QStringLiteral("Fax"), QStringLiteral("C_HomeFax"));
    // Setting a target for an unknown column adds no column.
    EXPECT_EQ(mapping.TargetFieldNames().size(), 3);
}

} // namespace
