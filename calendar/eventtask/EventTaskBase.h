#pragma once

#include "calendar/eventtask/ReminderInfo.h"
#include "calendar/recurrence/RecurrenceInfoIntf.h"
#include "platform/core/NullValues.h"
#include "records/eventtask/EventTaskBaseRec.h"

#include <functional>
#include <memory>

class TCalendarArithmetic;
class TEventTaskLabelClass;
class TRecurrenceInfo;
class TRecurrencePatternBase;

// The upkeep the per-user reminder rows of an event or task need after a
// save (the stored ordinal); the mapper carries it out inside the save.
enum TReminderRecordsOperationKind : int {
    rrokNone = 0,
    rrokInsert = 1,
    rrokDelete = 2,
    rrokReInsert = 3,
    rrokModify = 4,
    rrokInsertOtherUsers = 5,
    rrokDeleteOtherUsers = 6
};

// Finds the arithmetic of a calendar ID in place of the calendar manager
// (a converter reading an older file answers its own calendars).
using TGetCalendarArithmeticFunc = std::function<TCalendarArithmetic *(int ACalendarID)>;

// The class of the scheduling record types: they name themselves by their
// subject. It makes no objects of its own (EAbstractError).
class TEventTaskBaseClass : public TInfoObjectClass
{
public:
    using TInfoObjectClass::TInfoObjectClass;

    QString GetNameFieldName() const override { return QStringLiteral("C_Subject"); }
    std::unique_ptr<TDomainObject> Create(int AKey, bool AOnline) const override;
    std::unique_ptr<TDomainObject> Create(const IDataSetSourcePtr &ADataHolder, bool AOwnsDataHolder, bool AOnline,
                                          bool ADecodeDataHolder, bool AReadOnly) const override;
    std::unique_ptr<TDomainObject> Create(const TDomainObject &ASource, bool AOnline) const override;
};

// The common base of events and tasks: a record whose columns are also a
// recurrence rule (it answers IRecurrenceInfo and IWritableRecurrenceInfo
// over its own row), with the pattern engine of that rule and the arithmetic
// of its calendar kept as caches, due-date questions, the normalisation of
// whole-day times and impossible reminders before every save, and the
// reminder upkeep decided against a snapshot of the state as loaded or last
// saved.
//
// The arithmetic is resolved on first use and again whenever C_CalendarID
// changes; the engine is built on first use and again whenever
// C_RecurrencePattern changes (a one-off record has none); both are dropped
// when the row changes, and a cache whose calendar or pattern no longer
// matches the row (changed while the change handlers were off) is renewed
// when next asked. The snapshots exist only for stored, writable
// objects: taken after construction, when the row changes and when the
// modified flag is cleared (after every successful save).
class TEventTaskBase : public TEventTaskBaseRec, public IWritableRecurrenceInfo
{
    QAB_DOMAIN_OBJECT(TEventTaskBase)
public:
    TEventTaskBase();
    ~TEventTaskBase() override;

    // --- answered by each record type -------------------------------------
    // The time of day at which occurrences begin.
    TDateTime GetBeginTime() const override = 0;
    // The length of an occurrence in minutes.
    qint64 GetDurationMinutes() const override = 0;
    void SetBeginTime(TDateTime AValue) override = 0;
    void SetDurationMinutes(qint64 AValue) override = 0;
    // The label class of the record type (event or task labels).
    virtual const TEventTaskLabelClass &GetLabelClass() const = 0;
    // A value copy of the record's rule, owned by the caller.
    virtual std::unique_ptr<TRecurrenceInfo> CreateRecurrenceInfo() const = 0;

    // --- with a base behaviour ---------------------------------------------
    // Not in the recycle bin.
    virtual bool IsRemindable() const;
    // The occurrence strictly after AFromDateTime (the engine's next due
    // date at the start's time of day); the null date-time when there is
    // none, and for a one-off record.
    virtual TDateTime GetNextDueDateTime(TDateTime AFromDateTime);
    // The first occurrence not ended at AFromDateTime, likewise.
    virtual TDateTime GetThisOrNextDueDateTime(TDateTime AFromDateTime);
    // The whole-day flag := both start and end lie at midnight (a null time
    // counts as midnight); written only when it differs.
    virtual void AutoSetWholeDayFlag();
    // A new snapshot of the record itself (AFromDateTime is not used here);
    // owned by the caller.
    virtual std::unique_ptr<TReminderInfo> GetReminderInfo(TDateTime AFromDateTime);

    // The recurrence end date at the begin time; the null date-time without
    // an end date and for a one-off record.
    TDateTime GetLastDueDateTime();

    // --- IRecurrenceInfo over the row ---------------------------------------
    TRecurrencePattern GetRecurrencePattern() const override { return TEventTaskBaseRec::GetRecurrencePattern(); }
    TRecurrenceRangeType GetRecurrenceRangeType() const override
    {
        return TEventTaskBaseRec::GetRecurrenceRangeType();
    }
    TDateTime GetRecurrenceStartDate() const override { return TEventTaskBaseRec::GetRecurrenceStartDate(); }
    TDateTime GetRecurrenceEndDate() const override { return TEventTaskBaseRec::GetRecurrenceEndDate(); }
    int GetRecurrenceTimes() const override { return TEventTaskBaseRec::GetRecurrenceTimes(); }
    int GetRecurrenceFrequency() const override { return TEventTaskBaseRec::GetRecurrenceFrequency(); }
    int GetCalendarID() const override { return TEventTaskBaseRec::GetCalendarID(); }
    // Resolved on first use (see the class comment); not owned. nullptr for
    // the null calendar ID and for a calendar the open file lacks.
    TCalendarArithmetic *GetCalendarArithmetic() const override;
    TDaysOfWeek GetWorkdays() const override { return TEventTaskBaseRec::GetWorkdays(); }
    int GetFirstDayOfWeek() const override { return TEventTaskBaseRec::GetFirstDayOfWeek(); }
    // The four read C_RecurrenceSubPattern unchanged.
    TRecurrenceDailyPattern GetDailyPattern() const override;
    TRecurrenceWeeklyPattern GetWeeklyPattern() const override;
    TRecurrenceMonthlyPattern GetMonthlyPattern() const override;
    TRecurrenceAnnuallyPattern GetAnnuallyPattern() const override;
    // A NULL column reads as -1.
    int GetFestivalIdentifier() const override;

    // --- IWritableRecurrenceInfo --------------------------------------------
    void SetRecurrencePattern(TRecurrencePattern AValue) override { TEventTaskBaseRec::SetRecurrencePattern(AValue); }
    void SetRecurrenceRangeType(TRecurrenceRangeType AValue) override
    {
        TEventTaskBaseRec::SetRecurrenceRangeType(AValue);
    }
    void SetRecurrenceStartDate(TDateTime AValue) override { TEventTaskBaseRec::SetRecurrenceStartDate(AValue); }
    void SetRecurrenceEndDate(TDateTime AValue) override { TEventTaskBaseRec::SetRecurrenceEndDate(AValue); }
    void SetRecurrenceTimes(int AValue) override { TEventTaskBaseRec::SetRecurrenceTimes(AValue); }
    void SetRecurrenceFrequency(int AValue) override { TEventTaskBaseRec::SetRecurrenceFrequency(AValue); }
    void SetFirstDayOfWeek(int AValue) override { TEventTaskBaseRec::SetFirstDayOfWeek(AValue); }
    void SetWorkdays(TDaysOfWeek AValue) override { TEventTaskBaseRec::SetWorkdays(AValue); }
    void SetCalendarID(int AValue) override { TEventTaskBaseRec::SetCalendarID(AValue); }
    // Each writes C_RecurrenceSubPattern only while the record's pattern is
    // of its own kind, and otherwise does nothing.
    void SetDailyPattern(TRecurrenceDailyPattern AValue) override;
    void SetWeeklyPattern(TRecurrenceWeeklyPattern AValue) override;
    void SetMonthlyPattern(TRecurrenceMonthlyPattern AValue) override;
    void SetAnnuallyPattern(TRecurrenceAnnuallyPattern AValue) override;
    // -1 writes NULL.
    void SetFestivalIdentifier(int AValue) override;

    // --- properties ---------------------------------------------------------
    // The rule differs from the snapshot; false for a new record and without
    // a snapshot.
    bool GetRecurrenceInfoModified() const;
    // The engine of the rule; nullptr for a one-off record. Not owned.
    TRecurrencePatternBase *GetRecurrencePatternObj() const;
    // Replaces the calendar manager's lookup (also when AValue is empty:
    // then the manager answers again).
    const TGetCalendarArithmeticFunc &GetOnGetCalendarArithmetic() const { return FOnGetCalendarArithmetic; }
    void SetOnGetCalendarArithmetic(const TGetCalendarArithmeticFunc &AValue);
    // Decided by the last before-save hook; read by the mapper inside the save.
    TReminderRecordsOperationKind GetReminderRecordsOperationKind() const { return FReminderRecordsOperationKind; }
    // The modifier of the reminder snapshot; the null ID without one.
    int GetOldModifier() const;

    // --- hooks of the record ------------------------------------------------
    // After the record's own: for a one-off whole-day record the times are
    // cut to their dates, an unset whole-day flag is set by
    // AutoSetWholeDayFlag, a reminder that lacks the time it counts from is
    // dropped, and the reminder upkeep is decided against the snapshot.
    void DoBeforeSave() override;
    // Clearing the flag retakes the snapshots.
    void SetModified(bool AValue) override;
    void DataHolderAfterScroll() override;

protected:
    // Shown on the calendar, no reminder with the default sound, one-off, in
    // the Gregorian calendar with the work days and first day of the week of
    // the calendar options.
    void InitNewObject() override;
    void RegisterFieldOnChanges() override;
    void AfterConstruction() override;

    void SetReminderRecordsOperationKind(TReminderRecordsOperationKind AValue)
    {
        FReminderRecordsOperationKind = AValue;
    }
    // The reminder snapshot; nullptr for a new or read-only record.
    const TReminderInfo *ReminderInfoMemento() const { return FReminderInfoMemento.get(); }

private:
    void CalendarIDChanged();
    void RecurrencePatternChanged();
    TCalendarArithmetic *ResolveCalendarArithmetic() const;
    void CacheCalendarArithmetic() const;
    void RebuildRecurrencePatternObj() const;
    void TakeSnapshots();
    void NormaliseBeforeSave();
    TReminderRecordsOperationKind DecideReminderRecordsOperation();

    mutable TCalendarArithmetic *FCalendarArithmetic = nullptr;
    mutable bool FCalendarArithmeticResolved = false;
    mutable int FResolvedCalendarID = NullID;
    TGetCalendarArithmeticFunc FOnGetCalendarArithmetic;
    mutable std::unique_ptr<TRecurrencePatternBase> FRecurrencePatternObj;
    mutable bool FRecurrencePatternObjBuilt = false;
    mutable TRecurrencePattern FBuiltRecurrencePattern = rpOnce;
    std::unique_ptr<TRecurrenceInfo> FRecurrenceInfoMemento;
    std::unique_ptr<TReminderInfo> FReminderInfoMemento;
    TReminderRecordsOperationKind FReminderRecordsOperationKind = rrokNone;
};
