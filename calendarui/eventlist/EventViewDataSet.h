#pragma once

#include "platform/core/DateTime.h"
#include "platform/dataset/DataSetTypes.h"
#include "shell/infoview/InfoViewDataSet.h"

#include <QtCore/QHash>

#include <memory>

class TEvent;
class TEventItem;

// The live list of events: one row per event. A recurring event's row shows
// its occurrence on or after the reference time (CurrentTime: today at
// midnight here), else its last one; a changed occurrence shows with its
// changed data. Because the row holds shifted times, an edit made in the list
// is never saved from the row: the stored event is read again, takes the
// edited values (a recurring event keeps its stored start and duration, a
// changed occurrence's row writes to that changed occurrence) and is saved
// after the post.
class TEventViewDataSet : public TInfoViewDataSet
{
public:
    using TInfoViewDataSet::TInfoViewDataSet;
    ~TEventViewDataSet() override;

    // Registers the data-set class for the event record class.
    static void Register();

    // The reference time of the list, stamped once when it is made.
    TDateTime CurrentTime() const { return FCurrentTime; }
    // The event of the current row; nullptr without one.
    TEvent *CurrEvent() const;
    // The changed occurrence the current row shows; nullptr for a one-off
    // event and for an occurrence that has not been changed.
    TEventItem *CurrEventItem() const;
    // The scheduled time of the occurrence the current row shows; the null
    // date-time for a one-off event (and for a row that was not shifted).
    TDateTime CurrScheduledTime() const;

protected:
    // Only posts: the two post steps below save the stored event.
    void SaveCurrRecord() override;
    void DoBeforePost(TDataSet *ADataSet) override;
    void DoAfterPost(TDataSet *ADataSet) override;
    // The row shift of a recurring event.
    void DoAfterCopyRecord() override;
    // The row's scheduled time is forgotten with the row.
    void DoBeforeDeleteRecord() override;
    // Stamps CurrentTime and shifts every row.
    void DoAfterCreate() override;
    // The time stamped into CurrentTime: today at midnight.
    virtual TDateTime DoGetCurrentTime();

    // The scheduled time of the occurrence a row shows (kept per row).
    void SetScheduledTime(const TBookmark &ABookmark, TDateTime AScheduledTime);
    TDateTime ScheduledTimeOf(const TBookmark &ABookmark) const;
    // Whole minutes from AStart to AEnd, seconds dropped; 0 when negative.
    static qint64 DurationMinutes(TDateTime AStart, TDateTime AEnd);
    // The current row becomes the occurrence at AScheduledTime: the changed
    // occurrence's data when one is stored for it, else the event's times
    // moved there with ADurationMinutes. The row is posted, also after a
    // failure; the event's field handlers are off meanwhile.
    void ShiftCurrentRow(TEvent *AEvent, TDateTime AScheduledTime, qint64 ADurationMinutes);
    // The event's caches follow the current row (unless the row was just
    // moved to, which did it).
    void FollowRow(TEvent *AEvent);

private:
    TDateTime FCurrentTime = 0;
    std::unique_ptr<TEvent> FToBeSavedEvent;
    // The scheduled time by row: a changed occurrence's row carries its own
    // start, which no longer tells the occurrence it stands for.
    QHash<TBookmark, TDateTime> FScheduledTimes;
    bool FRowFollowed = false;
};
