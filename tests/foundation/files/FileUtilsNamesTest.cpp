/*
 * Tests the file-name helpers on plain strings and, where existing files matter, inside a
 * QTemporaryDir. Parameterized tables cover stripping a date suffix, taking a name without its
 * folder and last extension, and telling relative paths from rooted ones, with each case named
 * through PrintTo and CaseName. GetUniqueFileName is checked against files made with PutBytes,
 * including a folder, a dangling link and a hidden name, and against the NAME_MAX byte limit on
 * UTF-8 names.
 */
#include "tests/foundation/files/FileUtilsTestSupport.h"
#include "tests/support/TestText.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <climits>

using namespace FileUtilsTest;

namespace {
// Input and expected output of a string-to-string helper; PrintTo shows only Name in failure
// messages.
struct TNameCase
{
    const char *Name;
    const char *Input;
    const char *Expected;
    friend void PrintTo(const TNameCase &c, std::ostream *os) { *os << c.Name; }
};

class FileUtilsExcludeDateTimeInfo : public ::testing::TestWithParam<TNameCase>
{
};
class FileUtilsExtractFileNameOnly : public ::testing::TestWithParam<TNameCase>
{
};

struct TRelativeCase
{
    const char *Name;
    const char *Input;
    bool Expected;
    friend void PrintTo(const TRelativeCase &c, std::ostream *os) { *os << c.Name; }
};

class FileUtilsIsRelativePathFileName : public ::testing::TestWithParam<TRelativeCase>
{
};
} // namespace

TEST_P(FileUtilsExcludeDateTimeInfo, Cases)
{
    EXPECT_EQ(TFileUtils::ExcludeDateTimeInfo(S(GetParam().Input)), S(GetParam().Expected));
}

// A suffix is removed only when the last dash of the file name is followed by 6 or 8 digits,
// optionally one blank and 6 more digits, and then the extension or the end. Anything else, such
// as four digits, a letter, two blanks or a dash that starts the name, leaves the name unchanged.
INSTANTIATE_TEST_SUITE_P(
    FileUtils, FileUtilsExcludeDateTimeInfo,
    ::testing::Values(
        TNameCase{"SixDigitDate", "/data/Backup-250131.fdb", "/data/Backup.fdb"},
        TNameCase{"EightDigitDate", "/data/Backup-20250131.fdb", "/data/Backup.fdb"},
        TNameCase{"DateAndTime", "/data/Backup-250131 235959.fdb", "/data/Backup.fdb"},
        TNameCase{"OnlyTheLastDashCounts", "my-own-file-250131.txt", "my-own-file.txt"},
        TNameCase{"NoExtension", "/data/x-250131", "/data/x"},
        TNameCase{"DotInFolder", "/a.b/x-250131", "/a.b/x"},
        TNameCase{"HiddenName", "/data/.cfg-250131", "/data/.cfg"},
        TNameCase{"FourDigits", "/data/x-2501.txt", "/data/x-2501.txt"},
        TNameCase{"SevenDigits", "/data/x-2501311.txt", "/data/x-2501311.txt"},
        TNameCase{"Letters", "/data/x-25013a.txt", "/data/x-25013a.txt"},
        TNameCase{"DashFirst", "/data/-250131.txt", "/data/-250131.txt"},
        TNameCase{"NoDash", "/data/plain.txt", "/data/plain.txt"},
        TNameCase{"ShortTime", "x-250131 23595.txt", "x-250131 23595.txt"},
        TNameCase{"EightDigitTime", "x-250131 23595900.txt", "x-250131 23595900.txt"},
        TNameCase{"ThreePieces", "x-250131 235959 1.txt", "x-250131 235959 1.txt"},
        TNameCase{"TwoBlanks", "x-250131  235959.txt", "x-250131  235959.txt"},
        TNameCase{"DashBeforeExtensionOnly", "x-.txt", "x-.txt"},
        TNameCase{"DashInFolderOnly", "/a-250131/file.txt", "/a-250131/file.txt"},
        TNameCase{"Empty", "", ""}),
    CaseName);

TEST(FileUtilsNames, AppendDateInfoReplacesAnExistingSuffix)
{
    const QDateTime moment(QDate(2025, 1, 31), QTime(9, 5, 7));
    // The suffix is the date as yyMMdd, and with the time flag a blank and the time as HHmmss: 31
    // January 2025 09:05:07 gives -250131 090507.
    EXPECT_EQ(TFileUtils::AppendDateTimeInfoToFileName(S("/d/Backup.fdb"), moment, false),
              S("/d/Backup-250131.fdb"));
    EXPECT_EQ(TFileUtils::AppendDateTimeInfoToFileName(S("/d/Backup.fdb"), moment, true),
              S("/d/Backup-250131 090507.fdb"));
    // An old suffix, short or long, is dropped first, so a name never ends up with two.
    EXPECT_EQ(TFileUtils::AppendDateTimeInfoToFileName(S("/d/Backup-240101 120000.fdb"), moment, false),
              S("/d/Backup-250131.fdb"));
    EXPECT_EQ(TFileUtils::AppendDateTimeInfoToFileName(S("/d/Backup-20240101.fdb"), moment, true),
              S("/d/Backup-250131 090507.fdb"));
    EXPECT_EQ(TFileUtils::AppendDateTimeInfoToFileName(S("notes"), moment, false), S("notes-250131"));

    // Today's suffix is built with the same yyMMdd pattern so it can be compared.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    EXPECT_EQ(TFileUtils::AppendCurrentDateInfoToFileName(S("/d/a-200101.fdb")),
              S("/d/a-") + today + S(".fdb"));
    const QString withTime = TFileUtils::AppendCurrentDateTimeInfoToFileName(S("/d/a.fdb"));
    // The current time is not known beforehand, so only the shape is checked: six digits, a blank,
    // six digits.
    EXPECT_TRUE(QRegularExpression(S("^/d/a-\\d{6} \\d{6}\\.fdb$")).match(withTime).hasMatch())
        << withTime.toStdString();
}

TEST_P(FileUtilsExtractFileNameOnly, Cases)
{
    EXPECT_EQ(TFileUtils::ExtractFileNameOnly(S(GetParam().Input)), S(GetParam().Expected));
}

// Only the last extension is cut, and a leading dot belongs to the name, so .profile stays whole;
// a path ending in a slash has no name.
INSTANTIATE_TEST_SUITE_P(FileUtils, FileUtilsExtractFileNameOnly,
                         ::testing::Values(TNameCase{"LastExtensionOnly", "/a/b/name.tar.gz", "name.tar"},
                                           TNameCase{"NoFolder", "name.txt", "name"},
                                           TNameCase{"NoExtension", "name", "name"},
                                           TNameCase{"DotInFolder", "/a.b/c", "c"},
                                           TNameCase{"HiddenFile", "/home/u/.profile", ".profile"},
                                           TNameCase{"HiddenWithExtension", ".cfg.ini", ".cfg"},
                                           TNameCase{"Folder", "/a/b/", ""}),
                         CaseName);

TEST_P(FileUtilsIsRelativePathFileName, Cases)
{
    EXPECT_EQ(TFileUtils::IsRelativePathFileName(S(GetParam().Input)), GetParam().Expected);
}

// Only a leading slash, a drive letter with a colon, or a double backslash makes a path rooted. A
// single backslash, an empty string and ../ all count as relative.
INSTANTIATE_TEST_SUITE_P(
    FileUtils, FileUtilsIsRelativePathFileName,
    ::testing::Values(TRelativeCase{"FolderName", "Data", true}, TRelativeCase{"SingleBackslash", "\\", true},
                      TRelativeCase{"FileName", "file.fdb", true},
                      TRelativeCase{"SubFolder", "sub/file.fdb", true},
                      TRelativeCase{"DotDot", "../file.fdb", true}, TRelativeCase{"Empty", "", true},
                      TRelativeCase{"RootedPath", "/home/u/file.fdb", false},
                      TRelativeCase{"Root", "/", false},
                      TRelativeCase{"DriveLetter", "C:\\Data\\file.fdb", false},
                      TRelativeCase{"NetworkShare", "\\\\server\\share\\file.fdb", false}),
    CaseName);

TEST(FileUtilsNames, GetFullPathFileName)
{
    const QString current = QDir::currentPath();
    // A relative path is taken from the current folder, and its . and .. segments and doubled
    // slashes are folded.
    EXPECT_EQ(TFileUtils::GetFullPathFileName(S("a/../b/file.txt")), current + S("/b/file.txt"));
    EXPECT_EQ(TFileUtils::GetFullPathFileName(S("/x/./y//z.txt")), S("/x/y/z.txt"));
    // A trailing slash is kept.
    EXPECT_EQ(TFileUtils::GetFullPathFileName(S("/x/y/")), S("/x/y/"));
    EXPECT_EQ(TFileUtils::GetFullPathFileName(QString()), QString());
    // A result longer than PATH_MAX gives an empty string, as does empty input.
    EXPECT_EQ(TFileUtils::GetFullPathFileName(S("/") + QString(PATH_MAX, QLatin1Char('a'))), QString());
}

TEST(FileUtilsNames, GetUniqueFileName)
{
    QTemporaryDir dir;
    const auto path = [&](const char *AName) { return dir.filePath(S(AName)); };

    EXPECT_EQ(TFileUtils::GetUniqueFileName(path("x.txt")), path("x.txt")) << "free name";
    PutBytes(path("x.txt"), "");
    // A taken name gets [1] before the extension.
    EXPECT_EQ(TFileUtils::GetUniqueFileName(path("x.txt")), path("x[1].txt"));
    PutBytes(path("x[1].txt"), "");
    // With x.txt and x[1].txt taken, an existing [n] is dropped and counting restarts at 1, so
    // x[2].txt is answered unchanged.
    EXPECT_EQ(TFileUtils::GetUniqueFileName(path("x[2].txt")), path("x[2].txt"))
        << "suffix dropped, then counted again from 1";
    PutBytes(path("x[2].txt"), "");
    EXPECT_EQ(TFileUtils::GetUniqueFileName(path("x[2].txt")), path("x[3].txt"));
    // The bare name y.txt is free, so it is answered even though [7] was given.
    EXPECT_EQ(TFileUtils::GetUniqueFileName(path("y[7].txt")), path("y.txt"))
        << "a free bare name wins over the given suffix";
    // [a] is not a number, so it stays part of the name.
    EXPECT_EQ(TFileUtils::GetUniqueFileName(path("x[a].txt")), path("x[a].txt"));

    PutBytes(path("[2].txt"), "");
    // [2].txt starts with its bracket, so that bracket is not taken as a suffix and [1] is added
    // after it.
    EXPECT_EQ(TFileUtils::GetUniqueFileName(path("[2].txt")), path("[2][1].txt"))
        << "a name that starts with its bracket keeps it";
    ASSERT_TRUE(QDir(dir.path()).mkdir(S("folder")));
    // A folder counts as taken, and it has no extension, so [1] goes at the end.
    EXPECT_EQ(TFileUtils::GetUniqueFileName(path("folder")), path("folder[1]"));
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling.lnk")));
    // A link whose target is missing still occupies its name.
    EXPECT_EQ(TFileUtils::GetUniqueFileName(path("dangling.lnk")), path("dangling[1].lnk"));
    PutBytes(path(".hidden"), "");
    // .hidden is all name and no extension, so [1] goes at the end.
    EXPECT_EQ(TFileUtils::GetUniqueFileName(path(".hidden")), path(".hidden[1]"));
}

// Every name answered can be made: at most NAME_MAX bytes of UTF-8, the name
// part shortened at a character boundary, the extension kept.
TEST(FileUtilsNames, GetUniqueFileNameStaysWithinTheNameLimit)
{
    QTemporaryDir dir;
    // Counts the bytes of the encoded file name alone, the length that NAME_MAX limits.
    const auto bytes = [](const QString &AFile) { return QFile::encodeName(QFileInfo(AFile).fileName()).size(); };
    // Creating the file shows that the file system accepts the name.
    const auto canMake = [](const QString &AFile) {
        QFile file(AFile);
        const bool made = file.open(QIODevice::WriteOnly);
        file.close();
        return made;
    };
    const QString e = QString(QChar(0x00E9));               // two bytes
    const QString accented = QStringLiteral("e\u0301");     // a letter and its accent
    struct TCase
    {
        QString Name;
        QString ExpectedCopy;
    } cases[] = {
        {QString(251, QLatin1Char('a')) + S(".txt"), QString(248, QLatin1Char('a')) + S("[1].txt")},
        {S("a") + e.repeated(125) + S(".pdf"), S("a") + e.repeated(123) + S("[1].pdf")},
        {accented.repeated(83) + S(".doc"), accented.repeated(82) + S("[1].doc")},
        {S("noext") + QString(250, QLatin1Char('b')), S("noext") + QString(247, QLatin1Char('b')) + S("[1]")},
    };
    // Under a 255-byte limit the first original is exactly full, so [1] forces 3 bytes off the
    // name part: 251 a's become 248. Each é is two bytes, so two of them go. An e with its
    // combining accent is three bytes and is cut as one character, not split.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        const QString original = dir.filePath(c.Name);
        ASSERT_LE(bytes(original), NAME_MAX);
        EXPECT_EQ(TFileUtils::GetUniqueFileName(original), original);
        ASSERT_TRUE(canMake(original));
        const QString copy = TFileUtils::GetUniqueFileName(original);
        EXPECT_EQ(QFileInfo(copy).fileName(), c.ExpectedCopy);
        EXPECT_LE(bytes(copy), NAME_MAX);
        EXPECT_TRUE(canMake(copy));
        // The copy was created by canMake just above, so the next free answer moves to [2].
        EXPECT_EQ(TFileUtils::GetUniqueFileName(original), dir.filePath(c.ExpectedCopy).replace(S("[1]"), S("[2]")));
    }

    // A name longer than the file system takes (as a data file made on
    // another system may hold) is shortened before it is used at all.
    const QString chinese = dir.filePath(QString(100, QChar(0x6587)) + S(".txt"));  // 304 bytes
    // 100 three-byte characters plus .txt is 304 bytes. Under a 255-byte limit, 83 characters (249
    // bytes) plus .txt fit, while 84 would not.
    const QString shortened = TFileUtils::GetUniqueFileName(chinese);
    EXPECT_EQ(QFileInfo(shortened).fileName(), QString(83, QChar(0x6587)) + S(".txt"));
    EXPECT_TRUE(canMake(shortened));
    // An extension that leaves no room for a name is shortened with it.
    const QString longExt = dir.filePath(S("x.") + QString(260, QLatin1Char('y')));
    // The name and the overlong extension are cut together to exactly NAME_MAX bytes.
    EXPECT_EQ(bytes(TFileUtils::GetUniqueFileName(longExt)), NAME_MAX);
}
