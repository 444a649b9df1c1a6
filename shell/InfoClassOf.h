#pragma once

#include "records/core/InfoObject.h"

// The record class of a record type, as the shell's tables name it.
template <class T>
const TInfoObjectClass *InfoClassOf()
{
    return static_cast<const TInfoObjectClass *>(&T::ClassType());
}
