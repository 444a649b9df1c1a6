/*
 * Tests the filter-expression parser and evaluator against in-memory fields and rows. A test
 * resolver maps names to indexes and types when Parse runs, and a test row returns values by index
 * when Evaluate runs. Both count their calls, so tests can check that names are resolved once per
 * parse and values are read only when needed. Table-driven suites cover evaluation over one sample
 * row, application-built filter texts over several task rows, and error messages. Single tests
 * cover the nesting limit, long OR chains, stored date-time forms, kept text and options, and
 * random texts.
 */
#include "platform/dataset/FilterExpression.h"

#include "platform/core/DateTime.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Fields by name and type, looked up without regard to case; counts look-ups.
class TTestResolver : public IFilterFieldResolver
{
public:
    // The returned index is the field's position in the order of Add calls; TTestRow::Set must use
    // that index, so values line up with fields only when both use the same numbering.
    int Add(const QString &AName, TFieldType AType)
    {
        FNames.append(AName);
        FTypes.append(AType);
        // The first field gets 0, the second 1, and so on.
        return static_cast<int>(FNames.size()) - 1;
    }

    int FilterFieldIndex(const QString &AName) const override
    {
        // Counted before the search, so failed look-ups count too.
        ++LookUps;
        // A linear scan returns the first match, so a duplicate name can never be found by its
        // later index.
        for (qsizetype i = 0; i < FNames.size(); ++i) {
            if (FNames.at(i).compare(AName, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        }
        // -1 is returned for an unknown name; the error cases expect Parse to report such a name
        // as "Unknown field".
        return -1;
    }
    // Expects an index that Add or FilterFieldIndex returned.
    TFieldType FilterFieldType(int AIndex) const override { return FTypes.at(AIndex); }

    // Mutable so the const look-up can count; FieldsAreResolvedOnceAndRowsReadLazily compares it
    // before and after evaluation.
    mutable int LookUps = 0;

private:
    // FNames and FTypes are parallel: entry i of each describes field i.
    QStringList FNames;
    QList<TFieldType> FTypes;
};

class TTestRow : public IFilterRow
{
public:
    // Pads with null variants up to AIndex, so values can be set in any order; any gap reads as
    // NULL.
    void Set(int AIndex, const QVariant &AValue)
    {
        while (FValues.size() <= AIndex)
            FValues.append(QVariant());
        FValues[AIndex] = AValue;
    }
    QVariant FilterFieldValue(int AIndex) const override
    {
        ++Reads;
        // An index past the end reads as a null QVariant, the same as a NULL field.
        return AIndex < FValues.size() ? FValues.at(AIndex) : QVariant();
    }

    // Counts every read, so a test can see that AND stopped early.
    mutable int Reads = 0;

private:
    QList<QVariant> FValues;
};

TDateTime At(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0, int ASecond = 0)
{
    // Adds the encoded time to the encoded date. The DateAgainstDays case compares the result with
    // plain day counts, so the whole-number part counts days and the time is a fraction of a day.
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMinute, ASecond, 0);
}

// One row with a field of every kind, some of them NULL.
struct TSampleRow
{
    TTestResolver Resolver;
    TTestRow Row;

    // Each Add returns the index that Set uses, which keeps field order and value order matched.
    // The values cover quotes, percent and underscore for escaping, a non-ASCII letter for case
    // mapping, integers of two widths, a float, both Boolean values, date-time and date forms, a
    // memo with a line break, NULLs of three types, a blob, and an untyped field.
    TSampleRow()
    {
        Row.Set(Resolver.Add("Name", TFieldType::ftString), QString("O'Brien Smith"));
        Row.Set(Resolver.Add("Company", TFieldType::ftString), QString("Acme 50%_off"));
        Row.Set(Resolver.Add("Title", TFieldType::ftString), QString::fromUtf8("Straße"));
        Row.Set(Resolver.Add("Last Name", TFieldType::ftString), QString("Zed"));
        Row.Set(Resolver.Add("Count", TFieldType::ftInteger), 42);
        // This value exceeds the 32-bit range, so the Largeint case compares it with 4294967296,
        // which is 2^32.
        Row.Set(Resolver.Add("Big", TFieldType::ftLargeint), qint64(5000000000LL));
        Row.Set(Resolver.Add("Amount", TFieldType::ftFloat), 2.5);
        Row.Set(Resolver.Add("Flag", TFieldType::ftBoolean), true);
        Row.Set(Resolver.Add("Off", TFieldType::ftBoolean), false);
        Row.Set(Resolver.Add("When", TFieldType::ftDateTime), At(2024, 3, 5, 14, 7, 9));
        // Stored as a QDate rather than a TDateTime, so the evaluator must convert it before
        // comparing (DateFieldFromQDate, FieldAgainstField).
        Row.Set(Resolver.Add("Day", TFieldType::ftDate), QDate(2024, 3, 1));
        Row.Set(Resolver.Add("Note", TFieldType::ftMemo), QString("line1\nline2"));
        Row.Set(Resolver.Add("Missing", TFieldType::ftString), QVariant());
        Row.Set(Resolver.Add("NoNumber", TFieldType::ftInteger), QVariant());
        Row.Set(Resolver.Add("NoDate", TFieldType::ftDateTime), QVariant());
        // The blob is only valid under IS NULL / IS NOT NULL; BlobCompared and BlobLike expect any
        // other use to fail at parse time.
        Row.Set(Resolver.Add("Photo", TFieldType::ftBlob), QByteArray("\x89PNG", 4));
        // ftUnknown leaves the type to the stored int 7, which the DynamicNumber and
        // DynamicAgainstText cases rely on.
        Row.Set(Resolver.Add("Any", TFieldType::ftUnknown), 7);
    }

    bool Passes(const char *AText, TFilterOptions AOptions = 0)
    {
        // Parses afresh on every call and evaluates once; a malformed text throws EFilterError out
        // of here. With options 0, comparison is case-sensitive and a trailing '*' acts as a
        // prefix match.
        return TFilterExpression::Parse(QString::fromUtf8(AText), Resolver, AOptions)->Evaluate(Row);
    }
};

// Short aliases keep each table row on one line.
constexpr TFilterOptions CI = foCaseInsensitive;
constexpr TFilterOptions NP = foNoPartialCompare;

// PrintTo makes gtest print only the case Name when a failure reports the parameter.
struct TEvalCase
{
    const char *Name;
    const char *Text;
    TFilterOptions Options;
    bool Expected;
    friend void PrintTo(const TEvalCase &c, std::ostream *os) { *os << c.Name; }
};

// Expected false covers both a FALSE result and an unknown (NULL) result, because Evaluate returns
// a bool. So NullEquals and NullNotEquals both fail the row, and NOT of unknown stays unknown
// (NotOfUnknown). In UnknownAndFalse, unknown AND FALSE is FALSE, so the NOT of it passes. In
// UnknownOrFalse, unknown OR FALSE stays unknown, so the NOT of it fails. InWithNullMatch passes
// because 42 is found, while InWithNullNoMatch is unknown both ways. A doubled '%' or '_' in LIKE
// is a literal character. CompletedFlag-style cases such as BoolMinusOne accept -1 as true.
const TEvalCase EvalCases[] = {
    // Names and literals
    {"PlainName", "Count = 42", 0, true},
    {"BracketedName", "[Last Name] = 'Zed'", 0, true},
    {"QuotedName", "\"Last Name\" = 'Zed'", 0, true},
    {"NameIgnoresCase", "count = 42 and FLAG = true", 0, true},
    {"DoubledQuote", "Name = 'O''Brien Smith'", 0, true},
    {"NoBlanksAroundOperator", "Count>=42", 0, true},
    {"LineBreaksAreBlanks", "Count = 42\n\tAND Flag", 0, true},
    {"FloatField", "Amount = 2.5", 0, true},
    {"FloatAgainstInteger", "Amount > 2", 0, true},
    {"IntegerAgainstFloat", "Count < 42.5", 0, true},
    {"IntegerEqualsWholeFloat", "Count = 42.0", 0, true},
    {"Exponent", "Amount = 25e-1", 0, true},
    {"Largeint", "Big > 4294967296", 0, true},
    {"NegativeLiteral", "Count > -1", 0, true},
    {"NegatedField", "-Count = -42", 0, true},
    {"TextReadAsNumber", "Count = '42'", 0, true},
    {"ConstantsOnly", "1<>1", 0, false},
    {"TrueAlone", "TRUE", 0, true},
    {"NullAlone", "NULL", 0, false},
    {"BlankText", "   ", 0, true},
    // Texts compare by character code
    {"TextLess", "Name < 'P'", 0, true},
    {"UpperBeforeLower", "Name > 'o'", 0, false},
    {"UpperBeforeLowerIgnoringCase", "Name > 'o'", CI, true},
    {"TextEqualsIgnoringCase", "Name = 'o''brien SMITH'", CI, true},
    {"TextEqualsCaseSensitive", "Name = 'o''brien SMITH'", 0, false},
    {"NotEqualForms", "Name <> 'x' AND Name != 'x' AND Name == 'O''Brien Smith'", 0, true},
    // Booleans
    {"BoolTrue", "Flag = TRUE", 0, true},
    {"BoolOne", "Flag = 1", 0, true},
    {"BoolMinusOne", "Flag = -1", 0, true},
    {"BoolZero", "Flag = 0", 0, false},
    {"BoolFalse", "Off = FALSE AND Off = 0", 0, true},
    {"BoolText", "Flag = 'True' AND Off = 'N'", 0, true},
    {"BoolFieldAsCondition", "Flag AND NOT Off", 0, true},
    {"BoolAboveHundred", "Flag > 100", 0, false},
    // Dates
    {"DateTimeEquals", "When = '2024-03-05 14:07:09'", 0, true},
    {"DateTimeEqualsToTheMillisecond", "When = '2024-03-05 14:07:09.000' AND NOT When = '2024-03-05 14:07:09.001'", 0,
     true},
    {"DateTimeOneSecondLater", "When < '2024-03-05 14:07:10' AND When > '2024-03-05 14:07:08'", 0, true},
    {"DateTimeDayRange", "When >= '2024-03-05' AND When < '2024-03-06'", 0, true},
    {"DateTimeNotBefore", "When < '2024-03-05 14:07:09'", 0, false},
    {"DateTimeHashLiteral", "When = #2024-03-05 14:07:09#", 0, true},
    {"DateTimeShortForms", "When > '2024/3/5 14:07' AND When < '2024-03-05T14:07:09.5'", 0, true},
    {"DateFieldFromQDate", "Day = '2024-03-01'", 0, true},
    {"DateFieldWholeDay", "Day >= '2024-03-01 00:00:00' AND Day < '2024-03-02 00:00:00'", 0, true},
    {"FieldAgainstField", "When > Day", 0, true},
    {"DateAgainstDays", "When > 45000 AND When < 46000", 0, true},
    // NULL: three-valued logic
    {"NullEquals", "Missing = 'x'", 0, false},
    {"NullNotEquals", "Missing <> 'x'", 0, false},
    {"NotOfUnknown", "NOT (Missing = 'x')", 0, false},
    {"IsNull", "Missing IS NULL AND NoNumber IS NULL AND NoDate IS NULL", 0, true},
    {"IsNotNull", "Missing IS NOT NULL", 0, false},
    {"NotIsNull", "NOT Missing IS NULL", 0, false},
    {"BlobIsNotNull", "Photo IS NOT NULL", 0, true},
    {"EqualsNullKeyword", "Missing = NULL AND Name <> NULL", 0, true},
    {"UnknownOrTrue", "Missing = 'x' OR Count = 42", 0, true},
    {"UnknownAndFalse", "NOT (Missing = 'x' AND Count = 0)", 0, true},
    {"UnknownOrFalse", "NOT (Missing = 'x' OR Count = 0)", 0, false},
    {"NullDateLess", "NoDate < '2024-01-01'", 0, false},
    {"NullNegated", "-NoNumber = 0 OR -NoNumber <> 0", 0, false},
    // Precedence
    {"AndBeforeOr", "Count = 0 AND Flag = TRUE OR Amount = 2.5", 0, true},
    {"ParenthesesFirst", "Count = 0 AND (Flag = TRUE OR Amount = 2.5)", 0, false},
    {"OrAfterAnd", "Count = 42 OR Count = 0 AND Amount = 0", 0, true},
    {"NotBindsTightest", "NOT Count = 0 AND Flag", 0, true},
    {"DoubleNot", "NOT NOT Flag", 0, true},
    // LIKE
    {"LikePrefix", "Name LIKE 'O''B%'", 0, true},
    {"LikeCaseSensitive", "Name LIKE 'o''b%'", 0, false},
    {"LikeIgnoringCase", "Name LIKE 'o''b%'", CI, true},
    {"LikeSuffix", "Name LIKE '%Smith'", 0, true},
    {"LikeWholeText", "Name LIKE 'O%n'", 0, false},
    {"LikeOneChar", "Name LIKE '_''Brien%h'", 0, true},
    {"NotLike", "Name NOT LIKE '%x%'", 0, true},
    {"LikeEscape", "Company LIKE '%50!%!_off' ESCAPE '!'", 0, true},
    {"LikeEscapedPercentIsLiteral", "Company LIKE 'Acme 50!%x%' ESCAPE '!'", 0, false},
    {"LikeDoubledWildcards", "Company LIKE '%50%%__off%'", 0, true},
    {"LikeDoubledWildcardsCase", "Company LIKE '%50%%__OFF%'", 0, false},
    {"LikeDoubledWildcardsIgnoringCase", "Company LIKE '%50%%__OFF%'", CI, true},
    {"LikeOddRunAtEnd", "Company LIKE 'Acme 50%%%'", 0, true},
    {"LikeOddRunAtStartFinds", "Company LIKE '%%%_off'", 0, true},
    {"LikeAcrossLines", "Note LIKE 'line1%line2'", 0, true},
    {"LikeNull", "Missing LIKE '%'", 0, false},
    {"NotLikeNull", "Missing NOT LIKE 'x'", 0, false},
    {"LikeNumber", "Count LIKE '4_'", 0, true},
    {"LikeEmptyPattern", "Name LIKE ''", 0, false},
    // UPPER and LOWER
    {"Upper", "UPPER(Name) = 'O''BRIEN SMITH'", 0, true},
    {"Lower", "LOWER(Name) = 'o''brien smith'", 0, true},
    {"UpperOfLower", "UPPER(LOWER(Name)) = 'O''BRIEN SMITH'", 0, true},
    {"UpperOfLiteral", "UPPER('abc') = 'ABC'", 0, true},
    {"UpperFullMapping", "UPPER(Title) = 'STRASSE' AND UPPER(Title) LIKE 'STR_SSE'", 0, true},
    {"LowerKeepsSharpS", "LOWER(Title) = 'straße'", 0, true},
    {"UpperLike", "UPPER(Name) LIKE 'O''BRIEN%'", 0, true},
    {"UpperOrdering", "UPPER(Name) > 'O''BRIEN' AND UPPER(Name) < 'O''BRIEN T'", 0, true},
    {"UpperOfNull", "UPPER(Missing) IS NULL", 0, true},
    // IN
    {"InNumbers", "Count IN (1, 42)", 0, true},
    {"InTexts", "Name IN ('a', 'O''Brien Smith')", 0, true},
    {"NotIn", "Count NOT IN (1, 2)", 0, true},
    {"InDates", "When IN ('2024-03-05 14:07:09')", 0, true},
    {"InWithNullNoMatch", "Count IN (1, NULL) OR Count NOT IN (1, NULL)", 0, false},
    {"InWithNullMatch", "Count IN (42, NULL)", 0, true},
    {"NullIn", "NoNumber IN (1, 2) OR NoNumber NOT IN (1, 2)", 0, false},
    // Partial compare
    {"PartialPrefix", "Name = 'O''Br*'", 0, true},
    {"PartialOff", "Name = 'O''Br*'", NP, false},
    {"PartialIgnoringCase", "Name = 'o''br*'", CI, true},
    {"PartialNotEqual", "Name <> 'O''Br*'", 0, false},
    {"PartialStarOnly", "Name = '*'", 0, true},
    {"PartialUpper", "UPPER(Name) = 'O''BR*'", 0, true},
    {"PartialStarLiteral", "Company = 'Acme*'", NP, false},
    {"PartialNull", "Missing = '*'", 0, false},
    // Fields without a declared type
    {"DynamicNumber", "Any = 7 AND Any > 6.5", 0, true},
    {"DynamicAgainstText", "Any > '5'", 0, true},
};

class FilterEvaluate : public ::testing::TestWithParam<TEvalCase>
{
};

// Each case gets a fresh sample, so no counter or value carries over between cases.
TEST_P(FilterEvaluate, Case)
{
    const TEvalCase &c = GetParam();
    TSampleRow sample;
    // Streams the filter text so a failure shows which expression went wrong.
    EXPECT_EQ(sample.Passes(c.Text, c.Options), c.Expected) << c.Text;
}

// Test instances are named after the case Name, so each Name must be unique and contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Filter, FilterEvaluate, ::testing::ValuesIn(EvalCases),
                         [](const ::testing::TestParamInfo<TEvalCase> &info) { return std::string(info.param.Name); });

// The filter texts the application builds (task and event views, date ranges,
// type-ahead, private records, null parents), over a few task rows; today is
// 10 March 2024.
struct TTaskRows
{
    // Rows and Names are parallel: Names[i] is what Passing reports when Rows[i] passes.
    TTestResolver Resolver;
    QList<TTestRow> Rows;
    QStringList Names;

    // Values go to fixed indexes 0 to 10, which must match the Add order in the constructor. Some
    // fields are derived: the completed flag is true exactly when the state is 2; C_Date holds one
    // fixed date only when an end time exists; the abbreviation is ";" plus the first two letters
    // of the upper-cased name plus ";XY".
    void AddRow(const QString &AName, int AState, int APriority, const QVariant &AEndTime,
                const QVariant &ACompletionTime, int AModifier, int APrivate, const QVariant &AParent)
    {
        TTestRow row;
        row.Set(0, AName);
        row.Set(1, AState);
        row.Set(2, APriority);
        row.Set(3, AEndTime);
        row.Set(4, ACompletionTime);
        row.Set(5, AState == 2);
        row.Set(6, AModifier);
        row.Set(7, APrivate);
        row.Set(8, AEndTime.isNull() ? QVariant() : QVariant(QDate(2024, 3, 1)));
        row.Set(9, AParent);
        // For example, "open overdue" gives ";OP;XY" and "done no due" gives ";DO;XY"; the
        // TypeAhead cases match on this.
        row.Set(10, ";" + AName.toUpper().left(2) + ";XY");
        Rows.append(row);
        Names.append(AName);
    }

    // This Add order fixes indexes 0 to 10, and AddRow hard-codes them; reordering one without the
    // other misaligns every value.
    TTaskRows()
    {
        Resolver.Add("C_Subject", TFieldType::ftString);
        Resolver.Add("C_State", TFieldType::ftSmallint);
        Resolver.Add("C_Priority", TFieldType::ftSmallint);
        Resolver.Add("C_EndTime", TFieldType::ftDateTime);
        Resolver.Add("C_CompletionTime", TFieldType::ftDateTime);
        Resolver.Add("C_CompletedFlag", TFieldType::ftBoolean);
        Resolver.Add("C_Modifier", TFieldType::ftInteger);
        Resolver.Add("C_Private", TFieldType::ftSmallint);
        Resolver.Add("C_Date", TFieldType::ftDate);
        Resolver.Add("C_ParentID", TFieldType::ftInteger);
        Resolver.Add("C_SubjectAbbr", TFieldType::ftString);
        // A null QVariant stands for a NULL end time, completion time or parent.
        const QVariant none;
        // Each row is name, state, priority, end time, completion time, modifier, private flag,
        // parent. Only state 2 counts as completed, and a NULL parent marks a top-level row.
        AddRow("open overdue", 0, 3, At(2024, 3, 8, 12), none, 1, 0, none);
        AddRow("open future", 1, 1, At(2024, 3, 20), none, 2, 1, 5);
        AddRow("done overdue", 2, 4, At(2024, 3, 1), At(2024, 3, 2, 9), 1, 1, 5);
        AddRow("open no due", 0, 2, none, none, 3, 0, none);
        AddRow("done no due", 2, 3, none, At(2024, 3, 9, 10), 2, 0, 6);
    }

    // Parses once with case-insensitive comparison and evaluates every row with the same filter.
    // It returns the names of the passing rows, joined by commas in row order, or an empty string
    // when none pass.
    QString Passing(const char *AText)
    {
        const std::unique_ptr<TFilterExpression> filter
            = TFilterExpression::Parse(QString::fromUtf8(AText), Resolver, foCaseInsensitive);
        QStringList passing;
        for (qsizetype i = 0; i < Rows.size(); ++i) {
            if (filter->Evaluate(Rows.at(i)))
                passing.append(Names.at(i));
        }
        return passing.join(',');
    }
};

struct TAppTextCase
{
    const char *Name;
    const char *Text;
    const char *Passing;
    friend void PrintTo(const TAppTextCase &c, std::ostream *os) { *os << c.Name; }
};

// Worked example for EndOrCompletionInRange: "open overdue" passes the not-completed branch
// because its end is before the upper bound. "open future" has an end past every range and fails.
// "done overdue" is completed, with its end and completion both before the range, so it fails. The
// two rows with a NULL end pass the IS NULL branch. In TopLevelParentsOldEngine, "= NULL" selects
// the same rows as IS NULL, in line with EqualsNullKeyword.
const TAppTextCase AppTextCases[] = {
    {"HideCompleted", "C_State <> 2", "open overdue,open future,open no due"},
    {"Overdue", "C_State <> 2 AND NOT C_EndTime IS NULL AND C_EndTime < '2024-03-10 00:00:00'", "open overdue"},
    {"NotOverdue", "(C_State <> 2 AND  C_EndTime IS NULL) OR (C_State <> 2 AND C_EndTime >= '2024-03-10 00:00:00')",
     "open future,open no due"},
    {"HighPriorityHidingCompleted", "(C_Priority>=3) AND (C_State <> 2)", "open overdue"},
    {"CompletedInRange",
     "(C_State = 2 AND C_EndTime >= '2024-03-01 00:00:00' AND C_EndTime < '2024-03-11 00:00:00') OR "
     "(C_State = 2 AND C_CompletionTime >= '2024-03-01 00:00:00' AND C_CompletionTime < '2024-03-11 00:00:00')",
     "done overdue,done no due"},
    {"CompletedFlagNeverAboveHundred", "C_CompletedFlag > 100", ""},
    {"EndOrCompletionInRange",
     "(C_EndTime IS NULL) OR ((C_State <> 2 AND C_EndTime < '2024-03-11 00:00:00') OR "
     "(C_EndTime >= '2024-03-10 00:00:00' AND C_EndTime < '2024-03-11 00:00:00') OR "
     "(C_CompletionTime >= '2024-03-10 00:00:00' AND C_CompletionTime < '2024-03-11 00:00:00') OR "
     "(C_EndTime < '2024-03-11 00:00:00' AND C_EndTime >= '2024-03-11 00:00:00'))",
     "open overdue,open no due,done no due"},
    {"HideOtherUsersPrivate", "(C_State <> 2) AND (C_Modifier=2 OR C_Private=0)", "open overdue,open future,open no due"},
    {"HideOtherUsersTasks", "(C_State <> 2) AND C_Modifier=1", "open overdue"},
    {"StickyNoteStyle", "C_CompletedFlag = 0 AND (C_Private = 0 or C_Modifier = 2)", "open overdue,open future,open no due"},
    {"DiaryRange", "C_Date >= '2024-03-01 00:00:00' AND C_Date < '2024-03-02 00:00:00'",
     "open overdue,open future,done overdue"},
    {"TopLevelParents", "C_ParentID IS NULL", "open overdue,open no due"},
    {"TopLevelParentsOldEngine", "C_ParentID = NULL", "open overdue,open no due"},
    {"ChildrenOfParent", "C_ParentID = 5", "open future,done overdue"},
    {"TypeAhead",
     "((UPPER(C_Subject) LIKE 'DONE%' OR UPPER(C_SubjectAbbr) LIKE '%;OP%') OR (UPPER(C_Subject) LIKE 'X%'))",
     "open overdue,open future,done overdue,open no due,done no due"},
    {"TypeAheadNarrow", "UPPER(C_Subject) LIKE 'OPEN N%' OR UPPER(C_SubjectAbbr) LIKE '%;DX%'", "open no due"},
    {"ContainsFilterForm", "UPPER(C_Subject) LIKE '%NO DUE%' OR UPPER(C_Subject) LIKE '%50%%%'",
     "open no due,done no due"},
};

class FilterAppTexts : public ::testing::TestWithParam<TAppTextCase>
{
};

TEST_P(FilterAppTexts, Case)
{
    const TAppTextCase &c = GetParam();
    TTaskRows rows;
    // Comparing joined names checks both which rows pass and their order.
    EXPECT_EQ(rows.Passing(c.Text), QString::fromUtf8(c.Passing)) << c.Text;
}

// Named by case Name, with the same uniqueness rule as the evaluation suite.
INSTANTIATE_TEST_SUITE_P(Filter, FilterAppTexts, ::testing::ValuesIn(AppTextCases),
                         [](const ::testing::TestParamInfo<TAppTextCase> &info) {
                             return std::string(info.param.Name);
                         });

// Text is a std::string rather than a literal so some cases can build long texts at start-up.
struct TErrorCase
{
    const char *Name;
    std::string Text;
    // Only containment is checked, because the full message also appends the filter text.
    const char *MessagePart;   // a part of the message that must appear
    friend void PrintTo(const TErrorCase &c, std::ostream *os) { *os << c.Name; }
};

// Positions are 1-based and count characters. In "Count = 1)", the ')' is the tenth character. The
// end of "(Count = 1", which has 10 characters, is reported at 11. DeepParentheses fails at 250
// levels while NestingUpToTheLimitParses succeeds at 150, so the limit lies between them; DeepNot
// and DeepMinus show that NOT and unary minus count toward the same depth check.
const TErrorCase ErrorCases[] = {
    {"UnbalancedOpen", "(Count = 1", "')' expected before the end of the text at position 11"},
    {"UnbalancedClose", "Count = 1)", "Unexpected ) at position 10"},
    {"UnterminatedQuote", "Name = 'abc", "Unterminated text literal at position 8"},
    {"UnterminatedBracket", "[Name = 1", "Unterminated field name at position 1"},
    {"UnterminatedDoubleQuote", "\"Name = 1", "Unterminated field name at position 1"},
    {"TrailingAnd", "Count = 1 AND", "An operand expected before the end of the text at position 14"},
    {"TrailingComparison", "Count =", "An operand expected before the end"},
    {"MissingOperand", "Count = = 1", "An operand expected but = found at position 9"},
    {"UnknownField", "Count = 1 OR Nope = 1", "Unknown field 'Nope' at position 14"},
    {"PlaceholderInFieldName", "[%2x%1] = 1", "Unknown field '%2x%1' at position 1"},
    {"UnknownBracketedField", "[No Such] IS NULL", "Unknown field 'No Such' at position 1"},
    {"EscapeTooLong", "Name LIKE 'a' ESCAPE '!!'", "ESCAPE needs a text literal of exactly one character at position 22"},
    {"EscapeEmpty", "Name LIKE 'a' ESCAPE ''", "ESCAPE needs"},
    {"EscapeNotLiteral", "Name LIKE 'a' ESCAPE Name", "ESCAPE needs"},
    {"EscapeAtPatternEnd", "Name LIKE 'a!' ESCAPE '!'", "ends with its escape character at position 11"},
    {"LikeAgainstField", "Name LIKE Company", "LIKE needs a text literal"},
    {"DeepParentheses", std::string(250, '(') + "Count = 1" + std::string(250, ')'), "nested too deeply"},
    {"DeepNot", [] {
         // Builds "NOT NOT ... Flag" with 300 NOTs, beyond the nesting limit.
         std::string text;
         for (int i = 0; i < 300; ++i)
             text += "NOT ";
         return text + "Flag";
     }(),
     "nested too deeply"},
    {"DeepMinus", std::string(300, '-') + "1 = Count", "nested too deeply"},
    {"InvalidDateText", "When = '2024-13-01'", "'2024-13-01' is not a valid date-time value at position 8"},
    {"InvalidDateTimeText", "When > '2024-03-01 25:00'", "not a valid date-time value"},
    {"InvalidHashDate", "When = #yesterday#", "Invalid date literal #yesterday# at position 8"},
    {"UnterminatedHashDate", "When = #2024-01-01", "Unterminated date literal"},
    {"InvalidNumberText", "Count = 'abc'", "'abc' is not a valid number value"},
    {"InvalidBooleanText", "Flag = 'maybe'", "not a valid Boolean value"},
    {"InvalidInItem", "Count IN (1, 'x')", "not a valid number value at position 14"},
    {"NumberAsCondition", "Count", "A condition is expected, not a number value at position 1"},
    {"TextInAnd", "Flag AND Name", "A condition is expected, not a text value at position 10"},
    {"TextUnderNot", "NOT Name", "A condition is expected"},
    {"BlobCompared", "Photo = 'x'", "A blob field can only be tested with IS NULL"},
    {"BlobLike", "Photo LIKE 'x%'", "blob field"},
    {"KeywordAsOperand", "AND = 1", "An operand expected but AND found at position 1"},
    {"IsWithoutNull", "Name IS 5", "NULL expected but 5 found"},
    {"UnexpectedCharacter", "Count = 1 ; Count = 2", "Unexpected character ';' at position 11"},
    {"LoneBang", "Count ! 1", "Unexpected character '!'"},
    {"NumberRunsIntoName", "Count = 12abc", "Invalid number at position 9"},
    {"DecimalPointWithoutDigits", "Amount = 1.", "Digits expected after the decimal point"},
    {"EmptyIn", "Count IN ()", "An operand expected but ) found"},
    {"InWithField", "Count IN (Count)", "IN takes literals only"},
    {"InWithoutParenthesis", "Count IN 1", "'(' expected but 1 found"},
    {"UpperNotClosed", "UPPER(Name = 'x'", "')' expected"},
    {"ChainedComparison", "Count = 1 = 2", "Unexpected = at position 11"},
    {"MinusOnText", "-Name = 'x'", "A number is expected, not a text value"},
    {"MissingAnd", "Count = 1 Flag", "Unexpected Flag at position 11"},
    {"EmptyParentheses", "()", "An operand expected but ) found"},
    {"MultiplicationUnsupported", "Count * 2 = 84", "Unexpected character '*'"},
};

class FilterErrors : public ::testing::TestWithParam<TErrorCase>
{
};

TEST_P(FilterErrors, Case)
{
    const TErrorCase &c = GetParam();
    TSampleRow sample;
    try {
        // The returned filter is discarded; only the exception matters.
        TFilterExpression::Parse(QString::fromStdString(c.Text), sample.Resolver, 0);
        // Reaching here means Parse accepted a text that should have been rejected.
        FAIL() << "no error for " << c.Text;
    } catch (const EFilterError &e) {
        // Only EFilterError is caught; any other exception escapes and gtest reports it as a
        // failure.
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.MessagePart))) << e.Message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Filter, FilterErrors, ::testing::ValuesIn(ErrorCases),
                         [](const ::testing::TestParamInfo<TErrorCase> &info) { return std::string(info.param.Name); });

// Catching the base Exception checks that the thrown error is one. The full message is the
// positioned message followed by the filter text in double quotes.
TEST(FilterExpression, ErrorNamesTheFilterTextAndIsAnException)
{
    TSampleRow sample;
    try {
        TFilterExpression::Parse(QStringLiteral("Nope = 1"), sample.Resolver, 0);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown field 'Nope' at position 1 of the filter \"Nope = 1\""));
    }
}

// 150 levels each way parse and evaluate, so depth below the limit is accepted.
TEST(FilterExpression, NestingUpToTheLimitParses)
{
    TSampleRow sample;
    const QString text = QString(150, u'(') + QStringLiteral("Count = 42") + QString(150, u')');
    EXPECT_TRUE(TFilterExpression::Parse(text, sample.Resolver, 0)->Evaluate(sample.Row));
}

// The text has 20002 operands, and only the last one, Flag, is true. Every earlier operand must
// therefore be evaluated before the result is known, which stresses both parser and evaluator
// depth.
TEST(FilterExpression, LongChainsEvaluateWithoutDeepRecursion)
{
    TSampleRow sample;
    QString text = QStringLiteral("Count = 0");
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral(" OR Count = 0");
    text += QStringLiteral(" OR Flag");
    EXPECT_TRUE(TFilterExpression::Parse(text, sample.Resolver, 0)->Evaluate(sample.Row));
}

// Three distinct fields give exactly three look-ups, all during Parse.
TEST(FilterExpression, FieldsAreResolvedOnceAndRowsReadLazily)
{
    TSampleRow sample;
    const std::unique_ptr<TFilterExpression> filter
        = TFilterExpression::Parse(QStringLiteral("Count = 0 AND Name = 'x' AND Amount > 1"), sample.Resolver, 0);
    EXPECT_EQ(sample.Resolver.LookUps, 3);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(filter->Evaluate(sample.Row));
    // Evaluating ten times adds no look-ups, so the resolved indexes are kept in the filter.
    EXPECT_EQ(sample.Resolver.LookUps, 3);
    // AND stops at the first FALSE: only Count is read.
    EXPECT_EQ(sample.Row.Reads, 10);
}

// One parse serves a row whose value changes between evaluations. "abigail" passes through UPPER;
// "ÄB" upper-cases to itself and does not begin with "AB"; both NULL and an empty string fail.
TEST(FilterExpression, OneParseServesRowsWithDifferentValues)
{
    TTestResolver resolver;
    const int name = resolver.Add("C_FullName", TFieldType::ftString);
    const std::unique_ptr<TFilterExpression> filter
        = TFilterExpression::Parse(QStringLiteral("UPPER(C_FullName) LIKE 'AB%'"), resolver, 0);
    TTestRow row;
    const struct
    {
        QVariant Value;
        bool Expected;
    } rows[] = {{QString("Abbott"), true}, {QString("abigail"), true}, {QString("Cab"), false}, {QVariant(), false},
                {QString(""), false}, {QString("ÄB"), false}};
    for (const auto &r : rows) {
        row.Set(name, r.Value);
        EXPECT_EQ(filter->Evaluate(row), r.Expected) << r.Value.toString().toStdString();
    }
}

TEST(FilterExpression, DateTimeValuesInEveryStoredForm)
{
    TTestResolver resolver;
    const int when = resolver.Add("C_StartTime", TFieldType::ftDateTime);
    const int time = resolver.Add("C_Time", TFieldType::ftTime);
    const std::unique_ptr<TFilterExpression> filter = TFilterExpression::Parse(
        QStringLiteral("C_StartTime = '2024-03-05 14:07:09' AND C_Time >= '14:07' AND C_Time < '14:08'"), resolver, 0);
    // A shift of ±1e-10 of a day (under a microsecond) must still compare equal to the literal. A
    // QDateTime and a text holding the same moment must also match.
    const QVariant values[] = {At(2024, 3, 5, 14, 7, 9) + 1e-10, At(2024, 3, 5, 14, 7, 9) - 1e-10,
                               QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), QString("2024-03-05 14:07:09")};
    TTestRow row;
    // 14:07:30 lies inside [14:07, 14:08), so only the C_StartTime clause can make the row fail.
    row.Set(time, QTime(14, 7, 30));
    for (const QVariant &value : values) {
        row.Set(when, value);
        EXPECT_TRUE(filter->Evaluate(row)) << value.toString().toStdString();
    }
    // Unparsable stored text makes the row fail instead of throwing.
    row.Set(when, QString("not a date"));
    EXPECT_FALSE(filter->Evaluate(row));
    // 14.5/24 of a day is 14:30, outside [14:07, 14:08), so the row fails even with a matching
    // start time.
    row.Set(time, 14.5 / 24);
    row.Set(when, values[0]);
    EXPECT_FALSE(filter->Evaluate(row));
}

// Text and Options return what Parse was given.
TEST(FilterExpression, KeepsTextAndOptions)
{
    TSampleRow sample;
    const std::unique_ptr<TFilterExpression> filter
        = TFilterExpression::Parse(QStringLiteral("Flag"), sample.Resolver, foCaseInsensitive | foNoPartialCompare);
    EXPECT_EQ(filter->Text(), QStringLiteral("Flag"));
    EXPECT_EQ(filter->Options(), foCaseInsensitive | foNoPartialCompare);
}

// Random texts built from the filter's own pieces: each either parses and
// evaluates, or raises EFilterError; nothing else may happen.
TEST(FilterExpression, RandomTextsNeverCrash)
{
    // Unbalanced pieces such as "'", "#", "[" and "\"", and unsupported ones like "*" and ";",
    // make many texts invalid. "(" and ")" appear twice, which doubles their odds.
    const char *const pieces[] = {"Name", "Count", "Flag", "When", "Missing", "Photo", "[Last Name]", "\"Any\"",
                                  "'a%'", "'2024-03-05'", "''", "'", "42", "-", "2.5", "#2024-01-01#", "#",
                                  "(", ")", "(", ")", ",", "=", "<>", "<", ">=", "AND", "OR", "NOT", "IS",
                                  "NULL", "LIKE", "ESCAPE", "'!'", "IN", "UPPER(", "LOWER(", "TRUE", "[", "\"",
                                  "*", ";"};
    TSampleRow sample;
    // A fixed seed makes every run generate the same texts, so a failure can be reproduced.
    QRandomGenerator random(20240305);
    int parsed = 0;
    for (int i = 0; i < 3000; ++i) {
        QString text;
        // Each text has 1 to 12 pieces.
        const int count = 1 + static_cast<int>(random.bounded(12));
        for (int k = 0; k < count; ++k) {
            text += QString::fromUtf8(pieces[random.bounded(static_cast<quint32>(std::size(pieces)))]);
            // Two pieces in three are followed by a space, so some pieces run together, such as
            // "Count42" or "NOTNULL".
            if (random.bounded(3) != 0)
                text += u' ';
        }
        try {
            const std::unique_ptr<TFilterExpression> filter
                = TFilterExpression::Parse(text, sample.Resolver, static_cast<TFilterOptions>(random.bounded(4)));
            // The result is ignored; only the absence of any exception other than EFilterError
            // matters.
            filter->Evaluate(sample.Row);
            ++parsed;
        } catch (const EFilterError &) {
        }
    }
    // At least one text must parse, so the test cannot pass merely because every text was
    // rejected.
    EXPECT_GT(parsed, 0);
}

} // namespace
