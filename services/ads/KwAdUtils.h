#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

class TkwAdList;

// The ad files: the folder "Ad" of the per-user data folder (the program
// folder's in portable mode), its "InlineAds.xml", "RemoteAds.xml" and
// "Ad.ini", and the ad lists read from them or from a download.
class TkwAdUtils
{
public:
    TkwAdUtils() = delete;

    // With "/"; created when missing.
    static QString AdPath();
    static QString InlineAdsFile();
    static QString RemoteAdsFile();
    static QString LocalAdIniFile();

    // A new list, filled from the file when it exists; an unreadable file
    // leaves what was read so far.
    static std::unique_ptr<TkwAdList> LoadAdList(const QString &AFile);
    // The list in the downloaded bytes, or nullptr when they are not a
    // well-formed TkwAdList document (so a broken download never replaces
    // a stored list).
    static std::unique_ptr<TkwAdList> ReadAdList(const QByteArray &AXml);
};

// "Ad.ini": the numbers of the stored inline and remote lists ([General]
// LatestInlineAdsID and LatestRemoteAdsID, -1 when missing).
class TkwLocalAdIniFile
{
public:
    explicit TkwLocalAdIniFile(const QString &AFile);

    int LatestInlineAdsID() const;
    void SetLatestInlineAdsID(int AValue);
    int LatestRemoteAdsID() const;
    void SetLatestRemoteAdsID(int AValue);

private:
    QString FFile;
};

// The downloaded ad index, read as INI text: [General] LatestInlineAdsID,
// LatestInlineAdsURL, LatestRemoteAdsID and LatestRemoteAdsURL (the IDs -1
// when missing or not a number).
struct TkwRemoteAdIniFile
{
    int LatestInlineAdsID = -1;
    QString LatestInlineAdsURL;
    int LatestRemoteAdsID = -1;
    QString LatestRemoteAdsURL;

    static TkwRemoteAdIniFile FromText(const QString &AText);
};
