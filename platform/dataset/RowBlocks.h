#pragma once

#include <cstddef>
#include <vector>

// Rows loaded in bulk are carved out of larger blocks instead of one heap
// allocation each. A block goes back to the heap once every row in it has
// been released (or when the owner is cleared); an empty block is kept for
// reuse by the next load, up to a small shared limit, so that reloading a
// data set finds its memory ready.
class TRowBlocks
{
public:
    TRowBlocks() = default;
    ~TRowBlocks();
    TRowBlocks(const TRowBlocks &) = delete;
    TRowBlocks &operator=(const TRowBlocks &) = delete;

    unsigned char *Allocate(std::size_t ASize);
    // A row handed out by Allocate is no longer used.
    void Release(const unsigned char *ARow);
    void Clear();

private:
    struct TBlock
    {
        unsigned char *Data;
        std::size_t Size;
        std::size_t Live;    // rows handed out and not released
    };
    // The first block that starts after AAddress.
    std::vector<TBlock>::iterator After(const unsigned char *AAddress);
    // Puts a block in its place by address; answers its index.
    std::size_t Insert(const TBlock &ABlock);
    // Back to the spare blocks or the heap.
    void Drop(const TBlock &ABlock);

    std::vector<TBlock> FBlocks;     // ordered by address
    std::size_t FCurrent = 0;        // index of the block being filled
    std::size_t FUsed = 0;           // bytes handed out from it
    bool FHasCurrent = false;
};
