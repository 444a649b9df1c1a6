#pragma once

#include "persistence/domain/DomainMemento.h"

#include <memory>

class TDomainObject;

// The memento of a domain object: an offline clone taken when it was made.
// RestoreTo copies the clone's row values back into the object's row.
class TDomainMemento final : public IDomainMemento
{
public:
    explicit TDomainMemento(std::unique_ptr<TDomainObject> AState);
    ~TDomainMemento() override;

    void RestoreTo(TDomainObject *AObject) override;

    const TDomainObject *State() const { return FState.get(); }

private:
    std::unique_ptr<TDomainObject> FState;
};
