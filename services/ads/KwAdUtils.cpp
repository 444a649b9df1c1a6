/*
 * Places the ad files in an "Ad" folder under the program's data path, loads and checks ad lists,
 * and reads and writes the list numbers kept in [General] of INI text. LoadAdList tolerates bad
 * files, while ReadAdList refuses any download that isn't an ad list document; the centre relies
 * on that before it replaces a file.
 */
#include "services/ads/KwAdUtils.h"

#include "foundation/app/AppInfo.h"
#include "foundation/xml/XmlSerializer.h"
#include "platform/core/Exception.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/MemIniFile.h"
#include "services/ads/KwAdList.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QXmlStreamReader>

namespace {

const QString CAdGeneralSection = QStringLiteral("General");

// A well-formed document whose root element is named after the list class.
bool IsAdListDocument(const QByteArray &AXml)
{
    QXmlStreamReader reader(AXml);
    bool rootSeen = false;
    // Reading goes on to the end after the root, so a fault anywhere in the document sets the
    // error and the check fails.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && !rootSeen) {
            // Only the first start element is tested; a root with any other name is refused at
            // once.
            if (reader.name() != QLatin1String("TkwAdList"))
                return false;
            rootSeen = true;
        }
    }
    return rootSeen && !reader.hasError();
}

} // namespace

QString TkwAdUtils::AdPath()
{
    const QString folder = TAppInfo::AppDataPath() + QStringLiteral("Ad/");
    // Each path getter creates the folder if it is missing, so writers can save without checking.
    QDir().mkpath(folder);
    return folder;
}

QString TkwAdUtils::InlineAdsFile()
{
    return AdPath() + QStringLiteral("InlineAds.xml");
}

QString TkwAdUtils::RemoteAdsFile()
{
    return AdPath() + QStringLiteral("RemoteAds.xml");
}

QString TkwAdUtils::LocalAdIniFile()
{
    return AdPath() + QStringLiteral("Ad.ini");
}

std::unique_ptr<TkwAdList> TkwAdUtils::LoadAdList(const QString &AFile)
{
    auto list = std::make_unique<TkwAdList>();
    // A missing file gives an empty list with ID 0 rather than no list.
    if (!QFileInfo::exists(AFile))
        return list;
    try {
        TXmlSerializer::DeserializeFromFile(list.get(), AFile);
    } catch (const Exception &) {
        // What was read stays.
    }
    return list;
}

std::unique_ptr<TkwAdList> TkwAdUtils::ReadAdList(const QByteArray &AXml)
{
    if (!IsAdListDocument(AXml))
        return nullptr;
    auto list = std::make_unique<TkwAdList>();
    QByteArray xml = AXml;
    // A leading UTF-8 byte-order mark is cut so it doesn't become the first character of the text.
    if (xml.startsWith("\xEF\xBB\xBF"))
        xml.remove(0, 3);
    TXmlSerializer::Deserialize(list.get(), QString::fromUtf8(xml));
    return list;
}

TkwLocalAdIniFile::TkwLocalAdIniFile(const QString &AFile)
    : FFile(AFile)
{
}

int TkwLocalAdIniFile::LatestInlineAdsID() const
{
    // -1 when the key or file is absent, so any remote number of 0 or more counts as newer.
    return TIniFile(FFile).ReadInteger(CAdGeneralSection, QStringLiteral("LatestInlineAdsID"), -1);
}

void TkwLocalAdIniFile::SetLatestInlineAdsID(int AValue)
{
    TIniFile ini(FFile);
    ini.WriteInteger(CAdGeneralSection, QStringLiteral("LatestInlineAdsID"), AValue);
    ini.UpdateFile();
}

int TkwLocalAdIniFile::LatestRemoteAdsID() const
{
    return TIniFile(FFile).ReadInteger(CAdGeneralSection, QStringLiteral("LatestRemoteAdsID"), -1);
}

void TkwLocalAdIniFile::SetLatestRemoteAdsID(int AValue)
{
    TIniFile ini(FFile);
    ini.WriteInteger(CAdGeneralSection, QStringLiteral("LatestRemoteAdsID"), AValue);
    ini.UpdateFile();
}

TkwRemoteAdIniFile TkwRemoteAdIniFile::FromText(const QString &AText)
{
    TMemIniFile ini;
    ini.SetText(AText);
    TkwRemoteAdIniFile result;
    // Missing keys give -1 and an empty address; -1 is not newer than the -1 of a list never
    // fetched, so such an entry is skipped.
    result.LatestInlineAdsID = ini.ReadInteger(CAdGeneralSection, QStringLiteral("LatestInlineAdsID"), -1);
    result.LatestInlineAdsURL = ini.ReadString(CAdGeneralSection, QStringLiteral("LatestInlineAdsURL"), QString());
    result.LatestRemoteAdsID = ini.ReadInteger(CAdGeneralSection, QStringLiteral("LatestRemoteAdsID"), -1);
    result.LatestRemoteAdsURL = ini.ReadString(CAdGeneralSection, QStringLiteral("LatestRemoteAdsURL"), QString());
    return result;
}
