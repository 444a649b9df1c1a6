#pragma once

// Which week of a year is week 1 (the ordinals are stored in the options).
enum class TFirstWeekOfYear {
    fwoySystem,         // the locale's rule
    fwoyJan1,           // the week that holds 1 January
    fwoyFirstFullWeek,  // the first week whose days all lie in the new year
    fwoyFirstFourDays   // the first week with at least four days in the new year
};

// The order of year, month and day in a date.
enum class TCalendarYMDOrderKind { cokUseSystem, cokYMD, cokYDM, cokMYD, cokMDY, cokDYM, cokDMY };
