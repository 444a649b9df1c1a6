/*
 * Locates the chosen language's folder and its files, and reads the regional defaults of that
 * folder's "Local.ini". The folder and file lookups are static and reread "Language.ini" on each
 * call. The single instance keeps one "Local.ini" open. Every value read goes through Read under
 * FLock, and AppLanguageChanged swaps the file under the same lock. The constructor opens the file
 * before registering with the translation engine. The destructor unregisters only if the engine
 * still exists.
 */
#include "foundation/app/Local.h"

#include "foundation/app/Affiliate.h"
#include "foundation/app/AppInfo.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/i18n/LanguageIds.h"
#include "platform/ini/IniFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

const QString TLocal::CDefaultCompanyWebsiteURL = QStringLiteral("https://www.quelmarin.com");
#ifndef QAB_PRODUCT_SITE_URL
#error "Local.cpp is compiled with the product site's address (see foundation/CMakeLists.txt)"
#endif

// Taken from the compile definition checked above. It may be empty, and OnProductSite and
// OnlineHelpURL then return empty.
const QString TLocal::CDefaultProductWebsiteURL = QStringLiteral(QAB_PRODUCT_SITE_URL);
const QString TLocal::CDefaultQuelmarinPIMWebsiteURL = QStringLiteral("https://www.quelmarinpim.com");
const QString TLocal::CDefaultSupportEmail = QStringLiteral("support@quelmarin.com");
// QuelmarinPIMWebsiteURL replaces every occurrence of this domain with CCompanionDomain.
const QString TLocal::CQuelmarinPIMDomain = QStringLiteral("quelmarinpim.com");
const QString TLocal::CCompanionDomain = QStringLiteral("morkepane.com");

namespace {
const QString CGeneral = QStringLiteral("General");
const QString CEnglish = QStringLiteral("English");

// The chosen language's name as "Language.ini" keeps it ("English" when none).
QString ChosenLanguageName()
{
    // A fresh TIniFile on each call, so a changed "Language.ini" is seen at once.
    return TIniFile(TAppInfo::LanguageIniFile()).ReadString(CGeneral, QStringLiteral("Language"), CEnglish);
}

// The folder of the help pages of one language folder.
QString HelpFolderIn(const QString &ALocalPath, const QString &ALanguageFolderName)
{
    // completeBaseName drops only the last suffix. A program "Book.bin" with language folder
    // "French" gives ALocalPath + "Book-French.help/".
    const QString program = QFileInfo(TAppInfo::ProgramFileName()).completeBaseName();
    if (ALanguageFolderName.isEmpty())
        return ALocalPath + program + QStringLiteral(".help/");
    return ALocalPath + program + QLatin1Char('-') + ALanguageFolderName + QStringLiteral(".help/");
}

// An address on the built-in product site; empty when the build has none.
QString OnProductSite(const char *APath)
{
    // Trailing slashes are removed because every APath begins with "/". A site ending in "//"
    // therefore still gets a single slash before the path.
    QString site = TLocal::CDefaultProductWebsiteURL;
    if (site.isEmpty())
        return site;
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QLatin1String(APath);
}

QString ParentFolder(const QString &AFolder)
{
    // cleanPath removes the trailing slash, so path() gives the parent: "L/English/Book.help/"
    // gives "L/English/".
    return QFileInfo(QDir::cleanPath(AFolder)).path() + QLatin1Char('/');
}
} // namespace

TLocal *TLocal::Sole(bool ACreate)
{
    return TSole<TLocal>::Get(ACreate);
}

TLocal::TLocal()
{
    // Opened before registering as a listener. Read dereferences FLocalIniFile without a check, so
    // the file must exist before anything can reach the instance.
    OpenLocalIniFile();
    TkwMultiLang::Sole()->RegisterPrimaryListener(this);
}

TLocal::~TLocal()
{
    // Sole(false) avoids creating the engine during shutdown just to unregister from it.
    if (TkwMultiLang *engine = TkwMultiLang::Sole(false))
        engine->UnRegisterPrimaryListener(this);
}

void TLocal::AppLanguageChanged()
{
    // The path is computed outside the lock because GetLocalPath touches the disk and may create a
    // folder. Only the swap is guarded.
    const QString file = GetLocalIniFile();
    const QMutexLocker locker(&FLock);
    // A path that differs only in letter case keeps the open file.
    if (!FLocalIniFile || FLocalIniFile->FileName().compare(file, Qt::CaseInsensitive) != 0)
        FLocalIniFile = std::make_unique<TIniFile>(file);
}

void TLocal::OpenLocalIniFile()
{
    // The new file is built before the lock is taken. The old one is destroyed under the lock when
    // it is replaced.
    auto file = std::make_unique<TIniFile>(GetLocalIniFile());
    const QMutexLocker locker(&FLock);
    FLocalIniFile = std::move(file);
}

template <typename TRead>
auto TLocal::Read(TRead ARead) const
{
    // The lock is held for the whole read, so no other thread can replace the file mid-read. ARead
    // must not call back into another read, because the mutex would then be locked twice by the
    // same thread.
    const QMutexLocker locker(&FLock);
    return ARead(*FLocalIniFile);
}

// ---- Folders and files --------------------------------------------------------------

QString TLocal::GetLocalPath()
{
    const QString languagePath = TAppInfo::LanguagePath();
    // For example, language "French" with no "French/" folder falls back to LanguagePath +
    // "English/".
    QString result = languagePath + ChosenLanguageName() + QLatin1Char('/');
    if (!QFileInfo(result).isDir())
        result = languagePath + CEnglish + QLatin1Char('/');
    // Creates the chosen folder, or the English one, if it is missing, so callers normally get an
    // existing folder.
    QDir().mkpath(result);
    return result;
}

QString TLocal::GetHolidayPath()
{
    const QString languagePath = TAppInfo::LanguagePath();
    // Unlike GetLocalPath, nothing is created here: the English path is returned even when it is
    // missing too.
    const QString result = languagePath + ChosenLanguageName() + QStringLiteral("/Holiday/");
    if (QFileInfo(result).isDir())
        return result;
    return languagePath + CEnglish + QStringLiteral("/Holiday/");
}

QString TLocal::GetLocalIniFile()
{
    return GetLocalPath() + QStringLiteral("Local.ini");
}

QString TLocal::GetRegionInfoFile()
{
    return GetLocalPath() + QStringLiteral("RegionInfo.ini");
}

QString TLocal::GetDefaultImportRulePath()
{
    return GetLocalPath() + QStringLiteral("DefaultImportRule/");
}

QString TLocal::GetHelpFile()
{
    const QString localPath = GetLocalPath();
    QString result;
    // A non-English language uses the local folder's own name. The final existence check catches
    // any name whose folder is missing.
    if (TkwMultiLang::Sole()->CurrIsEnglishLanguage())
        result = HelpFolderIn(localPath, QString());
    else
        result = HelpFolderIn(localPath, QDir(localPath).dirName());
    if (!QFileInfo(result).isDir())
        result = HelpFolderIn(TAppInfo::LanguagePath() + CEnglish + QLatin1Char('/'), QString());
    return result;
}

QString TLocal::GetHelpInfoFile()
{
    // The parent of the help folder is the local folder, so this looks beside the help pages.
    const QString result = ParentFolder(GetHelpFile()) + QStringLiteral("HelpInfo.ini");
    if (QFileInfo::exists(result))
        return result;
    return TAppInfo::LanguagePath() + CEnglish + QStringLiteral("/HelpInfo.ini");
}

// ---- Values of "Local.ini" ---------------------------------------------------------------

QString TLocal::ReadGeneral(const char *AKey, const QString &ADefault) const
{
    // The key is taken as Latin-1 text. A missing key gives ADefault.
    return Read([&](TIniFile &AIni) { return AIni.ReadString(CGeneral, QLatin1String(AKey), ADefault); });
}

QString TLocal::ReadURL(const char *AKey, const QString &ADefault) const
{
    return Read([&](TIniFile &AIni) { return AIni.ReadString(QStringLiteral("URL"), QLatin1String(AKey), ADefault); });
}

int TLocal::ReadGeneralInteger(const char *AKey, int ADefault) const
{
    return Read([&](TIniFile &AIni) { return AIni.ReadInteger(CGeneral, QLatin1String(AKey), ADefault); });
}

bool TLocal::ReadGeneralBool(const char *AKey, bool ADefault) const
{
    return Read([&](TIniFile &AIni) { return AIni.ReadBool(CGeneral, QLatin1String(AKey), ADefault); });
}

QString TLocal::DefaultFileName() const
{
    return ReadGeneral("DefaultFileName", QStringLiteral("MyAddressBook"));
}

QString TLocal::DefaultCountry() const
{
    return ReadGeneral("DefaultCountry", QString());
}

int TLocal::DefaultEnterContactNameKind() const
{
    return ReadGeneralInteger("DefaultEnterContactNameKind", 0);
}

int TLocal::DefaultEnterPartialNameOrder() const
{
    return ReadGeneralInteger("DefaultEnterPartialNameOrder", 0);
}

int TLocal::DefaultFullNameOrder() const
{
    return ReadGeneralInteger("DefaultFullNameOrder", 1);
}

bool TLocal::SupportsMiddleName() const
{
    return ReadGeneralBool("SupportsMiddleName", true);
}

QString TLocal::DefaultIM1Title() const
{
    return ReadGeneral("DefaultIM1Title", QStringLiteral("ICQ"));
}

QString TLocal::DefaultIM2Title() const
{
    return ReadGeneral("DefaultIM2Title", QStringLiteral("AOL Messenger"));
}

QString TLocal::DefaultIM3Title() const
{
    return ReadGeneral("DefaultIM3Title", QStringLiteral("MSN Messenger"));
}

QString TLocal::DefaultIM4Title() const
{
    return ReadGeneral("DefaultIM4Title", QStringLiteral("Custom Messenger"));
}

QString TLocal::DefaultAbbrArithmeticGUIDString() const
{
    return ReadGeneral("DefaultAbbrArithmetic", QString());
}

QString TLocal::DefaultSurnameManagerGUIDString() const
{
    return ReadGeneral("DefaultSurnameManager", QString());
}

QString TLocal::DefaultSpareCalendarGUIDString() const
{
    return ReadGeneral("DefaultSpareCalendar", QString());
}

bool TLocal::AllowUseAllCalendars() const
{
    return ReadGeneralBool("AllowUseAllCalendars", false);
}

QString TLocal::ProductName() const
{
    return ReadGeneral("ProductName", QString());
}

QString TLocal::CompanyName() const
{
    return ReadGeneral("CompanyName", QString());
}

QString TLocal::Slogan() const
{
    return ReadGeneral("Slogan", QString());
}

QString TLocal::CompanyWebsiteURL() const
{
    return ReadURL("CompanyWebsiteURL", CDefaultCompanyWebsiteURL);
}

QString TLocal::ProductWebsiteURL() const
{
    return ReadURL("ProductWebsiteURL", CDefaultProductWebsiteURL);
}

QString TLocal::QuelmarinPIMWebsiteURL() const
{
    QString result = ReadURL("QuelmarinPIMWebsiteURL", CDefaultQuelmarinPIMWebsiteURL);
    // The replacement also applies to an address read from "Local.ini", in any letter case.
    return result.replace(CQuelmarinPIMDomain, CCompanionDomain, Qt::CaseInsensitive);
}

QString TLocal::SupportEmail() const
{
    return ReadURL("SupportEmail", CDefaultSupportEmail);
}

QString TLocal::LatestVerInfoFileURL() const
{
    // A value in "Local.ini" wins. Without one, the default is empty when the build has no product
    // site.
    return ReadURL("LatestVerInfoFileURL", OnProductSite("/lvi-free.txt"));
}

QString TLocal::NewsInfoURL() const
{
    // The affiliate's address wins even over a value set in "Local.ini".
    const QString affiliate = TAffiliate::NewsInfoURL();
    if (!affiliate.isEmpty())
        return affiliate;
    return ReadURL("NewsInfoURL", OnProductSite("/news/news-free.txt"));
}

QString TLocal::AdInfoURL() const
{
    const QString affiliate = TAffiliate::AdInfoURL();
    if (!affiliate.isEmpty())
        return affiliate;
    return ReadURL("AdInfoURL", OnProductSite("/ad/ad-free.txt"));
}

// ---- Values computed without "Local.ini" -------------------------------------------------

bool TLocal::DefaultSupportsPHS()
{
    // Compares the primary language id of the user's default locale with two fixed ids.
    const int primary = TLanguageIds::PrimaryLangID(TLanguageIds::UserDefaultLangID());
    return primary == 0x04 || primary == 0x11;
}

QString TLocal::OnlineHelpURL() const
{
    // Goes through ProductWebsiteURL, so an address set in "Local.ini" applies here too.
    QString result = ProductWebsiteURL();
    if (result.isEmpty())
        return result;
    if (!result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result + QStringLiteral("help/index.htm");
}

bool TLocal::AllowImportAllHolidays()
{
    const QString file = GetHolidayPath() + QStringLiteral("Holiday.ini");
    // The holiday folder may be the English one. When its "Holiday.ini" is absent, the answer is
    // false.
    if (!QFileInfo::exists(file))
        return false;
    return TIniFile(file).ReadBool(CGeneral, QStringLiteral("AllowImportAllHolidays"), false);
}
