/*
 * Keeps five observer maps, one per kind of announcement, each keyed by the exact class name of
 * the subject. Registration calls add or remove an observer in one map, and the announcement calls
 * walk the matching map synchronously on the caller's thread. For inserted, updated and deleted
 * objects, AnnounceObject returns at once when nobody listens. Otherwise it hands observers either
 * the object itself or, when the object shares its holder, a copy built on a private offline row
 * from the write's connection. The manager is a singleton made on first use and freed through the
 * program's singleton registry.
 */
#include "persistence/mapping/DomainNotificationMgr.h"

#include "persistence/mapping/DataMapper.h"
#include "persistence/domain/DomainClass.h"
#include "persistence/domain/DomainObject.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/mapping/SubjectObserversMap.h"
#include "platform/core/Sole.h"

#include <utility>

namespace {

using TDomainObserverMethod = void (IDomainObserver::*)(TDomainObject *);

// The object the observers are handed: the object itself when it owns its
// holder; else a copy on a private offline row, so that observers that move
// a shared cursor do not change what they are told about.
std::unique_ptr<TDomainObject> MakePrivateCopy(TDomainObject *AObject, TkwConnectionBase *AConn)
{
    // A fresh holder for the object's table: an empty one gets a new row and one with a current
    // row is put in edit mode, so the copy below has a writable row to fill.
    IDataSetSourcePtr holder = AConn->CreateDataHolder(AObject->GetTableName(), false);
    if (holder->Eof())
        holder->Insert();
    else
        holder->Edit();
    // Copies by position when both holders have the same field count, else by field name, so the
    // copy holds the object's current values and not the shared cursor's later ones.
    TDataMapper::CopyDataHolder(AObject->DataHolder(), holder);
    // A new object of the same domain class stands on that private holder; the returned unique_ptr
    // owns it, so it lives only as long as the announcement.
    return AObject->DomainClassType().Create(holder, false, false, false, false);
}

void AnnounceObject(const TSubjectObserversMap &AMap, TDomainObject *AObject, TkwConnectionBase *AConn,
                    TDomainObserverMethod AMethod)
{
    // A null object is announced to nobody and raises nothing.
    if (AObject == nullptr)
        return;
    // Looked up by the exact class name, so observers registered for a parent class are not
    // reached.
    const QString subject = AObject->DomainClassType().ClassName();
    // Nobody listens: no copy is made.
    if (AMap.ObserverCount(subject) == 0)
        return;
    std::unique_ptr<TDomainObject> copy;
    TDomainObject *announced = AObject;
    // A copy is made only when all three hold: the object does not own its holder, it has one, and
    // a connection was given; in every other case observers receive the object itself.
    if (!AObject->OwnsDataHolder() && AObject->DataHolder() && AConn != nullptr) {
        copy = MakePrivateCopy(AObject, AConn);
        announced = copy.get();
    }
    // The copy is freed also when an observer raises.
    std::unique_ptr<IObserversIterator> it = AMap.GetIterator(subject);
    // Each observer is called in the iterator's order with the same object; an observer that
    // raises stops the walk for those after it.
    for (it->First(); !it->IsDone(); it->Next())
        (std::get<IDomainObserver *>(it->CurrentItem())->*AMethod)(announced);
}

} // namespace

// All five maps are made here and owned for the manager's life, so none of the calls below checks
// them for null.
TDomainNotificationMgr::TDomainNotificationMgr()
    : FSubjectInsertObserversMap(std::make_unique<TSubjectObserversMap>()),
      FSubjectUpdateObserversMap(std::make_unique<TSubjectObserversMap>()),
      FSubjectDeleteObserversMap(std::make_unique<TSubjectObserversMap>()),
      FSubjectDeletedFlagChangedObserversMap(std::make_unique<TSubjectObserversMap>()),
      FSubjectRecordDeletedObserversMap(std::make_unique<TSubjectObserversMap>())
{
}

TDomainNotificationMgr::~TDomainNotificationMgr() = default;

// The deleter resets the pointer through std::exchange, so a call after shut-down builds and
// registers a new manager instead of using a freed one.
TDomainNotificationMgr &TDomainNotificationMgr::Sole()
{
    // Freed with the program's other singletons, after every one made later
    // (whose domain objects unregister while they are freed).
    static TDomainNotificationMgr *manager = nullptr;
    if (manager == nullptr) {
        manager = new TDomainNotificationMgr();
        TSoleRegistry::Instance().Add([] { delete std::exchange(manager, nullptr); });
    }
    return *manager;
}

// Every registration keys by ASubject.ClassName(), the same name AnnounceObject looks up, so an
// observer registered for one class is not told of its subclasses.
void TDomainNotificationMgr::InsertNotification(IDomainObserver *AObserver, const TDomainClass &ASubject,
                                                bool ARegister)
{
    FSubjectInsertObserversMap->RegisterObserver(ASubject.ClassName(), AObserver, ARegister);
}

void TDomainNotificationMgr::UpdateNotification(IDomainObserver *AObserver, const TDomainClass &ASubject,
                                                bool ARegister)
{
    FSubjectUpdateObserversMap->RegisterObserver(ASubject.ClassName(), AObserver, ARegister);
}

void TDomainNotificationMgr::DeleteNotification(IDomainObserver *AObserver, const TDomainClass &ASubject,
                                                bool ARegister)
{
    FSubjectDeleteObserversMap->RegisterObserver(ASubject.ClassName(), AObserver, ARegister);
}

void TDomainNotificationMgr::DeletedFlagChangedNotification(IDomainObserverEx *AObserver,
                                                            const TDomainClass &ASubject, bool ARegister)
{
    FSubjectDeletedFlagChangedObserversMap->RegisterObserver(ASubject.ClassName(), AObserver, ARegister);
}

void TDomainNotificationMgr::RecordDeletedNotification(IDomainObserverEx *AObserver, const TDomainClass &ASubject,
                                                       bool ARegister)
{
    FSubjectRecordDeletedObserversMap->RegisterObserver(ASubject.ClassName(), AObserver, ARegister);
}

// Each Remove call is the matching registration with ARegister false, so adding and removing go
// through one path per map.
void TDomainNotificationMgr::RemoveInsertNotification(IDomainObserver *AObserver, const TDomainClass &ASubject)
{
    InsertNotification(AObserver, ASubject, false);
}

void TDomainNotificationMgr::RemoveUpdateNotification(IDomainObserver *AObserver, const TDomainClass &ASubject)
{
    UpdateNotification(AObserver, ASubject, false);
}

void TDomainNotificationMgr::RemoveDeleteNotification(IDomainObserver *AObserver, const TDomainClass &ASubject)
{
    DeleteNotification(AObserver, ASubject, false);
}

void TDomainNotificationMgr::RemoveDeletedFlagChangedNotification(IDomainObserverEx *AObserver,
                                                                  const TDomainClass &ASubject)
{
    DeletedFlagChangedNotification(AObserver, ASubject, false);
}

void TDomainNotificationMgr::RemoveRecordDeletedNotification(IDomainObserverEx *AObserver,
                                                             const TDomainClass &ASubject)
{
    RecordDeletedNotification(AObserver, ASubject, false);
}

// The three object announcements differ only in the map and the observer method passed to
// AnnounceObject.
void TDomainNotificationMgr::DomainInserted(TDomainObject *AObject, TkwConnectionBase *AConn)
{
    AnnounceObject(*FSubjectInsertObserversMap, AObject, AConn, &IDomainObserver::DomainInserted);
}

void TDomainNotificationMgr::DomainUpdated(TDomainObject *AObject, TkwConnectionBase *AConn)
{
    AnnounceObject(*FSubjectUpdateObserversMap, AObject, AConn, &IDomainObserver::DomainUpdated);
}

void TDomainNotificationMgr::DomainDeleted(TDomainObject *AObject, TkwConnectionBase *AConn)
{
    AnnounceObject(*FSubjectDeleteObserversMap, AObject, AConn, &IDomainObserver::DomainDeleted);
}

// Key-list announcements carry no object, so no copy is made, and every registered observer is
// called even when AKeys is empty.
void TDomainNotificationMgr::DeletedFlagChanged(const TDomainClass &ADomainClass, const QList<int> &AKeys,
                                                bool ANewDeletedFlag)
{
    std::unique_ptr<IObserversIterator> it = FSubjectDeletedFlagChangedObserversMap->GetIterator(ADomainClass.ClassName());
    for (it->First(); !it->IsDone(); it->Next())
        std::get<IDomainObserverEx *>(it->CurrentItem())->DeletedFlagChanged(ADomainClass, AKeys, ANewDeletedFlag);
}

void TDomainNotificationMgr::RecordDeleted(const TDomainClass &ADomainClass, const QList<int> &AKeys)
{
    std::unique_ptr<IObserversIterator> it = FSubjectRecordDeletedObserversMap->GetIterator(ADomainClass.ClassName());
    for (it->First(); !it->IsDone(); it->Next())
        std::get<IDomainObserverEx *>(it->CurrentItem())->RecordDeleted(ADomainClass, AKeys);
}
