#pragma once

#include "services/news/KwNewsEntry.h"

#include <QtCore/QString>

// Picks the stored news item to show: the first section of "News.ini", in
// file order, whose dates are both set and whose start is today or earlier;
// an item that has ended or does not match the program is forgotten (its
// section and file go). Items that start later, and sections without both
// dates, are left alone.
class TkwInlineNewsManager
{
public:
    TkwInlineNewsManager() = delete;

    // The item, or nullptr; nullptr on any error.
    static IkwNewsEntryPtr CheckNews(const QString &ANewsFolder, const TkwNewsMatchContext &AContext);
};
