/*
 * Walks the numbered sections of News.ini and loads the file of each item that has started. It
 * returns the first item that is still current and matches, and forgets each started item that
 * does not.
 */
#include "services/news/KwInlineNewsManager.h"

#include "foundation/dates/DateUtils.h"
#include "services/news/KwLocalNewsIniFile.h"
#include "services/news/KwNewsEntryMapper.h"

#include <cmath>

IkwNewsEntryPtr TkwInlineNewsManager::CheckNews(const QString &ANewsFolder, const TkwNewsMatchContext &AContext)
{
    try
    {
        TkwLocalNewsIniFile localIndex(ANewsFolder);
        // Whole days: a Today of 45000.7 compares as 45000.
        const double today = std::floor(AContext.Today);
        for (const TkwLocalNewsIniFile::TItem &item : localIndex.Items())
        {
            if (TDateUtils::InvalidDate(item.StartDate) || TDateUtils::InvalidDate(item.EndDate))
                continue;
            if (std::floor(item.StartDate) > today)
                continue;
            auto entry = std::make_shared<TkwNewsEntry>(AContext.Today, ANewsFolder);
            TkwNewsEntryMapper::Load(*entry, localIndex.ItemFile(item.ID));
            // The section names the item, whatever the file says.
            entry->FID = item.ID;
            // The end date from the item file decides here, not the one in the index; an item past
            // it, or one that does not match, is forgotten below.
            if (today <= std::floor(entry->FEndDate) && entry->IsMatch(AContext))
                return entry;
            entry->MarkAsReaded();
        }
    }
    catch (...)
    {
    }
    return nullptr;
}
