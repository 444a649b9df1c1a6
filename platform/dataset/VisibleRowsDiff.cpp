/*
 * Works out, for observers, one narrow change of the visible rows or else a whole change. Compare
 * finds the part that differs by trimming the common prefix and suffix of the before and after
 * lists. FromEdits reaches the same answer from the few edits the row store noted. In both, a
 * narrow change is kept only when no visible changed row exists other than the one already
 * reported; OtherChangedRowShows and ChangedInPlace check that.
 */
#include "platform/dataset/VisibleRowsDiff.h"

#include <algorithm>

namespace {

// The rows whose values changed that the observers can see now, other than
// AExcept (a row that is told anyway).
bool OtherChangedRowShows(const std::vector<quint32> &AAfter, const std::vector<quint32> &AChangedSlots,
                          const quint32 *AExceptBegin, const quint32 *AExceptEnd)
{
    // Each changed slot is searched in AAfter, so the cost is the number of rows times the number
    // of changed slots, which kMostChangedRows bounds.
    for (quint32 slot : AChangedSlots) {
        if (std::find(AExceptBegin, AExceptEnd, slot) != AExceptEnd)
            continue;
        if (std::find(AAfter.begin(), AAfter.end(), slot) != AAfter.end())
            return true;
    }
    return false;
}

// No row put in or taken out: the one changed row that shows, if any.
TVisibleRowsChange ChangedInPlace(const std::vector<quint32> &AAfter, const std::vector<quint32> &AChangedSlots)
{
    TVisibleRowsChange change;
    std::vector<quint32> shown;
    for (quint32 slot : AChangedSlots)
        if (std::find(shown.begin(), shown.end(), slot) == shown.end()
            && std::find(AAfter.begin(), AAfter.end(), slot) != AAfter.end())
            shown.push_back(slot);
    // When no changed row is visible, Kind stays vrcNone.
    if (shown.size() == 1) {
        change.Kind = TVisibleRowsChange::vrcChanged;
        change.Index = static_cast<int>(std::find(AAfter.begin(), AAfter.end(), shown.front()) - AAfter.begin());
    } else if (shown.size() > 1) {
        change.Kind = TVisibleRowsChange::vrcWhole;
    }
    return change;
}

// Many rows changed in place: told as a whole.
constexpr std::size_t kMostChangedRows = 32;

} // namespace

bool TVisibleRowsDiff::FromEdits(const std::vector<quint32> &AAfter, const std::vector<TVisibleRowEdit> &AEdits,
                                 const std::vector<quint32> &AChangedSlots, TVisibleRowsChange &AChange)
{
    const TVisibleRowsChange whole{TVisibleRowsChange::vrcWhole, -1, 0};
    // More than kMostChangedRows changed rows are told as a whole change without looking further.
    if (AChangedSlots.size() > kMostChangedRows) {
        AChange = whole;
        return true;
    }
    const quint32 *afterData = AAfter.data();
    if (AEdits.empty()) {
        AChange = ChangedInPlace(AAfter, AChangedSlots);
        return true;
    }
    if (AEdits.size() == 1 && AEdits[0].Delta > 0) {
        // This is the only edit, so Pos is already the row's index in AAfter.
        const int index = AEdits[0].Pos;
        AChange = OtherChangedRowShows(AAfter, AChangedSlots, afterData + index, afterData + index + 1)
                      ? whole
                      : TVisibleRowsChange{TVisibleRowsChange::vrcInserted, index, 1};
        return true;
    }
    if (AEdits.size() == 1) {
        // Nothing is excluded, because a removed row is no longer in AAfter.
        AChange = OtherChangedRowShows(AAfter, AChangedSlots, nullptr, nullptr)
                      ? whole
                      : TVisibleRowsChange{TVisibleRowsChange::vrcRemoved, AEdits[0].Pos, 1};
        return true;
    }
    // The only shape accepted from here on is a removal followed by an insert of the same slot.
    if (AEdits.size() != 2 || AEdits[0].Delta > 0 || AEdits[1].Delta < 0 || AEdits[0].Slot != AEdits[1].Slot)
        return false;
    // One row taken out and put back: in its place, or moved.
    int from = AEdits[0].Pos;
    int to = AEdits[1].Pos;
    if (from == to) {
        AChange = ChangedInPlace(AAfter, AChangedSlots);
        return true;
    }
    // Two neighbours that swapped places read as the upper one moved down,
    // as Compare reads them.
    if (from == to + 1)
        std::swap(from, to);
    // The excluded row is the one now at to. Example: removed at 1 and put in at 0 reads as from 0
    // to 1, and AAfter[1] is the neighbour that is reported as moved.
    AChange = OtherChangedRowShows(AAfter, AChangedSlots, afterData + to, afterData + to + 1)
                  ? whole
                  : TVisibleRowsChange{TVisibleRowsChange::vrcMoved, from, to};
    return true;
}

TVisibleRowsChange TVisibleRowsDiff::Compare(const std::vector<quint32> &ABefore, const std::vector<quint32> &AAfter,
                                             const std::vector<quint32> &AChangedSlots)
{
    if (AChangedSlots.size() > kMostChangedRows)
        return TVisibleRowsChange{TVisibleRowsChange::vrcWhole, -1, 0};
    const int before = static_cast<int>(ABefore.size());
    const int after = static_cast<int>(AAfter.size());
    const int shorter = std::min(before, after);
    int prefix = 0;
    while (prefix < shorter && ABefore[prefix] == AAfter[prefix])
        ++prefix;
    int suffix = 0;
    // The suffix may not overlap the prefix, so shorter - prefix bounds it. Example: before
    // {a,b,c,d} and after {a,x,b,c,d} give prefix 1, suffix 3, gone 0 and come 1, which is one row
    // inserted at 1.
    while (suffix < shorter - prefix && ABefore[before - 1 - suffix] == AAfter[after - 1 - suffix])
        ++suffix;
    const int gone = before - prefix - suffix;
    const int come = after - prefix - suffix;
    const quint32 *afterData = AAfter.data();

    if (gone == 0 && come == 0)
        return ChangedInPlace(AAfter, AChangedSlots);
    TVisibleRowsChange change;
    change.Kind = TVisibleRowsChange::vrcWhole;
    if (gone == 0) {
        if (OtherChangedRowShows(AAfter, AChangedSlots, afterData + prefix, afterData + prefix + come))
            return change;
        change.Kind = TVisibleRowsChange::vrcInserted;
        change.Index = prefix;
        change.Other = come;
        return change;
    }
    if (come == 0) {
        if (OtherChangedRowShows(AAfter, AChangedSlots, nullptr, nullptr))
            return change;
        change.Kind = TVisibleRowsChange::vrcRemoved;
        change.Index = prefix;
        change.Other = gone;
        return change;
    }
    // Unequal counts, or one row replaced by another (gone == come == 1), cannot be a single move.
    if (gone != come || gone < 2)
        return change;
    const int last = prefix + gone - 1;
    const auto beforeAt = ABefore.begin();
    const auto afterAt = AAfter.begin();
    int from = -1;
    int to = -1;
    // Example: before {a,b,c,d} and after {a,c,d,b} give prefix 1 and last 3, so b moved down from
    // 1 to 3 and c and d each moved up one.
    if (ABefore[prefix] == AAfter[last] && std::equal(beforeAt + prefix + 1, beforeAt + last + 1, afterAt + prefix)) {
        from = prefix;   // moved down
        to = last;
    } else if (ABefore[last] == AAfter[prefix]
               && std::equal(beforeAt + prefix, beforeAt + last, afterAt + prefix + 1)) {
        from = last;     // moved up
        to = prefix;
    }
    // A whole change when neither shape matched or when another changed row is visible.
    if (from < 0 || OtherChangedRowShows(AAfter, AChangedSlots, afterData + to, afterData + to + 1))
        return change;
    change.Kind = TVisibleRowsChange::vrcMoved;
    change.Index = from;
    change.Other = to;
    return change;
}
