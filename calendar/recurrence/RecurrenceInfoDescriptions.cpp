// The readable texts of a recurrence rule: its sub-patterns, its pattern and
// its range, in the catalogue's words.

#include "calendar/recurrence/RecurrenceInfo.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/DateHelper.h"
#include "calendar/GregorianCalendar.h"
#include "foundation/dates/CalendarUtils.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/text/StrUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"

#include <QtCore/QStringList>

#include <cstdlib>
#include <vector>

namespace {

// A catalogue getter.
using TCatalogueText = QString (TVxRSStore::*)() const;

// The long and the short format of one sub-pattern.
struct TSubPatternFormats
{
    // Member pointers into the catalogue, called on TVxRSStore::Sole(). Long is the form that
    // starts a sentence.
    TCatalogueText Long;
    // The form used inside a longer text, such as the pattern text built by
    // GetDescriptionOfPatternInfo.
    TCatalogueText Short;
};

// By sub-pattern value 0 to 7, monthly and annual.
const TSubPatternFormats MonthlySubPatternFormats[] = {
    {&TVxRSStore::OneDayFmt, &TVxRSStore::ShortOneDayFmt},
    {&TVxRSStore::LastOneDayFmt, &TVxRSStore::ShortLastOneDayFmt},
    {&TVxRSStore::OneWorkdayFmt, &TVxRSStore::ShortOneWorkdayFmt},
    {&TVxRSStore::LastOneWorkdayFmt, &TVxRSStore::ShortLastOneWorkdayFmt},
    {&TVxRSStore::OneWorkendFmt, &TVxRSStore::ShortOneWorkendFmt},
    {&TVxRSStore::LastOneWorkendFmt, &TVxRSStore::ShortLastOneWorkendFmt},
    {&TVxRSStore::OneWeekFmt, &TVxRSStore::ShortOneWeekFmt},
    {&TVxRSStore::LastWeekFmt, &TVxRSStore::ShortLastWeekFmt},
};
// In the same order as the monthly table, so the annual sub-pattern value indexes it directly. Its
// formats take the month's name as first argument, ahead of the day's position.
const TSubPatternFormats AnnualSubPatternFormats[] = {
    {&TVxRSStore::OneDayOfMonthFmt, &TVxRSStore::ShortOneDayOfMonthFmt},
    {&TVxRSStore::LastOneDayOfMonthFmt, &TVxRSStore::ShortLastOneDayOfMonthFmt},
    {&TVxRSStore::OneWorkdayOfMonthFmt, &TVxRSStore::ShortOneWorkdayOfMonthFmt},
    {&TVxRSStore::LastOneWorkdayOfMonthFmt, &TVxRSStore::ShortLastOneWorkdayOfMonthFmt},
    {&TVxRSStore::OneWorkendOfMonthFmt, &TVxRSStore::ShortOneWorkendOfMonthFmt},
    {&TVxRSStore::LastOneWorkendOfMonthFmt, &TVxRSStore::ShortLastOneWorkendOfMonthFmt},
    {&TVxRSStore::OneWeekOfMonthFmt, &TVxRSStore::ShortOneWeekOfMonthFmt},
    {&TVxRSStore::LastWeekOfMonthFmt, &TVxRSStore::ShortLastWeekOfMonthFmt},
};
// The length of both tables. The range checks in the static GetDescriptionOf*Pattern methods use
// it, so a new sub-pattern needs an entry in each table and a higher count.
constexpr int SubPatternCount = 8;

// The position of the day of ADate in its calendar month that a sub-pattern
// names: an ordinal, for the n-th weekday the ordinal and the weekday's name,
// for the last weekday the name alone.
QStringList SubPatternArguments(int APattern, const TCalendarArithmetic *ACalendarArithmetic, TDateTime ADate,
                                TDaysOfWeek AWorkdays)
{
    // The helper measures positions inside ADate's month of the given calendar, so month
    // boundaries follow that calendar and not the Gregorian one.
    const TDateHelper helper(ACalendarArithmetic, ADate);
    // Weekend days are the weekdays outside AWorkdays. For example, work days Monday to Friday
    // leave Saturday and Sunday.
    const TDaysOfWeek workends = TCalendarUtils::GetOtherDaysOfWeek(AWorkdays);
    const QString weekday = TCalendarUtils::GetWeekdayLongName(TCalendarUtils::GetDayOfWeek(ADate));
    // Each case gives the ordinal of the index the helper returns for that sub-pattern. rmpOneWeek
    // adds the weekday's name after the ordinal, and rmpLastWeek gives the name alone.
    switch (APattern) {
    case rmpOneDay: return {TStrUtils::GetOrdinalNumber(helper.Day())};
    case rmpLastOneDay: return {TStrUtils::GetOrdinalNumber(helper.GetDayReverseIndexOfMonth())};
    case rmpOneWorkday: return {TStrUtils::GetOrdinalNumber(helper.GetWorkdayIndexOfMonth(AWorkdays))};
    case rmpLastOneWorkday:
        return {TStrUtils::GetOrdinalNumber(helper.GetWorkdayReverseIndexOfMonth(AWorkdays))};
    case rmpOneWorkend: return {TStrUtils::GetOrdinalNumber(helper.GetWorkendIndexOfMonth(workends))};
    case rmpLastOneWorkend:
        return {TStrUtils::GetOrdinalNumber(helper.GetWorkendReverseIndexOfMonth(workends))};
    case rmpOneWeek: return {TStrUtils::GetOrdinalNumber(helper.GetWeekdayIndexOfMonth()), weekday};
    case rmpLastWeek: return {weekday};
    // Any other value yields no arguments. The public callers reject values outside 0 to 7 before
    // they get here.
    default: return {};
    }
}

QString FormatTexts(const QString &AFormat, const QStringList &AArguments)
{
    // This vector holds the TVarRec array that Format reads by pointer and count, so it has to
    // live until Format returns.
    std::vector<TVarRec> arguments(AArguments.cbegin(), AArguments.cend());
    // Numbers and texts are formatted with the system format settings.
    return Format(AFormat, arguments.data(), static_cast<int>(arguments.size()), TFormatSettings::System());
}

// One of the four formats of a monthly or yearly pattern text: every period
// or every n periods, in the Gregorian calendar or naming another one.
QString FormatEveryPeriod(int AFrequency, const QString &ASubPatternText, const TCalendarArithmetic *AByCalendar,
                          TCatalogueText AOne, TCatalogueText AMany, TCatalogueText ACalendarOne,
                          TCatalogueText ACalendarMany)
{
    const TVxRSStore *store = TVxRSStore::Sole();
    TCatalogueText format;
    // Only the Gregorian test and the interval pick the format. For example, interval 1 in the
    // Gregorian calendar takes AOne, and interval 3 in another calendar takes ACalendarMany.
    // AByCalendar must not be nullptr; the callers pass the Description* arithmetic, which falls
    // back to the Gregorian calendar.
    if (AByCalendar->IsGregorianCalendar())
        format = AFrequency == 1 ? AOne : AMany;
    else
        format = AFrequency == 1 ? ACalendarOne : ACalendarMany;
    // Every format gets the same three arguments (interval, sub-pattern text, calendar name) and
    // uses the ones it needs.
    return Format((store->*format)(), {AFrequency, ASubPatternText, AByCalendar->GetCalendarName()});
}

} // namespace

// ---- Sub-patterns ------------------------------------------------------------------

QString TRecurrenceInfo::GetDescriptionOfMonthlyPattern(TRecurrenceMonthlyPattern APattern,
                                                        const TCalendarArithmetic *ACalendarArithmetic, bool AShort,
                                                        TDateTime ADate, TDaysOfWeek AWorkdays)
{
    // The check comes before the lookup because the enum value indexes MonthlySubPatternFormats
    // directly; value 8 would read past the table.
    if (APattern < 0 || APattern >= SubPatternCount || !ACalendarArithmetic)
        return QString();
    const TSubPatternFormats &formats = MonthlySubPatternFormats[APattern];
    // AShort picks the member pointer, which is then called on the catalogue.
    const QString format = (TVxRSStore::Sole()->*(AShort ? formats.Short : formats.Long))();
    return FormatTexts(format, SubPatternArguments(APattern, ACalendarArithmetic, ADate, AWorkdays));
}

QString TRecurrenceInfo::GetDescriptionOfAnnuallyPattern(TRecurrenceAnnuallyPattern APattern,
                                                         const TCalendarArithmetic *ACalendarArithmetic, bool AShort,
                                                         TDateTime ADate, TDaysOfWeek AWorkdays)
{
    // Same guard as the monthly form, and it protects AnnualSubPatternFormats.
    if (APattern < 0 || APattern >= SubPatternCount || !ACalendarArithmetic)
        return QString();
    const TSubPatternFormats &formats = AnnualSubPatternFormats[APattern];
    const QString format = (TVxRSStore::Sole()->*(AShort ? formats.Short : formats.Long))();
    // The month's name comes first; the day's position follows it.
    QStringList arguments{ACalendarArithmetic->GetMonthName(ADate)};
    // After the month's name, so for rapOneWeek-style values the arguments are month, ordinal,
    // weekday.
    arguments += SubPatternArguments(APattern, ACalendarArithmetic, ADate, AWorkdays);
    return FormatTexts(format, arguments);
}

QString TRecurrenceInfo::GetDescriptionOfMonthlyPattern(TRecurrenceMonthlyPattern APattern, bool AShort,
                                                        TDateTime ADate) const
{
    // DescriptionCalendarArithmetic never gives nullptr, so a rule whose calendar row is missing
    // still gets a text, written in the Gregorian calendar.
    return GetDescriptionOfMonthlyPattern(APattern, DescriptionCalendarArithmetic(), AShort, ADate, FWorkdays);
}

QString TRecurrenceInfo::GetDescriptionOfAnnuallyPattern(TRecurrenceAnnuallyPattern APattern, bool AShort,
                                                         TDateTime ADate) const
{
    return GetDescriptionOfAnnuallyPattern(APattern, DescriptionCalendarArithmetic(), AShort, ADate, FWorkdays);
}

QString TRecurrenceInfo::GetDescriptionOfMonthlyPattern(bool AShort) const
{
    // The position is taken from the rule's start date, so changing the start date changes the
    // described day.
    return GetDescriptionOfMonthlyPattern(FMonthlyPattern, AShort, FRecurrenceStartDate);
}

QString TRecurrenceInfo::GetDescriptionOfAnnuallyPattern(bool AShort) const
{
    return GetDescriptionOfAnnuallyPattern(FAnnuallyPattern, AShort, FRecurrenceStartDate);
}

// ---- The pattern ---------------------------------------------------------------------

const TCalendarArithmetic *TRecurrenceInfo::DescriptionCalendarArithmetic() const
{
    const TCalendarArithmetic *arithmetic = GetCalendarArithmetic();
    // Falls back to the Gregorian calendar so that description code never has to handle nullptr.
    return arithmetic ? arithmetic : TGregorianCalendar::Sole();
}

const TCalendarArithmetic *TRecurrenceInfo::DescriptionByCalendarArithmetic() const
{
    // For an rpRegular rule with a Gregorian-dated festival this is already the Gregorian
    // calendar. Otherwise it is the rule's own calendar, with the same fallback.
    const TCalendarArithmetic *arithmetic = GetRecurrenceByCalendarArithmetic();
    return arithmetic ? arithmetic : TGregorianCalendar::Sole();
}

QString TRecurrenceInfo::GetDescriptionOfPatternInfo() const
{
    const TVxRSStore *store = TVxRSStore::Sole();
    const int frequency = FRecurrenceFrequency;
    switch (FRecurrencePattern) {
    case rpDaily:
        // Work-day and weekend daily patterns ignore the interval. Any other daily pattern formats
        // with it; for example, interval 3 takes the "every days" format with 3.
        switch (FDailyPattern) {
        case rdpEveryWorkday: return store->DescriptionOfEveryWorkday();
        case rdpEveryWorkend: return store->DescriptionOfEveryWorkend();
        default:
            return Format(frequency == 1 ? store->DescriptionOfEveryDayFmt() : store->DescriptionOfEveryDaysFmt(),
                          {frequency});
        }
    case rpWeekly:
        // The names of the weekdays in FWeeklyPattern, passed with FFirstDayOfWeek.
        return Format(frequency == 1 ? store->DescriptionOfEveryWeekFmt() : store->DescriptionOfEveryWeeksFmt(),
                      {frequency, TCalendarUtils::GetWeekdayLongName(FWeeklyPattern, FFirstDayOfWeek)});
    case rpMonthly:
        // The short sub-pattern text goes inside the sentence. The rule's own calendar decides
        // whether the text names a calendar.
        return FormatEveryPeriod(frequency, GetDescriptionOfMonthlyPattern(true), DescriptionCalendarArithmetic(),
                                 &TVxRSStore::DescriptionOfEveryMonthFmt, &TVxRSStore::DescriptionOfEveryMonthsFmt,
                                 &TVxRSStore::DescriptionOfEveryCalendarMonthFmt,
                                 &TVxRSStore::DescriptionOfEveryCalendarMonthsFmt);
    case rpAnnually:
        return FormatEveryPeriod(frequency, GetDescriptionOfAnnuallyPattern(true), DescriptionCalendarArithmetic(),
                                 &TVxRSStore::DescriptionOfEveryYearFmt, &TVxRSStore::DescriptionOfEveryYearsFmt,
                                 &TVxRSStore::DescriptionOfEveryCalendarYearFmt,
                                 &TVxRSStore::DescriptionOfEveryCalendarYearsFmt);
    case rpRegular: {
        // The festival is named in the rule's own calendar; without that
        // calendar it has no name.
        const TCalendarArithmetic *arithmetic = GetCalendarArithmetic();
        QString festivalText;
        // Without the rule's calendar, festivalText stays empty while the year text is still
        // built.
        if (arithmetic) {
            festivalText = arithmetic->GetFestivalName(FFestivalIdentifier);
            const TDateTime festivalDate = arithmetic->FestivalDayOfYear(FFestivalIdentifier, FRecurrenceStartDate);
            const int distance = GetDaysBetweenRecurrenceStartDateAndFestivalDate(*this);
            // The start date's offset from the festival is added only when the festival's date is
            // valid and the offset is not zero. For example, a start 3 days before gives distance
            // -3, so the before format is used with 3. Offset 0 leaves the festival name alone.
            if (!TDateUtils::InvalidDate(festivalDate) && distance != 0)
                festivalText = Format(distance < 0 ? store->BeforeFestivalOneDayFmt() : store->AfterFestivalOneDayFmt(),
                                      {festivalText, std::abs(distance)});
        }
        // The years are counted in the by-calendar, which is Gregorian for a Gregorian-dated
        // festival, and not in the calendar that names the festival.
        return FormatEveryPeriod(frequency, festivalText, DescriptionByCalendarArithmetic(),
                                 &TVxRSStore::DescriptionOfEveryYearFmt, &TVxRSStore::DescriptionOfEveryYearsFmt,
                                 &TVxRSStore::DescriptionOfEveryCalendarYearFmt,
                                 &TVxRSStore::DescriptionOfEveryCalendarYearsFmt);
    }
    // rpOnce and unknown kinds give an empty text, which GetDescriptionOfRecurrenceInfo treats as
    // no description.
    default: return QString();
    }
}

// ---- The range -------------------------------------------------------------------------

QString TRecurrenceInfo::AppendTimeRangeInfo(const QString &ADateText) const
{
    const TDateTime endTime = GetEndTime();
    // No time range is shown when the end falls at the begin time of day. That happens for
    // duration -1, and also for a duration of whole days such as 1440 minutes, since GetEndTime
    // keeps only the time part.
    if (TDateUtils::SameTime(endTime, FBeginTime))
        return ADateText;
    const TVxRSStore *store = TVxRSStore::Sole();
    // Both ends are in short time format; the catalogue format joins them.
    const QString timeRange = Format(store->TimeRangeFmt(), {TDateUtils::FormatShortTime(FBeginTime),
                                                             TDateUtils::FormatShortTime(endTime)});
    return Format(store->DateRangeAndTimeRangeFmt(), {ADateText, timeRange});
}

QString TRecurrenceInfo::JoinPatternAndRangeInfo(const QString &APatternInfo, const QString &ARangeInfo)
{
    // The catalogue format decides how the pattern and range texts are ordered and joined.
    return Format(TVxRSStore::Sole()->RecurrencePatternInfoRangeInfoFmt(), {APatternInfo, ARangeInfo});
}

QString TRecurrenceInfo::GetDescriptionOfRecurrenceInfo() const
{
    const QString patternInfo = GetDescriptionOfPatternInfo();
    // The range is never described without a pattern, so rpOnce yields an empty text.
    if (patternInfo.isEmpty())
        return QString();
    // Start and end dates are written in the calendar the rule steps in, the same one as its year
    // text.
    const TCalendarArithmetic *byCalendar = DescriptionByCalendarArithmetic();
    QString dateText = byCalendar->GetShortDateName(FRecurrenceStartDate);
    // Every range type other than rrtNoEndDate shows FRecurrenceEndDate as it is stored.
    if (FRecurrenceRangeType != rrtNoEndDate)
        dateText = Format(TVxRSStore::Sole()->DateRangeFmt(),
                          {dateText, byCalendar->GetShortDateName(FRecurrenceEndDate)});
    // The time range follows the dates, and the result then follows the pattern text.
    return JoinPatternAndRangeInfo(patternInfo, AppendTimeRangeInfo(dateText));
}
