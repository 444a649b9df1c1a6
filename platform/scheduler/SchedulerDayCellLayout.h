#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QRect>

// Places items into day cells, as the week, month and year views show them:
// items that are all-day or reach over several days as bars across
// neighbouring cells, then each day's other items one per line in start
// order. A bar keeps one line over all its days, so bars do not cross. A
// day shows as many lines as its cell holds; what does not fit is counted
// for the day's "more" button.
class TcxSchedulerDayCellLayout
{
public:
    struct TItem
    {
        TDateTime Start = 0;
        TDateTime Finish = 0;
        bool AllDay = false;
    };

    struct TDay
    {
        TDateTime Date = 0;   // 00:00
        QRect Rect;           // where its lines go (under its caption)
    };

    struct TPiece
    {
        int Item = -1;              // index into the items
        QRect Rect;
        bool Bar = false;           // all-day or over several days
        bool ContinuesBefore = false;
        bool ContinuesAfter = false;
    };

    struct TResult
    {
        QList<TPiece> Pieces;       // bars first, then the lines of single days
        QList<int> HiddenCounts;    // per day: items that did not fit
    };

    TcxSchedulerDayCellLayout() = delete;

    // The days in date order (each once; gaps allowed); the items in start
    // order. ALineHeight: the height of one line, gap included.
    static TResult Calculate(const QList<TDay> &ADays, const QList<TItem> &AItems, int ALineHeight);

    // The first and the last day an item covers: a finish at midnight ends
    // on the day before (unless the item has no length).
    static TDateTime FirstDay(const TItem &AItem);
    static TDateTime LastDay(const TItem &AItem);
    static bool IsBar(const TItem &AItem);
};
