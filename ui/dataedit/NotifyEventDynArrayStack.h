#pragma once

#include "platform/core/Delegate.h"
#include "platform/core/TObject.h"

#include <QtCore/QList>

// A stack of arrays of method pointers: one array of saved handlers per
// call that detached them.
class TNotifyEventDynArrayStack : public TObject
{
public:
    void Push(const QList<TMethod> &AArray) { FArrays.append(AArray); }
    // The last array pushed (the stack shrinks by one); an empty array,
    // with a warning, when the stack is empty.
    QList<TMethod> Pop();
    bool IsEmpty() const { return FArrays.isEmpty(); }
    int Count() const { return int(FArrays.size()); }

private:
    QList<QList<TMethod>> FArrays;
};
