#pragma once

#include "calendarui/eventlist/EventViewDataSet.h"

#include <QtCore/QList>

#include <memory>

class TEvent;
class TEventItem;

// The live list of the events that take place in a range of days, one row
// per occurrence: a recurring event gets a row for each of its occurrences
// from the first day of the range to the end of the last, changed
// occurrences with their changed data (in the range by the times they have
// now, wherever they were planned), deleted ones left out. Rows of one
// event share its key; the base filter shows the rows that start in the
// range or begin before it and last into it. The reference time of the
// list (and of its "Days Left") is the first day of the range.
//
// Every event outside the recycle bin that is saved elsewhere is taken in
// (expanded the same way); a change or deletion elsewhere removes every row
// of the event first. Made for one range and replaced, never re-ranged.
class TDateRangeEventViewDataSet : public TEventViewDataSet
{
public:
    // AFromDate and AToDate are days (their times are dropped); the range
    // ends before the day after AToDate. AWhereClause narrows the events read
    // (empty: every event), with the columns ("*": all) and order given. A
    // query that fails raises.
    static std::unique_ptr<TDateRangeEventViewDataSet> Create(TDateTime AFromDate, TDateTime AToDate,
                                                              const QString &AWhereClause = QString(),
                                                              const QString &AColumns = QStringLiteral("*"),
                                                              const QString &AOrderByColumns = QString(),
                                                              bool AReadOnly = false);
    ~TDateRangeEventViewDataSet() override;

    // Gives the date-range data-set service its event list.
    static void Register();

    TDateTime FromDate() const { return FFromDate; }
    TDateTime ToDate() const { return FToDate; }
    // The base filter of the range (without the hide-other-users' part).
    static QString RangeFilter(TDateTime AFromDate, TDateTime AToDate);

    void DomainInserted(TDomainObject *AObject) override;
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *AObject) override;

protected:
    TDateRangeEventViewDataSet(const IDataSetSourcePtr &ASource, TDateTime AFromDate, TDateTime AToDate,
                               const QString &AColumns, bool AReadOnly);

    TDateTime DoGetCurrentTime() override { return FFromDate; }
    void DoAfterCreate() override;
    // The row becomes its first occurrence in the range; while occurrences
    // are collected, the further ones of the range are collected too.
    void DoAfterCopyRecord() override;
    // Every event of the class outside the recycle bin.
    bool AcceptObject(TDomainObject *AObject) override;
    void DoAfterDelete(TDataSet *ADataSet) override;
    // Every row of each key (records binned, deleted for good, or deleted
    // by other users).
    void RemoveRecords(const QList<int> &ARecordIDs) override;

private:
    struct TCollectedRow
    {
        QList<Variant> Values;
        TDateTime ScheduledTime;
    };

    // The current row's values (date-times as day counts).
    QList<Variant> RowValues() const;
    // One further occurrence of the current row's event: the event's values
    // with the times given.
    void CollectOccurrence(const QList<Variant> &AValues, TDateTime AScheduledTime, TDateTime AStart,
                           TDateTime AEnd);
    // A changed occurrence of the current row's event, with its own data.
    void CollectChangedOccurrence(TEvent *AEvent, TEventItem *AItem);
    // The collected rows appended to the list, in order, and forgotten.
    void AppendCollected();
    // The event taken in as if inserted (a recurring one at its first
    // occurrence in the range, with the further ones collected).
    void TakeIn(TDomainObject *AObject);
    // Every row of the keys leaves the list (the file is not touched).
    void RemoveRowsOfKeys(const QList<int> &AKeys);
    // Whether an occurrence at these times shows in the range (as the base
    // filter reads them).
    bool OccursInRange(TDateTime AStart, TDateTime AEnd) const;
    // The first of the event's changed occurrences that, by its own times,
    // shows in the range; nullptr for none.
    const TEventItem *ChangedOccurrenceInRange(TEvent *AEvent) const;
    // The day after the last day: the end of the range.
    TDateTime RangeEnd() const;

    TDateTime FFromDate;
    TDateTime FToDate;
    QString FColumns;
    bool FRequireProcessOccurrences = false;
    QList<TCollectedRow> FCollected;
    // Where the times stand in a row's values (found on first use).
    int FStartIndex = -1;
    int FEndIndex = -1;
    // The event whose deletion the list made itself: its other rows go when
    // the delete is over.
    int FDeletedKey = -1;
};
