#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QtGlobal>

#include <limits>

// The program's null conventions, shared by every layer.

// A record key that stands for "no record" or a record not saved yet.
constexpr qint32 NullID = std::numeric_limits<qint32>::min();  // -2147483648

// The null date, time and date-time. Compare with TDBUtils::IsNullDateTime
// (a relative tolerance), never with ==.
constexpr TDateTime NullDateTime = 3000000.0;
