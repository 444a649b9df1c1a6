#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "foundation/collections/NoRefInterfacedObject.h"
#include "platform/core/Sole.h"

#include <QtCore/QMutex>
#include <QtCore/QString>

#include <memory>

class TIniFile;

// The language-dependent material of the chosen user-interface language, in
// its folder under the program's language folder ("Language/<name>/"):
// "Local.ini" with the regional defaults, the help pages, the help-topic
// table, the region table, the default import rules and the holiday files.
// A language without a folder of its own uses "English/".
//
// Read only. Every value reads its key of "Local.ini" when asked (nothing is
// cached); a missing file or key gives the default; nothing raises. A
// language switch reopens the "Local.ini" of the new language (TLocal is the
// translation engine's primary listener). The news and ad threads read their
// addresses while the main thread may reopen the file: one lock guards it.
class TLocal : public TNoRefInterfacedObject, public IAppLanguageChangedListener
{
public:
    // The one instance, created on first use when ACreate is true; nullptr
    // before that when ACreate is false. Freed when the program ends.
    static TLocal *Sole(bool ACreate = true);

    ~TLocal() override;
    TLocal(const TLocal &) = delete;
    TLocal &operator=(const TLocal &) = delete;

    // Reopens "Local.ini" when the language's file is another one (letter case
    // ignored) than the open one.
    void AppLanguageChanged() override;

    // ---- Folders and files -------------------------------------------------
    // TAppInfo::LanguagePath + the chosen language's name ("Language" of
    // section "General" of "Language.ini", default "English") + "/", or the
    // "English/" folder when that folder does not exist; created.
    static QString GetLocalPath();
    // The language's "Holiday/" folder, else English's.
    static QString GetHolidayPath();
    static QString GetLocalIniFile();            // local folder + "Local.ini"
    static QString GetRegionInfoFile();          // local folder + "RegionInfo.ini"
    static QString GetDefaultImportRulePath();   // local folder + "DefaultImportRule/"
    // The help: a folder of HTML pages, "<program>.help/" in the local folder
    // for English, "<program>-<language folder>.help/" for any other
    // language; English's "<program>.help/" when that folder does not exist.
    static QString GetHelpFile();
    // "HelpInfo.ini" beside the help folder, else English's.
    static QString GetHelpInfoFile();

    // ---- Values of "Local.ini" (section "General" unless said) ---------------
    QString DefaultFileName() const;             // "MyAddressBook"
    QString DefaultCountry() const;
    int DefaultEnterContactNameKind() const;     // 0
    int DefaultEnterPartialNameOrder() const;    // 0
    int DefaultFullNameOrder() const;            // 1
    bool SupportsMiddleName() const;             // true
    QString DefaultIM1Title() const;             // "ICQ"
    QString DefaultIM2Title() const;             // "AOL Messenger"
    QString DefaultIM3Title() const;             // "MSN Messenger"
    QString DefaultIM4Title() const;             // "Custom Messenger"
    QString DefaultAbbrArithmeticGUIDString() const;   // key "DefaultAbbrArithmetic"
    QString DefaultSurnameManagerGUIDString() const;   // key "DefaultSurnameManager"
    QString DefaultSpareCalendarGUIDString() const;    // key "DefaultSpareCalendar"
    bool AllowUseAllCalendars() const;           // false
    QString ProductName() const;
    QString CompanyName() const;
    QString Slogan() const;
    // Section "URL"; the defaults are the maker's addresses, but the product
    // site's is the build's (QAB_PRODUCT_SITE_URL), empty when it has none.
    QString CompanyWebsiteURL() const;
    QString ProductWebsiteURL() const;
    // The product family's address, its domain shown as the companion
    // application's (any letter case).
    QString QuelmarinPIMWebsiteURL() const;
    QString SupportEmail() const;
    // The defaults of the next three lie on the build's product site; they
    // are empty when the build has none.
    QString LatestVerInfoFileURL() const;
    // An address of "Links.ini" beside the program (TAffiliate) wins.
    QString NewsInfoURL() const;
    QString AdInfoURL() const;

    // ---- Values computed without "Local.ini" ---------------------------------
    // The primary language of the user's locale is Chinese or Japanese.
    static bool DefaultSupportsPHS();
    // ProductWebsiteURL, "/" unless it ends with one, "help/index.htm";
    // empty while ProductWebsiteURL is.
    QString OnlineHelpURL() const;
    // "AllowImportAllHolidays" of section "General" of the holiday folder's
    // "Holiday.ini"; false without that file.
    static bool AllowImportAllHolidays();

    // The default web addresses and the domain replacement.
    static const QString CDefaultCompanyWebsiteURL;
    static const QString CDefaultProductWebsiteURL;
    static const QString CDefaultQuelmarinPIMWebsiteURL;
    static const QString CDefaultSupportEmail;
    static const QString CQuelmarinPIMDomain;
    static const QString CCompanionDomain;

private:
    friend class TSole<TLocal>;
    TLocal();

    void OpenLocalIniFile();
    // Reads through the open "Local.ini" under the lock.
    template <typename TRead>
    auto Read(TRead ARead) const;
    QString ReadGeneral(const char *AKey, const QString &ADefault) const;
    QString ReadURL(const char *AKey, const QString &ADefault) const;
    int ReadGeneralInteger(const char *AKey, int ADefault) const;
    bool ReadGeneralBool(const char *AKey, bool ADefault) const;

    mutable QMutex FLock;
    std::unique_ptr<TIniFile> FLocalIniFile;
};
