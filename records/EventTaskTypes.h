#pragma once

// When an event or task reminds (the stored ordinal).
enum TRemindType : int { rtNoRemind = 0, rtBeforeStartTime = 1, rtBeforeEndTime = 2, rtAtSpecialTime = 3 };

// How an event or task repeats (the stored ordinal); rpRegular repeats
// yearly a fixed number of days before or after a festival of its calendar.
enum TRecurrencePattern : int { rpOnce = 0, rpDaily = 1, rpWeekly = 2, rpMonthly = 3, rpAnnually = 4, rpRegular = 5 };

// Where a recurrence ends (the stored ordinal).
enum TRecurrenceRangeType : int { rrtNoEndDate = 0, rrtEndByDate = 1, rrtEndByTimes = 2 };
