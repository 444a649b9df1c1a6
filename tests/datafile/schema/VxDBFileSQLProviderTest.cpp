/*
 * Checks how TVxDBFileSQLProvider cuts the two built-in schema scripts into sections and fills in
 * the user name, and how TSqlResources finds those scripts. The fixture puts short scripts in
 * place of the built-in texts before each test and clears them afterwards, so each section's text
 * shows which script and which position it came from. Sections are split at lines holding only
 * ";;;;": create, revoke, grants to standard users, grants to super users. The two
 * SqlResourcesTest cases use no fixture and read the real built-in texts.
 */
#include "datafile/schema/SqlResources.h"
#include "datafile/schema/VxDBFileSQLProvider.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two scripts whose sections tell their version and position; the user
// sections name the user in every letter case the scripts might use.
const QString CCurrentScript = QStringLiteral("CREATE current;\n"
                                              ";;;;\n"
                                              "REVOKE current FROM %USER_NAME%;\n"
                                              ";;;;\n"
                                              "GRANT standard current TO %user_name%;\n"
                                              ";;;;\n"
                                              "GRANT super current TO %User_Name% AND %USER_NAME%;\n");
// Unlike the current script, every placeholder here is upper case, and its super section holds
// only one, so that grant ends with one quoted name where the current one ends with two.
const QString CV3Script = QStringLiteral("CREATE v3;\n"
                                         ";;;;\n"
                                         "REVOKE v3 FROM %USER_NAME%;\n"
                                         ";;;;\n"
                                         "GRANT standard v3 TO %USER_NAME%;\n"
                                         ";;;;\n"
                                         "GRANT super v3 TO %USER_NAME%;\n");

// The names set here are the ones the provider reads for each version; TearDown drops the
// replacements so that no test sees texts set by another.
class VxDBFileSQLProviderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TSqlResources::SetTextForTests(QStringLiteral("FIREBIRDSQL"), CCurrentScript);
        TSqlResources::SetTextForTests(QStringLiteral("FIREBIRDSQLV3"), CV3Script);
    }
    void TearDown() override { TSqlResources::ClearTextsForTests(); }
};

// One section call: Get is one of the helpers below, applied to Ver, and Expected is its trimmed
// result. Name labels the case in printed failures and, through the generator at the end of the
// instantiation, in the test name.
struct TSectionCase
{
    const char *Name;
    TVxDBFileSQLVer Ver;
    std::function<QString(TVxDBFileSQLVer)> Get;
    const char *Expected;
    friend void PrintTo(const TSectionCase &c, std::ostream *os) { *os << c.Name; }
};

class VxDBFileSQLProviderSectionTest : public VxDBFileSQLProviderTest,
                                       public ::testing::WithParamInterface<TSectionCase>
{
};

// Each helper calls one provider method for a version; the user sections are asked for user "ann",
// which comes back upper-cased and double-quoted as "ANN".
QString Create(TVxDBFileSQLVer AVer)
{
    return TVxDBFileSQLProvider::GetCreateTablesSQL(AVer);
}
QString Revoke(TVxDBFileSQLVer AVer)
{
    return TVxDBFileSQLProvider::GetRevokePrivilegesSQL(QStringLiteral("ann"), AVer);
}
QString Standard(TVxDBFileSQLVer AVer)
{
    return TVxDBFileSQLProvider::GetGrantPrivilegesToStandardUsersSQL(QStringLiteral("ann"), AVer);
}
QString Super(TVxDBFileSQLVer AVer)
{
    return TVxDBFileSQLProvider::GetGrantPrivilegesToSuperUsersSQL(QStringLiteral("ann"), AVer);
}

} // namespace

TEST_P(VxDBFileSQLProviderSectionTest, EachCallTakesItsSectionOfItsVersion)
{
    const TSectionCase &c = GetParam();
    // Trimmed because a section keeps the line breaks left around it by the split.
    EXPECT_EQ(c.Get(c.Ver).trimmed(), QString::fromUtf8(c.Expected));
}

// The current cases use the placeholder in upper, lower and mixed case, so the match on
// %USER_NAME% must ignore letter case and replace every occurrence in the section.
INSTANTIATE_TEST_SUITE_P(
    VxDBFileSQLProvider, VxDBFileSQLProviderSectionTest,
    ::testing::Values(
        TSectionCase{"CurrentCreate", TVxDBFileSQLVer::current, Create, "CREATE current;"},
        TSectionCase{"CurrentRevoke", TVxDBFileSQLVer::current, Revoke, "REVOKE current FROM \"ANN\";"},
        TSectionCase{"CurrentStandardLowerCasePlaceholder", TVxDBFileSQLVer::current, Standard,
                     "GRANT standard current TO \"ANN\";"},
        TSectionCase{"CurrentSuperEveryPlaceholder", TVxDBFileSQLVer::current, Super,
                     "GRANT super current TO \"ANN\" AND \"ANN\";"},
        TSectionCase{"V3Create", TVxDBFileSQLVer::v3, Create, "CREATE v3;"},
        TSectionCase{"V3Revoke", TVxDBFileSQLVer::v3, Revoke, "REVOKE v3 FROM \"ANN\";"},
        TSectionCase{"V3Standard", TVxDBFileSQLVer::v3, Standard, "GRANT standard v3 TO \"ANN\";"},
        TSectionCase{"V3Super", TVxDBFileSQLVer::v3, Super, "GRANT super v3 TO \"ANN\";"}),
    [](const ::testing::TestParamInfo<TSectionCase> &info) { return std::string(info.param.Name); });

// Quoting upper-cases the name, doubles each double quote inside it and wraps the result in double
// quotes, so a lone quote character becomes four. Without a version, the revoke section comes from
// the current script.
TEST_F(VxDBFileSQLProviderTest, UserNameIsQuotedWithInnerQuotesDoubled)
{
    EXPECT_EQ(TVxDBFileSQLProvider::QuotedUserName(QStringLiteral("o\"brien")), QStringLiteral("\"O\"\"BRIEN\""));
    EXPECT_EQ(TVxDBFileSQLProvider::QuotedUserName(QStringLiteral("\"")), QStringLiteral("\"\"\"\""));
    EXPECT_EQ(TVxDBFileSQLProvider::GetRevokePrivilegesSQL(QStringLiteral("a\"b c")).trimmed(),
              QStringLiteral("REVOKE current FROM \"A\"\"B C\";"));
    // A name that looks like the placeholder is not replaced again.
    EXPECT_EQ(TVxDBFileSQLProvider::GetRevokePrivilegesSQL(QStringLiteral("%user_name%")).trimmed(),
              QStringLiteral("REVOKE current FROM \"%USER_NAME%\";"));
}

// Setting the text under the lower-case name replaces the upper-case one, so lookup ignores case,
// and the second call sees it, so the provider keeps no copy. The new text has no separator, so
// section 1 is the whole text, compared untrimmed.
TEST_F(VxDBFileSQLProviderTest, EveryCallReadsTheTextAnew)
{
    EXPECT_EQ(TVxDBFileSQLProvider::GetCreateTablesSQL().trimmed(), QStringLiteral("CREATE current;"));
    TSqlResources::SetTextForTests(QStringLiteral("firebirdsql"), QStringLiteral("CREATE again;"));
    EXPECT_EQ(TVxDBFileSQLProvider::GetCreateTablesSQL(), QStringLiteral("CREATE again;"));
}

// With only two sections, section 2 still comes out; asking for section 4 throws EResNotFound
// whose message names both the resource and the section.
TEST_F(VxDBFileSQLProviderTest, AMissingSectionIsAClearError)
{
    TSqlResources::SetTextForTests(QStringLiteral("FIREBIRDSQLV3"), QStringLiteral("CREATE;\n;;;;\nREVOKE;\n"));
    EXPECT_EQ(TVxDBFileSQLProvider::GetRevokePrivilegesSQL(QStringLiteral("x"), TVxDBFileSQLVer::v3).trimmed(),
              QStringLiteral("REVOKE;"));
    try {
        TVxDBFileSQLProvider::GetGrantPrivilegesToSuperUsersSQL(QStringLiteral("x"), TVxDBFileSQLVer::v3);
        FAIL() << "no error for a missing section";
    } catch (const EResNotFound &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("FIREBIRDSQLV3"))) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("section 4"))) << e.what();
    }
}

// A lower-case name finds the same text, and three separators mean four sections.
TEST(SqlResourcesTest, BuiltInScriptsAreFoundWithoutRegardToCaseAndHaveFourSections)
{
    for (const char *name : {"FIREBIRDSQL", "FIREBIRDSQLV3"}) {
        const QString text = TSqlResources::Text(QString::fromLatin1(name));
        EXPECT_EQ(TSqlResources::Text(QString::fromLatin1(name).toLower()), text) << name;
        EXPECT_EQ(text.count(QStringLiteral("\n;;;;\n")), 3) << name;
    }
}

// The message names the resource exactly as it was asked for.
TEST(SqlResourcesTest, AnUnknownNameIsAClearError)
{
    try {
        TSqlResources::Text(QStringLiteral("FIREBIRDSQLV9"));
        FAIL() << "no error for an unknown name";
    } catch (const EResNotFound &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Resource FIREBIRDSQLV9 not found"));
    }
}

// The Statements methods split a section into single statements without their semicolons, skipping
// the CR LF and blank line between them, and still take a last statement that has no semicolon.
// The typed name holds a semicolon, a quote and a comment mark, yet each statement ends with the
// whole quoted name, its inner quote doubled.
TEST_F(VxDBFileSQLProviderTest, TheStatementsOfAUserSectionKeepAnyNameWhole)
{
    TSqlResources::SetTextForTests(QStringLiteral("FIREBIRDSQL"),
                                   QStringLiteral("CREATE;\n;;;;\nREVOKE a FROM %USER_NAME%;\r\n\r\n"
                                                  "REVOKE b FROM %USER_NAME%;\n;;;;\nGRANT s TO %USER_NAME%;\n"
                                                  ";;;;\nGRANT x TO %USER_NAME%;GRANT y TO %USER_NAME%\n"));
    const QString name = QStringLiteral("\"A;B\"\";--C\"");
    const QString typed = QStringLiteral("a;b\";--c");
    EXPECT_EQ(TVxDBFileSQLProvider::GetRevokePrivilegesStatements(typed),
              (QStringList{QStringLiteral("REVOKE a FROM ") + name, QStringLiteral("REVOKE b FROM ") + name}));
    EXPECT_EQ(TVxDBFileSQLProvider::GetGrantPrivilegesToStandardUsersStatements(typed),
              QStringList{QStringLiteral("GRANT s TO ") + name});
    EXPECT_EQ(TVxDBFileSQLProvider::GetGrantPrivilegesToSuperUsersStatements(typed),
              (QStringList{QStringLiteral("GRANT x TO ") + name, QStringLiteral("GRANT y TO ") + name}));
}
