/*
 * Checks sorting, Locate and Lookup on a six-row people set. Two of its names differ only in case,
 * its cities repeat, and row 6 has NAME and CITY NULL. The sort tests cover several keys,
 * descending keys, case sensitivity, locale collation, stability, NULL placement and keeping the
 * order after posts. The Locate cases run from the last row, so a miss must leave the cursor on id
 * 6. Each case without options is also run through Lookup, which must return the same row's ID
 * without moving.
 */
#include "DataSetTestSupport.h"

#include "platform/dataset/DatabaseError.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

namespace {

// id, name, city
std::unique_ptr<TDataSet> MakeTown()
{
    auto ds = MakePeople();
    AddPerson(*ds, 1, QStringLiteral("Carl"), QStringLiteral("Oslo"));
    AddPerson(*ds, 2, QStringLiteral("anna"), QStringLiteral("Bergen"));
    AddPerson(*ds, 3, QStringLiteral("Bert"), QStringLiteral("Oslo"));
    AddPerson(*ds, 4, QStringLiteral("Anna"), QStringLiteral("Bergen"));
    AddPerson(*ds, 5, QStringLiteral("Dora"), QStringLiteral("Oslo"));
    ds->Append();
    // Only ID is set, so row 6 gives the NULLs that the sort and Locate cases test.
    ds->FieldByName(u"ID")->SetAsInteger(6);   // NAME and CITY stay NULL
    ds->Post();
    ds->First();
    return ds;
}

// Restores the default locale at the end of a test.
class TLocaleGuard
{
public:
    // The member initializer runs before this body, so FSaved holds the previous default locale
    // before setDefault replaces it.
    explicit TLocaleGuard(const QLocale &ALocale) { QLocale::setDefault(ALocale); }
    ~TLocaleGuard() { QLocale::setDefault(FSaved); }

private:
    QLocale FSaved = QLocale();
};

} // namespace

TEST(DataSetSort, SeveralFieldsStableNullFirst)
{
    auto ds = MakeTown();
    // NULL city first (6); in Bergen anna(2) and Anna(4) compare equal and keep insertion order;
    // in Oslo names descend: Dora(5), Carl(1), Bert(3).
    ds->SetSortFieldNames(QStringLiteral("CITY; NAME DESC"));
    // Case-insensitive: anna and Anna are equal and keep their order.
    EXPECT_EQ(Ids(*ds), QList<int>({6, 2, 4, 5, 1, 3}));
    // The second member true sorts descending; "city" matches CITY regardless of case, and the
    // Oslo and Bergen groups keep their previous inner order.
    ds->SetSortFields({TSortField{QStringLiteral("city"), true}});
    EXPECT_EQ(Ids(*ds), QList<int>({5, 1, 3, 2, 4, 6}));
    EXPECT_EQ(ds->SortFields().size(), 1);
    // An unknown field raises and leaves the current sort in force.
    EXPECT_THROW(ds->SetSortFieldNames(QStringLiteral("NOPE")), EDatabaseError);
    EXPECT_EQ(Ids(*ds), QList<int>({5, 1, 3, 2, 4, 6}));
}

TEST(DataSetSort, CaseSensitiveKeyOrdersEqualLettersApart)
{
    TLocaleGuard guard(QLocale::c());
    auto ds = MakeTown();
    ds->SetSortFields({TSortField{QStringLiteral("NAME"), false, false}});
    // With the third member false, names compare by case under the C locale, so uppercase comes
    // before lowercase: NULL, Anna, Bert, Carl, Dora, anna.
    EXPECT_EQ(Ids(*ds), QList<int>({6, 4, 3, 1, 5, 2}));
    ds->SetSortFields({TSortField{QStringLiteral("NAME"), false, true}});
    // With it true, Anna(4) and anna(2) are equal and keep the order the previous sort gave them.
    EXPECT_EQ(Ids(*ds), QList<int>({6, 4, 2, 3, 1, 5}));   // equal names keep the order they had
}

TEST(DataSetSort, TextsFollowTheLocaleCollation)
{
    TLocaleGuard guard(QLocale(QLocale::English, QLocale::UnitedStates));
    auto ds = MakePeople();
    AddPerson(*ds, 1, QStringLiteral("f"));
    AddPerson(*ds, 2, QStringLiteral("\u00e9"));
    AddPerson(*ds, 3, QStringLiteral("E"));
    AddPerson(*ds, 4, QStringLiteral("d"));
    ds->SetSortFieldNames(QStringLiteral("NAME"));
    // Collation puts é between E and f; ordering by code would place it after f.
    EXPECT_EQ(Ids(*ds), QList<int>({4, 3, 2, 1}));
}

TEST(DataSetSort, KeptAfterPostAndTheCursorFollowsTheRow)
{
    auto ds = MakeTown();
    ds->SetSortFieldNames(QStringLiteral("ID DESC"));
    EXPECT_EQ(Ids(*ds), QList<int>({6, 5, 4, 3, 2, 1}));
    ds->Locate(QStringLiteral("ID"), 5);
    ds->Edit();
    // Changing the sort key moves the row to the end under ID DESC, and the cursor moves with it.
    ds->FieldByName(u"ID")->SetAsInteger(0);
    ds->Post();
    EXPECT_EQ(Ids(*ds), QList<int>({6, 4, 3, 2, 1, 0}));
    EXPECT_EQ(CurrentId(*ds), 0);

    ds->First();
    // A posted insert is placed by the sort, not by where Insert was called, landing after the
    // existing equal ID 3 at RecNo 4.
    ds->Insert();
    ds->FieldByName(u"ID")->SetAsInteger(3);
    ds->Post();
    EXPECT_EQ(Ids(*ds), QList<int>({6, 4, 3, 3, 2, 1, 0}));
    EXPECT_EQ(ds->RecNo(), 4);   // after the equal row

    ds->ClearSort();
    // Without a sort, an added row stays at the end.
    AddPerson(*ds, 10, QStringLiteral("x"));
    EXPECT_EQ(Ids(*ds).last(), 10);
}

struct TLocateCase
{
    const char *Name;
    const char *Fields;
    Variant Values;
    TLocateOptions Options;
    int ExpectedId;   // 0: not found
    // Lets gtest print a case by its name.
    friend void PrintTo(const TLocateCase &c, std::ostream *os) { *os << c.Name; }
};

class DataSetLocate : public ::testing::TestWithParam<TLocateCase>
{
};

TEST_P(DataSetLocate, FindsTheFirstMatchingRow)
{
    const TLocateCase &c = GetParam();
    auto ds = MakeTown();
    // Starting on the last row (id 6) makes a failed Locate visible as a cursor that did not move.
    ds->Last();
    const bool found = ds->Locate(QString::fromLatin1(c.Fields), c.Values, c.Options);
    EXPECT_EQ(found, c.ExpectedId != 0);
    EXPECT_EQ(CurrentId(*ds), c.ExpectedId != 0 ? c.ExpectedId : 6);
    // Only cases without options go through Lookup as well, since Lookup takes no options.
    if (c.Options == 0) {
        const Variant id = ds->Lookup(QString::fromLatin1(c.Fields), c.Values, QStringLiteral("ID"));
        if (c.ExpectedId != 0)
            EXPECT_EQ(id, Variant(c.ExpectedId));
        else
            EXPECT_TRUE(id.isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetLocate,
    ::testing::Values(
        TLocateCase{"Exact", "NAME", Variant(QStringLiteral("Anna")), 0, 4},
        TLocateCase{"CaseMatters", "NAME", Variant(QStringLiteral("ANNA")), 0, 0},
        TLocateCase{"CaseInsensitive", "NAME", Variant(QStringLiteral("ANNA")), loCaseInsensitive, 2},
        TLocateCase{"PartialKey", "NAME", Variant(QStringLiteral("Be")), loPartialKey, 3},
        TLocateCase{"PartialNeedsTheCase", "NAME", Variant(QStringLiteral("be")), loPartialKey, 0},
        TLocateCase{"PartialCaseInsensitive", "name", Variant(QStringLiteral("be")),
                    loPartialKey | loCaseInsensitive, 3},
        TLocateCase{"WholeTextWithoutPartial", "NAME", Variant(QStringLiteral("Be")), 0, 0},
        TLocateCase{"TwoFields", "CITY;NAME", Variant(QVariantList{QStringLiteral("Oslo"), QStringLiteral("Dora")}), 0, 5},
        TLocateCase{"TwoFieldsNoMatch", "CITY;NAME",
                    Variant(QVariantList{QStringLiteral("Bergen"), QStringLiteral("Dora")}), 0, 0},
        TLocateCase{"NullMatchesNull", "NAME", Variant(), 0, 6},
        TLocateCase{"EmptyTextIsNotNull", "NAME", Variant(QString()), 0, 0},
        TLocateCase{"NumberFromText", "ID", Variant(QStringLiteral("3")), 0, 3},
        TLocateCase{"NumberThatCannotConvert", "ID", Variant(QStringLiteral("three")), 0, 0}),
    [](const ::testing::TestParamInfo<TLocateCase> &info) { return std::string(info.param.Name); });

TEST(DataSetLocate, LookupAnswersWithoutMoving)
{
    auto ds = MakeTown();
    ds->SetRecNo(3);
    EXPECT_EQ(ds->Lookup(QStringLiteral("ID"), 5, QStringLiteral("NAME")), Variant(QStringLiteral("Dora")));
    // Several result fields give a list of values in the order named.
    EXPECT_EQ(ds->Lookup(QStringLiteral("ID"), 5, QStringLiteral("NAME;CITY")),
              Variant(QVariantList{QStringLiteral("Dora"), QStringLiteral("Oslo")}));
    EXPECT_TRUE(ds->Lookup(QStringLiteral("ID"), 50, QStringLiteral("NAME")).isNull());
    EXPECT_EQ(CurrentId(*ds), 3);
}

TEST(DataSetLocate, BadArgumentsRaise)
{
    auto ds = MakeTown();
    EXPECT_THROW(ds->Locate(QStringLiteral("NOPE"), 1), EDatabaseError);
    // Two fields with a single value is an error, as is an empty field list.
    EXPECT_THROW(ds->Locate(QStringLiteral("ID;NAME"), 1), EDatabaseError);
    EXPECT_THROW(ds->Locate(QString(), 1), EDatabaseError);
}
