/*
 * Parses the index text in memory and keeps its two [General] values; a missing ID stays -1 and
 * the address is trimmed, so blanks read as empty.
 */
#include "services/news/KwRemoteNewsIniFile.h"

#include "platform/ini/MemIniFile.h"

TkwRemoteNewsIniFile::TkwRemoteNewsIniFile(const QString &AText)
{
    TMemIniFile ini;
    ini.SetText(AText);
    const QString general = QStringLiteral("General");
    FLatestNewsID = ini.ReadInteger(general, QStringLiteral("LatestNewsID"), -1);
    FLatestNewsURL = ini.ReadString(general, QStringLiteral("LatestNewsURL"), QString()).trimmed();
}
