#include "platform/scheduler/SchedulerDayCellLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Day rectangles this close side by side carry one piece of a bar (cells
// keep a small margin inside their borders).
constexpr int AdjacentGap = 8;
constexpr double CellHalfSecond = 0.5 / 86400.0;

// The day number of a value, seconds rounded (23:59:59.9999 is the next day).
qint64 CellDayNumber(TDateTime AValue)
{
    return static_cast<qint64>(std::floor(AValue + CellHalfSecond));
}

// The first and the last day number an item covers.
void CellItemDays(const TcxSchedulerDayCellLayout::TItem &AItem, qint64 &AFirst, qint64 &ALast)
{
    AFirst = CellDayNumber(AItem.Start);
    const TDateTime finish = std::max(AItem.Finish, AItem.Start);
    ALast = CellDayNumber(finish);
    // Ending at midnight: the day before is its last.
    if (ALast > AFirst && finish + CellHalfSecond - static_cast<double>(ALast) < 2 * CellHalfSecond)
        --ALast;
    ALast = std::max(AFirst, ALast);
}

} // namespace

TDateTime TcxSchedulerDayCellLayout::FirstDay(const TItem &AItem)
{
    qint64 first, last;
    CellItemDays(AItem, first, last);
    return static_cast<TDateTime>(first);
}

TDateTime TcxSchedulerDayCellLayout::LastDay(const TItem &AItem)
{
    qint64 first, last;
    CellItemDays(AItem, first, last);
    return static_cast<TDateTime>(last);
}

bool TcxSchedulerDayCellLayout::IsBar(const TItem &AItem)
{
    qint64 first, last;
    CellItemDays(AItem, first, last);
    return AItem.AllDay || last > first;
}

TcxSchedulerDayCellLayout::TResult TcxSchedulerDayCellLayout::Calculate(const QList<TDay> &ADays,
                                                                        const QList<TItem> &AItems, int ALineHeight)
{
    TResult result;
    const int dayCount = static_cast<int>(ADays.size());
    result.HiddenCounts.fill(0, dayCount);
    if (dayCount == 0 || ALineHeight <= 0)
        return result;
    int *hidden = result.HiddenCounts.data();

    std::vector<qint64> dayNumbers(dayCount);
    std::vector<int> capacity(dayCount);
    bool contiguous = true;
    for (int i = 0; i < dayCount; ++i) {
        dayNumbers[i] = CellDayNumber(ADays[i].Date);
        capacity[i] = std::max(0, ADays[i].Rect.height() / ALineHeight);
        contiguous = contiguous && dayNumbers[i] == dayNumbers[0] + i;
    }
    // Lines taken per day (a day never needs more than its capacity), and the
    // first line still free on each.
    std::vector<std::vector<bool>> used(dayCount);
    for (int i = 0; i < dayCount; ++i)
        used[i].assign(capacity[i], false);
    std::vector<int> firstFree(dayCount, 0);

    // The first shown day at or after a day number, the last at or before it.
    auto fromIndex = [&](qint64 ADay) {
        if (contiguous)
            return static_cast<int>(std::clamp<qint64>(ADay - dayNumbers[0], 0, dayCount));
        return static_cast<int>(std::lower_bound(dayNumbers.cbegin(), dayNumbers.cend(), ADay) - dayNumbers.cbegin());
    };
    auto toIndex = [&](qint64 ADay) {
        if (contiguous)
            return static_cast<int>(std::clamp<qint64>(ADay - dayNumbers[0], -1, dayCount - 1));
        return static_cast<int>(std::upper_bound(dayNumbers.cbegin(), dayNumbers.cend(), ADay) - dayNumbers.cbegin()) - 1;
    };

    auto addPiece = [&](int AItem, bool ABar, int ALine, int AFrom, int ATo, qint64 AFirst, qint64 ALast) {
        TPiece piece;
        piece.Item = AItem;
        piece.Bar = ABar;
        const QRect &a = ADays[AFrom].Rect;
        const QRect &b = ADays[ATo].Rect;
        piece.Rect = QRect(QPoint(a.left(), a.top() + ALine * ALineHeight),
                           QPoint(b.right(), a.top() + (ALine + 1) * ALineHeight - 2));
        piece.ContinuesBefore = dayNumbers[AFrom] > AFirst;
        piece.ContinuesAfter = dayNumbers[ATo] < ALast;
        result.Pieces.append(piece);
    };

    const int itemCount = static_cast<int>(AItems.size());
    std::vector<qint64> firstDays(itemCount), lastDays(itemCount);
    std::vector<char> bars(itemCount);
    for (int i = 0; i < itemCount; ++i) {
        CellItemDays(AItems[i], firstDays[i], lastDays[i]);
        bars[i] = AItems[i].AllDay || lastDays[i] > firstDays[i];
    }

    // Bars first: the lowest line free on every day they cover; pieces are
    // the runs of shown days that sit side by side.
    for (int item = 0; item < itemCount; ++item) {
        if (!bars[item])
            continue;
        const int from = fromIndex(firstDays[item]);
        const int to = toIndex(lastDays[item]);
        if (from >= dayCount || to < 0 || from > to)
            continue;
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
        int runStart = -1;
        for (int d = from; d <= to; ++d) {
            const bool shown = line < capacity[d];
            if (shown)
                used[d][line] = true;
            else
                ++hidden[d];
            if (runStart >= 0) {
                const TDay &prev = ADays[d - 1];
                const bool adjacent = shown && dayNumbers[d] == dayNumbers[d - 1] + 1 &&
                                      ADays[d].Rect.top() == prev.Rect.top() &&
                                      std::abs(ADays[d].Rect.left() - prev.Rect.right() - 1) <= AdjacentGap;
                if (!adjacent) {
                    addPiece(item, true, line, runStart, d - 1, firstDays[item], lastDays[item]);
                    runStart = -1;
                }
            }
            if (shown && runStart < 0)
                runStart = d;
        }
        if (runStart >= 0)
            addPiece(item, true, line, runStart, to, firstDays[item], lastDays[item]);
    }

    // Then each day's own items, one per free line in start order.
    for (int d = 0; d < dayCount; ++d)
        while (firstFree[d] < capacity[d] && used[d][firstFree[d]])
            ++firstFree[d];
    for (int item = 0; item < itemCount; ++item) {
        if (bars[item])
            continue;
        const int d = fromIndex(firstDays[item]);
        if (d >= dayCount || dayNumbers[d] != firstDays[item])
            continue;
        if (firstFree[d] >= capacity[d]) {
            ++hidden[d];
            continue;
        }
        const int line = firstFree[d];
        used[d][line] = true;
        while (firstFree[d] < capacity[d] && used[d][firstFree[d]])
            ++firstFree[d];
        addPiece(item, false, line, d, d, firstDays[item], lastDays[item]);
    }
    return result;
}
