#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// A run of whole months, first and last included.
struct TSchedulerMonthSpan
{
    int FirstYear = 0;
    int FirstMonth = 0;
    int LastYear = 0;
    int LastMonth = 0;

    // The first day of the first month and the last day of the last month,
    // both at 00:00.
    TDateTime FromDate() const;
    TDateTime ToDate() const;
    bool operator==(const TSchedulerMonthSpan &AOther) const = default;
};

// A date range, both ends at 00:00 and included.
struct TSchedulerDateRange
{
    TDateTime FromDate = 0;
    TDateTime ToDate = 0;
};

// The months of the calendar storage that are loaded, by key "%4.4d%2.2d"
// (year 1 to 9999, so the keys sort in time order). The set only grows.
class TSchedulerLoadedMonths
{
public:
    static constexpr int SupportMinYear = 1;
    static constexpr int SupportMaxYear = 9999;

    // "202403" for March 2024, "000503" for March of year 5.
    static QString MonthKey(int AYear, int AMonth);
    // The key of the month of a date (clamped to the supported years).
    static QString MonthKeyOf(TDateTime ADate);

    bool Contains(const QString &AKey) const { return FKeys.contains(AKey); }
    bool ContainsMonth(int AYear, int AMonth) const { return FMonths.contains(AYear * 12 + AMonth - 1); }
    // Whether any month from the month of AFrom to the month of ATo is loaded.
    bool ContainsAnyMonthOf(TDateTime AFrom, TDateTime ATo) const;
    int Count() const { return static_cast<int>(FKeys.size()); }
    // The keys in time order.
    QStringList Keys() const;

    // The months of the request (the two dates in either order, compared by
    // date, clamped to January of year 1 and December of year 9999) from the
    // first one not loaded to the last one not loaded; none when every month
    // of the request is loaded.
    std::optional<TSchedulerMonthSpan> MonthsToLoad(TDateTime ADate1, TDateTime ADate2) const;
    // Marks every month of the span loaded.
    void AddSpan(const TSchedulerMonthSpan &ASpan);

    // The loaded months grouped into runs of consecutive months, each as
    // the range from its first day to its last, in time order.
    QList<TSchedulerDateRange> GetLoadedRanges() const;

private:
    QSet<QString> FKeys;
    // The same months as counts from January of year 0, for the tests made
    // per item.
    QSet<int> FMonths;
};
