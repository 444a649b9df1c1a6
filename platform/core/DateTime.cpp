#include "platform/core/DateTime.h"

#include "platform/core/Exception.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <limits>

namespace {
// A function, not a global object: date constants of other files may be made
// before this file's globals are.
QDate Epoch()
{
    return QDate(1899, 12, 30);
}
constexpr double kMSecsPerDay = 86400000.0;

// Atomic: dates are read on worker threads too.
std::atomic<TDateTimeConv::TTodayClock> g_todayClock{nullptr};

// Milliseconds since midnight of the fraction of a date-time value, rounded
// to the millisecond. Negative values count their days backwards but keep the
// time as a positive fraction (-1.25 is 29 December 1899, 6:00).
qint64 RoundedMSecs(TDateTime AValue)
{
    if (!std::isfinite(AValue))
        return 0;
    return std::llround(std::fabs(AValue - std::trunc(AValue)) * kMSecsPerDay);
}

qint64 TimeMSecs(TDateTime AValue)
{
    const qint64 ms = RoundedMSecs(AValue);
    return ms >= static_cast<qint64>(kMSecsPerDay) ? 0 : ms;
}

// A time a hair below midnight rounds up to 0:00 of the next calendar day.
qint64 DayNumber(TDateTime AValue)
{
    qint64 day = static_cast<qint64>(std::trunc(AValue));
    if (RoundedMSecs(AValue) >= static_cast<qint64>(kMSecsPerDay))
        ++day;
    return day;
}
} // namespace

bool TDateTimeConv::TryEncodeDate(int AYear, int AMonth, int ADay, TDateTime &AResult)
{
    if (AYear < 1 || AYear > 9999 || !QDate::isValid(AYear, AMonth, ADay))
        return false;
    AResult = static_cast<double>(Epoch().daysTo(QDate(AYear, AMonth, ADay)));
    return true;
}

TDateTime TDateTimeConv::EncodeDate(int AYear, int AMonth, int ADay)
{
    TDateTime result = 0;
    if (!TryEncodeDate(AYear, AMonth, ADay, result))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return result;
}

bool TDateTimeConv::TryEncodeTime(int AHour, int AMin, int ASec, int AMSec, TDateTime &AResult)
{
    if (AHour < 0 || AHour > 23 || AMin < 0 || AMin > 59 || ASec < 0 || ASec > 59 || AMSec < 0
        || AMSec > 999)
        return false;
    AResult = (((AHour * 60.0 + AMin) * 60.0 + ASec) * 1000.0 + AMSec) / kMSecsPerDay;
    return true;
}

TDateTime TDateTimeConv::EncodeTime(int AHour, int AMin, int ASec, int AMSec)
{
    TDateTime result = 0;
    if (!TryEncodeTime(AHour, AMin, ASec, AMSec, result))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return result;
}

void TDateTimeConv::DecodeDate(TDateTime AValue, int &AYear, int &AMonth, int &ADay)
{
    const QDate d = ToQDate(AValue);
    AYear = d.year();
    AMonth = d.month();
    ADay = d.day();
}

void TDateTimeConv::DecodeTime(TDateTime AValue, int &AHour, int &AMin, int &ASec, int &AMSec)
{
    qint64 ms = TimeMSecs(AValue);
    AMSec = static_cast<int>(ms % 1000);
    ms /= 1000;
    ASec = static_cast<int>(ms % 60);
    ms /= 60;
    AMin = static_cast<int>(ms % 60);
    AHour = static_cast<int>(ms / 60);
}

TDateTime TDateTimeConv::FromQDate(const QDate &ADate)
{
    return static_cast<double>(Epoch().daysTo(ADate));
}

TDateTime TDateTimeConv::FromQDateTime(const QDateTime &ADateTime)
{
    const double days = FromQDate(ADateTime.date());
    const double time = ADateTime.time().msecsSinceStartOfDay() / kMSecsPerDay;
    return days >= 0 ? days + time : days - time;
}

bool TDateTimeConv::HasWallTime(const QDateTime &ADateTime)
{
    return ADateTime.isValid() || (ADateTime.date().isValid() && ADateTime.time().isValid());
}

QDate TDateTimeConv::ToQDate(TDateTime AValue)
{
    // Far beyond any date a QDate holds: no day number to convert.
    if (!std::isfinite(AValue) || std::fabs(AValue) >= 1.0e15)
        return QDate();
    return Epoch().addDays(DayNumber(AValue));
}

QDateTime TDateTimeConv::ToQDateTime(TDateTime AValue)
{
    int h, m, s, ms;
    DecodeTime(AValue, h, m, s, ms);
    return QDateTime(ToQDate(AValue), QTime(h, m, s, ms), Qt::UTC);
}

TDateTime TDateTimeConv::Now()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The time zone is looked at again at most once a second: a look-up
    // reads the zone file's status each time, and records stamp the time
    // on every save.
    static std::atomic<qint64> lastZoneCheck{std::numeric_limits<qint64>::min()};
    timespec monotonic{};
    clock_gettime(CLOCK_MONOTONIC, &monotonic);
    if (monotonic.tv_sec != lastZoneCheck.exchange(monotonic.tv_sec))
        tzset();
    tm local{};
    TDateTime day = 0;
    if (localtime_r(&now.tv_sec, &local) == nullptr
        || !TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, day))
        return FromQDateTime(QDateTime::currentDateTime());
    // A leap second counts as the last second of its minute.
    const qint64 msecs = ((local.tm_hour * 60LL + local.tm_min) * 60 + std::min(local.tm_sec, 59)) * 1000
                         + now.tv_nsec / 1000000;
    return day + msecs / kMSecsPerDay;
}

TDateTime TDateTimeConv::Date()
{
    if (const TTodayClock clock = g_todayClock.load()) {
        // The day of the value as the data file reads it (before 1900 the
        // time counts forwards from the day's midnight as well).
        const QDate day = ToQDate(clock());
        if (day.isValid())
            return FromQDate(day);
    }
    return FromQDate(QDate::currentDate());
}

void TDateTimeConv::SetTodayClock(TTodayClock AClock)
{
    g_todayClock.store(AClock);
}
