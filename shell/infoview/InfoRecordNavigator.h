#pragma once

#include "platform/core/Delegate.h"

class IInfoRecordNavigator;

// Told that the records of a list changed (the list, its order or its
// focused record): the navigator whose list it is.
using TInfoRecordOnChangedEvent = TDelegate<void(IInfoRecordNavigator *ASender)>;

// Moving through a record list from a record editor: first, prior, next and
// last record. AKey is the record the caller shows; every move answers the
// key of the record moved to, or the null ID.
class IInfoRecordNavigator
{
public:
    virtual ~IInfoRecordNavigator() = default;
    // The database ID of the list's record type.
    virtual int GetInfoTypeID() = 0;
    virtual bool CanGoToFirstRecord(int AKey) = 0;
    virtual bool CanGoToPriorRecord(int AKey) = 0;
    virtual bool CanGoToNextRecord(int AKey) = 0;
    virtual bool CanGoToLastRecord(int AKey) = 0;
    virtual int GoToFirstRecord() = 0;
    virtual int GoToPriorRecord(int AKey) = 0;
    virtual int GoToNextRecord(int AKey) = 0;
    virtual int GoToLastRecord() = 0;
    // Listeners are called in the order they were added; the same method
    // may be added twice, and removing takes the first equal one.
    virtual void AddInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener) = 0;
    virtual void RemoveInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener) = 0;
};
