/*
 * Reads the tips file in two passes: first the [Filter] names, then the [Tips] lines, keeping each
 * text whose name the filter holds.
 */
#include "services/about/VxTips.h"

#include "foundation/app/AppInfo.h"
#include "foundation/files/UTF8IniFile.h"
#include "platform/core/StringList.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSet>

QStringList TVxTips::GetTips()
{
    return GetTipsFromFile(TAppInfo::TipsFile());
}

QStringList TVxTips::GetTipsFromFile(const QString &AFile)
{
    if (!QFileInfo::exists(AFile))
        return {};
    TUTF8IniFile ini(AFile);
    TStringList filter;
    filter.SetCommaText(ini.ReadString(QStringLiteral("Filter"), QStringLiteral("Contacts"), QString()));
    QSet<QString> names;
    // Each name is trimmed and empty ones are dropped; the set makes a repeated name count once.
    for (int i = 0; i < filter.Count(); ++i) {
        const QString name = filter.Get(i).trimmed();
        if (!name.isEmpty())
            names.insert(name);
    }
    if (names.isEmpty())
        return {};
    QStringList tips;
    TStringList lines;
    ini.ReadSectionValues(QStringLiteral("Tips"), lines);
    for (int i = 0; i < lines.Count(); ++i) {
        // The set lookup is exact and case-sensitive, so a name differing only in case matches
        // nothing.
        if (names.contains(lines.Names(i)))
            tips << lines.ValueFromIndex(i);
    }
    return tips;
}
