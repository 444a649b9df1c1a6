/*
 * Defines the destructor of the non-counting interfaced object list out of line.
 */
#include "foundation/collections/NoRefInterfacedObjectList.h"

TNoRefInterfacedObjectList::~TNoRefInterfacedObjectList() = default;
