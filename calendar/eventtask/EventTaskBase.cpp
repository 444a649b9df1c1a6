/*
 * Implements the shared behaviour of events and tasks, a record whose row also serves as a
 * recurrence rule. Two lazy caches sit on the row: the calendar arithmetic, keyed by C_CalendarID,
 * and the pattern engine, keyed by C_RecurrencePattern. Change handlers renew each cache at once,
 * the getters renew one whose key no longer matches the row, and a scroll drops both. Snapshots of
 * the rule and of the reminder state become the baseline after construction, on scroll and
 * whenever the modified flag is cleared. DoBeforeSave normalises times and reminders first, then
 * compares the record with the reminder snapshot to choose the upkeep of the reminder rows.
 */
#include "calendar/eventtask/EventTaskBase.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarMgr.h"
#include "calendar/CalendarOptions.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/RecurrencePatternBase.h"
#include "calendar/recurrence/RecurrencePatternFactory.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"

// ---- TEventTaskBaseClass ---------------------------------------------------

std::unique_ptr<TDomainObject> TEventTaskBaseClass::Create(int, bool) const
{
    // Every Create overload of this descriptor throws, so objects come only from a descriptor that
    // overrides them.
    throw EAbstractError();
}

std::unique_ptr<TDomainObject> TEventTaskBaseClass::Create(const IDataSetSourcePtr &, bool, bool, bool, bool) const
{
    throw EAbstractError();
}

std::unique_ptr<TDomainObject> TEventTaskBaseClass::Create(const TDomainObject &, bool) const
{
    throw EAbstractError();
}

const TDomainClass &TEventTaskBase::ClassType()
{
    // A function-local static is built on the first call, so the registration below finds it
    // constructed whatever the order of static initialisation; its parent is the row class's
    // descriptor.
    static const TEventTaskBaseClass descriptor(QStringLiteral("TEventTaskBase"), &TEventTaskBaseRec::ClassType());
    return descriptor;
}

namespace {
// Runs during static initialisation: the comma expression registers the descriptor and yields
// true, so no call site is needed.
[[maybe_unused]] const bool registeredTEventTaskBase =
    (TDomainClassRegistry::Register(TEventTaskBase::ClassType()), true);

// A time of day other than midnight (to the millisecond).
bool BaseHasTimePart(TDateTime ADateTime)
{
    // For example, 2.5 (noon of day 2) has the time part 0.5 and counts, while 3.0 does not.
    return !TDateUtils::SameTime(TDateUtils::TimeOf(ADateTime), 0.0);
}

// A null date-time counts as 0.0 (midnight of day 0).
TDateTime BaseNullAsZero(TDateTime ADateTime)
{
    // Mapping a date-time that InvalidDateTime rejects to 0.0 lets a missing start or end count as
    // midnight in AutoSetWholeDayFlag.
    return TDateUtils::InvalidDateTime(ADateTime) ? 0.0 : ADateTime;
}

} // namespace

// ---- TEventTaskBase ----------------------------------------------------------

TEventTaskBase::TEventTaskBase() = default;

TEventTaskBase::~TEventTaskBase()
{
    // The hook runs in the body, before the members (the engine, the snapshots and the hook
    // function) are destroyed.
    BeforeDestruction();
}

bool TEventTaskBase::IsRemindable() const
{
    // A record in the recycle bin gets no remind time in DecideReminderRecordsOperation, so its
    // reminder rows are deleted or never inserted.
    return !DeletedFlag();
}

TDateTime TEventTaskBase::GetNextDueDateTime(TDateTime AFromDateTime)
{
    const TRecurrencePatternBase *engine = GetRecurrencePatternObj();
    // A one-off record has no engine and therefore no next occurrence.
    if (!engine)
        return NullDateTime;
    const TDateTime date = engine->GetNextDueDate(AFromDateTime);
    // An invalid date from the engine, meaning no further occurrence, is handed back unmerged.
    if (TDateUtils::InvalidDate(date))
        return date;
    // The engine answers whole dates, and the start's time of day is added: date 45000 with start
    // 44990.75 gives 45000.75.
    return TDateUtils::MergeDateTime(date, GetStartTime());
}

TDateTime TEventTaskBase::GetThisOrNextDueDateTime(TDateTime AFromDateTime)
{
    const TRecurrencePatternBase *engine = GetRecurrencePatternObj();
    if (!engine)
        return NullDateTime;
    const TDateTime date = engine->GetThisOrNextDueDate(AFromDateTime);
    if (TDateUtils::InvalidDate(date))
        return date;
    return TDateUtils::MergeDateTime(date, GetStartTime());
}

void TEventTaskBase::AutoSetWholeDayFlag()
{
    // Start 10.0 with end 11.0 is whole-day, while end 11.25 is not; a start of 10.0 with a null
    // end is whole-day.
    const bool wholeDay = !BaseHasTimePart(BaseNullAsZero(GetStartTime())) && !BaseHasTimePart(BaseNullAsZero(GetEndTime()));
    if (wholeDay != GetWholeDayFlag())
        SetWholeDayFlag(wholeDay);
}

std::unique_ptr<TReminderInfo> TEventTaskBase::GetReminderInfo(TDateTime AFromDateTime)
{
    (void)AFromDateTime;
    auto info = std::make_unique<TReminderInfo>();
    info->Update(*this);
    return info;
}

TDateTime TEventTaskBase::GetLastDueDateTime()
{
    const TDateTime endDate = GetRecurrenceEndDate();
    // An end date counts only for a repeating rule; the last occurrence then begins at the begin
    // time on that date.
    if (GetRecurrencePattern() == rpOnce || TDateUtils::InvalidDate(endDate))
        return NullDateTime;
    return TDateUtils::MergeDateTime(endDate, GetBeginTime());
}

// ---- the rule over the row ---------------------------------------------------------

TCalendarArithmetic *TEventTaskBase::GetCalendarArithmetic() const
{
    // Also when the calendar changed while the change handlers were off.
    if (!FCalendarArithmeticResolved || FResolvedCalendarID != GetCalendarID())
        CacheCalendarArithmetic();
    // The resolved flag, not the pointer, marks the cache as valid, so a nullptr answer is cached
    // too; the stored ID catches a calendar changed with the handlers off.
    return FCalendarArithmetic;
}

void TEventTaskBase::CacheCalendarArithmetic() const
{
    FResolvedCalendarID = GetCalendarID();
    FCalendarArithmetic = ResolveCalendarArithmetic();
    FCalendarArithmeticResolved = true;
}

TCalendarArithmetic *TEventTaskBase::ResolveCalendarArithmetic() const
{
    const int calendarID = GetCalendarID();
    // The null ID resolves to nullptr without asking the hook or the manager.
    if (calendarID == NullID)
        return nullptr;
    // An installed hook answers alone, even with nullptr; the manager is not asked afterwards.
    if (FOnGetCalendarArithmetic)
        return FOnGetCalendarArithmetic(calendarID);
    const TCalendarMgr *calendars = TCalendarMgr::Sole(false);
    const TCalendar *calendar = calendars ? calendars->ItemByCalendarID(calendarID) : nullptr;
    // Without a manager, or for an ID the manager does not know, the result is nullptr.
    return calendar ? calendar->GetCalendarArithmetic() : nullptr;
}

TRecurrenceDailyPattern TEventTaskBase::GetDailyPattern() const
{
    // The column is read unchanged; it holds a daily value only when the pattern is rpDaily, and
    // the same holds for the other three getters.
    return static_cast<TRecurrenceDailyPattern>(GetRecurrenceSubPattern());
}

TRecurrenceWeeklyPattern TEventTaskBase::GetWeeklyPattern() const
{
    // For a weekly rule the column holds a set of weekdays packed into one byte.
    return TDaysOfWeek::FromByte(GetRecurrenceSubPattern());
}

TRecurrenceMonthlyPattern TEventTaskBase::GetMonthlyPattern() const
{
    return static_cast<TRecurrenceMonthlyPattern>(GetRecurrenceSubPattern());
}

TRecurrenceAnnuallyPattern TEventTaskBase::GetAnnuallyPattern() const
{
    return static_cast<TRecurrenceAnnuallyPattern>(GetRecurrenceSubPattern());
}

int TEventTaskBase::GetFestivalIdentifier() const
{
    // -1 stands for NULL, and SetFestivalIdentifier maps -1 back to NULL.
    return GetRecurrenceFestivalIdentifierIsNull() ? -1 : GetRecurrenceFestivalIdentifier();
}

void TEventTaskBase::SetDailyPattern(TRecurrenceDailyPattern AValue)
{
    // Because of this guard, the pattern must be set before its sub-pattern, or the write is
    // silently lost.
    if (GetRecurrencePattern() == rpDaily)
        SetRecurrenceSubPattern(AValue);
}

void TEventTaskBase::SetWeeklyPattern(TRecurrenceWeeklyPattern AValue)
{
    if (GetRecurrencePattern() == rpWeekly)
        SetRecurrenceSubPattern(AValue.ToByte());
}

void TEventTaskBase::SetMonthlyPattern(TRecurrenceMonthlyPattern AValue)
{
    if (GetRecurrencePattern() == rpMonthly)
        SetRecurrenceSubPattern(AValue);
}

void TEventTaskBase::SetAnnuallyPattern(TRecurrenceAnnuallyPattern AValue)
{
    if (GetRecurrencePattern() == rpAnnually)
        SetRecurrenceSubPattern(AValue);
}

void TEventTaskBase::SetFestivalIdentifier(int AValue)
{
    // Any other value, including other negatives, is written as given.
    if (AValue == -1)
        SetRecurrenceFestivalIdentifierIsNull(true);
    else
        SetRecurrenceFestivalIdentifier(AValue);
}

// ---- properties ---------------------------------------------------------------------

bool TEventTaskBase::GetRecurrenceInfoModified() const
{
    // A new record has no stored rule to compare with, so it never counts as changed.
    if (IsNew() || !FRecurrenceInfoMemento)
        return false;
    // A fresh value copy of the rule is compared with the copy taken at load or at the last save.
    const std::unique_ptr<TRecurrenceInfo> current = CreateRecurrenceInfo();
    return !current->Equals(FRecurrenceInfoMemento.get());
}

TRecurrencePatternBase *TEventTaskBase::GetRecurrencePatternObj() const
{
    // Also when the pattern changed while the change handlers were off.
    if (!FRecurrencePatternObjBuilt || FBuiltRecurrencePattern != GetRecurrencePattern())
        RebuildRecurrencePatternObj();
    // For rpOnce the pointer stays null, but the built flag stops a rebuild on every call.
    return FRecurrencePatternObj.get();
}

void TEventTaskBase::RebuildRecurrencePatternObj() const
{
    // The old engine is dropped first, so a switch to rpOnce leaves no stale engine behind.
    FRecurrencePatternObj.reset();
    FBuiltRecurrencePattern = GetRecurrencePattern();
    if (FBuiltRecurrencePattern != rpOnce)
        FRecurrencePatternObj = TRecurrencePatternFactory::CreateRecurrencePattern(this);
    FRecurrencePatternObjBuilt = true;
}

void TEventTaskBase::SetOnGetCalendarArithmetic(const TGetCalendarArithmeticFunc &AValue)
{
    FOnGetCalendarArithmetic = AValue;
    // The next GetCalendarArithmetic call looks the calendar up through the new hook.
    FCalendarArithmeticResolved = false;
}

int TEventTaskBase::GetOldModifier() const
{
    return FReminderInfoMemento ? FReminderInfoMemento->GetModifier() : NullID;
}

// ---- hooks --------------------------------------------------------------------------

void TEventTaskBase::InitNewObject()
{
    // The row's own defaults are set first, and the values below override them.
    TEventTaskBaseRec::InitNewObject();
    SetShowOnCalendar(true);
    SetRemindType(rtNoRemind);
    SetRemindSoundFile(TOptions::Sole()->GetDefaultRemindSoundFile());
    SetRecurrencePattern(rpOnce);
    const TCalendarMgr *calendars = TCalendarMgr::Sole(false);
    // Without a calendar manager the record gets the null calendar ID, and GetCalendarArithmetic
    // then answers nullptr.
    SetCalendarID(calendars ? calendars->GetGregorianCalendarID() : NullID);
    ICalendarOptions &options = TCalendarOptionsFactory::GetCalendarOptions();
    SetWorkdays(options.GetWorkdays());
    SetFirstDayOfWeek(options.GetFirstDayOfWeek());
}

void TEventTaskBase::RegisterFieldOnChanges()
{
    TEventTaskBaseRec::RegisterFieldOnChanges();
    // These handlers renew the caches as soon as the column changes through the record.
    RegisterFieldOnChange(QStringLiteral("C_CalendarID"), TFieldOnChangeProc(this, &TEventTaskBase::CalendarIDChanged));
    RegisterFieldOnChange(QStringLiteral("C_RecurrencePattern"),
                          TFieldOnChangeProc(this, &TEventTaskBase::RecurrencePatternChanged));
}

void TEventTaskBase::CalendarIDChanged()
{
    CacheCalendarArithmetic();
}

void TEventTaskBase::RecurrencePatternChanged()
{
    RebuildRecurrencePatternObj();
}

void TEventTaskBase::AfterConstruction()
{
    TEventTaskBaseRec::AfterConstruction();
    // Taken once the object is fully built, so the stored state becomes the baseline.
    TakeSnapshots();
}

void TEventTaskBase::SetModified(bool AValue)
{
    TEventTaskBaseRec::SetModified(AValue);
    // Clearing the flag marks a load or save point, and the snapshots become the baseline for the
    // next DecideReminderRecordsOperation.
    if (!AValue)
        TakeSnapshots();
}

void TEventTaskBase::DataHolderAfterScroll()
{
    TEventTaskBaseRec::DataHolderAfterScroll();
    // The row now describes another record, so both caches are invalid even when its calendar ID
    // and pattern happen to match.
    FCalendarArithmetic = nullptr;
    FCalendarArithmeticResolved = false;
    FRecurrencePatternObj.reset();
    FRecurrencePatternObjBuilt = false;
    TakeSnapshots();
}

void TEventTaskBase::TakeSnapshots()
{
    // Read-only objects and objects without a data holder keep whatever snapshots they had.
    if (ReadOnly() || !DataHolder())
        return;
    // The rule snapshot is dropped first, so a new record never compares against an earlier row's
    // rule.
    FRecurrenceInfoMemento.reset();
    if (IsNew())
        return;
    FRecurrenceInfoMemento = CreateRecurrenceInfo();
    // The reminder snapshot object is reused and refreshed in place.
    if (!FReminderInfoMemento)
        FReminderInfoMemento = std::make_unique<TReminderInfo>();
    FReminderInfoMemento->Update(*this);
}

void TEventTaskBase::DoBeforeSave()
{
    TEventTaskBaseRec::DoBeforeSave();
    // Normalising runs before the decision, so the reminder compared with the snapshot is the one
    // that will be stored.
    NormaliseBeforeSave();
    FReminderRecordsOperationKind = DecideReminderRecordsOperation();
}

void TEventTaskBase::NormaliseBeforeSave()
{
    // Only one-off whole-day records are cut, for example 10.75 to 10.0; a repeating record keeps
    // its times of day.
    if (GetRecurrencePattern() == rpOnce && GetWholeDayFlag()) {
        const TDateTime start = GetStartTime();
        if (!TDateUtils::InvalidDateTime(start) && BaseHasTimePart(start))
            SetStartTime(TDateUtils::DateOf(start));
        const TDateTime end = GetEndTime();
        if (!TDateUtils::InvalidDateTime(end) && BaseHasTimePart(end))
            SetEndTime(TDateUtils::DateOf(end));
    }
    // The flag is only ever set here, never cleared, so a record already flagged stays whole-day.
    if (!GetWholeDayFlag())
        AutoSetWholeDayFlag();

    const TDateTime start = GetStartTime();
    const TDateTime end = GetEndTime();
    bool dropReminder = false;
    // A reminder whose base time is missing is dropped; for example, rtBeforeEndTime with a null
    // end becomes rtNoRemind.
    switch (GetRemindType()) {
    case rtBeforeStartTime:
        dropReminder = TDateUtils::InvalidDateTime(start);
        break;
    case rtBeforeEndTime:
        dropReminder = TDateUtils::InvalidDateTime(end);
        break;
    case rtAtSpecialTime: {
        const TDateTime special = GetRemindSpecialTime();
        // A special time whose date part is 0 (a bare time of day such as 0.5) is also dropped, as
        // is one on a record with neither start nor end.
        dropReminder = TDateUtils::InvalidDateTime(special) || TDateUtils::DateOf(special) == 0.0
                       || (TDateUtils::InvalidDateTime(start) && TDateUtils::InvalidDateTime(end));
        break;
    }
    default:
        break;
    }
    if (dropReminder)
        SetRemindType(rtNoRemind);
}

TReminderRecordsOperationKind TEventTaskBase::DecideReminderRecordsOperation()
{
    // The times are computed after normalisation, so they match what will be stored.
    const TDateTime due = TEventTaskUtils::GetDueTime(*this);
    const TDateTime remind = IsRemindable() ? TEventTaskUtils::GetNextRemindTime(*this) : NullDateTime;
    const bool remindSet = !TDateUtils::InvalidDateTime(remind);
    // A new record has no reminder rows yet, so rows are inserted only when a reminder is due.
    if (IsNew())
        return remindSet ? rrokInsert : rrokNone;
    // A stored record read without a snapshot: its rows are rewritten.
    if (!FReminderInfoMemento)
        return remindSet ? rrokReInsert : rrokDelete;

    // From here on, the first matching change wins: a moved remind time forces a reinsert even
    // when privacy changed as well.
    const TReminderInfo &old = *FReminderInfoMemento;
    const bool oldRemindSet = !TDateUtils::InvalidDateTime(old.GetNextRemindTime());
    if (oldRemindSet && !remindSet)
        return rrokDelete;
    if (!oldRemindSet && remindSet)
        return rrokInsert;
    if (remindSet
        && (!TDateUtils::SameDateTime(due, old.GetDueTime())
            || !TDateUtils::SameDateTime(remind, old.GetNextRemindTime())))
        return rrokReInsert;
    // A different modifier rewrites all rows, whatever else changed.
    if (Modifier() != old.GetModifier())
        return rrokReInsert;
    // A record that becomes public adds the other users' rows, and one that becomes private
    // removes them.
    if (old.GetIsPrivate() && !IsPrivate())
        return rrokInsertOtherUsers;
    if (!old.GetIsPrivate() && IsPrivate())
        return rrokDeleteOtherUsers;
    // Only a change in the general details is left, and it updates the rows in place.
    if (old.GeneralInfoModified(*this))
        return rrokModify;
    return rrokNone;
}
