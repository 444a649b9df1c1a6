/*
 * Fetches the remote index, then the newest item, in a fixed order: the index is read before the
 * local one, the item file is checked before any download, and the item is parsed before anything
 * is written. Only after the bytes parse as an entry is the file saved, its section added and the
 * remote number advanced, so a stop at any earlier step leaves the local state as it was. Any
 * exception ends the call quietly.
 */
#include "services/news/KwRemoteNewsFetcher.h"

#include "foundation/system/FetchBreak.h"
#include "platform/core/SafeSave.h"
#include "services/news/KwLocalNewsIniFile.h"
#include "services/news/KwNewsEntry.h"
#include "services/news/KwNewsEntryMapper.h"
#include "services/news/KwRemoteNewsIniFile.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>

#include <utility>

TkwRemoteNewsFetcher::TkwRemoteNewsFetcher(QString ANewsFolder, TFetch AFetch, TDateTime AToday,
                                           const TFetchBreak *ABreak)
    : FNewsFolder(std::move(ANewsFolder)), FFetch(std::move(AFetch)), FToday(AToday), FBreak(ABreak)
{
}

void TkwRemoteNewsFetcher::FetchRemoteNews(const QString &ANewsInfoURL)
{
    try
    {
        if (ANewsInfoURL.trimmed().isEmpty())
            return;
        const TkwRemoteNewsIniFile remoteIndex(QString::fromUtf8(FFetch(ANewsInfoURL, FBreak)));
        const int latestID = remoteIndex.LatestNewsID();
        TkwLocalNewsIniFile localIndex(FNewsFolder);
        // A missing ID reads as -1 and stops here, as does an ID already reached; e.g. local 7 and
        // remote 7 or 6 means nothing to do.
        if (latestID <= 0 || latestID <= localIndex.LatestRemoteNewsID())
            return;
        const QString itemFile = localIndex.ItemFile(latestID);
        // A file already stored under this number needs no download; only the recorded number
        // catches up.
        if (QFile::exists(itemFile))
        {
            localIndex.SetLatestRemoteNewsID(latestID);
            return;
        }
        if (remoteIndex.LatestNewsURL().isEmpty())
            return;
        // An address without a scheme lies on the index's site.
        const QString itemURL = QUrl(ANewsInfoURL.trimmed()).resolved(QUrl(remoteIndex.LatestNewsURL())).toString();
        const QByteArray bytes = FFetch(itemURL, FBreak);
        // A break set while the fetch ran discards whatever bytes came back.
        if (FBreak && FBreak->IsBroken())
            return;
        TkwNewsEntry entry(FToday, FNewsFolder);
        if (!TkwNewsEntryMapper::LoadDownloaded(entry, bytes))
            return;
        // The file goes first and the number last, so the number never points past an item whose
        // file was not written.
        TSafeSave::WriteFile(itemFile, bytes);
        localIndex.AddItem(latestID, entry.FStartDate, entry.FEndDate);
        localIndex.SetLatestRemoteNewsID(latestID);
    }
    catch (...)
    {
    }
}
