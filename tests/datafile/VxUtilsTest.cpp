#include "datafile/picklists/ImageComboBoxProperties.h"
#include "datafile/picklists/PriorityUtils.h"
#include "datafile/VxUtils.h"
#include "foundation/widgets/ImagesStore.h"
#include "platform/core/Exception.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/PlatformSettings.h"
#include "platform/scheduler/SchedulerFormatController.h"
#include "tests/datafile/mappers/TrackTestDataFile.h"

#include <gtest/gtest.h>

#include <ostream>

// --- data sources ---------------------------------------------------------------

namespace {

struct DataSourceCase
{
    const char *Name;
    const char *DataSource;
    const char *Server;
    const char *File;
    friend void PrintTo(const DataSourceCase &c, std::ostream *os) { *os << c.Name; }
};

class VxUtilsDataSource : public ::testing::TestWithParam<DataSourceCase>
{
};

} // namespace

TEST_P(VxUtilsDataSource, SplitsServerAndFileAndNeverYieldsCredentialsFromTheText)
{
    const DataSourceCase &c = GetParam();
    QString server, file;
    QString user = QStringLiteral("stale"), password = QStringLiteral("stale");
    TVxUtils::ExtractDataSource(QString::fromUtf8(c.DataSource), server, file, user, password);
    EXPECT_EQ(server, QString::fromUtf8(c.Server));
    EXPECT_EQ(file, QString::fromUtf8(c.File));
    EXPECT_TRUE(user.isEmpty());
    EXPECT_TRUE(password.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VxUtilsDataSource,
    ::testing::Values(
        DataSourceCase{"HostAndDrivePath", "fileserver:C:\\Data\\Book.vktw", "fileserver", "C:\\Data\\Book.vktw"},
        DataSourceCase{"DrivePathAlone", "C:\\Data\\Book.vktw", "", "C:\\Data\\Book.vktw"},
        DataSourceCase{"HostWithPort", "fileserver/3051:/srv/book.vktw", "fileserver/3051", "/srv/book.vktw"},
        DataSourceCase{"LocalPath", "/home/ann/book.vktw", "", "/home/ann/book.vktw"},
        DataSourceCase{"Empty", "", "", ""}),
    [](const ::testing::TestParamInfo<DataSourceCase> &info) { return info.param.Name; });

// --- stored passwords -------------------------------------------------------------

namespace {

class VxUtilsPassword : public ::testing::Test
{
protected:
    void TearDown() override { TPlatformSettings::Instance().SetUserPasswordKeyText(FDefaultKey); }
    const QString FDefaultKey = TPlatformSettings::Instance().UserPasswordKeyText();
};

} // namespace

TEST_F(VxUtilsPassword, IsAesOfTheUtf8BytesUnderTheFixedKeyAsHexadecimalText)
{
    // AES-128-ECB, key "{9B3E51D7-2C84-4" (the key text cut to 16 bytes),
    // zero-padded plain text.
    EXPECT_EQ(FDefaultKey, QStringLiteral("{9B3E51D7-2C84-4F6A-8E0D-7A1C5F93B2E4}"));
    EXPECT_EQ(TVxUtils::EncryptPassword(QStringLiteral("secret")), QStringLiteral("98287589C740B422AB00279EE420A313"));
    EXPECT_EQ(TVxUtils::EncryptPassword(QStringLiteral("pässwört€")),
              QStringLiteral("0C5C1DEFDDFB3E5F71E24DEE09265D20"));
    EXPECT_EQ(TVxUtils::DecryptPassword(QStringLiteral("98287589C740B422AB00279EE420A313")), QStringLiteral("secret"));
    EXPECT_EQ(TVxUtils::DecryptPassword(QStringLiteral("0C5C1DEFDDFB3E5F71E24DEE09265D20")),
              QStringLiteral("pässwört€"));
}

TEST_F(VxUtilsPassword, RoundTripsAnyPasswordAndFollowsTheKeySetting)
{
    for (const QString &password : {QStringLiteral("a"), QStringLiteral("exactly 16 bytes"),
                                    QStringLiteral("a much longer password of many blocks"),
                                    QStringLiteral("密码Ω"), QStringLiteral(" spaces kept ")}) {
        const QString stored = TVxUtils::EncryptPassword(password);
        EXPECT_NE(stored, password);
        EXPECT_EQ(TVxUtils::DecryptPassword(stored), password) << stored.toStdString();
    }
    const QString withDefault = TVxUtils::EncryptPassword(QStringLiteral("secret"));
    TPlatformSettings::Instance().SetUserPasswordKeyText(QStringLiteral("another key"));
    EXPECT_NE(TVxUtils::EncryptPassword(QStringLiteral("secret")), withDefault);
    EXPECT_EQ(TVxUtils::DecryptPassword(TVxUtils::EncryptPassword(QStringLiteral("secret"))), QStringLiteral("secret"));
}

TEST_F(VxUtilsPassword, EmptyAndMalformedTextsGiveEmptyTexts)
{
    EXPECT_TRUE(TVxUtils::EncryptPassword(QString()).isEmpty());
    for (const char *text :
         {"", "not hex at all!", "ABC", "98287589C740B422AB00279EE420A3", "ZZ287589C740B422AB00279EE420A313"})
        EXPECT_TRUE(TVxUtils::DecryptPassword(QString::fromLatin1(text)).isEmpty()) << text;
}

// --- file extensions and panels -------------------------------------------------

namespace {

struct ExtCase
{
    const char *Name;
    const char *FileName;
    bool Matches;
    friend void PrintTo(const ExtCase &c, std::ostream *os) { *os << c.Name; }
};

class VxUtilsExt : public ::testing::TestWithParam<ExtCase>
{
};

} // namespace

TEST_P(VxUtilsExt, KnowsTheOlderGenerationsDataFiles)
{
    EXPECT_EQ(TVxUtils::VxDBFileExtMatches(QString::fromUtf8(GetParam().FileName)), GetParam().Matches);
}

INSTANTIATE_TEST_SUITE_P(Cases, VxUtilsExt,
                         ::testing::Values(ExtCase{"Vxf", "/data/book.vxf", true},
                                           ExtCase{"VktUpperCase", "/data/BOOK.VKT", true},
                                           ExtCase{"OtherProduct", "notes.vkn", true},
                                           ExtCase{"CurrentFormat", "/data/book.vktw", false},
                                           ExtCase{"LongerExtension", "book.vxf2", false},
                                           ExtCase{"DotInFolderOnly", "/data.vxf/book", false},
                                           ExtCase{"NoExtension", "book", false},
                                           ExtCase{"Empty", "", false}),
                         [](const ::testing::TestParamInfo<ExtCase> &info) { return info.param.Name; });

TEST(VxUtils, OffersOnlyTheAddressBookPanelsAndNamesTheProtectedModules)
{
    for (int panel = nbpkToday; panel <= nbpkRecycleBin; ++panel) {
        const auto kind = static_cast<TNavBarPanelKind>(panel);
        EXPECT_EQ(TVxUtils::GetNavBarPanelActive(kind),
                  kind == nbpkContacts || kind == nbpkSearch || kind == nbpkRecycleBin)
            << panel;
    }
    EXPECT_EQ(TVxUtils::GetModuleName(mkDiary), QStringLiteral("Diary"));
    EXPECT_EQ(TVxUtils::GetModuleName(mkNotes), QStringLiteral("Notes"));
    EXPECT_EQ(TVxUtils::GetModuleName(mkPasswordManager), QStringLiteral("Password Manager"));
    EXPECT_TRUE(TVxUtils::GetModuleName(static_cast<TVxModuleKind>(7)).isEmpty());
    EXPECT_FALSE(TVxUtils::CanSetIsPureFirebirdFileOption());
    EXPECT_FALSE(TVxUtils::AppLocked());
}

// --- on an open file ------------------------------------------------------------

using VxUtilsOpenFile = TrackTestDataFileFixture;

TEST_F(VxUtilsOpenFile, BackupExtensionIsTheFileClassExtensionFollowedByBak)
{
    EXPECT_EQ(TVxUtils::GetDefaultBackupFileExt(), QStringLiteral(".vktwbak"));
    EXPECT_EQ(TVxUtils::GetDefaultBackupFileExtWithoutDot(), QStringLiteral("vktwbak"));
}

TEST(VxUtilsNoFileClass, BackupExtensionNeedsARegisteredFileClass)
{
    TVxDBFileBase::RegisterSoleClass(TDBFileClass());
    EXPECT_THROW(TVxUtils::GetDefaultBackupFileExt(), EInvalidOperation);
}

TEST_F(VxUtilsOpenFile, UserListHoldsTheActiveUsersByDisplayName)
{
    AddUser(4, QStringLiteral("DAVE"), QStringLiteral("Zed Zimmer"), true);
    AddUser(5, QStringLiteral("EVE"), QString(), false);  // inactive
    TImageComboBoxProperties items;
    items.Add(QStringLiteral("stale"), 99);
    int changes = 0;
    items.OnChanged = [&changes] { ++changes; };

    TVxUtils::FillUserList(items);
    EXPECT_EQ(changes, 1);  // one notice for the whole refill
    ASSERT_EQ(items.Count(), 4);
    // ALICE shows as "Alice Archer", sorted by the upper-cased display name.
    const struct {
        const char *Description;
        int Value;
    } expected[] = {{"Alice Archer", 2}, {"BOB", 3}, {"SYSDBA", 1}, {"Zed Zimmer", 4}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items.Item(i).Description, QString::fromLatin1(expected[i].Description)) << i;
        EXPECT_EQ(items.Item(i).Value.toInt(), expected[i].Value) << i;
    }
    EXPECT_EQ(items.DropDownRows(), 4);
}

TEST_F(VxUtilsOpenFile, UserListDropDownShowsAtMostTenRows)
{
    TImageComboBoxProperties items;
    TVxUtils::FillUserList(items);
    EXPECT_EQ(items.Count(), 3);
    EXPECT_EQ(items.DropDownRows(), 3);

    for (int id = 4; id <= 14; ++id)
        AddUser(id, QStringLiteral("USER%1").arg(id), QString(), true);
    TVxUtils::FillUserList(items);
    EXPECT_EQ(items.Count(), 14);
    EXPECT_EQ(items.DropDownRows(), 10);
}

TEST_F(VxUtilsOpenFile, FiltersOfALocalFileStayAsTheyAre)
{
    File()->SetUserID(1);  // a super user
    EXPECT_EQ(TVxUtils::ApplyHideOtherUsersPrivateDataFilter(QStringLiteral("C_DeletedFlag=0")),
              QStringLiteral("C_DeletedFlag=0"));
    EXPECT_EQ(TVxUtils::ApplyHideOtherUsersPrivateDataFilter(QString()), QString());
    EXPECT_EQ(TVxUtils::ApplyHideOtherUsersTasksFilter(QStringLiteral("C_DeletedFlag=0")),
              QStringLiteral("C_DeletedFlag=0"));
}

TEST(VxUtilsNoFile, UserListNeedsAnOpenFileAndLeavesTheItemsAlone)
{
    TVxDBFileBase::RegisterSoleClass(TDBFileClass());
    TImageComboBoxProperties items;
    items.Add(QStringLiteral("kept"), 1);
    EXPECT_THROW(TVxUtils::FillUserList(items), EInvalidOperation);
    EXPECT_EQ(items.Count(), 1);
    TVxUtils::FillInfoTypeIconList(items);
    EXPECT_EQ(items.Count(), 0);
}

// --- priorities ------------------------------------------------------------------

namespace {

struct PriorityTextCase
{
    const char *Name;
    const char *Text;
    TVxPriority Priority;
    friend void PrintTo(const PriorityTextCase &c, std::ostream *os) { *os << c.Name; }
};

class PriorityUtilsText : public ::testing::TestWithParam<PriorityTextCase>
{
};

} // namespace

TEST_P(PriorityUtilsText, ParsesTheFirstMatchingWord)
{
    EXPECT_EQ(TPriorityUtils::StrToPriority(QString::fromUtf8(GetParam().Text)), GetParam().Priority);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PriorityUtilsText,
    ::testing::Values(PriorityTextCase{"Lowest", "Lowest", vxpLowest},
                      PriorityTextCase{"Low", "Low", vxpLow},
                      PriorityTextCase{"Highest", "Highest", vxpHighest},
                      PriorityTextCase{"High", "High", vxpHigh},
                      PriorityTextCase{"NameIgnoresCase", "hIGHEST", vxpHighest},
                      PriorityTextCase{"LowerCaseLow", "low", vxpLow},
                      PriorityTextCase{"LongerTextWithHigh", "Very High", vxpHigh},
                      PriorityTextCase{"LongerTextWithHighest", "2 - Highest!", vxpHighest},
                      PriorityTextCase{"LongerTextWithLowest", "(Lowest)", vxpLowest},
                      PriorityTextCase{"WordMatchKeepsCase", "very high", vxpNormal},
                      PriorityTextCase{"Normal", "Normal", vxpNormal},
                      PriorityTextCase{"Empty", "", vxpNormal},
                      PriorityTextCase{"NoWord", "urgent", vxpNormal}),
    [](const ::testing::TestParamInfo<PriorityTextCase> &info) { return info.param.Name; });

TEST(PriorityUtils, NamesImagesAndTheListOfTheFivePriorities)
{
    const struct {
        TVxPriority Priority;
        const char *Name;
        int Image;
    } expected[] = {{vxpLowest, "Lowest", 79}, {vxpLow, "Low", 66}, {vxpNormal, "Normal", -1},
                    {vxpHigh, "High", 65}, {vxpHighest, "Highest", 78}};
    TImageComboBoxProperties items;
    items.Add(QStringLiteral("stale"), 42);
    TPriorityUtils::FillPriorityList(items);
    ASSERT_EQ(items.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const auto &e = expected[i];
        EXPECT_EQ(TPriorityUtils::GetPriorityName(e.Priority), QString::fromLatin1(e.Name));
        EXPECT_EQ(TPriorityUtils::GetPriorityImageIndex(e.Priority), e.Image);
        EXPECT_EQ(items.Item(i).Description, QString::fromLatin1(e.Name));
        EXPECT_EQ(items.Item(i).Value.toInt(), static_cast<int>(e.Priority));
        EXPECT_EQ(items.Item(i).ImageIndex, e.Image);
    }
    for (int outside : {-1, 5}) {
        EXPECT_TRUE(TPriorityUtils::GetPriorityName(static_cast<TVxPriority>(outside)).isEmpty());
        EXPECT_EQ(TPriorityUtils::GetPriorityImageIndex(static_cast<TVxPriority>(outside)), -1);
    }
}

// --- start-up routines ---------------------------------------------------------

namespace {

struct TSeparatorCase
{
    const char *Name;
    const char *Format;
    char16_t Expected;
    friend void PrintTo(const TSeparatorCase &c, std::ostream *os) { *os << c.Name; }
};

class FirstSeparatorCharTest : public ::testing::TestWithParam<TSeparatorCase>
{
};

TEST_P(FirstSeparatorCharTest, FindsTheFirstPunctuationOrSpace)
{
    const TSeparatorCase &c = GetParam();
    EXPECT_EQ(FirstSeparatorChar(QString::fromUtf8(c.Format), QLatin1Char('#')), QChar(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    VxUtils, FirstSeparatorCharTest,
    ::testing::Values(TSeparatorCase{"FullStops", "dd.mm.yyyy", u'.'}, TSeparatorCase{"Dash", "yyyy-mm-dd", u'-'},
                      TSeparatorCase{"Space", "d mmm yyyy", u' '}, TSeparatorCase{"NoBreakSpace", "d\u00a0mmm", u'\u00a0'},
                      TSeparatorCase{"Slash", "m/d/yy", u'/'}, TSeparatorCase{"Colon", "hh:nn", u':'},
                      TSeparatorCase{"LettersOnly", "yyyymmdd", u'#'}, TSeparatorCase{"Empty", "", u'#'}),
    [](const ::testing::TestParamInfo<TSeparatorCase> &AInfo) { return std::string(AInfo.param.Name); });

// The system's date settings for one test, put back afterwards.
class RepairLocaleSettingsTest : public ::testing::Test
{
protected:
    void TearDown() override { TDateFormatSettings::ClearSystemOverride(); }
};

} // namespace

TEST_F(RepairLocaleSettingsTest, SeparatorsFollowTheShortFormats)
{
    TDateFormatSettings settings = TDateFormatSettings::Invariant();
    settings.ShortDateFormat = QStringLiteral("dd.mm.yyyy");  // full stops, but a slash as separator
    settings.DateSeparator = QStringLiteral("/");
    settings.ShortTimeFormat = QStringLiteral("hh.nn");
    settings.TimeSeparator = QStringLiteral(":");
    TDateFormatSettings::SetSystemOverride(settings);
    RepairLocaleSettings();
    EXPECT_EQ(TDateFormatSettings::System().DateSeparator, QStringLiteral("."));
    EXPECT_EQ(TDateFormatSettings::System().TimeSeparator, QStringLiteral("."));

    settings.ShortDateFormat = QStringLiteral("yyyymmdd");  // nothing to take: unchanged
    settings.DateSeparator = QStringLiteral("/");
    settings.ShortTimeFormat = QStringLiteral("h:nn AMPM");  // shows its separator
    TDateFormatSettings::SetSystemOverride(settings);
    RepairLocaleSettings();
    EXPECT_EQ(TDateFormatSettings::System().DateSeparator, QStringLiteral("/"));
    EXPECT_EQ(TDateFormatSettings::System().TimeSeparator, QStringLiteral(":"));
}

TEST(VxUtils, TheSchedulerStartsItsWeeksAsTheOptionsSay)
{
    SetSchedulerFirstDayOfWeek(7);
    EXPECT_EQ(TSchedulerFormatController::StartOfWeek(), 0);
    SetSchedulerFirstDayOfWeek(1);
    EXPECT_EQ(TSchedulerFormatController::StartOfWeek(), 1);
    SetSchedulerFirstDayOfWeek(6);
    EXPECT_EQ(TSchedulerFormatController::StartOfWeek(), 6);
    SetSchedulerFirstDayOfWeek(0);
}
