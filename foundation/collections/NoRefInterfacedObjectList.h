#pragma once

#include "foundation/collections/KwObjectList.h"

// An object list that also implements interfaces without reference counting
// (see TNoRefInterfacedObject): interface pointers never own the list, and
// Supports<I>(list) answers whether a subclass implements I.
class TNoRefInterfacedObjectList : public TkwObjectList
{
public:
    using TkwObjectList::TkwObjectList;
    ~TNoRefInterfacedObjectList() override;

    // Reference counting is not done: both answer -1 and change nothing.
    int _AddRef() { return -1; }
    int _Release() { return -1; }
};
