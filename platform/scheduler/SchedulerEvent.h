#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/graphics/Color.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TcxSchedulerStorage;

// The kind of an item. Items here never recur: every item is a plain one.
enum class TcxEventType { etNone };

// How an item shows the user's time: free, tentative, busy or out of office.
enum TcxEventState : int { tlsFree = 0, tlsTentative = 1, tlsBusy = 2, tlsOutOfOffice = 3 };

// One item of a scheduler storage: a stable ID, start and finish, caption,
// location, all-day flag, label colour, resource (null: shown for every
// resource), state and the storage's custom fields, read and written by
// index. Owned by its storage; made with TcxSchedulerStorage::CreateEvent.
// Every change tells the storage; changes between BeginEditing and
// EndEditing tell it once, at the end.
class TcxSchedulerEvent
{
public:
    TcxSchedulerEvent(const TcxSchedulerEvent &) = delete;
    TcxSchedulerEvent &operator=(const TcxSchedulerEvent &) = delete;

    TcxSchedulerStorage *Storage() const { return FStorage; }
    // Unique within the storage for its whole life; never reused.
    qint64 ID() const { return FID; }
    TcxEventType EventType() const { return TcxEventType::etNone; }

    TDateTime Start() const { return FStart; }
    void SetStart(TDateTime AValue);
    TDateTime Finish() const { return FFinish; }
    void SetFinish(TDateTime AValue);
    // Both at once (a finish before the start becomes the start).
    void MoveTo(TDateTime AStart, TDateTime AFinish);
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &AValue);
    const QString &Location() const { return FLocation; }
    void SetLocation(const QString &AValue);
    bool AllDayEvent() const { return FAllDay; }
    void SetAllDayEvent(bool AValue);
    TColor LabelColor() const { return FLabelColor; }
    void SetLabelColor(TColor AValue);
    const Variant &ResourceID() const { return FResourceID; }
    void SetResourceID(const Variant &AValue);
    int State() const { return FState; }
    void SetState(int AValue);

    // Custom fields by index (those of the storage); Null allowed. An index
    // outside the fields reads Null and writes nothing.
    Variant GetCustomFieldValueByIndex(int AIndex) const;
    void SetCustomFieldValueByIndex(int AIndex, const Variant &AValue);
    Variant GetCustomFieldValueByName(const QString &AName) const;
    void SetCustomFieldValueByName(const QString &AName, const Variant &AValue);

    void BeginEditing();
    void EndEditing();
    bool IsEditing() const { return FEditCount > 0; }

    // Shown as a bar over whole days: an all-day item, or one that reaches
    // past the end of the day it starts on.
    bool IsAllDayOrMultiDay() const;
    // True when the item covers part of [AStart, AFinish). An item without
    // duration counts at its start.
    bool Intersects(TDateTime AStart, TDateTime AFinish) const;
    // True when the item's resource is null or equals the value.
    bool IsSharedWithResource(const Variant &AResourceID) const;

    // Deletes the item from its storage (this object is freed).
    void Delete();

private:
    friend class TcxSchedulerStorage;
    TcxSchedulerEvent(TcxSchedulerStorage *AStorage, qint64 AID, int AFieldCount);
    void Changed(bool ATimesChanged);

    TcxSchedulerStorage *FStorage;
    qint64 FID;
    TDateTime FStart = 0;
    TDateTime FFinish = 0;
    QString FCaption;
    QString FLocation;
    bool FAllDay = false;
    TColor FLabelColor = TColors::clDefault;
    Variant FResourceID;
    int FState = tlsBusy;
    QList<Variant> FCustomValues;
    int FEditCount = 0;
    bool FEditChanged = false;
    bool FEditTimesChanged = false;
};
