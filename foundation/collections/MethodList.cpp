/*
 * Keeps TMethod values in a QList; lookups compare entries with TMethod's equality and take the
 * first match, and Get returns a copy.
 */
#include "foundation/collections/MethodList.h"

#include "platform/core/Exception.h"

TMethodList::TMethodList() = default;

TMethodList::~TMethodList() = default;

int TMethodList::Add(const TMethod &AMethod)
{
    FMethods.append(AMethod);
    return int(FMethods.size()) - 1;
}

TMethod TMethodList::Get(int AIndex) const
{
    CheckIndex(AIndex, FMethods.size());
    return FMethods[AIndex];
}

void TMethodList::Put(int AIndex, const TMethod &AMethod)
{
    CheckIndex(AIndex, FMethods.size());
    FMethods[AIndex] = AMethod;
}

void TMethodList::Delete(int AIndex)
{
    CheckIndex(AIndex, FMethods.size());
    FMethods.removeAt(AIndex);
}

void TMethodList::Clear()
{
    FMethods.clear();
}

int TMethodList::IndexOf(const TMethod &AMethod) const
{
    return int(FMethods.indexOf(AMethod));
}

int TMethodList::Remove(const TMethod &AMethod)
{
    const int index = IndexOf(AMethod);
    // Only the first of duplicate entries goes; the others stay.
    if (index >= 0)
        FMethods.removeAt(index);
    return index;
}

int TMethodList::Count() const
{
    return int(FMethods.size());
}
