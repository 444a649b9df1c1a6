#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QVariant>

// The kinds of value a variant holds, as comparisons and conversions see them.
enum class TVariantKind { Null, Boolean, Integer, Float, Text, Date, Bytes, Other };

// The kind of a variant; an invalid or null variant is Null.
TVariantKind VariantKindOf(const QVariant &AValue);

// A variant holding a QDateTime, QDate or QTime as a date-time value (a time
// alone is a fraction of a day; a QDateTime gives its date and time as they
// stand); false for any other type or an invalid date.
bool VariantToDateTime(const QVariant &AValue, TDateTime &AResult);
