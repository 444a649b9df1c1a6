#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QChar>
#include <QtCore/QString>

struct TDateFormatSettings;

// Reads a time of day as people type it in their locale: blanks around it,
// an optional am/pm text before or after (the locale's or "AM"/"PM", letter
// case ignored), the hour, then optionally the locale's time separator and
// the minutes, then optionally the separator and the seconds, and then
// optionally ADecimalSeparator and the milliseconds. With an am/pm text the
// hour runs from 1 to 12. False for anything else, AResult unchanged.
bool TryReadLocaleTime(const QString &AText, const TDateFormatSettings &ASettings, QChar ADecimalSeparator,
                       TDateTime &AResult);
