#pragma once

#include "persistence/connection/ConnectionTypes.h"
#include "persistence/connection/DataSetSource.h"
#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class TDomainClass;
class TDomainObject;
class TkwConnectionBase;
class IDataMapperSource;
using IDataMapperSourcePtr = std::shared_ptr<IDataMapperSource>;

// A procedure a save runs just before its commit.
using TBeforeCommitProc = std::function<void()>;

// Writes domain objects: loads a row by key, saves (insert or update) and
// deletes inside a transaction, validates before a save and announces every
// successful write. A mapper is made for one operation and freed after it.
class TDataMapper
{
public:
    TDataMapper();
    virtual ~TDataMapper();
    TDataMapper(const TDataMapper &) = delete;
    TDataMapper &operator=(const TDataMapper &) = delete;

    // A mapper of the class registered for AClass (or the default mapper class).
    static IDataMapperSourcePtr GetDataMapper(const TDomainClass &AClass);
    // Copies the current row of ASource into ADest: by position when both
    // have the same field count, else by field name.
    static void CopyDataHolder(const IDataSetSourcePtr &ASource, const IDataSetSourcePtr &ADest);

    virtual TkwConnectionBase *GetConnection() = 0;
    // Gives a new object its key (pre-generated or from the key generator).
    virtual void AssignKey(TDomainObject *AObject);
    // Insert when the object is new, else Update. AMessage non-empty makes
    // the save run AProc and the commit under a busy message box.
    virtual void DoSave(TDomainObject *AObject, QString &AMessage, TBeforeCommitProc &AProc);
    virtual void Update(TDomainObject *AObject);
    virtual void Insert(TDomainObject *AObject);
    virtual void DoDelete(TDomainObject *AObject);

    // Gives AObject its holder: a new row for the null key, else the row read
    // by key (a new row when there is none).
    virtual void Get(int AKey, TDomainObject *AObject, bool AOnline);
    // The one save sequence: BeginTrans, DoBeforeSave, DoBeforeWrite, DoSave,
    // before-commit step, CommitTrans, modified flag cleared, notification.
    // A failure rolls back and re-raises. A commit that met a lost server
    // connection (or a change whose answer was lost with it) is not
    // repeated: SaveOutcomeAfterReconnect says whether it reached the
    // server; saved, the save ends as saved and a box says so; not saved,
    // EkwDBReconnectedRecordNotSaved, and a new object draws a new key when
    // saved again; unknown, EkwDBReconnectedOperationMayBeDone, and a new
    // object keeps its key. Saved again with that key, it is looked up
    // first (TakeStoredUnderKeptKey): stored, it is that stored record from
    // then on, this save writes what the person changed since as an update
    // (nothing when the file holds it all) and the box says it was saved;
    // stored, but moved to the recycle bin by another user since,
    // EkwDBRecordDeletedByOtherUser, nothing written and the key kept; not
    // stored, or a row under the key that cannot be told to be the
    // object's, a new key is drawn (a second copy of the record at worst,
    // never a write over another record). A new object whose insert failed
    // under a key that another record holds (drawn in the save, the
    // generator having given it again after it lost steps; or kept, and not
    // to be looked up before) draws a new key; one whose insert under a
    // kept key found itself stored is that stored record; either is saved
    // again (ToBeSavedAgain).
    virtual void Save(TDomainObject *AObject);
    // Whether the last Save of AObject failed in a way that saving it again
    // mends: under a key another record holds, or under a kept key the
    // object was found to hold.
    bool ToBeSavedAgain(const TDomainObject *AObject) const
    {
        return AObject != nullptr && FSaveAgain == AObject;
    }
    virtual void Delete(TDomainObject *AObject);
    // Validation against the registered data schema (nothing when none).
    virtual void CheckForSave(TDomainObject *AObject);
    // Raises when the object must not be deleted; the base accepts everything.
    virtual void CheckForDelete(TDomainObject *AObject);
    bool CanDelete(TDomainObject *AObject);

    int ExecuteNonQuery(const QString &ASQL);
    // "?" in ASQL take AParams in order (see TkwConnectionBase).
    int ExecuteNonQuery(const QString &ASQL, const QList<Variant> &AParams);
    IDataSetSourcePtr ExecuteQuery(const QString &ASQL, TkwDataSetType ADataSetType);
    // "?" in ASQL take AParams in order (see TkwConnectionBase).
    IDataSetSourcePtr ExecuteQuery(const QString &ASQL, const QList<Variant> &AParams, TkwDataSetType ADataSetType);

protected:
    enum class TSaveOutcome { soSaved, soNotSaved, soUnknown };
    // After the connection was lost at a save's commit (its answer may have
    // been lost alone) and made again: whether the data file holds the save
    // of AObject (AWasNew: an insert under the key it was given). The base
    // answers for an insert by HolderOfKey with the values the insert wrote
    // (a row that cannot be told to be the object's leaves it unknown); an
    // update is unknown, as is any answer that cannot be read.
    virtual TSaveOutcome SaveOutcomeAfterReconnect(TDomainObject *AObject, bool AWasNew);
    // Who holds AKey in AObject's table now: no row, the object itself,
    // another record, a row that cannot be told to be the object's (never
    // taken as it), or unknown (not to be read). AWritten: the values an
    // insert of the object under AKey wrote, in the order of its holder's
    // fields, when known (else empty). The base, for a record type that
    // carries nothing of its own to be told by, reads the row: it is the
    // object's when it holds every value written (a NULL was not written:
    // the column took its default), compared in the form the holder keeps
    // them; else, or when they are not known, it cannot be told.
    enum class TKeyHolder { khNone, khThisObject, khAnotherRecord, khSomeRow, khUnknown };
    virtual TKeyHolder HolderOfKey(TDomainObject *AObject, int AKey, const QList<Variant> &AWritten);
    // Whether ARow, the object's row found stored under the key of its save
    // of unknown outcome, was deleted by another user since (moved to the
    // recycle bin): the save then writes nothing. The base answers false.
    virtual bool StoredRowDeletedByOtherUser(TDomainObject *AObject, const IDataSetSourcePtr &ARow);
    // A new object with the key of a save whose outcome was unknown, found
    // under that key in the data file: it becomes that stored record (key
    // set, its own offline holder standing on the row as the file holds it,
    // with the values the person changed since that save on top) and true
    // is answered; the next Save of it writes as an update and tells that
    // it had been saved. Found, but deleted by another user since
    // (StoredRowDeletedByOtherUser), EkwDBRecordDeletedByOtherUser is raised
    // with the object as it was. Not found, or a row that cannot be told to
    // be the object's (by the values that save left), the key is dropped
    // for a new one; not to be read, it is kept; false either way.
    bool TakeStoredUnderKeptKey(TDomainObject *AObject);
    // The box that tells that a save whose connection was lost had reached
    // the data file.
    static void TellSavedEarlier();
    // Fields an update writes whether they changed or not (by name; those
    // the holder lacks are left out). None here.
    virtual QStringList FieldsWrittenOnEveryUpdate() const;
    // The fields of the holder's row that an update writes: those changed
    // since the row was read or last saved; every field of a row that was
    // never posted (a row of a list inserted and saved through its object).
    QList<int> ChangedFieldsOf(const IDataSetSourcePtr &AHolder) const;
    // The values of the listed fields of ASource's row into the fields of
    // the same names of ADest's row (fields ADest lacks are left out).
    static void CopyFields(const IDataSetSourcePtr &ASource, const IDataSetSourcePtr &ADest,
                           const QList<int> &AFieldIndexes);

private:
    // After a committed save: an object's own offline row takes what was
    // written as its stored values.
    void KeepWrittenRow(TDomainObject *AObject);
    void CommitUnderBusyBox(const QString &AMessage);
    void Commit();
    // The object's own offline holder takes ARow (the object's row read
    // from the data file) as its stored row, as if read now, and the values
    // of the holder that differ from AValuesAfterUnknownSave on top (when
    // those are not known, the values that are not empty).
    void TakeStoredRow(TDomainObject *AObject, const IDataSetSourcePtr &ARow,
                       const QList<Variant> &AValuesAfterUnknownSave);
    // The steps of a save that ended as saved: the written row kept, the
    // modified flag cleared, edit mode.
    void EndAsSaved(TDomainObject *AObject);

    TBeforeCommitProc FDoBeforeCommitTrans;
    // Set once the save's own transaction is committed: a later failure must
    // not roll back the enclosing one.
    bool FCommitted = false;
    // The object whose last save failed in a way that saving it again mends.
    const TDomainObject *FSaveAgain = nullptr;
    // The object TakeStoredUnderKeptKey made a stored record, until its Save.
    const TDomainObject *FTakenAsStored = nullptr;
};

// A factory of one mapper class.
using TDataMapperClass = std::function<std::unique_ptr<TDataMapper>()>;

template <class M>
TDataMapperClass DataMapperClassOf()
{
    return [] { return std::unique_ptr<TDataMapper>(new M()); };
}

// A mapper behind a shared reference; it frees the mapper with itself.
class IDataMapperSource
{
public:
    virtual ~IDataMapperSource() = default;
    virtual TDataMapper *DataMapper() const = 0;
    virtual void Get(int AKey, TDomainObject *AObject, bool AOnline) = 0;
    virtual void Save(TDomainObject *AObject) = 0;
    virtual void Delete(TDomainObject *AObject) = 0;
    virtual void CheckForSave(TDomainObject *AObject) = 0;
    virtual void CheckForDelete(TDomainObject *AObject) = 0;
    virtual bool CanDelete(TDomainObject *AObject) = 0;
    virtual void CopyDataHolder(const IDataSetSourcePtr &ASource, const IDataSetSourcePtr &ADest) = 0;
};

class TDataMapperSource final : public IDataMapperSource
{
public:
    explicit TDataMapperSource(std::unique_ptr<TDataMapper> ADataMapper);
    TDataMapper *DataMapper() const override { return FDataMapper.get(); }
    void Get(int AKey, TDomainObject *AObject, bool AOnline) override;
    void Save(TDomainObject *AObject) override;
    void Delete(TDomainObject *AObject) override;
    void CheckForSave(TDomainObject *AObject) override;
    void CheckForDelete(TDomainObject *AObject) override;
    bool CanDelete(TDomainObject *AObject) override;
    void CopyDataHolder(const IDataSetSourcePtr &ASource, const IDataSetSourcePtr &ADest) override;

private:
    std::unique_ptr<TDataMapper> FDataMapper;
};
