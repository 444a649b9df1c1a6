#include "platform/dataset/RowStore.h"

#include <algorithm>
#include <cstring>

#include <atomic>

namespace {
constexpr int kBookmarkSize = 8;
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
    for (TSlotRec &rec : FSlots) {
        if (rec.Data && !TRowLayout::InBlock(rec.Data))
            TRowLayout::Free(rec.Data);
    }
    FBlocks.Clear();
    FSlots.clear();
    FFreeSlots.clear();
    FOrder.clear();
    FView.clear();
    FViewPosValid = false;
}

std::size_t TRowStore::RowBytes() const
{
    std::size_t total = 0;
    for (quint32 slot : FOrder)
        total += FLayout.RowSize(FSlots[slot].Data);
    return total;
}

void TRowStore::SetUnfiltered()
{
    FFiltered = false;
    FView.clear();
    FView.shrink_to_fit();
    FViewPosValid = false;
}

void TRowStore::SetView(std::vector<quint32> AView)
{
    FFiltered = true;
    FView = std::move(AView);
    FViewPosValid = false;
}

void TRowStore::Append(quint32 ASlot, bool AVisible)
{
    FOrder.push_back(ASlot);
    if (FFiltered && AVisible)
        FView.push_back(ASlot);
    if (FViewPosValid) {
        if (!FFiltered || AVisible)
            FSlots[ASlot].VisiblePos = static_cast<qint32>(Visible().size() - 1);
        else
            FSlots[ASlot].VisiblePos = -1;
    }
}

int TRowStore::InsertAt(quint32 ASlot, int AOrderPos, bool AVisible)
{
    AOrderPos = std::clamp(AOrderPos, 0, static_cast<int>(FOrder.size()));
    FOrder.insert(FOrder.begin() + AOrderPos, ASlot);
    FViewPosValid = false;
    if (!FFiltered)
        return AOrderPos;
    if (!AVisible)
        return -1;
    // The view position: the visible rows that stand before it in Order.
    int viewPos = 0;
    std::size_t v = 0;
    for (int i = 0; i < AOrderPos && v < FView.size(); ++i) {
        if (FOrder[i] == FView[v]) {
            ++v;
            ++viewPos;
        }
    }
    FView.insert(FView.begin() + viewPos, ASlot);
    return viewPos;
}

int TRowStore::Unlink(quint32 ASlot, int AVisibleHint)
{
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
    if (FFiltered) {
        auto it = hinted ? FView.begin() + AVisibleHint : std::find(FView.begin(), FView.end(), ASlot);
        if (it != FView.end())
            FView.erase(it);
    }
    FViewPosValid = false;
    return pos;
}

void TRowStore::Remove(quint32 ASlot, int AVisibleHint)
{
    Unlink(ASlot, AVisibleHint);
    TSlotRec &rec = FSlots[ASlot];
    FreeData(rec.Data);
    rec.Data = nullptr;
    rec.Generation = 0;
    FFreeSlots.push_back(ASlot);
}

int TRowStore::OrderPos(quint32 ASlot) const
{
    if (!FFiltered) {
        const int pos = VisibleIndex(ASlot);
        if (pos >= 0)
            return pos;
    }
    auto it = std::find(FOrder.begin(), FOrder.end(), ASlot);
    return it == FOrder.end() ? -1 : static_cast<int>(it - FOrder.begin());
}

void TRowStore::RenumberVisible() const
{
    for (quint32 slot : FOrder)
        FSlots[slot].VisiblePos = -1;
    const std::vector<quint32> &visible = Visible();
    for (std::size_t i = 0; i < visible.size(); ++i)
        FSlots[visible[i]].VisiblePos = static_cast<qint32>(i);
    FViewPosValid = true;
}

int TRowStore::VisibleIndex(quint32 ASlot) const
{
    if (ASlot >= FSlots.size() || !FSlots[ASlot].Data)
        return -1;
    if (!FViewPosValid)
        RenumberVisible();
    return FSlots[ASlot].VisiblePos;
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
    if (slot >= FSlots.size() || !FSlots[slot].Data || FSlots[slot].Generation != generation)
        return false;
    ASlot = slot;
    return true;
}
