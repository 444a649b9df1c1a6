/*
 * Keeps an owned list of domain objects that are edited in memory and written back together by
 * Save. Objects are added through AddDomainObject or by copying every row of a data set, and
 * deletions are only marked in FDeletedObjects until Save runs. The marks hold only pointers to
 * list members: RegisterDeleted refuses anything outside the list, and the Put, Delete, Clear and
 * Remove overrides drop marks of objects that leave. Modified, Save and RecordExists all read the
 * marks, so a marked object counts as gone everywhere except in the database.
 */
#include "persistence/domain/DomainObjectList.h"

#include "foundation/data/DBUtils.h"
#include "persistence/schema/DataSchema.h"
#include "persistence/domain/DomainClass.h"
#include "persistence/domain/DomainDataSet.h"
#include "persistence/domain/DomainObject.h"

TDomainObjectList::TDomainObjectList() = default;

// Leaves the list empty when the data set has no current object, and leaves the data set at Eof
// otherwise; each row gets its own object made by the cursor object's class from the cursor object
// as it stands on that row.
TDomainObjectList::TDomainObjectList(TDomainDataSet &ADomainDataSet)
{
    TDomainObject *cursorObject = ADomainDataSet.DomainObject();
    if (!cursorObject)
        return;
    const TDomainClass &domainClass = cursorObject->DomainClassType();
    ADomainDataSet.First();
    while (!ADomainDataSet.Eof()) {
        AddDomainObject(domainClass.Create(*cursorObject, false));
        ADomainDataSet.Next();
    }
}

TDomainObjectList::~TDomainObjectList()
{
    // The marks are cleared before the base list frees the owned objects, so no mark outlives its
    // object.
    FDeletedObjects.clear();
}

TDomainObject *TDomainObjectList::GetObject(int AIndex) const
{
    return dynamic_cast<TDomainObject *>(GetItem(AIndex));
}

TDomainObject *TDomainObjectList::AddDomainObject(std::unique_ptr<TDomainObject> AObject)
{
    // The address is taken before release, because afterwards AObject no longer holds it.
    TDomainObject *object = AObject.get();
    Add(AObject.release());
    return object;
}

TDomainObject *TDomainObjectList::RegisterAdded(std::unique_ptr<TDomainObject> AObject)
{
    return AddDomainObject(std::move(AObject));
}

void TDomainObjectList::RegisterDeleted(TDomainObject *AObject)
{
    if (!AObject || IndexOf(AObject) < 0 || FDeletedObjects.contains(AObject))
        return;
    FDeletedObjects.append(AObject);
}

void TDomainObjectList::UnRegisterDeleted(TDomainObject *AObject)
{
    FDeletedObjects.removeOne(AObject);
}

void TDomainObjectList::RegisterAllAsDeleted()
{
    // Objects that are already marked are skipped by RegisterDeleted, so the marking order of
    // earlier marks stays as it was.
    for (int i = 0; i < Count(); ++i)
        RegisterDeleted(GetObject(i));
}

bool TDomainObjectList::ObjectDeleted(const TDomainObject *AObject) const
{
    return AObject && FDeletedObjects.contains(AObject);
}

void TDomainObjectList::Save()
{
    for (int i = 0; i < Count(); ++i) {
        TDomainObject *object = GetObject(i);
        if (object && !ObjectDeleted(object) && object->GetModified())
            object->Save();
    }
    // A copy: a delete may tell observers that change the marks.
    const QList<TDomainObject *> deleted = FDeletedObjects;
    for (TDomainObject *object : deleted) {
        // A marked new object has no row yet, so it is only dropped from the save and gets no
        // delete.
        if (!object->IsNew())
            object->Delete();
    }
}

void TDomainObjectList::Check(TDomainObject *AObject)
{
    if (!AObject)
        return;
    if (TkwDataSchema *schema = TkwDataSchema::Sole(true))
        schema->Check(AObject, this);
}

void TDomainObjectList::CheckForDelete(TDomainObject *AObject)
{
    (void)AObject;
}

bool TDomainObjectList::Modified() const
{
    for (int i = 0; i < Count(); ++i) {
        TDomainObject *object = GetObject(i);
        if (!object)
            continue;
        // A marked new object counts as unchanged, because there is nothing in the database to
        // delete.
        if (ObjectDeleted(object)) {
            if (!object->IsNew())
                return true;
        } else if (object->GetModified()) {
            return true;
        }
    }
    return false;
}

bool TDomainObjectList::RecordExists(const QString &AFieldNames, const Variant &AFieldValues, TObject *AObject,
                                     int AKey)
{
    for (int i = 0; i < Count(); ++i) {
        TDomainObject *object = GetObject(i);
        // Marked objects are skipped because Save will delete them, so their values no longer
        // block others.
        if (!object || ObjectDeleted(object) || static_cast<TObject *>(object) == AObject)
            continue;
        // With AKey 7, an object whose key is 7 is taken to be the record being checked and is
        // skipped.
        if (!TDBUtils::IsNullID(AKey) && object->GetKey() == AKey)
            continue;
        if (object->Match(AFieldNames, AFieldValues))
            return true;
    }
    return false;
}

void TDomainObjectList::ForgetIfGone(TObject *AObject)
{
    // Compares the address only: the object may have been freed already.
    if (AObject && IndexOf(AObject) < 0)
        FDeletedObjects.removeIf([AObject](TDomainObject *o) { return static_cast<TObject *>(o) == AObject; });
}

void TDomainObjectList::Put(int AIndex, TObject *AObject)
{
    // The old item is read first, because after the base Put the index holds AObject.
    TObject *old = GetItem(AIndex);
    TNoRefInterfacedObjectList::Put(AIndex, AObject);
    ForgetIfGone(old);
}

void TDomainObjectList::Delete(int AIndex)
{
    TObject *old = GetItem(AIndex);
    TNoRefInterfacedObjectList::Delete(AIndex);
    ForgetIfGone(old);
}

void TDomainObjectList::Clear()
{
    // The marks go first, so they never point at objects the base Clear has freed.
    FDeletedObjects.clear();
    TNoRefInterfacedObjectList::Clear();
}

int TDomainObjectList::Remove(TObject *AObject)
{
    const int index = TNoRefInterfacedObjectList::Remove(AObject);
    if (index >= 0)
        ForgetIfGone(AObject);
    return index;
}
