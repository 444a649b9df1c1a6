/*
 * Builds a small people data set and drives its filtering through the public calls: filter text
 * and options, OnFilterRecord, the Find searches, bookmarks and a sorted order, each with
 * filtering switched on and off. Most tests start from MakeFiltered and read the visible rows
 * through Ids and CurrentId. The last test checks the data set's LIKE matching against
 * TFilterExpression evaluated over whole values, using a resolver and a row that hold only NAME.
 */
#include "DataSetTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Rows 1 to 4 differ in case ("anna", "oslo") so case options change results; row 5 sets only ID
// and BORN, leaving NAME unset for the IS NULL case. The cursor is left on the first row.
std::unique_ptr<TDataSet> MakeFiltered()
{
    auto ds = MakePeople();
    AddPerson(*ds, 1, QStringLiteral("Carl"), QStringLiteral("Oslo"));
    AddPerson(*ds, 2, QStringLiteral("anna"), QStringLiteral("Bergen"));
    AddPerson(*ds, 3, QStringLiteral("Bert"), QStringLiteral("oslo"));
    AddPerson(*ds, 4, QStringLiteral("Dora"), QStringLiteral("Oslo"));
    ds->Append();
    ds->FieldByName(u"ID")->SetAsInteger(5);
    ds->FieldByName(u"BORN")->SetAsString(QStringLiteral("1990-05-17"));
    ds->Post();
    ds->First();
    return ds;
}

// Accepts the rows whose ID is odd, reading the candidate row's field.
class TOddFilter
{
public:
    // Holds the data set's state at each callback, so the test can check that every call came
    // while the set was in dsFilter.
    QList<TDataSetState> States;
    void Filter(TDataSet *ADataSet, bool &AAccept)
    {
        States.append(ADataSet->State());
        AAccept = ADataSet->FieldByName(u"ID")->AsInteger() % 2 == 1;
    }
};

} // namespace

struct TFilterCase
{
    const char *Name;
    const char *Filter;
    TFilterOptions Options;
    QList<int> Expected;
    friend void PrintTo(const TFilterCase &c, std::ostream *os) { *os << c.Name; }
};

class DataSetFilterText : public ::testing::TestWithParam<TFilterCase>
{
};

// The text and options are set before filtering is switched on, to show that they alone hide
// nothing; switching off again restores all five rows.
TEST_P(DataSetFilterText, ShowsTheMatchingRows)
{
    const TFilterCase &c = GetParam();
    auto ds = MakeFiltered();
    ds->SetFilterOptions(c.Options);
    ds->SetFilter(QString::fromUtf8(c.Filter));
    EXPECT_EQ(Ids(*ds), QList<int>({1, 2, 3, 4, 5}));   // not filtered yet
    ds->SetFiltered(true);
    EXPECT_EQ(Ids(*ds), c.Expected);
    ds->SetFiltered(false);
    EXPECT_EQ(ds->RecordCount(), 5);
}

// NumbersAndOr traced: row 2 passes through ID < 3, row 3 fails because its city is "oslo" in
// lower case, row 4 is "Oslo", and row 5 has no city, giving {2, 4}. PrefixStar shows '*' as a
// prefix match, which foNoPartialCompare turns off so that no name matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetFilterText,
    ::testing::Values(
        TFilterCase{"Equal", "CITY = 'Oslo'", 0, {1, 4}},
        TFilterCase{"CaseInsensitive", "CITY = 'Oslo'", foCaseInsensitive, {1, 3, 4}},
        TFilterCase{"PrefixStar", "NAME = 'B*'", 0, {3}},
        TFilterCase{"NoPartialCompare", "NAME = 'B*'", foNoPartialCompare, {}},
        TFilterCase{"IsNull", "NAME IS NULL", 0, {5}},
        TFilterCase{"DateField", "BORN > '1990-01-01'", 0, {5}},
        TFilterCase{"NumbersAndOr", "ID >= 2 AND (ID < 3 OR CITY = 'Oslo')", 0, {2, 4}},
        TFilterCase{"BlankMeansNoFilter", "   ", 0, {1, 2, 3, 4, 5}}),
    [](const ::testing::TestParamInfo<TFilterCase> &info) { return std::string(info.param.Name); });

// While filtering is on, bad text throws at SetFilter and the former text and rows ({4, 5} for ID
// > 3) stay; while it is off, the text is taken and only checked when filtering is switched on,
// which then throws and leaves Filtered false.
TEST(DataSetFilter, MalformedTextRaisesAndKeepsTheFormerFilter)
{
    auto ds = MakeFiltered();
    ds->SetFilter(QStringLiteral("ID > 3"));
    ds->SetFiltered(true);
    EXPECT_THROW(ds->SetFilter(QStringLiteral("ID > ")), EFilterError);
    EXPECT_THROW(ds->SetFilter(QStringLiteral("NOPE = 1")), EFilterError);
    EXPECT_EQ(ds->Filter(), QStringLiteral("ID > 3"));
    EXPECT_EQ(Ids(*ds), QList<int>({4, 5}));

    ds->SetFiltered(false);
    ds->SetFilter(QStringLiteral("ID >"));   // checked when switched on
    EXPECT_THROW(ds->SetFiltered(true), EFilterError);
    EXPECT_FALSE(ds->Filtered());
    EXPECT_EQ(ds->RecordCount(), 5);
}

// The text and the handler must both accept a row: ID > 1 leaves 2 to 5 and the odd-ID handler
// keeps 3 and 5. After filtering the state is back to dsBrowse.
TEST(DataSetFilter, OnFilterRecordReadsTheCandidateRow)
{
    auto ds = MakeFiltered();
    TOddFilter filter;
    ds->SetOnFilterRecord(TFilterRecordEvent(&filter, &TOddFilter::Filter));
    EXPECT_TRUE(filter.States.isEmpty());   // only while Filtered
    ds->SetFilter(QStringLiteral("ID > 1"));
    ds->SetFiltered(true);
    EXPECT_EQ(Ids(*ds), QList<int>({3, 5}));
    EXPECT_TRUE(filter.States.size() > 0);
    EXPECT_TRUE(std::all_of(filter.States.begin(), filter.States.end(),
                            [](TDataSetState s) { return s == TDataSetState::dsFilter; }));
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
}

// Oslo rows are 1 and 4, so row 4 stays current at RecNo 2; row 2 is in Bergen, so switching the
// filter on from it moves to row 1 and sets Bof.
TEST(DataSetFilter, SwitchingKeepsAVisibleCurrentRow)
{
    auto ds = MakeFiltered();
    ds->Locate(QStringLiteral("ID"), 4);
    ds->SetFilter(QStringLiteral("CITY = 'Oslo'"));
    ds->SetFiltered(true);
    EXPECT_EQ(CurrentId(*ds), 4);
    EXPECT_EQ(ds->RecNo(), 2);
    ds->SetFiltered(false);
    EXPECT_EQ(CurrentId(*ds), 4);
    ds->Locate(QStringLiteral("ID"), 2);
    ds->SetFiltered(true);
    EXPECT_EQ(CurrentId(*ds), 1);   // hidden: the first visible row
    EXPECT_TRUE(ds->Bof());
}

// Editing row 4 to Rome hides it on Post and the cursor falls back to row 1; newly added rows are
// tested as well, so only the Oslo one shows.
TEST(DataSetFilter, PostedRowsAreFilteredToo)
{
    auto ds = MakeFiltered();
    ds->SetFilter(QStringLiteral("CITY = 'Oslo'"));
    ds->SetFiltered(true);
    ds->Last();                                     // ID 4
    ds->Edit();
    ds->FieldByName(u"CITY")->SetAsString(QStringLiteral("Rome"));
    ds->Post();
    EXPECT_EQ(Ids(*ds), QList<int>({1}));
    EXPECT_EQ(CurrentId(*ds), 1);

    AddPerson(*ds, 6, QStringLiteral("Eve"), QStringLiteral("Oslo"));
    AddPerson(*ds, 7, QStringLiteral("Fay"), QStringLiteral("Paris"));
    EXPECT_EQ(Ids(*ds), QList<int>({1, 6}));
    ds->SetFiltered(false);
    EXPECT_EQ(Ids(*ds), QList<int>({1, 2, 3, 4, 5, 6, 7}));
}

// With filtering off, the Find calls still use the filter text to pick rows while all five stay
// visible; FindNext past the last match returns false and leaves the cursor on row 4.
TEST(DataSetFilter, FindSearchesTheFilterWhileFilteringIsOff)
{
    auto ds = MakeFiltered();
    ds->SetFilter(QStringLiteral("CITY = 'Oslo'"));
    EXPECT_TRUE(ds->FindFirst());
    EXPECT_EQ(CurrentId(*ds), 1);
    EXPECT_TRUE(ds->FindNext());
    EXPECT_EQ(CurrentId(*ds), 4);
    EXPECT_FALSE(ds->FindNext());
    EXPECT_EQ(CurrentId(*ds), 4);
    EXPECT_TRUE(ds->FindPrior());
    EXPECT_EQ(CurrentId(*ds), 1);
    EXPECT_TRUE(ds->FindLast());
    EXPECT_EQ(CurrentId(*ds), 4);
    EXPECT_EQ(ds->RecordCount(), 5);
}

// The bookmark of row 2 is not valid while the filter hides it and becomes valid again, and
// usable, once filtering is off.
TEST(DataSetFilter, BookmarksOfHiddenRowsAreNotValid)
{
    auto ds = MakeFiltered();
    ds->Locate(QStringLiteral("ID"), 2);
    const TBookmark hidden = ds->GetBookmark();
    ds->SetFilter(QStringLiteral("CITY = 'Oslo'"));
    ds->SetFiltered(true);
    EXPECT_FALSE(ds->BookmarkValid(hidden));
    ds->SetFiltered(false);
    EXPECT_TRUE(ds->BookmarkValid(hidden));
    ds->GotoBookmark(hidden);
    EXPECT_EQ(CurrentId(*ds), 2);
}

// RowSortCount counts whole sorts. Filtering takes its rows from the sorted order, as UPPER(CITY)
// = 'OSLO' gives Bert, Carl, Dora ({3, 1, 4}), and changing the text or options while filtered
// applies at once without sorting again.
TEST(DataSetFilter, FilterChangesPickFromTheSortedOrderWithoutSortingAgain)
{
    auto ds = MakeFiltered();
    ds->SetSortFieldNames(QStringLiteral("NAME"));   // NULL, anna, Bert, Carl, Dora
    const int sorts = ds->RowSortCount();
    EXPECT_GE(sorts, 1);
    const QList<int> sorted{5, 2, 3, 1, 4};
    ASSERT_EQ(Ids(*ds), sorted);

    ds->Locate(QStringLiteral("ID"), 4);
    ds->SetFilter(QStringLiteral("UPPER(CITY) = 'OSLO'"));
    ds->SetFiltered(true);
    EXPECT_EQ(Ids(*ds), QList<int>({3, 1, 4}));
    EXPECT_EQ(CurrentId(*ds), 4);
    ds->SetFilter(QStringLiteral("CITY = 'Oslo'"));
    EXPECT_EQ(Ids(*ds), QList<int>({1, 4}));
    ds->SetFilterOptions(foCaseInsensitive);
    EXPECT_EQ(Ids(*ds), QList<int>({3, 1, 4}));
    ds->SetFiltered(false);
    EXPECT_EQ(Ids(*ds), sorted);
    EXPECT_EQ(CurrentId(*ds), 4);
    EXPECT_TRUE(ds->FindFirst());
    EXPECT_EQ(ds->RowSortCount(), sorts) << "filtering and searching never sort";

    // A changed row moves to its place on its own; the others stay put.
    ds->Locate(QStringLiteral("ID"), 2);
    ds->Edit();
    ds->FieldByName(u"NAME")->SetAsString(QStringLiteral("Eva"));
    ds->Post();
    // Row 2 renamed "Eva" moves after Dora to the end, and the count of sorts stays the same.
    EXPECT_EQ(Ids(*ds), QList<int>({5, 3, 1, 4, 2}));
    EXPECT_EQ(ds->RowSortCount(), sorts);

    // A new sort, or Refresh, sorts the whole order.
    ds->SetSortFieldNames(QStringLiteral("NAME DESC"));
    // Descending by name gives Eva, Dora, Carl, Bert and then the row with no name, at the cost of
    // one more sort.
    EXPECT_EQ(Ids(*ds), QList<int>({2, 4, 1, 3, 5}));
    EXPECT_EQ(ds->RowSortCount(), sorts + 1);
}

// FindFirstMatching looks only at the rows the filter shows and moves to the first match; a miss
// or a parse error leaves the cursor, and the filter text and Filtered flag never change.
TEST(DataSetFilter, FindFirstMatchingSearchesTheShownRowsAndKeepsTheFilter)
{
    auto ds = MakeFiltered();
    ds->SetFilter(QStringLiteral("CITY <> 'Bergen'"));
    ds->SetFiltered(true);
    ASSERT_EQ(Ids(*ds), QList<int>({1, 3, 4}));
    ds->Last();

    EXPECT_TRUE(ds->FindFirstMatching(QStringLiteral("UPPER(CITY) LIKE 'OS%'")));
    EXPECT_EQ(CurrentId(*ds), 1);
    EXPECT_TRUE(ds->FindFirstMatching(QStringLiteral("NAME LIKE 'D%'")));
    EXPECT_EQ(CurrentId(*ds), 4);
    // A row the filter hides is not found, and the cursor stays.
    EXPECT_FALSE(ds->FindFirstMatching(QStringLiteral("NAME = 'anna'")));
    EXPECT_EQ(CurrentId(*ds), 4);
    EXPECT_THROW(ds->FindFirstMatching(QStringLiteral("NAME = ")), EFilterError);
    EXPECT_EQ(CurrentId(*ds), 4);
    EXPECT_EQ(ds->Filter(), QStringLiteral("CITY <> 'Bergen'"));
    EXPECT_TRUE(ds->Filtered());
    EXPECT_EQ(Ids(*ds), QList<int>({1, 3, 4}));

    // OnFilterRecord counts as for the other searches.
    TOddFilter odd;
    ds->SetOnFilterRecord(TFilterRecordEvent(&odd, &TOddFilter::Filter));
    EXPECT_EQ(Ids(*ds), QList<int>({1, 3}));
    EXPECT_TRUE(ds->FindFirstMatching(QStringLiteral("NAME = 'Bert'")));
    EXPECT_EQ(CurrentId(*ds), 3);
    ds->SetFiltered(false);
    // Dora is ID 4, which the odd-ID handler rejects, so even with filtering off the search finds
    // nothing.
    EXPECT_FALSE(ds->FindFirstMatching(QStringLiteral("NAME = 'Dora'")));
}

namespace {

// NAME alone, read as whole values: what the filter answers without the
// data set's row bytes.
class TNameResolver : public IFilterFieldResolver
{
public:
    // Only NAME, in any case, resolves, to index 0; every other name gives -1.
    int FilterFieldIndex(const QString &AName) const override
    {
        return AName.compare(QStringLiteral("NAME"), Qt::CaseInsensitive) == 0 ? 0 : -1;
    }
    TFieldType FilterFieldType(int) const override { return TFieldType::ftString; }
};

class TNameRow : public IFilterRow
{
public:
    explicit TNameRow(QVariant AName) : FName(std::move(AName)) {}
    // Gives the same value whatever the field index, as NAME is the only field.
    QVariant FilterFieldValue(int) const override { return FName; }

private:
    QVariant FName;
};

struct TLikeCase
{
    const char *Condition;
    TFilterOptions Options;
};

} // namespace

// LIKE on a text field matches ASCII texts in the row's own bytes and reads
// any other text as a whole: the same rows pass as when every value is read.
TEST(DataSetFilter, LikeOnTheRowBytesAgreesWithTheWholeValues)
{
    // The names mix case, non-ASCII letters, literal '%' and '_', an empty text and ';'-separated
    // parts, so both the ASCII and the whole-value paths are exercised.
    const QStringList names{QStringLiteral("Carl"),   QStringLiteral("carla"),    QStringLiteral("ANNA"),
                            QStringLiteral("anna-lena"), QString::fromUtf8("Müller"), QStringLiteral("MUELLER"),
                            QString::fromUtf8("straße"),  QStringLiteral("STRASSE"), QString::fromUtf8("Åsa"),
                            QStringLiteral("a_b"),    QStringLiteral("a%b"),      QStringLiteral(""),
                            QStringLiteral("50% off"), QStringLiteral(";AB;CD"),  QStringLiteral("x;ab"),
                            QString::fromUtf8("ab;Äb;ab")};
    auto ds = MakePeople();
    for (int i = 0; i < names.size(); ++i)
        AddPerson(*ds, i + 1, names[i]);
    ds->Append();
    // ID 17 is left with no name, standing as the NULL row after the sixteen named ones.
    ds->FieldByName(u"ID")->SetAsInteger(int(names.size()) + 1);   // NAME NULL
    ds->Post();

    const TLikeCase cases[] = {
        {"UPPER(NAME) LIKE 'CA%'", 0},
        {"UPPER(NAME) LIKE 'MÜ%'", 0},
        {"UPPER(NAME) LIKE 'STRA%'", 0},
        {"LOWER(NAME) LIKE 'anna%'", 0},
        {"NAME LIKE 'a%'", 0},
        {"NAME LIKE 'a%'", foCaseInsensitive},
        {"NAME LIKE '%A'", foCaseInsensitive},
        {"NAME LIKE '_nna%'", 0},
        {"UPPER(NAME) LIKE '%;AB%'", 0},
        {"UPPER(NAME) LIKE '%;ÄB%'", 0},
        {"NAME NOT LIKE 'C%'", 0},
        {"UPPER(NAME) LIKE 'A\\_%' ESCAPE '\\'", 0},
        {"UPPER(NAME) LIKE '50\\%%' ESCAPE '\\'", 0},
        {"NAME LIKE ''", 0},
        {"NAME LIKE '%'", 0},
        {"(UPPER(NAME) LIKE 'AN%' OR UPPER(NAME) LIKE '%;AB%') OR (UPPER(NAME) LIKE 'M%')", 0},
    };
    const TNameResolver resolver;
    for (const TLikeCase &c : cases) {
        const QString condition = QString::fromUtf8(c.Condition);
        SCOPED_TRACE(c.Condition);
        // For each case, filtering is switched off while the options and text change and on again
        // after, so the data set applies each case in turn.
        ds->SetFiltered(false);
        ds->SetFilterOptions(c.Options);
        ds->SetFilter(condition);
        ds->SetFiltered(true);
        // The same condition and options are parsed against the NAME-only resolver and evaluated
        // on each name, plus the null value at i == names.size(), to build the expected IDs.
        const std::unique_ptr<TFilterExpression> expression = TFilterExpression::Parse(condition, resolver, c.Options);
        QList<int> expected;
        for (int i = 0; i <= names.size(); ++i)
            if (expression->Evaluate(TNameRow(i < names.size() ? QVariant(names[i]) : QVariant())))
                expected.append(i + 1);
        EXPECT_EQ(Ids(*ds), expected);
    }
    ds->SetFiltered(false);
    ds->SetFilterOptions(0);
    ds->SetFilter(QStringLiteral("UPPER(NAME) LIKE 'CA%'"));
    ds->SetFiltered(true);
    // Carl and carla upper-case to a "CA" prefix, giving {1, 2}.
    EXPECT_EQ(Ids(*ds), QList<int>({1, 2}));
    ds->SetFilter(QStringLiteral("UPPER(NAME) LIKE '%;AB%'"));
    // Changed while filtered, the new text applies at once: rows 14, 15 and 16 each hold ";AB"
    // once upper-cased.
    EXPECT_EQ(Ids(*ds), QList<int>({14, 15, 16}));
}
