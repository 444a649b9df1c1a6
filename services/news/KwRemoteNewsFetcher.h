#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

class TFetchBreak;

// Fetches the newest news item of the product site into the news folder:
// the index names the newest item; when its number is above 0 and above the
// newest one fetched before, the item's file is downloaded, read, stored as
// "<ID>.xml" with its section in "News.ini", and its number becomes
// LatestRemoteNewsID (an item address without a scheme is taken relative
// to the index's address). An item whose file is there already only moves the
// number. Only the newest item is fetched. A failed fetch, an index or item
// that does not read changes nothing, so the item is tried again at the next
// check.
class TkwRemoteNewsFetcher
{
public:
    // The body of an address; raises on any failure, and when ABreak is set
    // (then at once, or within moments for a fetch under way).
    using TFetch = std::function<QByteArray(const QString &AURL, const TFetchBreak *ABreak)>;

    TkwRemoteNewsFetcher(QString ANewsFolder, TFetch AFetch, TDateTime AToday,
                         const TFetchBreak *ABreak = nullptr);

    // Swallows every error.
    void FetchRemoteNews(const QString &ANewsInfoURL);

private:
    QString FNewsFolder;
    TFetch FFetch;
    TDateTime FToday;
    const TFetchBreak *FBreak;
};
