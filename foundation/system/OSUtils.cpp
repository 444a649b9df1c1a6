/*
 * Reads the effective user's login name from the password database, falling back to the USER
 * variable and then to the default.
 */
#include "foundation/system/OSUtils.h"

#include <QtCore/QtGlobal>

#include <pwd.h>
#include <unistd.h>

#include <vector>

QString TOSUtils::GetUserName(const QString &ADefault)
{
    passwd entry{};
    passwd *found = nullptr;
    std::vector<char> buffer(16384);
    // A failed lookup, no entry or an empty name all fall through to USER.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name
        && *found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? ADefault : user;
}

bool TOSUtils::ExitWindows(TExitWindowsKind)
{
    return false;
}
