/*
 * Builds the install report's address and file name from the installation ID, a software ID made
 * of flag bits and the user's language, and decides whether this run looks like an update.
 * RecordInstallation copies the options' installed version and first-start flag into a
 * mutex-guarded record before it overwrites the installed version. LooksLikeUpdate therefore still
 * judges against the values from before this run; before that call, or after ForgetStartRecord, it
 * reads the options directly. The running version comes from an injectable provider or the file
 * version resource, and CompareVersions orders dotted numbers numerically.
 */
#include "services/updates/InstStatManager.h"

#include "foundation/app/AppInfo.h"
#include "foundation/app/KwVersionInfo.h"
#include "foundation/i18n/LanguageIds.h"
#include "foundation/app/Local.h"
#include "foundation/options/Options.h"
#include "foundation/options/QMOptions.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QStringList>

namespace {

constexpr int CInstStatProductCode = 3;
constexpr int CInstStatAlways = 16;
constexpr int CInstStatPortable = 32;

// What the options held when this run started.
struct TStartRecord
{
    // Kept stays false until RecordInstallation fills the record, and is false again after
    // ForgetStartRecord; while it is false, LooksLikeUpdate ignores the other two fields.
    bool Kept = false;
    QString InstalledVersion;
    bool FirstTimeToUse = true;
};

// Guards g_StartRecord and g_VersionProvider. RunningVersion calls the provider while holding this
// lock, so a provider must not call back into any function here that takes it.
QMutex g_InstStatLock;
TStartRecord g_StartRecord;
TInstStatManager::TVersionProvider g_VersionProvider;

QString InstStatHex(int AValue)
{
    return QString::number(AValue, 16).toUpper();
}

} // namespace

QString TInstStatManager::GetSoftwareID()
{
    // The flags combine by bitwise OR: 3|16 is 19, written in hex as "13"; adding 32 gives 51, hex
    // "33".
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
    // IsSuccessAnswer rebuilds this name, so it must run while LooksLikeUpdate still answers as it
    // did when the request was made.
    if (LooksLikeUpdate())
        result += QLatin1Char('l');
    return result;
}

QString TInstStatManager::GetInstStatURL()
{
    QString site = TLocal::Sole()->ProductWebsiteURL().trimmed();
    // No site or an already reported software ID gives an empty address, so nothing is sent. The
    // portable and installed IDs differ, so each is reported once on its own.
    if (site.isEmpty() || TOptions::Sole()->GetInstStatSuccess(GetSoftwareID()))
        return QString();
    // Trailing slashes are chopped so that a site ending in "//" still joins as a single "/news/"
    // segment.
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

void TInstStatManager::RecordInstallation()
{
    TOptions *options = TOptions::Sole();
    const QString running = RunningVersion();
    // Takes the copy before the installed version is overwritten below; it is stored under the
    // lock so that another thread never reads a half-written record.
    TStartRecord record{true, options->GetInstalledVersion(), options->GetFirstTimeToUse()};
    {
        const QMutexLocker locker(&g_InstStatLock);
        g_StartRecord = record;
    }
    // Writes only when the version differs; the options are not saved here.
    if (record.InstalledVersion != running)
        options->SetInstalledVersion(running);
}

bool TInstStatManager::LooksLikeUpdate()
{
    TStartRecord record;
    {
        const QMutexLocker locker(&g_InstStatLock);
        record = g_StartRecord;
    }
    if (!record.Kept) {
        TOptions *options = TOptions::Sole();
        record.InstalledVersion = options->GetInstalledVersion();
        record.FirstTimeToUse = options->GetFirstTimeToUse();
    }
    // With no installed-version record, only the first-start flag decides: a program that has run
    // before but left no record counts as an update.
    if (record.InstalledVersion.isEmpty())
        return !record.FirstTimeToUse;
    return CompareVersions(record.InstalledVersion, RunningVersion()) < 0;
}

void TInstStatManager::SetVersionProvider(TVersionProvider AProvider)
{
    const QMutexLocker locker(&g_InstStatLock);
    g_VersionProvider = std::move(AProvider);
}

QString TInstStatManager::RunningVersion()
{
    {
        const QMutexLocker locker(&g_InstStatLock);
        // An empty std::function tests false, so clearing the provider falls back to the file
        // version below.
        if (g_VersionProvider)
            return g_VersionProvider();
    }
    const TkwVersionInfo version;
    return QStringLiteral("%1.%2.%3.%4")
        .arg(version.FileMajorVer())
        .arg(version.FileMinorVer())
        .arg(version.FileReleaseVer())
        .arg(version.FileBuildVer());
}

int TInstStatManager::CompareVersions(const QString &A, const QString &B)
{
    const QStringList a = A.trimmed().split(u'.');
    const QStringList b = B.trimmed().split(u'.');
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        // QStringList::value gives an empty string past the end, and toLongLong gives 0 for empty
        // or non-numeric text, so "2.1" equals "2.1.0" and "2.x" equals "2.0".
        const qint64 left = a.value(i).trimmed().toLongLong();
        const qint64 right = b.value(i).trimmed().toLongLong();
        if (left != right)
            return left < right ? -1 : 1;
    }
    return 0;
}

void TInstStatManager::ForgetStartRecord()
{
    const QMutexLocker locker(&g_InstStatLock);
    // Resets Kept to false, so LooksLikeUpdate reads the options again.
    g_StartRecord = TStartRecord();
}
