#pragma once

#include "persistence/mapping/ObserversIterator.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>

// Subject name (a domain class name, case-sensitive) to the observers
// registered for it, in registration order. The observers are not owned.
class TSubjectObserversMap
{
public:
    TSubjectObserversMap() = default;
    TSubjectObserversMap(const TSubjectObserversMap &) = delete;
    TSubjectObserversMap &operator=(const TSubjectObserversMap &) = delete;

    // ARegister: adds the observer unless it is listed; else removes it when
    // it is listed. A null observer changes nothing.
    void RegisterObserver(const QString &ASubject, const TObserverRef &AObserver, bool ARegister);
    bool IsRegistered(const QString &ASubject, const TObserverRef &AObserver) const;
    int ObserverCount(const QString &ASubject) const;
    // An iterator over the subject's observers (an empty one when there are none).
    std::unique_ptr<IObserversIterator> GetIterator(const QString &ASubject) const;

private:
    // Lists are shared with running iterators, which read them live.
    QHash<QString, std::shared_ptr<TObserverList>> FLists;
};
