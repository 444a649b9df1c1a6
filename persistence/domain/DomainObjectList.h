#pragma once

#include "foundation/collections/NoRefInterfacedObjectList.h"
#include "persistence/schema/RecordFindable.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class TDomainDataSet;
class TDomainObject;

// Independent domain objects, each on its own row copy, edited in memory and
// saved at once. The list owns its objects. Objects may be marked for
// deletion (a second, non-owning list, in marking order); uniqueness is
// checked among the list's own objects (the list is their record finder).
class TDomainObjectList : public TNoRefInterfacedObjectList, public IRecordFindable
{
public:
    TDomainObjectList();
    // A copy of the cursor's object for every row, walked from the first.
    explicit TDomainObjectList(TDomainDataSet &ADomainDataSet);
    ~TDomainObjectList() override;

    // The object at the index (EArgumentOutOfRangeException outside);
    // nullptr for an item that is no domain object.
    TDomainObject *GetObject(int AIndex) const;
    // Appends; the list takes the object. Answers the object.
    TDomainObject *AddDomainObject(std::unique_ptr<TDomainObject> AObject);
    TDomainObject *RegisterAdded(std::unique_ptr<TDomainObject> AObject);

    // Marks a list object for deletion (once); nullptr and objects outside
    // the list are ignored.
    void RegisterDeleted(TDomainObject *AObject);
    void UnRegisterDeleted(TDomainObject *AObject);
    void RegisterAllAsDeleted();
    bool ObjectDeleted(const TDomainObject *AObject) const;
    int DeletedCount() const { return int(FDeletedObjects.size()); }

    // Saves every unmarked modified object in list order, then deletes every
    // marked object that is not new in marking order. The first failure
    // stops the walk and reaches the caller.
    void Save();
    // Validates AObject against the registered data schema with this list
    // as record finder; nothing when no schema is registered.
    void Check(TDomainObject *AObject);
    // Accepts everything.
    virtual void CheckForDelete(TDomainObject *AObject);
    // An unmarked object is modified, or a marked one is saved in the
    // database (its row waits to be deleted).
    bool Modified() const;

    // IRecordFindable: an unmarked object other than AObject, with a key
    // other than AKey (any key when AKey is the null ID), whose row matches.
    bool RecordExists(const QString &AFieldNames, const Variant &AFieldValues, TObject *AObject,
                      int AKey) override;

    // Objects that leave the list leave the marked list too.
    void Put(int AIndex, TObject *AObject) override;
    void Delete(int AIndex) override;
    void Clear() override;
    int Remove(TObject *AObject) override;

private:
    void ForgetIfGone(TObject *AObject);

    QList<TDomainObject *> FDeletedObjects;
};
