#include "platform/scheduler/SchedulerDayCellLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Day rectangles this close side by side carry one piece of a bar (cells
// keep a small margin inside their borders).
constexpr int AdjacentGap = 8;

// The date of a value, seconds rounded (23:59:59.9999 is the next day).
TDateTime CellDateOf(TDateTime AValue)
{
    constexpr double second = 1.0 / 86400.0;
    return std::floor(std::round(AValue / second) * second);
}

} // namespace

TDateTime TcxSchedulerDayCellLayout::FirstDay(const TItem &AItem)
{
    return CellDateOf(AItem.Start);
}

TDateTime TcxSchedulerDayCellLayout::LastDay(const TItem &AItem)
{
    const TDateTime first = FirstDay(AItem);
    const TDateTime finish = std::max(AItem.Finish, AItem.Start);
    TDateTime last = CellDateOf(finish);
    if (last > first && std::fabs(finish - last) < 0.5 / 86400.0)
        last -= 1;   // ends at midnight: the day before is its last
    return std::max(first, last);
}

bool TcxSchedulerDayCellLayout::IsBar(const TItem &AItem)
{
    return AItem.AllDay || LastDay(AItem) > FirstDay(AItem);
}

TcxSchedulerDayCellLayout::TResult TcxSchedulerDayCellLayout::Calculate(const QList<TDay> &ADays,
                                                                        const QList<TItem> &AItems, int ALineHeight)
{
    TResult result;
    const int dayCount = static_cast<int>(ADays.size());
    result.HiddenCounts.fill(0, dayCount);
    if (dayCount == 0 || ALineHeight <= 0)
        return result;

    std::vector<int> capacity(dayCount);
    for (int i = 0; i < dayCount; ++i)
        capacity[i] = std::max(0, ADays[i].Rect.height() / ALineHeight);
    // Lines taken per day; a day never needs more than its capacity.
    std::vector<std::vector<bool>> used(dayCount);
    for (int i = 0; i < dayCount; ++i)
        used[i].assign(capacity[i], false);

    auto dayIndex = [&](TDateTime ADate, bool AFromBelow) {
        // The first day at or after the date (AFromBelow) or the last at or before it.
        auto it = std::lower_bound(ADays.cbegin(), ADays.cend(), ADate,
                                   [](const TDay &ADay, TDateTime AValue) { return ADay.Date < AValue - 0.5; });
        int index = static_cast<int>(it - ADays.cbegin());
        if (AFromBelow)
            return index;
        if (index < dayCount && std::fabs(ADays[index].Date - ADate) < 0.5)
            return index;
        return index - 1;
    };

    auto place = [&](int AItem, bool ABar) {
        const TItem &item = AItems[AItem];
        const TDateTime first = FirstDay(item);
        const TDateTime last = LastDay(item);
        const int from = dayIndex(first, true);
        const int to = dayIndex(last, false);
        if (from >= dayCount || to < 0 || from > to)
            return;
        // The lowest line free on every day it covers within the days' capacity.
        int maxCapacity = 0;
        for (int d = from; d <= to; ++d)
            maxCapacity = std::max(maxCapacity, capacity[d]);
        int line = 0;
        for (; line < maxCapacity; ++line) {
            bool free = true;
            for (int d = from; d <= to && free; ++d)
                free = line >= capacity[d] || !used[d][line];
            if (free)
                break;
        }
        // Pieces: runs of shown days that sit side by side.
        int runStart = -1;
        auto closeRun = [&](int ARunEnd) {
            if (runStart < 0)
                return;
            TPiece piece;
            piece.Item = AItem;
            piece.Bar = ABar;
            const QRect &a = ADays[runStart].Rect;
            const QRect &b = ADays[ARunEnd].Rect;
            piece.Rect = QRect(QPoint(a.left(), a.top() + line * ALineHeight),
                               QPoint(b.right(), a.top() + (line + 1) * ALineHeight - 2));
            piece.ContinuesBefore = ADays[runStart].Date > first + 0.5;
            piece.ContinuesAfter = ADays[ARunEnd].Date < last - 0.5;
            result.Pieces.append(piece);
            runStart = -1;
        };
        for (int d = from; d <= to; ++d) {
            const bool shown = line < capacity[d];
            if (shown)
                used[d][line] = true;
            else
                ++result.HiddenCounts[d];
            if (runStart >= 0) {
                const TDay &prev = ADays[d - 1];
                const bool adjacent = shown && std::fabs(ADays[d].Date - prev.Date - 1) < 0.5 &&
                                      ADays[d].Rect.top() == prev.Rect.top() &&
                                      std::abs(ADays[d].Rect.left() - prev.Rect.right() - 1) <= AdjacentGap;
                if (!adjacent)
                    closeRun(d - 1);
            }
            if (shown && runStart < 0)
                runStart = d;
        }
        closeRun(to);
    };

    for (int i = 0; i < AItems.size(); ++i)
        if (IsBar(AItems[i]))
            place(i, true);
    for (int i = 0; i < AItems.size(); ++i)
        if (!IsBar(AItems[i]))
            place(i, false);
    return result;
}
