/*
 * Walks a snapshot of an observer list taken at construction while checking the live list.
 * Observers removed during a notification are skipped, and ones added during it are not visited.
 */
#include "persistence/mapping/ObserversIterator.h"

#include "platform/core/Exception.h"

TObserversIterator::TObserversIterator(std::shared_ptr<const TObserverList> AList) : FList(std::move(AList))
{
    if (FList)
        FItems = *FList;
    First();
}

void TObserversIterator::First()
{
    FIndex = 0;
    SkipRemoved();
}

void TObserversIterator::Next()
{
    if (FIndex < FItems.size())
        ++FIndex;
    SkipRemoved();
}

bool TObserversIterator::IsDone() const
{
    return FIndex >= FItems.size();
}

TObserverRef TObserversIterator::CurrentItem() const
{
    CheckIndex(FIndex, FItems.size());
    return FItems.at(FIndex);
}

void TObserversIterator::SkipRemoved()
{
    // The index is tested first, so with a null list the snapshot is empty and FList is never
    // dereferenced.
    while (FIndex < FItems.size() && !FList->contains(FItems.at(FIndex)))
        ++FIndex;
}
