/*
 * Tests TOptions, the program's singleton over its INI options file, together with the parts it
 * fills in at start-up. The fixture frees the TOptions and TQMOptions singletons before and after
 * each test, so each test builds them over its own temporary program folder and home. It also
 * resets the platform settings and the default locale a test may change. Stored reads a key
 * straight from the file with a separate TIniFile, and Store writes one through the singleton's
 * own INI file. The key table checks the default and one write for each simple Boolean or integer
 * option. The other tests cover options that convert, clamp, resolve paths or act elsewhere.
 */
#include "foundation/options/Options.h"

#include "foundation/dates/CalendarUtils.h"
#include "foundation/options/FontUtils.h"
#include "foundation/options/KwPasswordGeneratorOptions.h"
#include "foundation/options/KwRichViewEditOptions.h"
#include "foundation/KwUtils.h"
#include "foundation/app/KwVersionInfo.h"
#include "foundation/options/QMOptions.h"
#include "foundation/options/RecentFilesList.h"
#include "foundation/system/RegistryUtils.h"
#include "foundation/system/ShellUtils.h"
#include "platform/core/Exception.h"
#include "platform/core/PlatformSettings.h"
#include "platform/graphics/Font.h"
#include "platform/ini/IniFile.h"
#include "tests/foundation/AppFoldersTestSupport.h"
#include "tests/support/TestText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QThread>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The store over the options file of a temporary program folder and home.
class OptionsTest : public AppFoldersTest
{
protected:
    void SetUp() override
    {
        AppFoldersTest::SetUp();
        // Freeing first makes Options() build a new store over this test's folders, not one left
        // over from an earlier test.
        TSole<TOptions>::Free();
        TSole<TQMOptions>::Free();
    }
    void TearDown() override
    {
        TSole<TOptions>::Free();
        TSole<TQMOptions>::Free();
        TPlatformSettings::Instance().Reset();
        // Puts back the C locale, because the calendar-font test sets a default locale that would
        // otherwise reach later tests.
        QLocale::setDefault(QLocale::c());
        AppFoldersTest::TearDown();
    }

    TOptions &Options() { return *TOptions::Sole(); }
    QString OptionsFile() const { return UserData() + OptionsFileName(); }
    QString Stored(const char *ASection, const char *AKey)
    {
        // A separate TIniFile over the same file shows what is on disk rather than what the
        // singleton holds.
        return TIniFile(TOptions::Sole()->FileName()).ReadString(S(ASection), S(AKey), S("<missing>"));
    }
    void Store(const char *ASection, const char *AKey, const char *AValue)
    {
        // Writes through the singleton's own INI file, as a hand edit of the key would appear.
        TOptions::Sole()->IniFile().WriteString(S(ASection), S(AKey), S(AValue));
    }
};

} // namespace

TEST_F(OptionsTest, LivesInTheUsersDataFolderAndWritesThrough)
{
    EXPECT_EQ(Options().FileName(), OptionsFile());
    Options().SetAutoBackup(false);
    // Written through: the key reaches the file at once, and the edit made with Put is read back
    // on the next get.
    EXPECT_EQ(Get(OptionsFile()), QByteArray("[General]\nAutoBackup=0\n"));
    Put(OptionsFile(), "[General]\nAutoBackup=1\n");
    EXPECT_TRUE(Options().GetAutoBackup());
}

TEST_F(OptionsTest, PortableModeKeepsTheFileBesideTheProgram)
{
    // The file moves beside the program. Portable mode comes from TAppInfo::PortableEditionFile()
    // existing, so setting it false changes nothing and deleting that file ends it.
    MakePortable();
    EXPECT_EQ(Options().FileName(), Program() + OptionsFileName());
    EXPECT_TRUE(Options().GetPortableVersion());
    Options().SetPortableVersion(false);
    EXPECT_TRUE(Options().GetPortableVersion());
    QFile::remove(TAppInfo::PortableEditionFile());
    EXPECT_FALSE(Options().GetPortableVersion());
}

namespace {
// A Boolean or integer key, its default and another value.
struct TKeyCase
{
    const char *Section;
    const char *Key;
    int Default;
    int Other;
    // Values pass as int so that one table can hold Boolean and integer options.
    int (*Get)(TOptions &);
    void (*Set)(TOptions &, int);
};

// Builds a case from the Get and Set accessors named after AName; the other value is the default
// negated.
#define QAB_BOOL(ASection, AName, ADefault)                                                                       \
    TKeyCase{ASection, #AName, ADefault, !(ADefault), [](TOptions &O) { return int(O.Get##AName()); },            \
             [](TOptions &O, int V) { O.Set##AName(V != 0); }}
#define QAB_INT(ASection, AName, ADefault, AOther)                                                                \
    TKeyCase{ASection, #AName, ADefault, AOther, [](TOptions &O) { return O.Get##AName(); },                      \
             [](TOptions &O, int V) { O.Set##AName(V); }}

// Each key name is also the name of its accessor, and Other always differs from Default, so a
// write is visible.
const TKeyCase KeyCases[] = {
    QAB_BOOL("General", MinimizeToSystemTray, false),
    QAB_BOOL("General", MinimizeOnClose, false),
    QAB_BOOL("General", RequireLoginFromMinimum, false),
    QAB_BOOL("General", AllowMultipleInstances, false),
    QAB_BOOL("General", ShowBetaVersionPromptOnStartup, true),
    QAB_BOOL("General", CheckForUpdatesAtStartup, true),
    QAB_BOOL("General", FirstTimeToUse, true),
    QAB_INT("General", BiDiMode, 0, 1),
    QAB_INT("General", RecentFilesMaxCount, 5, 9),
    QAB_BOOL("General", RememberFilePassword, false),
    QAB_BOOL("General", RememberServerPassword, true),
    QAB_BOOL("General", AutoBackup, true),
    QAB_BOOL("View", ShowToolbar, true),
    QAB_BOOL("View", ShowStatusBar, true),
    QAB_INT("View", NavBarWidth, 196, 250),
    QAB_INT("View", NavBarSplitterPosition, 3, 5),
    QAB_INT("TipOfTheDay", CurrTipIndex, 0, 7),
    QAB_BOOL("TipOfTheDay", ShowTipsAtStartup, true),
    QAB_INT("Contact", DefaultEngFullNameOrder, 1, 2),
    QAB_INT("Contact", DefaultContactTitleOrder, 1, 3),
    QAB_INT("Contact", DefaultRemindBirthdayBeforeDays, 5, 2),
    QAB_INT("Contact", DefaultRemindAnniversaryBeforeDays, 5, 3),
    QAB_INT("Contact", DefaultMailingAddressType, 0, 1),
    QAB_INT("Calendar", FirstDayOfWeek, 7, 1),
    QAB_BOOL("Calendar", ShowWelcomeInToday, true),
    QAB_INT("Calendar", ShowLunarOption, 0, 2),
    QAB_BOOL("Event", DefaultRemindEvent, true),
    QAB_INT("Task", DefaultRemindTaskType, 2, 3),
    QAB_BOOL("Task", DefaultRemindTaskBeforeStartTime, false),
    QAB_INT("Reminder", ReminderSnoozeMinutes, 5, 15),
    QAB_BOOL("Reminder", RemindersWindowAlwaysOnTop, false),
};

#undef QAB_BOOL
#undef QAB_INT

class OptionsKeyTest : public OptionsTest, public ::testing::WithParamInterface<TKeyCase>
{
};
} // namespace

TEST_P(OptionsKeyTest, ReadsItsDefaultAndWritesItsKey)
{
    const TKeyCase &c = GetParam();
    EXPECT_EQ(c.Get(Options()), c.Default);
    // The write must store the number as text under its section and key.
    c.Set(Options(), c.Other);
    EXPECT_EQ(Stored(c.Section, c.Key), QString::number(c.Other));
    // Freeing the singleton and reading again proves the value comes from the file and not from
    // memory.
    TSole<TOptions>::Free();
    EXPECT_EQ(c.Get(Options()), c.Other);
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsKeyTest, ::testing::ValuesIn(KeyCases),
                         [](const auto &info) { return std::string(info.param.Key); });

TEST_F(OptionsTest, EveryConfirmationComesBackWithRecoverAllActionConfirmation)
{
    using TGet = bool (TOptions::*)();
    using TSet = void (TOptions::*)(bool);
    // Twelve of the thirteen confirmations default to on; EncryptFileConfirmation defaults to off.
    const struct { TGet Get; TSet Set; bool Default; } dialogs[] = {
        {&TOptions::GetDeleteRecordConfirmation, &TOptions::SetDeleteRecordConfirmation, true},
        {&TOptions::GetDeleteRecordInEditFormConfirmation, &TOptions::SetDeleteRecordInEditFormConfirmation, true},
        {&TOptions::GetDeleteEventInCalendarConfirmation, &TOptions::SetDeleteEventInCalendarConfirmation, true},
        {&TOptions::GetDeleteEventInReminderConfirmation, &TOptions::SetDeleteEventInReminderConfirmation, true},
        {&TOptions::GetDeleteInStickyNoteFormConfirmation, &TOptions::SetDeleteInStickyNoteFormConfirmation, true},
        {&TOptions::GetCutRecordConfirmation, &TOptions::SetCutRecordConfirmation, true},
        {&TOptions::GetCutEventInCalendarConfirmation, &TOptions::SetCutEventInCalendarConfirmation, true},
        {&TOptions::GetMinToTrayIconPrompt, &TOptions::SetMinToTrayIconPrompt, true},
        {&TOptions::GetEncryptFileConfirmation, &TOptions::SetEncryptFileConfirmation, false},
        {&TOptions::GetDismissAllRemindersConfirmation, &TOptions::SetDismissAllRemindersConfirmation, true},
        {&TOptions::GetRemoteAccessPrompt, &TOptions::SetRemoteAccessPrompt, true},
        {&TOptions::GetChangeSYSDBAPasswordPrompt, &TOptions::SetChangeSYSDBAPasswordPrompt, true},
        {&TOptions::GetChangeRecordLevelConfirmation, &TOptions::SetChangeRecordLevelConfirmation, true},
    };
    // Each one is set to the opposite of its default, which writes one key per dialog into
    // [Dialog], thirteen in all.
    for (const auto &dialog : dialogs) {
        EXPECT_EQ((Options().*dialog.Get)(), dialog.Default);
        (Options().*dialog.Set)(!dialog.Default);
    }
    EXPECT_EQ(TIniFile(OptionsFile()).ReadSection(S("Dialog")).size(), 13);
    Options().SetAutoBackup(false);
    // Recovery removes the whole [Dialog] section, so every getter falls back to its default,
    // while keys in other sections, such as the AutoBackup set just before, stay.
    Options().RecoverAllActionConfirmation();
    for (const auto &dialog : dialogs)
        EXPECT_EQ((Options().*dialog.Get)(), dialog.Default);
    EXPECT_FALSE(TIniFile(OptionsFile()).SectionExists(S("Dialog")));
    EXPECT_FALSE(Options().GetAutoBackup());
}

TEST_F(OptionsTest, AFreshFileChecksForUpdatesInFourteenDays)
{
    // A fresh file holds no date; the getter returns today plus 14 and also stores it as the whole
    // day number.
    const TDateTime expected = TDateTimeConv::Date() + 14;
    EXPECT_EQ(Options().GetCheckForUpdatesNextDate(), expected);
    EXPECT_EQ(Stored("General", "CheckForUpdatesNextDate"), QString::number(static_cast<int>(expected)));
    // 45000.75 is stored as 45000: the fraction of the day is dropped, and reads give 45000.0.
    Options().SetCheckForUpdatesNextDate(45000.75);
    EXPECT_EQ(Stored("General", "CheckForUpdatesNextDate"), S("45000"));
    EXPECT_EQ(Options().GetCheckForUpdatesNextDate(), 45000.0);
}

TEST_F(OptionsTest, NewsAndAdsDatesAndInstallStatistics)
{
    // Without a stored date, both of these read 3000000.
    EXPECT_EQ(Options().GetCheckForNewsNextDate(), 3000000.0);
    EXPECT_EQ(Options().GetCheckForAdsNextDate(), 3000000.0);
    Options().SetCheckForNewsNextDate(45001.5);
    Options().SetCheckForAdsNextDate(45002);
    // 45001.5 reads back as 45001.0; the fraction is dropped on write, as for the update date.
    EXPECT_EQ(Options().GetCheckForNewsNextDate(), 45001.0);
    EXPECT_EQ(Options().GetCheckForAdsNextDate(), 45002.0);

    EXPECT_FALSE(Options().GetInstStatSuccess(S("QAB-Free")));
    // The flag is a Boolean key in [General] named by the text given; any other name reads false.
    Options().SetInstStatSuccess(S("QAB-Free"), true);
    EXPECT_EQ(Stored("General", "QAB-Free"), S("1"));
    EXPECT_TRUE(Options().GetInstStatSuccess(S("QAB-Free")));
    EXPECT_FALSE(Options().GetInstStatSuccess(S("Other")));
}

TEST_F(OptionsTest, ThreadsReadAndWriteTheStoreAtOnce)
{
    Options();  // made at start-up, before any thread runs
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 3; ++t) {
        // Three threads each write 30 distinct keys while they also read and write shared keys on
        // the same singleton. Every key must be present afterwards, so no write may be lost to
        // another.
        threads.emplace_back(QThread::create([this, t] {
            for (int i = 0; i < 30; ++i) {
                Options().SetInstStatSuccess(QStringLiteral("Soft%1-%2").arg(t).arg(i), true);
                Options().GetCheckForUpdatesNextDate();
                Options().SetCheckForAdsNextDate(45000 + i);
            }
        }));
        threads.back()->start();
    }
    for (auto &thread : threads)
        thread->wait();
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < 30; ++i)
            EXPECT_TRUE(Options().GetInstStatSuccess(QStringLiteral("Soft%1-%2").arg(t).arg(i)));
}

TEST_F(OptionsTest, BackupFoldersDefaultToTheProgramsDefaultsAndAreCreated)
{
    // Defaults come from TAppInfo, and the auto-backup folder exists once it has been read.
    EXPECT_EQ(Options().GetBackupPath(), TAppInfo::DefaultBackupPath());
    EXPECT_EQ(Options().GetAutoBackupPath(), TAppInfo::DefaultAutoBackupPath());
    EXPECT_TRUE(QFileInfo(TAppInfo::DefaultAutoBackupPath()).isDir());

    const QString mine = Documents() + S("My Backups");
    Options().SetBackupPath(mine);
    EXPECT_EQ(Stored("General", "BackupPath"), mine);
    // The key keeps the path as given, while the getter appends a slash and the folder is created.
    EXPECT_EQ(Options().GetBackupPath(), mine + u'/');
    EXPECT_TRUE(QFileInfo(mine).isDir());

    Put(Documents() + S("file"), "x");
    // A path below a plain file cannot be a folder, so the getter falls back to the default.
    Options().SetAutoBackupPath(Documents() + S("file/below"));
    EXPECT_EQ(Options().GetAutoBackupPath(), TAppInfo::DefaultAutoBackupPath());
}

TEST_F(OptionsTest, PortableBackupFolderInsideTheProgramFolderMovesWithIt)
{
    MakePortable();
    Options().SetBackupPath(Program() + S("Saved/Backups"));
    // A path inside the program folder is stored relative to it, so it follows the program when
    // the program moves.
    EXPECT_EQ(Stored("General", "BackupPath"), S("Saved/Backups"));
    EXPECT_EQ(Options().GetBackupPath(), Program() + S("Saved/Backups/"));

    QTemporaryDir moved;
    TSole<TOptions>::Free();
    QFile::copy(Program() + OptionsFileName(), moved.path() + u'/' + OptionsFileName());
    QFile::copy(Program() + S("PortableEdition.ini"), moved.path() + S("/PortableEdition.ini"));
    TAppInfo::OverrideExePath(moved.path());
    // After the files move and the program path is overridden, the relative key resolves against
    // the new folder.
    EXPECT_EQ(Options().GetBackupPath(), moved.path() + S("/Saved/Backups/"));
    TSole<TOptions>::Free();
}

TEST_F(OptionsTest, ARunKeyEntryBecomesAnAutostartLauncherOnce)
{
    const QString program = QCoreApplication::applicationFilePath();
    const QString name = TAppInfo::ProductName();
    EXPECT_FALSE(Options().GetRunOnWindowsStartup());

    // A Run entry made through TRegistryUtils reads as on. That read replaces it with an autostart
    // link: the Run entry is gone and a startup link mentioning /startup exists, and later reads
    // still report on from the link.
    TRegistryUtils::SetRunOnWindowsStartup(program, true);
    EXPECT_TRUE(Options().GetRunOnWindowsStartup());
    EXPECT_FALSE(TRegistryUtils::GetRunOnWindowsStartup(program));
    EXPECT_TRUE(TShellUtils::ShellLinkExists(slkStartup, name));
    EXPECT_TRUE(Get(TShellUtils::GetShellLinkFile(slkStartup, name)).contains("/startup"));
    EXPECT_TRUE(Options().GetRunOnWindowsStartup());

    // Turning the option off removes the link and turning it on makes it again; the final set
    // leaves none behind.
    Options().SetRunOnWindowsStartup(false);
    EXPECT_FALSE(Options().GetRunOnWindowsStartup());
    EXPECT_FALSE(TShellUtils::ShellLinkExists(slkStartup, name));
    Options().SetRunOnWindowsStartup(true);
    EXPECT_TRUE(TShellUtils::ShellLinkExists(slkStartup, name));
    Options().SetRunOnWindowsStartup(false);
}

TEST_F(OptionsTest, ContactDefaultsFollowTheLanguageUntilTheUserChooses)
{
    // Local.ini in the English language folder supplies contact defaults until the user sets their
    // own.
    Put(Program() + S("Language/English/Local.ini"),
        "[General]\nDefaultFullNameOrder=2\nDefaultCountry=Norway\nDefaultIM2Title=Chat\n"
        "DefaultEnterContactNameKind=1\n");
    EXPECT_EQ(Options().GetDefaultFullNameOrder(), 2);
    EXPECT_EQ(Options().GetDefaultCountry(), S("Norway"));
    // IM1 keeps its built-in title, IM2 takes the language's title, and index 5 has no title, so
    // it reads empty.
    EXPECT_EQ(Options().GetIMTitle(1), S("ICQ"));
    EXPECT_EQ(Options().GetIMTitle(2), S("Chat"));
    EXPECT_EQ(Options().GetIMTitle(5), QString());
    EXPECT_EQ(Options().GetEnterContactNameKind(), 1);

    Options().SetDefaultFullNameOrder(5);
    Options().SetDefaultCountry(S("Chile"));
    // The user's title is stored as IM2Title in [Contact] and wins over the language's.
    Options().SetIMTitle(2, S("Signal"));
    EXPECT_EQ(Options().GetDefaultFullNameOrder(), 5);
    EXPECT_EQ(Options().GetDefaultCountry(), S("Chile"));
    EXPECT_EQ(Stored("Contact", "IM2Title"), S("Signal"));
    EXPECT_EQ(Options().GetIMTitle(2), S("Signal"));
}

TEST_F(OptionsTest, TodayEventWidthIsKeptWithinItsRange)
{
    // Values outside 0.1 to 0.9 are clamped, text that is no number reads the default 0.6, and a
    // comma is taken as the decimal point, so "0,7" reads 0.7.
    const struct { const char *Stored; double Read; } cases[] = {
        {"0.05", 0.1}, {"0.95", 0.9}, {"abc", 0.6}, {"0.5", 0.5}, {"0,7", 0.7}, {"", 0.6}};
    for (const auto &c : cases) {
        Store("Calendar", "TodayEventWidthPercent", c.Stored);
        EXPECT_DOUBLE_EQ(Options().GetTodayEventWidthPercent(), c.Read) << c.Stored;
    }
}

// A hand-edited or damaged count outside what the options dialog offers
// (1 to 10) reads as the default, and the list loads and saves at once.
TEST_F(OptionsTest, RecentFilesMaxCountOutsideItsRangeReadsAsTheDefault)
{
    const struct
    {
        const char *Stored;
        int Read;
    } cases[] = {{"1", 1},  {"10", 10}, {"7", 7},           {"0", 5},           {"-3", 5},
                 {"11", 5}, {"abc", 5}, {"2147483647", 5}, {"-2147483648", 5}, {"99999999999", 5}};
    for (const auto &c : cases) {
        Store("General", "RecentFilesMaxCount", c.Stored);
        EXPECT_EQ(Options().GetRecentFilesMaxCount(), c.Read) << c.Stored;
    }

    Store("General", "RecentFilesMaxCount", "2147483647");
    ASSERT_EQ(Options().GetRecentFilesMaxCount(), 5);
    Store("RecentFiles", "MRU1", "/data/a.vktw");
    TRecentFilesList list;
    // Even with the damaged count stored, loading sets the list's limit to 5 and still reads MRU1.
    Options().LoadRecentFiles(list);
    EXPECT_EQ(list.MaxCount(), 5);
    EXPECT_EQ(list.Files(), QStringList{S("/data/a.vktw")});
    Options().SaveRecentFiles(list);
    EXPECT_EQ(Stored("RecentFiles", "MRU1"), S("/data/a.vktw"));
}

// In portable mode a backup folder is stored relative to the program folder
// only when it really lies inside it, letter case included.
TEST_F(OptionsTest, APortableBackupFolderBesideTheProgramFolderKeepsItsFullPath)
{
    MakePortable();
    // The last folder name of the program path is upper-cased, so the new path matches the program
    // folder only when case is ignored. It therefore is not inside the program folder and is
    // stored in full.
    QString program = Program();
    program.chop(1);
    const int cut = static_cast<int>(program.lastIndexOf(u'/')) + 1;
    const QString otherCase = program.left(cut) + program.mid(cut).toUpper() + S("/Backups");
    // A folder name with no letters would give the same path, and the check would then prove
    // nothing.
    ASSERT_NE(otherCase, Program() + S("Backups")) << "the temporary folder's name has no letters";
    Options().SetBackupPath(otherCase);
    EXPECT_EQ(Stored("General", "BackupPath"), otherCase);
}

TEST_F(OptionsTest, ReminderMinutesAreSixtyFourBitTexts)
{
    // Default lead times are 30 minutes for events and 1440, a full day, for all-day events and
    // for tasks.
    EXPECT_EQ(Options().GetDefaultRemindEventBeforeMinutes(), 30);
    EXPECT_EQ(Options().GetDefaultRemindAllDayEventBeforeMinutes(), 1440);
    EXPECT_EQ(Options().GetDefaultRemindTaskBeforeMinutes(), 1440);
    Store("Event", "DefaultRemindEventBeforeMinutes", "abc");
    EXPECT_EQ(Options().GetDefaultRemindEventBeforeMinutes(), 30);
    // 5000000000 does not fit in 32 bits, so it must be written and read as a 64-bit number.
    Options().SetDefaultRemindTaskBeforeMinutes(5000000000LL);
    EXPECT_EQ(Stored("Task", "DefaultRemindTaskBeforeMinutes"), S("5000000000"));
    EXPECT_EQ(Options().GetDefaultRemindTaskBeforeMinutes(), 5000000000LL);
}

TEST_F(OptionsTest, WorkdaysAndWorkendsComplementEachOther)
{
    // Workdays and workends share one key. Setting workends to 5 and 6 stores workdays 1 to 4 and
    // 7 as TDaysOfWeek's byte.
    EXPECT_EQ(Options().GetWorkdays(), TDaysOfWeek::MondayToFriday());
    EXPECT_EQ(Options().GetWorkends(), (TDaysOfWeek{6, 7}));
    Options().SetWorkends(TDaysOfWeek{5, 6});
    EXPECT_EQ(Stored("Calendar", "Workdays"), QString::number(TDaysOfWeek{1, 2, 3, 4, 7}.ToByte()));
    EXPECT_EQ(Options().GetWorkdays(), (TDaysOfWeek{1, 2, 3, 4, 7}));
}

TEST_F(OptionsTest, FirstWeekOfYearZeroIsTheSystemsRule)
{
    // With nothing stored, the getter returns the system's rule; a chosen rule stores its number,
    // here 2.
    EXPECT_EQ(Options().GetFirstWeekOfYear(), TCalendarUtils::GetSystemFirstWeekOfYear());
    Options().SetFirstWeekOfYear(TFirstWeekOfYear::fwoyFirstFullWeek);
    EXPECT_EQ(Stored("Calendar", "FirstWeekOfYear"), S("2"));
    EXPECT_EQ(Options().GetFirstWeekOfYear(), TFirstWeekOfYear::fwoyFirstFullWeek);
}

TEST_F(OptionsTest, WorkTimesAreWrittenInOneFormAndReadLeniently)
{
    // The defaults are 8:00 and 17:00, as fractions of a day.
    EXPECT_DOUBLE_EQ(Options().GetWorkStart(), 8.0 / 24);
    EXPECT_DOUBLE_EQ(Options().GetWorkFinish(), 17.0 / 24);
    Options().SetWorkStart(TDateTimeConv::EncodeTime(9, 30, 0, 0));
    // Writes always use hh:mm:ss. Reads accept h:mm, 12-hour times with AM or PM, and seconds,
    // while text that is no time gives the 17:00 default.
    EXPECT_EQ(Stored("Calendar", "WorkStart"), S("09:30:00"));
    EXPECT_DOUBLE_EQ(Options().GetWorkStart(), TDateTimeConv::EncodeTime(9, 30, 0, 0));
    const struct { const char *Stored; int Hour; int Minute; } cases[] = {
        {"7:05", 7, 5}, {"8:15 PM", 20, 15}, {"08:15:00", 8, 15}, {"6:00:00 AM", 6, 0}};
    for (const auto &c : cases) {
        Store("Calendar", "WorkFinish", c.Stored);
        EXPECT_NEAR(Options().GetWorkFinish(), TDateTimeConv::EncodeTime(c.Hour, c.Minute, 0, 0), 1e-9) << c.Stored;
    }
    Store("Calendar", "WorkFinish", "teatime");
    EXPECT_DOUBLE_EQ(Options().GetWorkFinish(), 17.0 / 24);
}

TEST_F(OptionsTest, ASpareCalendarKeyEvenEmptyIsTheUsersChoice)
{
    const char *lunar = "{A3B4F0C1-8E2D-4B6A-9C1F-2D3E4F5A6B7C}";
    Put(Program() + S("Language/English/Local.ini"),
        QByteArray("[General]\nAllowUseAllCalendars=1\nDefaultSpareCalendar=") + lunar + "\n");
    // The language allows all calendars and names a spare calendar, so one is in use by default.
    EXPECT_TRUE(Options().GetAllowUseAllCalendars());
    EXPECT_TRUE(Options().GetHasSpareCalendar());
    EXPECT_EQ(Options().GetSpareCalendarGUID(), QUuid::fromString(QLatin1String(lunar)));

    // SetHasSpareCalendar(true) stores an empty SpareCalendar key. An empty stored key counts as
    // the user's choice of none and hides the language's calendar, so reading the GUID then throws
    // EConvertError.
    Options().SetHasSpareCalendar(true);
    EXPECT_EQ(Stored("Calendar", "SpareCalendar"), QString());
    EXPECT_FALSE(Options().GetHasSpareCalendar());
    EXPECT_THROW(Options().GetSpareCalendarGUID(), EConvertError);

    const QUuid other = QUuid::fromString(QLatin1String("{0E8F2C6B-1A2B-4C3D-8E9F-A0B1C2D3E4F5}"));
    Options().SetSpareCalendarGUID(other);
    EXPECT_EQ(Stored("Calendar", "SpareCalendar"), TkwUtils::GUIDToString(other));
    EXPECT_EQ(Options().GetSpareCalendarGUID(), other);

    // Text that is no GUID also counts as no spare calendar.
    Store("Calendar", "SpareCalendar", "not a guid");
    EXPECT_FALSE(Options().GetHasSpareCalendar());
}

TEST_F(OptionsTest, WithoutAllCalendarsTheLanguagesSpareCalendarDoesNotCount)
{
    Put(Program() + S("Language/English/Local.ini"),
        "[General]\nAllowUseAllCalendars=0\nDefaultSpareCalendar={A3B4F0C1-8E2D-4B6A-9C1F-2D3E4F5A6B7C}\n");
    // With AllowUseAllCalendars=0, the language's spare calendar is ignored.
    EXPECT_FALSE(Options().GetHasSpareCalendar());
}

TEST_F(OptionsTest, ASoundOfTheProgramsSoundFolderIsStoredByName)
{
    EXPECT_EQ(Options().GetDefaultRemindSoundFile(), S("Alarm.wav"));
    // A sound inside the program's sound folder is stored by its bare name; a sound elsewhere
    // keeps its full path.
    Options().SetDefaultRemindSoundFile(TAppInfo::SoundPath() + S("Bell.wav"));
    EXPECT_EQ(Stored("EventTask", "DefaultRemindSoundFile"), S("Bell.wav"));
    Options().SetDefaultRemindSoundFile(S("/home/anna/Music/gong.wav"));
    EXPECT_EQ(Options().GetDefaultRemindSoundFile(), S("/home/anna/Music/gong.wav"));
}

TEST_F(OptionsTest, StickyNoteColourFallsBackToLightYellow)
{
    EXPECT_EQ(Options().GetDefaultStickyNoteBackColor(), 0x0099FFFF);
    // Empty text, text that is no colour and a bare $ all read as the default; a named colour is
    // stored by its name.
    for (const char *text : {"", "garbage", "$"}) {
        Store("StickyNote", "DefaultStickyNoteBackColor", text);
        EXPECT_EQ(Options().GetDefaultStickyNoteBackColor(), 0x0099FFFF) << text;
    }
    Options().SetDefaultStickyNoteBackColor(TColors::clRed);
    EXPECT_EQ(Stored("StickyNote", "DefaultStickyNoteBackColor"), S("clRed"));
    EXPECT_EQ(Options().GetDefaultStickyNoteBackColor(), TColors::clRed);
}

TEST_F(OptionsTest, PasswordGeneratorOptionsTravelAsOneRecord)
{
    TkwPasswordGeneratorOptions options;
    options.PasswordLength = 3;
    // The length of 3 set beforehand does not survive: with nothing stored, the getter fills the
    // whole record with defaults.
    Options().GetPasswordGeneratorOptions(options);
    EXPECT_EQ(options, TkwPasswordGeneratorOptions());

    options.PasswordLength = 16;
    options.IncludeDigits = false;
    options.MinNumberOfDigits = 0;
    options.IncludeSpecialCharacters = true;
    Options().SetPasswordGeneratorOptions(options);
    // Each field has its own key in [PasswordGenerator]; IncludeDigits is stored under
    // IncludeDigit.
    EXPECT_EQ(Stored("PasswordGenerator", "IncludeDigit"), S("0"));
    EXPECT_EQ(Stored("PasswordGenerator", "PasswordLength"), S("16"));
    TkwPasswordGeneratorOptions back;
    Options().GetPasswordGeneratorOptions(back);
    EXPECT_EQ(back, options);
}

TEST_F(OptionsTest, FontsAreKeptAsFontTexts)
{
    TFont font;
    font.SetName(S("DejaVu Sans"));
    font.SetSize(11);
    font.SetStyle(fsBold);
    font.SetColor(TColors::clNavy);
    Options().SetRecordListFont(font);
    // Fonts are stored in FontToString's form, colour included.
    EXPECT_EQ(Stored("Font", "RecordListFont"), S("\"DejaVu Sans\", 11, [Bold], [clNavy]"));
    TFont read;
    Options().GetRecordListFont(read);
    EXPECT_EQ(read, font);
    EXPECT_EQ(Options().GetRecordListFontString(), S("\"DejaVu Sans\", 11, [Bold], [clNavy]"));

    Options().SetDefaultStickyNoteFont(font);
    EXPECT_EQ(Stored("StickyNote", "DefaultStickyNoteFont"), S("\"DejaVu Sans\", 11, [Bold], [clNavy]"));

    EXPECT_EQ(Options().GetFontSizeLevel(), fslStandard);
    Options().SetFontSizeLevel(fslLarger);
    // The level is stored as its number, 3 for fslLarger; a stored number such as 17 matches no
    // level and reads as standard.
    EXPECT_EQ(Stored("Font", "FontSizeLevel"), S("3"));
    Store("Font", "FontSizeLevel", "17");
    EXPECT_EQ(Options().GetFontSizeLevel(), fslStandard);
}

TEST_F(OptionsTest, AnEmptyCalendarFontIsTahomaInEnglish)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    TFont font;
    // With an English default locale and no stored font, the calendar font is 8-point Tahoma with
    // height -11; under German it is the system font.
    Options().GetCalendarFont(font);
    EXPECT_EQ(font.Name(), S("Tahoma"));
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Color(), TColors::clWindowText);

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TFont system;
    TFontUtils::AssignSystemFontTo(system);
    Options().GetCalendarFont(font);
    EXPECT_EQ(font, system);
}

TEST_F(OptionsTest, StartUpFillsThePlatformSettingsAndShutDownEndsTheFirstRun)
{
    Put(OptionsFile(), "[General]\nAnsiCodePage=CP1251\n[Font]\nFontSizeLevel=4\n");
    TQMOptions::Sole()->SetDBPort(3051);
    TPlatformSettings::Instance().SetDBPort(3050);
    // StartUp reads the file's code page into the platform settings and its font level into the
    // font-size switch. It copies TQMOptions' DB port over the platform's own 3050, and registers
    // the singleton as the rich-text editor's INI store and as the update-check options.
    TOptions::StartUp();
    EXPECT_EQ(TPlatformSettings::Instance().AnsiCodePage(), S("CP1251"));
    EXPECT_EQ(TPlatformSettings::Instance().DBPort(), 3051);
    EXPECT_EQ(TkwRichViewEditOptions::Sole()->IniFile(), TOptions::Sole());
    EXPECT_EQ(CheckForUpdatesOptions(), TOptions::Sole());
    EXPECT_EQ(TkwFontOptions::GetFontSizeLevel(), fslLargest);

    // ShutDown frees the singleton, undoes each registration so that no part keeps a pointer to
    // it, and writes FirstTimeToUse=0 to the file.
    TOptions::ShutDown();
    EXPECT_EQ(TOptions::Sole(false), nullptr);
    EXPECT_EQ(TkwFontOptions::GetFontSizeLevel(), fslStandard);
    EXPECT_EQ(CheckForUpdatesOptions(), nullptr);
    EXPECT_EQ(TkwRichViewEditOptions::Sole()->IniFile(), nullptr);
    EXPECT_EQ(TIniFile(OptionsFile()).ReadString(S("General"), S("FirstTimeToUse"), QString()), S("0"));
}

TEST_F(OptionsTest, AnUnknownCodePageKeepsTheDefault)
{
    Put(OptionsFile(), "[General]\nAnsiCodePage=NO-SUCH-PAGE\n");
    TOptions::StartUp();
    // A code page name that is not known leaves the platform's default CP1252 in place.
    EXPECT_EQ(TPlatformSettings::Instance().AnsiCodePage(), S("CP1252"));
    TOptions::ShutDown();
}
