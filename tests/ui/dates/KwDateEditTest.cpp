#include "ui/dates/KwDBDateEdit.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/dates/KwDateEditPopupControl.h"

#include "calendar/ArithmeticCalendarStore.h"
#include "datafile/services/VxTimer.h"
#include "datafile/VxUtils.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/GregorianCalendar.h"
#include "calendar/LunarCalendar.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/TwoDigitYear.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/editors/CxDateEdit.h"
#include "platform/editors/CxDateText.h"
#include "platform/editors/CxImageComboBox.h"
#include "platform/editors/CxPopupEdit.h"
#include "platform/editors/UpDown.h"
#include "tests/support/ScopedTimeZone.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace KwDateEditTestRows {

// The lunar calendar written day, month, year.
class TDayFirstLunarCalendar : public TLunarCalendar
{
public:
    TCalendarYMDOrderKind GetYMDOrderKind() const override { return TCalendarYMDOrderKind::cokDMY; }
};

// The calendars of an open data file: 1 Gregorian, 2 lunar, 3 lunar written
// day first; the active ones as a test sets them.
class TDateEditCalendarStore : public TArithmeticCalendarStore
{
public:
    QList<int> GetCalendarIDs(int AScope) const override { return AScope == 0 ? Active : QList<int>{1, 2, 3}; }
    int GetGregorianCalendarID() const override { return 1; }
    TCalendarArithmetic *GetCalendarArithmeticOf(int AID) const override
    {
        switch (AID) {
        case 1:
            return &Gregorian;
        case 2:
            return &Lunar;
        case 3:
            return &DayFirst;
        default:
            return nullptr;
        }
    }
    QList<int> Active{1, 2};
    mutable TGregorianCalendar Gregorian;
    mutable TLunarCalendar Lunar;
    mutable TDayFirstLunarCalendar DayFirst;
};

TDateTime D(int AYear, int AMonth, int ADay)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
}

class KwDateEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterCalendarStoreProvider([this] { return &Store; });
    }
    void TearDown() override { RegisterCalendarStoreProvider({}); }

    // Drops the popup down and answers its control.
    static TkwDateEditPopupControl *DropDown(TkwDateEditBase &AEdit)
    {
        EXPECT_NE(AEdit.PopupEdit(), nullptr);
        AEdit.PopupEdit()->DropDown();
        return AEdit.PopupControl();
    }
    static void ChooseYear(TkwDateEditPopupControl *APopup, int AYear)
    {
        APopup->FYearList->setCurrentIndex(APopup->FYearList->findData(AYear));
    }

    TDateEditCalendarStore Store;
};

TEST_F(KwDateEditTest, TheLunarCalendarClampsTheDateToItsRange)
{
    TkwDateEdit edit;
    edit.SetDate(D(1700, 3, 1));
    edit.SetCalendarID(2);
    EXPECT_TRUE(edit.CalendarMode());
    EXPECT_EQ(edit.DateEdit(), nullptr);
    ASSERT_NE(edit.PopupEdit(), nullptr);
    const TDateTime lunarMin = Store.Lunar.SupportsMinDate();
    EXPECT_EQ(edit.EffectiveMinDate(), lunarMin);
    EXPECT_EQ(edit.EffectiveMaxDate(), Store.Lunar.SupportsMaxDate());
    EXPECT_EQ(edit.Date(), lunarMin);
    EXPECT_EQ(edit.PopupEdit()->Text(), Store.Lunar.GetShortDateName(lunarMin));

    // The drop-down offers only the calendar's years.
    TkwDateEditPopupControl *popup = DropDown(edit);
    int year = 0, month = 0, day = 0;
    Store.Lunar.FromGregorian(Store.Lunar.SupportsMaxDate(), year, month, day);
    EXPECT_EQ(popup->FYearList->itemData(popup->FYearList->count() - 1).toInt(), year);
    EXPECT_EQ(popup->FYearUpDown->Max(), year);
    EXPECT_EQ(popup->FCalendarName->text(), Store.Lunar.GetCalendarName());
    // An up-down step beyond the range is refused.
    popup->FYearUpDown->SetPosition(popup->FYearUpDown->Min());
    const int first = popup->CurrentYear();
    popup->FYearUpDown->Step(-1);
    EXPECT_EQ(popup->CurrentYear(), first);
    popup->FYearUpDown->Step(1);
    EXPECT_EQ(popup->CurrentYear(), first + 1);
}

struct TPlainCalendarCase
{
    const char *Name;
    int CalendarID;
};

class KwDateEditPlainModeTest : public KwDateEditTest, public ::testing::WithParamInterface<TPlainCalendarCase>
{
};

TEST_P(KwDateEditPlainModeTest, GregorianUnknownAndNullCalendarsGivePlainModeWithTheGregorianId)
{
    TkwDateEdit edit;
    edit.SetCalendarID(2);
    ASSERT_TRUE(edit.CalendarMode());
    edit.SetCalendarID(GetParam().CalendarID);
    EXPECT_FALSE(edit.CalendarMode());
    EXPECT_EQ(edit.CalendarID(), 1);
    ASSERT_NE(edit.DateEdit(), nullptr);
    EXPECT_EQ(edit.PopupEdit(), nullptr);
    EXPECT_EQ(edit.PopupControl(), nullptr);
    EXPECT_EQ(edit.DateEdit()->Date(), TkwDateEditUtils::DayOf(edit.Date()));
}

INSTANTIATE_TEST_SUITE_P(Calendars, KwDateEditPlainModeTest,
                         ::testing::Values(TPlainCalendarCase{"Gregorian", 1}, TPlainCalendarCase{"Unknown", 99},
                                           TPlainCalendarCase{"Null", NullID}),
                         [](const ::testing::TestParamInfo<TPlainCalendarCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

TEST_F(KwDateEditTest, WithoutAStoreTheEditIsPlainAndKeepsItsRange)
{
    RegisterCalendarStoreProvider({});
    TkwDateEdit edit;
    edit.SetCalendarID(2);
    EXPECT_FALSE(edit.CalendarMode());
    EXPECT_EQ(edit.CalendarID(), 2);
    EXPECT_EQ(edit.EffectiveMinDate(), edit.MinDate());
    edit.SetAllowSelectCalendar(true);
    EXPECT_EQ(edit.CalendarList(), nullptr);
}

TEST_F(KwDateEditTest, TheNullDateEmptiesBothEditorsAndTheDropDownOpensAtToday)
{
    TkwDateEdit edit;
    edit.SetDate(D(2021, 6, 1));
    edit.SetDateIsNull(true);
    EXPECT_TRUE(edit.DateIsNull());
    EXPECT_TRUE(edit.DateEdit()->IsEmpty());
    EXPECT_EQ(edit.DateEdit()->Date(), TcxDateEdit::EmptyDate);

    edit.SetCalendarID(2);
    EXPECT_TRUE(edit.DateIsNull());
    EXPECT_TRUE(edit.PopupEdit()->Text().isEmpty());
    TkwDateEditPopupControl *popup = DropDown(edit);
    EXPECT_EQ(popup->SelectedDate(), TDateTimeConv::Date());
    // Clear in the drop-down gives the null date too.
    popup->FOK->click();
    EXPECT_EQ(edit.Date(), TDateTimeConv::Date());
    DropDown(edit)->FClear->click();
    EXPECT_TRUE(edit.DateIsNull());
    EXPECT_FALSE(edit.PopupEdit()->DroppedDown());
}

TEST_F(KwDateEditTest, TheDropDownShowsLeapMonthsAndKeepsMonthAndDayAcrossYears)
{
    TkwDateEdit edit;
    edit.SetCalendarID(2);
    // 23 May 2020 is the first day of the leap fourth month of lunar 2020.
    edit.SetDate(D(2020, 5, 23));
    TkwDateEditPopupControl *popup = DropDown(edit);
    const int leapFourth = TCalendarArithmetic::SetLeapInfoOfMonth(4);
    EXPECT_EQ(popup->FMonthList->count(), 13);
    EXPECT_EQ(popup->SelectedMonth(), leapFourth);
    EXPECT_EQ(popup->FMonthList->currentText(), Store.Lunar.GetMonthName(leapFourth));
    EXPECT_NE(popup->FMonthList->currentText(), Store.Lunar.GetMonthName(4));
    EXPECT_EQ(popup->FDayList->currentText(), Store.Lunar.GetDayName(2020, leapFourth, 1, TGetDayNameOptions()));

    // Lunar 2021 has no leap fourth month: the plain fourth month is chosen.
    ChooseYear(popup, 2021);
    EXPECT_EQ(popup->FMonthList->count(), 12);
    EXPECT_EQ(popup->SelectedMonth(), 4);
    EXPECT_EQ(popup->SelectedDay(), 1);
    EXPECT_EQ(popup->FYearUpDown->Position(), 2021);
    EXPECT_EQ(popup->FCorrespondingGregorianDate->text(),
              FormatDateTime(QStringLiteral("ddddd"), Store.Lunar.ToGregorian(2021, 4, 1)));

    // The thirtieth of the fourth month of 2020 (22 May 2020): the fourth month
    // of 2021 has 29 days, so the first day is chosen.
    popup->FOK->click();
    edit.SetDate(D(2020, 5, 22));
    popup = DropDown(edit);
    ASSERT_EQ(popup->SelectedDay(), 30);
    ChooseYear(popup, 2021);
    EXPECT_EQ(popup->SelectedMonth(), 4);
    EXPECT_EQ(popup->SelectedDay(), 1);
    popup->FOK->click();
    EXPECT_EQ(edit.Date(), Store.Lunar.ToGregorian(2021, 4, 1));
    EXPECT_EQ(edit.PopupEdit()->Text(), Store.Lunar.GetShortDateName(edit.Date()));
}

TEST_F(KwDateEditTest, RangeLimitsMoveTheDateSilentlyAndBoundTheDropDownsChoice)
{
    TkwDateEdit edit;
    edit.SetCalendarID(2);
    edit.SetDate(D(2020, 1, 1));
    int changes = 0;
    QObject::connect(&edit, &TkwDateEditBase::DateChanged, [&changes] { ++changes; });
    edit.SetMinDate(D(2020, 3, 1));
    EXPECT_EQ(edit.Date(), D(2020, 3, 1));
    EXPECT_EQ(changes, 0);

    // OK with a day before MinDate sets MinDate.
    TkwDateEditPopupControl *popup = DropDown(edit);
    ChooseYear(popup, 2019);
    popup->FOK->click();
    EXPECT_EQ(edit.Date(), D(2020, 3, 1));
    EXPECT_EQ(changes, 1);
}

TEST_F(KwDateEditTest, AReadOnlyEditDoesNotDropDown)
{
    TkwDateEdit edit;
    edit.SetCalendarID(2);
    edit.SetReadOnly(true);
    edit.PopupEdit()->DropDown();
    EXPECT_FALSE(edit.PopupEdit()->DroppedDown());
    edit.SetReadOnly(false);
    edit.PopupEdit()->DropDown();
    EXPECT_TRUE(edit.PopupEdit()->DroppedDown());
    edit.PopupEdit()->CloseUp();
}

TEST_F(KwDateEditTest, TheListsRunInTheCalendarsOrder)
{
    TkwDateEdit edit;
    for (int id : {2, 3}) {
        edit.SetCalendarID(id);
        TkwDateEditPopupControl *popup = DropDown(edit);
        popup->layout()->activate();
        const int year = popup->FYearList->parentWidget()->x();
        const int month = popup->FMonthList->x();
        const int day = popup->FDayList->x();
        if (id == 2) {
            EXPECT_LT(year, month);
            EXPECT_LT(month, day);
        } else {
            EXPECT_LT(day, month);
            EXPECT_LT(month, year);
        }
        edit.PopupEdit()->CloseUp();
    }
}

TEST_F(KwDateEditTest, TheCalendarListShowsOnlyWithSeveralActiveCalendars)
{
    Store.Active = {1};
    TkwDateEdit edit;
    edit.resize(200, edit.height());
    edit.SetAllowSelectCalendar(true);
    EXPECT_EQ(edit.CalendarList(), nullptr);
    EXPECT_EQ(edit.DateEdit()->width(), 200);

    Store.Active = {1, 2};
    edit.SetAllowSelectCalendar(true);
    ASSERT_NE(edit.CalendarList(), nullptr);
    EXPECT_EQ(edit.CalendarList()->count(), 2);
    EXPECT_EQ(edit.CalendarList()->Value(), QVariant(1));
    EXPECT_EQ(edit.DateEdit()->width(), 140);
    EXPECT_EQ(edit.CalendarList()->geometry(), QRect(140, 0, 60, edit.height()));

    // The user's choice switches the calendar.
    int calendarChanges = 0;
    QObject::connect(&edit, &TkwDateEditBase::CalendarChanged, [&] { ++calendarChanges; });
    edit.CalendarList()->setCurrentIndex(1);
    Q_EMIT edit.CalendarList()->EditValueChanged();
    EXPECT_EQ(edit.CalendarID(), 2);
    EXPECT_TRUE(edit.CalendarMode());
    EXPECT_EQ(calendarChanges, 1);

    edit.SetCalendarListWidth(500);
    EXPECT_EQ(edit.PopupEdit()->width(), 0);
    edit.SetAllowSelectCalendar(false);
    EXPECT_EQ(edit.CalendarList(), nullptr);
    EXPECT_EQ(edit.PopupEdit()->width(), 200);
}

class KwDBDateEditTest : public KwDateEditTest
{
protected:
    void SetUp() override
    {
        KwDateEditTest::SetUp();
        Data.FieldDefs().Add(QStringLiteral("C_Birthday"), TFieldType::ftDateTime);
        Data.FieldDefs().Add(QStringLiteral("C_BirthdayCalendarID"), TFieldType::ftInteger);
        Data.Open();
        Data.Append();
        Data.FieldByName(u"C_Birthday")->SetAsDateTime(D(2020, 5, 23));
        Data.FieldByName(u"C_BirthdayCalendarID")->SetAsInteger(2);
        Data.Post();
        Data.Append();
        Data.Post();
        Data.First();
        Source.SetDataSet(&Data);
    }
    std::unique_ptr<TkwDBDateEdit> NewEdit()
    {
        auto edit = std::make_unique<TkwDBDateEdit>();
        edit->SetDataFieldOfDate(QStringLiteral("C_Birthday"));
        edit->SetDataFieldOfCalendar(QStringLiteral("C_BirthdayCalendarID"));
        edit->SetDataSourceOfDate(&Source);
        edit->SetDataSourceOfCalendar(&Source);
        return edit;
    }
    // A new edit shown in the active window AWindow, which owns it.
    TkwDBDateEdit *NewEditIn(QWidget &AWindow)
    {
        TkwDBDateEdit *edit = NewEdit().release();
        edit->setParent(&AWindow);
        AWindow.show();
        QApplication::setActiveWindow(&AWindow);
        return edit;
    }
    TField *Birthday() { return Data.FieldByName(u"C_Birthday"); }
    TField *CalendarField() { return Data.FieldByName(u"C_BirthdayCalendarID"); }

    TDataSet Data;
    TDataSource Source;
};

TEST_F(KwDBDateEditTest, ShowsTheFieldsOfTheCurrentRecord)
{
    std::unique_ptr<TkwDBDateEdit> edit = NewEdit();
    EXPECT_EQ(edit->CalendarID(), 2);
    EXPECT_TRUE(edit->CalendarMode());
    EXPECT_EQ(edit->Date(), D(2020, 5, 23));
    EXPECT_EQ(edit->PopupEdit()->Text(), Store.Lunar.GetShortDateName(D(2020, 5, 23)));

    // A NULL date reads as the null date, in the lunar calendar too.
    Data.Edit();
    Birthday()->Clear();
    EXPECT_TRUE(edit->DateIsNull());
    EXPECT_TRUE(edit->PopupEdit()->Text().isEmpty());
    Data.Cancel();
    EXPECT_EQ(edit->PopupEdit()->Text(), Store.Lunar.GetShortDateName(D(2020, 5, 23)));
    // A record without date and calendar: the Gregorian editor, empty.
    Data.Next();
    EXPECT_FALSE(edit->CalendarMode());
    EXPECT_TRUE(edit->DateIsNull());
    EXPECT_TRUE(edit->DateEdit()->IsEmpty());
    Data.Edit();
    Birthday()->SetAsDateTime(D(1990, 2, 3));
    EXPECT_EQ(edit->Date(), D(1990, 2, 3));
    EXPECT_EQ(edit->DateEdit()->Date(), D(1990, 2, 3));
    Data.Cancel();
    EXPECT_TRUE(edit->DateIsNull());
}

TEST_F(KwDBDateEditTest, WritesTheFieldsOnlyWhenTheyChange)
{
    std::unique_ptr<TkwDBDateEdit> edit = NewEdit();
    Data.Edit();
    // The same day at another time of day leaves the field alone.
    edit->SetDate(D(2020, 5, 23) + 0.75);
    EXPECT_EQ(Birthday()->AsDateTime(), D(2020, 5, 23));
    edit->SetDate(D(2020, 6, 1));
    EXPECT_EQ(Birthday()->AsDateTime(), D(2020, 6, 1));
    edit->SetDateIsNull(true);
    EXPECT_TRUE(Birthday()->IsNull());
    edit->SetCalendarID(1);
    EXPECT_EQ(CalendarField()->AsInteger(), 1);
    EXPECT_FALSE(edit->CalendarMode());
    Data.Cancel();
}

TEST_F(KwDBDateEditTest, TheUsersChoicePutsTheRecordIntoEditMode)
{
    std::unique_ptr<TkwDBDateEdit> edit = NewEdit();
    ASSERT_EQ(Data.State(), TDataSetState::dsBrowse);
    TkwDateEditPopupControl *popup = DropDown(*edit);
    ChooseYear(popup, 2021);
    popup->FOK->click();
    EXPECT_EQ(Data.State(), TDataSetState::dsEdit);
    EXPECT_EQ(Birthday()->AsDateTime(), Store.Lunar.ToGregorian(2021, 4, 1));
    EXPECT_EQ(edit->Date(), Store.Lunar.ToGregorian(2021, 4, 1));
    Data.Cancel();

    // Choosing the Gregorian calendar in the list writes the calendar field;
    // typing a date in the plain editor writes the date field.
    edit->SetAllowSelectCalendar(true);
    ASSERT_NE(edit->CalendarList(), nullptr);
    edit->CalendarList()->setCurrentIndex(edit->CalendarList()->IndexOfValue(1));
    Q_EMIT edit->CalendarList()->EditValueChanged();
    EXPECT_EQ(CalendarField()->AsInteger(), 1);
    ASSERT_NE(edit->DateEdit(), nullptr);
    edit->DateEdit()->setDate(QDate(2022, 8, 9));
    EXPECT_EQ(Birthday()->AsDateTime(), D(2022, 8, 9));
    edit->DateEdit()->Clear();
    EXPECT_TRUE(Birthday()->IsNull());
    Data.Cancel();

    // A record without a calendar is shown in the Gregorian one; a read-only
    // data set keeps its value and the editor shows it again.
    Data.Next();
    ASSERT_NE(edit->DateEdit(), nullptr);
    EXPECT_EQ(edit->CalendarID(), 1);
    Data.SetReadOnly(true);
    edit->DateEdit()->setDate(QDate(2022, 8, 9));
    EXPECT_TRUE(edit->DateEdit()->IsEmpty());
    EXPECT_TRUE(Birthday()->IsNull());
    EXPECT_EQ(Data.State(), TDataSetState::dsBrowse);
}

// The program's date conventions of one locale for a test, as it takes them
// at start-up: Qt's locale of the program, the date formats read from it and
// the separators repaired to what the short formats show.
class TLocaleDates
{
public:
    explicit TLocaleDates(const char *AName)
    {
        const QLocale locale{QString::fromLatin1(AName)};
        QLocale::setDefault(locale);
        TDateFormatSettings::SetSystemOverride(TDateFormatSettings::FromLocale(locale));
        RepairLocaleSettings();
    }
    ~TLocaleDates()
    {
        TDateFormatSettings::ClearSystemOverride();
        QLocale::setDefault(FSaved);
    }

private:
    QLocale FSaved;
};

constexpr int CThisYear = -1;  // the year of today
constexpr int CStaysEmpty = 0;

struct TTypedDateCase
{
    const char *Name;
    const char *Locale;
    const char *Typed;
    int Year;  // CStaysEmpty: the text gives no date and the field stays empty
    int Month;
    int Day;
    const char *Shown;  // "%1" stands for this year
    friend void PrintTo(const TTypedDateCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class KwDateEditTypingTest : public KwDBDateEditTest, public ::testing::WithParamInterface<TTypedDateCase>
{
};

// Typed into an empty birthday: the text stays as typed, Enter stores the
// date in the field and shows it in the locale's order with four digits.
TEST_P(KwDateEditTypingTest, TheTypedTextIsStoredAndShownWithItsFullYear)
{
    const TTypedDateCase &c = GetParam();
    const TLocaleDates dates(c.Locale);
    Data.Next();  // a record without a birthday
    QWidget window;
    TkwDBDateEdit *edit = NewEditIn(window);
    ASSERT_NE(edit->DateEdit(), nullptr);
    ASSERT_TRUE(edit->DateIsNull());
    TcxDateEdit *field = edit->DateEdit();
    QLineEdit *text = field->findChild<QLineEdit *>();
    field->setFocus(Qt::TabFocusReason);

    const QString typed = QString::fromUtf8(c.Typed);
    QTest::keyClicks(field, typed);
    EXPECT_EQ(text->text(), typed) << "every character stays as typed";
    QTest::keyClick(field, Qt::Key_Return);

    const int thisYear = QDate::currentDate().year();
    if (c.Year == CStaysEmpty) {
        EXPECT_TRUE(edit->DateIsNull());
        EXPECT_TRUE(Birthday()->IsNull());
        EXPECT_TRUE(text->text().trimmed().isEmpty());
    } else {
        const TDateTime expected = D(c.Year == CThisYear ? thisYear : c.Year, c.Month, c.Day);
        EXPECT_EQ(edit->Date(), expected);
        ASSERT_FALSE(Birthday()->IsNull());
        EXPECT_EQ(Birthday()->AsDateTime(), expected);
        EXPECT_EQ(text->text(), QString::fromUtf8(c.Shown).arg(thisYear));
    }
    // A picture of the field to look at.
    if (const QString folder = qEnvironmentVariable("QAB_SNAPSHOT_DIR"); !folder.isEmpty())
        edit->grab().save(folder + QStringLiteral("/DateEdit_%1.png").arg(QString::fromLatin1(c.Name)));
    Data.Cancel();
}

INSTANTIATE_TEST_SUITE_P(
    LocalesAndTexts, KwDateEditTypingTest,
    ::testing::Values(
        TTypedDateCase{"US_TwoDigitYear", "en_US", "12/10/85", 1985, 12, 10, "12/10/1985"},
        TTypedDateCase{"US_FourDigitYear", "en_US", "12/10/1985", 1985, 12, 10, "12/10/1985"},
        TTypedDateCase{"US_ThisCentury", "en_US", "1/2/05", 2005, 1, 2, "1/2/2005"},
        TTypedDateCase{"US_OtherSeparator", "en_US", "12.10.85", 1985, 12, 10, "12/10/1985"},
        TTypedDateCase{"US_YearFirst", "en_US", "1985-12-10", 1985, 12, 10, "12/10/1985"},
        TTypedDateCase{"US_NoYear", "en_US", "12/10", CThisYear, 12, 10, "12/10/%1"},
        TTypedDateCase{"US_NoSuchDay", "en_US", "2/30/1985", CStaysEmpty, 0, 0, ""},
        TTypedDateCase{"US_SeparatorsOnly", "en_US", "//", CStaysEmpty, 0, 0, ""},
        TTypedDateCase{"DE_TwoDigitYear", "de_DE", "10.12.85", 1985, 12, 10, "10.12.1985"},
        TTypedDateCase{"DE_FourDigitYear", "de_DE", "10.12.1985", 1985, 12, 10, "10.12.1985"},
        TTypedDateCase{"DE_Slashes", "de_DE", "10/12/85", 1985, 12, 10, "10.12.1985"},
        TTypedDateCase{"DE_ShortParts", "de_DE", "1.2.05", 2005, 2, 1, "01.02.2005"},
        TTypedDateCase{"DE_YearFirst", "de_DE", "1985-12-10", 1985, 12, 10, "10.12.1985"},
        TTypedDateCase{"CN_TwoDigitYear", "zh_CN", "85/12/10", 1985, 12, 10, "1985/12/10"},
        TTypedDateCase{"CN_FourDigitYear", "zh_CN", "1985/12/10", 1985, 12, 10, "1985/12/10"},
        TTypedDateCase{"CN_Dashes", "zh_CN", "1985-12-10", 1985, 12, 10, "1985/12/10"},
        TTypedDateCase{"CN_YearLast", "zh_CN", "12/10/1985", 1985, 12, 10, "1985/12/10"},
        TTypedDateCase{"CN_NoYear", "zh_CN", "12/10", CThisYear, 12, 10, "%1/12/10"}),
    [](const ::testing::TestParamInfo<TTypedDateCase> &AInfo) { return std::string(AInfo.param.Name); });

// A two-digit year lies within 80 years back and 19 years ahead of today.
TEST(KwDateTextTest, ATwoDigitYearLiesWithinEightyYearsBackAndNineteenAhead)
{
    EXPECT_EQ(TTwoDigitYear::FullYear(85, 2026), 1985);
    EXPECT_EQ(TTwoDigitYear::FullYear(45, 2026), 2045);
    EXPECT_EQ(TTwoDigitYear::FullYear(46, 2026), 1946);
    EXPECT_EQ(TTwoDigitYear::FullYear(0, 2026), 2000);
    EXPECT_EQ(TTwoDigitYear::FullYear(99, 2081), 2099);
    EXPECT_EQ(TTwoDigitYear::FullYear(0, 2081), 2100);

    // Today's window, through the editor's reading of a typed text.
    const int thisYear = QDate::currentDate().year();
    for (const int year : {thisYear - 80, thisYear - 1, thisYear, thisYear + 19}) {
        QDate date;
        const QString typed = QStringLiteral("3/4/%1").arg(year % 100, 2, 10, QLatin1Char('0'));
        ASSERT_EQ(TcxDateText::Parse(typed, QStringLiteral("M/d/yyyy"), thisYear, date), QValidator::Acceptable)
            << typed.toStdString();
        EXPECT_EQ(date, QDate(year, 3, 4)) << typed.toStdString();
    }
}

// Letters, a fourth number or a fifth digit are refused as they are typed;
// every separator is kept.
TEST(KwDateTextTest, WhatNoTypingCanCompleteIsRefused)
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    QDate date;
    for (const char *text : {"1a", "1.2.3.4", "1.2.19855", "12345", "1.234", "1985.12.2001"})
        EXPECT_EQ(TcxDateText::Parse(QString::fromLatin1(text), format, 2026, date), QValidator::Invalid) << text;
    for (const char *text : {"/", "1.", "31.2.2020", "1985", "1985/12", "123.4"})
        EXPECT_EQ(TcxDateText::Parse(QString::fromLatin1(text), format, 2026, date), QValidator::Intermediate)
            << text;
}

// Tab into a filled field selects it all; what is typed replaces it and Tab
// leaves with the date stored. Up and Down step the part under the cursor.
TEST_F(KwDBDateEditTest, TabTypeTabAndStepThePartUnderTheCursor)
{
    const TLocaleDates dates("en_US");
    Data.Next();
    QWidget window;
    auto *before = new QLineEdit(&window);
    std::unique_ptr<TkwDBDateEdit> owned = NewEdit();
    TkwDBDateEdit *edit = owned.release();
    edit->setParent(&window);
    auto *after = new QLineEdit(&window);
    edit->move(0, 30);
    after->move(0, 60);
    window.show();
    QApplication::setActiveWindow(&window);
    Data.Edit();
    edit->SetDate(D(2001, 2, 3));
    TcxDateEdit *field = edit->DateEdit();
    QLineEdit *text = field->findChild<QLineEdit *>();

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(text->selectedText(), QStringLiteral("2/3/2001"));
    QTest::keyClicks(field, QStringLiteral("3/4/20"));
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(Birthday()->AsDateTime(), D(2020, 3, 4));
    EXPECT_EQ(text->text(), QStringLiteral("3/4/2020"));

    field->setFocus();
    text->setCursorPosition(static_cast<int>(text->text().size()));
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(Birthday()->AsDateTime(), D(2021, 3, 4));
    text->setCursorPosition(0);
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(Birthday()->AsDateTime(), D(2021, 2, 4));
    text->setCursorPosition(2);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(Birthday()->AsDateTime(), D(2021, 2, 5));
    EXPECT_EQ(text->text(), QStringLiteral("2/5/2021"));
    Data.Cancel();
}

// A day on which the clocks change, at 02:00 or at midnight, is shown,
// typed, stepped to and stored as every other day.
TEST_F(KwDBDateEditTest, DaysWithASkippedOrRepeatedHourAreShownTypedAndSteppedTo)
{
    const TLocaleDates dates("en_US");
    Data.Next();
    QWidget window;
    TkwDBDateEdit *edit = NewEditIn(window);
    for (const TWallTimeCase &c : WallTimeCases) {
        SCOPED_TRACE(c.Name);
        TScopedTimeZone zone(c.Zone);
        const TDateTime day = D(c.Year, c.Month, c.Day);
        const QString shown = QStringLiteral("%1/%2/%3").arg(c.Month).arg(c.Day).arg(c.Year);
        Data.Edit();
        Birthday()->SetAsDateTime(day);
        TcxDateEdit *field = edit->DateEdit();
        ASSERT_NE(field, nullptr);
        QLineEdit *text = field->findChild<QLineEdit *>();
        EXPECT_EQ(edit->Date(), day);
        EXPECT_EQ(field->Date(), day);
        EXPECT_EQ(text->text(), shown);

        edit->SetDate(day - 1);
        field->setFocus();
        text->selectAll();
        QTest::keyClicks(field, shown);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(Birthday()->AsDateTime(), day);
        EXPECT_EQ(text->text(), shown);

        // Up on the day from the day before, Down from the day after.
        for (const auto &[from, key] : {std::pair{day - 1, Qt::Key_Up}, std::pair{day + 1, Qt::Key_Down}}) {
            edit->SetDate(from);
            text->setCursorPosition(text->text().indexOf(u'/') + 1);
            QTest::keyClick(field, key);
            EXPECT_EQ(Birthday()->AsDateTime(), day);
            EXPECT_EQ(text->text(), shown);
        }
        Data.Cancel();
    }
}


// With the program's clock on another day than the system's, every today of
// the date edits is the clock's: the start value, an emptied field set again,
// the month an empty field drops down at, the Today buttons of the month
// calendar and of the calendars' drop-down, and the year of a date typed
// without one or with two digits (5/6/60 is 2060 in 2041, 1960 in 2026).
TEST_F(KwDateEditTest, TodayIsTheDayOfTheProgramsClock)
{
    const TDateTime today = D(2041, 8, 20);
    ASSERT_NE(TDateTimeConv::ToQDate(today).year(), QDate::currentDate().year());
    TVxTimer::SetClock([today] { return today + 0.625; });
    const auto systemClock = qScopeGuard([] { TVxTimer::SetClock({}); });
    const TLocaleDates dates("en_US");

    QWidget window;
    auto *field = new TcxDateEdit(&window);
    auto *edit = new TkwDateEdit(&window);
    edit->move(0, 40);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(field->Date(), today);
    EXPECT_EQ(edit->Date(), today);
    edit->SetDateIsNull(true);
    edit->SetDateIsNull(false);
    EXPECT_EQ(edit->Date(), today);

    // The month calendar of an empty field opens at the clock's month; its
    // Today button gives the clock's day.
    field->Clear();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
    ASSERT_TRUE(field->calendarWidget()->isVisible());
    EXPECT_EQ(field->calendarWidget()->yearShown(), 2041);
    EXPECT_EQ(field->calendarWidget()->monthShown(), 8);
    if (const QString folder = qEnvironmentVariable("QAB_SNAPSHOT_DIR"); !folder.isEmpty())
        field->calendarWidget()->window()->grab().save(folder + QStringLiteral("/DateEdit_TodayMonth.png"));
    QSignalSpy changed(field, &TcxDateEdit::EditValueChanged);
    field->TodayButton()->click();
    EXPECT_EQ(field->Date(), today);
    EXPECT_EQ(changed.count(), 1);

    // Typed without a year, or with two digits.
    for (const auto &[typed, expected] : {std::pair{"12/10", D(2041, 12, 10)}, std::pair{"5/6/60", D(2060, 5, 6)}}) {
        field->setFocus(Qt::TabFocusReason);
        field->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(typed));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(field->Date(), expected) << typed;
    }

    // The lunar calendar's drop-down: an empty edit opens at the clock's
    // day, which its Today button offers and gives.
    edit->SetCalendarID(2);
    edit->SetDate(D(2030, 1, 1));
    edit->SetDateIsNull(true);
    TkwDateEditPopupControl *popup = DropDown(*edit);
    EXPECT_EQ(popup->SelectedDate(), today);
    edit->PopupEdit()->CloseUp();
    popup = DropDown(*edit);
    ASSERT_FALSE(popup->FToday->isHidden());
    if (const QString folder = qEnvironmentVariable("QAB_SNAPSHOT_DIR"); !folder.isEmpty())
        popup->grab().save(folder + QStringLiteral("/DateEdit_TodayLunar.png"));
    popup->FToday->click();
    EXPECT_FALSE(edit->DateIsNull());
    EXPECT_EQ(edit->Date(), today);
}

} // namespace KwDateEditTestRows
