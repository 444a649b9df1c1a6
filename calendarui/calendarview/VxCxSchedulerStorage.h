#pragma once

#include "calendarui/calendarview/SchedulerLoadedMonths.h"
#include "persistence/mapping/DomainObserver.h"
#include "persistence/mapping/DomainObserverEx.h"
#include "platform/core/DateTime.h"

#include <QtCore/QList>

#include <functional>
#include <memory>

class TEvent;
class TEventTaskLabelColorProvider;
class TReloadEventParas;
class TcxScheduler;
class TcxSchedulerEvent;
class TcxSchedulerStorage;

// Feeds the calendar page's scheduler control with the events of the open
// data file: one plain storage item per occurrence (recurring events are
// expanded here, never by the control), loaded month by month as the shown
// dates move, kept current through the change notifications of events.
//
// Each item carries the custom fields "EventID", "ScheduledTime" (the
// occurrence's identity; Null for a one-off event), "AttachmentFlag" and
// "LabelID", in this order.
class TVxCxSchedulerStorage : public IDomainObserver, public IDomainObserverEx
{
public:
    // Loads the twelve months from five months before today's month to six
    // after it and starts listening. AScheduler may be nullptr (then nothing
    // is selected); it is not owned. The caller hands Storage() to the
    // control.
    explicit TVxCxSchedulerStorage(TcxScheduler *AScheduler);
    ~TVxCxSchedulerStorage() override;
    TVxCxSchedulerStorage(const TVxCxSchedulerStorage &) = delete;
    TVxCxSchedulerStorage &operator=(const TVxCxSchedulerStorage &) = delete;

    // The storage handed to the control; owned by the bridge.
    TcxSchedulerStorage *Storage() const { return FcxSchedulerStorage.get(); }
    TcxScheduler *Scheduler() const { return FScheduler; }

    // Makes sure every month the two dates (in either order) touch is loaded;
    // a request whose months are all loaded runs no query. A failing load
    // leaves its months unloaded and the storage as it was, and raises.
    void ForceLoadData(TDateTime AFromDate, TDateTime AToDate);

    // The item accessors: the null ID, the null date-time, false and the
    // null ID for a Null field.
    int GetEventID(const TcxSchedulerEvent *ASchedulerEvent) const;
    TDateTime GetScheduledTime(const TcxSchedulerEvent *ASchedulerEvent) const;
    bool IsRecurrenceEvent(const TcxSchedulerEvent *ASchedulerEvent) const;
    bool GetAttachmentFlag(const TcxSchedulerEvent *ASchedulerEvent) const;
    int GetLabelID(const TcxSchedulerEvent *ASchedulerEvent) const;

    // Brackets the page's own writes: while disabled (nested), event
    // notifications change nothing.
    void DisableObserveDomainObject();
    void EnableObserveDomainObject();
    bool ObservingDomainObject() const { return FDisableObserveDomainObjectCount <= 0; }

    // Removes and rebuilds what the parameters list, in one storage update.
    void ReloadEvent(const TReloadEventParas &AParas);

    // When another user deleted the events of some selected items: shows the
    // message (one item selected, or several), removes every item of those
    // events and raises EAbort. Returns normally otherwise.
    void CheckIfRecordsDeletedByOtherUser();

    // The loaded months.
    const TSchedulerLoadedMonths &LoadedMonths() const { return FLoadedMonths; }
    QList<TSchedulerDateRange> GetLoadedRanges() const { return FLoadedMonths.GetLoadedRanges(); }

    // Told of every range queried from the data file (for tests and
    // diagnostics); process-wide, empty by default.
    using TQueryRangeHook = std::function<void(TDateTime AFromDate, TDateTime AToDate)>;
    static void SetQueryRangeHook(const TQueryRangeHook &AHook);

    // --- IDomainObserver (events only) ---------------------------------------
    void DomainInserted(TDomainObject *AObject) override;
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *AObject) override;
    // --- IDomainObserverEx: the recycle bin and deletions by key --------------
    void DeletedFlagChanged(const TDomainClass &ADomainClass, const QList<int> &AKeys,
                            bool ANewDeletedFlag) override;
    void RecordDeleted(const TDomainClass &ADomainClass, const QList<int> &AKeys) override;

private:
    struct TExpandSwitches;

    void FillResources();
    void InstallFilter();
    void AddCustomFields();
    void RegisterNotifications(bool ARegister);

    void LoadMonths(TDateTime ADate1, TDateTime ADate2);
    void ExpandEvent(TEvent *AEvent, const TSchedulerDateRange &ARange, TExpandSwitches &ASwitches);
    void ExpandEventOverLoadedRanges(TEvent *AEvent, bool AReuseItems);
    void WriteItem(TEvent *AEvent, TDateTime AScheduledTime, TExpandSwitches &ASwitches);
    void RemoveItemsOfEvent(int AEventID);
    void RemoveItemsOfEvents(const QList<int> &AEventIDs);
    // Loads the event of that key (nothing when it is gone or in the recycle
    // bin, or hidden from this user) and expands it over the loaded ranges.
    void LoadEventByKey(int AEventID);
    bool IsEventShown(const TEvent &AEvent) const;

    TcxScheduler *FScheduler;
    std::unique_ptr<TEventTaskLabelColorProvider> FEventLabelColorProvider;
    TSchedulerLoadedMonths FLoadedMonths;
    std::unique_ptr<TcxSchedulerStorage> FcxSchedulerStorage;
    int FEventIDFieldIndex = -1;
    int FScheduledTimeFieldIndex = -1;
    int FAttachmentFlagFieldIndex = -1;
    int FLabelIDFieldIndex = -1;
    int FDisableObserveDomainObjectCount = 0;
    bool FInUpdatingSchedulerEvents = false;
    QList<TcxSchedulerEvent *> FUpdatedSchedulerEvents;
};
