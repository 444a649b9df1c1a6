// Measures the recurrence engines against a plain loop that steps the same
// dates with the calendar arithmetic and the date helper.
//
// For each kind and position (daily by day, work day and weekend day; weekly;
// monthly and yearly in each of the eight positions and festival-relative,
// these three in the Gregorian and the lunar calendar), 1,000 rules starting
// on a day of January 2025 with intervals 1 to 3:
//  - listing: every occurrence to the end of 2025, as a calendar lists them
//    (this-or-next from 1 January, then next after each occurrence), against
//    the plain loop; target at most 3x;
//  - count and n-th: the number of occurrences to the end of the year, and
//    the date of the last of them from its number, each against the same
//    plain loop counting them; target at most 1x.
// Both sides must give the same dates and counts. Best of 5 runs each. The
// calendars are the rows of a new data file (the program's own path). Exits
// with 1 when a ratio misses its target or the two sides disagree.
// QAB_BENCH_KINDS=text measures only the kinds whose name contains the text.

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarGUIDs.h"
#include "calendar/CalendarLayer.h"
#include "calendar/CalendarMgr.h"
#include "calendar/DateHelper.h"
#include "calendar/GregorianCalendar.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/RecurrencePatternBase.h"
#include "calendar/recurrence/RecurrencePatternFactory.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/dates/CalendarUtils.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/NullValues.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using namespace FirebirdBench;

namespace {

constexpr int kRules = 1000;
constexpr int kBestOf = 5;
constexpr double kListTarget = 3.0;
constexpr double kCountTarget = 1.0;

using TDates = std::vector<TDateTime>;

TDateTime YearStart()
{
    return TDateTimeConv::EncodeDate(2025, 1, 1);
}

TDateTime YearEnd()
{
    return TDateTimeConv::EncodeDate(2025, 12, 31);
}

// ---- The plain loop ---------------------------------------------------------------

// The day of the month of AMonthDay placed as AStart is in its month.
TDateTime Place(const TCalendarArithmetic *ACalendar, int ASub, TDaysOfWeek AWorkdays, TDateTime AMonthDay,
                TDateTime AStart)
{
    const TDateHelper start(ACalendar, AStart);
    const TDateHelper month(ACalendar, AMonthDay);
    const TDaysOfWeek weekend = TCalendarUtils::GetOtherDaysOfWeek(AWorkdays);
    const int weekday = TCalendarUtils::GetDayOfWeek(AStart);
    switch (ASub) {
    case 0:
        return month.GetDayOfMonthByIndex(start.Day());
    case 1:
        return month.GetDayOfMonthByReverseIndex(start.GetDayReverseIndexOfMonth());
    case 2:
        return month.GetWorkdayOfMonthByIndex(AWorkdays, start.GetWorkdayIndexOfMonth(AWorkdays));
    case 3:
        return month.GetWorkdayOfMonthByReverseIndex(AWorkdays, start.GetWorkdayReverseIndexOfMonth(AWorkdays));
    case 4:
        return month.GetWorkendOfMonthByIndex(weekend, start.GetWorkendIndexOfMonth(weekend));
    case 5:
        return month.GetWorkendOfMonthByReverseIndex(weekend, start.GetWorkendReverseIndexOfMonth(weekend));
    case 6:
        return month.GetWeekdayOfMonthByIndex(weekday, start.GetWeekdayIndexOfMonth());
    default:
        return month.GetLastWeekdayOfMonth(weekday);
    }
}

// Every occurrence of the rule from its start (a due date) to AEnd, stepped
// one by one.
void PlainLoop(const TRecurrenceInfo &ARule, TDateTime AEnd, TDates &AOut)
{
    AOut.clear();
    const TCalendarArithmetic *calendar = ARule.GetCalendarArithmetic();
    const TDateTime start = ARule.GetRecurrenceStartDate();
    const int f = ARule.GetRecurrenceFrequency();
    switch (ARule.GetRecurrencePattern()) {
    case rpDaily:
        if (ARule.GetDailyPattern() == rdpEveryDay) {
            for (TDateTime day = start; day <= AEnd; day += f)
                AOut.push_back(day);
        } else {
            const TDaysOfWeek days = ARule.GetDailyPattern() == rdpEveryWorkday
                                         ? ARule.GetWorkdays()
                                         : TCalendarUtils::GetOtherDaysOfWeek(ARule.GetWorkdays());
            for (TDateTime day = start; day <= AEnd; day = TCalendarUtils::GetNextDayOfWeek(day, days))
                AOut.push_back(day);
        }
        break;
    case rpWeekly: {
        const TDaysOfWeek days = ARule.GetWeeklyPattern();
        const int w = ARule.GetFirstDayOfWeek();
        const TDateTime firstWeek = start - (TCalendarUtils::GetDayOfWeek(start) - w + 7) % 7;
        for (TDateTime week = firstWeek; week <= AEnd; week += 7 * f)
            for (TDateTime day = std::max(week, start); day < week + 7 && day <= AEnd; day += 1)
                if (days.Contains(TCalendarUtils::GetDayOfWeek(day)))
                    AOut.push_back(day);
        break;
    }
    case rpMonthly:
    case rpAnnually: {
        const bool monthly = ARule.GetRecurrencePattern() == rpMonthly;
        const int sub = monthly ? int(ARule.GetMonthlyPattern()) : int(ARule.GetAnnuallyPattern());
        for (TDateTime period = start;; period = monthly ? calendar->IncMonth(f, period)
                                                         : calendar->IncYear(f, period)) {
            if (period >= NullDateTime)
                break;
            const TDateTime day = Place(calendar, sub, ARule.GetWorkdays(), period, start);
            if (day > AEnd)
                break;
            AOut.push_back(day);
        }
        break;
    }
    case rpRegular: {
        // Both calendars give their festivals as Gregorian days: years count
        // in the Gregorian calendar.
        const TCalendarArithmetic *gregorian = TGregorianCalendar::Sole();
        const int festival = ARule.GetFestivalIdentifier();
        const int offset = TRecurrenceInfo::GetDaysBetweenRecurrenceStartDateAndFestivalDate(ARule);
        for (int year = TDateTimeConv::ToQDate(start).year();; year += f) {
            const TDateTime day = calendar->FestivalDayOfYear(year, festival);
            if (day >= NullDateTime)
                break;
            const TDateTime placed = gregorian->IncDay(offset, true, day);
            if (placed > AEnd)
                break;
            AOut.push_back(placed);
        }
        break;
    }
    default:
        break;
    }
}

// ---- The engines ---------------------------------------------------------------------

void EngineList(const TRecurrenceInfo &ARule, TDateTime AEnd, TDates &AOut)
{
    AOut.clear();
    const std::unique_ptr<TRecurrencePatternBase> engine = TRecurrencePatternFactory::CreateRecurrencePattern(&ARule);
    const TDateTime begin = TDateUtils::TimeOf(ARule.GetBeginTime());
    for (TDateTime day = engine->GetThisOrNextDueDate(YearStart()); day <= AEnd;
         day = engine->GetNextDueDate(day + begin))
        AOut.push_back(day);
}

// ---- Rules -----------------------------------------------------------------------------

struct TGroup
{
    QString Name;
    TRecurrencePattern Kind;
    int Sub;  // sub-pattern; the festival for rpRegular
    bool Lunar;
};

// The first day from ADay on with the shape of the rule's due dates, found by
// asking the engine (outside the timing): the rules start on a due date, as
// the editors leave them.
TDateTime FirstDueDay(TRecurrenceInfo &ARule, TDateTime ADay)
{
    ARule.SetRecurrenceStartDate(ADay);
    const std::unique_ptr<TRecurrencePatternBase> engine = TRecurrencePatternFactory::CreateRecurrencePattern(&ARule);
    return engine->GetAdjustedRecurrenceStartDate(ADay);
}

std::vector<std::unique_ptr<TRecurrenceInfo>> MakeRules(const TGroup &AGroup, int AGregorianID, int ALunarID)
{
    std::mt19937 random(unsigned(qHash(AGroup.Name)));
    std::uniform_int_distribution<int> day(0, 30);
    std::uniform_int_distribution<int> frequency(1, 3);
    std::uniform_int_distribution<int> weekday(1, 7);
    std::uniform_int_distribution<int> mask(1, 127);
    std::vector<std::unique_ptr<TRecurrenceInfo>> rules;
    for (int i = 0; i < kRules; ++i) {
        auto rule = std::make_unique<TRecurrenceInfo>();
        rule->SetRecurrencePattern(AGroup.Kind);
        rule->SetRecurrenceRangeType(rrtNoEndDate);
        rule->SetBeginTime(TDateTimeConv::EncodeTime(9, 30, 0, 0));
        rule->SetDurationMinutes(30);
        rule->SetRecurrenceFrequency(frequency(random));
        rule->SetCalendarID(AGroup.Lunar ? ALunarID : AGregorianID);
        rule->SetWorkdays(TDaysOfWeek::MondayToFriday());
        rule->SetFirstDayOfWeek(weekday(random));
        rule->SetDailyPattern(TRecurrenceDailyPattern(AGroup.Sub));
        rule->SetWeeklyPattern(TDaysOfWeek::FromByte(mask(random) << 1));
        rule->SetMonthlyPattern(TRecurrenceMonthlyPattern(AGroup.Sub));
        rule->SetAnnuallyPattern(TRecurrenceAnnuallyPattern(AGroup.Sub));
        rule->SetFestivalIdentifier(AGroup.Lunar ? 1 + i % 24 : AGroup.Sub);
        rule->SetRecurrenceStartDate(FirstDueDay(*rule, YearStart() + day(random)));
        rules.push_back(std::move(rule));
    }
    return rules;
}

// The best of kBestOf passes of AWork over every rule, in nanoseconds per rule.
double BestOf(const std::vector<std::unique_ptr<TRecurrenceInfo>> &ARules,
              const std::function<void(const TRecurrenceInfo &)> &AWork)
{
    double best = 1e300;
    for (int run = 0; run < kBestOf; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (const auto &rule : ARules)
            AWork(*rule);
        best = std::min(best, double(timer.nsecsElapsed()) / double(ARules.size()));
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBenchFolder folder;
    KeepSettingsIn(QFileInfo(folder.DatabaseName()).path());
    TDataFileLayers layers;
    RegisterCalendarLayer();
    TVxDBFileBase::InstallCurrConnectionProvider();
    TVxDBFileBase::Sole()->New(folder.DatabaseName(), QString());
    TCalendarMgr *calendars = TCalendarMgr::Sole();
    const TCalendar *gregorian = calendars->ItemByCalendarGUID(CGregorianCalendarGUID);
    const TCalendar *lunar = calendars->ItemByCalendarGUID(CLunarCalendarGUID);
    if (!gregorian || !lunar) {
        std::printf("the new data file lacks its calendars\n");
        return 1;
    }

    std::vector<TGroup> groups = {{QStringLiteral("daily, every day"), rpDaily, rdpEveryDay, false},
                                  {QStringLiteral("daily, work days"), rpDaily, rdpEveryWorkday, false},
                                  {QStringLiteral("daily, weekend days"), rpDaily, rdpEveryWorkend, false},
                                  {QStringLiteral("weekly"), rpWeekly, 0, false}};
    for (const bool inLunar : {false, true}) {
        const QString calendar = inLunar ? QStringLiteral("lunar") : QStringLiteral("Gregorian");
        for (int sub = 0; sub <= 7; ++sub)
            groups.push_back({QStringLiteral("monthly %1, %2").arg(sub).arg(calendar), rpMonthly, sub, inLunar});
        for (int sub = 0; sub <= 7; ++sub)
            groups.push_back({QStringLiteral("yearly %1, %2").arg(sub).arg(calendar), rpAnnually, sub, inLunar});
        groups.push_back({QStringLiteral("festival, %1").arg(calendar), rpRegular, 1, inLunar});
    }

    std::printf("%d rules per kind from January 2025, every occurrence to 31 December 2025 (best of %d)\n", kRules,
                kBestOf);
    std::printf("%-26s %9s %9s %7s %7s %7s\n", "kind and position", "loop ns", "list ns", "list x", "count x",
                "n-th x");
    bool met = true;
    TDates plain, listed;
    // QAB_BENCH_KINDS keeps only the kinds whose name contains it, for quick runs.
    const QString only = qEnvironmentVariable("QAB_BENCH_KINDS");
    for (const TGroup &group : groups) {
        if (!group.Name.contains(only))
            continue;
        auto rules = MakeRules(group, gregorian->GetKey(), lunar->GetKey());
        // Both sides list the same dates; the engine's count and n-th agree.
        for (auto &rule : rules) {
            PlainLoop(*rule, YearEnd(), plain);
            EngineList(*rule, YearEnd(), listed);
            const auto engine = TRecurrencePatternFactory::CreateRecurrencePattern(rule.get());
            const int count = engine->GetRecurrenceTimesBetweenDates(rule->GetRecurrenceStartDate(), YearEnd());
            const TDateTime last = engine->GetRecurrenceEndDateAfterTimes(count, rule->GetRecurrenceStartDate());
            if (plain != listed || plain.empty() || count != int(plain.size()) || last != plain.back()) {
                std::printf("%s: the engine and the loop disagree for the rule from %s every %d\n",
                            qPrintable(group.Name),
                            qPrintable(TDateTimeConv::ToQDate(rule->GetRecurrenceStartDate()).toString(Qt::ISODate)),
                            rule->GetRecurrenceFrequency());
                return 1;
            }
            // The n-th timing below asks for the last occurrence by its number.
            rule->SetRecurrenceTimes(count);
        }
        TDates out;
        const double loop = BestOf(rules, [&out](const TRecurrenceInfo &ARule) { PlainLoop(ARule, YearEnd(), out); });
        const double list = BestOf(rules, [&out](const TRecurrenceInfo &ARule) { EngineList(ARule, YearEnd(), out); });
        int sink = 0;
        const double count = BestOf(rules, [&sink](const TRecurrenceInfo &ARule) {
            const auto engine = TRecurrencePatternFactory::CreateRecurrencePattern(&ARule);
            sink += engine->GetRecurrenceTimesBetweenDates(ARule.GetRecurrenceStartDate(), YearEnd());
        });
        const double nth = BestOf(rules, [&sink](const TRecurrenceInfo &ARule) {
            const auto engine = TRecurrencePatternFactory::CreateRecurrencePattern(&ARule);
            sink += int(engine->GetRecurrenceEndDateAfterTimes(ARule.GetRecurrenceTimes(), ARule.GetRecurrenceStartDate()));
        });
        const double listRatio = list / loop;
        const double countRatio = count / loop;
        const double nthRatio = nth / loop;
        const bool ok = listRatio <= kListTarget && countRatio <= kCountTarget && nthRatio <= kCountTarget;
        met = met && ok;
        std::printf("%-26s %9.0f %9.0f %7.2f %7.2f %7.2f%s\n", qPrintable(group.Name), loop, list, listRatio,
                    countRatio, nthRatio, ok ? "" : "  MISSED");
        if (sink == 42)
            std::printf(" ");
    }
    std::printf("targets: listing at most %.0fx the loop, count and n-th at most %.0fx: %s\n", kListTarget,
                kCountTarget, met ? "met" : "MISSED");
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    UnregisterCalendarLayer();
    return met ? 0 : 1;
}
