/*
 * Tests TStringList, a list of strings that may each carry an object pointer. Covered areas are
 * reading and writing delimited and comma text, splitting into lines, name=value items, sorted
 * insertion under each duplicates mode, search and sort with and without case sensitivity,
 * ownership of objects, and the errors raised for bad indexes or for operations not allowed on a
 * sorted list. Most suites are parameterized with named cases, so a failure prints the case name.
 * Error cases also check that the list is left unchanged.
 */
#include "platform/core/StringList.h"

#include "platform/core/Exception.h"
#include "platform/core/TextCollation.h"

#include <QtCore/QScopeGuard>

#include <gtest/gtest.h>


#include <functional>
#include <random>
#include <vector>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace StringListTests {

namespace {

QStringList Items(const TStringList &AList)
{
    // Turns the list into a QStringList so that whole contents can be compared with one EXPECT_EQ.
    return AList.ToQStringList();
}

QStringList Q(std::initializer_list<const char *> AItems)
{
    // Builds the expected list from UTF-8 literals, which lets cases use non-ASCII text as well.
    QStringList result;
    for (const char *s : AItems)
        result << QString::fromUtf8(s);
    return result;
}

// Counts its own destruction.
class TCounted : public TObject
{
public:
    // Holds a reference to an int owned by the test and increments it when destroyed, which lets a
    // test count deletions by an owning list. The counter must outlive every TCounted that refers
    // to it.
    explicit TCounted(int &ACounter) : FCounter(ACounter) {}
    ~TCounted() override { ++FCounter; }

private:
    int &FCounter;
};

} // namespace

// ---------------------------------------------------------------------------
// Reading delimited text

struct TReadCase
{
    const char *Name;
    const char *Text;
    char Delimiter;
    char Quote;
    bool Strict;
    QStringList Expected;
    friend void PrintTo(const TReadCase &c, std::ostream *os) { *os << c.Name; }
};

class StringListReadDelimited : public ::testing::TestWithParam<TReadCase>
{
};

TEST_P(StringListReadDelimited, SplitsAsThePlatformDid)
{
    const TReadCase &c = GetParam();
    TStringList list;
    list.SetDelimiter(QLatin1Char(c.Delimiter));
    list.SetQuoteChar(QLatin1Char(c.Quote));
    list.SetStrictDelimiter(c.Strict);
    // "old item" is added first so that each case also shows SetDelimitedText replacing earlier
    // contents; no expected list contains it.
    list.Add(QStringLiteral("old item"));
    list.SetDelimitedText(QString::fromUtf8(c.Text));
    EXPECT_EQ(Items(list), c.Expected);
}

// When not strict, blanks and control characters split items like a delimiter and are dropped
// around items. Quotes keep delimiters and blanks, and a doubled quote gives one quote character.
// A trailing delimiter adds an empty item, while empty or all-blank text gives no items. An
// unclosed quote takes the rest of the text. Text after a closing quote starts a new item. In
// strict mode only the delimiter splits, so blanks stay and a blank after a closing quote becomes
// an item of its own.
INSTANTIATE_TEST_SUITE_P(
    StringList, StringListReadDelimited,
    ::testing::Values(
        TReadCase{"Plain", "a,b,c", ',', '"', false, Q({"a", "b", "c"})},
        TReadCase{"BlanksSplitWhenNotStrict", "a b,c", ',', '"', false, Q({"a", "b", "c"})},
        TReadCase{"ControlCharsAreBlanks", "a\tb", ',', '"', false, Q({"a", "b"})},
        TReadCase{"BlanksAroundItemsSkipped", "  a ,  b  ", ',', '"', false, Q({"a", "b"})},
        TReadCase{"QuotedKeepsDelimiterAndBlanks", "\"a, b\",c", ',', '"', false, Q({"a, b", "c"})},
        TReadCase{"DoubledQuoteIsOne", "\"say \"\"hi\"\"\"", ',', '"', false, Q({"say \"hi\""})},
        TReadCase{"EmptyItemBetweenDelimiters", "a,,b", ',', '"', false, Q({"a", "", "b"})},
        TReadCase{"TrailingDelimiterAddsEmptyItem", "a,", ',', '"', false, Q({"a", ""})},
        TReadCase{"LoneDelimiter", ",", ',', '"', false, Q({"", ""})},
        TReadCase{"EmptyText", "", ',', '"', false, QStringList()},
        TReadCase{"OnlyBlanks", "   ", ',', '"', false, QStringList()},
        TReadCase{"QuotedEmpty", "\"\"", ',', '"', false, Q({""})},
        TReadCase{"UnterminatedQuoteTakesTheRest", "\"ab,c", ',', '"', false, Q({"ab,c"})},
        TReadCase{"TextAfterClosingQuoteIsAnItem", "\"ab\"cd,e", ',', '"', false, Q({"ab", "cd", "e"})},
        TReadCase{"StrictKeepsBlanks", "a b, c ", ',', '"', true, Q({"a b", " c "})},
        TReadCase{"StrictBlankAfterQuoteIsAnItem", "\"a\" ,b", ',', '"', true, Q({"a", " ", "b"})},
        TReadCase{"StrictTrailingDelimiter", "a;", ';', '"', true, Q({"a", ""})},
        TReadCase{"OtherDelimiterAndQuote", "'x;y';z", ';', '\'', false, Q({"x;y", "z"})},
        TReadCase{"CommaIsPlainWithOtherDelimiter", "a,b;c", ';', '"', false, Q({"a,b", "c"})}),
    [](const auto &info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Writing delimited text, and reading it back

struct TWriteCase
{
    const char *Name;
    QStringList Items;
    char Delimiter;
    bool Strict;
    const char *Expected;
    friend void PrintTo(const TWriteCase &c, std::ostream *os) { *os << c.Name; }
};

class StringListWriteDelimited : public ::testing::TestWithParam<TWriteCase>
{
};

TEST_P(StringListWriteDelimited, QuotesWhereNeededAndReadsBack)
{
    const TWriteCase &c = GetParam();
    TStringList list;
    list.SetDelimiter(QLatin1Char(c.Delimiter));
    list.SetStrictDelimiter(c.Strict);
    list.SetFromQStringList(c.Items);
    // Reading the text back with the same settings must give exactly the original items, so every
    // written form has to be unambiguous.
    const QString text = list.DelimitedText();
    EXPECT_EQ(text, QString::fromUtf8(c.Expected));

    TStringList back;
    back.SetDelimiter(QLatin1Char(c.Delimiter));
    back.SetStrictDelimiter(c.Strict);
    back.SetDelimitedText(text);
    EXPECT_EQ(Items(back), c.Items);
}

// When not strict, items with blanks, control characters, the delimiter or the quote character are
// quoted, with quote characters doubled. A lone empty item is written as "" so that it does not
// read back as an empty list, while empty items among others stay bare: two empty items give ",".
// Strict mode leaves blanks unquoted but still quotes the delimiter.
INSTANTIATE_TEST_SUITE_P(
    StringList, StringListWriteDelimited,
    ::testing::Values(
        TWriteCase{"Plain", Q({"a", "b"}), ',', false, "a,b"},
        TWriteCase{"EmptyList", QStringList(), ',', false, ""},
        TWriteCase{"ItemWithBlankQuoted", Q({"a b", "c"}), ',', false, "\"a b\",c"},
        TWriteCase{"LeadingBlankQuoted", Q({" a"}), ',', false, "\" a\""},
        TWriteCase{"ControlCharQuoted", Q({"a\tb"}), ',', false, "\"a\tb\""},
        TWriteCase{"ItemWithDelimiterQuoted", Q({"a,b", "c"}), ',', false, "\"a,b\",c"},
        TWriteCase{"QuoteCharsDoubled", Q({"say \"hi\""}), ',', false, "\"say \"\"hi\"\"\""},
        TWriteCase{"SingleEmptyItem", Q({""}), ',', false, "\"\""},
        TWriteCase{"EmptyItemAmongOthers", Q({"a", "", "b"}), ',', false, "a,,b"},
        TWriteCase{"TwoEmptyItems", Q({"", ""}), ',', false, ","},
        TWriteCase{"StrictLeavesBlanks", Q({"a b", " c"}), ',', true, "a b, c"},
        TWriteCase{"StrictStillQuotesDelimiter", Q({"a;b", "c"}), ';', true, "\"a;b\";c"},
        TWriteCase{"OtherDelimiterLeavesComma", Q({"a,b", "c"}), ';', false, "a,b;c"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(StringList, CommaTextUsesCommaAndDoubleQuoteWhateverTheSettings)
{
    TStringList list;
    list.SetDelimiter(QLatin1Char(';'));
    list.SetQuoteChar(QLatin1Char('\''));
    list.SetStrictDelimiter(true);

    // SetCommaText ignores the list's ';', its single quote and its strict setting. It splits at
    // commas and blanks and unquotes only double quotes, so "'e'" keeps its single quotes. When
    // written back, "c;d" needs no quotes, because ';' has no meaning in comma text.
    list.SetCommaText(QStringLiteral("a b,\"c;d\",'e'"));
    EXPECT_EQ(Items(list), Q({"a", "b", "c;d", "'e'"}));
    EXPECT_EQ(list.CommaText(), QStringLiteral("a,b,c;d,'e'"));

    list.SetFromQStringList(Q({"x y", "z"}));
    // CommaText quotes "x y" because of its blank, following the non-strict rules even though the
    // list is strict.
    EXPECT_EQ(list.CommaText(), QStringLiteral("\"x y\",z"));
    // the settings are the list's own again for the delimited text
    EXPECT_EQ(list.DelimitedText(), QStringLiteral("x y;z"));
    EXPECT_EQ(list.Delimiter(), QLatin1Char(';'));
    EXPECT_EQ(list.QuoteChar(), QLatin1Char('\''));
    EXPECT_TRUE(list.StrictDelimiter());
}

// ---------------------------------------------------------------------------
// Lines

struct TTextCase
{
    const char *Name;
    const char *Text;
    QStringList Expected;
    friend void PrintTo(const TTextCase &c, std::ostream *os) { *os << c.Name; }
};

class StringListSetText : public ::testing::TestWithParam<TTextCase>
{
};

TEST_P(StringListSetText, SplitsAtLineBreaks)
{
    TStringList list;
    // SetText splits at CRLF, LF or a lone CR, and a final break adds no item. LF followed by CR
    // counts as two breaks, giving an empty line between them.
    list.SetText(QString::fromUtf8(GetParam().Text));
    EXPECT_EQ(Items(list), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    StringList, StringListSetText,
    ::testing::Values(TTextCase{"Empty", "", QStringList()},
                      TTextCase{"NoBreak", "a", Q({"a"})},
                      TTextCase{"FinalBreakAddsNothing", "a\n", Q({"a"})},
                      TTextCase{"MixedBreaks", "a\r\nb\nc\rd", Q({"a", "b", "c", "d"})},
                      TTextCase{"EmptyLinesKept", "a\n\nb\r\n\r\n", Q({"a", "", "b", ""})},
                      TTextCase{"LoneBreak", "\n", Q({""})},
                      TTextCase{"LfCrIsTwoBreaks", "a\n\rb", Q({"a", "", "b"})}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(StringList, TextEndsEveryItemWithTheLineBreak)
{
    TStringList list;
    // An empty list gives empty text. Otherwise every item, including an empty one, is followed by
    // LineBreak.
    EXPECT_EQ(list.Text(), QString());
    list.SetFromQStringList(Q({"a", "", "b"}));
    EXPECT_EQ(list.Text(), QStringLiteral("a\n\nb\n"));
    list.SetLineBreak(QStringLiteral("\r\n"));
    EXPECT_EQ(list.Text(), QStringLiteral("a\r\n\r\nb\r\n"));

    list.SetLineBreak(QStringLiteral("||"));
    // With a custom LineBreak, SetText splits only at that string. The lone "\n" stays inside its
    // item, the trailing "||" adds no empty item, and Text then reproduces the input exactly.
    list.SetText(QStringLiteral("x||y\nz||"));
    EXPECT_EQ(Items(list), Q({"x", "y\nz"}));
    EXPECT_EQ(list.Text(), QStringLiteral("x||y\nz||"));
}

// ---------------------------------------------------------------------------
// Name=Value items

TEST(StringList, NameValueItems)
{
    TStringList list;
    list.SetText(QStringLiteral("Host=example.org\nPort=80\nplain\n=empty name\nPath=a=b\n"));

    // The name is the text before the first '=' and the value is everything after it, so
    // "Path=a=b" has the value "a=b". "plain" has no separator, so both its name and its value are
    // empty. An index of -1 gives an empty value, while 99 raises.
    EXPECT_EQ(list.Names(0), QStringLiteral("Host"));
    EXPECT_EQ(list.Names(2), QString());
    EXPECT_EQ(list.Names(3), QString());
    EXPECT_EQ(list.ValueFromIndex(1), QStringLiteral("80"));
    EXPECT_EQ(list.ValueFromIndex(2), QString());
    EXPECT_EQ(list.ValueFromIndex(4), QStringLiteral("a=b"));
    EXPECT_EQ(list.ValueFromIndex(-1), QString());

    // IndexOfName ignores case by default. An empty name finds "=empty name" at index 3, not
    // "plain" at index 2, so a line without a separator is never matched by name.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("PORT")), 1);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("plain")), -1);
    EXPECT_EQ(list.IndexOfName(QString()), 3);
    EXPECT_EQ(list.Values(QStringLiteral("host")), QStringLiteral("example.org"));
    EXPECT_EQ(list.Values(QStringLiteral("missing")), QString());

    // SetValues rewrites the item using the name as passed ("port=8080"), appends a name it does
    // not find, and deletes the item when the value is empty. An empty value for an absent name
    // changes nothing, so the count goes 5, 6, 5 and stays 5.
    list.SetValues(QStringLiteral("port"), QStringLiteral("8080"));
    EXPECT_EQ(list.Get(1), QStringLiteral("port=8080"));
    list.SetValues(QStringLiteral("User"), QStringLiteral("me"));
    EXPECT_EQ(list.Get(list.Count() - 1), QStringLiteral("User=me"));
    list.SetValues(QStringLiteral("Host"), QString());
    EXPECT_EQ(list.IndexOfName(QStringLiteral("Host")), -1);
    list.SetValues(QStringLiteral("Absent"), QString());
    EXPECT_EQ(list.Count(), 5);

    // Index 0 is now the port item. SetValueFromIndex keeps the item's name, index -1 appends an
    // item with an empty name, and an empty value deletes the item.
    list.SetValueFromIndex(0, QStringLiteral("81"));
    EXPECT_EQ(list.Get(0), QStringLiteral("port=81"));
    list.SetValueFromIndex(-1, QStringLiteral("v"));
    EXPECT_EQ(list.Get(list.Count() - 1), QStringLiteral("=v"));
    list.SetValueFromIndex(0, QString());
    EXPECT_EQ(list.IndexOfName(QStringLiteral("port")), -1);
    EXPECT_THROW(list.Names(99), EListError);
    EXPECT_THROW(list.ValueFromIndex(99), EListError);
}

TEST(StringList, NameValueSeparatorAndPairs)
{
    TStringList list;
    // With ':' as the separator, AddPair joins name and value with it and '=' is plain text, so
    // "b=3" has no name "b".
    list.SetNameValueSeparator(QLatin1Char(':'));
    list.AddPair(QStringLiteral("a"), QStringLiteral("1=2"));
    list.Add(QStringLiteral("b=3"));
    EXPECT_EQ(list.Get(0), QStringLiteral("a:1=2"));
    EXPECT_EQ(list.Values(QStringLiteral("a")), QStringLiteral("1=2"));
    EXPECT_EQ(list.IndexOfName(QStringLiteral("b")), -1);
}

TEST(StringList, SettingAValueInASortedListKeepsItSortedWithItsObject)
{
    int freed = 0;
    // The list owns its objects. In a sorted list SetValues moves the changed item to its new
    // place together with its object: "b=1" becomes "b=9" and moves after "b=5". A new name is
    // inserted in order. Deleting "b=9" through an empty value frees its object.
    TStringList list(true);
    list.SetSorted(true);
    list.SetDuplicates(TDuplicates::dupAccept);
    list.AddObject(QStringLiteral("b=1"), new TCounted(freed));
    list.Add(QStringLiteral("b=5"));
    list.Add(QStringLiteral("c=1"));

    list.SetValues(QStringLiteral("b"), QStringLiteral("9"));
    EXPECT_EQ(Items(list), Q({"b=5", "b=9", "c=1"}));
    EXPECT_NE(list.GetObject(1), nullptr);
    list.SetValues(QStringLiteral("a"), QStringLiteral("new"));
    EXPECT_EQ(Items(list), Q({"a=new", "b=5", "b=9", "c=1"}));
    EXPECT_EQ(freed, 0);
    list.SetValueFromIndex(2, QString());
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(Items(list), Q({"a=new", "b=5", "c=1"}));
}

// ---------------------------------------------------------------------------
// Sorted lists and duplicates

// A sorted list keeps the order it was sorted in, whichever order texts
// shown to a person take meanwhile (a language switch): Find and the
// duplicates check go by that order.
TEST(StringList, ASortedListKeepsItsOrderWhenTheLanguagesOrderChanges)
{
    // The guard resets the collation even when a check fails, so later tests see the default
    // order.
    const auto reset = qScopeGuard([] { TTextCollation::Reset(); });
    TTextCollation::SetLocale(QLocale(QLocale::Chinese, QLocale::China));
    TStringList list;
    list.SetSorted(true);
    for (const char *name : {"李娜", "Zoe", "张小明", "adam", "王伟"})
        list.Add(QString::fromUtf8(name));
    const QStringList sorted = Items(list);
    // After the switch to the C locale, Find still locates every name. Adding an existing name
    // under the default dupIgnore returns its current index and leaves the order untouched.
    TTextCollation::SetLocale(QLocale::c());
    for (const char *name : {"Zoe", "李娜", "张小明", "adam", "王伟"}) {
        int index = -1;
        EXPECT_TRUE(list.Find(QString::fromUtf8(name), index)) << name;
        EXPECT_EQ(list.Get(index), QString::fromUtf8(name));
    }
    EXPECT_EQ(list.Add(QString::fromUtf8("张小明")), sorted.indexOf(QString::fromUtf8("张小明")));
    EXPECT_EQ(Items(list), sorted);
}

TEST(StringList, SortedAddIgnoresDuplicatesByDefault)
{
    TStringList list;
    list.SetSorted(true);
    EXPECT_EQ(list.Duplicates(), TDuplicates::dupIgnore);
    EXPECT_EQ(list.Add(QStringLiteral("delta")), 0);
    EXPECT_EQ(list.Add(QStringLiteral("bravo")), 0);
    EXPECT_EQ(list.Add(QStringLiteral("charlie")), 1);
    EXPECT_EQ(list.Add(QStringLiteral("alpha")), 0);
    EXPECT_EQ(Items(list), Q({"alpha", "bravo", "charlie", "delta"}));

    int freed = 0;
    TCounted object(freed);
    // The comparison ignores case, so "CHARLIE" matches "charlie" and Add returns the existing
    // index 2. The object is not attached, and the item keeps a null object.
    EXPECT_EQ(list.AddObject(QStringLiteral("CHARLIE"), &object), 2);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.GetObject(2), nullptr);
    EXPECT_EQ(list.Get(2), QStringLiteral("charlie"));
}

TEST(StringList, SortedAddAcceptsDuplicatesAfterTheEqualOnes)
{
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(TDuplicates::dupAccept);
    list.Add(QStringLiteral("b"));
    list.Add(QStringLiteral("a"));
    // dupAccept places a new equal item after the existing equal ones: "b" goes to index 2, and
    // "B", equal when case is ignored, goes to 3. Find and IndexOf return the first equal item, at
    // index 1.
    EXPECT_EQ(list.Add(QStringLiteral("b")), 2);
    EXPECT_EQ(list.Add(QStringLiteral("B")), 3);
    EXPECT_EQ(Items(list), Q({"a", "b", "b", "B"}));
    int index = -1;
    EXPECT_TRUE(list.Find(QStringLiteral("b"), index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("B")), 1);
}

TEST(StringList, SortedAddRaisesOnDuplicateWithDupError)
{
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(TDuplicates::dupError);
    list.Add(QStringLiteral("a"));
    try {
        // dupError raises EListError with this message and adds nothing.
        list.Add(QStringLiteral("A"));
        FAIL() << "no error";
    } catch (const EListError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("String list does not allow duplicates"));
    }
    EXPECT_EQ(list.Count(), 1);
}

struct TBulkCase
{
    const char *Name;
    TDuplicates Duplicates;
    QStringList Expected; // empty: raises and leaves the list as it was
    friend void PrintTo(const TBulkCase &c, std::ostream *os) { *os << c.Name; }
};

class StringListBulkSorted : public ::testing::TestWithParam<TBulkCase>
{
};

TEST_P(StringListBulkSorted, AddStringsMergesByDuplicatesMode)
{
    const TBulkCase &c = GetParam();
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(c.Duplicates);
    list.Add(QStringLiteral("m"));
    list.Add(QStringLiteral("c"));
    // The added strings repeat one another ("x" twice) and the list ("C" against "c"). Ignore
    // drops both repeats. Accept keeps them, each after its equal. Error raises and leaves only
    // the two original items, even though earlier strings such as "x" and "a" raised no error.
    const QStringList added = Q({"x", "C", "a", "x", "n"});
    if (c.Expected.isEmpty()) {
        EXPECT_THROW(list.AddStrings(added), EListError);
        EXPECT_EQ(Items(list), Q({"c", "m"}));
    } else {
        list.AddStrings(added);
        EXPECT_EQ(Items(list), c.Expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StringList, StringListBulkSorted,
    ::testing::Values(TBulkCase{"Ignore", TDuplicates::dupIgnore, Q({"a", "c", "m", "n", "x"})},
                      TBulkCase{"Accept", TDuplicates::dupAccept,
                                Q({"a", "c", "C", "m", "n", "x", "x"})},
                      TBulkCase{"Error", TDuplicates::dupError, QStringList()}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(StringList, FindGivesFoundFlagAndInsertionPoint)
{
    TStringList list;
    list.SetSorted(true);
    // Setting the items of a sorted list sorts them into b, d, f. Find returns true with the
    // match's index, ignoring case as with "D", and otherwise returns false with the index where
    // the string would be inserted. An empty list gives 0.
    list.SetFromQStringList(Q({"f", "b", "d"}));
    struct
    {
        const char *Text;
        bool Found;
        int Index;
    } const cases[] = {{"a", false, 0}, {"b", true, 0}, {"c", false, 1}, {"D", true, 1},
                       {"e", false, 2}, {"f", true, 2}, {"g", false, 3}};
    for (const auto &c : cases) {
        int index = -1;
        EXPECT_EQ(list.Find(QString::fromUtf8(c.Text), index), c.Found) << c.Text;
        EXPECT_EQ(index, c.Index) << c.Text;
    }
    TStringList empty;
    int index = -1;
    EXPECT_FALSE(empty.Find(QStringLiteral("x"), index));
    EXPECT_EQ(index, 0);
}

TEST(StringList, CaseSensitivityOfSearchAndSorting)
{
    TStringList list;
    list.SetFromQStringList(Q({"Beta", "alpha", "ALPHA"}));
    EXPECT_FALSE(list.CaseSensitive());
    // Ignoring case, IndexOf returns the first match, so "Alpha" finds "alpha" at 1. With case
    // sensitivity on, only exact text matches.
    EXPECT_EQ(list.IndexOf(QStringLiteral("BETA")), 0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("Alpha")), 1);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf(QStringLiteral("BETA")), -1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("ALPHA")), 2);

    // a sorted list sorts again when the option changes: every item is found where it is
    list.SetSorted(true);
    list.SetCaseSensitive(false);
    // Turning case sensitivity back on sorts the list again under the case-sensitive order, and
    // every item is then found at its own index.
    list.SetCaseSensitive(true);
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.IndexOf(list.Get(i)), i) << list.Get(i).toStdString();
    EXPECT_EQ(list.IndexOf(QStringLiteral("Alpha")), -1);
}

TEST(StringList, SortAndCustomSort)
{
    TStringList list;
    list.SetFromQStringList(Q({"ccc", "a", "bb", "dddd"}));
    // The compare receives the list and two indexes and returns a negative, zero or positive int;
    // here it orders by length, longest first. Sort then orders by text and does not turn Sorted
    // on.
    list.CustomSort([](TStringList *l, int i1, int i2) {
        return static_cast<int>(l->Get(i2).size() - l->Get(i1).size());
    });
    EXPECT_EQ(Items(list), Q({"dddd", "ccc", "bb", "a"}));
    list.Sort();
    EXPECT_EQ(Items(list), Q({"a", "bb", "ccc", "dddd"}));
    EXPECT_FALSE(list.Sorted());

    // a sorted list keeps its order
    list.SetSorted(true);
    // On a sorted list CustomSort leaves the order as it is.
    list.CustomSort([](TStringList *, int i1, int i2) { return i2 - i1; });
    EXPECT_EQ(Items(list), Q({"a", "bb", "ccc", "dddd"}));
}

TEST(StringList, CustomSortSurvivesACompareThatContradictsItself)
{
    TStringList list;
    QStringList items;
    for (int i = 0; i < 500; ++i)
        items << QString::number(i);
    list.SetFromQStringList(items);
    std::mt19937 random(7);
    // A compare that returns -1, 0 or 1 at random contradicts itself. The test requires only that
    // the items come out permuted, with none lost or repeated. The fixed seed makes every run use
    // the same sequence.
    list.CustomSort([&random](TStringList *, int, int) {
        return static_cast<int>(random() % 3) - 1;
    });
    QStringList after = Items(list);
    std::sort(after.begin(), after.end());
    std::sort(items.begin(), items.end());
    EXPECT_EQ(after, items);
}

TEST(StringList, ExchangeMoveAssignEquals)
{
    int freed = 0;
    TStringList list(true);
    list.AddObject(QStringLiteral("a"), new TCounted(freed));
    list.Add(QStringLiteral("b"));
    list.Add(QStringLiteral("c"));
    TObject *object = list.GetObject(0);

    // Exchange and Move carry each object along with its string, and the owning list frees nothing
    // when items only move.
    list.Exchange(0, 2);
    EXPECT_EQ(Items(list), Q({"c", "b", "a"}));
    EXPECT_EQ(list.GetObject(2), object);
    list.Move(2, 0);
    EXPECT_EQ(Items(list), Q({"a", "c", "b"}));
    EXPECT_EQ(list.GetObject(0), object);
    EXPECT_EQ(list.IndexOfObject(object), 0);
    EXPECT_EQ(freed, 0);

    TStringList copy;
    copy.SetSorted(true);
    copy.Add(QStringLiteral("x"));
    list.SetDelimiter(QLatin1Char(';'));
    list.SetCaseSensitive(true);
    list.SetDuplicates(TDuplicates::dupAccept);
    // Assign copies the items, the same object pointers and the settings (delimiter, case
    // sensitivity, duplicates and Sorted, which follows the source). Ownership is not copied, so
    // the objects are freed only through list.
    copy.Assign(list);
    EXPECT_EQ(Items(copy), Q({"a", "c", "b"}));
    EXPECT_EQ(copy.GetObject(0), object);
    EXPECT_FALSE(copy.Sorted());
    EXPECT_FALSE(copy.OwnsObjects());
    EXPECT_TRUE(copy.CaseSensitive());
    EXPECT_EQ(copy.Duplicates(), TDuplicates::dupAccept);
    EXPECT_EQ(copy.Delimiter(), QLatin1Char(';'));
    EXPECT_TRUE(copy.Equals(list));

    copy.Append(QStringLiteral("d"));
    EXPECT_FALSE(copy.Equals(list));
    copy.Delete(3);
    copy.SetCaseSensitive(false);
    // Put gives "A" in place of "a". Equals still reports a difference even though copy now
    // ignores case, because Equals compares the strings exactly.
    copy.Put(0, QStringLiteral("A"));
    EXPECT_FALSE(copy.Equals(list)) << "Equals compares exactly";
}

// ---------------------------------------------------------------------------
// Objects

TEST(StringList, OwningListDeletesItsObjects)
{
    int freed = 0;
    {
        TStringList list(true);
        list.AddObject(QStringLiteral("a"), new TCounted(freed));
        list.AddObject(QStringLiteral("b"), new TCounted(freed));
        list.InsertObject(0, QStringLiteral("c"), new TCounted(freed));
        list.AddObject(QStringLiteral("d"), new TCounted(freed));

        // Deleting frees c's object. PutObject with the same pointer frees nothing, while a new
        // pointer or nullptr frees the old object. The two objects left when the scope ends are
        // freed by the destructor, bringing the count to 5.
        list.Delete(0);
        EXPECT_EQ(freed, 1);
        TObject *same = list.GetObject(0);
        list.PutObject(0, same);
        EXPECT_EQ(freed, 1);
        list.PutObject(0, new TCounted(freed));
        EXPECT_EQ(freed, 2);
        list.PutObject(1, nullptr);
        EXPECT_EQ(freed, 3);
        list.Add(QStringLiteral("no object"));
        EXPECT_EQ(freed, 3);
    }
    EXPECT_EQ(freed, 5);

    freed = 0;
    TStringList list(true);
    list.AddObject(QStringLiteral("a"), new TCounted(freed));
    list.AddObject(QStringLiteral("b"), new TCounted(freed));
    // Clear frees every owned object.
    list.Clear();
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, ListWithoutOwnershipLeavesObjectsAndHoldsIntegers)
{
    int freed = 0;
    TCounted object(freed);
    {
        TStringList list;
        list.AddObject(QStringLiteral("a"), &object);
        // A list that does not own its objects can hold an integer cast to a pointer and gives it
        // back unchanged, and IndexOfObject finds it by value. Delete, PutObject and Clear leave
        // the real object alive.
        list.AddObject(QStringLiteral("n"), reinterpret_cast<TObject *>(static_cast<intptr_t>(42)));
        EXPECT_EQ(reinterpret_cast<intptr_t>(list.GetObject(1)), 42);
        EXPECT_EQ(list.IndexOfObject(reinterpret_cast<TObject *>(static_cast<intptr_t>(42))), 1);
        list.Delete(0);
        list.PutObject(0, nullptr);
        list.Clear();
    }
    EXPECT_EQ(freed, 0);
}

// ---------------------------------------------------------------------------
// Errors

struct TErrorCase
{
    const char *Name;
    bool Sorted;
    std::function<void(TStringList &)> Action;
    const char *Message;
    friend void PrintTo(const TErrorCase &c, std::ostream *os) { *os << c.Name; }
};

class StringListErrors : public ::testing::TestWithParam<TErrorCase>
{
};

TEST_P(StringListErrors, RaiseListErrorAndChangeNothing)
{
    const TErrorCase &c = GetParam();
    TStringList list;
    // Every case starts from a, b, c, with Sorted set as the case requires. After the error the
    // items must be exactly as before.
    list.SetFromQStringList(Q({"a", "b", "c"}));
    list.SetSorted(c.Sorted);
    try {
        c.Action(list);
        FAIL() << "no error";
    } catch (const EListError &e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
    }
    EXPECT_EQ(Items(list), Q({"a", "b", "c"}));
}

// The message names the index that is out of range: the 9 in Exchange(0, 9), and the target 3 in
// Move(0, 3). Put, Insert and Move are refused on a sorted list.
INSTANTIATE_TEST_SUITE_P(
    StringList, StringListErrors,
    ::testing::Values(
        TErrorCase{"GetNegative", false, [](TStringList &l) { l.Get(-1); }, "List index out of bounds (-1)"},
        TErrorCase{"GetCount", false, [](TStringList &l) { l.Get(3); }, "List index out of bounds (3)"},
        TErrorCase{"GetObject", false, [](TStringList &l) { l.GetObject(7); }, "List index out of bounds (7)"},
        TErrorCase{"PutObject", false, [](TStringList &l) { l.PutObject(3, nullptr); },
                   "List index out of bounds (3)"},
        TErrorCase{"Put", false, [](TStringList &l) { l.Put(5, QString()); }, "List index out of bounds (5)"},
        TErrorCase{"InsertPastEnd", false, [](TStringList &l) { l.Insert(4, QString()); },
                   "List index out of bounds (4)"},
        TErrorCase{"Delete", false, [](TStringList &l) { l.Delete(3); }, "List index out of bounds (3)"},
        TErrorCase{"Exchange", false, [](TStringList &l) { l.Exchange(0, 9); }, "List index out of bounds (9)"},
        TErrorCase{"MoveTarget", false, [](TStringList &l) { l.Move(0, 3); }, "List index out of bounds (3)"},
        TErrorCase{"PutSorted", true, [](TStringList &l) { l.Put(0, QStringLiteral("z")); },
                   "Operation not allowed on sorted list"},
        TErrorCase{"InsertSorted", true, [](TStringList &l) { l.Insert(0, QStringLiteral("z")); },
                   "Operation not allowed on sorted list"},
        TErrorCase{"MoveSorted", true, [](TStringList &l) { l.Move(0, 2); },
                   "Operation not allowed on sorted list"}),
    [](const auto &info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Size

// A hundred thousand items in a sorted list are found where they stand and
// copied whole (bench_text measures how quickly).
TEST(StringList, LargeSortedLists)
{
    QString text;
    for (int i = 0; i < 100000; ++i)
        text += QStringLiteral("Name%1=%2\n").arg((i * 7919) % 100003).arg(i);
    TStringList list;
    list.SetSorted(true);
    list.SetText(text);
    // Asserting the count shows that no item was dropped as a duplicate under the default
    // dupIgnore.
    ASSERT_EQ(list.Count(), 100000);
    // A step of 97 checks about a thousand items spread over the whole list.
    for (int i = 0; i < list.Count(); i += 97)
        EXPECT_EQ(list.IndexOf(list.Get(i)), i);
    TStringList copy;
    copy.SetSorted(true);
    // Equals and the matching comma-text sizes show that AddStrings into an empty sorted list
    // copied every item in the same order.
    copy.AddStrings(list);
    EXPECT_TRUE(copy.Equals(list));
    EXPECT_EQ(copy.CommaText().size(), list.CommaText().size());
}

} // namespace StringListTests
