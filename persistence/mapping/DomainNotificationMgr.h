#pragma once

#include "persistence/mapping/DomainObserver.h"
#include "persistence/mapping/DomainObserverEx.h"

#include <QtCore/QList>

#include <memory>

class TDomainClass;
class TDomainObject;
class TkwConnectionBase;
class TSubjectObserversMap;

// The one hub that announces, synchronously, every write of a domain object
// to the observers registered for its exact class (observers of a parent
// class are not told). Observers are not owned: they unregister before they
// are freed.
class TDomainNotificationMgr
{
public:
    TDomainNotificationMgr();
    ~TDomainNotificationMgr();
    TDomainNotificationMgr(const TDomainNotificationMgr &) = delete;
    TDomainNotificationMgr &operator=(const TDomainNotificationMgr &) = delete;

    // The single manager for the whole run.
    static TDomainNotificationMgr &Sole();

    // ARegister true adds the observer unless it is listed; false removes it.
    void InsertNotification(IDomainObserver *AObserver, const TDomainClass &ASubject, bool ARegister);
    void UpdateNotification(IDomainObserver *AObserver, const TDomainClass &ASubject, bool ARegister);
    void DeleteNotification(IDomainObserver *AObserver, const TDomainClass &ASubject, bool ARegister);
    void DeletedFlagChangedNotification(IDomainObserverEx *AObserver, const TDomainClass &ASubject, bool ARegister);
    void RecordDeletedNotification(IDomainObserverEx *AObserver, const TDomainClass &ASubject, bool ARegister);

    void RemoveInsertNotification(IDomainObserver *AObserver, const TDomainClass &ASubject);
    void RemoveUpdateNotification(IDomainObserver *AObserver, const TDomainClass &ASubject);
    void RemoveDeleteNotification(IDomainObserver *AObserver, const TDomainClass &ASubject);
    void RemoveDeletedFlagChangedNotification(IDomainObserverEx *AObserver, const TDomainClass &ASubject);
    void RemoveRecordDeletedNotification(IDomainObserverEx *AObserver, const TDomainClass &ASubject);

    // AConn: the connection the write used (for the private copy of an
    // object that shares its holder).
    void DomainInserted(TDomainObject *AObject, TkwConnectionBase *AConn);
    void DomainUpdated(TDomainObject *AObject, TkwConnectionBase *AConn);
    void DomainDeleted(TDomainObject *AObject, TkwConnectionBase *AConn);
    void DeletedFlagChanged(const TDomainClass &ADomainClass, const QList<int> &AKeys, bool ANewDeletedFlag);
    void RecordDeleted(const TDomainClass &ADomainClass, const QList<int> &AKeys);

private:
    std::unique_ptr<TSubjectObserversMap> FSubjectInsertObserversMap;
    std::unique_ptr<TSubjectObserversMap> FSubjectUpdateObserversMap;
    std::unique_ptr<TSubjectObserversMap> FSubjectDeleteObserversMap;
    std::unique_ptr<TSubjectObserversMap> FSubjectDeletedFlagChangedObserversMap;
    std::unique_ptr<TSubjectObserversMap> FSubjectRecordDeletedObserversMap;
};
