/*
 * Holds one ad's fields and decides by whole days whether the ad runs on a given date.
 */
#include "services/ads/KwAdEntry.h"

#include "foundation/data/DBUtils.h"

#include <cmath>

TkwAdEntry::TkwAdEntry(TDateTime AStartDate, TDateTime AEndDate, const QString &ATitle, const QString &AURL,
                       int ADisplaySeconds)
    : FStartDate(AStartDate)
    , FEndDate(AEndDate)
    , FTitle(ATitle)
    , FURL(AURL)
    , FDisplaySeconds(ADisplaySeconds)
{
}

bool TkwAdEntry::IsActive(TDateTime AToday) const
{
    if (TDBUtils::IsNullDate(FStartDate) || TDBUtils::IsNullDate(FEndDate))
        return true;
    // Dates are floored, so an ad ending on day 45000 still runs at 45000.9, late on that day.
    const double today = std::floor(AToday);
    return std::floor(FStartDate) <= today && today <= std::floor(FEndDate);
}
