#pragma once

#include "foundation/dates/DaysOfWeek.h"

// When an event or task reminds (the stored ordinal).
enum TRemindType : int { rtNoRemind = 0, rtBeforeStartTime = 1, rtBeforeEndTime = 2, rtAtSpecialTime = 3 };

// How an event or task repeats (the stored ordinal); rpRegular repeats
// yearly a fixed number of days before or after a festival of its calendar.
enum TRecurrencePattern : int { rpOnce = 0, rpDaily = 1, rpWeekly = 2, rpMonthly = 3, rpAnnually = 4, rpRegular = 5 };

// Where a recurrence ends (the stored ordinal).
enum TRecurrenceRangeType : int { rrtNoEndDate = 0, rrtEndByDate = 1, rrtEndByTimes = 2 };

// The sub-pattern of a daily rule ("C_RecurrenceSubPattern"): every day,
// every work day, every weekend day (the weekdays outside the work days).
enum TRecurrenceDailyPattern : int { rdpEveryDay = 0, rdpEveryWorkday = 1, rdpEveryWorkend = 2 };

// The sub-pattern of a weekly rule: the weekdays it falls on, stored as the
// bit mask of TDaysOfWeek.
using TRecurrenceWeeklyPattern = TDaysOfWeek;

// The sub-pattern of a monthly rule. Which n and which weekday is always
// taken from the rule's start date.
enum TRecurrenceMonthlyPattern : int {
    rmpOneDay = 0,          // the same day number
    rmpLastOneDay = 1,      // the same day counted from the month's end
    rmpOneWorkday = 2,      // the same n-th work day
    rmpLastOneWorkday = 3,  // the same n-th work day from the end
    rmpOneWorkend = 4,      // the same n-th weekend day
    rmpLastOneWorkend = 5,  // the same n-th weekend day from the end
    rmpOneWeek = 6,         // the same n-th weekday (the second Tuesday)
    rmpLastWeek = 7         // the last such weekday of the month
};

// The sub-pattern of a yearly rule: the same eight choices, in the start
// date's month of each year.
enum TRecurrenceAnnuallyPattern : int {
    rapOneDayOfMonth = 0,
    rapLastOneDayOfMonth = 1,
    rapOneWorkdayOfMonth = 2,
    rapLastOneWorkdayOfMonth = 3,
    rapOneWorkendOfMonth = 4,
    rapLastOneWorkendOfMonth = 5,
    rapOneWeekOfMonth = 6,
    rapLastWeekOfMonth = 7
};

// Whether a task's recurrence counts from its start or its end time.
enum TTaskRecurrenceOnStartOrEndTimeKind : int { trosetkStartTime = 0, trosetkEndTime = 1 };

// The state of a task ("C_State").
enum TTaskState : int { tsNotStarted = 0, tsInProgress = 1, tsCompleted = 2, tsAwaiting = 3, tsPostponed = 4 };

// Which kind of record a reminder row belongs to.
enum TEventOrTaskType : int { eottNone = 0, eottEvent = 1, eottTask = 2 };
