#pragma once

#include "calendarui/eventlist/EventViewDataSet.h"

#include <QtCore/QList>

#include <memory>

class IEventInfo;
class TEvent;

// The live list of the events that take place in a range of days, one row
// per occurrence: a recurring event gets a row for each of its occurrences
// from the first day of the range to the end of the last, changed
// occurrences with their changed data, deleted ones left out. Rows of one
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
    void DeletedFlagChanged(const TDomainClass &ADomainClass, const QList<int> &AKeys, bool ANewDeletedFlag) override;
    void RecordDeleted(const TDomainClass &ADomainClass, const QList<int> &AKeys) override;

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

private:
    struct TCollectedRow
    {
        QList<Variant> Values;
        TDateTime ScheduledTime;
    };

    // One further occurrence of the current row's event: its values with the
    // times given, or with the changed occurrence's data.
    void CollectOccurrence(TEvent *AEvent, TDateTime AScheduledTime, TDateTime AStart, TDateTime AEnd,
                           const IEventInfo *AChanged);
    // The collected rows appended to the list, in order, and forgotten.
    void AppendCollected();
    // The event taken in as if inserted (a recurring one at its first
    // occurrence in the range, with the further ones collected).
    void TakeIn(TDomainObject *AObject);
    // Every row of the keys leaves the list (the file is not touched).
    void RemoveRowsOfKeys(const QList<int> &AKeys);
    bool IsOwnEventClass(const TDomainClass &ADomainClass) const;
    // The day after the last day: the end of the range.
    TDateTime RangeEnd() const;

    TDateTime FFromDate;
    TDateTime FToDate;
    QString FColumns;
    bool FRequireProcessOccurrences = false;
    QList<TCollectedRow> FCollected;
    // The event whose deletion the list made itself: its other rows go when
    // the delete is over.
    int FDeletedKey = -1;
};
