#include "calendar/LunarCalendar.h"

#include "calendar/CalendarGUIDs.h"
#include "calendar/LunarNames.h"
#include "calendar/LunarTables.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr int CFirstYear = TLunarTables::CFirstYear;
constexpr int CLastYear = TLunarTables::CLastYear;
constexpr int CSolarTermCount = 24;
// More days than the tables span; guards the conversions of odd values.
constexpr double CMaxOffset = 400.0 * TLunarTables::CYearCount;
// The date-times that decode to a Gregorian date (1 January 1 to 31 December 9999).
constexpr double CMinSerial = -693593.0;
constexpr double CMaxSerial = 2958466.0;

// Lunar 1901-1-1.
TDateTime Epoch()
{
    static const TDateTime epoch = TDateTimeConv::EncodeDate(1901, 2, 19);
    return epoch;
}

// Days of the lunar years 1901 to Y - 1 at index Y - 1901, for every year of
// the tables and the one after the last; made once.
const std::array<int, TLunarTables::CYearCount + 1> &DaysBeforeYears()
{
    static const std::array<int, TLunarTables::CYearCount + 1> days = [] {
        std::array<int, TLunarTables::CYearCount + 1> result{};
        for (int year = CFirstYear; year <= CLastYear; ++year)
            result[year - CFirstYear + 1] = result[year - CFirstYear] + TLunarTables::YearLength(year);
        return result;
    }();
    return days;
}

// Days of the lunar years 1901 to AYear - 1; AYear within the tables.
int DaysBeforeYear(int AYear)
{
    return DaysBeforeYears()[AYear - CFirstYear];
}

// The date's lunar year, month and day; false outside the range.
bool LunarOfSerial(TDateTime ADate, int &AYear, int &AMonth, int &ADay)
{
    const double offset = std::floor(ADate) - Epoch();
    if (!(offset >= 0 && offset < CMaxOffset))
        return false;
    const std::array<int, TLunarTables::CYearCount + 1> &before = DaysBeforeYears();
    const int days = static_cast<int>(offset);
    // The first year that begins after the day; the day lies in the one before.
    const auto next = std::upper_bound(before.begin(), before.end(), days);
    if (next == before.end())
        return false;
    const int year = CFirstYear + int(next - before.begin()) - 1;
    int rest = days - before[year - CFirstYear];
    const int leap = TLunarTables::LeapMonth(year);
    int index = 1;
    while (rest >= TLunarTables::MonthLength(year, index)) {
        rest -= TLunarTables::MonthLength(year, index);
        ++index;
    }
    AYear = year;
    AMonth = leap != 0 && index == leap + 1 ? TCalendarArithmetic::SetLeapInfoOfMonth(leap)
                                            : (leap != 0 && index > leap ? index - 1 : index);
    ADay = rest + 1;
    return true;
}

QString Fmt(const QString &AFormat, std::initializer_list<TVarRec> AArgs)
{
    return Format(AFormat, AArgs);
}

TLunarNames &Names()
{
    return *TLunarNames::Sole();
}
} // namespace

TLunarCalendar::~TLunarCalendar() = default;

// ---- Identity and limits ------------------------------------------------------------

QUuid TLunarCalendar::GetCalendarGUID() const
{
    return CLunarCalendarGUID;
}

QString TLunarCalendar::GetCalendarName() const
{
    return TVxRSStore::Sole()->LunarCalendarName();
}

bool TLunarCalendar::IsGregorianCalendar() const
{
    return false;
}

void TLunarCalendar::SupportsMinDate(int &AYear, int &AMonth, int &ADay) const
{
    AYear = CFirstYear;
    AMonth = 1;
    ADay = 1;
}

void TLunarCalendar::SupportsMaxDate(int &AYear, int &AMonth, int &ADay) const
{
    AYear = CLastYear;
    AMonth = 12;
    ADay = DaysOfMonth(CLastYear, 12);
}

int TLunarCalendar::MonthCountExcludeLeapMonth() const
{
    return 12;
}

int TLunarCalendar::MaxDaysPerMonth() const
{
    return 30;
}

int TLunarCalendar::MaxDaysOfMonth(int) const
{
    return 30;
}

// ---- Festivals: the solar terms ----------------------------------------------------

QList<int> TLunarCalendar::GetFestivalIdentifiers() const
{
    QList<int> identifiers;
    for (int identifier = 1; identifier <= CSolarTermCount; ++identifier)
        identifiers.append(identifier);
    return identifiers;
}

bool TLunarCalendar::IsGregorianFestival(int) const
{
    return true;
}

QString TLunarCalendar::GetFestivalName(int AIdentifier) const
{
    return Names().JieQi(AIdentifier);
}

void TLunarCalendar::FestivalSupportsMinDate(int, int &AYear, int &AMonth, int &ADay) const
{
    AYear = CFirstYear;
    AMonth = 1;
    ADay = 1;
}

void TLunarCalendar::FestivalSupportsMaxDate(int, int &AYear, int &AMonth, int &ADay) const
{
    AYear = CLastYear;
    AMonth = 12;
    ADay = DaysOfMonth(CLastYear, 12);
}

bool TLunarCalendar::FestivalDayOfYear(int AYear, int AIdentifier, int &AMonth, int &ADay) const
{
    if (!TLunarTables::ContainsYear(AYear) || AIdentifier < 1 || AIdentifier > CSolarTermCount)
        return false;
    AMonth = (AIdentifier - 1) / 2 + 1;
    ADay = TLunarTables::SolarTermDay(AYear, AMonth, AIdentifier % 2 == 0);
    return true;
}

// ---- Months and conversion -----------------------------------------------------------

int TLunarCalendar::MonthsOfYear(int AYear) const
{
    return TLunarTables::ContainsYear(AYear) ? TLunarTables::MonthCount(AYear) : 12;
}

int TLunarCalendar::DaysOfMonth(int AYear, int AMonth) const
{
    if (!ContainsMonth(AYear, AMonth))
        return 0;
    return TLunarTables::MonthLength(AYear, MonthIndexOfYearFromMonth(AYear, AMonth));
}

int TLunarCalendar::MonthOfYearFromMonthIndex(int AYear, int AIndex) const
{
    const int leap = TLunarTables::ContainsYear(AYear) ? TLunarTables::LeapMonth(AYear) : 0;
    if (leap == 0 || AIndex <= leap)
        return AIndex;
    if (AIndex == leap + 1)
        return SetLeapInfoOfMonth(leap);
    return AIndex - 1;
}

int TLunarCalendar::MonthIndexOfYearFromMonth(int AYear, int AMonth) const
{
    const int month = ClearLeapInfoOfMonth(AMonth);
    if (IsLeapMonth(AMonth))
        return month + 1;
    const int leap = TLunarTables::ContainsYear(AYear) ? TLunarTables::LeapMonth(AYear) : 0;
    return leap != 0 && month > leap ? month + 1 : month;
}

bool TLunarCalendar::ContainsMonth(int AYear, int AMonth) const
{
    if (!TLunarTables::ContainsYear(AYear))
        return false;
    const int month = ClearLeapInfoOfMonth(AMonth);
    if (month < 1 || month > 12)
        return false;
    return !IsLeapMonth(AMonth) || TLunarTables::LeapMonth(AYear) == month;
}

void TLunarCalendar::ToGregorian(int AYear, int AMonth, int ADay,
                                 int &AGregorianYear, int &AGregorianMonth, int &AGregorianDay) const
{
    const int month = ClearLeapInfoOfMonth(AMonth);
    if (!TLunarTables::ContainsYear(AYear) || month < 1 || month > 12) {
        AGregorianYear = AGregorianMonth = AGregorianDay = 0;
        return;
    }
    const int leap = TLunarTables::LeapMonth(AYear);
    int days = DaysBeforeYear(AYear);
    // The months before the plain month, each followed by the leap month when
    // it is the one; a leap month also comes after its plain month.
    int index = 1;
    for (int before = 1; before < month; ++before) {
        days += TLunarTables::MonthLength(AYear, index++);
        if (before == leap)
            days += TLunarTables::MonthLength(AYear, index++);
    }
    if (IsLeapMonth(AMonth))
        days += TLunarTables::MonthLength(AYear, index);
    const double date = Epoch() + days + double(ADay) - 1;
    if (date < CMinSerial || date >= CMaxSerial) {
        AGregorianYear = AGregorianMonth = AGregorianDay = 0;
        return;
    }
    TDateTimeConv::DecodeDate(date, AGregorianYear, AGregorianMonth, AGregorianDay);
}

void TLunarCalendar::FromGregorian(int AGregorianYear, int AGregorianMonth, int AGregorianDay,
                                   int &AYear, int &AMonth, int &ADay) const
{
    TDateTime date = 0;
    if (!TDateTimeConv::TryEncodeDate(AGregorianYear, AGregorianMonth, AGregorianDay, date)
        || !LunarOfSerial(date, AYear, AMonth, ADay))
        AYear = AMonth = ADay = 0;
}

// ---- Names ---------------------------------------------------------------------------

QString TLunarCalendar::GetMonthName(int AMonth) const
{
    const QString month = Names().Month(ClearLeapInfoOfMonth(AMonth));
    if (month.isEmpty())
        return QString();
    const QString name = Fmt(Names().Text(QStringLiteral("MonthNameFmt")), {month});
    return IsLeapMonth(AMonth) ? Fmt(Names().Text(QStringLiteral("LeapMonthNameFmt")), {name}) : name;
}

QString TLunarCalendar::GetShortDateName(int AYear, int AMonth, int ADay) const
{
    const QString year = Fmt(Names().Text(QStringLiteral("YearNameFmt")), {QString::number(AYear)});
    return Fmt(Names().Text(QStringLiteral("YearMonthDayFmt")), {year, GetMonthName(AMonth), DayNameOfDay(ADay)});
}

QString TLunarCalendar::GetLongDateName(int AYear, int AMonth, int ADay, bool AUseTraditional) const
{
    if (!AUseTraditional)
        return GetShortDateName(AYear, AMonth, ADay);
    return Fmt(Names().Text(QStringLiteral("YearMonthDayFmt")),
               {YearStemBranchName(AYear), GetMonthName(AMonth), DayNameOfDay(ADay)});
}

QString TLunarCalendar::AppendCalendarNameOnDateName(const QString &ADateName) const
{
    return GetCalendarName() + ADateName;
}

QString TLunarCalendar::GetDayName(int AYear, int AMonth, int ADay, TGetDayNameOptions AOptions) const
{
    int gregorianYear = 0, gregorianMonth = 0, gregorianDay = 0;
    ToGregorian(AYear, AMonth, ADay, gregorianYear, gregorianMonth, gregorianDay);
    TDateTime date = NullDateTime;
    const bool hasDate = TDateTimeConv::TryEncodeDate(gregorianYear, gregorianMonth, gregorianDay, date);
    const QString dayEra = hasDate ? DayStemBranchName(date) : QString();

    if (AOptions.testFlag(gdnoOnlyChineseEra))
        return dayEra;

    QString name;
    if (AOptions.testFlag(gdnoIncludeFestival) && hasDate) {
        for (int identifier = 2 * gregorianMonth - 1; identifier <= 2 * gregorianMonth; ++identifier) {
            int month = 0, day = 0;
            if (FestivalDayOfYear(gregorianYear, identifier, month, day) && day == gregorianDay) {
                name = GetFestivalName(identifier);
                break;
            }
        }
    }
    if (name.isEmpty()) {
        if (AOptions.testFlag(gdnoOnlyMonthNameForFirstDayOfMonth) && ADay == 1)
            name = GetMonthName(AMonth);
        else if (AOptions.testFlag(gdnoIncludeMonth))
            name = Fmt(Names().Text(QStringLiteral("MonthDayFmt")), {GetMonthName(AMonth), DayNameOfDay(ADay)});
        else
            name = DayNameOfDay(ADay);
    }
    if (AOptions.testFlag(gdnoIncludeChineseEra))
        name += QLatin1Char(' ') + dayEra;
    return name;
}

TCalendarYMDOrderKind TLunarCalendar::GetYMDOrderKind() const
{
    return TCalendarYMDOrderKind::cokYMD;
}

// ---- Calendar steps ------------------------------------------------------------------

TDateTime TLunarCalendar::IncMonth(int ACount, TDateTime ADate) const
{
    int year = 0, month = 0, day = 0;
    if (!InRange(ADate) || !LunarOfSerial(ADate, year, month, day))
        return NullDateTime;
    int index = MonthIndexOfYearFromMonth(year, month);
    qint64 count = ACount;  // wide enough to negate the smallest count
    if (count >= 0) {
        while (MonthsOfYear(year) - index < count) {
            count -= MonthsOfYear(year) - index + 1;
            if (++year > CLastYear)
                return NullDateTime;
            index = 1;
        }
    } else {
        while (index - 1 < -count) {
            count += index;
            if (--year < CFirstYear)
                return NullDateTime;
            index = MonthsOfYear(year);
        }
    }
    const int target = MonthOfYearFromMonthIndex(year, static_cast<int>(index + count));
    return ToGregorian(year, target, std::min(day, DaysOfMonth(year, target)));
}

TDateTime TLunarCalendar::IncYear(int ACount, TDateTime ADate) const
{
    int year = 0, month = 0, day = 0;
    if (!InRange(ADate) || !LunarOfSerial(ADate, year, month, day))
        return NullDateTime;
    const qint64 target = qint64(year) + ACount;
    if (target < CFirstYear || target > CLastYear)
        return NullDateTime;
    const int targetYear = static_cast<int>(target);
    if (IsLeapMonth(month) && TLunarTables::LeapMonth(targetYear) != ClearLeapInfoOfMonth(month))
        month = ClearLeapInfoOfMonth(month);
    return ToGregorian(targetYear, month, std::min(day, DaysOfMonth(targetYear, month)));
}

int TLunarCalendar::MonthsBetween(TDateTime ADate1, TDateTime ADate2) const
{
    const TDateTime earlier = std::min(ADate1, ADate2);
    const TDateTime later = std::max(ADate1, ADate2);
    int yearE = 0, monthE = 0, dayE = 0, yearL = 0, monthL = 0, dayL = 0;
    if (!InRange(earlier) || !InRange(later) || !LunarOfSerial(earlier, yearE, monthE, dayE)
        || !LunarOfSerial(later, yearL, monthL, dayL))
        return 0;
    const int indexE = MonthIndexOfYearFromMonth(yearE, monthE);
    const int indexL = MonthIndexOfYearFromMonth(yearL, monthL);
    if (yearE == yearL)
        return indexL - indexE;
    int months = MonthsOfYear(yearE) - indexE + indexL;
    for (int year = yearE + 1; year < yearL; ++year)
        months += MonthsOfYear(year);
    return months;
}

// ---- Names used by the operations -------------------------------------------------------

QString TLunarCalendar::DayNameOfDay(int ADay)
{
    TLunarNames &names = Names();
    if (ADay >= 1 && ADay <= 10)
        return Fmt(names.Text(QStringLiteral("1To10DayNameFmt")), {names.Day(ADay)});
    if (ADay >= 11 && ADay <= 19)
        return Fmt(names.Text(QStringLiteral("11To19DayNameFmt")), {names.Day(ADay % 10)});
    if (ADay == 20)
        return names.Text(QStringLiteral("Day20"));
    if (ADay >= 21 && ADay <= 29)
        return Fmt(names.Text(QStringLiteral("21To29DayNameFmt")), {names.Day(ADay % 10)});
    if (ADay == 30)
        return names.Text(QStringLiteral("Day30"));
    return QString();
}

QString TLunarCalendar::YearStemBranchName(int AYear)
{
    const int cycle = AYear - 4;
    const int stem = (cycle % 10 + 10) % 10 + 1;
    const int branch = (cycle % 12 + 12) % 12 + 1;
    TLunarNames &names = Names();
    return Fmt(names.Text(QStringLiteral("TianGanDiZhiShengXiaoFmt")),
               {names.TianGan(stem), names.DiZhi(branch), names.ShengXiao(branch)});
}

QString TLunarCalendar::DayStemBranchName(TDateTime ADate)
{
    const double days = std::floor(ADate);
    if (days < 0)
        return QString();
    const qint64 n = static_cast<qint64>(days);
    TLunarNames &names = Names();
    return names.TianGan(static_cast<int>((n + 8) % 10) + 1) + names.DiZhi(static_cast<int>((n + 8) % 12) + 1);
}
