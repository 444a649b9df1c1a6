/*
 * Owns a data set's row data in numbered slots and keeps the row order, the filtered view and the
 * bookmarks over them. Rows enter through NewSlot and then Append or InsertAt, and leave through
 * Unlink or Remove. Each of these notes a shift, so VisibleIndex can correct a slot's cached
 * visible index without rescanning, and notes an edit for the watch. Anything that changes the
 * visible rows in another way first calls KeepWatchedRows, which copies the watched rows, and then
 * drops the cached indexes.
 */
#include "platform/dataset/RowStore.h"

#include <algorithm>
#include <cstring>

#include <atomic>

namespace {
// Four bytes of slot number followed by four bytes of generation, in the machine's byte order.
constexpr int kBookmarkSize = 8;
// Rows put in or taken out before the kept visible indexes are worked out anew.
constexpr std::size_t kMostShifts = 64;
// Rows put in or taken out while watching before the watched rows are copied.
constexpr std::size_t kMostWatchEdits = 16;
// Shared by every store, so that a bookmark neither finds a row of a reopened
// data set nor one of another data set.
std::atomic<quint32> g_nextGeneration{1};
}

TRowStore::TRowStore(TRowLayout ALayout) : FLayout(std::move(ALayout)) {}

TRowStore::~TRowStore()
{
    Clear();
}

quint32 TRowStore::NewSlot(unsigned char *AData)
{
    quint32 slot;
    if (!FFreeSlots.empty()) {
        slot = FFreeSlots.back();
        FFreeSlots.pop_back();
    } else {
        slot = static_cast<quint32>(FSlots.size());
        FSlots.emplace_back();
    }
    TSlotRec &rec = FSlots[slot];
    rec.Data = AData;
    // Generation 0 marks a freed slot, so when the counter wraps to 0 the next value is taken
    // instead.
    quint32 generation = g_nextGeneration.fetch_add(1);
    if (generation == 0)
        generation = g_nextGeneration.fetch_add(1);
    rec.Generation = generation;
    rec.VisiblePos = -1;
    return slot;
}

void TRowStore::FreeData(unsigned char *AData)
{
    if (!AData)
        return;
    // A row packed in a block goes back to FBlocks; any other row was allocated on its own.
    if (TRowLayout::InBlock(AData))
        FBlocks.Release(AData);
    else
        TRowLayout::Free(AData);
}

void TRowStore::ReplaceData(quint32 ASlot, unsigned char *AData)
{
    FreeData(FSlots[ASlot].Data);
    FSlots[ASlot].Data = AData;
}

void TRowStore::Clear()
{
    KeepWatchedRows();
    for (TSlotRec &rec : FSlots) {
        // Only rows allocated on their own are freed one by one here; FBlocks.Clear releases every
        // packed row at once.
        if (rec.Data && !TRowLayout::InBlock(rec.Data))
            TRowLayout::Free(rec.Data);
    }
    FBlocks.Clear();
    FSlots.clear();
    FFreeSlots.clear();
    FOrder.clear();
    FView.clear();
    ForgetVisiblePos();
}

std::size_t TRowStore::RowBytes() const
{
    std::size_t total = 0;
    // Counts only the rows in Order, so a slot taken out by Unlink and not freed is not counted.
    for (quint32 slot : FOrder)
        total += FLayout.RowSize(FSlots[slot].Data);
    return total;
}

void TRowStore::SetUnfiltered()
{
    KeepWatchedRows();
    FFiltered = false;
    FView.clear();
    FView.shrink_to_fit();
    ForgetVisiblePos();
}

void TRowStore::SetView(std::vector<quint32> AView)
{
    KeepWatchedRows();
    FFiltered = true;
    FView = std::move(AView);
    ForgetVisiblePos();
}

void TRowStore::Append(quint32 ASlot, bool AVisible)
{
    FOrder.push_back(ASlot);
    if (FFiltered && AVisible)
        FView.push_back(ASlot);
    // A hidden row in a filtered store changes nothing the watch sees; any other appended row
    // lands at the last visible index.
    if (!FFiltered || AVisible)
        NoteWatchedEdit(static_cast<int>(Visible().size()) - 1, 1, ASlot);
    // Appending at the end moves no other visible row, so no shift is noted. Only the new row's
    // own index is set, stamped with the current shift count.
    if (FViewPosValid) {
        if (!FFiltered || AVisible)
            FSlots[ASlot].VisiblePos = static_cast<qint32>(Visible().size() - 1);
        else
            FSlots[ASlot].VisiblePos = -1;
        FSlots[ASlot].PosStamp = static_cast<quint32>(FShifts.size());
    }
}

int TRowStore::InsertAt(quint32 ASlot, int AOrderPos, bool AVisible)
{
    // Out-of-range positions are clamped: -1 inserts first, and any large value appends.
    AOrderPos = std::clamp(AOrderPos, 0, static_cast<int>(FOrder.size()));
    FOrder.insert(FOrder.begin() + AOrderPos, ASlot);
    if (!FFiltered) {
        NoteShift(AOrderPos, 1, ASlot, AOrderPos);
        NoteWatchedEdit(AOrderPos, 1, ASlot);
        return AOrderPos;
    }
    if (!AVisible) {
        // A hidden row moves no visible row. Delta 0 records no shift and only marks the slot
        // hidden.
        NoteShift(-1, 0, ASlot, -1);
        return -1;
    }
    // The view position: the visible rows that stand before it in Order.
    int viewPos = 0;
    std::size_t v = 0;
    // View keeps Order's order, so matching it step by step while walking Order up to AOrderPos
    // counts the visible rows before the new row; ASlot itself is never reached. Example: Order
    // {4,5,6,9,7} with View {5,7} and slot 9 at position 3 gives viewPos 1.
    for (int i = 0; i < AOrderPos && v < FView.size(); ++i) {
        if (FOrder[i] == FView[v]) {
            ++v;
            ++viewPos;
        }
    }
    FView.insert(FView.begin() + viewPos, ASlot);
    NoteShift(viewPos, 1, ASlot, viewPos);
    NoteWatchedEdit(viewPos, 1, ASlot);
    return viewPos;
}

int TRowStore::Unlink(quint32 ASlot, int AVisibleHint)
{
    // The hint is used only when the visible row at that index really is ASlot. When unfiltered,
    // that index is also the Order position.
    const bool hinted = AVisibleHint >= 0 && AVisibleHint < VisibleCount() && Visible()[AVisibleHint] == ASlot;
    int pos = -1;
    if (hinted && !FFiltered) {
        pos = AVisibleHint;
    } else {
        auto it = std::find(FOrder.begin(), FOrder.end(), ASlot);
        if (it != FOrder.end())
            pos = static_cast<int>(it - FOrder.begin());
    }
    if (pos >= 0)
        FOrder.erase(FOrder.begin() + pos);
    // Unfiltered, the visible index is the Order position. Filtered, it is looked up in View and
    // stays -1 when the row was hidden.
    int visiblePos = FFiltered ? -1 : pos;
    if (FFiltered) {
        auto it = hinted ? FView.begin() + AVisibleHint : std::find(FView.begin(), FView.end(), ASlot);
        if (it != FView.end()) {
            visiblePos = static_cast<int>(it - FView.begin());
            FView.erase(it);
        }
    }
    NoteShift(visiblePos, visiblePos >= 0 ? -1 : 0, ASlot, -1);
    if (visiblePos >= 0)
        NoteWatchedEdit(visiblePos, -1, ASlot);
    return pos;
}

void TRowStore::Remove(quint32 ASlot, int AVisibleHint)
{
    Unlink(ASlot, AVisibleHint);
    TSlotRec &rec = FSlots[ASlot];
    FreeData(rec.Data);
    rec.Data = nullptr;
    // Null Data and generation 0 make SlotOf refuse every old bookmark of this slot.
    rec.Generation = 0;
    FFreeSlots.push_back(ASlot);
}

int TRowStore::OrderPos(quint32 ASlot) const
{
    if (!FFiltered) {
        // Unfiltered, Order is the visible list, so the cached visible index avoids a linear
        // search.
        const int pos = VisibleIndex(ASlot);
        if (pos >= 0)
            return pos;
    }
    auto it = std::find(FOrder.begin(), FOrder.end(), ASlot);
    return it == FOrder.end() ? -1 : static_cast<int>(it - FOrder.begin());
}

void TRowStore::RenumberVisible() const
{
    // Also resets the slots a filter hides, which the loop below never reaches.
    for (quint32 slot : FOrder) {
        FSlots[slot].VisiblePos = -1;
        FSlots[slot].PosStamp = 0;
    }
    const std::vector<quint32> &visible = Visible();
    for (std::size_t i = 0; i < visible.size(); ++i)
        FSlots[visible[i]].VisiblePos = static_cast<qint32>(i);
    FShifts.clear();
    FViewPosValid = true;
}

void TRowStore::ForgetVisiblePos()
{
    FViewPosValid = false;
    FShifts.clear();
}

void TRowStore::NoteShift(int APos, int ADelta, quint32 ASlot, int ASlotPos)
{
    if (FViewPosValid && ADelta != 0) {
        // Past kMostShifts entries the cache is dropped, which bounds the replay in VisibleIndex.
        if (FShifts.size() < kMostShifts)
            FShifts.push_back(TShift{APos, ADelta});
        else
            ForgetVisiblePos();
    }
    FSlots[ASlot].VisiblePos = ASlotPos;
    FSlots[ASlot].PosStamp = static_cast<quint32>(FShifts.size());
}

int TRowStore::VisibleIndex(quint32 ASlot) const
{
    if (ASlot >= FSlots.size() || !FSlots[ASlot].Data)
        return -1;
    if (!FViewPosValid)
        RenumberVisible();
    const TSlotRec &rec = FSlots[ASlot];
    // A row is shown or hidden only by InsertAt, Unlink or a new view (which
    // renumbers every row), so a row kept as hidden is hidden.
    if (rec.VisiblePos < 0 || rec.PosStamp == FShifts.size())
        return rec.VisiblePos;
    int pos = rec.VisiblePos;
    // Replays only the shifts made after the stamp. Example: index 5 with shifts {2,+1} then
    // {3,-1}; 5 >= 2 gives 6, and 6 > 3 gives 5. An insert at Pos moves the row at Pos, but a
    // removal at Pos does not, because that row is gone.
    for (std::size_t i = rec.PosStamp; i < FShifts.size(); ++i) {
        const TShift &shift = FShifts[i];
        if (shift.Delta > 0 ? pos >= shift.Pos : pos > shift.Pos)
            pos += shift.Delta;
    }
    const std::vector<quint32> &visible = Visible();
    // When the replayed index does not land on ASlot, every index is rebuilt and the fresh one is
    // returned.
    if (pos < 0 || pos >= static_cast<int>(visible.size()) || visible[pos] != ASlot) {
        RenumberVisible();
        return rec.VisiblePos;
    }
    rec.VisiblePos = pos;
    rec.PosStamp = static_cast<quint32>(FShifts.size());
    return pos;
}

void TRowStore::WatchVisible()
{
    FWatching = true;
    FWatchCopied = false;
    FWatchEdits.clear();
    // Swapping with an empty vector releases the memory, which clear would keep.
    std::vector<quint32>().swap(FWatchedRows);
}

void TRowStore::StopWatching()
{
    FWatching = false;
    FWatchCopied = false;
    FWatchEdits.clear();
    std::vector<quint32>().swap(FWatchedRows);
}

std::vector<quint32> TRowStore::WatchedRows() const
{
    if (FWatchCopied)
        return FWatchedRows;
    std::vector<quint32> rows = Visible();
    // Undoes the edits newest first: an insert is undone by erasing at its Pos, and a removal by
    // putting its slot back at its Pos.
    for (auto it = FWatchEdits.rbegin(); it != FWatchEdits.rend(); ++it) {
        if (it->Delta > 0)
            rows.erase(rows.begin() + it->Pos);
        else
            rows.insert(rows.begin() + it->Pos, it->Slot);
    }
    return rows;
}

bool TRowStore::WatchedEdits(std::vector<TVisibleRowEdit> &AEdits) const
{
    if (!FWatching || FWatchCopied)
        return false;
    AEdits = FWatchEdits;
    return true;
}

void TRowStore::NoteWatchedEdit(int APos, int ADelta, quint32 ASlot)
{
    if (!FWatching || FWatchCopied)
        return;
    FWatchEdits.push_back(TVisibleRowEdit{APos, ADelta, ASlot});
    // Beyond kMostWatchEdits, the rows are copied instead, and WatchedEdits then answers false.
    if (FWatchEdits.size() > kMostWatchEdits)
        KeepWatchedRows();
}

void TRowStore::KeepWatchedRows()
{
    if (!FWatching || FWatchCopied)
        return;
    FWatchedRows = WatchedRows();
    FWatchCopied = true;
    FWatchEdits.clear();
}

TBookmark TRowStore::BookmarkOf(quint32 ASlot) const
{
    TBookmark bookmark(kBookmarkSize, Qt::Uninitialized);
    const quint32 generation = FSlots[ASlot].Generation;
    std::memcpy(bookmark.data(), &ASlot, 4);
    std::memcpy(bookmark.data() + 4, &generation, 4);
    return bookmark;
}

bool TRowStore::SlotOf(const TBookmark &ABookmark, quint32 &ASlot) const
{
    if (ABookmark.size() != kBookmarkSize)
        return false;
    quint32 slot, generation;
    std::memcpy(&slot, ABookmark.constData(), 4);
    std::memcpy(&generation, ABookmark.constData() + 4, 4);
    // A freed slot (null Data) or one used again since (a different generation) finds no row.
    if (slot >= FSlots.size() || !FSlots[slot].Data || FSlots[slot].Generation != generation)
        return false;
    ASlot = slot;
    return true;
}
