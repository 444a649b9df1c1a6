#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QFlags>

// The buttons of a date editor's drop-down.
enum TkwDateButton : int { dbClear = 0x1, dbToday = 0x2 };
Q_DECLARE_FLAGS(TkwDateButtons, TkwDateButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TkwDateButtons)

// The date editors' value for no date: the editor pack's empty date, not the
// program's null date (3000000.0); callers of the unbound editor convert.
constexpr TDateTime KwDateEditNullDate = -700000.0;

class TkwDateEditUtils
{
public:
    TkwDateEditUtils() = delete;

    static bool IsNullDate(TDateTime AValue);
    // Both null, or both on the same calendar day (time of day ignored).
    static bool SameDateOrNull(TDateTime AValue1, TDateTime AValue2);
    // The day of the value (midnight).
    static TDateTime DayOf(TDateTime AValue);
};
