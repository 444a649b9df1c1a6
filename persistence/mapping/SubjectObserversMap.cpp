/*
 * Keeps one shared list of observer pointers per subject name. Registering appends an observer at
 * most once, unregistering removes it and drops the subject's entry once its list is empty.
 * GetIterator hands the same shared list to the iterator, so a list erased from the map during an
 * announcement stays alive until that iterator is gone.
 */
#include "persistence/mapping/SubjectObserversMap.h"

namespace {

// Checks whichever pointer alternative is held; a null pointer of either kind counts as null.
bool IsNullObserver(const TObserverRef &AObserver)
{
    return std::visit([](auto *AObserverPtr) { return AObserverPtr == nullptr; }, AObserver);
}

} // namespace

void TSubjectObserversMap::RegisterObserver(const QString &ASubject, const TObserverRef &AObserver, bool ARegister)
{
    if (IsNullObserver(AObserver))
        return;
    auto it = FLists.find(ASubject);
    if (ARegister) {
        if (it == FLists.end())
            it = FLists.insert(ASubject, std::make_shared<TObserverList>());
        // The contains test keeps each observer listed once, so one unregistration removes it even
        // after repeated registrations.
        if (!(*it)->contains(AObserver))
            (*it)->append(AObserver);
        return;
    }
    if (it == FLists.end())
        return;
    (*it)->removeOne(AObserver);
    // A running iterator keeps its own reference to the list.
    if ((*it)->isEmpty())
        FLists.erase(it);
}

bool TSubjectObserversMap::IsRegistered(const QString &ASubject, const TObserverRef &AObserver) const
{
    const auto it = FLists.constFind(ASubject);
    return it != FLists.cend() && (*it)->contains(AObserver);
}

int TSubjectObserversMap::ObserverCount(const QString &ASubject) const
{
    const auto it = FLists.constFind(ASubject);
    return it == FLists.cend() ? 0 : static_cast<int>((*it)->size());
}

std::unique_ptr<IObserversIterator> TSubjectObserversMap::GetIterator(const QString &ASubject) const
{
    const auto it = FLists.constFind(ASubject);
    return std::make_unique<TObserversIterator>(it == FLists.cend() ? nullptr : *it);
}
