#pragma once

#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/RowBlocks.h"
#include "platform/dataset/RowLayout.h"
#include "platform/dataset/VisibleRowsDiff.h"

#include <cstddef>
#include <vector>

// The stored rows of a data set. Every row lives in a slot whose number and
// generation make its bookmark: a slot freed and used again gets a new
// generation, so an old bookmark never finds a newer row. Order holds every
// row in the data set's order; the visible rows are Order itself, or, while
// a filter is in place, the subsequence View.
class TRowStore
{
public:
    explicit TRowStore(TRowLayout ALayout);
    ~TRowStore();
    TRowStore(const TRowStore &) = delete;
    TRowStore &operator=(const TRowStore &) = delete;

    const TRowLayout &Layout() const { return FLayout; }
    // Where rows loaded in bulk are packed.
    TRowBlocks *Blocks() { return &FBlocks; }

    // --- Slots
    quint32 NewSlot(unsigned char *AData);
    const unsigned char *Data(quint32 ASlot) const { return FSlots[ASlot].Data; }
    // Puts another block in a slot (freeing the old one); the bookmark stays.
    void ReplaceData(quint32 ASlot, unsigned char *AData);
    void Clear();
    std::size_t RowBytes() const;

    // --- Order and visible rows
    const std::vector<quint32> &Order() const { return FOrder; }
    std::vector<quint32> &MutableOrder()
    {
        KeepWatchedRows();
        ForgetVisiblePos();
        return FOrder;
    }
    const std::vector<quint32> &Visible() const { return FFiltered ? FView : FOrder; }
    int VisibleCount() const { return static_cast<int>(Visible().size()); }
    quint32 VisibleSlot(int AIndex) const { return Visible()[AIndex]; }
    const unsigned char *VisibleData(int AIndex) const { return FSlots[Visible()[AIndex]].Data; }
    bool Filtered() const { return FFiltered; }
    // Filtering off: every row visible. On: the given rows (in Order's order).
    void SetUnfiltered();
    void SetView(std::vector<quint32> AView);

    // Appends a row at the end of Order (and of View when AVisible and filtered).
    void Append(quint32 ASlot, bool AVisible);
    // Puts a row into Order at AOrderPos and, when AVisible and filtered, into View
    // at its place; answers its visible index, -1 when hidden.
    int InsertAt(quint32 ASlot, int AOrderPos, bool AVisible);
    // Takes a row out of Order and View and frees its slot.
    void Remove(quint32 ASlot, int AVisibleHint = -1);
    // Takes a row out of Order and View, keeping the slot; answers its former
    // Order position. AVisibleHint: its visible index when known, else -1.
    int Unlink(quint32 ASlot, int AVisibleHint = -1);
    int OrderPos(quint32 ASlot) const;
    // Visible index of a slot, -1 when hidden or freed.
    int VisibleIndex(quint32 ASlot) const;

    // --- Watching the visible rows
    // Keeps the visible rows as they stand for WatchedRows. Rows put in or
    // taken out one at a time are only noted; the rows are copied when they
    // change in another way.
    void WatchVisible();
    void StopWatching();
    bool Watching() const { return FWatching; }
    // The visible rows when watching began.
    std::vector<quint32> WatchedRows() const;
    // The rows put in and taken out since watching began, in their order;
    // false when the visible rows changed in another way too.
    bool WatchedEdits(std::vector<TVisibleRowEdit> &AEdits) const;

    // --- Bookmarks
    TBookmark BookmarkOf(quint32 ASlot) const;
    // The slot of a bookmark whose row still exists.
    bool SlotOf(const TBookmark &ABookmark, quint32 &ASlot) const;

private:
    struct TSlotRec
    {
        unsigned char *Data = nullptr;
        quint32 Generation = 0;
        // The visible index when FShifts had PosStamp entries (-1: hidden).
        mutable qint32 VisiblePos = -1;
        mutable quint32 PosStamp = 0;
    };
    // A visible row put in (Delta 1: the rows from Pos on move one down) or
    // taken out (Delta -1: the rows after Pos move one up).
    struct TShift
    {
        qint32 Pos;
        qint32 Delta;
    };
    void RenumberVisible() const;
    void ForgetVisiblePos();
    // Notes a visible row put in or taken out at APos, so that the kept
    // visible indexes stay usable; ASlot's own index is set to ASlotPos.
    void NoteShift(int APos, int ADelta, quint32 ASlot, int ASlotPos);
    // Notes a visible row put in or taken out for the watch.
    void NoteWatchedEdit(int APos, int ADelta, quint32 ASlot);
    // Copies the watched rows before the visible rows change in another way.
    void KeepWatchedRows();
    void FreeData(unsigned char *AData);

    TRowLayout FLayout;
    TRowBlocks FBlocks;
    std::vector<TSlotRec> FSlots;
    std::vector<quint32> FFreeSlots;
    std::vector<quint32> FOrder;
    std::vector<quint32> FView;
    mutable std::vector<TShift> FShifts;
    bool FWatching = false;
    bool FWatchCopied = false;
    std::vector<TVisibleRowEdit> FWatchEdits;
    std::vector<quint32> FWatchedRows;
    bool FFiltered = false;
    mutable bool FViewPosValid = false;
};
