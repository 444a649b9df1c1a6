#include "services/updates/InstStatManager.h"

#include "foundation/AppInfo.h"
#include "foundation/LanguageIds.h"
#include "foundation/Local.h"
#include "foundation/Options.h"
#include "foundation/QMOptions.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

namespace {

constexpr int CInstStatProductCode = 3;
constexpr int CInstStatAlways = 16;
constexpr int CInstStatPortable = 32;

QMutex g_FileTimesLock;
TInstStatManager::TFileTimesProvider g_FileTimesProvider;

QString InstStatHex(int AValue)
{
    return QString::number(AValue, 16).toUpper();
}

} // namespace

QString TInstStatManager::GetSoftwareID()
{
    int id = CInstStatProductCode | CInstStatAlways;
    if (QFileInfo::exists(TAppInfo::PortableEditionFile()))
        id |= CInstStatPortable;
    return InstStatHex(id);
}

QString TInstStatManager::GetInstStatURLFileName()
{
    // The locale identifier of the user's default locale is its language
    // identifier with the default sort order, so the two numbers agree.
    const int language = TLanguageIds::UserDefaultLangID();
    QString result = TQMOptions::Sole()->ID() + QLatin1Char('-') + GetSoftwareID() + QLatin1Char('-')
                     + InstStatHex(language) + QLatin1Char('-') + InstStatHex(language) + QStringLiteral(".htm");
    if (LooksLikeUpdate())
        result += QLatin1Char('l');
    return result;
}

QString TInstStatManager::GetInstStatURL()
{
    QString site = TLocal::Sole()->ProductWebsiteURL().trimmed();
    if (site.isEmpty() || TOptions::Sole()->GetInstStatSuccess(GetSoftwareID()))
        return QString();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QStringLiteral("/news/") + GetInstStatURLFileName();
}

void TInstStatManager::MarkInstStatSuccess()
{
    TOptions *options = TOptions::Sole();
    options->SetInstStatSuccess(GetSoftwareID(), true);
    options->Save();
}

bool TInstStatManager::IsSuccessAnswer(const QString &AAnswer)
{
    return !AAnswer.isEmpty() && AAnswer.contains(GetInstStatURLFileName(), Qt::CaseInsensitive);
}

bool TInstStatManager::LooksLikeUpdate()
{
    const QString optionsFile = TAppInfo::OptionsFile();
    if (!QFileInfo::exists(optionsFile))
        return false;
    const TFileTimes program = FileTimes(TAppInfo::ProgramFileName());
    if (program.Created.isValid() && program.LastWritten.isValid() && program.Created < program.LastWritten)
        return true;
    const TFileTimes options = FileTimes(optionsFile);
    return options.Created.isValid() && program.Created.isValid() && options.Created < program.Created;
}

void TInstStatManager::SetFileTimesProvider(TFileTimesProvider AProvider)
{
    const QMutexLocker locker(&g_FileTimesLock);
    g_FileTimesProvider = std::move(AProvider);
}

TInstStatManager::TFileTimes TInstStatManager::FileTimes(const QString &AFile)
{
    {
        const QMutexLocker locker(&g_FileTimesLock);
        if (g_FileTimesProvider)
            return g_FileTimesProvider(AFile);
    }
    const QFileInfo info(AFile);
    if (!info.exists())
        return {};
    const QDateTime written = info.lastModified();
    const QDateTime born = info.birthTime();
    return {born.isValid() ? born : written, written};
}
