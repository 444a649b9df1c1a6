/*
 * Each changing call checks the index, runs the delete hook where one applies, lets the base list
 * make the change, then sets FModified and calls Changed.
 */
#include "foundation/collections/KwObjectListEx.h"

#include "platform/core/Exception.h"

#include <algorithm>

int TkwObjectListEx::Add(TObject *AObject)
{
    const int index = TkwObjectList::Add(AObject);
    FModified = true;
    Changed();
    return index;
}

void TkwObjectListEx::Put(int AIndex, TObject *AObject)
{
    CheckIndex(AIndex, Count());
    // Checked here first so neither a bad index nor a no-op put marks the list.
    if (GetItem(AIndex) == AObject)
        return;
    TkwObjectList::Put(AIndex, AObject);
    FModified = true;
    Changed();
}

void TkwObjectListEx::Delete(int AIndex)
{
    CheckIndex(AIndex, Count());
    BeforeDeleteItem(GetItem(AIndex));
    TkwObjectList::Delete(AIndex);
    FModified = true;
    Changed();
}

// With 5 items, if deleting index 4 makes its hook delete one more item, 3 remain and i becomes
// min(4, 3) - 1 = 2.
void TkwObjectListEx::Clear()
{
    // Last to first; should a hook take out further items, carry on below them.
    for (int i = Count() - 1; i >= 0; i = std::min(i, Count()) - 1)
        Delete(i);
}

int TkwObjectListEx::Remove(TObject *AObject)
{
    const int index = IndexOf(AObject);
    if (index >= 0)
        Delete(index);
    return index;
}

void TkwObjectListEx::Exchange(int AIndex1, int AIndex2)
{
    TkwObjectList::Exchange(AIndex1, AIndex2);
    FModified = true;
    Changed();
}

void TkwObjectListEx::SetModified(bool AValue)
{
    FModified = AValue;
}

void TkwObjectListEx::BeforeDeleteItem(TObject *) {}

void TkwObjectListEx::Changed() {}
