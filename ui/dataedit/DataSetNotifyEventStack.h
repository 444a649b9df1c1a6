#pragma once

#include "platform/core/TObject.h"
#include "platform/dataset/DataSet.h"

#include <QtCore/QList>

// A stack of single data-set event handlers: the handler detached by each
// suspending call, given back by the matching resuming call.
class TDataSetNotifyEventStack : public TObject
{
public:
    void Push(const TDataSetNotifyEvent &AEvent) { FEvents.append(AEvent); }
    // The last handler pushed; an empty handler, with a warning, when the
    // stack is empty.
    TDataSetNotifyEvent Pop();
    bool IsEmpty() const { return FEvents.isEmpty(); }
    int Count() const { return int(FEvents.size()); }

private:
    QList<TDataSetNotifyEvent> FEvents;
};
