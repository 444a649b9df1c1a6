/*
 * Fills the pick lists of the event and task editors: times of day, preset amounts, completion
 * steps, time units, task states, reminder kinds, durations, calendars and festivals. Each filler
 * clears its target and refills it inside an update scope or lock that is held across the whole
 * refill. FillDurationTimeList is the exception: on a list that is already filled, it rewrites the
 * texts in place instead of rebuilding it. Items carry their enum or number as the value, calendar
 * string lists carry the calendar key in the object slot, and festival items carry packed festival
 * info. Calendars come from the calendar manager singleton and pass through OfferedCalendar.
 */
#include "calendar/eventtask/EventTaskUtils.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarMgr.h"
#include "calendar/CalendarOptions.h"
#include "calendar/eventtask/UpdateScope.h"
#include "datafile/picklists/ImageComboBoxProperties.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/StringList.h"

#include <cstdint>

namespace {

// A calendar's key as the object of a string-list item.
TObject *CalendarIDAsObject(const TCalendar &ACalendar)
{
    // The key travels as an integer through the pointer slot, so it is no real object. Readers
    // must cast it back to an integer and must not dereference it.
    return reinterpret_cast<TObject *>(static_cast<std::intptr_t>(ACalendar.GetKey()));
}

// Calendars without an arithmetic (a kind this program does not know) have
// no name and no dates: no list offers them.
bool OfferedCalendar(const TCalendar *ACalendar, bool AIncludeGregorianCalendar)
{
    // A null entry is skipped, and AIncludeGregorianCalendar set to false also drops Gregorian
    // calendars.
    return ACalendar && ACalendar->GetCalendarArithmetic()
           && (AIncludeGregorianCalendar || !ACalendar->GetIsGregorianCalendar());
}

void FillTimeUnits(TImageComboBoxProperties &AItems, std::initializer_list<TTimeUnit> AUnits, TStrCaseKind ACase)
{
    TImageComboBoxProperties::TUpdateLock lock(AItems);
    AItems.Clear();
    // Items keep the order of AUnits, and each value is the unit's enum number, so a selection
    // maps back by value rather than by index.
    for (const TTimeUnit unit : AUnits)
        AItems.Add(TEventTaskUtils::GetDescriptionOfTimeUnit(unit, TSingularOrPluralKind::spkSingularOrPlural, ACase),
                   static_cast<int>(unit));
}

} // namespace

void TEventTaskUtils::FillSelectionTimeList(TStringList &AStrings)
{
    TUpdateScope<TStringList> update(AStrings);
    AStrings.Clear();
    // The index runs from 0 to 47 in half-hour steps. For example, halfHour 3 gives hour 1 and
    // minute 30, i.e. 1:30 in the user's short time format.
    for (int halfHour = 0; halfHour < 48; ++halfHour)
        AStrings.Add(TDateUtils::FormatShortTime(TDateTimeConv::EncodeTime(halfHour / 2, halfHour % 2 * 30, 0, 0)));
}

void TEventTaskUtils::FillSelectionTimeAmountList(TStringList &AStrings, TTimeUnit ATimeUnit, bool AAllowZeroAmount)
{
    TUpdateScope<TStringList> update(AStrings);
    AStrings.Clear();
    // Only the minute presets contain zero, so AAllowZeroAmount matters only for tuMinute. A unit
    // without presets leaves the list empty.
    for (const int amount : GetPresetTimeAmounts(ATimeUnit))
        if (amount != 0 || AAllowZeroAmount)
            AStrings.Add(QString::number(amount));
}

void TEventTaskUtils::FillSelectionCompletionPercentList(TStringList &AStrings)
{
    TUpdateScope<TStringList> update(AStrings);
    AStrings.Clear();
    // Five steps: 0, 25, 50, 75 and 100.
    for (int percent = 0; percent <= 100; percent += 25)
        AStrings.Add(QString::number(percent));
}

void TEventTaskUtils::FillSelectionTimeUnitList(TImageComboBoxProperties &AItems)
{
    FillTimeUnits(AItems, {tuMinute, tuHour, tuDay, tuWeek}, TStrCaseKind::sckLowerCase);
}

void TEventTaskUtils::FillRecurrenceOnCompletionTimeUnitList(TImageComboBoxProperties &AItems)
{
    // Recurrence on completion counts in calendar units up to a year, with only the first letter
    // capitalised, unlike the lower-case selection units.
    FillTimeUnits(AItems, {tuDay, tuWeek, tuMonth, tuYear}, TStrCaseKind::sckUpperCaseFirstCharOnly);
}

void TEventTaskUtils::FillTaskStateList(TImageComboBoxProperties &AItems)
{
    TImageComboBoxProperties::TUpdateLock lock(AItems);
    AItems.Clear();
    for (const TTaskState state : {tsNotStarted, tsInProgress, tsCompleted, tsAwaiting, tsPostponed})
        AItems.Add(GetTaskStateName(state), static_cast<int>(state));
}

void TEventTaskUtils::FillRemindBeforeKindList(TImageComboBoxProperties &AItems)
{
    const TVxRSStore &store = *TVxRSStore::Sole();
    TImageComboBoxProperties::TUpdateLock lock(AItems);
    AItems.Clear();
    AItems.Add(store.RemindAtSpecialTime(), static_cast<int>(rtAtSpecialTime));
    AItems.Add(store.RemindBeforeStartTime(), static_cast<int>(rtBeforeStartTime));
    AItems.Add(store.RemindBeforeEndTime(), static_cast<int>(rtBeforeEndTime));
}

void TEventTaskUtils::FillDurationTimeList(TImageComboBoxProperties &AItems)
{
    TImageComboBoxProperties::TUpdateLock lock(AItems);
    // A second fill keeps every item's value and image index. Only items whose value parses as a
    // minute count get a new text; all others keep their description.
    if (AItems.Count() > 0) {
        // Filled before: the same items, their texts in the current language.
        const QList<TImageComboBoxItem> items = AItems.Items();
        AItems.Clear();
        for (const TImageComboBoxItem &item : items) {
            bool isNumber = false;
            const qint64 minutes = item.Value.toLongLong(&isNumber);
            AItems.Add(isNumber ? GetDurationTimeDescription(minutes) : item.Description, item.Value, item.ImageIndex);
        }
        return;
    }
    // A fresh list gets 54 items: eight minute steps up to 45, then each whole and half hour from
    // 1:00 to 23:30. The value is always the minute count, e.g. 90 for one and a half hours.
    for (const int minutes : {0, 5, 10, 15, 20, 25, 30, 45})
        AItems.Add(GetDurationTimeDescription(minutes), minutes);
    for (int hours = 1; hours <= 23; ++hours) {
        AItems.Add(GetDurationTimeDescription(hours * 60), hours * 60);
        AItems.Add(GetDurationTimeDescription(hours * 60 + 30), hours * 60 + 30);
    }
}

void TEventTaskUtils::FillCalendarList(TStringList &AStrings, bool AIncludeGregorianCalendar)
{
    TUpdateScope<TStringList> update(AStrings);
    AStrings.Clear();
    // The false argument is passed where the combo-box overload passes AOnlyCalendarWithFestival,
    // so this list is not narrowed to calendars with festivals.
    for (TCalendar *calendar : TCalendarMgr::Sole()->GetActiveCalendars(false))
        if (OfferedCalendar(calendar, AIncludeGregorianCalendar))
            AStrings.AddObject(calendar->GetName(), CalendarIDAsObject(*calendar));
}

void TEventTaskUtils::FillAllCalendarList(TStringList &AStrings, bool AIncludeGregorianCalendar)
{
    TUpdateScope<TStringList> update(AStrings);
    AStrings.Clear();
    const TCalendarMgr &calendars = *TCalendarMgr::Sole();
    // Unlike FillCalendarList, this walks every calendar the manager holds by index, active or
    // not.
    for (int i = 0; i < calendars.Count(); ++i) {
        TCalendar *calendar = calendars.GetCalendar(i);
        if (OfferedCalendar(calendar, AIncludeGregorianCalendar))
            AStrings.AddObject(calendar->GetName(), CalendarIDAsObject(*calendar));
    }
}

void TEventTaskUtils::FillCalendarList(TImageComboBoxProperties &AItems, bool AOnlyCalendarWithFestival)
{
    TImageComboBoxProperties::TUpdateLock lock(AItems);
    AItems.Clear();
    for (TCalendar *calendar : TCalendarMgr::Sole()->GetActiveCalendars(AOnlyCalendarWithFestival))
        if (OfferedCalendar(calendar, true))
            AItems.Add(calendar->GetName(), calendar->GetKey());
}

void TEventTaskUtils::FillFestivalList(const TCalendar *ACalendar, TImageComboBoxProperties &AItems,
                                       bool AIncludeAllGregorianFestivals)
{
    TImageComboBoxProperties::TUpdateLock lock(AItems);
    AItems.Clear();
    const TCalendarArithmetic *arithmetic = ACalendar ? ACalendar->GetCalendarArithmetic() : nullptr;
    // A null calendar, or one without an arithmetic, leaves the list empty, since Clear has
    // already run.
    if (!arithmetic)
        return;
    const int calendarID = ACalendar->GetKey();
    // A non-Gregorian calendar lists only its own festivals, taken from its arithmetic's
    // non-Gregorian identifiers.
    if (!ACalendar->GetIsGregorianCalendar()) {
        for (const int identifier : arithmetic->GetNonGregorianFestivalIdentifiers())
            AItems.Add(arithmetic->GetFestivalName(identifier),
                       FestivalInfoToVar(MakeFestivalInfo(identifier, calendarID)));
        return;
    }
    for (const int identifier : arithmetic->GetGregorianFestivalIdentifiers())
        AItems.Add(arithmetic->GetFestivalName(identifier), FestivalInfoToVar(MakeFestivalInfo(identifier, calendarID)));
    ICalendarOptions &options = TCalendarOptionsFactory::GetCalendarOptions();
    // Other calendars' Gregorian festivals are added when the caller asks for them, or when the
    // options allow all calendars and a spare calendar exists. Otherwise the list holds only this
    // calendar's own festivals.
    if (!AIncludeAllGregorianFestivals && !(options.GetAllowUseAllCalendars() && options.GetHasSpareCalendar()))
        return;
    const TCalendarMgr &calendars = *TCalendarMgr::Sole();
    for (const TFestivalInfo &festival : calendars.GetGregorianFestivals()) {
        // This calendar's own festivals were added above, and skipping them here avoids
        // duplicates.
        if (festival.CalendarID == calendarID)
            continue;
        // A festival whose calendar is not found or has no arithmetic is dropped, because it has
        // no name to show. The item value keeps the other calendar's ID, so a selection names that
        // calendar, not ACalendar.
        const TCalendar *other = calendars.ItemByCalendarID(festival.CalendarID);
        const TCalendarArithmetic *otherArithmetic = other ? other->GetCalendarArithmetic() : nullptr;
        if (otherArithmetic)
            AItems.Add(otherArithmetic->GetFestivalName(festival.FestivalIdentifier), FestivalInfoToVar(festival));
    }
}
