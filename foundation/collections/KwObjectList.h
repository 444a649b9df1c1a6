#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <memory>
#include <type_traits>

// The program's list of objects. By default the list owns its items: an item
// is freed when it leaves the list (delete, remove, clear, put over it,
// assign, destruction of the list). A non-owning list never frees anything.
// Items may be nullptr, and one object may stand in the list more than once;
// an owning list frees such an object once, when its last entry leaves.
//
// The changing operations are virtual so typed subclasses can refine them.
// A subclass that overrides Exchange(int, int) must add
// `using TkwObjectList::Exchange;` to keep Exchange(object, object) visible.
//
// Index errors raise EArgumentOutOfRangeException and leave the list as it was.
class TkwObjectList : public TObject
{
public:
    TkwObjectList();
    explicit TkwObjectList(bool AOwnsObjects);
    ~TkwObjectList() override;

    TkwObjectList(const TkwObjectList &) = delete;
    TkwObjectList &operator=(const TkwObjectList &) = delete;

    // Appends; returns the new index.
    virtual int Add(TObject *AObject);
    // Replaces the item at the index; the same object at its own index changes nothing.
    virtual void Put(int AIndex, TObject *AObject);
    // A new copy of the item at the index; none here (subclasses with copyable items override it).
    virtual std::unique_ptr<TObject> CloneItem(int AIndex) const;
    // Clears this list, then adds copies of the source's items (CloneItem) when
    // this list owns its items, or the source's items themselves when it does not.
    virtual void Assign(const TkwObjectList &ASource);
    // A copy of the whole list; none here.
    virtual std::unique_ptr<TkwObjectList> Clone() const;
    virtual void Delete(int AIndex);
    virtual void Clear();
    // Removes the first occurrence; returns its former index or -1 (then nothing happens).
    virtual int Remove(TObject *AObject);
    virtual void Exchange(int AIndex1, int AIndex2);

    // Swaps the first occurrences of both objects; does nothing when either is missing.
    void Exchange(TObject *AObject1, TObject *AObject2);
    // Index of the first occurrence by identity, -1 when absent.
    int IndexOf(const TObject *AObject) const;
    TObject *First() const;
    TObject *Last() const;
    TObject *GetItem(int AIndex) const;
    int Count() const;
    bool OwnsObjects() const { return FOwnsObjects; }

    // The item at the index as a T, nullptr when it is not one (or is nullptr).
    template <typename T>
    T *Items(int AIndex) const
    {
        static_assert(std::is_base_of_v<TObject, T>);
        return dynamic_cast<T *>(GetItem(AIndex));
    }

private:
    // Bookkeeping of owned objects: how many entries hold each one.
    void Retain(TObject *AObject);
    void Release(TObject *AObject);
    void ReleaseAll();

    QList<TObject *> FList;
    bool FOwnsObjects;
    QHash<TObject *, int> FEntryCounts;
};
