/*
 * Checks helpers that translate program values for the calendar, picture and bar controls: weekday
 * numbering and day sets, week rules, spin-box readings, the null and invalid date limits, fixed
 * picture indexes, and removing items and hot keys through toolbar links. Each weekday case runs
 * through both mappings at once. The toolbar tests build plain QToolBars and view them through
 * TBarItemLinks, so results are read back from the bars' actions and buttons.
 */
#include "foundation/dates/CxUtils.h"
#include "foundation/widgets/ImagesStore.h"
#include "foundation/widgets/KwDxBarUtils.h"
#include "platform/bars/BarItemLinks.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

// --- Weekdays and week rules of the calendar controls

struct TWeekdayCase
{
    const char *Name;
    int Weekday;      // 1 = Monday ... 7 = Sunday
    int CxDay;        // Sunday 0 ... Saturday 6
    int StartOfWeek;  // Sunday 1 ... Saturday 7
    friend void PrintTo(const TWeekdayCase &c, std::ostream *os) { *os << c.Name; }
};

class CxWeekdayTest : public ::testing::TestWithParam<TWeekdayCase>
{
};

TEST_P(CxWeekdayTest, MapsTheProgramsWeekday)
{
    const TWeekdayCase &c = GetParam();
    // Traced through the cases: Monday 1 gives day 1 and start 2, Sunday 7 gives day 0 and start
    // 1, and the out-of-range values 0 and 8 give -1 and 0.
    EXPECT_EQ(TcxUtils::GetCxDay(c.Weekday), c.CxDay);
    EXPECT_EQ(TcxUtils::GetCxStartOfWeek(c.Weekday), c.StartOfWeek);
}

INSTANTIATE_TEST_SUITE_P(ThemeHelpers, CxWeekdayTest,
                         ::testing::Values(TWeekdayCase{"Monday", 1, 1, 2}, TWeekdayCase{"Wednesday", 3, 3, 4},
                                           TWeekdayCase{"Saturday", 6, 6, 7}, TWeekdayCase{"Sunday", 7, 0, 1},
                                           TWeekdayCase{"Zero", 0, -1, 0}, TWeekdayCase{"Eight", 8, -1, 0}),
                         [](const ::testing::TestParamInfo<TWeekdayCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

TEST(CxUtilsTest, DaySetsWeekRulesSpinBoxesAndEmptyDates)
{
    // Bit n of the result stands for day n in the Sunday-0 numbering, so Monday to Friday set bits
    // 1 to 5, giving 0b0111110.
    EXPECT_EQ(TcxUtils::GetCxDays(TDaysOfWeek::MondayToFriday()), 0b0111110u);
    // Saturday 6 and Sunday 7 map to day 6 and day 0, so only the top and bottom bits are set; an
    // empty day set gives 0.
    EXPECT_EQ(TcxUtils::GetCxDays(TDaysOfWeek{6, 7}), 0b1000001u);
    EXPECT_EQ(TcxUtils::GetCxDays(TDaysOfWeek()), 0u);
    EXPECT_EQ(TcxUtils::GetCxFirstWeekOfYear(TFirstWeekOfYear::fwoySystem), cfwSystem);
    EXPECT_EQ(TcxUtils::GetCxFirstWeekOfYear(TFirstWeekOfYear::fwoyFirstFourDays), cfwFirstFourDays);

    QSpinBox spin;
    spin.setRange(5, 60);
    // QSpinBox clamps 90 to the maximum, so the value read back is 60; a null spin box reads as 0.
    spin.setValue(90);
    EXPECT_EQ(TcxUtils::GetMinValue(&spin), 5);
    EXPECT_EQ(TcxUtils::GetMaxValue(&spin), 60);
    EXPECT_EQ(TcxUtils::GetValue(&spin), 60);
    EXPECT_EQ(TcxUtils::GetValue(nullptr), 0);

    // -700000 is the null date, and -699999 is no longer null but still invalid, whereas 3000000
    // is valid; the limits are checked on both sides.
    EXPECT_TRUE(TcxUtils::IsCxNullDate(-700000.0));
    EXPECT_FALSE(TcxUtils::IsCxNullDate(-699999.0));
    EXPECT_TRUE(TcxUtils::IsCxInvalidDate(-699999.0));
    EXPECT_FALSE(TcxUtils::IsCxInvalidDate(3000000.0));
}

// --- Fixed picture indexes

TEST(ImagesStoreTest, SharedPicturesAndTheKindsWithoutOne)
{
    // The folder root, the options pages and the selected root share 43; the
    // recycle bin and deleted records share 20.
    EXPECT_EQ(TImagesStore::DefaultImageIndexOfRootFolder(), TImagesStore::ImageIndexOfOptionsSubType());
    EXPECT_EQ(TImagesStore::DefaultSelectedIndexOfRootFolder(), 43);
    EXPECT_EQ(TImagesStore::ImageIndexOfRecycleBin(), TImagesStore::DefaultImageIndexOfDeletedInfos());
    EXPECT_EQ(TImagesStore::ImageIndexOfRecycleBin(), 20);
    // -1 means the kind has no picture.
    EXPECT_EQ(TImagesStore::ImageIndexOfNormalPriority(), -1);
    EXPECT_EQ(TImagesStore::ImageIndexOfDiaryIconKind(dikGeneral), -1);
    EXPECT_EQ(TImagesStore::ImageIndexOfDiaryIconKind(dikPartlyCloudy), 53);
    EXPECT_EQ(TImagesStore::ImageIndexOfDiaryIconKind(dikCloudy), 54);
    EXPECT_EQ(TImagesStore::ImageIndexOfDiaryIconKind(dikLove), 63);
    EXPECT_EQ(TSchedulerImagesStore::ImageIndexOfCalendarTaskFlag(), 1);
}

// --- Items of menus and toolbars

TEST(KwDxBarUtilsTest, ClearFreesOrUnlinksFromTheLastLinkOn)
{
    // Both bars share the same two actions, so unlinking from one bar's links must leave the other
    // bar as it was.
    QToolBar bar;
    QToolBar other;
    auto *print = new QAction(QStringLiteral("&Print"));
    auto *save = new QAction(QStringLiteral("&Save"));
    for (QToolBar *b : {&bar, &other}) {
        b->addAction(print);
        b->addAction(save);
    }
    TBarItemLinks links(&bar);
    EXPECT_EQ(TkwDxBarUtils::IndexOf(links, save), 1);
    // Deleting with false only unlinks Print from this bar; the other bar still has both actions.
    TkwDxBarUtils::Delete(links, 0, false);
    EXPECT_EQ(TkwDxBarUtils::IndexOf(links, print), -1);
    EXPECT_EQ(other.actions().size(), 2);
    QPointer<QAction> guard(save);
    // Clearing with true frees Save, so it also disappears from the other bar, while Print,
    // already unlinked from this bar, survives there.
    TkwDxBarUtils::Clear(links, true);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(other.actions(), QList<QAction *>{print});
    TBarItemLinks otherLinks(&other);
    // Clearing with false only unlinks; Print has no parent and outlives both bars, so the test
    // deletes it itself.
    TkwDxBarUtils::Clear(otherLinks, false);
    EXPECT_EQ(other.actions().size(), 0);
    delete print;
}

TEST(KwDxBarUtilsTest, ButtonsThatShowTheirCaptionLoseAndRegainTheHotKey)
{
    QToolBar bar;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    QAction textOnly(QStringLiteral("&Find Now"));
    QAction pictureOnly(QIcon(pixmap), QStringLiteral("&Print"));
    bar.addAction(&textOnly);
    bar.addAction(&pictureOnly);
    auto *findButton = qobject_cast<QToolButton *>(bar.widgetForAction(&textOnly));
    auto *printButton = qobject_cast<QToolButton *>(bar.widgetForAction(&pictureOnly));
    findButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    printButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The caption is set again on the picture-only button so the check below shows stripping
    // leaves buttons that show no caption alone.
    printButton->setText(QStringLiteral("&Print"));

    TBarItemLinks links(&bar);
    TkwDxBarUtils::StripHotKey(links);
    EXPECT_EQ(findButton->text(), QStringLiteral("Find Now"));
    EXPECT_EQ(printButton->text(), QStringLiteral("&Print"));  // shows no caption
    // Unstripping puts the "&" back, so stripping must remember which buttons it changed and their
    // captions.
    TkwDxBarUtils::UnStripHotKey(links);
    EXPECT_EQ(findButton->text(), QStringLiteral("&Find Now"));
}

} // namespace
