#pragma once

class TDomainObject;

// Told of inserted, updated and deleted objects of the classes it observes;
// AObject is valid only during the call.
class IDomainObserver
{
public:
    virtual ~IDomainObserver() = default;
    virtual void DomainInserted(TDomainObject *AObject) = 0;
    virtual void DomainUpdated(TDomainObject *AObject) = 0;
    virtual void DomainDeleted(TDomainObject *AObject) = 0;
};
