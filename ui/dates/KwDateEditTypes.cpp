#include "ui/dates/KwDateEditTypes.h"

#include <cmath>

bool TkwDateEditUtils::IsNullDate(TDateTime AValue)
{
    return std::abs(AValue - KwDateEditNullDate) <= 1e-12 * std::abs(KwDateEditNullDate);
}

bool TkwDateEditUtils::SameDateOrNull(TDateTime AValue1, TDateTime AValue2)
{
    const bool null1 = IsNullDate(AValue1);
    const bool null2 = IsNullDate(AValue2);
    if (null1 || null2)
        return null1 && null2;
    return DayOf(AValue1) == DayOf(AValue2);
}

TDateTime TkwDateEditUtils::DayOf(TDateTime AValue)
{
    // Days before 1899 count back from 30 December 1899; the time of day is
    // the fraction's absolute value, so the day is the integral part.
    return std::trunc(AValue);
}
