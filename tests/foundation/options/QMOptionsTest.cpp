/*
 * Checks the options store that keeps per-user settings in an INI file under the test home folder.
 * It covers defaults when the file is missing, how each text, integer and flag key is written and
 * read back, the hex form some text keys use, and how the administrator password is enciphered and
 * makes the file owner-only. It also covers text held only in memory, write failures and the
 * shared instance. The fixture resets the platform settings, turns the secret service off and
 * deletes the file around every test, so no test sees another's state. Parameterised suites drive
 * getters and setters through member pointers listed in case tables.
 */
#include "foundation/crypto/AESCipher.h"
#include "foundation/crypto/AESUtils.h"
#include "foundation/options/QMOptions.h"
#include "foundation/crypto/SecretStore.h"
#include "platform/core/Exception.h"
#include "platform/core/PlatformSettings.h"
#include "platform/ini/IniFileException.h"
#include "platform/ini/MemIniFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include <sys/stat.h>

namespace {

// Every helper goes through TQMOptions::FileName(), so all of them act on the path the class
// itself resolves.
class QMOptionsTest : public ::testing::Test
{
protected:
    // The path is asserted to lie under the test home before anything is removed, so a wrong home
    // folder stops the test before a real file can be deleted.
    void SetUp() override
    {
        // Never the desktop's keyring, never a real home folder.
        TPlatformSettings::Instance().Reset();
        TPlatformSettings::Instance().SetUseSecretService(false);
        ASSERT_FALSE(TTestEnvironment::HomeDir().isEmpty());
        ASSERT_TRUE(TQMOptions::FileName().startsWith(TTestEnvironment::HomeDir()));
        // Each test starts with no options file, which several tests rely on for their
        // default-value checks.
        RemoveFile();
    }

    // Tests change the code page, key text and default password in the settings, so these are
    // reset here, and the secret service is turned off again after Reset, as in SetUp.
    void TearDown() override
    {
        RemoveFile();
        TPlatformSettings::Instance().Reset();
        TPlatformSettings::Instance().SetUseSecretService(false);
    }

    // One test turns the path into a folder, which QFile::remove alone cannot delete; for a plain
    // file or no file the folder branch is skipped.
    static void RemoveFile()
    {
        const QString file = TQMOptions::FileName();
        if (QFileInfo(file).isDir())
            QDir(file).removeRecursively();
        QFile::remove(file);
    }

    // WriteOnly truncates, so the file holds exactly AText afterwards; this sets a raw stored form
    // without going through TQMOptions' encoding.
    static void PutFile(const char *AText)
    {
        QFile file(TQMOptions::FileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AText);
    }

    // The key as it stands in the file.
    static QString Stored(const char *ASection, const char *AKey)
    {
        return TMemIniFile(TQMOptions::FileName()).ReadString(S(ASection), S(AKey), S("<none>"));
    }

    // Only the permission bits are kept, e.g. 0100600 becomes 0600; a failed stat gives 0, which
    // never matches 0600, so a missing file fails the mode checks.
    static unsigned FileMode()
    {
        struct stat info {};
        if (::stat(QFile::encodeName(TQMOptions::FileName()).constData(), &info) != 0)
            return 0;
        return info.st_mode & 0777;
    }
};

TEST_F(QMOptionsTest, FileLiesInTheMakersConfigFolder)
{
    EXPECT_EQ(TQMOptions::FileName(),
              TTestEnvironment::HomeDir() + S("/config/Quelmarin Software/QuelmarinSoftware.ini"));
}

// Only getters are called here, and the final check shows that none of them creates the file.
TEST_F(QMOptionsTest, MissingFileReadsDefaultsAndStaysMissing)
{
    TQMOptions options;
    EXPECT_EQ(options.Email(), QString());
    EXPECT_EQ(options.HostName(), QString());
    EXPECT_EQ(options.DBPort(), 3050);
    EXPECT_EQ(options.DBAuxPort(), 3051);
    EXPECT_EQ(options.DBFile(), QString());
    EXPECT_EQ(options.SYSDBAPassword(), S("rivetlamp"));
    EXPECT_FALSE(options.FB21UpgradedToFB25Done());
    EXPECT_EQ(options.QMServerDBPort(), 3050);
    EXPECT_EQ(options.LastSyncIPDate(), 3000000.0);
    EXPECT_TRUE(options.AllowRemoteAccess());
    EXPECT_FALSE(options.NatMappingSuccess());
    EXPECT_FALSE(options.DeleteNatMappingSuccess());
    EXPECT_EQ(options.NatMappingDBPort(), -1);
    EXPECT_EQ(options.NatMappingDBAuxPort(), -1);
    EXPECT_EQ(options.NatMappingRouterPort(), -1);
    EXPECT_FALSE(QFile::exists(TQMOptions::FileName()));
}

// ID is a getter that writes: the first read makes 32 lower-case hex digits and stores them, so a
// second instance reads the same value. SetID takes any text.
TEST_F(QMOptionsTest, FirstReadOfIDMakesAndStoresOne)
{
    const QString id = TQMOptions().ID();
    EXPECT_TRUE(QRegularExpression(S("^[0-9a-f]{32}$")).match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(Stored("General", "ID"), id);
    EXPECT_EQ(TQMOptions().ID(), id);

    TQMOptions options;
    options.SetID(S("fixed"));
    EXPECT_EQ(options.ID(), S("fixed"));
}

// With no DBAuxPort key stored, the value is derived as DBPort + 1, e.g. 4000 gives 4001; once
// set, the stored 5000 wins and is written in decimal.
TEST_F(QMOptionsTest, AuxPortFollowsThePortUntilSet)
{
    TQMOptions options;
    options.SetDBPort(4000);
    EXPECT_EQ(options.DBAuxPort(), 4001);
    options.SetDBAuxPort(5000);
    EXPECT_EQ(options.DBAuxPort(), 5000);
    EXPECT_EQ(Stored("General", "DBAuxPort"), S("5000"));
}

// ---- Text properties: section, key and stored form ----------------------------

struct TTextCase
{
    // Name becomes the test name and the printed parameter.
    const char *Name;
    const char *Section;
    const char *Key;
    // True when the property is stored as hex digits of its bytes in the ANSI code page rather
    // than as plain text.
    bool Hex;
    QString (TQMOptions::*Get)() const;
    void (TQMOptions::*Set)(const QString &);
    // Lets gtest print a failing case by its Name instead of dumping the struct's raw bytes.
    friend void PrintTo(const TTextCase &c, std::ostream *os) { *os << c.Name; }
};

class QMOptionsText : public QMOptionsTest, public ::testing::WithParamInterface<TTextCase>
{
};

// The value mixes a non-ASCII letter, a comma and slashes, so the hex form must go through the
// code page while plain keys keep it unchanged.
TEST_P(QMOptionsText, WritesItsKeyInItsFormAndReadsItBack)
{
    const TTextCase &c = GetParam();
    const QString value = S("Ann Müller, /data/x.fdb");
    {
        // The inner scope ends this instance before a new one reads, so the round trip proves the
        // value reached the file.
        TQMOptions options;
        (options.*c.Set)(value);
    }
    // "Ann Müller, /data/x.fdb" in code page 1252, two upper-case digits a byte.
    const QString hex = S("416E6E204DFC6C6C65722C202F646174612F782E666462");
    EXPECT_EQ(Stored(c.Section, c.Key), c.Hex ? hex : value);
    EXPECT_EQ((TQMOptions().*c.Get)(), value);
    // Written by hand in plain form, read as written.
    TQMOptions options;
    // The options object already exists before this write, yet its getter returns the new text, so
    // values are read from the file at call time and not cached at construction.
    TMemIniFile file(TQMOptions::FileName());
    file.WriteString(S(c.Section), S(c.Key), S("server1"));
    file.UpdateFile();
    EXPECT_EQ((options.*c.Get)(), S("server1"));
}

// Email, HostName and DBFile use hex in both General and QMServer, while IPs and all NatMapping
// text stay plain; QMServer reuses the key names under its own section.
INSTANTIATE_TEST_SUITE_P(
    QMOptions, QMOptionsText,
    ::testing::Values(
        TTextCase{"Email", "General", "Email", true, &TQMOptions::Email, &TQMOptions::SetEmail},
        TTextCase{"IP", "General", "IP", false, &TQMOptions::IP, &TQMOptions::SetIP},
        TTextCase{"LocalIP", "General", "LocalIP", false, &TQMOptions::LocalIP, &TQMOptions::SetLocalIP},
        TTextCase{"HostName", "General", "HostName", true, &TQMOptions::HostName, &TQMOptions::SetHostName},
        TTextCase{"DBFile", "General", "DBFile", true, &TQMOptions::DBFile, &TQMOptions::SetDBFile},
        TTextCase{"QMServerEmail", "QMServer", "Email", true, &TQMOptions::QMServerEmail,
                  &TQMOptions::SetQMServerEmail},
        TTextCase{"QMServerIP", "QMServer", "IP", false, &TQMOptions::QMServerIP, &TQMOptions::SetQMServerIP},
        TTextCase{"QMServerLocalIP", "QMServer", "LocalIP", false, &TQMOptions::QMServerLocalIP,
                  &TQMOptions::SetQMServerLocalIP},
        TTextCase{"QMServerHostName", "QMServer", "HostName", true, &TQMOptions::QMServerHostName,
                  &TQMOptions::SetQMServerHostName},
        TTextCase{"QMServerDBFile", "QMServer", "DBFile", true, &TQMOptions::QMServerDBFile,
                  &TQMOptions::SetQMServerDBFile},
        TTextCase{"NatLocalIP", "NatMapping", "LocalIP", false, &TQMOptions::NatMappingLocalIP,
                  &TQMOptions::SetNatMappingLocalIP},
        TTextCase{"NatRouterName", "NatMapping", "RouterName", false, &TQMOptions::NatMappingRouterName,
                  &TQMOptions::SetNatMappingRouterName},
        TTextCase{"NatRouterLocation", "NatMapping", "RouterLocation", false,
                  &TQMOptions::NatMappingRouterLocation, &TQMOptions::SetNatMappingRouterLocation},
        TTextCase{"NatRouterUSN", "NatMapping", "RouterUSN", false, &TQMOptions::NatMappingRouterUSN,
                  &TQMOptions::SetNatMappingRouterUSN},
        TTextCase{"NatRouterIP", "NatMapping", "RouterIP", false, &TQMOptions::NatMappingRouterIP,
                  &TQMOptions::SetNatMappingRouterIP},
        TTextCase{"NatRouterURL", "NatMapping", "RouterURL", false, &TQMOptions::NatMappingRouterURL,
                  &TQMOptions::SetNatMappingRouterURL},
        TTextCase{"NatURLBase", "NatMapping", "URLBase", false, &TQMOptions::NatMappingURLBase,
                  &TQMOptions::SetNatMappingURLBase},
        TTextCase{"NatControlURL", "NatMapping", "ControlURL", false, &TQMOptions::NatMappingControlURL,
                  &TQMOptions::SetNatMappingControlURL},
        TTextCase{"NatServiceType", "NatMapping", "ServiceType", false, &TQMOptions::NatMappingServiceType,
                  &TQMOptions::SetNatMappingServiceType}),
    [](const ::testing::TestParamInfo<TTextCase> &info) { return std::string(info.param.Name); });

// ---- The hex rule on reading ---------------------------------------------------

struct THexCase
{
    const char *Name;
    const char *Stored;
    const char *Expected;
    friend void PrintTo(const THexCase &c, std::ostream *os) { *os << c.Name; }
};

class QMOptionsHexRead : public QMOptionsTest, public ::testing::WithParamInterface<THexCase>
{
};

// The stored text is decoded only when it has an even length and is made entirely of hex digits in
// either case, e.g. "4A4b" gives bytes 0x4A 0x4B, which is "JK". "ABC" (odd length), "ABCG" and
// "41 42" stay as written. "ABCD" becomes two bytes, each mapped through the code page to one
// character.
TEST_P(QMOptionsHexRead, DecodesOnlyWhatLooksLikeHex)
{
    const THexCase &c = GetParam();
    PutFile((std::string("[General]\nDBFile=") + c.Stored + "\n").c_str());
    EXPECT_EQ(TQMOptions().DBFile(), S(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    QMOptions, QMOptionsHexRead,
    ::testing::Values(THexCase{"PlainName", "server1", "server1"},
                      THexCase{"FourHexDigitsAreTwoAnsiBytes", "ABCD", "\u00AB\u00CD"},
                      THexCase{"LowerCaseDigits", "6162", "ab"},
                      THexCase{"MixedCaseDigits", "4A4b", "JK"},
                      THexCase{"OddLengthStaysPlain", "ABC", "ABC"},
                      THexCase{"NonHexCharacterStaysPlain", "ABCG", "ABCG"},
                      THexCase{"BlankInsideStaysPlain", "41 42", "41 42"},
                      THexCase{"PlainPathStaysPlain", "/srv/db/contacts.fdb", "/srv/db/contacts.fdb"},
                      THexCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<THexCase> &info) { return std::string(info.param.Name); });

// The code page set in the platform settings governs both directions: six Cyrillic letters become
// six single bytes, which is twelve hex digits, and decode back to the same word.
TEST_F(QMOptionsTest, HexFormFollowsTheAnsiCodePage)
{
    TPlatformSettings::Instance().SetAnsiCodePage(S("CP1251"));
    TQMOptions options;
    options.SetHostName(S("Сервер"));
    EXPECT_EQ(Stored("General", "HostName"), S("D1E5F0E2E5F0"));
    EXPECT_EQ(options.HostName(), S("Сервер"));
}

// ---- Numbers and flags -------------------------------------------------------------

struct TIntCase
{
    const char *Name;
    const char *Section;
    const char *Key;
    int Default;
    int (TQMOptions::*Get)() const;
    void (TQMOptions::*Set)(int);
    friend void PrintTo(const TIntCase &c, std::ostream *os) { *os << c.Name; }
};

class QMOptionsInt : public QMOptionsTest, public ::testing::WithParamInterface<TIntCase>
{
};

// Writing -42 shows that negative values keep their sign in decimal. PutFile then replaces the
// file under the live object, and the non-numeric "port" reads as the default.
TEST_P(QMOptionsInt, DefaultThenStoredInDecimal)
{
    const TIntCase &c = GetParam();
    TQMOptions options;
    EXPECT_EQ((options.*c.Get)(), c.Default);
    (options.*c.Set)(-42);
    EXPECT_EQ(Stored(c.Section, c.Key), S("-42"));
    EXPECT_EQ((options.*c.Get)(), -42);
    PutFile((std::string("[") + c.Section + "]\n" + c.Key + "=port\n").c_str());
    EXPECT_EQ((options.*c.Get)(), c.Default) << "a value that is no number gives the default";
}

// DBAuxPort is absent because its default follows DBPort rather than being fixed.
INSTANTIATE_TEST_SUITE_P(
    QMOptions, QMOptionsInt,
    ::testing::Values(
        TIntCase{"DBPort", "General", "DBPort", 3050, &TQMOptions::DBPort, &TQMOptions::SetDBPort},
        TIntCase{"QMServerDBPort", "QMServer", "DBPort", 3050, &TQMOptions::QMServerDBPort,
                 &TQMOptions::SetQMServerDBPort},
        TIntCase{"NatDBPort", "NatMapping", "DBPort", -1, &TQMOptions::NatMappingDBPort,
                 &TQMOptions::SetNatMappingDBPort},
        TIntCase{"NatDBAuxPort", "NatMapping", "DBAuxPort", -1, &TQMOptions::NatMappingDBAuxPort,
                 &TQMOptions::SetNatMappingDBAuxPort},
        TIntCase{"NatRouterPort", "NatMapping", "RouterPort", -1, &TQMOptions::NatMappingRouterPort,
                 &TQMOptions::SetNatMappingRouterPort}),
    [](const ::testing::TestParamInfo<TIntCase> &info) { return std::string(info.param.Name); });

struct TBoolCase
{
    const char *Name;
    const char *Section;
    const char *Key;
    bool Default;
    bool (TQMOptions::*Get)() const;
    void (TQMOptions::*Set)(bool);
    friend void PrintTo(const TBoolCase &c, std::ostream *os) { *os << c.Name; }
};

class QMOptionsBool : public QMOptionsTest, public ::testing::WithParamInterface<TBoolCase>
{
};

// Writing the opposite of the default makes the write visible; for AllowRemoteAccess, whose
// default is true, the file then holds "0".
TEST_P(QMOptionsBool, DefaultThenStoredAsOneOrZero)
{
    const TBoolCase &c = GetParam();
    TQMOptions options;
    EXPECT_EQ((options.*c.Get)(), c.Default);
    (options.*c.Set)(!c.Default);
    EXPECT_EQ(Stored(c.Section, c.Key), c.Default ? S("0") : S("1"));
    EXPECT_EQ((options.*c.Get)(), !c.Default);
}

INSTANTIATE_TEST_SUITE_P(
    QMOptions, QMOptionsBool,
    ::testing::Values(
        TBoolCase{"FB21UpgradedToFB25Done", "General", "FB21UpgradedToFB25Done", false,
                  &TQMOptions::FB21UpgradedToFB25Done, &TQMOptions::SetFB21UpgradedToFB25Done},
        TBoolCase{"AllowRemoteAccess", "QMServer", "AllowRemoteAccess", true, &TQMOptions::AllowRemoteAccess,
                  &TQMOptions::SetAllowRemoteAccess},
        TBoolCase{"NatSuccess", "NatMapping", "Success", false, &TQMOptions::NatMappingSuccess,
                  &TQMOptions::SetNatMappingSuccess},
        TBoolCase{"NatDeleteSuccess", "NatMapping", "DeleteSuccess", false, &TQMOptions::DeleteNatMappingSuccess,
                  &TQMOptions::SetDeleteNatMappingSuccess}),
    [](const ::testing::TestParamInfo<TBoolCase> &info) { return std::string(info.param.Name); });

// Only the whole part is stored, e.g. 45000.75 is written as "45000" and reads back as 45000.0.
// NaN and 1e12 raise EConvertError, and the failed writes leave the stored value unchanged.
TEST_F(QMOptionsTest, LastSyncIPDateKeepsWholeDays)
{
    TQMOptions options;
    options.SetLastSyncIPDate(45000.75);
    EXPECT_EQ(Stored("QMServer", "LastSyncIPDate"), S("45000"));
    EXPECT_EQ(options.LastSyncIPDate(), 45000.0);
    EXPECT_THROW(options.SetLastSyncIPDate(std::nan("")), EConvertError);
    EXPECT_THROW(options.SetLastSyncIPDate(1e12), EConvertError);
    EXPECT_EQ(options.LastSyncIPDate(), 45000.0);
}

// ---- The server administrator's password --------------------------------------------

TEST_F(QMOptionsTest, EmptyPasswordReadsTheDefaultFromTheSettings)
{
    // An empty SDP key falls back to the default password held in the platform settings. After
    // that default is changed, a new instance returns the new value, so the fallback is looked up
    // on each read.
    PutFile("[General]\nSDP=\n");
    EXPECT_EQ(TQMOptions().SYSDBAPassword(), S("rivetlamp"));
    TPlatformSettings::Instance().SetSysdbaPassword(S("other default"));
    EXPECT_EQ(TQMOptions().SYSDBAPassword(), S("other default"));
}

TEST_F(QMOptionsTest, SavedPasswordIsEncipheredInAPrivateFile)
{
    // With the secret service off, the password has to go into the file instead of a keyring.
    ASSERT_FALSE(TSecretStore::Available());
    const QString password = S("S3cr€t pässword");
    TQMOptions().SetSYSDBAPassword(password);

    const QString stored = Stored("General", "SDP");
    // Equality with a separate AESEncryptString call using the same key text, key size and flags
    // means the stored text is a repeatable function of the password.
    EXPECT_EQ(stored, AESEncryptString(password, S("{6E2D9C14-A3F8-4B05-8D71-C04B2A9F3E86}"), AESKeySize128,
                                       true, true));
    EXPECT_FALSE(stored.contains(S("S3cr")));
    // Saving a password narrows the file to owner read and write only.
    EXPECT_EQ(FileMode(), 0600u);
    EXPECT_EQ(TQMOptions().SYSDBAPassword(), password);

    // Other keys written afterwards keep the file private.
    TQMOptions().SetIP(S("10.0.0.1"));
    // A later write of an unrelated key keeps the narrowed mode.
    EXPECT_EQ(FileMode(), 0600u);
}

TEST_F(QMOptionsTest, PasswordMakesAnExistingFilePrivate)
{
    TQMOptions options;
    options.SetIP(S("10.0.0.1"));
    // This leaves the file readable by group and others (0644) before the password is saved.
    ASSERT_TRUE(QFile::setPermissions(TQMOptions::FileName(), QFile::ReadOwner | QFile::WriteOwner
                                                                  | QFile::ReadGroup | QFile::ReadOther));
    options.SetSYSDBAPassword(S("pw"));
    // The password write narrows the mode and keeps the IP key that was already in the file.
    EXPECT_EQ(FileMode(), 0600u);
    EXPECT_EQ(options.IP(), S("10.0.0.1"));

    // A file holding a password that another program left open to others is
    // made private when the options are opened.
    ASSERT_TRUE(QFile::setPermissions(TQMOptions::FileName(), QFile::ReadOwner | QFile::WriteOwner
                                                                  | QFile::ReadGroup | QFile::ReadOther));
    // Constructing the options narrows an existing password-holding file even when no write
    // follows.
    TQMOptions reopened;
    EXPECT_EQ(FileMode(), 0600u);
}

TEST_F(QMOptionsTest, PasswordUnderAnotherKeyTextOrDamagedReadsEmpty)
{
    TQMOptions options;
    // The key text used for enciphering comes from the platform settings at the time of each call.
    TPlatformSettings::Instance().SetSharedOptionsKeyText(S("{00000000-0000-0000-0000-000000000000}"));
    options.SetSYSDBAPassword(S("pw"));
    EXPECT_EQ(options.SYSDBAPassword(), S("pw"));
    TPlatformSettings::Instance().Reset();
    TPlatformSettings::Instance().SetUseSecretService(false);
    // Once the settings are reset, the key text differs, and the same stored text no longer
    // deciphers to the saved password.
    EXPECT_NE(options.SYSDBAPassword(), S("pw"));

    PutFile("[General]\nSDP=not hex at all\n");
    // Stored text that cannot be deciphered reads as an empty string, not as the default and not
    // as an exception.
    EXPECT_EQ(options.SYSDBAPassword(), QString());
}

// ---- In memory and failures --------------------------------------------------------

TEST_F(QMOptionsTest, TextInMemoryNeverTouchesTheFile)
{
    // Passing text works on an in-memory copy: CRLF line ends are accepted and hex is decoded as
    // for the file, e.g. 2F782E666462 gives "/x.fdb". With no SDP key, the default password
    // applies.
    TQMOptions options(S("[QMServer]\r\nHostName=server1\r\nDBPort=3051\r\nDBFile=2F782E666462\r\n"));
    EXPECT_EQ(options.QMServerHostName(), S("server1"));
    EXPECT_EQ(options.QMServerDBPort(), 3051);
    EXPECT_EQ(options.QMServerDBFile(), S("/x.fdb"));
    EXPECT_EQ(options.SYSDBAPassword(), S("rivetlamp"));

    // Writes, the password and the generated ID all stay in memory, and the last check shows that
    // the file is never created.
    options.SetQMServerIP(S("192.0.2.1"));
    options.SetSYSDBAPassword(S("pw"));
    const QString id = options.ID();
    EXPECT_EQ(options.QMServerIP(), S("192.0.2.1"));
    EXPECT_EQ(options.SYSDBAPassword(), S("pw"));
    EXPECT_EQ(options.ID(), id);
    EXPECT_FALSE(QFile::exists(TQMOptions::FileName()));
}

TEST_F(QMOptionsTest, UnwritableFileRaisesOnWritesOnly)
{
    // A folder at the file's path makes every save fail.
    ASSERT_TRUE(QDir().mkpath(TQMOptions::FileName()));
    TQMOptions options;
    // Both plain keys and the password raise EIniFileException when the save fails.
    EXPECT_THROW(options.SetIP(S("10.0.0.1")), EIniFileException);
    EXPECT_THROW(options.SetSYSDBAPassword(S("pw")), EIniFileException);
    // Reads still succeed after failed writes and return defaults, so the failed IP write left
    // nothing behind.
    EXPECT_EQ(options.IP(), QString());
    EXPECT_EQ(options.DBPort(), 3050);
    EXPECT_EQ(options.ID().size(), 32) << "a new identifier, even when it cannot be kept";
}

TEST_F(QMOptionsTest, SoleIsOneFileBackedInstance)
{
    // Sole() creates the shared instance on first use.
    TQMOptions *sole = TQMOptions::Sole();
    ASSERT_NE(sole, nullptr);
    // Passing false returns the existing instance without creating one, so after Free it gives
    // nullptr.
    EXPECT_EQ(TQMOptions::Sole(false), sole);
    sole->SetDBPort(3060);
    // The shared instance is backed by the same file, so a separate instance sees its write.
    EXPECT_EQ(TQMOptions().DBPort(), 3060);
    TSole<TQMOptions>::Free();
    EXPECT_EQ(TQMOptions::Sole(false), nullptr);
}

} // namespace
