#pragma once

#include <memory>

class TDomainObject;

// A saved state of a domain object's row.
class IDomainMemento
{
public:
    virtual ~IDomainMemento() = default;
    virtual void RestoreTo(TDomainObject *AObject) = 0;
};
using IDomainMementoPtr = std::shared_ptr<IDomainMemento>;
