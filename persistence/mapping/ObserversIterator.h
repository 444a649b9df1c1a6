#pragma once

#include "persistence/mapping/DomainObserver.h"
#include "persistence/mapping/DomainObserverEx.h"

#include <QtCore/QList>

#include <memory>
#include <variant>

// One registered observer: a plain interface pointer, never owned.
using TObserverRef = std::variant<IDomainObserver *, IDomainObserverEx *>;
// The observers of one subject, in registration order.
using TObserverList = QList<TObserverRef>;

// Walks the observers of one subject for one announcement.
class IObserversIterator
{
public:
    virtual ~IObserversIterator() = default;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool IsDone() const = 0;
    // EArgumentOutOfRangeException when IsDone.
    virtual TObserverRef CurrentItem() const = 0;
};

// The iterator of an announcement. It visits the observers listed when it
// was made, in their order, and passes over every one that is no longer
// listed when its turn comes. So an observer may remove itself (or another
// observer) while it is being called: the removed ones are not called any
// more, and every other observer is still called in this announcement.
// Observers added during the announcement are not called in it.
class TObserversIterator final : public IObserversIterator
{
public:
    // AList: the live list (nullptr: nothing to visit).
    explicit TObserversIterator(std::shared_ptr<const TObserverList> AList);

    void First() override;
    void Next() override;
    bool IsDone() const override;
    TObserverRef CurrentItem() const override;

private:
    void SkipRemoved();

    std::shared_ptr<const TObserverList> FList;
    TObserverList FItems;  // the observers listed when the iterator was made
    qsizetype FIndex = 0;
};
