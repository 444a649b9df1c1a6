#pragma once

#include "platform/core/TObject.h"

// Base of the long-lived objects that implement interfaces (the options store,
// managers, domain objects, listeners). An interface pointer to such an object
// never owns it: the owner frees it explicitly. Interfaces are abstract
// classes; asking an object for one is a dynamic_cast (see Supports).
class TNoRefInterfacedObject : public TObject
{
public:
    // Reference counting is not done: both answer -1 and change nothing.
    int _AddRef() { return -1; }
    int _Release() { return -1; }
};

// The interface I of an object, or nullptr when it does not implement it.
template <typename I, typename T>
I *Supports(T *AObject)
{
    return dynamic_cast<I *>(AObject);
}
