/*
 * Checks that the recent-files list puts each added file first, drops an earlier copy of it, and
 * trims itself to its maximum count.
 */
#include "foundation/options/RecentFilesList.h"

#include <gtest/gtest.h>

TEST(RecentFilesList, AddsAtTheTopWithoutDuplicatesUpToTheMaximum)
{
    TRecentFilesList list;
    list.SetMaxCount(3);
    for (const char *file : {"/a", "/b", "/c", "/b", "/d"})
        list.Add(QString::fromLatin1(file));
    // Adding "/b" again moves it up instead of adding it twice, and "/d" then pushes the oldest,
    // "/a", out of three places.
    EXPECT_EQ(list.Files(), QStringList({"/d", "/b", "/c"}));
    EXPECT_EQ(list.Item(0), QStringLiteral("/d"));
    list.SetMaxCount(1);
    EXPECT_EQ(list.Files(), QStringList({"/d"}));
    list.Remove(QStringLiteral("/d"));
    EXPECT_EQ(list.Count(), 0);
}
