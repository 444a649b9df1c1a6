#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class TcxSchedulerEvent;

// A resource of the storage: its ID and its caption.
struct TcxSchedulerStorageResourceItem
{
    Variant ResourceID;
    QString Name;
};

// Asked for each item when a view lays it out: false hides the item.
using TcxSchedulerFilterEventFunc = std::function<bool(TcxSchedulerEvent *AEvent)>;

// The in-memory storage of plain items that the scheduler control shows.
// A control only shows it; the storage belongs to whoever made it and may be
// replaced or freed while a control shows it.
//
// Notices: Changed is sent after every change, or, inside BeginUpdate and
// EndUpdate (nested), once at the outermost EndUpdate when anything changed.
// EventDeleting is sent at once, before the item is freed, also during an
// update; Destroying before the storage and its items are freed.
class TcxSchedulerStorage : public QObject
{
    Q_OBJECT

public:
    explicit TcxSchedulerStorage(QObject *AParent = nullptr);
    ~TcxSchedulerStorage() override;

    // --- Custom fields, in the order added; an item reads them by index.
    // Adding a field gives every item a Null value for it. Answers the index.
    int AddCustomField(const QString &AName);
    int CustomFieldCount() const { return static_cast<int>(FCustomFields.size()); }
    QString CustomFieldName(int AIndex) const { return FCustomFields.value(AIndex); }
    // Letter case ignored; -1 when there is no such field.
    int CustomFieldIndexOf(const QString &AName) const;

    // --- Items, in storage order (the order made).
    int Count() const { return static_cast<int>(FEvents.size()); }
    TcxSchedulerEvent *Events(int AIndex) const;
    // A new item appended at the end.
    TcxSchedulerEvent *CreateEvent();
    // Frees the item; nothing for an item of another storage. The indexes of
    // the items after it move down by one, so a walk from the last item to
    // the first may delete as it goes.
    void DeleteEvent(TcxSchedulerEvent *AEvent);
    void Clear();
    TcxSchedulerEvent *FindEventByID(qint64 AID) const;
    int IndexOf(const TcxSchedulerEvent *AEvent) const;

    // The items that cover part of [AStart, AFinish), in start order (items
    // starting together in storage order). With AFiltered, the filter
    // callback is asked for each and only those it accepts come back.
    QList<TcxSchedulerEvent *> GetEvents(TDateTime AStart, TDateTime AFinish, bool AFiltered = true) const;
    // The filter callback's answer for the item (true without one).
    bool IsEventAccepted(TcxSchedulerEvent *AEvent) const;

    // --- Filter callback, asked whenever a view lays out its items.
    // Setting it counts as a change.
    const TcxSchedulerFilterEventFunc &OnFilterEvent() const { return FOnFilterEvent; }
    void SetOnFilterEvent(const TcxSchedulerFilterEventFunc &AValue);
    // Tells the views to ask the filter again (the filter's answers changed).
    void FilterChanged() { NoteChange(); }

    // --- Resources
    int ResourceCount() const { return static_cast<int>(FResources.size()); }
    const TcxSchedulerStorageResourceItem &Resources(int AIndex) const { return FResources.at(AIndex); }
    void ClearResources();
    void AddResource(const Variant &AResourceID, const QString &AName);
    // Inserted at the index (0: first); an index outside the list appends.
    void InsertResource(int AIndex, const Variant &AResourceID, const QString &AName);
    int ResourceIndexOf(const Variant &AResourceID) const;

    // --- Updates (nested); one Changed at the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }

signals:
    void Changed();
    void EventDeleting(TcxSchedulerEvent *AEvent);
    // The storage is being freed, its items still there.
    void Destroying();

private:
    friend class TcxSchedulerEvent;
    void EventChanged(TcxSchedulerEvent *AEvent, bool ATimesChanged);
    void NoteChange(bool ATimesChanged = false);
    void EnsureStartOrder() const;

    QStringList FCustomFields;
    std::vector<std::unique_ptr<TcxSchedulerEvent>> FEvents;
    QList<TcxSchedulerStorageResourceItem> FResources;
    TcxSchedulerFilterEventFunc FOnFilterEvent;
    qint64 FNextID = 1;
    int FUpdateCount = 0;
    bool FPendingChange = false;
    // The items in start order, made again on demand after a change of times
    // or of the items, in two lists: those of up to ShortSpan days, which a
    // query looks for from ShortSpan days before its start, and the longer
    // ones, looked for from their longest span before it. One long item thus
    // never makes every query walk back over all the short ones.
    static constexpr TDateTime ShortSpan = 2.0;
    mutable std::vector<TcxSchedulerEvent *> FShortByStart;
    mutable std::vector<TcxSchedulerEvent *> FLongByStart;
    mutable bool FOrderValid = true;
    mutable TDateTime FLongestSpan = 0;
};
