#include "foundation/app/Affiliate.h"

#include "foundation/app/AppInfo.h"
#include "platform/core/Exception.h"
#include "platform/ini/IniFile.h"

namespace {
QString ReadLink(const QString &AKey)
{
    try {
        return TIniFile(TAffiliate::LinksFile()).ReadString(QStringLiteral("General"), AKey, QString());
    } catch (const Exception &) {
        return QString();
    }
}
} // namespace

QString TAffiliate::NewsInfoURL()
{
    return ReadLink(QStringLiteral("NewsInfoURL"));
}

QString TAffiliate::AdInfoURL()
{
    return ReadLink(QStringLiteral("AdInfoURL"));
}

QString TAffiliate::LinksFile()
{
    return TAppInfo::ExePath() + QStringLiteral("Links.ini");
}
