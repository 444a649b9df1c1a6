/*
 * Reads and writes the program's settings in the options file, with a getter and setter per key
 * grouped by INI section. The accessors go through a small set of typed helpers (bool, integer,
 * text, days, minutes, time, float, folder, font) that name the section and key and supply the
 * default. A missing or unreadable key therefore reads as that default, and nothing is cached
 * here. StartUp must run once before use: it creates the sole instance, hands it to the rich-text,
 * font and update-check options, and then applies the code page and database port. ShutDown
 * withdraws those registrations before freeing it. Window bounds and recent files are handled by
 * helper objects built per call over the same INI file.
 */
#include "foundation/options/Options.h"

#include "foundation/app/AppInfo.h"
#include "foundation/files/FileUtils.h"
#include "foundation/options/FontUtils.h"
#include "foundation/options/FormBoundsOptions.h"
#include "foundation/files/IniUtils.h"
#include "foundation/options/KwPasswordGeneratorOptions.h"
#include "foundation/options/KwRichViewEditOptions.h"
#include "foundation/KwUtils.h"
#include "foundation/app/KwVersionInfo.h"
#include "foundation/app/Local.h"
#include "foundation/options/OptionsFile.h"
#include "foundation/dates/CalendarUtils.h"
#include "foundation/options/QMOptions.h"
#include "foundation/options/RecentFilesOptions.h"
#include "foundation/system/RegistryUtils.h"
#include "foundation/system/ShellUtils.h"
#include "platform/core/CodePage.h"
#include "platform/core/DateTimeText.h"
#include "platform/core/Exception.h"
#include "platform/core/PlatformSettings.h"
#include "platform/graphics/Font.h"
#include "platform/ini/CustomIniFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTime>

#include <cmath>

namespace {

// StartUp's warning about an unknown code page and ShutDown's warning about a failed save are
// logged here.
Q_LOGGING_CATEGORY(lcOptions, "qab.foundation.options")

constexpr TDateTime NullDate = 3000000.0;
// Used whenever the sticky-note colour key is blank or cannot be parsed.
constexpr TColor DefaultStickyNoteBackColor = static_cast<TColor>(0x0099FFFF);
// The code page used when the key is missing or blank; StartUp applies it only if TCodePage knows
// it.
const QString DefaultCodePage = QStringLiteral("CP1252");

// Section names of the options file. Together with the key names passed beside them they identify
// the stored values, so renaming any of these strings loses what was kept under the old name.
const char *const General = "General";
const char *const View = "View";
const char *const Dialog = "Dialog";
const char *const TipOfTheDay = "TipOfTheDay";
const char *const PasswordGenerator = "PasswordGenerator";
const char *const Contact = "Contact";
const char *const Calendar = "Calendar";
const char *const EventTask = "EventTask";
const char *const Event = "Event";
const char *const Task = "Task";
const char *const Reminder = "Reminder";
const char *const StickyNote = "StickyNote";
const char *const Font = "Font";

// Converts the Latin-1 section and key constants to QString for the INI calls.
QString L(const char *AText)
{
    return QString::fromLatin1(AText);
}

// Adds a trailing slash unless one is there, so "Backup" becomes "Backup/" and "Backup/" stays as
// it is.
QString WithSlash(const QString &AFolder)
{
    return AFolder.endsWith(u'/') ? AFolder : AFolder + u'/';
}

// A time of day read leniently: the fixed form "hh:nn[:ss]" (also "8:00"),
// then the locale's and the 12-hour forms; false for anything else.
bool TryTextToTime(const QString &AText, TDateTime &ATime)
{
    // Blank text is not a time, so ReadTime falls back to its default.
    const QString text = AText.trimmed();
    if (text.isEmpty())
        return false;
    TDateTime value = 0;
    // The fixed form is tried first. A parsed value may carry a date part, and only its fraction
    // of a day is kept, so 45000.5 gives 0.5 (noon) and "08:30" gives 8.5/24.
    if (TryParseDateTimeText(text, value) && value >= 0) {
        ATime = value - std::floor(value);
        return true;
    }
    QTime time;
    // Next come the system locale and then the C locale, each with its short format and then its
    // long one; the first valid result ends both loops.
    for (const QLocale &locale : {QLocale::system(), QLocale::c()}) {
        for (const QLocale::FormatType format : {QLocale::ShortFormat, QLocale::LongFormat}) {
            time = locale.toTime(text, format);
            if (time.isValid())
                break;
        }
        if (time.isValid())
            break;
    }
    // Last come the C locale's 12-hour patterns, for text such as "5:30 PM"; each pattern is tried
    // only while nothing has matched yet.
    for (const char *pattern : {"h:mm AP", "h:mm:ss AP", "h:mmAP", "hAP"}) {
        if (time.isValid())
            break;
        time = QLocale::c().toTime(text, L(pattern));
    }
    if (!time.isValid())
        return false;
    // Seconds are kept and milliseconds are dropped when the result is encoded.
    ATime = TDateTimeConv::EncodeTime(time.hour(), time.minute(), time.second(), 0);
    return true;
}

// Always writes "hh:nn:ss" with zero padding, so 8.5/24 becomes "08:30:00", a form that
// TryTextToTime reads back in its first branch; milliseconds are not written.
QString TimeToText(TDateTime ATime)
{
    int hour = 0, minute = 0, second = 0, msec = 0;
    TDateTimeConv::DecodeTime(ATime, hour, minute, second, msec);
    return QStringLiteral("%1:%2:%3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'));
}

// The running executable's path, used for the startup link and for the registry run entry.
QString ProgramFile()
{
    return QCoreApplication::applicationFilePath();
}

} // namespace

// ---- Lifetime -------------------------------------------------------------------

TOptions *TOptions::Sole(bool ACreate)
{
    return TSole<TOptions>::Get(ACreate);
}

// The default instance works on the program's options file as named by TAppInfo.
TOptions::TOptions()
    : FFile(std::make_unique<TOptionsFile>(TAppInfo::OptionsFile()))
{
}

// Works on the given file; AInMemory is passed on to TOptionsFile unchanged.
TOptions::TOptions(const QString &AFileName, bool AInMemory)
    : FFile(std::make_unique<TOptionsFile>(AFileName, AInMemory))
{
}

TOptions::~TOptions() = default;

// The order matters. The sole options object must exist before it is handed to the rich-text, font
// and update-check options, and the code page is read from it only afterwards. An unknown code
// page is not applied: the platform keeps its current one, which the warning names.
void TOptions::StartUp()
{
    TOptions *options = Sole(true);
    TkwRichViewEditOptions::Sole()->SetIniFile(options);
    TkwFontOptions::RegisterFontOptions(options);
    RegisterCheckForUpdatesOptions(options);

    const QString codePage = options->GetAnsiCodePage();
    if (TCodePage::IsKnown(codePage))
        TPlatformSettings::Instance().SetAnsiCodePage(codePage);
    else
        qCWarning(lcOptions, "Unknown ANSI code page \"%s\" in the options: %s is used",
                  qUtf8Printable(codePage), qUtf8Printable(TPlatformSettings::Instance().AnsiCodePage()));
    // The database port comes from TQMOptions, not from the keys of this file.
    TPlatformSettings::Instance().SetDBPort(TQMOptions::Sole()->DBPort());
}

// Does nothing when StartUp never ran. The registrations are withdrawn before the object is freed
// so that no other options object keeps a pointer to it.
void TOptions::ShutDown()
{
    TOptions *options = Sole(false);
    if (!options)
        return;
    RegisterCheckForUpdatesOptions(nullptr);
    TkwFontOptions::RegisterFontOptions(nullptr);
    if (TkwRichViewEditOptions *richText = TkwRichViewEditOptions::Sole(false))
        richText->SetIniFile(nullptr);
    try {
        // The file is saved here only on the first run, after the flag is cleared. A failure to
        // save is logged and does not stop the shutdown.
        if (options->GetFirstTimeToUse()) {
            options->SetFirstTimeToUse(false);
            options->Save();
        }
    } catch (const Exception &e) {
        qCWarning(lcOptions, "The options were not saved: %s", qUtf8Printable(e.Message()));
    }
    TSole<TOptions>::Free();
}

TCustomIniFile &TOptions::IniFile() const
{
    return FFile->Ini();
}

const QString &TOptions::FileName() const
{
    return FFile->FileName();
}

void TOptions::Save()
{
    FFile->Save();
}

// Erasing the whole Dialog section makes every confirmation and prompt read its default again,
// which is true for all of them except EncryptFileConfirmation.
void TOptions::RecoverAllActionConfirmation()
{
    IniFile().EraseSection(L(Dialog));
}

// These two pass section and key through unchanged; they give the rich-text options, which StartUp
// hands this object to, their string access.
QString TOptions::ReadString(const QString &ASection, const QString &AIdent, const QString &ADefault)
{
    return IniFile().ReadString(ASection, AIdent, ADefault);
}

void TOptions::WriteString(const QString &ASection, const QString &AIdent, const QString &AValue)
{
    IniFile().WriteString(ASection, AIdent, AValue);
}

// ---- Typed keys -------------------------------------------------------------------

bool TOptions::ReadBool(const char *ASection, const char *AKey, bool ADefault)
{
    return IniFile().ReadBool(L(ASection), L(AKey), ADefault);
}

void TOptions::WriteBool(const char *ASection, const char *AKey, bool AValue)
{
    IniFile().WriteBool(L(ASection), L(AKey), AValue);
}

int TOptions::ReadInteger(const char *ASection, const char *AKey, int ADefault)
{
    return IniFile().ReadInteger(L(ASection), L(AKey), ADefault);
}

// A value outside AMin..AMax falls back to ADefault rather than to the nearest bound, so
// RecentFilesMaxCount stored as 25 reads as 5, not 10.
int TOptions::ReadIntegerInRange(const char *ASection, const char *AKey, int ADefault, int AMin, int AMax)
{
    const int value = ReadInteger(ASection, AKey, ADefault);
    return value >= AMin && value <= AMax ? value : ADefault;
}

void TOptions::WriteInteger(const char *ASection, const char *AKey, int AValue)
{
    IniFile().WriteInteger(L(ASection), L(AKey), AValue);
}

QString TOptions::ReadText(const char *ASection, const char *AKey, const QString &ADefault)
{
    return IniFile().ReadString(L(ASection), L(AKey), ADefault);
}

void TOptions::WriteText(const char *ASection, const char *AKey, const QString &AValue)
{
    IniFile().WriteString(L(ASection), L(AKey), AValue);
}

// Dates are kept in General as whole day numbers. The default is also passed through int, so any
// fraction it has is lost.
TDateTime TOptions::ReadDays(const char *AKey, TDateTime ADefault)
{
    return IniFile().ReadInteger(L(General), L(AKey), static_cast<int>(ADefault));
}

void TOptions::WriteDays(const char *AKey, TDateTime AValue)
{
    // Truncated toward zero, so 45000.75 is stored as 45000 and the time of day is dropped.
    IniFile().WriteInteger(L(General), L(AKey), static_cast<int>(std::trunc(AValue)));
}

// Minutes are kept as text and parsed as 64-bit, so values beyond int range survive; blank or
// non-numeric text reads as ADefault.
qint64 TOptions::ReadMinutes(const char *ASection, const char *AKey, qint64 ADefault)
{
    bool ok = false;
    const qint64 value = ReadText(ASection, AKey, QString()).trimmed().toLongLong(&ok);
    return ok ? value : ADefault;
}

void TOptions::WriteMinutes(const char *ASection, const char *AKey, qint64 AValue)
{
    WriteText(ASection, AKey, QString::number(AValue));
}

// Times are kept in the Calendar section, and text that TryTextToTime rejects reads as ADefault.
TDateTime TOptions::ReadTime(const char *AKey, TDateTime ADefault)
{
    TDateTime time = 0;
    return TryTextToTime(ReadText(Calendar, AKey, QString()), time) ? time : ADefault;
}

void TOptions::WriteTime(const char *AKey, TDateTime AValue)
{
    WriteText(Calendar, AKey, TimeToText(AValue));
}

float TOptions::ReadSingle(const char *AKey)
{
    // A missing or unreadable key reads as 0.
    return static_cast<float>(TIniUtils::ReadFloat(IniFile(), L(General), L(AKey), 0.0));
}

void TOptions::WriteSingle(const char *AKey, float AValue)
{
    IniFile().WriteFloat(L(General), L(AKey), AValue);
}

// The stored folder is taken trimmed, or ADefaultFolder if it is empty. In the portable edition a
// relative result is placed under the program folder, and then a slash is appended.
QString TOptions::ReadFolder(const char *AKey, const QString &ADefaultFolder, bool ACreate)
{
    QString folder = ReadText(General, AKey, QString()).trimmed();
    if (folder.isEmpty())
        folder = ADefaultFolder;
    if (TAppInfo::IsPortableEdition() && TFileUtils::IsRelativePathFileName(folder))
        folder = TAppInfo::ExePath() + folder;
    folder = WithSlash(folder);
    // Without ACreate the folder is returned whether or not it exists.
    if (!ACreate)
        return folder;
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    // If the folder is still not a directory after mkpath, the default folder is returned instead,
    // with a slash appended.
    return QFileInfo(folder).isDir() ? folder : WithSlash(ADefaultFolder);
}

void TOptions::WriteFolder(const char *AKey, const QString &AFolder)
{
    QString folder = AFolder;
    // In the portable edition a folder under the program folder is stored relative to it. For
    // example, "/opt/Book/Backup/" is stored as "Backup/" when the program folder is "/opt/Book/",
    // and ReadFolder puts the prefix back.
    const QString program = TAppInfo::ExePath();
    // File names differ by letter case here: "/opt/Book/" is not "/opt/book/".
    if (TAppInfo::IsPortableEdition() && folder.startsWith(program, Qt::CaseSensitive))
        folder = folder.mid(program.size());
    WriteText(General, AKey, folder);
}

void TOptions::ReadFont(const char *ASection, const char *AKey, TFont &AFont)
{
    // The system font is assigned first, so a missing key, or text that sets only some attributes,
    // leaves the system font's values in place.
    TFontUtils::AssignSystemFontTo(AFont);
    const QString text = ReadText(ASection, AKey, QString());
    if (!text.isEmpty())
        TFontUtils::StringToFont(text, AFont, true);
}

void TOptions::WriteFont(const char *ASection, const char *AKey, const TFont &AFont)
{
    WriteText(ASection, AKey, TFontUtils::FontToString(AFont, true));
}

// ---- General ----------------------------------------------------------------------

bool TOptions::GetMinimizeToSystemTray() { return ReadBool(General, "MinimizeToSystemTray", false); }
void TOptions::SetMinimizeToSystemTray(bool AValue) { WriteBool(General, "MinimizeToSystemTray", AValue); }
bool TOptions::GetMinimizeOnClose() { return ReadBool(General, "MinimizeOnClose", false); }
void TOptions::SetMinimizeOnClose(bool AValue) { WriteBool(General, "MinimizeOnClose", AValue); }
bool TOptions::GetRequireLoginFromMinimum() { return ReadBool(General, "RequireLoginFromMinimum", false); }
void TOptions::SetRequireLoginFromMinimum(bool AValue) { WriteBool(General, "RequireLoginFromMinimum", AValue); }
bool TOptions::GetAllowMultipleInstances() { return ReadBool(General, "AllowMultipleInstances", false); }
void TOptions::SetAllowMultipleInstances(bool AValue) { WriteBool(General, "AllowMultipleInstances", AValue); }

bool TOptions::GetShowBetaVersionPromptOnStartup()
{
    return ReadBool(General, "ShowBetaVersionPromptOnStartup", true);
}

void TOptions::SetShowBetaVersionPromptOnStartup(bool AValue)
{
    WriteBool(General, "ShowBetaVersionPromptOnStartup", AValue);
}

bool TOptions::GetCheckForUpdatesAtStartup() { return ReadBool(General, "CheckForUpdatesAtStartup", true); }
void TOptions::SetCheckForUpdatesAtStartup(bool AValue) { WriteBool(General, "CheckForUpdatesAtStartup", AValue); }

QString TOptions::GetExtraReleaseNotes(TDateTime)
{
    return QString();
}

// The lock spans both the read and the write. The first call stores today plus 14 days, and later
// calls read that same date instead of each seeding their own. NullDate serves only as the marker
// for a date that is not stored.
TDateTime TOptions::GetCheckForUpdatesNextDate()
{
    const QMutexLocker lock(&IniFile().Lock());
    const TDateTime stored = ReadDays("CheckForUpdatesNextDate", NullDate);
    if (stored != NullDate)
        return stored;
    const TDateTime next = TDateTimeConv::Date() + 14;
    WriteDays("CheckForUpdatesNextDate", next);
    return next;
}

void TOptions::SetCheckForUpdatesNextDate(TDateTime AValue) { WriteDays("CheckForUpdatesNextDate", AValue); }
// The news and ads dates are not seeded; without a key they read as NullDate.
TDateTime TOptions::GetCheckForNewsNextDate() { return ReadDays("CheckForNewsNextDate", NullDate); }
void TOptions::SetCheckForNewsNextDate(TDateTime AValue) { WriteDays("CheckForNewsNextDate", AValue); }
TDateTime TOptions::GetCheckForAdsNextDate() { return ReadDays("CheckForAdsNextDate", NullDate); }
void TOptions::SetCheckForAdsNextDate(TDateTime AValue) { WriteDays("CheckForAdsNextDate", AValue); }
// ShutDown clears this flag and saves on the first run.
bool TOptions::GetFirstTimeToUse() { return ReadBool(General, "FirstTimeToUse", true); }
void TOptions::SetFirstTimeToUse(bool AValue) { WriteBool(General, "FirstTimeToUse", AValue); }
// Trimmed on reading; written as given.
QString TOptions::GetInstalledVersion() { return ReadText(General, "InstalledVersion", QString()).trimmed(); }
void TOptions::SetInstalledVersion(const QString &AValue) { WriteText(General, "InstalledVersion", AValue); }
int TOptions::GetBiDiMode() { return ReadInteger(General, "BiDiMode", 0); }
void TOptions::SetBiDiMode(int AValue) { WriteInteger(General, "BiDiMode", AValue); }
// A value stored outside 1..10 reads as 5.
int TOptions::GetRecentFilesMaxCount() { return ReadIntegerInRange(General, "RecentFilesMaxCount", 5, 1, 10); }
void TOptions::SetRecentFilesMaxCount(int AValue) { WriteInteger(General, "RecentFilesMaxCount", AValue); }
bool TOptions::GetRememberFilePassword() { return ReadBool(General, "RememberFilePassword", false); }
void TOptions::SetRememberFilePassword(bool AValue) { WriteBool(General, "RememberFilePassword", AValue); }
bool TOptions::GetRememberServerPassword() { return ReadBool(General, "RememberServerPassword", true); }
void TOptions::SetRememberServerPassword(bool AValue) { WriteBool(General, "RememberServerPassword", AValue); }
QString TOptions::GetServerID() { return ReadText(General, "ServerID", QString()); }
void TOptions::SetServerID(const QString &AValue) { WriteText(General, "ServerID", AValue); }
bool TOptions::GetAutoBackup() { return ReadBool(General, "AutoBackup", true); }
void TOptions::SetAutoBackup(bool AValue) { WriteBool(General, "AutoBackup", AValue); }
// The default folder is asked for with the same ACreate, and ReadFolder may then create the stored
// folder.
QString TOptions::GetBackupPath(bool ACreate)
{
    return ReadFolder("BackupPath", TAppInfo::DefaultBackupPath(ACreate), ACreate);
}
void TOptions::SetBackupPath(const QString &AValue) { WriteFolder("BackupPath", AValue); }
QString TOptions::GetAutoBackupPath(bool ACreate)
{
    return ReadFolder("AutoBackupPath", TAppInfo::DefaultAutoBackupPath(ACreate), ACreate);
}
void TOptions::SetAutoBackupPath(const QString &AValue) { WriteFolder("AutoBackupPath", AValue); }

// Each of the four keyboard sizes reads as 0 until it is written.
float TOptions::GetPortraitVirtualKeyboardHeight() { return ReadSingle("PortraitVirtualKeyboardHeight"); }
void TOptions::SetPortraitVirtualKeyboardHeight(float AValue) { WriteSingle("PortraitVirtualKeyboardHeight", AValue); }
float TOptions::GetPortraitVirtualKeyboardWidth() { return ReadSingle("PortraitVirtualKeyboardWidth"); }
void TOptions::SetPortraitVirtualKeyboardWidth(float AValue) { WriteSingle("PortraitVirtualKeyboardWidth", AValue); }
float TOptions::GetLandscapeVirtualKeyboardHeight() { return ReadSingle("LandscapeVirtualKeyboardHeight"); }
void TOptions::SetLandscapeVirtualKeyboardHeight(float AValue) { WriteSingle("LandscapeVirtualKeyboardHeight", AValue); }
float TOptions::GetLandscapeVirtualKeyboardWidth() { return ReadSingle("LandscapeVirtualKeyboardWidth"); }
void TOptions::SetLandscapeVirtualKeyboardWidth(float AValue) { WriteSingle("LandscapeVirtualKeyboardWidth", AValue); }

// The software ID itself is the key in General, so each ID has its own flag.
bool TOptions::GetInstStatSuccess(const QString &ASoftwareID)
{
    return IniFile().ReadBool(L(General), ASoftwareID, false);
}

void TOptions::SetInstStatSuccess(const QString &ASoftwareID, bool AValue)
{
    IniFile().WriteBool(L(General), ASoftwareID, AValue);
}

QString TOptions::GetAnsiCodePage()
{
    // The default applies both to a missing key and to a blank one; the value is not checked
    // against the known code pages here.
    const QString codePage = ReadText(General, "AnsiCodePage", DefaultCodePage).trimmed();
    return codePage.isEmpty() ? DefaultCodePage : codePage;
}

void TOptions::SetAnsiCodePage(const QString &AValue)
{
    WriteText(General, "AnsiCodePage", AValue);
    // The value is always written, but the platform takes it only when TCodePage knows it. An
    // unknown name stays in the file, and StartUp warns about it on the next start.
    if (TCodePage::IsKnown(AValue))
        TPlatformSettings::Instance().SetAnsiCodePage(AValue);
}

// True exactly when the portable edition's marker file exists; nothing is read from the options.
bool TOptions::GetPortableVersion()
{
    return QFileInfo::exists(TAppInfo::PortableEditionFile());
}

void TOptions::SetPortableVersion(bool)
{
}

// A startup link under either the product name or the version's product name counts. If the
// registry still holds a run entry for this program, the getter moves it: it removes the entry,
// creates a startup link with "/startup" under the product name unless a link already exists, and
// answers true.
bool TOptions::GetRunOnWindowsStartup()
{
    const QString productName = TAppInfo::ProductName();
    const QString versionProductName = TkwVersionInfo::GetProductName();
    const bool linked = TShellUtils::ShellLinkExists(slkStartup, productName)
                     || TShellUtils::ShellLinkExists(slkStartup, versionProductName);
    if (!TRegistryUtils::GetRunOnWindowsStartup(ProgramFile()))
        return linked;
    TRegistryUtils::SetRunOnWindowsStartup(ProgramFile(), false);
    if (!linked)
        TShellUtils::CreateShellLink(slkStartup, ProgramFile(), productName, QStringLiteral("/startup"));
    return true;
}

void TOptions::SetRunOnWindowsStartup(bool AValue)
{
    const QString productName = TAppInfo::ProductName();
    const QString versionProductName = TkwVersionInfo::GetProductName();
    // Turning the option off deletes the links under both names, since either may have been
    // created.
    if (!AValue) {
        TShellUtils::DeleteShellLink(slkStartup, productName);
        TShellUtils::DeleteShellLink(slkStartup, versionProductName);
        return;
    }
    // Turning the option on creates a link under the product name only when neither name has one,
    // so no second link appears.
    if (!TShellUtils::ShellLinkExists(slkStartup, productName)
        && !TShellUtils::ShellLinkExists(slkStartup, versionProductName))
        TShellUtils::CreateShellLink(slkStartup, ProgramFile(), productName, QStringLiteral("/startup"));
}

// ---- View -------------------------------------------------------------------------

bool TOptions::GetShowToolbar() { return ReadBool(View, "ShowToolbar", true); }
void TOptions::SetShowToolbar(bool AValue) { WriteBool(View, "ShowToolbar", AValue); }
bool TOptions::GetShowStatusBar() { return ReadBool(View, "ShowStatusBar", true); }
void TOptions::SetShowStatusBar(bool AValue) { WriteBool(View, "ShowStatusBar", AValue); }
int TOptions::GetNavBarWidth() { return ReadInteger(View, "NavBarWidth", 196); }
void TOptions::SetNavBarWidth(int AValue) { WriteInteger(View, "NavBarWidth", AValue); }
int TOptions::GetNavBarSplitterPosition() { return ReadInteger(View, "NavBarSplitterPosition", 3); }
void TOptions::SetNavBarSplitterPosition(int AValue) { WriteInteger(View, "NavBarSplitterPosition", AValue); }
QString TOptions::GetNavBarPanelIndexInfo() { return ReadText(View, "NavBarPanelIndexInfo", QString()); }
void TOptions::SetNavBarPanelIndexInfo(const QString &AValue) { WriteText(View, "NavBarPanelIndexInfo", AValue); }
QString TOptions::GetNavBarPanelVisibleInfo() { return ReadText(View, "NavBarPanelVisibleInfo", QString()); }
void TOptions::SetNavBarPanelVisibleInfo(const QString &AValue) { WriteText(View, "NavBarPanelVisibleInfo", AValue); }

// ---- Dialog -----------------------------------------------------------------------

#define QAB_DIALOG_OPTION(AName, ADefault)                                                                        \
    bool TOptions::Get##AName() { return ReadBool(Dialog, #AName, ADefault); }                                     \
    void TOptions::Set##AName(bool AValue) { WriteBool(Dialog, #AName, AValue); }

// Each line defines a getter and a setter for the Dialog key named after the option, with the
// default shown; RecoverAllActionConfirmation resets them all at once.
QAB_DIALOG_OPTION(DeleteRecordConfirmation, true)
QAB_DIALOG_OPTION(DeleteRecordInEditFormConfirmation, true)
QAB_DIALOG_OPTION(DeleteEventInCalendarConfirmation, true)
QAB_DIALOG_OPTION(DeleteEventInReminderConfirmation, true)
QAB_DIALOG_OPTION(DeleteInStickyNoteFormConfirmation, true)
QAB_DIALOG_OPTION(CutRecordConfirmation, true)
QAB_DIALOG_OPTION(CutEventInCalendarConfirmation, true)
QAB_DIALOG_OPTION(MinToTrayIconPrompt, true)
QAB_DIALOG_OPTION(EncryptFileConfirmation, false)
QAB_DIALOG_OPTION(DismissAllRemindersConfirmation, true)
QAB_DIALOG_OPTION(RemoteAccessPrompt, true)
QAB_DIALOG_OPTION(ChangeSYSDBAPasswordPrompt, true)
QAB_DIALOG_OPTION(ChangeRecordLevelConfirmation, true)

#undef QAB_DIALOG_OPTION

// ---- TipOfTheDay and PasswordGenerator -------------------------------------------------

int TOptions::GetCurrTipIndex() { return ReadInteger(TipOfTheDay, "CurrTipIndex", 0); }
void TOptions::SetCurrTipIndex(int AValue) { WriteInteger(TipOfTheDay, "CurrTipIndex", AValue); }
bool TOptions::GetShowTipsAtStartup() { return ReadBool(TipOfTheDay, "ShowTipsAtStartup", true); }
void TOptions::SetShowTipsAtStartup(bool AValue) { WriteBool(TipOfTheDay, "ShowTipsAtStartup", AValue); }

void TOptions::GetPasswordGeneratorOptions(TkwPasswordGeneratorOptions &AOptions)
{
    // The lock makes the seven keys read as one record, so no write from
    // SetPasswordGeneratorOptions falls between them.
    const QMutexLocker lock(&IniFile().Lock());
    AOptions.PasswordLength = ReadInteger(PasswordGenerator, "PasswordLength", 8);
    AOptions.IncludeLowercase = ReadBool(PasswordGenerator, "IncludeLowercase", true);
    AOptions.IncludeUppercase = ReadBool(PasswordGenerator, "IncludeUppercase", true);
    // The key is "IncludeDigit" while the field is IncludeDigits. Both methods use this same key,
    // and changing it in only one of them would lose the stored value.
    AOptions.IncludeDigits = ReadBool(PasswordGenerator, "IncludeDigit", true);
    AOptions.MinNumberOfDigits = ReadInteger(PasswordGenerator, "MinNumberOfDigits", 1);
    AOptions.IncludeSpecialCharacters = ReadBool(PasswordGenerator, "IncludeSpecialCharacters", false);
    AOptions.ExcludeSimilarCharacters = ReadBool(PasswordGenerator, "ExcludeSimilarCharacters", true);
}

void TOptions::SetPasswordGeneratorOptions(const TkwPasswordGeneratorOptions &AOptions)
{
    // The lock is held while all seven keys are written, so GetPasswordGeneratorOptions, which
    // takes the same lock, never sees a half-written record.
    const QMutexLocker lock(&IniFile().Lock());
    WriteInteger(PasswordGenerator, "PasswordLength", AOptions.PasswordLength);
    WriteBool(PasswordGenerator, "IncludeLowercase", AOptions.IncludeLowercase);
    WriteBool(PasswordGenerator, "IncludeUppercase", AOptions.IncludeUppercase);
    WriteBool(PasswordGenerator, "IncludeDigit", AOptions.IncludeDigits);
    WriteInteger(PasswordGenerator, "MinNumberOfDigits", AOptions.MinNumberOfDigits);
    WriteBool(PasswordGenerator, "IncludeSpecialCharacters", AOptions.IncludeSpecialCharacters);
    WriteBool(PasswordGenerator, "ExcludeSimilarCharacters", AOptions.ExcludeSimilarCharacters);
}

// ---- Contact ----------------------------------------------------------------------

int TOptions::GetEnterContactNameKind()
{
    // The Contact defaults come from the locale object, so a missing key follows the program's
    // locale.
    return ReadInteger(Contact, "EnterContactNameKind", TLocal::Sole()->DefaultEnterContactNameKind());
}

void TOptions::SetEnterContactNameKind(int AValue) { WriteInteger(Contact, "EnterContactNameKind", AValue); }

int TOptions::GetEnterPartialNameOrder()
{
    return ReadInteger(Contact, "EnterPartialNameOrder", TLocal::Sole()->DefaultEnterPartialNameOrder());
}

void TOptions::SetEnterPartialNameOrder(int AValue) { WriteInteger(Contact, "EnterPartialNameOrder", AValue); }

int TOptions::GetDefaultFullNameOrder()
{
    return ReadInteger(Contact, "DefaultFullNameOrder", TLocal::Sole()->DefaultFullNameOrder());
}

void TOptions::SetDefaultFullNameOrder(int AValue) { WriteInteger(Contact, "DefaultFullNameOrder", AValue); }
int TOptions::GetDefaultEngFullNameOrder() { return ReadInteger(Contact, "DefaultEngFullNameOrder", 1); }
void TOptions::SetDefaultEngFullNameOrder(int AValue) { WriteInteger(Contact, "DefaultEngFullNameOrder", AValue); }
int TOptions::GetDefaultContactTitleOrder() { return ReadInteger(Contact, "DefaultContactTitleOrder", 1); }
void TOptions::SetDefaultContactTitleOrder(int AValue) { WriteInteger(Contact, "DefaultContactTitleOrder", AValue); }
QString TOptions::GetEnterAddressOrder() { return ReadText(Contact, "EnterAddressOrder", QString()); }
void TOptions::SetEnterAddressOrder(const QString &AValue) { WriteText(Contact, "EnterAddressOrder", AValue); }

// A missing key reads as the locale's default country; an empty stored value stays empty.
QString TOptions::GetDefaultCountry()
{
    return ReadText(Contact, "DefaultCountry", TLocal::Sole()->DefaultCountry());
}

void TOptions::SetDefaultCountry(const QString &AValue) { WriteText(Contact, "DefaultCountry", AValue); }
bool TOptions::GetSupportsPHS() { return ReadBool(Contact, "SupportsPHS", TLocal::DefaultSupportsPHS()); }
void TOptions::SetSupportsPHS(bool AValue) { WriteBool(Contact, "SupportsPHS", AValue); }

QString TOptions::GetAbbrArithmeticGUIDString()
{
    return ReadText(Contact, "AbbrArithmetic", TLocal::Sole()->DefaultAbbrArithmeticGUIDString());
}

void TOptions::SetAbbrArithmeticGUIDString(const QString &AValue) { WriteText(Contact, "AbbrArithmetic", AValue); }

QString TOptions::GetSurnameManagerGUIDString()
{
    return ReadText(Contact, "SurnameManager", TLocal::Sole()->DefaultSurnameManagerGUIDString());
}

void TOptions::SetSurnameManagerGUIDString(const QString &AValue) { WriteText(Contact, "SurnameManager", AValue); }

// Only IM slots 1 to 4 exist; any other index answers an empty string without reading the file.
QString TOptions::GetIMTitle(int AIndex)
{
    const TLocal *local = TLocal::Sole();
    QString fallback;
    switch (AIndex) {
    case 1: fallback = local->DefaultIM1Title(); break;
    case 2: fallback = local->DefaultIM2Title(); break;
    case 3: fallback = local->DefaultIM3Title(); break;
    case 4: fallback = local->DefaultIM4Title(); break;
    default: return QString();
    }
    // The key is built from the index, so slot 2 uses "IM2Title".
    return IniFile().ReadString(L(Contact), QStringLiteral("IM%1Title").arg(AIndex), fallback);
}

void TOptions::SetIMTitle(int AIndex, const QString &AValue)
{
    // Writes for any other index are ignored.
    if (AIndex >= 1 && AIndex <= 4)
        IniFile().WriteString(L(Contact), QStringLiteral("IM%1Title").arg(AIndex), AValue);
}

int TOptions::GetDefaultRemindBirthdayBeforeDays() { return ReadInteger(Contact, "DefaultRemindBirthdayBeforeDays", 5); }
void TOptions::SetDefaultRemindBirthdayBeforeDays(int AValue) { WriteInteger(Contact, "DefaultRemindBirthdayBeforeDays", AValue); }
int TOptions::GetDefaultRemindAnniversaryBeforeDays() { return ReadInteger(Contact, "DefaultRemindAnniversaryBeforeDays", 5); }
void TOptions::SetDefaultRemindAnniversaryBeforeDays(int AValue) { WriteInteger(Contact, "DefaultRemindAnniversaryBeforeDays", AValue); }
int TOptions::GetDefaultMailingAddressType() { return ReadInteger(Contact, "DefaultMailingAddressType", 0); }
void TOptions::SetDefaultMailingAddressType(int AValue) { WriteInteger(Contact, "DefaultMailingAddressType", AValue); }

// ---- Calendar ---------------------------------------------------------------------

int TOptions::GetFirstDayOfWeek() { return ReadInteger(Calendar, "FirstDayOfWeek", 7); }
void TOptions::SetFirstDayOfWeek(int AValue) { WriteInteger(Calendar, "FirstDayOfWeek", AValue); }

TFirstWeekOfYear TOptions::GetFirstWeekOfYear()
{
    const int stored = ReadInteger(Calendar, "FirstWeekOfYear", 0);
    // Values at or below fwoySystem and values above fwoyFirstFourDays both yield the system's own
    // rule; only the values in between are taken as stored.
    if (stored <= static_cast<int>(TFirstWeekOfYear::fwoySystem)
        || stored > static_cast<int>(TFirstWeekOfYear::fwoyFirstFourDays))
        return TCalendarUtils::GetSystemFirstWeekOfYear();
    return static_cast<TFirstWeekOfYear>(stored);
}

void TOptions::SetFirstWeekOfYear(TFirstWeekOfYear AValue)
{
    WriteInteger(Calendar, "FirstWeekOfYear", static_cast<int>(AValue));
}

// The workdays are a set of weekdays that TDaysOfWeek packs into one byte.
TDaysOfWeek TOptions::GetWorkdays() { return TDaysOfWeek::FromByte(ReadInteger(Calendar, "Workdays", 62)); }
void TOptions::SetWorkdays(TDaysOfWeek AValue) { WriteInteger(Calendar, "Workdays", AValue.ToByte()); }
// The weekend days are not stored; both ways they are the complement of the workdays, so setting
// them rewrites the Workdays key.
TDaysOfWeek TOptions::GetWorkends() { return TCalendarUtils::GetOtherDaysOfWeek(GetWorkdays()); }
void TOptions::SetWorkends(TDaysOfWeek AValue) { SetWorkdays(TCalendarUtils::GetOtherDaysOfWeek(AValue)); }
// The defaults are fractions of a day: 8.0/24 is 08:00 and 17.0/24 is 17:00.
TDateTime TOptions::GetWorkStart() { return ReadTime("WorkStart", 8.0 / 24.0); }
void TOptions::SetWorkStart(TDateTime AValue) { WriteTime("WorkStart", AValue); }
TDateTime TOptions::GetWorkFinish() { return ReadTime("WorkFinish", 17.0 / 24.0); }
void TOptions::SetWorkFinish(TDateTime AValue) { WriteTime("WorkFinish", AValue); }

double TOptions::GetTodayEventWidthPercent()
{
    const double value = TIniUtils::ReadFloat(IniFile(), L(Calendar), QStringLiteral("TodayEventWidthPercent"), 0.6);
    // Bounded to 0.1..0.9, so a stored 1.5 reads as 0.9 and a stored 0 as 0.1; the setter writes
    // any value.
    return value < 0.1 ? 0.1 : value > 0.9 ? 0.9 : value;
}

void TOptions::SetTodayEventWidthPercent(double AValue)
{
    IniFile().WriteFloat(L(Calendar), QStringLiteral("TodayEventWidthPercent"), AValue);
}

bool TOptions::GetShowWelcomeInToday() { return ReadBool(Calendar, "ShowWelcomeInToday", true); }
void TOptions::SetShowWelcomeInToday(bool AValue) { WriteBool(Calendar, "ShowWelcomeInToday", AValue); }
int TOptions::GetShowLunarOption() { return ReadInteger(Calendar, "ShowLunarOption", 0); }
void TOptions::SetShowLunarOption(int AValue) { WriteInteger(Calendar, "ShowLunarOption", AValue); }

QString TOptions::GetSpareCalendarText()
{
    {
        // The lock covers only the existence check and the read, and it is released before the
        // locale object is consulted.
        const QMutexLocker lock(&IniFile().Lock());
        // A key that is present wins even when empty, so an empty value turns the spare calendar
        // off. Only a missing key falls back to the locale's default, and only when the locale
        // allows all calendars.
        if (IniFile().ValueExists(L(Calendar), QStringLiteral("SpareCalendar")))
            return ReadText(Calendar, "SpareCalendar", QString()).trimmed();
    }
    const TLocal *local = TLocal::Sole();
    return local->AllowUseAllCalendars() ? local->DefaultSpareCalendarGUIDString().trimmed() : QString();
}

bool TOptions::GetHasSpareCalendar()
{
    QUuid guid;
    const QString text = GetSpareCalendarText();
    // Needs text that parses as a GUID; text that does not parse means there is no spare calendar.
    return !text.isEmpty() && TkwUtils::TryStringToGUID(text, guid);
}

QUuid TOptions::GetSpareCalendarGUID()
{
    return TkwUtils::StringToGUID(GetSpareCalendarText());
}

void TOptions::SetSpareCalendarGUID(const QUuid &AValue)
{
    // A null GUID is written as empty text. GetSpareCalendarText then reads it as no spare
    // calendar, because the key now exists.
    WriteText(Calendar, "SpareCalendar", AValue.isNull() ? QString() : TkwUtils::GUIDToString(AValue));
}

void TOptions::SetHasSpareCalendar(bool)
{
    WriteText(Calendar, "SpareCalendar", QString());
}

// Comes only from the locale object; no key is read.
bool TOptions::GetAllowUseAllCalendars()
{
    return TLocal::Sole()->AllowUseAllCalendars();
}

// ---- EventTask, Event, Task, Reminder ---------------------------------------------------

QString TOptions::GetDefaultRemindSoundFile() { return ReadText(EventTask, "DefaultRemindSoundFile", QStringLiteral("Alarm.wav")); }

void TOptions::SetDefaultRemindSoundFile(const QString &AValue)
{
    QString file = AValue;
    const QFileInfo info(AValue);
    // A file given by an absolute path inside the program's sound folder is stored by its bare
    // name, so "<sound folder>/Alarm.wav" becomes "Alarm.wav", the same form as the default.
    // Relative names and files elsewhere are stored as given. Both paths go through cleanPath
    // before the comparison, so a trailing slash or ".." does not matter.
    if (!TFileUtils::IsRelativePathFileName(AValue)
        && QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(TAppInfo::SoundPath()))
        file = info.fileName();
    WriteText(EventTask, "DefaultRemindSoundFile", file);
}

bool TOptions::GetDefaultRemindEvent() { return ReadBool(Event, "DefaultRemindEvent", true); }
void TOptions::SetDefaultRemindEvent(bool AValue) { WriteBool(Event, "DefaultRemindEvent", AValue); }
// The values are minute counts; the all-day default of 1440 is one day.
qint64 TOptions::GetDefaultRemindEventBeforeMinutes() { return ReadMinutes(Event, "DefaultRemindEventBeforeMinutes", 30); }
void TOptions::SetDefaultRemindEventBeforeMinutes(qint64 AValue) { WriteMinutes(Event, "DefaultRemindEventBeforeMinutes", AValue); }
qint64 TOptions::GetDefaultRemindAllDayEventBeforeMinutes() { return ReadMinutes(Event, "DefaultRemindAllDayEventBeforeMinutes", 1440); }
void TOptions::SetDefaultRemindAllDayEventBeforeMinutes(qint64 AValue) { WriteMinutes(Event, "DefaultRemindAllDayEventBeforeMinutes", AValue); }
int TOptions::GetDefaultRemindTaskType() { return ReadInteger(Task, "DefaultRemindTaskType", 2); }
void TOptions::SetDefaultRemindTaskType(int AValue) { WriteInteger(Task, "DefaultRemindTaskType", AValue); }
qint64 TOptions::GetDefaultRemindTaskBeforeMinutes() { return ReadMinutes(Task, "DefaultRemindTaskBeforeMinutes", 1440); }
void TOptions::SetDefaultRemindTaskBeforeMinutes(qint64 AValue) { WriteMinutes(Task, "DefaultRemindTaskBeforeMinutes", AValue); }
bool TOptions::GetDefaultRemindTaskBeforeStartTime() { return ReadBool(Task, "DefaultRemindTaskBeforeStartTime", false); }
void TOptions::SetDefaultRemindTaskBeforeStartTime(bool AValue) { WriteBool(Task, "DefaultRemindTaskBeforeStartTime", AValue); }
int TOptions::GetReminderSnoozeMinutes() { return ReadInteger(Reminder, "ReminderSnoozeMinutes", 5); }
void TOptions::SetReminderSnoozeMinutes(int AValue) { WriteInteger(Reminder, "ReminderSnoozeMinutes", AValue); }
bool TOptions::GetRemindersWindowAlwaysOnTop() { return ReadBool(Reminder, "RemindersWindowAlwaysOnTop", false); }
void TOptions::SetRemindersWindowAlwaysOnTop(bool AValue) { WriteBool(Reminder, "RemindersWindowAlwaysOnTop", AValue); }

// ---- StickyNote and Font --------------------------------------------------------------

TColor TOptions::GetDefaultStickyNoteBackColor()
{
    TColor color = DefaultStickyNoteBackColor;
    const QString text = ReadText(StickyNote, "DefaultStickyNoteBackColor", QString());
    // Blank or unparsable text yields the default colour, never a partly parsed one.
    return !text.trimmed().isEmpty() && TColorText::TryStringToColor(text, color) ? color
                                                                                   : DefaultStickyNoteBackColor;
}

void TOptions::SetDefaultStickyNoteBackColor(TColor AValue)
{
    WriteText(StickyNote, "DefaultStickyNoteBackColor", TColorText::ColorToString(AValue));
}

QString TOptions::GetDefaultStickyNoteFontString() { return ReadText(StickyNote, "DefaultStickyNoteFont", QString()); }
void TOptions::SetDefaultStickyNoteFontString(const QString &AValue) { WriteText(StickyNote, "DefaultStickyNoteFont", AValue); }
void TOptions::GetDefaultStickyNoteFont(TFont &AFont) { ReadFont(StickyNote, "DefaultStickyNoteFont", AFont); }
void TOptions::SetDefaultStickyNoteFont(const TFont &AFont) { WriteFont(StickyNote, "DefaultStickyNoteFont", AFont); }

TFontSizeLevel TOptions::GetFontSizeLevel()
{
    // Levels outside fslSmall..fslLargest read as fslStandard.
    return static_cast<TFontSizeLevel>(ReadIntegerInRange(Font, "FontSizeLevel", fslStandard, fslSmall, fslLargest));
}

void TOptions::SetFontSizeLevel(TFontSizeLevel AValue) { WriteInteger(Font, "FontSizeLevel", AValue); }

// Defines, for each font key, the raw string getter and setter and the font setter. The font
// getters are written out below because GetCalendarFont needs its own.
#define QAB_FONT_OPTION(AName)                                                                                    \
    QString TOptions::Get##AName##String() { return ReadText(Font, #AName, QString()); }                         \
    void TOptions::Set##AName##String(const QString &AValue) { WriteText(Font, #AName, AValue); }                \
    void TOptions::Set##AName(const TFont &AFont) { WriteFont(Font, #AName, AFont); }

QAB_FONT_OPTION(FolderFont)
QAB_FONT_OPTION(RecordListFont)
QAB_FONT_OPTION(RecordDetailsFont)
QAB_FONT_OPTION(DefaultCommentFont)
QAB_FONT_OPTION(DefaultNoteFont)
QAB_FONT_OPTION(DefaultDiaryFont)
QAB_FONT_OPTION(ReminderListFont)
QAB_FONT_OPTION(CalendarFont)

#undef QAB_FONT_OPTION

void TOptions::GetFolderFont(TFont &AFont) { ReadFont(Font, "FolderFont", AFont); }
void TOptions::GetRecordListFont(TFont &AFont) { ReadFont(Font, "RecordListFont", AFont); }
void TOptions::GetRecordDetailsFont(TFont &AFont) { ReadFont(Font, "RecordDetailsFont", AFont); }
void TOptions::GetDefaultCommentFont(TFont &AFont) { ReadFont(Font, "DefaultCommentFont", AFont); }
void TOptions::GetDefaultNoteFont(TFont &AFont) { ReadFont(Font, "DefaultNoteFont", AFont); }
void TOptions::GetDefaultDiaryFont(TFont &AFont) { ReadFont(Font, "DefaultDiaryFont", AFont); }
void TOptions::GetReminderListFont(TFont &AFont) { ReadFont(Font, "ReminderListFont", AFont); }

void TOptions::GetCalendarFont(TFont &AFont)
{
    // A stored calendar font always wins. Without one, only an English default locale gets the
    // fixed Tahoma 8 in the window-text colour, and any other language gets the system font
    // through ReadFont.
    if (!GetCalendarFontString().isEmpty() || QLocale().language() != QLocale::English) {
        ReadFont(Font, "CalendarFont", AFont);
        return;
    }
    AFont.SetName(QStringLiteral("Tahoma"));
    AFont.SetSize(8);
    AFont.SetCharset(DEFAULT_CHARSET);
    AFont.SetColor(TColors::clWindowText);
    AFont.SetPitch(fpDefault);
    AFont.SetStyle({});
}

// ---- Window bounds and recently used files -----------------------------------------------

TFormBounds TOptions::GetFormBounds(const QString &AFormName)
{
    // Each call builds a short-lived TFormBoundsOptions over the same INI file. It holds only that
    // reference, so nothing carries over between calls.
    return TFormBoundsOptions(IniFile()).GetFormBounds(AFormName);
}

void TOptions::SetFormBounds(const QString &AFormName, const TFormBounds &ABounds)
{
    TFormBoundsOptions(IniFile()).SetFormBounds(AFormName, ABounds);
}

void TOptions::SaveFormBoundsToOptions(const QWidget *AForm)
{
    TFormBoundsOptions(IniFile()).SaveFormBoundsToOptions(AForm);
}

void TOptions::LoadFormBoundsByOptions(QWidget *AForm)
{
    TFormBoundsOptions(IniFile()).LoadFormBoundsByOptions(AForm);
}

void TOptions::LoadRecentFiles(TRecentFilesList &ARecentFiles)
{
    // The list is limited to GetRecentFilesMaxCount, which is 1 to 10, and the program folder is
    // passed along with the INI file.
    TRecentFilesOptions(IniFile(), TAppInfo::ExePath()).LoadRecentFiles(ARecentFiles, GetRecentFilesMaxCount());
}

void TOptions::SaveRecentFiles(TRecentFilesList &ARecentFiles)
{
    TRecentFilesOptions(IniFile(), TAppInfo::ExePath()).SaveRecentFiles(ARecentFiles, GetRecentFilesMaxCount());
}

QString TOptions::GetRecentFile(int AIndex)
{
    return TRecentFilesOptions(IniFile(), TAppInfo::ExePath()).GetRecentFile(AIndex);
}
