#pragma once

// The date range the diary shows (stored by its ordinal value in the user's
// settings of a data file).
enum TDiaryDateRangeKind : int {
    ddrkNone,
    ddrkAll,
    ddrkToday,
    ddrkCurrentMonth,
    ddrkCurrentYear,
    ddrkLast7Days,
    ddrkLast30Days
};
