#include "datafile/services/CalendarServices.h"

#include <gtest/gtest.h>

namespace
{
// Nothing in this test program registers the calendar layer: every test
// starts and ends without a provider.
class CalendarServicesTest : public ::testing::Test
{
protected:
    void SetUp() override { TCalendarServices::Register({}); }
    void TearDown() override { TCalendarServices::Register({}); }
};
} // namespace

TEST_F(CalendarServicesTest, NothingRegisteredKnowsNoCalendars)
{
    EXPECT_FALSE(TCalendarServices::IsRegistered());
    EXPECT_TRUE(TCalendarServices::KnownCalendars().isEmpty());
}

TEST_F(CalendarServicesTest, RegisteredProviderAnswersInItsOrderAndCanBeWithdrawn)
{
    const QUuid first = QUuid::fromString(QStringLiteral("{18BDB340-2564-4BF5-8C92-B18201693949}"));
    const QUuid second = QUuid::fromString(QStringLiteral("{F4507597-E5E4-434A-AF5A-7507613FEF82}"));
    int calls = 0;
    TCalendarServices::Register([&] {
        ++calls;
        return QList<TCalendarInfo>{{first, QStringLiteral("One"), true}, {second, QStringLiteral("Two"), false}};
    });
    ASSERT_TRUE(TCalendarServices::IsRegistered());
    const QList<TCalendarInfo> known = TCalendarServices::KnownCalendars();
    ASSERT_EQ(known.size(), 2);
    EXPECT_EQ(known[0].GUID, first);
    EXPECT_EQ(known[0].Name, QStringLiteral("One"));
    EXPECT_TRUE(known[0].IsGregorian);
    EXPECT_EQ(known[1].GUID, second);
    EXPECT_FALSE(known[1].IsGregorian);
    // Asked each time, so a provider sees the registry as it is then.
    TCalendarServices::KnownCalendars();
    EXPECT_EQ(calls, 2);

    TCalendarServices::Register({});
    EXPECT_FALSE(TCalendarServices::IsRegistered());
    EXPECT_TRUE(TCalendarServices::KnownCalendars().isEmpty());
}
