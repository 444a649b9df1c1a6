/*
 * Checks how TAffiliate reads partner addresses from a links file beside the test program: where
 * that file lives, that a missing file gives empty addresses, and that section and key names match
 * regardless of case. Each test writes the file itself, and the fixture deletes it afterwards.
 */
#include "foundation/app/Affiliate.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

// Writes the links file beside the test program for one test.
class AffiliateTest : public ::testing::Test
{
protected:
    // Deleting after every test keeps one test's file out of the next one.
    void TearDown() override { QFile::remove(TAffiliate::LinksFile()); }

    static void WriteLinks(const QByteArray &AText)
    {
        QFile file(TAffiliate::LinksFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AText);
    }
};

} // namespace

TEST_F(AffiliateTest, LinksFileLiesBesideTheProgram)
{
    EXPECT_EQ(TAffiliate::LinksFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/Links.ini"));
}

TEST_F(AffiliateTest, WithoutTheFileBothAddressesAreEmpty)
{
    QFile::remove(TAffiliate::LinksFile());
    EXPECT_EQ(TAffiliate::NewsInfoURL(), QString());
    EXPECT_EQ(TAffiliate::AdInfoURL(), QString());
}

TEST_F(AffiliateTest, ReadsBothKeysOfSectionGeneral)
{
    WriteLinks("[General]\r\nNewsInfoURL=http://partner.example/news.txt\r\n");
    EXPECT_EQ(TAffiliate::NewsInfoURL(), QStringLiteral("http://partner.example/news.txt"));
    EXPECT_EQ(TAffiliate::AdInfoURL(), QString());
    // This overwrites the first file, and AdInfoURL then sees the new text, so the file is read
    // again on each call; a lower-case section and key with spaces around "=" still match.
    WriteLinks("[general]\nadinfourl = http://partner.example/ad.txt\n");
    EXPECT_EQ(TAffiliate::AdInfoURL(), QStringLiteral("http://partner.example/ad.txt"));
}
