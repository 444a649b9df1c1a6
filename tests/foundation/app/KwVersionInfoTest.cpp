/*
 * Tests TkwVersionInfo, which reports the names and version numbers stored in a program file.
 * Three ways of naming the program must all report the build constants: an empty name, a path that
 * does not exist, and the running program's own path. An unrelated file must report empty names
 * and zero numbers. The static helpers GetProductName and GetFileBuildVer must agree with an
 * instance built on the same name.
 */
#include "foundation/app/KwVersionInfo.h"

#include "foundation/app/KwVersionConstants.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {
struct TProgramFileCase
{
    const char *Name;
    // A function rather than a string, so the application path is read when the test runs, not
    // when the cases are built.
    QString (*File)();
    friend void PrintTo(const TProgramFileCase &c, std::ostream *os) { *os << c.Name; }
};

class KwVersionInfoProgramTest : public ::testing::TestWithParam<TProgramFileCase>
{
};
} // namespace

TEST_P(KwVersionInfoProgramTest, ProgramsOwnFileAnswersTheBuildConstants)
{
    // An empty name and a missing file both fall back to the program's own information, so all
    // three cases expect the same answers.
    const TkwVersionInfo info(GetParam().File());
    const TkwVersionConstants &constants = TkwVersionConstants::Program();
    ASSERT_TRUE(info.VersionInfoAvailable());
    EXPECT_EQ(info.ProductName(), QStringLiteral("Quelmarin Address Book"));
    EXPECT_EQ(info.CompanyName(), QStringLiteral("Quelmarin Software"));
    EXPECT_EQ(info.OriginalFilename(), QStringLiteral("quelmarin-addressbook"));
    EXPECT_TRUE(info.Copyright().startsWith(QStringLiteral("Copyright (C) ")));
    EXPECT_EQ(info.FileMajorVer(), constants.MajorVer);
    EXPECT_EQ(info.FileMinorVer(), constants.MinorVer);
    EXPECT_EQ(info.FileReleaseVer(), constants.ReleaseVer);
    EXPECT_EQ(info.FileBuildVer(), constants.BuildVer);
    EXPECT_EQ(info.ProductMajorVer(), constants.MajorVer);
    EXPECT_EQ(info.ProductBuildVer(), constants.BuildVer);
    const QString dotted = QStringLiteral("%1.%2.%3.%4")
                               .arg(constants.MajorVer)
                               .arg(constants.MinorVer)
                               .arg(constants.ReleaseVer)
                               .arg(constants.BuildVer);
    EXPECT_EQ(info.FileVersion(), dotted);
    EXPECT_EQ(info.ProductVersion(), dotted);
    EXPECT_EQ(info.FormattedFileVersion(), info.FormattedProductVersion());
    // The formatted version ends with the build number in parentheses, and the file and product
    // forms are the same.
    EXPECT_TRUE(info.FormattedFileVersion().endsWith(QStringLiteral("(Build %1)").arg(constants.BuildVer)));
    // Key lookup ignores case, so "productname" finds ProductName. A key the file lacks, such as
    // PrivateBuild, gives an empty string.
    EXPECT_EQ(info.GetCustomKeyValue(QStringLiteral("productname")), info.ProductName());
    EXPECT_EQ(info.GetCustomKeyValue(QStringLiteral("PrivateBuild")), QString());
    EXPECT_EQ(TkwVersionInfo::GetProductName(GetParam().File()), info.ProductName());
    EXPECT_EQ(TkwVersionInfo::GetFileBuildVer(GetParam().File()), constants.BuildVer);
}

INSTANTIATE_TEST_SUITE_P(
    KwVersionInfo, KwVersionInfoProgramTest,
    ::testing::Values(
        TProgramFileCase{"EmptyName", [] { return QString(); }},
        TProgramFileCase{"MissingFile", [] { return QStringLiteral("/nonexistent/folder/program"); }},
        TProgramFileCase{"ProgramFilePath", [] { return QCoreApplication::applicationFilePath(); }}),
    [](const ::testing::TestParamInfo<TProgramFileCase> &info) { return std::string(info.param.Name); });

TEST(KwVersionInfo, AnotherFileHasNoVersionInformation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("other-program"));
    // Creates an empty file, so the path exists but holds no version information and no fallback
    // to the program applies.
    QFile(file).open(QIODevice::WriteOnly);
    const TkwVersionInfo info(file);
    EXPECT_FALSE(info.VersionInfoAvailable());
    // Every part is expected to be zero, so their sum must be zero.
    EXPECT_EQ(info.FileMajorVer() + info.FileMinorVer() + info.FileReleaseVer() + info.FileBuildVer(), 0);
    EXPECT_EQ(info.ProductMajorVer() + info.ProductBuildVer(), 0);
    EXPECT_EQ(info.ProductName(), QString());
    EXPECT_EQ(info.CompanyName(), QString());
    EXPECT_EQ(info.GetCustomKeyValue(QStringLiteral("ProductName")), QString());
    // With zero versions, the formatted text shows major.minor and then the build in parentheses.
    EXPECT_EQ(info.FormattedFileVersion(), QStringLiteral("0.0 (Build 0)"));
    EXPECT_EQ(TkwVersionInfo::GetProductName(file), QString());
    EXPECT_EQ(TkwVersionInfo::GetFileBuildVer(file), 0);
}
