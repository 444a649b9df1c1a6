#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>

// Reads the date-time texts that data and filters carry in a fixed form, in
// any locale: "yyyy-mm-dd" or "yyyy/mm/dd", optionally followed by blanks or
// "T" and a time "h:nn[:ss[.zzz]]", or a time alone. The year has up to four
// digits, month, day, hour, minutes and seconds one or two, the fraction of a
// second up to three ("." or ","). False for any other text or an impossible
// date or time; AResult is then unchanged.
bool TryParseDateTimeText(const QString &AText, TDateTime &AResult);
