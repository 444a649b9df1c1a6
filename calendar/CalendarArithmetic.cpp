#include "calendar/CalendarArithmetic.h"

#include "calendar/CalendarTexts.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
constexpr int CLeapFlag = 0x10000;
constexpr int CLowBits = 0xFFFF;

// The whole day of a date-time (time of day dropped).
double DayOf(TDateTime ADate)
{
    return std::trunc(ADate);
}
} // namespace

struct TCalendarArithmetic::TFestivalRangeDays
{
    // Identifiers beyond this are not kept (calendars number theirs from 1).
    static constexpr int CMaxKept = 1024;
    struct TDays
    {
        bool Kept = false;
        TDateTime Min = 0;
        TDateTime Max = 0;
    };
    // Indexed by identifier.
    std::vector<TDays> Days;

    const TDays *Find(int AIdentifier) const
    {
        if (AIdentifier < 0 || AIdentifier >= int(Days.size()) || !Days[AIdentifier].Kept)
            return nullptr;
        return &Days[AIdentifier];
    }
};

TCalendarArithmetic::~TCalendarArithmetic()
{
    delete FFestivalIdentifiers.load(std::memory_order_acquire);
    delete FFestivalRangeDays.load(std::memory_order_acquire);
}

// ---- Leap flag ------------------------------------------------------------------

int TCalendarArithmetic::SetLeapInfoOfMonth(int AMonth)
{
    return (AMonth & CLowBits) + CLeapFlag;
}

int TCalendarArithmetic::ClearLeapInfoOfMonth(int AMonth)
{
    return AMonth & CLowBits;
}

bool TCalendarArithmetic::IsLeapMonth(int AMonth)
{
    return AMonth > CLowBits;
}

// ---- Virtual operations with a base body ------------------------------------------

QString TCalendarArithmetic::AppendCalendarNameOnDateName(const QString &ADateName) const
{
    return Format(TCalendarTexts::GeneralAppendCalendarNameOnDateNameFmt(), {GetCalendarName(), ADateName});
}

TCalendarYMDOrderKind TCalendarArithmetic::GetYMDOrderKind() const
{
    return TCalendarYMDOrderKind::cokUseSystem;
}

TDateTime TCalendarArithmetic::SupportsMinDate() const
{
    int year = 0, month = 0, day = 0;
    SupportsMinDate(year, month, day);
    return ToGregorian(year, month, day);
}

TDateTime TCalendarArithmetic::SupportsMaxDate() const
{
    int year = 0, month = 0, day = 0;
    SupportsMaxDate(year, month, day);
    return ToGregorian(year, month, day);
}

QString TCalendarArithmetic::GetShortDateName(TDateTime ADate) const
{
    int year = 0, month = 0, day = 0;
    FromGregorian(ADate, year, month, day);
    return GetShortDateName(year, month, day);
}

QString TCalendarArithmetic::GetLongDateName(TDateTime ADate, bool AUseTraditional) const
{
    int year = 0, month = 0, day = 0;
    FromGregorian(ADate, year, month, day);
    return GetLongDateName(year, month, day, AUseTraditional);
}

// ---- Conversion and comparison --------------------------------------------------------

TDateTime TCalendarArithmetic::ToGregorian(int AYear, int AMonth, int ADay) const
{
    int year = 0, month = 0, day = 0;
    ToGregorian(AYear, AMonth, ADay, year, month, day);
    return TDateTimeConv::EncodeDate(year, month, day);
}

void TCalendarArithmetic::FromGregorian(TDateTime ADate, int &AYear, int &AMonth, int &ADay) const
{
    int year = 0, month = 0, day = 0;
    TDateTimeConv::DecodeDate(ADate, year, month, day);
    FromGregorian(year, month, day, AYear, AMonth, ADay);
}

void TCalendarArithmetic::MakeRangeDays() const
{
    // A raising date form leaves the flag unset: the next call tries again.
    const TDateTime minDay = DayOf(SupportsMinDate());
    const TDateTime maxDay = DayOf(SupportsMaxDate());
    FMinDay.store(minDay, std::memory_order_relaxed);
    FMaxDay.store(maxDay, std::memory_order_relaxed);
    FRangeDaysMade.store(true, std::memory_order_release);
}

bool TCalendarArithmetic::InRange(TDateTime ADate) const
{
    if (!std::isfinite(ADate))
        return false;
    const double day = DayOf(ADate);
    return day >= SupportsMinDay() && day <= SupportsMaxDay();
}

bool TCalendarArithmetic::InSameMonth(TDateTime ADate1, TDateTime ADate2) const
{
    if (!InRange(ADate1) || !InRange(ADate2))
        return false;
    int year1 = 0, month1 = 0, day1 = 0, year2 = 0, month2 = 0, day2 = 0;
    FromGregorian(ADate1, year1, month1, day1);
    FromGregorian(ADate2, year2, month2, day2);
    return year1 == year2 && month1 == month2;
}

bool TCalendarArithmetic::InSameYear(TDateTime ADate1, TDateTime ADate2) const
{
    if (!InRange(ADate1) || !InRange(ADate2))
        return false;
    int year1 = 0, month1 = 0, day1 = 0, year2 = 0, month2 = 0, day2 = 0;
    FromGregorian(ADate1, year1, month1, day1);
    FromGregorian(ADate2, year2, month2, day2);
    return year1 == year2;
}

int TCalendarArithmetic::YearsBetween(TDateTime ADate1, TDateTime ADate2) const
{
    int year1 = 0, month1 = 0, day1 = 0, year2 = 0, month2 = 0, day2 = 0;
    FromGregorian(ADate1, year1, month1, day1);
    FromGregorian(ADate2, year2, month2, day2);
    return std::abs(year1 - year2);
}

TDateTime TCalendarArithmetic::IncDay(int ADays, bool AInSameYear, TDateTime ADate) const
{
    const TDateTime result = ADate + ADays;
    // No step within the calendar's range stays in the same year.
    if (ADays == 0 && InRange(ADate))
        return result;
    if (!AInSameYear || InSameYear(result, ADate))
        return result;
    int year = 0, month = 0, day = 0;
    FromGregorian(ADate, year, month, day);
    if (ADays <= 0)
        return ToGregorian(year, 1, 1);
    const int lastMonth = MonthOfYearFromMonthIndex(year, MonthsOfYear(year));
    return ToGregorian(year, lastMonth, DaysOfMonth(year, lastMonth));
}

QString TCalendarArithmetic::GetMonthName(TDateTime ADate) const
{
    int year = 0, month = 0, day = 0;
    FromGregorian(ADate, year, month, day);
    return GetMonthName(month);
}

QString TCalendarArithmetic::GetDayName(TDateTime ADate, TGetDayNameOptions AOptions) const
{
    int year = 0, month = 0, day = 0;
    FromGregorian(ADate, year, month, day);
    return GetDayName(year, month, day, AOptions);
}

// ---- Festivals ----------------------------------------------------------------------------

TDateTime TCalendarArithmetic::FestivalTripleToDate(int AIdentifier, int AYear, int AMonth, int ADay) const
{
    if (IsGregorianFestival(AIdentifier))
        return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
    return ToGregorian(AYear, AMonth, ADay);
}

TDateTime TCalendarArithmetic::FestivalDayOfYear(int AYear, int AIdentifier) const
{
    int month = 0, day = 0;
    if (!FestivalDayOfYear(AYear, AIdentifier, month, day))
        return NullDateTime;
    return FestivalTripleToDate(AIdentifier, AYear, month, day);
}

TDateTime TCalendarArithmetic::FestivalDayOfYear(int AIdentifier, TDateTime ADate) const
{
    int year = 0, month = 0, day = 0;
    if (IsGregorianFestival(AIdentifier))
        TDateTimeConv::DecodeDate(ADate, year, month, day);
    else
        FromGregorian(ADate, year, month, day);
    return FestivalDayOfYear(year, AIdentifier);
}

TDateTime TCalendarArithmetic::FestivalSupportsMinDate(int AIdentifier) const
{
    int year = 0, month = 0, day = 0;
    FestivalSupportsMinDate(AIdentifier, year, month, day);
    return FestivalTripleToDate(AIdentifier, year, month, day);
}

TDateTime TCalendarArithmetic::FestivalSupportsMaxDate(int AIdentifier) const
{
    int year = 0, month = 0, day = 0;
    FestivalSupportsMaxDate(AIdentifier, year, month, day);
    return FestivalTripleToDate(AIdentifier, year, month, day);
}

const TCalendarArithmetic::TFestivalRangeDays &TCalendarArithmetic::FestivalRangeDays() const
{
    const TFestivalRangeDays *table = FFestivalRangeDays.load(std::memory_order_acquire);
    if (table)
        return *table;
    auto made = std::make_unique<TFestivalRangeDays>();
    for (const int identifier : GetFestivalIdentifiers()) {
        if (identifier < 0 || identifier >= TFestivalRangeDays::CMaxKept)
            continue;
        try {
            const TDateTime minDay = DayOf(FestivalSupportsMinDate(identifier));
            const TDateTime maxDay = DayOf(FestivalSupportsMaxDate(identifier));
            if (identifier >= int(made->Days.size()))
                made->Days.resize(identifier + 1);
            made->Days[identifier] = {true, minDay, maxDay};
        } catch (...) {
            // Left out: the date forms raise again when asked.
        }
    }
    const TFestivalRangeDays *expected = nullptr;
    if (FFestivalRangeDays.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
        return *made.release();
    return *expected;
}

TDateTime TCalendarArithmetic::FestivalSupportsMinDay(int AIdentifier) const
{
    const auto *days = FestivalRangeDays().Find(AIdentifier);
    return days ? days->Min : DayOf(FestivalSupportsMinDate(AIdentifier));
}

TDateTime TCalendarArithmetic::FestivalSupportsMaxDay(int AIdentifier) const
{
    const auto *days = FestivalRangeDays().Find(AIdentifier);
    return days ? days->Max : DayOf(FestivalSupportsMaxDate(AIdentifier));
}

bool TCalendarArithmetic::IsFestivalDay(int AYear, int AMonth, int AIdentifier, int ADay) const
{
    int month = 0, day = 0;
    return FestivalDayOfYear(AYear, AIdentifier, month, day) && month == AMonth && day == ADay;
}

bool TCalendarArithmetic::IsFestivalDay(int AIdentifier, TDateTime ADate) const
{
    int year = 0, month = 0, day = 0;
    if (IsGregorianFestival(AIdentifier))
        TDateTimeConv::DecodeDate(ADate, year, month, day);
    else
        FromGregorian(ADate, year, month, day);
    return IsFestivalDay(year, month, AIdentifier, day);
}

QList<int> TCalendarArithmetic::CorrespondingFestivalsOfDay(TDateTime ADate) const
{
    QList<int> result;
    for (const int identifier : GetFestivalIdentifiers())
        if (IsFestivalDay(identifier, ADate))
            result.append(identifier);
    return result;
}

bool TCalendarArithmetic::HasFestival(int AIdentifier) const
{
    const QList<int> *identifiers = FFestivalIdentifiers.load(std::memory_order_acquire);
    if (!identifiers) {
        auto made = std::make_unique<const QList<int>>(GetFestivalIdentifiers());
        const QList<int> *expected = nullptr;
        if (FFestivalIdentifiers.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
            identifiers = made.release();
        else
            identifiers = expected;
    }
    return identifiers->contains(AIdentifier);
}

bool TCalendarArithmetic::HasGregorianFestival() const
{
    return !GetGregorianFestivalIdentifiers().isEmpty();
}

bool TCalendarArithmetic::HasNonGregorianFestival() const
{
    return !GetNonGregorianFestivalIdentifiers().isEmpty();
}

QList<int> TCalendarArithmetic::GetGregorianFestivalIdentifiers() const
{
    QList<int> result;
    for (const int identifier : GetFestivalIdentifiers())
        if (IsGregorianFestival(identifier))
            result.append(identifier);
    return result;
}

QList<int> TCalendarArithmetic::GetNonGregorianFestivalIdentifiers() const
{
    QList<int> result;
    for (const int identifier : GetFestivalIdentifiers())
        if (!IsGregorianFestival(identifier))
            result.append(identifier);
    return result;
}
