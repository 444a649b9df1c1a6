#include "calendar/VxCalendarUtils.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarGUIDs.h"
#include "calendar/CalendarLayer.h"
#include "calendar/CalendarMgr.h"
#include "calendar/LunarCalendar.h"
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/i18n/KwLanguageIniFile.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/options/Options.h"
#include "foundation/text/StringsUtils.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/schema/DataSchema.h"
#include "platform/core/DateTime.h"
#include "platform/core/StringList.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <gtest/gtest.h>

namespace {

QList<int> ObjectsOf(const TStringList &AStrings)
{
    QList<int> objects;
    for (int i = 0; i < AStrings.Count(); ++i)
        objects.append(TStringsUtils::GetObject(AStrings, i));
    return objects;
}

TEST(VxCalendarUtilsTest, ViewKindListOffersDayAndMonth)
{
    TkwMultiLang::Sole()->SetLanguageFile(QStringLiteral("English.lng"), nullptr);
    TStringList list;
    list.Add(QStringLiteral("left over"));
    TVxCalendarUtils::FillCalendarViewKindList(list);
    EXPECT_EQ(list.ToQStringList(), (QStringList{"Day Calendar", "Month Calendar"}));
    EXPECT_EQ(ObjectsOf(list), (QList<int>{cvkDay, cvkMonth}));

    EXPECT_EQ(TVxCalendarUtils::GetCalendarViewKindInList(list, 1), cvkMonth);
    EXPECT_EQ(TVxCalendarUtils::GetCalendarViewKindInList(list, -1), static_cast<TCalendarViewKind>(-1));
    EXPECT_EQ(TVxCalendarUtils::IndexOfCalendarViewKindInList(list, cvkMonth), 1);
    EXPECT_EQ(TVxCalendarUtils::IndexOfCalendarViewKindInList(list, cvkDay), 0);
    EXPECT_EQ(TVxCalendarUtils::IndexOfCalendarViewKindInList(list, cvkWeek), -1);

    const QStringList names{"Day Calendar",       "Week Calendar", "Month Calendar",
                            "Work Week Calendar", "Year Calendar", "Time Grid"};
    for (int kind = cvkDay; kind <= cvkTimeGrid; ++kind)
        EXPECT_EQ(TVxCalendarUtils::GetCalendarViewKindName(static_cast<TCalendarViewKind>(kind)), names[kind]);
    EXPECT_EQ(TVxCalendarUtils::GetCalendarViewKindName(static_cast<TCalendarViewKind>(6)), QString());
    EXPECT_EQ(TVxCalendarUtils::GetCalendarViewKindName(static_cast<TCalendarViewKind>(-1)), QString());
}

TEST(VxCalendarUtilsTest, FirstWeekOfYearListOffersThreeRulesAndTheSystemOneHasAName)
{
    TkwMultiLang::Sole()->SetLanguageFile(QStringLiteral("English.lng"), nullptr);
    TStringList list;
    list.Add(QStringLiteral("left over"));
    TVxCalendarUtils::FillFirstWeekOfYearList(list);
    EXPECT_EQ(list.ToQStringList(), (QStringList{"Starts on Jan 1", "First full week", "First 4-day week"}));
    EXPECT_EQ(ObjectsOf(list), (QList<int>{static_cast<int>(TFirstWeekOfYear::fwoyJan1),
                                           static_cast<int>(TFirstWeekOfYear::fwoyFirstFullWeek),
                                           static_cast<int>(TFirstWeekOfYear::fwoyFirstFourDays)}));
    EXPECT_EQ(TVxCalendarUtils::GetFirstWeekOfYearName(TFirstWeekOfYear::fwoySystem),
              QStringLiteral("Use System Settings"));
    EXPECT_EQ(TVxCalendarUtils::GetFirstWeekOfYearName(static_cast<TFirstWeekOfYear>(4)), QString());

    // A list that owns its objects cannot keep numbers in their slots.
    TStringList owning(true);
    EXPECT_THROW(TVxCalendarUtils::FillFirstWeekOfYearList(owning), EListError);
}

struct TWeekInfoCase
{
    const char *Name;
    int FirstDayOfWeek;
    TFirstWeekOfYear Rule;
    int Year, Month, Day;
    const char *Expected;
};

class VxCalendarUtilsWeekInfoTest : public testing::TestWithParam<TWeekInfoCase>
{
protected:
    void TearDown() override
    {
        TOptions::Sole()->SetFirstDayOfWeek(7);
        TOptions::Sole()->SetFirstWeekOfYear(TFirstWeekOfYear::fwoySystem);
    }
};

TEST_P(VxCalendarUtilsWeekInfoTest, WeekAndDayNumberFollowTheCalendarOptions)
{
    const TWeekInfoCase &c = GetParam();
    TkwMultiLang::Sole()->SetLanguageFile(QStringLiteral("English.lng"), nullptr);
    TOptions::Sole()->SetFirstDayOfWeek(c.FirstDayOfWeek);
    TOptions::Sole()->SetFirstWeekOfYear(c.Rule);
    EXPECT_EQ(TVxCalendarUtils::GetWeekNumDayNumInfo(TDateTimeConv::EncodeDate(c.Year, c.Month, c.Day) + 0.75),
              QString::fromUtf8(c.Expected));
}

// 31 December 2024 is a Tuesday of a leap year; 1 January 2024 a Monday.
INSTANTIATE_TEST_SUITE_P(
    Cases, VxCalendarUtilsWeekInfoTest,
    testing::Values(TWeekInfoCase{"NewYearsEve_Jan1", 1, TFirstWeekOfYear::fwoyJan1, 2024, 12, 31,
                                  "Week 1, day 366 of the year"},
                    TWeekInfoCase{"NewYearsEve_FullWeek", 1, TFirstWeekOfYear::fwoyFirstFullWeek, 2024, 12, 31,
                                  "Week 53, day 366 of the year"},
                    TWeekInfoCase{"NewYearsEve_FourDays", 1, TFirstWeekOfYear::fwoyFirstFourDays, 2024, 12, 31,
                                  "Week 1, day 366 of the year"},
                    TWeekInfoCase{"NewYearsEve_SundayFullWeek", 7, TFirstWeekOfYear::fwoyFirstFullWeek, 2024, 12,
                                  31, "Week 52, day 366 of the year"},
                    TWeekInfoCase{"FirstMonday", 1, TFirstWeekOfYear::fwoyJan1, 2024, 1, 1,
                                  "Week 1, day 1 of the year"},
                    TWeekInfoCase{"MarchFirst", 1, TFirstWeekOfYear::fwoyFirstFourDays, 2023, 3, 1,
                                  "Week 9, day 60 of the year"}),
    [](const testing::TestParamInfo<TWeekInfoCase> &info) { return std::string(info.param.Name); });

// The program's path: the calendar layer registered, a new data file open,
// so the calendar manager holds the file's calendars.
class VxCalendarUtilsDataFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TkwMultiLang::Sole()->SetLanguageFile(QStringLiteral("English.lng"), nullptr);
        TFirebirdTestSupport::PrepareEngine();
        RegisterDataFileLayer();
        TkwDataSchema::Sole();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        RegisterCalendarLayer();
        TVxDBFileBase::Sole()->New(TFirebirdTestSupport::NewFileName(QStringLiteral("calendarutils")), QString());
    }
    void TearDown() override
    {
        TOptions::Sole()->SetHasSpareCalendar(false);
        TVxDBFileBase::Sole()->Close(nullptr, false, false);
        TVxDBFileBase::FreeSole();
        UnregisterCalendarLayer();
        SetCurrConnectionProvider({});
    }
};

TEST_F(VxCalendarUtilsDataFileTest, DateCaptionAddsTheSpareCalendarsDateWhereItCoversTheDate)
{
    const TDateTime springFestival = TDateTimeConv::EncodeDate(2024, 2, 10) + 0.5;
    const QString longDate = TDateUtils::FormatLongDateIncludeDayName(springFestival);
    ASSERT_FALSE(longDate.isEmpty());

    TOptions::Sole()->SetHasSpareCalendar(false);
    EXPECT_EQ(TVxCalendarUtils::GetWeekYearMonthDayInfo(springFestival), longDate);

    TOptions::Sole()->SetSpareCalendarGUID(CLunarCalendarGUID);
    ASSERT_NE(TCalendarMgr::Sole()->GetSpareCalendar(), nullptr);
    const TLunarCalendar lunar;
    EXPECT_EQ(TVxCalendarUtils::GetWeekYearMonthDayInfo(springFestival),
              longDate + u' ' + lunar.AppendCalendarNameOnDateName(QStringLiteral("甲辰年(龙)正月初一")));

    // Outside the lunar calendar's years only the Gregorian date shows.
    const TDateTime late = lunar.SupportsMaxDate() + 1;
    ASSERT_FALSE(lunar.InRange(late));
    EXPECT_EQ(TVxCalendarUtils::GetWeekYearMonthDayInfo(late), TDateUtils::FormatLongDateIncludeDayName(late));

    // With no file open there is no spare calendar to add.
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    EXPECT_EQ(TVxCalendarUtils::GetWeekYearMonthDayInfo(springFestival), longDate);
}

} // namespace
