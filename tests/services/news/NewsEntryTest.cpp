/*
 * Tests the news entry on its own. TkwNewsEntryMapper loads downloaded XML into a TkwNewsEntry,
 * and IsMatch checks it against the test context (version 3.6 on the test day). Other tests cover
 * the defaults, which byte strings are refused, and a save and load round trip. The last test has
 * TkwInlineNewsManager::CheckNews pick one stored item from News.ini, and removes ended or
 * unreadable items along the way.
 */
#include "tests/services/news/NewsTestSupport.h"

#include "platform/core/SafeSave.h"
#include "services/news/KwInlineNewsManager.h"
#include "services/news/KwLocalNewsIniFile.h"
#include "services/news/KwNewsEntry.h"
#include "services/news/KwNewsEntryMapper.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TMatchCase
{
    const char *Name;
    TNewsItemFixture Item;
    bool Matches;
};

class NewsEntryMatchTest : public ::testing::TestWithParam<TMatchCase>
{
};

// Each case loads its fixture as a downloaded item, which must succeed, and then compares IsMatch
// with the expected answer.
TEST_P(NewsEntryMatchTest, AppliesToTheProgramVersionAndDay)
{
    const TMatchCase &c = GetParam();
    TkwNewsEntry entry(NewsTestToday(), QString());
    ASSERT_TRUE(TkwNewsEntryMapper::LoadDownloaded(entry, c.Item.Xml()));
    EXPECT_EQ(entry.IsMatch(NewsTestContext()), c.Matches);
}

// MaxAppVer is an upper bound on major.minor: against 3.6, "3.6", "3.7" and "4.0" match, while
// "3.5" and "2.9" do not. A value that does not have exactly two parts, or whose major part is not
// a number, sets no bound.
TNewsItemFixture WithMaxAppVer(const char *AMaxAppVer)
{
    TNewsItemFixture item;
    item.MaxAppVer = QString::fromLatin1(AMaxAppVer);
    return item;
}

// The day window includes both ends: offsets (0, 3) and (-3, 0) match the test day, while (1, 3)
// and (-3, -1) do not.
TNewsItemFixture WithDays(int AStart, int AEnd)
{
    TNewsItemFixture item;
    item.StartOffset = AStart;
    item.EndOffset = AEnd;
    return item;
}

// The exclusion list is split at commas and compared without regard to case against the program
// name plus one more character. "Quelmarin-AddressBook2" excludes the program, the bare name does
// not, and empty or one-character items such as "q" are skipped.
TNewsItemFixture Excluding(const char *AProducts)
{
    TNewsItemFixture item;
    item.ExcludeProducts = QString::fromLatin1(AProducts);
    return item;
}

// The program is version 3.6.
const TMatchCase CMatchCases[] = {
    {"NoBound", {}, true},
    {"MaxSameVersion", WithMaxAppVer("3.6"), true},
    {"MaxLaterMinor", WithMaxAppVer("3.7"), true},
    {"MaxLaterMajor", WithMaxAppVer("4.0"), true},
    {"MaxEarlierMinor", WithMaxAppVer("3.5"), false},
    {"MaxEarlierMajor", WithMaxAppVer("2.9"), false},
    {"OnePartIsNoBound", WithMaxAppVer("3"), true},
    {"ThreePartsAreNoBound", WithMaxAppVer("3.5.1"), true},
    {"NonNumberMajorIsNoBound", WithMaxAppVer("x.1"), true},
    {"StartsToday", WithDays(0, 3), true},
    {"EndsToday", WithDays(-3, 0), true},
    {"StartsTomorrow", WithDays(1, 3), false},
    {"EndedYesterday", WithDays(-3, -1), false},
    {"ExcludedWithSuffixCharacter", Excluding("OtherApp1,Quelmarin-AddressBook2"), false},
    {"ExcludedNameNeedsItsSuffix", Excluding("quelmarin-addressbook"), true},
    {"ShortItemsIgnored", Excluding("q,,x"), true},
};

INSTANTIATE_TEST_SUITE_P(Cases, NewsEntryMatchTest, ::testing::ValuesIn(CMatchCases),
                         [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST(NewsEntryTest, DefaultsAndDownloadedItemsThatDoNotRead)
{
    TkwNewsEntry entry(NewsTestToday(), QString());
    EXPECT_EQ(entry.GetID(), 2026061501);
    // A new entry has no date window and no product list, so it relates to any product. Once a
    // list is set, only a whole item matches, so "Tw" does not match "Two".
    EXPECT_FALSE(entry.HasDateWindow());
    EXPECT_TRUE(entry.RelatesToProduct(QStringLiteral("Any")));
    entry.FRelatedProducts = QStringLiteral("One,Two");
    EXPECT_TRUE(entry.RelatesToProduct(QStringLiteral("Two")));
    EXPECT_FALSE(entry.RelatesToProduct(QStringLiteral("Tw")));

    // Each of these must fail to load: an empty body, an HTML error page, a cut-off tag, binary
    // garbage, and a well-formed item that has no dates.
    const QByteArray notItems[] = {
        "", "<html><body>Not found</body></html>", "<TkwNewsEntry ID=\"5\"", "garbage \x01\x02",
        // An item without dates would never be shown nor removed.
        "<TkwNewsEntry ID=\"5\" Title=\"No dates\"/>",
    };
    for (const QByteArray &bytes : notItems)
    {
        TkwNewsEntry item(NewsTestToday(), QString());
        EXPECT_FALSE(TkwNewsEntryMapper::LoadDownloaded(item, bytes)) << bytes.constData();
    }
}

// The content's &#10; must survive as a real line break through Save and Load, together with the
// news kind ("1" reads as nkProductUpgrade) and the start date, which is one day before the test
// day.
TEST(NewsEntryTest, ContentKeepsLineBreaksThroughTheStoredFile)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("8.xml"));
    TkwNewsEntry entry(NewsTestToday(), QString());
    ASSERT_TRUE(TkwNewsEntryMapper::LoadDownloaded(entry, TNewsItemFixture().Xml()));
    TkwNewsEntryMapper::Save(entry, file);
    TkwNewsEntry loaded(NewsTestToday(), QString());
    TkwNewsEntryMapper::Load(loaded, file);
    EXPECT_EQ(loaded.GetContent(), QStringLiteral("Line one\nLine two"));
    EXPECT_EQ(loaded.FNewsKind, TkwNewsEntry::nkProductUpgrade);
    EXPECT_EQ(loaded.FStartDate, NewsTestToday() - 1);
}

// Stored items in file order: an ended one, a future one, a broken file, a
// current one and one after it.
TEST(InlineNewsTest, PicksTheFirstCurrentItemAndForgetsEndedOnes)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    TkwLocalNewsIniFile index(folder);
    index.SetLatestRemoteNewsID(9);
    // Writes the item's file and adds it to News.ini with its window turned into real days, in
    // call order, which is the file order CheckNews walks.
    const auto store = [&](const TNewsItemFixture &AItem) {
        TSafeSave::WriteFile(index.ItemFile(AItem.ID), AItem.Xml());
        index.AddItem(AItem.ID, NewsTestToday() + AItem.StartOffset, NewsTestToday() + AItem.EndOffset);
    };
    TNewsItemFixture ended = WithDays(-9, -1);
    ended.ID = 5;
    TNewsItemFixture future = WithDays(2, 9);
    future.ID = 6;
    TNewsItemFixture current;
    current.ID = 8;
    TNewsItemFixture later;
    later.ID = 9;
    store(ended);
    store(future);
    // Item 7 is listed as current but its file does not parse, so CheckNews must drop both the
    // entry and the file.
    index.AddItem(7, NewsTestToday() - 1, NewsTestToday() + 1);
    TSafeSave::WriteFile(index.ItemFile(7), "<broken");
    store(current);
    store(later);

    // Walking in order: 5 has ended and is removed, 6 has not started and is kept, 7 is unreadable
    // and removed, and 8 is the first current item, so it is returned; 9 is never reached.
    IkwNewsEntryPtr news = TkwInlineNewsManager::CheckNews(folder, NewsTestContext());
    ASSERT_TRUE(news);
    EXPECT_EQ(news->GetID(), 8);
    EXPECT_EQ(news->GetTitle(), QStringLiteral("Spring update"));

    QList<int> ids;
    for (const auto &item : index.Items())
        ids.append(item.ID);
    EXPECT_EQ(ids, (QList<int>{6, 8, 9}));
    EXPECT_FALSE(QFile::exists(index.ItemFile(5)));
    EXPECT_FALSE(QFile::exists(index.ItemFile(7)));
    EXPECT_TRUE(QFile::exists(index.ItemFile(6)));
    // CheckNews never changes the latest remote ID.
    EXPECT_EQ(index.LatestRemoteNewsID(), 9);

    // Marking 8 read removes it, so the next check returns 9 and 8's file is gone.
    news->MarkAsReaded();
    news = TkwInlineNewsManager::CheckNews(folder, NewsTestContext());
    ASSERT_TRUE(news);
    EXPECT_EQ(news->GetID(), 9);
    EXPECT_FALSE(QFile::exists(index.ItemFile(8)));
}

} // namespace
