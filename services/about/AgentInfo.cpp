/*
 * Reads the reseller's contact values from "Agent.ini" in the program's folder, each getter
 * reopening the file for its one key; Complete joins all five for the About box.
 */
#include "services/about/AgentInfo.h"

#include "foundation/app/AppInfo.h"
#include "foundation/files/UTF8IniFile.h"

#include <QtCore/QFileInfo>

QString TAgentInfo::AgentFile()
{
    return TAppInfo::ExePath() + QStringLiteral("Agent.ini");
}

QString TAgentInfo::Value(const char *AKey)
{
    const QString file = AgentFile();
    // A missing file answers empty, as does a missing key through ReadString's empty default, so
    // either makes Complete false.
    if (!QFileInfo::exists(file))
        return {};
    return TUTF8IniFile(file).ReadString(QStringLiteral("General"), QString::fromLatin1(AKey), QString());
}

QString TAgentInfo::CompanyName()
{
    return Value("CompanyName");
}

QString TAgentInfo::Website()
{
    return Value("Website");
}

QString TAgentInfo::Email()
{
    return Value("Email");
}

QString TAgentInfo::PhoneTitle()
{
    return Value("PhoneTitle");
}

QString TAgentInfo::Phone()
{
    return Value("Phone");
}

bool TAgentInfo::Complete()
{
    return !CompanyName().isEmpty() && !Website().isEmpty() && !Email().isEmpty() && !PhoneTitle().isEmpty() &&
           !Phone().isEmpty();
}
