/*
 * Tests TMRUItemsFileStore, which keeps each most-recently-used list as a text file named after
 * its kind, and TMRUItemsManager, whose static Load, Save, Contains, Clear and TrySave calls reach
 * the registered store. The parameterised save cases use a store over a temporary folder and
 * compare the file's raw bytes before and after. The fixture registers the program's own store in
 * the user data folder for each test and unregisters it afterwards. Together the tests fix the
 * file format (a leading mark and CRLF lines), case-insensitive handling of duplicates, reading of
 * older encodings, and which failures load empty and which raise.
 */
#include "tests/foundation/AppFoldersTestSupport.h"

#include "foundation/options/MRUItemsFileStore.h"
#include "foundation/options/MRUItemsManager.h"
#include "platform/core/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// Every saved list starts with these bytes; expected files are built as this plus the lines.
const QByteArray CUtf8Mark("\xEF\xBB\xBF");

QByteArray ReadBytes(const QString &AFileName)
{
    QFile file(AFileName);
    // A missing or unreadable file reads as empty bytes, so the comparison fails instead of the
    // helper raising.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString &AFileName, const QByteArray &ABytes)
{
    QFile file(AFileName);
    // An ASSERT inside a void helper ends only the helper; the calling test carries on with the
    // failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ABytes);
}

// --- Saving into a list as it stands

struct TMRUSaveCase
{
    const char *Name;
    std::optional<QByteArray> Stored;  // the file before the save; none: no file
    QStringList Given;
    // True replaces the file's list with the given texts; false appends the texts the file lacks.
    bool ClearExisting;
    QByteArray Expected;  // the file after it
    friend void PrintTo(const TMRUSaveCase &c, std::ostream *os) { *os << c.Name; }
};

class MRUItemsSaveTest : public ::testing::TestWithParam<TMRUSaveCase>
{
};

TEST_P(MRUItemsSaveTest, TheFileKeepsItsLinesAndGetsTheNewTextsAppended)
{
    const TMRUSaveCase &c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TMRUItemsFileStore store(folder.path());
    // The file is the kind plus ".txt" directly inside the folder the store was made with.
    const QString fileName = store.FileName(QStringLiteral("Companies"));
    EXPECT_EQ(fileName, folder.path() + QStringLiteral("/Companies.txt"));
    if (c.Stored)
        WriteBytes(fileName, *c.Stored);

    // The store under test is local, so the manager and any registered store are not involved.
    store.SaveMRUItems(QStringLiteral("Companies"), c.Given, c.ClearExisting);

    EXPECT_EQ(ReadBytes(fileName), c.Expected);
}

// When "BETA" matches the stored "Beta" with case ignored, it is dropped and only Alpha is
// appended. In the same way, "gamma" repeats "Gamma" and the empty text is skipped. Kept lines
// keep their stored spelling, new lines follow in the order given, and every line ends in CRLF,
// even one read with a bare LF or no line end. In the UTF-16 case, "AB" matches the read "Ab", so
// nothing is added and the file is rewritten with the mark.
INSTANTIATE_TEST_SUITE_P(
    MRUItems, MRUItemsSaveTest,
    ::testing::Values(
        TMRUSaveCase{"SameNameInOtherCaseLeavesTheFileAsItWas", CUtf8Mark + "ACME Ltd\r\nZeta\r\n",
                     {QStringLiteral("acme ltd")}, false, CUtf8Mark + "ACME Ltd\r\nZeta\r\n"},
        TMRUSaveCase{"OnlyTheTextTheFileLacksIsAppendedAfterItsLines", CUtf8Mark + "Beta\r\n",
                     {QStringLiteral("Alpha"), QStringLiteral("BETA")}, false, CUtf8Mark + "Beta\r\nAlpha\r\n"},
        TMRUSaveCase{"TwiceTheSameNewTextIsAppendedOnce", CUtf8Mark + "Beta\r\n",
                     {QStringLiteral("Gamma"), QStringLiteral("gamma"), QString()}, false,
                     CUtf8Mark + "Beta\r\nGamma\r\n"},
        TMRUSaveCase{"WithoutAFileTheGivenTextsBecomeIt", std::nullopt,
                     {QStringLiteral("Zeta"), QStringLiteral("Alpha")}, false, CUtf8Mark + "Zeta\r\nAlpha\r\n"},
        TMRUSaveCase{"TheClearFlagReplacesTheList", CUtf8Mark + "Beta\r\nAlpha\r\n", {QStringLiteral("Gamma")}, true,
                     CUtf8Mark + "Gamma\r\n"},
        // The old file without a mark is read in the ANSI code page and
        // written back in UTF-8: nothing of it is lost.
        TMRUSaveCase{"AnAnsiFileIsKeptAndWrittenBackInUtf8", QByteArray("Caf\xE9 Noir\nBeta"),
                     {QString::fromUtf8("Ømega"), QStringLiteral("beta")}, false,
                     CUtf8Mark + QString::fromUtf8("Café Noir\r\nBeta\r\nØmega\r\n").toUtf8()},
        TMRUSaveCase{"AUtf16FileIsReadInItsEncoding", QByteArray("\xFF\xFE" "A\0b\0\r\0\n\0", 10),
                     {QStringLiteral("AB")}, false, CUtf8Mark + "Ab\r\n"}),
    [](const ::testing::TestParamInfo<TMRUSaveCase> &AInfo) { return std::string(AInfo.param.Name); });

// --- The program's store

class MRUItemsFileStoreTest : public AppFoldersTest
{
protected:
    void SetUp() override
    {
        AppFoldersTest::SetUp();
        // The manager's static calls below need a registered store; UnRegister in TearDown leaves
        // none for the next test.
        TMRUItemsFileStore::Register();
    }
    void TearDown() override
    {
        TMRUItemsFileStore::UnRegister();
        AppFoldersTest::TearDown();
    }
    // Where the registered store keeps a kind: the MRUItems folder under the user data folder.
    QString ListFile(const QString &AKind) const { return UserData() + QStringLiteral("MRUItems/") + AKind + ".txt"; }
};

TEST_F(MRUItemsFileStoreTest, AListIsKeptInTheUsersFolderAcrossARestart)
{
    // Non-Latin names check that texts pass through the file unchanged.
    const QString company = QString::fromUtf8("株式会社 北斗");
    const QString department = QString::fromUtf8("Отдел продаж");
    TMRUItemsManager::SaveMRUCompanies({company, QStringLiteral("Acme")});
    TMRUItemsManager::SaveMRUDepartments({department});
    EXPECT_EQ(ReadBytes(ListFile(QStringLiteral("Companies"))),
              CUtf8Mark + (company + QStringLiteral("\r\nAcme\r\n")).toUtf8());

    // The next run has a store of its own.
    TMRUItemsFileStore::UnRegister();
    // With no store registered, Load empties the list instead of leaving the old item in it.
    QStringList items{QStringLiteral("left over")};
    TMRUItemsManager::LoadMRUCompanies(items);
    EXPECT_TRUE(items.isEmpty());
    TMRUItemsFileStore::Register();

    TMRUItemsManager::LoadMRUCompanies(items);
    EXPECT_EQ(items, (QStringList{company, QStringLiteral("Acme")}));
    TMRUItemsManager::LoadMRUDepartments(items);
    EXPECT_EQ(items, QStringList{department});
    // A kind never saved loads as an empty list.
    TMRUItemsManager::LoadMRUSalutations(items);
    EXPECT_TRUE(items.isEmpty());
}

TEST_F(MRUItemsFileStoreTest, ContainsAndClearFollowTheFile)
{
    // Before any save there is no file; Contains is false and Clear does nothing and raises
    // nothing.
    EXPECT_FALSE(TMRUItemsManager::ContainsMRUItems(TMRUItemsManager::Locations));
    EXPECT_FALSE(QFile::exists(ListFile(QStringLiteral("Locations"))));
    EXPECT_NO_THROW(TMRUItemsManager::ClearMRUItems(TMRUItemsManager::Locations));

    // A list saved empty is no list of texts.
    TMRUItemsManager::SaveMRUItems(TMRUItemsManager::Locations, {}, true);
    EXPECT_TRUE(QFile::exists(ListFile(QStringLiteral("Locations"))));
    EXPECT_FALSE(TMRUItemsManager::ContainsMRUItems(TMRUItemsManager::Locations));

    TMRUItemsManager::SaveMRULocations({QStringLiteral("Room 4")});
    // A second kind is saved so that Clear can be seen to remove only its own list.
    TMRUItemsManager::SaveMRUSoundFiles({QStringLiteral("/usr/share/sounds/bell.oga")});
    EXPECT_TRUE(TMRUItemsManager::ContainsMRUItems(TMRUItemsManager::Locations));

    TMRUItemsManager::ClearMRUItems(TMRUItemsManager::Locations);
    EXPECT_FALSE(QFile::exists(ListFile(QStringLiteral("Locations"))));
    EXPECT_FALSE(TMRUItemsManager::ContainsMRUItems(TMRUItemsManager::Locations));
    // The sound-files list is untouched by clearing Locations.
    EXPECT_TRUE(TMRUItemsManager::ContainsMRUItems(TMRUItemsManager::SoundFiles));
}

TEST_F(MRUItemsFileStoreTest, AnUnreadableListLoadsEmptyAndAFailedWriteRaises)
{
    // Something that is no file stands where the list would be.
    QDir().mkpath(ListFile(QStringLiteral("FindTexts")));
    // Load still empties the list when the path cannot be read as a file.
    QStringList items{QStringLiteral("left over")};
    TMRUItemsManager::LoadMRUFindTexts(items);
    EXPECT_TRUE(items.isEmpty());
    EXPECT_FALSE(TMRUItemsManager::ContainsMRUItems(TMRUItemsManager::FindTexts));
    // With a folder in the file's place, Save raises EFCreateError, TrySave reports the same
    // failure as false, and Clear raises as well.
    EXPECT_THROW(TMRUItemsManager::SaveMRUFindTexts({QStringLiteral("invoice")}), EFCreateError);
    EXPECT_FALSE(TMRUItemsManager::TrySaveMRUItems(TMRUItemsManager::FindTexts, {QStringLiteral("invoice")}));
    EXPECT_THROW(TMRUItemsManager::ClearMRUItems(TMRUItemsManager::FindTexts), Exception);

    // A kind that would leave the folder is refused before any file is touched.
    EXPECT_THROW(TMRUItemsManager::SaveMRUItems(QStringLiteral("../Companies"), {QStringLiteral("x")}), Exception);
    // No Companies.txt appears one level up, so the kind was refused before anything was written.
    EXPECT_FALSE(QFile::exists(UserData() + QStringLiteral("Companies.txt")));
}

TEST(MRUItemsFileStoreFolderTest, AFolderThatCannotBeMadeFailsTheWrite)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A plain file stands where the store's parent folder would have to be created.
    WriteBytes(root.filePath(QStringLiteral("taken")), "a file");
    TMRUItemsFileStore blocked(root.filePath(QStringLiteral("taken/MRUItems")));
    EXPECT_THROW(blocked.SaveMRUItems(QStringLiteral("Servers"), {QStringLiteral("db.example.org")}, false),
                 EFCreateError);
    // The blocking file keeps its bytes, so the failed save did not write over it.
    EXPECT_EQ(ReadBytes(root.filePath(QStringLiteral("taken"))), QByteArray("a file"));
}

} // namespace
