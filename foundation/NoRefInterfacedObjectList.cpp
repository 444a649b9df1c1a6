#include "foundation/NoRefInterfacedObjectList.h"

TNoRefInterfacedObjectList::~TNoRefInterfacedObjectList() = default;
