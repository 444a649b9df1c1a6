#pragma once

#include "foundation/collections/KwObjectList.h"

// An object list with a modified flag and two hooks, for lists whose contents
// are saved with a record. Every successful add, put, delete and exchange sets
// the flag and then calls Changed; the list never resets the flag itself.
// Remove and Clear go through the virtual Delete, so BeforeDeleteItem runs for
// every item that leaves (Clear from the last item to the first).
class TkwObjectListEx : public TkwObjectList
{
public:
    using TkwObjectList::TkwObjectList;
    using TkwObjectList::Exchange;

    int Add(TObject *AObject) override;
    // Putting the object that already stands at the index changes nothing.
    void Put(int AIndex, TObject *AObject) override;
    void Delete(int AIndex) override;
    // An empty list is not marked modified.
    void Clear() override;
    int Remove(TObject *AObject) override;
    void Exchange(int AIndex1, int AIndex2) override;

    virtual void SetModified(bool AValue);
    bool Modified() const { return FModified; }

protected:
    // Called with the item just before Delete takes it out of the list.
    virtual void BeforeDeleteItem(TObject *AItem);
    // Called after each add, put, delete and exchange, once the flag is set.
    virtual void Changed();

private:
    bool FModified = false;
};
