#pragma once

#include <QtCore/QList>

class TDomainClass;

// Told of recycle-bin moves and of deletions of many records by key.
class IDomainObserverEx
{
public:
    virtual ~IDomainObserverEx() = default;
    virtual void DeletedFlagChanged(const TDomainClass &ADomainClass, const QList<int> &AKeys,
                                    bool ANewDeletedFlag) = 0;
    virtual void RecordDeleted(const TDomainClass &ADomainClass, const QList<int> &AKeys) = 0;
};
