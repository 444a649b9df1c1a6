/*
 * Tests the find conditions that turn a search choice into SQL text. These are text conditions
 * over one or more fields, date conditions that compare whole days, and composites that join their
 * children with AND or OR. The fixture builds conditions on the PersistenceTest connection and can
 * run a WHERE clause against T_Person to list the matching names, so the last test checks real
 * query results rather than text alone. TFindUtils helpers that combine two conditions and fill
 * pick lists of kinds and field groups are checked apart.
 */
#include "persistence/views/FindConditions.h"
#include "persistence/views/FindUtils.h"
#include "platform/core/DateTime.h"
#include "tests/persistence/PersistenceTest.h"

#include <gtest/gtest.h>

namespace FindConditionsTest {

class FindConditionsTest : public PersistenceTest
{
protected:
    QString Text(TTextConditionKind AKind, const QString &AText, const QStringList &AFields)
    {
        return TFindTextCondition(FConn.get(), AText, AKind, AFields).AsSQL();
    }
    // Every date case uses 1 March 2024, so the expected bounds are that midnight and the next.
    QString Date(TDateConditionKind AKind, const QStringList &AFields)
    {
        return TFindDateCondition(FConn.get(), TDateTimeConv::EncodeDate(2024, 3, 1), AKind, AFields).AsSQL();
    }
    // Rows come back ordered by C_ID, so expected lists follow insertion order.
    QStringList NamesWhere(const QString &AWhere)
    {
        const IDataSetSourcePtr rows =
            FConn->ExecuteQuery(QStringLiteral("SELECT C_Name FROM T_Person WHERE ") + AWhere + " ORDER BY C_ID",
                                dstReader);
        QStringList names;
        for (rows->First(); !rows->Eof(); rows->Next())
            names.append(rows->FieldByName(u"C_Name")->AsString());
        return names;
    }
};

struct TTextCase
{
    const char *Name;
    TTextConditionKind Kind;
    const char *Text;
    QStringList Fields;
    const char *Expected;
};

TEST_F(FindConditionsTest, TextKindsOverOneOrSeveralFields)
{
    const QStringList two{QStringLiteral("C_FullName"), QStringLiteral("C_Company")};
    const QStringList four{"A", "B", "C", "D"};
    // Both sides are upper-cased and single quotes doubled. LIKE kinds backslash-escape %, _ and
    // the backslash itself and add an ESCAPE clause, while equals compares literally. Several
    // fields are joined with OR, and txtckAny gives no condition at all.
    const TTextCase cases[] = {
        {"contains", txtckContains, "don't", {"C_FullName"}, "UPPER(C_FullName) LIKE '%DON''T%' ESCAPE '\\'"},
        {"contains two fields", txtckContains, "don't", two,
         "UPPER(C_FullName) LIKE '%DON''T%' ESCAPE '\\' OR UPPER(C_Company) LIKE '%DON''T%' ESCAPE '\\'"},
        {"starts with", txtckStartsWith, "ab", {"C_FullName"}, "UPPER(C_FullName) LIKE 'AB%' ESCAPE '\\'"},
        {"wildcards typed", txtckContains, "50%_a\\b", {"F"}, "UPPER(F) LIKE '%50\\%\\_A\\\\B%' ESCAPE '\\'"},
        {"equals has no wildcard processing", txtckEquals, "Sales 50%", {"C_Company"},
         "UPPER(C_Company) = 'SALES 50%'"},
        {"equals two fields", txtckEquals, "x", two, "UPPER(C_FullName) = 'X' OR UPPER(C_Company) = 'X'"},
        {"any over four fields", txtckAny, "x", four, ""},
    };
    for (const TTextCase &c : cases)
        EXPECT_EQ(Text(c.Kind, QString::fromUtf8(c.Text), c.Fields), QString::fromUtf8(c.Expected)) << c.Name;
}

TEST_F(FindConditionsTest, TheFilterFormCarriesNoEscapeClause)
{
    TFindTextCondition condition(FConn.get(), QStringLiteral("50%"), txtckContains, {QStringLiteral("C_Company")});
    // The filter form doubles the typed % instead of escaping it, so 50% becomes '%50%%%'.
    EXPECT_EQ(condition.AsFilter(), QStringLiteral("UPPER(C_Company) LIKE '%50%%%'"));
}

TEST_F(FindConditionsTest, DateKindsCompareWholeDays)
{
    // Earlier or equal and later both move to the next midnight, 2024-03-02, so any time on the
    // given day counts as that day. Equals becomes the half-open range from one midnight to the
    // next.
    const struct
    {
        const char *Name;
        TDateConditionKind Kind;
        const char *Expected;
    } cases[] = {
        {"earlier", dtckEarlierThan, "F < '2024-03-01 00:00:00'"},
        {"earlier or equal", dtckEarlierThanOrEquals, "F < '2024-03-02 00:00:00'"},
        {"later", dtckLaterThan, "F >= '2024-03-02 00:00:00'"},
        {"later or equal", dtckLaterThanOrEquals, "F >= '2024-03-01 00:00:00'"},
        {"equal", dtckEquals, "(F >= '2024-03-01 00:00:00') AND (F < '2024-03-02 00:00:00')"},
        {"any", dtckAny, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Date(c.Kind, {QStringLiteral("F")}), QString::fromLatin1(c.Expected)) << c.Name;
    // Several fields are joined with OR, and dtckAny stays empty for any number of fields.
    EXPECT_EQ(Date(dtckLaterThanOrEquals, {"F", "G"}), "F >= '2024-03-01 00:00:00' OR G >= '2024-03-01 00:00:00'");
    EXPECT_EQ(Date(dtckAny, {"F", "G", "H"}), QString());
}

TEST_F(FindConditionsTest, CompositesWrapSeveralChildrenAndNest)
{
    TFindConditionComposite root(FConn.get(), cckAnd);
    EXPECT_EQ(root.AsSQL(), QString());
    root.AddTextCondition({QStringLiteral("C_FullName"), QStringLiteral("C_Company")}, txtckContains,
                          QStringLiteral("don't"));
    // One child: bare, its own OR not wrapped.
    EXPECT_EQ(root.AsSQL(), "UPPER(C_FullName) LIKE '%DON''T%' ESCAPE '\\' OR UPPER(C_Company) LIKE '%DON''T%' "
                            "ESCAPE '\\'");
    // Once there are two children each is wrapped in parentheses, so the first child's OR cannot
    // bind to the AND.
    root.AddDateCondition({QStringLiteral("C_CreationTime")}, dtckLaterThanOrEquals,
                          TDateTimeConv::EncodeDate(2024, 3, 1));
    EXPECT_EQ(root.AsSQL(), "(UPPER(C_FullName) LIKE '%DON''T%' ESCAPE '\\' OR UPPER(C_Company) LIKE '%DON''T%' "
                            "ESCAPE '\\') AND (C_CreationTime >= '2024-03-01 00:00:00')");

    auto inner = std::make_unique<TFindConditionComposite>(FConn.get(), cckOr);
    inner->AddSimpleCondition(QStringLiteral("A"));
    inner->AddSimpleCondition(QStringLiteral("B"));
    inner->AddSimpleCondition(QStringLiteral("C"));
    EXPECT_EQ(inner->AsSQL(), QStringLiteral("(A) OR (B) OR (C)"));
    TFindConditionComposite outer(FConn.get(), cckAnd);
    outer.AddSimpleCondition(QStringLiteral("X"));
    // The composite takes ownership of the moved inner composite, and its parenthesised OR list is
    // wrapped once more as one child.
    outer.AddCondition(std::move(inner));
    EXPECT_EQ(outer.AsSQL(), QStringLiteral("(X) AND ((A) OR (B) OR (C))"));
    outer.Clear();
    EXPECT_EQ(outer.AsSQL(), QString());
}

TEST(FindUtilsTest, CombineAndKindLists)
{
    EXPECT_EQ(TFindUtils::CombineCondition(cckOr, "X", "Y"), QStringLiteral("(X) OR (Y)"));
    // Both sides are wrapped even when one is empty, and an unknown kind such as 7 gives empty
    // text.
    EXPECT_EQ(TFindUtils::CombineCondition(cckOr, "X", ""), QStringLiteral("(X) OR ()"));
    EXPECT_EQ(TFindUtils::CombineCondition(static_cast<TConditionCombinationKind>(7), "X", "Y"), QString());

    TFindListItems items;
    TFindUtils::FillConditionKindList(fdkText, items);
    EXPECT_EQ(items, (TFindListItems{{"[Any]", txtckAny}, {"Contains", txtckContains},
                                     {"Starts with", txtckStartsWith}, {"Equals", txtckEquals}}));
    TFindUtils::FillConditionKindList(fdkDateTime, items);
    // Six items after four shows that filling replaces the list rather than appending to it.
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[5], (TFindListItem{"Equal to", dtckEquals}));
    EXPECT_EQ(TFindUtils::IndexOfDateConditionKind(items, dtckLaterThan), 3);
    EXPECT_EQ(TFindUtils::GetDateConditionKind(items, 2), dtckEarlierThanOrEquals);
    // Without the [Any] entry, dtckAny has no position and the lookup returns -1.
    items.removeAt(0);
    EXPECT_EQ(TFindUtils::IndexOfDateConditionKind(items, dtckAny), -1);

    TFindFieldInfoDynArray groups;
    TFindUtils::AddFindFieldInfoToArray(groups, QStringLiteral("Name"), QStringLiteral("C_Name"));
    TFindUtils::AddFindFieldInfoToArray(groups, QStringLiteral("Code"), QStringLiteral("C_Code"));
    EXPECT_EQ(groups[1], (TFindFieldInfo{"Code", {"C_Code"}}));
    TFindUtils::FillFindFieldList(groups, items);
    // The list position maps back to a group index, and position 5, past the two groups, gives -1.
    EXPECT_EQ(TFindUtils::GetFindFieldInfoIndex(items, 1), 1);
    EXPECT_EQ(TFindUtils::GetFindFieldInfoIndex(items, 5), -1);
}

// What the user types reaches the database as a literal: quotes, the LIKE
// wildcards and the escape character find only the row that holds them.
TEST_F(FindConditionsTest, TypedSpecialCharactersFindOnlyThemselves)
{
    // Row 1 holds the typed characters. Row 2 would match if % and _ acted as wildcards, row 3 if
    // quotes or backslashes were mishandled, and row 4 is an upper-case variant with extra text.
    const QStringList names{QStringLiteral("it's 50%_a\\b"), QStringLiteral("its 50xxa b"),
                            QStringLiteral("it''s 505a\\\\b"), QStringLiteral("IT'S 50%_A\\B tail")};
    for (int i = 0; i < names.size(); ++i)
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name) VALUES (%1, %2)")
                 .arg(i + 1)
                 .arg(FConn->StrToSQL(names[i])));
    EXPECT_EQ(NamesWhere(Text(txtckContains, QStringLiteral("'s 50%_a\\b"), {QStringLiteral("C_Name")})),
              (QStringList{names[0], names[3]}));
    EXPECT_EQ(NamesWhere(Text(txtckStartsWith, QStringLiteral("it's 50%_"), {QStringLiteral("C_Name")})),
              (QStringList{names[0], names[3]}));
    // Equals also ignores case but needs the whole value, so row 4, with its tail, is not found.
    EXPECT_EQ(NamesWhere(Text(txtckEquals, QStringLiteral("it's 50%_A\\b"), {QStringLiteral("C_Name")})),
              (QStringList{names[0]}));
    EXPECT_EQ(NamesWhere(Text(txtckContains, QStringLiteral("%"), {QStringLiteral("C_Name")})),
              (QStringList{names[0], names[3]}));
}

} // namespace FindConditionsTest
