#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

struct TDateCase
{
    const char *Name;
    int Year, Month, Day;
    double Value;
    friend void PrintTo(const TDateCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class DateTimeEncode : public ::testing::TestWithParam<TDateCase>
{
};

TEST_P(DateTimeEncode, EncodesAndDecodes)
{
    const TDateCase &c = GetParam();
    EXPECT_DOUBLE_EQ(TDateTimeConv::EncodeDate(c.Year, c.Month, c.Day), c.Value);
    int y, m, d;
    TDateTimeConv::DecodeDate(c.Value, y, m, d);
    EXPECT_EQ(y, c.Year);
    EXPECT_EQ(m, c.Month);
    EXPECT_EQ(d, c.Day);
}

INSTANTIATE_TEST_SUITE_P(Days, DateTimeEncode,
                         ::testing::Values(TDateCase{"Epoch", 1899, 12, 30, 0},
                                           TDateCase{"DayBefore", 1899, 12, 29, -1},
                                           TDateCase{"Y1900", 1900, 1, 1, 2},
                                           TDateCase{"Y2000", 2000, 1, 1, 36526},
                                           TDateCase{"LeapDay", 2024, 2, 29, 45351}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(DateTime, TimeFractionAndNegativeDays)
{
    int h, m, s, ms;
    TDateTimeConv::DecodeTime(-1.25, h, m, s, ms);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(TDateTimeConv::ToQDate(-1.25), QDate(1899, 12, 29));
    EXPECT_DOUBLE_EQ(TDateTimeConv::EncodeTime(12, 0, 0, 0), 0.5);
    // A hair below midnight rounds to 0:00 of the next day.
    EXPECT_EQ(TDateTimeConv::ToQDateTime(2.0 - 1e-12), QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC));
    // The wall-clock time comes back in UTC; a local one reads as its date and time.
    const QDateTime noon(QDate(2024, 2, 29), QTime(12, 30), Qt::UTC);
    EXPECT_EQ(TDateTimeConv::ToQDateTime(TDateTimeConv::FromQDateTime(noon)), noon);
    EXPECT_EQ(TDateTimeConv::FromQDateTime(QDateTime(noon.date(), noon.time())), TDateTimeConv::FromQDateTime(noon));
}

TEST(DateTime, InvalidPartsRaiseConvertError)
{
    EXPECT_THROW(TDateTimeConv::EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(TDateTimeConv::EncodeTime(24, 0, 0, 0), EConvertError);
    double v = 0;
    EXPECT_FALSE(TDateTimeConv::TryEncodeDate(0, 1, 1, v));
}

namespace DateTimeTest {

// Now lies between two readings of the clock through Qt, in the zone of the
// moment; a change of zone is seen within a few seconds.
bool NowBetweenQtReadings()
{
    const TDateTime before = TDateTimeConv::FromQDateTime(QDateTime::currentDateTime());
    const TDateTime now = TDateTimeConv::Now();
    const TDateTime after = TDateTimeConv::FromQDateTime(QDateTime::currentDateTime());
    const TDateTime slack = 2.0 / 86400000.0;  // rounding to the millisecond
    return now >= before - slack && now <= after + slack;
}

bool NowFollowsZone(const char *AZone)
{
    qputenv("TZ", AZone);
    QElapsedTimer timer;
    timer.start();
    while (!NowBetweenQtReadings()) {
        if (timer.elapsed() > 30000)
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace DateTimeTest

TEST(DateTime, NowIsTheLocalWallClockTimeOfTheCurrentZone)
{
    const QByteArray oldZone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    EXPECT_TRUE(DateTimeTest::NowFollowsZone("UTC0"));
    EXPECT_TRUE(DateTimeTest::NowFollowsZone("QAB-14"));
    EXPECT_TRUE(DateTimeTest::NowFollowsZone("QAB+11"));
    if (hadZone)
        qputenv("TZ", oldZone);
    else
        qunsetenv("TZ");
    tzset();
}

namespace DateTimeTest {
TDateTime g_programNow = 0;
TDateTime ProgramNow()
{
    return g_programNow;
}
} // namespace DateTimeTest

// Today is the day of the program's clock once one is set: its midnight, for
// a time just before midnight, for a day before 1900 (whose time counts
// forwards too), and the system's date again for a clock without a day or
// once the clock is taken away.
TEST(DateTime, TodayIsTheDayOfTheTodayClock)
{
    struct
    {
        const char *Name;
        TDateTime Now;
        TDateTime Today;  // 0: the system's date
    } cases[] = {
        {"afternoon", TDateTimeConv::EncodeDate(2041, 8, 20) + 0.625, TDateTimeConv::EncodeDate(2041, 8, 20)},
        {"before midnight", TDateTimeConv::EncodeDate(2041, 8, 20) + TDateTimeConv::EncodeTime(23, 59, 59, 999),
         TDateTimeConv::EncodeDate(2041, 8, 20)},
        {"before 1900", -1.25, TDateTimeConv::EncodeDate(1899, 12, 29)},
        {"no day", std::numeric_limits<double>::quiet_NaN(), 0},
    };
    TDateTimeConv::SetTodayClock(&DateTimeTest::ProgramNow);
    for (const auto &c : cases) {
        DateTimeTest::g_programNow = c.Now;
        const QDate before = QDate::currentDate();
        const TDateTime today = TDateTimeConv::Date();
        const QDate after = QDate::currentDate();
        if (c.Today != 0)
            EXPECT_DOUBLE_EQ(today, c.Today) << c.Name;
        else
            EXPECT_TRUE(TDateTimeConv::ToQDate(today) == before || TDateTimeConv::ToQDate(today) == after) << c.Name;
    }
    DateTimeTest::g_programNow = TDateTimeConv::EncodeDate(2041, 8, 20);
    TDateTimeConv::SetTodayClock(nullptr);
    const QDate before = QDate::currentDate();
    const QDate today = TDateTimeConv::ToQDate(TDateTimeConv::Date());
    EXPECT_TRUE(today == before || today == QDate::currentDate());
}
