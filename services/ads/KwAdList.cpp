/*
 * Adds ads entry by entry and collects the ads active on a date into three parallel lists, where
 * index i of each describes the same ad.
 */
#include "services/ads/KwAdList.h"

#include <memory>

void TkwAdList::AddAdEntry(TDateTime AStartDate, TDateTime AEndDate, const QString &ATitle, const QString &AURL,
                           int ADisplaySeconds)
{
    Add(std::make_unique<TkwAdEntry>(AStartDate, AEndDate, ATitle, AURL, ADisplaySeconds));
}

void TkwAdList::GetActiveAds(TDateTime AToday, QStringList &AAdTexts, QStringList &AAdURLs,
                             QList<int> &AAdDisplaySecondsArray) const
{
    // The outputs are cleared first, so a list with no active ads answers three empty lists.
    AAdTexts.clear();
    AAdURLs.clear();
    AAdDisplaySecondsArray.clear();
    for (int i = 0; i < Count(); ++i) {
        const TkwAdEntry *entry = Items(i);
        if (!entry->IsActive(AToday))
            continue;
        AAdTexts << entry->Title();
        AAdURLs << entry->URL();
        AAdDisplaySecondsArray << entry->DisplaySeconds();
    }
}
