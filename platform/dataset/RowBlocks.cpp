/*
 * Hands out row memory from 64 KiB blocks, and gives an oversized row a block of its exact size.
 * FBlocks is kept sorted by address so that Release can find a row's block by binary search. Each
 * block counts its live rows, and a block whose count drops to zero is dropped unless it is still
 * being filled. Dropped standard-size blocks go to a process-wide spare list, guarded by a mutex
 * and capped at kSpareLimit, and NewBlock takes from that list before calling malloc.
 */
#include "platform/dataset/RowBlocks.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <new>
#include <vector>

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
// Rows above this size get a block of their own.
constexpr std::size_t kLargeRow = kBlockSize / 4;
// Empty blocks kept for the next load, shared by every data set.
constexpr std::size_t kSpareLimit = 64;

struct TSpareBlocks
{
    std::mutex Lock;
    std::vector<unsigned char *> Blocks;
};

// Never destroyed: a data set may still be freed during static destruction.
TSpareBlocks &Spare()
{
    static TSpareBlocks *spare = new TSpareBlocks;
    return *spare;
}

unsigned char *NewBlock(std::size_t ASize)
{
    // Only standard-size blocks are reused; a large row always gets a fresh malloc of its exact
    // size.
    if (ASize == kBlockSize) {
        TSpareBlocks &spare = Spare();
        std::lock_guard<std::mutex> lock(spare.Lock);
        if (!spare.Blocks.empty()) {
            unsigned char *block = spare.Blocks.back();
            spare.Blocks.pop_back();
            return block;
        }
    }
    auto *block = static_cast<unsigned char *>(std::malloc(ASize));
    if (!block)
        throw std::bad_alloc();
    return block;
}

} // namespace

TRowBlocks::~TRowBlocks()
{
    Clear();
}

unsigned char *TRowBlocks::Allocate(std::size_t ASize)
{
    if (FBlocks.size() == FBlocks.capacity())
        FBlocks.reserve(FBlocks.size() * 2 + 8);   // a new block can always be recorded
    if (ASize > kLargeRow) {
        unsigned char *data = NewBlock(ASize);
        // Live starts at 1 for the single row. When the block lands at or before the current one
        // by address, the current index shifts: current 2, new block at 1, current becomes 3.
        if (Insert(TBlock{data, ASize, 1}) <= FCurrent && FHasCurrent)
            ++FCurrent;
        return data;
    }
    if (!FHasCurrent || FUsed + ASize > FBlocks[FCurrent].Size) {
        // The space left in a full current block is abandoned. The block is freed now if all its
        // rows are already released; otherwise it waits for its last Release.
        if (FHasCurrent && FBlocks[FCurrent].Live == 0) {
            Drop(FBlocks[FCurrent]);
            FBlocks.erase(FBlocks.begin() + static_cast<std::ptrdiff_t>(FCurrent));
            FHasCurrent = false;
        }
        // The erase comes first, so FCurrent is taken from Insert's answer rather than adjusted.
        FCurrent = Insert(TBlock{NewBlock(kBlockSize), kBlockSize, 0});
        FHasCurrent = true;
        FUsed = 0;
    }
    TBlock &block = FBlocks[FCurrent];
    unsigned char *row = block.Data + FUsed;
    FUsed += ASize;
    ++block.Live;
    return row;
}

void TRowBlocks::Release(const unsigned char *ARow)
{
    // The block starting at or before the row.
    auto it = After(ARow);
    // An address below every block belongs to no block here and is ignored.
    if (it == FBlocks.begin())
        return;
    --it;
    if (--it->Live > 0)
        return;
    const std::size_t index = static_cast<std::size_t>(it - FBlocks.begin());
    // The block being filled is rewound and kept, not freed.
    if (FHasCurrent && index == FCurrent) {
        FUsed = 0;   // still being filled: start it again
        return;
    }
    Drop(*it);
    FBlocks.erase(it);
    // Erasing a block that lies before the current one shifts the current index down by one.
    if (FHasCurrent && index < FCurrent)
        --FCurrent;
}

std::vector<TRowBlocks::TBlock>::iterator TRowBlocks::After(const unsigned char *AAddress)
{
    // std::less gives a total order even for pointers into separate allocations, which the
    // built-in < does not promise.
    return std::upper_bound(FBlocks.begin(), FBlocks.end(), AAddress, [](const unsigned char *A, const TBlock &B) {
        return std::less<const unsigned char *>()(A, B.Data);
    });
}

std::size_t TRowBlocks::Insert(const TBlock &ABlock)
{
    auto it = FBlocks.insert(After(ABlock.Data), ABlock);
    return static_cast<std::size_t>(it - FBlocks.begin());
}

void TRowBlocks::Clear()
{
    // Every block goes through Drop, so up to the limit become spares. Any row still handed out is
    // invalid afterwards.
    for (const TBlock &block : FBlocks)
        Drop(block);
    FBlocks.clear();
    FHasCurrent = false;
    FCurrent = 0;
    FUsed = 0;
}

void TRowBlocks::Drop(const TBlock &ABlock)
{
    // A block returns to the spare list only if it has the standard size and the list holds fewer
    // than kSpareLimit blocks; otherwise it is freed.
    if (ABlock.Size == kBlockSize) {
        TSpareBlocks &spare = Spare();
        std::lock_guard<std::mutex> lock(spare.Lock);
        if (spare.Blocks.size() < kSpareLimit) {
            spare.Blocks.push_back(ABlock.Data);
            return;
        }
    }
    std::free(ABlock.Data);
}
