// Runs the golden cases of golden/recurrence-cases.txt: one rule a line with
// the answers its engine must give (see that file's head for where they come
// from and for the line format).

#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/RecurrencePatternBase.h"
#include "calendar/recurrence/RecurrencePatternFactory.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/NullValues.h"
#include "tests/calendar/recurrence/RecurrenceInfoFixture.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>

namespace golden_cases {

// Checks each recurrence engine against fixed answers read from a case file. ReadCases turns every
// non-comment line into a TCase holding its rule keys and its query=answer pairs. The test feeds
// the keys through FillRule into a TRecurrenceInfo, gets an engine from the factory, and compares
// AnswerOf for each query with the recorded answer. Dates travel as text both ways: DateOf and
// MomentOf parse the line's notation into TDateTime values, and TextOf and ListOf print the
// engine's results back in it, with '-' standing for no date.
struct TCase
{
    int Line = 0;
    QString Name;
    QHash<QString, QString> Rule;
    QStringList Answers;  // "query=answer"
};

// Reads the cases in file order. An unreadable file adds one failure and gives an empty list,
// which the test's minimum case count then also rejects.
QList<TCase> ReadCases()
{
    QList<TCase> cases;
    QFile file(QStringLiteral(QAB_RECURRENCE_CASES_FILE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << QAB_RECURRENCE_CASES_FILE;
        return cases;
    }
    QTextStream in(&file);
    // Counts every physical line, skipped ones included, so each case's Line matches its place in
    // the file in the failure trace.
    int line = 0;
    while (!in.atEnd()) {
        const QString text = in.readLine();
        ++line;
        // Blank lines are skipped, and so are lines whose very first character is '#'; a '#' after
        // leading spaces does not mark a comment.
        if (text.trimmed().isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        // A case line reads name | key=value key=value ... | query=answer | query=answer ...; with
        // fewer than three fields there is nothing to check, which is reported as a failure rather
        // than passing silently.
        const QStringList fields = text.split(QStringLiteral(" | "));
        if (fields.size() < 3) {
            ADD_FAILURE() << "line " << line << " has no answers";
            continue;
        }
        TCase entry;
        entry.Line = line;
        entry.Name = fields[0];
        // Keys are separated by single spaces, so no value may contain one; a repeated key keeps
        // its last value because insert replaces.
        for (const QString &pair : fields[1].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Splits at the first '=', so a value may itself contain '='.
            const qsizetype equals = pair.indexOf(QLatin1Char('='));
            entry.Rule.insert(pair.left(equals), pair.mid(equals + 1));
        }
        // Each remaining field is one query=answer pair, split only later in the test.
        entry.Answers = fields.mid(2);
        cases.append(entry);
    }
    return cases;
}

TDateTime DateOf(const QString &AText)
{
    // '-' is the notation for no date and reads as NullDateTime, the value ListOf and TextOf treat
    // as no occurrence.
    if (AText == QLatin1String("-"))
        return NullDateTime;
    // Only a plain ISO date such as 2024-03-05 is accepted; anything else fails the expectation
    // within the current case.
    const QDate date = QDate::fromString(AText, Qt::ISODate);
    EXPECT_TRUE(date.isValid()) << AText.toStdString();
    return TDateTimeConv::EncodeDate(date.year(), date.month(), date.day());
}

TDateTime MomentOf(const QString &AText)
{
    // Moments are minute-exact: 2024-03-05T09:30 gives the day 5 March 2024 plus the day fraction
    // of 9:30, with seconds always zero.
    const QDateTime moment = QDateTime::fromString(AText, QStringLiteral("yyyy-MM-ddTHH:mm"));
    EXPECT_TRUE(moment.isValid()) << AText.toStdString();
    return TDateTimeConv::EncodeDate(moment.date().year(), moment.date().month(), moment.date().day())
           + TDateTimeConv::EncodeTime(moment.time().hour(), moment.time().minute(), 0, 0);
}

QString TextOf(TDateTime ADate)
{
    // Invalid values and NullDateTime or anything above it all print as '-', matching DateOf's
    // notation so that answers compare as text.
    if (TDateUtils::InvalidDate(ADate) || ADate >= NullDateTime)
        return QStringLiteral("-");
    int year = 0, month = 0, day = 0;
    TDateTimeConv::DecodeDate(ADate, year, month, day);
    return QDate(year, month, day).toString(Qt::ISODate);
}

// Names map by position, Mon to day 1 through Sun to day 7, and an empty text gives an empty set.
TDaysOfWeek DaysOf(const QString &AText)
{
    static const QStringList names = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                                      QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                                      QStringLiteral("Sun")};
    TDaysOfWeek days;
    for (const QString &name : AText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // An unknown or misspelt name fails the expectation with the name shown.
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
        days.Include(int(names.indexOf(name)) + 1);
    }
    return days;
}

// The rule of a case line; keys the line leaves out keep these defaults:
// Monday to Friday, weeks from Monday, no end.
void FillRule(const QHash<QString, QString> &AKeys, TRecurrenceInfo &ARule, int AGregorianID, int ALunarID)
{
    // Text values of the case line map to the engine's enumerations. The kind key must be one of
    // these, otherwise the helper stops with a fatal failure before setting anything on ARule.
    static const QHash<QString, TRecurrencePattern> kinds = {
        {QStringLiteral("daily"), rpDaily},       {QStringLiteral("weekly"), rpWeekly},
        {QStringLiteral("monthly"), rpMonthly},   {QStringLiteral("annually"), rpAnnually},
        {QStringLiteral("regular"), rpRegular}};
    static const QHash<QString, TRecurrenceDailyPattern> dailies = {{QStringLiteral("day"), rdpEveryDay},
                                                                    {QStringLiteral("workday"), rdpEveryWorkday},
                                                                    {QStringLiteral("weekend"), rdpEveryWorkend}};
    static const QHash<QString, TRecurrenceRangeType> ranges = {{QStringLiteral("none"), rrtNoEndDate},
                                                                {QStringLiteral("date"), rrtEndByDate},
                                                                {QStringLiteral("times"), rrtEndByTimes}};
    const QString kind = AKeys.value(QStringLiteral("kind"));
    ASSERT_TRUE(kinds.contains(kind)) << kind.toStdString();
    ARule.SetRecurrencePattern(kinds.value(kind));
    // begin is HH:MM, so 09:30 becomes EncodeTime(9, 30, 0, 0).
    const QStringList begin = AKeys.value(QStringLiteral("begin"), QStringLiteral("00:00")).split(QLatin1Char(':'));
    ARule.SetBeginTime(TDateTimeConv::EncodeTime(begin[0].toInt(), begin[1].toInt(), 0, 0));
    // Duration defaults to 30 minutes and times to 10.
    ARule.SetDurationMinutes(AKeys.value(QStringLiteral("dur"), QStringLiteral("30")).toLongLong());
    ARule.SetRecurrenceRangeType(ranges.value(AKeys.value(QStringLiteral("range"), QStringLiteral("none"))));
    // start has no default: a missing one parses as an invalid date and fails DateOf's
    // expectation.
    ARule.SetRecurrenceStartDate(DateOf(AKeys.value(QStringLiteral("start"))));
    ARule.SetRecurrenceEndDate(DateOf(AKeys.value(QStringLiteral("end"), QStringLiteral("-"))));
    ARule.SetRecurrenceTimes(AKeys.value(QStringLiteral("times"), QStringLiteral("10")).toInt());
    // A missing freq reads as 0, since toInt of an empty string gives 0.
    ARule.SetRecurrenceFrequency(AKeys.value(QStringLiteral("freq")).toInt());
    const QString calendar = AKeys.value(QStringLiteral("cal"));
    // cal names one of the two calendar IDs passed in, or else gives a calendar ID as a number.
    ARule.SetCalendarID(calendar == QLatin1String("gregorian") ? AGregorianID
                        : calendar == QLatin1String("lunar") ? ALunarID
                                                             : calendar.toInt());
    ARule.SetWorkdays(AKeys.contains(QStringLiteral("workdays")) ? DaysOf(AKeys.value(QStringLiteral("workdays")))
                                                                 : TDaysOfWeek::MondayToFriday());
    ARule.SetFirstDayOfWeek(AKeys.value(QStringLiteral("firstday"), QStringLiteral("1")).toInt());
    // One sub key serves every kind. A daily rule names it day, workday or weekend, while monthly
    // and annual rules give the sub-pattern's number. Every pattern setter is fed from it, so a
    // name reads as 0 for the numeric patterns and a number falls back to rdpEveryDay for the
    // daily one.
    const QString sub = AKeys.value(QStringLiteral("sub"), QStringLiteral("0"));
    ARule.SetDailyPattern(dailies.value(sub, rdpEveryDay));
    ARule.SetWeeklyPattern(DaysOf(AKeys.value(QStringLiteral("days"))));
    ARule.SetMonthlyPattern(TRecurrenceMonthlyPattern(sub.toInt()));
    ARule.SetAnnuallyPattern(TRecurrenceAnnuallyPattern(sub.toInt()));
    ARule.SetFestivalIdentifier(AKeys.value(QStringLiteral("festival"), QStringLiteral("-1")).toInt());
}

// The occurrences from the first day to the last one as a user's calendar
// lists them: this-or-next from the first day's start, then next from each
// occurrence's begin.
QString ListOf(const TRecurrencePatternBase &AEngine, const IRecurrenceInfo &ARule, TDateTime AFirst,
               TDateTime ALast)
{
    QStringList days;
    // Only the time of day of the begin time is added to each found day, so each next search
    // starts at that occurrence's own begin moment and moves past it.
    const TDateTime begin = TDateUtils::TimeOf(ARule.GetBeginTime());
    // Stops at NullDateTime, the engine's value for no further occurrence, or once a day passes
    // ALast; a day equal to ALast is still listed.
    for (TDateTime day = AEngine.GetThisOrNextDueDate(AFirst); day < NullDateTime && day <= ALast;
         day = AEngine.GetNextDueDate(day + begin)) {
        days.append(TextOf(day));
        if (days.size() > 1000)
            break;  // a search that never moves on
    }
    // An empty list prints as '-', the same notation as a missing date.
    return days.isEmpty() ? QStringLiteral("-") : days.join(QLatin1Char(' '));
}

// The engine's answer to one query of a case line, in the line's notation.
QString AnswerOf(const TRecurrencePatternBase &AEngine, const IRecurrenceInfo &ARule, const QString &AQuery)
{
    // A query is name(arguments) with comma-separated arguments and no spaces. list takes a first
    // and a last date, nth a count and a start date, count two dates, adjust and due one date, and
    // the three searches one moment in yyyy-MM-ddTHH:mm form.
    static const QRegularExpression call(QStringLiteral("^(\\w+)\\((.*)\\)$"));
    const QRegularExpressionMatch match = call.match(AQuery);
    // Unparsable and unknown queries return a fixed text, which fails the comparison unless the
    // case file records exactly that text.
    if (!match.hasMatch())
        return QStringLiteral("bad query");
    const QString name = match.captured(1);
    const QStringList args = match.captured(2).split(QLatin1Char(','));
    if (name == QLatin1String("list"))
        return ListOf(AEngine, ARule, DateOf(args[0]), DateOf(args[1]));
    if (name == QLatin1String("thisornext"))
        return TextOf(AEngine.GetThisOrNextDueDate(MomentOf(args[0])));
    if (name == QLatin1String("next"))
        return TextOf(AEngine.GetNextDueDate(MomentOf(args[0])));
    if (name == QLatin1String("prev"))
        return TextOf(AEngine.GetPrevDueDate(MomentOf(args[0])));
    // due takes a date, not a moment, and answers yes or no.
    if (name == QLatin1String("due"))
        return AEngine.IsADueDate(DateOf(args[0])) ? QStringLiteral("yes") : QStringLiteral("no");
    if (name == QLatin1String("nth"))
        return TextOf(AEngine.GetRecurrenceEndDateAfterTimes(args[0].toInt(), DateOf(args[1])));
    if (name == QLatin1String("count"))
        return QString::number(AEngine.GetRecurrenceTimesBetweenDates(DateOf(args[0]), DateOf(args[1])));
    if (name == QLatin1String("adjust"))
        return TextOf(AEngine.GetAdjustedRecurrenceStartDate(DateOf(args[0])));
    return QStringLiteral("unknown query");
}

} // namespace golden_cases

namespace {

using RecurrencePatternGoldenTest = RecurrenceInfoFixture;

TEST_F(RecurrencePatternGoldenTest, EveryRuleAnswersItsCaseLine)
{
    const QList<golden_cases::TCase> cases = golden_cases::ReadCases();
    // Requires more than 50 cases, so an empty result from an unreadable file cannot pass as zero
    // checks.
    ASSERT_GT(cases.size(), 50);
    for (const golden_cases::TCase &entry : cases) {
        // Every failure below carries the case's file line and name.
        SCOPED_TRACE(QStringLiteral("line %1: %2").arg(entry.Line).arg(entry.Name).toStdString());
        TRecurrenceInfo rule;
        // Each case builds a fresh rule, so no setting carries over from the previous case.
        golden_cases::FillRule(entry.Rule, rule, GregorianID, LunarID);
        const std::unique_ptr<TRecurrencePatternBase> engine = TRecurrencePatternFactory::CreateRecurrencePattern(&rule);
        ASSERT_NE(engine, nullptr);
        for (const QString &answer : entry.Answers) {
            // Splits at the last '=', so everything before it is the query and the text after it
            // is the expected answer. For example, due(2024-03-05)=yes gives the query
            // due(2024-03-05) and the answer yes.
            const qsizetype equals = answer.lastIndexOf(QLatin1Char('='));
            const QString query = answer.left(equals);
            // Uses EXPECT rather than ASSERT, so every wrong answer of every case is reported in
            // one run.
            EXPECT_EQ(golden_cases::AnswerOf(*engine, rule, query).toStdString(), answer.mid(equals + 1).toStdString())
                << query.toStdString();
        }
    }
}

} // namespace
