#pragma once

#include "platform/core/DateTime.h"
#include "records/core/InfoObjectGateway.h"

#include <QtCore/QList>

// A year and a month that have diary entries.
struct TYearMonthPair
{
    int Year = 0;
    int Month = 0;
    friend bool operator==(const TYearMonthPair &, const TYearMonthPair &) = default;
};
using TYearMonthPairDynArray = QList<TYearMonthPair>;

// The diary queries of the open data file: the entries of a day and the
// years and months that have entries. Entries are read through the diary's
// read view; those in the recycle bin never count. Database errors reach
// the caller as the connection's exceptions.
class TDiaryGateway : public TInfoObjectGateway
{
public:
    TDiaryGateway() = delete;

    // Every column of the live entries dated ADate (entries store the date
    // at midnight; the date part of ADate is compared), in no set order.
    static IDataSetSourcePtr FindByDate(TkwDataSetType ADataSetType, TDateTime ADate);
    // The keys of those entries, in the order the reader delivers them;
    // empty when there are none.
    static QList<int> GetDiaryIDsOfDate(TDateTime ADate);
    // The distinct (year, month) pairs of the live entries, by year, then
    // month; empty when there are none.
    static TYearMonthPairDynArray GetDiaryYearMonthList();

    // The read view of diary entries.
    static QString DiaryTableName();
};
