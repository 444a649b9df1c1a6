#pragma once

#include "calendar/FestivalInfo.h"
#include "calendar/eventtask/TimeUnit.h"
#include "foundation/text/StrUtils.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "records/eventtask/EventTaskTypes.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <functional>

class IColorItemList;
class IEventInfo;
class IWritableEventInfo;
class TCalendar;
class TCalendarArithmetic;
class TImageComboBoxProperties;
class TStringList;

using TFestivalInfoDynArray = QList<TFestivalInfo>;

// Called where input is wrong and the caller asked for a check; it raises
// the caller's error (a control to focus, a message to show).
using TEventTaskErrorProc = std::function<void()>;

// Helpers that events, tasks, the reminder window and the scheduling editors
// share: reminder and due times, durations in time units and their words,
// task-state names, reminder sound paths, festival references and the
// fillers of the editors' pick lists. Class methods only; it holds no state.
class TEventTaskUtils
{
public:
    TEventTaskUtils() = delete;

    // ---- reminder and due times of an event, a task or an occurrence -----
    // Before the start or the end by the remind-before minutes, or the set
    // reminder time; the null date-time without a reminder, and when the
    // time the reminder counts from is null.
    static TDateTime GetNextRemindTime(const IEventInfo &AEventInfo);
    // Reminded at a set time: the end, or the start when there is no end;
    // reminded before the end: the end; otherwise the start.
    static TDateTime GetDueTime(const IEventInfo &AEventInfo);
    // Whole minutes from the start to the end; 0 when the end lies before the
    // start or either is null.
    static qint64 GetDurationMinutes(const IEventInfo &AEventInfo);
    // Both lie at midnight (a null date-time counts as midnight).
    static bool IsWholeDayEventOrTask(TDateTime AStartTime, TDateTime AEndTime);
    // Copies label, subject, location, start, end, whole-day flag, priority,
    // reminder kind, remind-before minutes, set reminder time, sound file,
    // actions and attachments, in this order; then the comment when both
    // sides have a comment field.
    static void CopyEvent(const IEventInfo &ASource, IWritableEventInfo &ADest);

    // ---- time units ------------------------------------------------------
    // The minutes of ATimeAmount units: minute 1, hour 60, day 1440, week
    // 10080; months and years have no fixed length and give 0. A product
    // beyond the 64-bit range gives the largest (or, for a negative amount,
    // the least) 64-bit value.
    static qint64 GetDurationMinutes(TTimeUnit ATimeUnit, qint64 ATimeAmount);
    // The largest of week, day and hour that divides ADurationMinutes exactly
    // (the minutes being at least one such unit), with the quotient; else
    // minutes and the value itself (also for 0 and negative values).
    static void ExtractDurationMinutes(qint64 ADurationMinutes, TTimeUnit &ATimeUnit, qint64 &ATimeAmount);
    // Weekly: week, monthly: month, annually: year, any other pattern: day.
    static TTimeUnit RecurrencePatternToTimeUnit(TRecurrencePattern APattern);
    // Week: weekly, month: monthly, year: annually, any other unit: daily.
    static TRecurrencePattern TimeUnitToRecurrencePattern(TTimeUnit ATimeUnit);
    // 30 minutes, else 1 of the unit.
    static int GetDefaultRemindBeforeTimeAmount(TTimeUnit ATimeUnit);
    static int GetDefaultDurationTimeAmount(TTimeUnit ATimeUnit);
    // 5 minutes, else 1 of the unit.
    static int GetDefaultRemindPauseTimeAmount(TTimeUnit ATimeUnit);
    // The preset amounts offered for a unit, ascending: minutes 0, 5, 10, 15,
    // 30; hours 1 to 12 and 18; days 1 to 7; weeks 1 and 2; none for months
    // and years.
    static QList<int> GetPresetTimeAmounts(TTimeUnit ATimeUnit);
    // The catalogue word of the unit ("Day", "Days" or "Day(s)"), then
    // changed by ACaseKind.
    static QString GetDescriptionOfTimeUnit(TTimeUnit ATimeUnit, TSingularOrPluralKind ASingularOrPluralKind,
                                            TStrCaseKind ACaseKind);
    // Minutes in words: days, hours and minutes, leaving out the parts that
    // are 0 ("1 day(s) 30 minute(s)"); 0 and negative values in minutes.
    static QString GetDurationTimeDescription(qint64 AMinutes);

    // ---- texts of dates and states ----------------------------------------
    // Days from the day of ACurrentTime to the day of ADateTime: 2 or more as
    // a number, else "Tomorrow", "Today" or "Overdue"; empty for a null date.
    static QString GetDaysLeft(TDateTime ADateTime, TDateTime ACurrentTime);
    // "Due in n days", "Due tomorrow", "Due today", "Due yesterday" or
    // "Overdue by n days", ending with a full stop; empty for a null date.
    static QString GetTaskDueInfo(TDateTime ATaskDueTime, TDateTime ACurrentTime);
    // The catalogue name of the state; empty text outside the enumeration.
    static QString GetTaskStateName(TTaskState ATaskState);
    // In the order in progress, completed, awaiting, postponed: the first
    // state whose name equals the text (letter case ignored) or whose English
    // stem ("Progress", "Complet", "Await", "Postpon") the text contains;
    // otherwise not started.
    static TTaskState StrToTaskState(const QString &AStr);

    // ---- reminder sounds ----------------------------------------------------
    // A bare file name lies in the program's sound folder; a path with a
    // folder, and the empty text, stay as they are.
    static QString GetActualRemindSoundFile(const QString &ASoundFile);
    // The bare name of a file directly in the sound folder (folders compared
    // ignoring letter case); anything else unchanged.
    static QString GetRelativeRemindSoundFile(const QString &ASoundFile);

    // ---- festival references ------------------------------------------------
    static TFestivalInfo MakeFestivalInfo(int AFestivalIdentifier, int ACalendarID);
    // One 64-bit integer: the low 32 bits the festival identifier, the high
    // 32 bits the calendar's key.
    static Variant FestivalInfoToVar(const TFestivalInfo &AFestivalInfo);
    // The reverse; a value that is no integer gives identifier -1 (no
    // festival) and the null calendar key.
    static TFestivalInfo VarToFestivalInfo(const Variant &AValue);

    // ---- reading input ----------------------------------------------------
    // The text read as a time of day in the user's format (hours, minutes,
    // optional seconds and milliseconds, with or without the am/pm texts).
    // When it is none: with ACheckError AErrorProc is called (it raises);
    // otherwise, or when AErrorProc returns, ADefaultTime.
    static TDateTime StrToTime(const QString &AStr, TDateTime ADefaultTime, bool ACheckError,
                               const TEventTaskErrorProc &AErrorProc);
    // The date of a date control: AControlDate when the control holds a date
    // (AControlIsEmpty false) that ACalendarArithmetic supports (its first
    // and last supported dates included; any date without an arithmetic).
    // An empty control with AAllowNull gives ADefaultDate. Anything else is
    // an error: with ACheckError and AErrorProc, AErrorProc is called (it
    // raises); otherwise, or when it returns, ADefaultDate. The control
    // overloads (TEventTaskCtrlUtils) live with the controls.
    static TDateTime GetDateFromCtrl(TDateTime AControlDate, bool AControlIsEmpty, TDateTime ADefaultDate,
                                     bool AAllowNull, const TCalendarArithmetic *ACalendarArithmetic,
                                     bool ACheckError, const TEventTaskErrorProc &AErrorProc);

    // ---- pick lists (each is cleared first and filled inside one update) --
    // The 48 half hours of a day from 0:00, in the short time format.
    static void FillSelectionTimeList(TStringList &AStrings);
    // The preset amounts of the unit as numbers; 0 only with AAllowZeroAmount.
    static void FillSelectionTimeAmountList(TStringList &AStrings, TTimeUnit ATimeUnit, bool AAllowZeroAmount);
    // 0, 25, 50, 75 and 100.
    static void FillSelectionCompletionPercentList(TStringList &AStrings);
    // Minute, hour, day and week: "minute(s)" ... -> the unit.
    static void FillSelectionTimeUnitList(TImageComboBoxProperties &AItems);
    // Day, week, month and year: "Day(s)" ... -> the unit.
    static void FillRecurrenceOnCompletionTimeUnitList(TImageComboBoxProperties &AItems);
    // The five states in their order: name -> state.
    static void FillTaskStateList(TImageComboBoxProperties &AItems);
    // "at" -> 3, "before start date" -> 1, "before due date" -> 2.
    static void FillRemindBeforeKindList(TImageComboBoxProperties &AItems);
    // 0, 5, 10, 15, 20, 25, 30 and 45 minutes, then h hours and h hours 30
    // minutes for h = 1 .. 23: the duration in words -> its minutes. A list
    // that has items already keeps them and only has their texts renewed
    // from their values (after a change of language).
    static void FillDurationTimeList(TImageComboBoxProperties &AItems);
    // The active calendars of the open file (the Gregorian one only with
    // AIncludeGregorianCalendar): name, with the calendar's key as object (a
    // number, not an object: the list must not own its objects). The
    // calendar lists leave out calendars of a kind this program does not
    // know (they have no arithmetic and no name).
    static void FillCalendarList(TStringList &AStrings, bool AIncludeGregorianCalendar);
    // The same over every calendar of the open file.
    static void FillAllCalendarList(TStringList &AStrings, bool AIncludeGregorianCalendar);
    // The active calendars (with AOnlyCalendarWithFestival only those that
    // have festivals): name -> the calendar's key.
    static void FillCalendarList(TImageComboBoxProperties &AItems, bool AOnlyCalendarWithFestival);
    // The festivals to choose for ACalendar: of a calendar other than the
    // Gregorian one its own lunar (non-Gregorian) festivals; of the Gregorian
    // calendar its festivals and, with AIncludeAllGregorianFestivals or when
    // the options allow all calendars and a spare calendar is chosen, the
    // Gregorian-dated festivals of every other active calendar after them.
    // Name -> FestivalInfoToVar of the festival. Nothing without a calendar.
    static void FillFestivalList(const TCalendar *ACalendar, TImageComboBoxProperties &AItems,
                                 bool AIncludeAllGregorianFestivals);
    // The labels in use (not flagged deleted) in their order (C_Order): name
    // with its colour -> label ID; the drop-down shows every label at once.
    static void FillEventLabelList(IColorItemList &AProperties);
    static void FillTaskLabelList(IColorItemList &AProperties);
    // Renews the texts of the items whose value is the ID of a label in use
    // (after the labels were renamed or the language changed); adds and
    // removes nothing.
    static void UpdateEventLabelList(IColorItemList &AProperties);
    static void UpdateTaskLabelList(IColorItemList &AProperties);
};
