#include "calendar/events/DeletedEventItems.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "tests/support/TestText.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

namespace {

// The default locale for a test's lifetime.
class TLocaleScope
{
public:
    explicit TLocaleScope(const QLocale &ALocale) : FOld(QLocale()) { QLocale::setDefault(ALocale); }
    ~TLocaleScope() { QLocale::setDefault(FOld); }

private:
    QLocale FOld;
};

const TDateTime CMonday9 = 45000.375;           // a Monday, 09:00
const TDateTime CTuesday9 = CMonday9 + 1;
const TDateTime COneMSec = 1.0 / (24.0 * 60 * 60 * 1000);

} // namespace

TEST(DeletedEventItemsTest, DeletingTwiceStoresOnceAndUndeletingWhatIsMissingChangesNothing)
{
    TDeletedEventItems items;
    EXPECT_FALSE(items.GetModified());
    items.DeleteItem(CMonday9);
    EXPECT_TRUE(items.GetModified());
    items.DeleteItem(CTuesday9);
    // Within the same millisecond counts as the same occurrence.
    items.DeleteItem(CMonday9 + COneMSec / 4);
    ASSERT_EQ(items.GetCount(), 2);
    EXPECT_DOUBLE_EQ(items.GetItem(0), CMonday9);
    EXPECT_DOUBLE_EQ(items.GetItem(1), CTuesday9);
    EXPECT_TRUE(items.ItemDeleted(CTuesday9));
    EXPECT_FALSE(items.ItemDeleted(CTuesday9 + 2 * COneMSec));
    EXPECT_THROW(items.GetItem(2), EArgumentOutOfRangeException);

    // A list read from its text is not modified; undeleting a time it does
    // not hold leaves it so, undeleting one it holds keeps the order of the rest.
    TDeletedEventItems stored(items.GetAsString());
    EXPECT_FALSE(stored.GetModified());
    stored.UnDeleteItem(CMonday9 + 7);
    EXPECT_FALSE(stored.GetModified());
    stored.DeleteItem(CMonday9 + 7);
    stored.SetAsString(stored.GetAsString());
    EXPECT_FALSE(stored.GetModified());
    stored.UnDeleteItem(CTuesday9);
    EXPECT_TRUE(stored.GetModified());
    ASSERT_EQ(stored.GetCount(), 2);
    EXPECT_DOUBLE_EQ(stored.GetItem(0), CMonday9);
    EXPECT_DOUBLE_EQ(stored.GetItem(1), CMonday9 + 7);
}

TEST(DeletedEventItemsTest, ClearingMarksOnlyAListThatHeldTimes)
{
    TDeletedEventItems empty;
    empty.Clear();
    EXPECT_FALSE(empty.GetModified());
    EXPECT_EQ(empty.GetAsString(), QString());

    TDeletedEventItems items(QStringLiteral("45000.375"));
    items.Clear();
    EXPECT_TRUE(items.GetModified());
    EXPECT_EQ(items.GetCount(), 0);
    EXPECT_EQ(items.GetAsString(), QString());
}

TEST(DeletedEventItemsTest, TheTextIsWrittenWithAPointUnderEveryLocaleAndReadWithEitherSeparator)
{
    {
        TLocaleScope german{QLocale(QLocale::German, QLocale::Germany)};
        TDeletedEventItems items;
        items.DeleteItem(45000.5);
        items.DeleteItem(45001.5);
        items.DeleteItem(45002.0);
        EXPECT_EQ(items.GetAsString(), S("45000.5\r\n45001.5\r\n45002"));
        // A text the older program wrote under this locale.
        const TDeletedEventItems written(QStringLiteral("45000,5\r\n45001,5"));
        ASSERT_EQ(written.GetCount(), 2);
        EXPECT_DOUBLE_EQ(written.GetItem(0), 45000.5);
        EXPECT_DOUBLE_EQ(written.GetItem(1), 45001.5);
        const TDeletedEventItems ours(items.GetAsString());
        ASSERT_EQ(ours.GetCount(), 3);
        EXPECT_DOUBLE_EQ(ours.GetItem(1), 45001.5);
    }
    TLocaleScope english{QLocale(QLocale::English, QLocale::UnitedStates)};
    const TDeletedEventItems written(QStringLiteral("45000,5\r\n45001,5"));
    ASSERT_EQ(written.GetCount(), 2);
    EXPECT_DOUBLE_EQ(written.GetItem(0), 45000.5);
    EXPECT_DOUBLE_EQ(written.GetItem(1), 45001.5);
    // Times far ahead are written with an exponent; they read back too.
    TDeletedEventItems far;
    far.DeleteItem(100000.0);
    const TDeletedEventItems farRead(far.GetAsString());
    ASSERT_EQ(farRead.GetCount(), 1);
    EXPECT_DOUBLE_EQ(farRead.GetItem(0), 100000.0);
    // A time of day that is no short decimal comes back to the millisecond.
    TDeletedEventItems odd;
    odd.DeleteItem(45000.0 + 9.5 / 24);
    EXPECT_TRUE(TDeletedEventItems(odd.GetAsString()).ItemDeleted(45000.0 + 9.5 / 24));
}

TEST(DeletedEventItemsTest, LinesThatAreNoNumbersStandForZeroAndBlankLinesForNothing)
{
    const TDeletedEventItems items(QStringLiteral("45000.5\r\nnot a time\r\n\r\n45001,5\n 45002.25 \r\n"));
    ASSERT_EQ(items.GetCount(), 4);
    EXPECT_DOUBLE_EQ(items.GetItem(0), 45000.5);
    EXPECT_DOUBLE_EQ(items.GetItem(1), 0.0);
    EXPECT_DOUBLE_EQ(items.GetItem(2), 45001.5);
    EXPECT_DOUBLE_EQ(items.GetItem(3), 45002.25);
    EXPECT_FALSE(items.ItemDeleted(45000.0));
}
