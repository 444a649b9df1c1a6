#pragma once

// The units in which reminders, durations, snoozes and the recurrence of a
// completed task are counted (the ordinal is what pick lists carry as value).
enum TTimeUnit : int { tuMinute = 0, tuHour = 1, tuDay = 2, tuWeek = 3, tuMonth = 4, tuYear = 5 };

// Which catalogue word of a unit: "Day", "Days" or "Day(s)".
enum class TSingularOrPluralKind { spkSingular, spkPlural, spkSingularOrPlural };
