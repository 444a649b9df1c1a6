#pragma once

#include "foundation/options/CheckForUpdatesOptions.h"
#include "foundation/dates/DaysOfWeek.h"
#include "foundation/options/FontOptions.h"
#include "foundation/options/FormBounds.h"
#include "foundation/options/KwIniFile.h"
#include "foundation/dates/CalendarTypes.h"
#include "foundation/collections/NoRefInterfacedObject.h"
#include "foundation/options/TipsOptions.h"
#include "platform/core/DateTime.h"
#include "platform/core/Sole.h"
#include "platform/graphics/Color.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>

class QWidget;
class TCustomIniFile;
class TFont;
class TkwPasswordGeneratorOptions;
class TOptionsFile;
class TRecentFilesList;

// The per-user options store over the options file (TAppInfo::OptionsFile:
// "<program>.ini" in the per-user data folder, beside the program in
// portable mode). Every getter reads its key at that moment and every setter
// writes it at once (to the file, or to memory on a removable drive until
// Save); nothing is cached, and a missing key gives the default. Setters tell
// nobody: code that changes options for the rest of the program to follow
// tells TOptionsNotificationMgr itself.
//
// The news, ads and install-statistics threads use the store too: each read
// or write holds the INI object's lock (TCustomIniFile::Lock), and a read
// followed by a write holds it around both.
//
// Booleans are stored "1"/"0", integers in decimal, dates as whole day
// numbers, times as "hh:nn:ss" (read leniently: "8:00", "08:00 PM" and the
// locale's forms too), floats with "." (read with "." or ",").
class TOptions : public TNoRefInterfacedObject,
                 public ICheckForUpdatesOptions,
                 public ITipsOptions,
                 public IFontOptions,
                 public IkwIniFile
{
public:
    // The one store, over the options file; created on first use when
    // ACreate is true (the program makes it at start-up, before any worker
    // thread runs: the creation itself is not guarded).
    static TOptions *Sole(bool ACreate = true);

    // Over TAppInfo::OptionsFile, in memory when it lies on a removable drive.
    TOptions();
    // Over the given file (tests).
    TOptions(const QString &AFileName, bool AInMemory);
    // Saves an INI kept in memory.
    ~TOptions() override;
    TOptions(const TOptions &) = delete;
    TOptions &operator=(const TOptions &) = delete;

    // What the program does with the store when it starts: the store is
    // made, the rich-text editor's options use its INI object, it answers the
    // font size level and the update check's options, and the process-wide
    // platform settings take its ANSI code page and the shared options'
    // database port. ShutDown withdraws all that, marks the first run as
    // over, saves and frees the store.
    static void StartUp();
    static void ShutDown();

    // The INI object of the options file (shared; see above).
    TCustomIniFile &IniFile() const;
    const QString &FileName() const;
    // Makes the options file current (see TOptionsFile::Save);
    // EIniFileException when it cannot be written.
    void Save();
    // Erases the section "Dialog": every confirmation and prompt is asked
    // again.
    void RecoverAllActionConfirmation();

    // ---- IkwIniFile: any key of the options file -------------------------------
    QString ReadString(const QString &ASection, const QString &AIdent, const QString &ADefault) override;
    void WriteString(const QString &ASection, const QString &AIdent, const QString &AValue) override;

    // ---- General --------------------------------------------------------------
    bool GetMinimizeToSystemTray();                 // false
    void SetMinimizeToSystemTray(bool AValue);
    bool GetMinimizeOnClose();                      // false
    void SetMinimizeOnClose(bool AValue);
    bool GetRequireLoginFromMinimum();              // false
    void SetRequireLoginFromMinimum(bool AValue);
    bool GetAllowMultipleInstances();               // false
    void SetAllowMultipleInstances(bool AValue);
    bool GetShowBetaVersionPromptOnStartup();       // true
    void SetShowBetaVersionPromptOnStartup(bool AValue);
    bool GetCheckForUpdatesAtStartup() override;    // true
    void SetCheckForUpdatesAtStartup(bool AValue) override;
    // The empty text.
    QString GetExtraReleaseNotes(TDateTime AReleaseDate) override;
    // With nothing stored, today + 14 days is stored and answered.
    TDateTime GetCheckForUpdatesNextDate();
    // Whole days are stored.
    void SetCheckForUpdatesNextDate(TDateTime AValue);
    TDateTime GetCheckForNewsNextDate();            // the null date
    void SetCheckForNewsNextDate(TDateTime AValue);
    TDateTime GetCheckForAdsNextDate();             // the null date
    void SetCheckForAdsNextDate(TDateTime AValue);
    bool GetFirstTimeToUse();                       // true
    void SetFirstTimeToUse(bool AValue);
    // The version of the program that last started over these options
    // ("major.minor.release.build"); empty before the first start.
    QString GetInstalledVersion();                  // empty
    void SetInstalledVersion(const QString &AValue);
    // 0 left to right, 1 right to left, 2 right to left without alignment,
    // 3 right to left reading only.
    int GetBiDiMode();                              // 0
    void SetBiDiMode(int AValue);
    // 1 to 10 (what the options dialog offers); any other stored value
    // (a hand-edited or damaged file) reads as 5.
    int GetRecentFilesMaxCount();                   // 5
    void SetRecentFilesMaxCount(int AValue);
    bool GetRememberFilePassword();                 // false
    void SetRememberFilePassword(bool AValue);
    bool GetRememberServerPassword();               // true
    void SetRememberServerPassword(bool AValue);
    QString GetServerID();
    void SetServerID(const QString &AValue);
    bool GetAutoBackup();                           // true
    void SetAutoBackup(bool AValue);
    // The folder with "/": the stored one (in portable mode a relative one
    // taken from the program folder), else TAppInfo's default; created; the
    // default when it cannot be. Writing in portable mode stores a folder
    // inside the program folder relative to it. With ACreate false nothing is
    // created: the folder that would be used, whether it exists or not.
    QString GetBackupPath(bool ACreate = true);
    void SetBackupPath(const QString &AValue);
    QString GetAutoBackupPath(bool ACreate = true);
    void SetAutoBackupPath(const QString &AValue);
    float GetPortraitVirtualKeyboardHeight();       // 0
    void SetPortraitVirtualKeyboardHeight(float AValue);
    float GetPortraitVirtualKeyboardWidth();        // 0
    void SetPortraitVirtualKeyboardWidth(float AValue);
    float GetLandscapeVirtualKeyboardHeight();      // 0
    void SetLandscapeVirtualKeyboardHeight(float AValue);
    float GetLandscapeVirtualKeyboardWidth();       // 0
    void SetLandscapeVirtualKeyboardWidth(float AValue);
    // One key per software identifier: its install statistics were sent.
    bool GetInstStatSuccess(const QString &ASoftwareID);  // false
    void SetInstStatSuccess(const QString &ASoftwareID, bool AValue);
    // The code page of "ANSI" text (an iconv name): "AnsiCodePage", CP1252.
    // Setting it sets the process-wide setting too.
    QString GetAnsiCodePage();
    void SetAnsiCodePage(const QString &AValue);
    // "PortableEdition.ini" lies beside the program; writing changes nothing.
    bool GetPortableVersion();
    void SetPortableVersion(bool AValue);
    // An autostart launcher of the program with "/startup", named after the
    // product (TAppInfo::ProductName or the version's product name). Reading
    // moves an entry of the registry stand-in's Run key (older
    // installations) to such a launcher. Writing false removes both names.
    bool GetRunOnWindowsStartup();
    void SetRunOnWindowsStartup(bool AValue);

    // ---- View -----------------------------------------------------------------
    bool GetShowToolbar();                          // true
    void SetShowToolbar(bool AValue);
    bool GetShowStatusBar();                        // true
    void SetShowStatusBar(bool AValue);
    int GetNavBarWidth();                           // 196
    void SetNavBarWidth(int AValue);
    int GetNavBarSplitterPosition();                // 3
    void SetNavBarSplitterPosition(int AValue);
    QString GetNavBarPanelIndexInfo();
    void SetNavBarPanelIndexInfo(const QString &AValue);
    QString GetNavBarPanelVisibleInfo();
    void SetNavBarPanelVisibleInfo(const QString &AValue);

    // ---- Dialog: confirmations and prompts --------------------------------------
    bool GetDeleteRecordConfirmation();             // true
    void SetDeleteRecordConfirmation(bool AValue);
    bool GetDeleteRecordInEditFormConfirmation();   // true
    void SetDeleteRecordInEditFormConfirmation(bool AValue);
    bool GetDeleteEventInCalendarConfirmation();    // true
    void SetDeleteEventInCalendarConfirmation(bool AValue);
    bool GetDeleteEventInReminderConfirmation();    // true
    void SetDeleteEventInReminderConfirmation(bool AValue);
    bool GetDeleteInStickyNoteFormConfirmation();   // true
    void SetDeleteInStickyNoteFormConfirmation(bool AValue);
    bool GetCutRecordConfirmation();                // true
    void SetCutRecordConfirmation(bool AValue);
    bool GetCutEventInCalendarConfirmation();       // true
    void SetCutEventInCalendarConfirmation(bool AValue);
    bool GetMinToTrayIconPrompt();                  // true
    void SetMinToTrayIconPrompt(bool AValue);
    bool GetEncryptFileConfirmation();              // false
    void SetEncryptFileConfirmation(bool AValue);
    bool GetDismissAllRemindersConfirmation();      // true
    void SetDismissAllRemindersConfirmation(bool AValue);
    bool GetRemoteAccessPrompt();                   // true
    void SetRemoteAccessPrompt(bool AValue);
    bool GetChangeSYSDBAPasswordPrompt();           // true
    void SetChangeSYSDBAPasswordPrompt(bool AValue);
    bool GetChangeRecordLevelConfirmation();        // true
    void SetChangeRecordLevelConfirmation(bool AValue);

    // ---- TipOfTheDay ------------------------------------------------------------
    int GetCurrTipIndex() override;                 // 0
    void SetCurrTipIndex(int AValue) override;
    bool GetShowTipsAtStartup() override;           // true
    void SetShowTipsAtStartup(bool AValue) override;

    // ---- PasswordGenerator ------------------------------------------------------
    void GetPasswordGeneratorOptions(TkwPasswordGeneratorOptions &AOptions);
    void SetPasswordGeneratorOptions(const TkwPasswordGeneratorOptions &AOptions);

    // ---- Contact (defaults from the language's local settings, TLocal) ------------
    int GetEnterContactNameKind();                  // 0 partial name, 1 full name
    void SetEnterContactNameKind(int AValue);
    int GetEnterPartialNameOrder();                 // 0 first-last, 1 last-first
    void SetEnterPartialNameOrder(int AValue);
    int GetDefaultFullNameOrder();
    void SetDefaultFullNameOrder(int AValue);
    int GetDefaultEngFullNameOrder();               // 1
    void SetDefaultEngFullNameOrder(int AValue);
    int GetDefaultContactTitleOrder();              // 1
    void SetDefaultContactTitleOrder(int AValue);
    QString GetEnterAddressOrder();                 // empty: the default order
    void SetEnterAddressOrder(const QString &AValue);
    QString GetDefaultCountry();
    void SetDefaultCountry(const QString &AValue);
    bool GetSupportsPHS();
    void SetSupportsPHS(bool AValue);
    QString GetAbbrArithmeticGUIDString();          // key "AbbrArithmetic"
    void SetAbbrArithmeticGUIDString(const QString &AValue);
    QString GetSurnameManagerGUIDString();          // key "SurnameManager"
    void SetSurnameManagerGUIDString(const QString &AValue);
    // AIndex 1..4 ("IM1Title" ..); empty outside.
    QString GetIMTitle(int AIndex);
    void SetIMTitle(int AIndex, const QString &AValue);
    int GetDefaultRemindBirthdayBeforeDays();       // 5
    void SetDefaultRemindBirthdayBeforeDays(int AValue);
    int GetDefaultRemindAnniversaryBeforeDays();    // 5
    void SetDefaultRemindAnniversaryBeforeDays(int AValue);
    int GetDefaultMailingAddressType();             // 0 business
    void SetDefaultMailingAddressType(int AValue);

    // ---- Calendar -----------------------------------------------------------------
    int GetFirstDayOfWeek();                        // 7 (Sunday); 1 = Monday
    void SetFirstDayOfWeek(int AValue);
    // A stored fwoySystem answers the system's rule.
    TFirstWeekOfYear GetFirstWeekOfYear();
    void SetFirstWeekOfYear(TFirstWeekOfYear AValue);
    TDaysOfWeek GetWorkdays();                      // Monday to Friday
    void SetWorkdays(TDaysOfWeek AValue);
    // The complement of the workdays; writing stores its complement.
    TDaysOfWeek GetWorkends();
    void SetWorkends(TDaysOfWeek AValue);
    TDateTime GetWorkStart();                       // 08:00
    void SetWorkStart(TDateTime AValue);
    TDateTime GetWorkFinish();                      // 17:00
    void SetWorkFinish(TDateTime AValue);
    // 0.6, kept within 0.1 .. 0.9.
    double GetTodayEventWidthPercent();
    void SetTodayEventWidthPercent(double AValue);
    bool GetShowWelcomeInToday();                   // true
    void SetShowWelcomeInToday(bool AValue);
    int GetShowLunarOption();                       // 0
    void SetShowLunarOption(int AValue);
    // The spare (alternate) calendar. A stored "SpareCalendar" key, even an
    // empty one, is the user's choice; without the key the language's
    // default calendar counts when the language allows all calendars.
    QString GetSpareCalendarText();
    bool GetHasSpareCalendar();
    // EConvertError when there is no spare calendar (ask GetHasSpareCalendar).
    QUuid GetSpareCalendarGUID();
    // Stores the GUID in braces; a null GUID stores the empty text.
    void SetSpareCalendarGUID(const QUuid &AValue);
    // Stores the empty text whatever the value.
    void SetHasSpareCalendar(bool AValue);
    // The language allows all calendars (TLocal).
    bool GetAllowUseAllCalendars();

    // ---- EventTask, Event, Task, Reminder -------------------------------------------
    QString GetDefaultRemindSoundFile();            // "Alarm.wav"
    // A file of the program's sound folder is stored by its name alone.
    void SetDefaultRemindSoundFile(const QString &AValue);
    bool GetDefaultRemindEvent();                   // true
    void SetDefaultRemindEvent(bool AValue);
    qint64 GetDefaultRemindEventBeforeMinutes();    // 30
    void SetDefaultRemindEventBeforeMinutes(qint64 AValue);
    qint64 GetDefaultRemindAllDayEventBeforeMinutes();  // 1440
    void SetDefaultRemindAllDayEventBeforeMinutes(qint64 AValue);
    int GetDefaultRemindTaskType();                 // 2 before the end time
    void SetDefaultRemindTaskType(int AValue);
    qint64 GetDefaultRemindTaskBeforeMinutes();     // 1440
    void SetDefaultRemindTaskBeforeMinutes(qint64 AValue);
    bool GetDefaultRemindTaskBeforeStartTime();     // false
    void SetDefaultRemindTaskBeforeStartTime(bool AValue);
    int GetReminderSnoozeMinutes();                 // 5
    void SetReminderSnoozeMinutes(int AValue);
    bool GetRemindersWindowAlwaysOnTop();           // false
    void SetRemindersWindowAlwaysOnTop(bool AValue);

    // ---- StickyNote -------------------------------------------------------------------
    // A colour text; empty or unreadable gives $0099FFFF (light yellow).
    TColor GetDefaultStickyNoteBackColor();
    void SetDefaultStickyNoteBackColor(TColor AValue);
    QString GetDefaultStickyNoteFontString();
    void SetDefaultStickyNoteFontString(const QString &AValue);
    void GetDefaultStickyNoteFont(TFont &AFont);
    void SetDefaultStickyNoteFont(const TFont &AFont);

    // ---- Font -------------------------------------------------------------------------
    TFontSizeLevel GetFontSizeLevel() override;     // fslStandard
    void SetFontSizeLevel(TFontSizeLevel AValue) override;
    // Each font is kept as a font text (TFontUtils) with its colour. A reader
    // gives the system's font, then applies the stored text when there is one.
    QString GetFolderFontString();
    void SetFolderFontString(const QString &AValue);
    void GetFolderFont(TFont &AFont);
    void SetFolderFont(const TFont &AFont);
    QString GetRecordListFontString();
    void SetRecordListFontString(const QString &AValue);
    void GetRecordListFont(TFont &AFont);
    void SetRecordListFont(const TFont &AFont);
    QString GetRecordDetailsFontString();
    void SetRecordDetailsFontString(const QString &AValue);
    void GetRecordDetailsFont(TFont &AFont);
    void SetRecordDetailsFont(const TFont &AFont);
    QString GetDefaultCommentFontString();
    void SetDefaultCommentFontString(const QString &AValue);
    void GetDefaultCommentFont(TFont &AFont);
    void SetDefaultCommentFont(const TFont &AFont);
    QString GetDefaultNoteFontString();
    void SetDefaultNoteFontString(const QString &AValue);
    void GetDefaultNoteFont(TFont &AFont);
    void SetDefaultNoteFont(const TFont &AFont);
    QString GetDefaultDiaryFontString();
    void SetDefaultDiaryFontString(const QString &AValue);
    void GetDefaultDiaryFont(TFont &AFont);
    void SetDefaultDiaryFont(const TFont &AFont);
    QString GetReminderListFontString();
    void SetReminderListFontString(const QString &AValue);
    void GetReminderListFont(TFont &AFont);
    void SetReminderListFont(const TFont &AFont);
    QString GetCalendarFontString();
    void SetCalendarFontString(const QString &AValue);
    // Without a stored text, and when the user's locale (QLocale()) is English,
    // Tahoma 8 points in the colour of window text.
    void GetCalendarFont(TFont &AFont);
    void SetCalendarFont(const TFont &AFont);

    // ---- Window bounds and recently used files -----------------------------------------
    TFormBounds GetFormBounds(const QString &AFormName);
    void SetFormBounds(const QString &AFormName, const TFormBounds &ABounds);
    void SaveFormBoundsToOptions(const QWidget *AForm);
    void LoadFormBoundsByOptions(QWidget *AForm);
    void LoadRecentFiles(TRecentFilesList &ARecentFiles);
    void SaveRecentFiles(TRecentFilesList &ARecentFiles);
    QString GetRecentFile(int AIndex);

private:
    bool ReadBool(const char *ASection, const char *AKey, bool ADefault);
    void WriteBool(const char *ASection, const char *AKey, bool AValue);
    int ReadInteger(const char *ASection, const char *AKey, int ADefault);
    // ADefault also for a stored value outside AMin..AMax.
    int ReadIntegerInRange(const char *ASection, const char *AKey, int ADefault, int AMin, int AMax);
    void WriteInteger(const char *ASection, const char *AKey, int AValue);
    QString ReadText(const char *ASection, const char *AKey, const QString &ADefault);
    void WriteText(const char *ASection, const char *AKey, const QString &AValue);
    TDateTime ReadDays(const char *AKey, TDateTime ADefault);
    void WriteDays(const char *AKey, TDateTime AValue);
    qint64 ReadMinutes(const char *ASection, const char *AKey, qint64 ADefault);
    void WriteMinutes(const char *ASection, const char *AKey, qint64 AValue);
    TDateTime ReadTime(const char *AKey, TDateTime ADefault);
    void WriteTime(const char *AKey, TDateTime AValue);
    float ReadSingle(const char *AKey);
    void WriteSingle(const char *AKey, float AValue);
    QString ReadFolder(const char *AKey, const QString &ADefaultFolder, bool ACreate);
    void WriteFolder(const char *AKey, const QString &AFolder);
    void ReadFont(const char *ASection, const char *AKey, TFont &AFont);
    void WriteFont(const char *ASection, const char *AKey, const TFont &AFont);

    std::unique_ptr<TOptionsFile> FFile;
};
