// The go-to-date dialog: the kind it was opened with preselected where the
// list offers it, OK with the chosen day and kind, Cancel and Escape leaving
// both alone, and a kind the list lacks kept when the user picks none.
#include "calendarui/calendarview/GoToDateForm.h"
#include "platform/core/DateTime.h"
#include "tests/ui/data/RecordsFileFixture.h"
#include "ui/dates/KwDateEdit.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace GoToDateFormTests {

// Child finds a child by object name and records a failing check that names it when it is absent,
// then returns whatever findChild gave.
template <class T>
T *Child(QWidget *AParent, const char *AName)
{
    T *child = AParent->findChild<T *>(QString::fromLatin1(AName));
    EXPECT_NE(child, nullptr) << AName;
    return child;
}

void Click(QWidget *AForm, const char *AButton)
{
    Child<QPushButton>(AForm, AButton)->click();
}

// Day gives the date at midnight, with no time fraction.
TDateTime Day(int AYear, int AMonth, int ADay)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
}

TEST(CalendarGotoDateForm, OffersDayAndMonthWithinTheDateEditorsRange)
{
    // The form is opened in month kind at 3 May 2024 plus 0.75 of a day, which is 18:00.
    TCalendarGotoDateForm form(nullptr, cvkMonth, Day(2024, 5, 3) + 0.75);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Go to Date"));
    // Only day and month are offered, so month sits at index 1.
    ASSERT_EQ(form.cbCalendarViewKind->count(), 2);
    EXPECT_EQ(form.cbCalendarViewKind->itemText(0), QStringLiteral("Day Calendar"));
    EXPECT_EQ(form.cbCalendarViewKind->itemText(1), QStringLiteral("Month Calendar"));
    EXPECT_EQ(form.cbCalendarViewKind->currentIndex(), 1);
    // The date editor accepts 1 January 100 through 31 December 9999.
    EXPECT_EQ(form.edtDate->MinDate(), Day(100, 1, 1));
    EXPECT_EQ(form.edtDate->MaxDate(), Day(9999, 12, 31));
    EXPECT_TRUE(form.edtDate->AllowSelectCalendar());
    // The time of day is dropped.
    EXPECT_EQ(form.GetDate(), Day(2024, 5, 3));
    EXPECT_EQ(form.lblDate->buddy(), form.edtDate);
    EXPECT_EQ(form.lblCalendarViewKind->buddy(), form.cbCalendarViewKind);
}

// What OK gives back for each kind the dialog is opened with, the user
// leaving the list as it is.
TEST(CalendarGotoDateForm, OkWithoutAChoiceKeepsTheKindItWasGiven)
{
    // Preselected -1 means the list shows no entry, for kinds it does not offer.
    const struct {
        TCalendarViewKind Given;
        int Preselected;
    } cases[] = {{cvkDay, 0}, {cvkMonth, 1}, {cvkWeek, -1}, {cvkWorkWeek, -1}, {cvkYear, -1}, {cvkTimeGrid, -1}};
    for (const auto &c : cases) {
        TDateTime date = Day(2024, 5, 3) + 0.5;
        TCalendarViewKind kind = c.Given;
        TDialogScript script;
        script.Steps = [&](QDialog *ADialog) {
            EXPECT_EQ(Child<QComboBox>(ADialog, "cbCalendarViewKind")->currentIndex(), c.Preselected) << c.Given;
            // Return goes to the focused widget, or to the dialog when nothing has focus, so the
            // dialog is accepted without the list being touched.
            QTest::keyClick(ADialog->focusWidget() ? ADialog->focusWidget() : ADialog, Qt::Key_Return);
        };
        EXPECT_TRUE(TCalendarGotoDateForm::Execute(date, kind)) << c.Given;
        // OK gives the date back without its time, noon becomes midnight, and it keeps the given
        // kind even when the list could not show it.
        EXPECT_EQ(date, Day(2024, 5, 3)) << c.Given;
        EXPECT_EQ(kind, c.Given);
        EXPECT_FALSE(script.LeftOpen) << c.Given;
    }
}

TEST(CalendarGotoDateForm, OkTakesTheChosenDayAndKindCancelAndEscapeChangeNothing)
{
    // date and kind carry over between blocks, so Cancel and Escape are checked against what the
    // first OK stored.
    TDateTime date = Day(2024, 5, 3);
    TCalendarViewKind kind = cvkYear;
    {
        TDialogScript script;
        script.Steps = [](QDialog *ADialog) {
            Child<TkwDateEdit>(ADialog, "edtDate")->SetDate(Day(1999, 12, 31));
            // Index 0 is day, so OK turns the given year kind into day.
            Child<QComboBox>(ADialog, "cbCalendarViewKind")->setCurrentIndex(0);
            Click(ADialog, "btnOK");
        };
        EXPECT_TRUE(TCalendarGotoDateForm::Execute(date, kind));
        EXPECT_EQ(date, Day(1999, 12, 31));
        EXPECT_EQ(kind, cvkDay);
    }
    for (const char *closer : {"btnCancel", "escape"}) {
        TDialogScript script;
        script.Steps = [closer](QDialog *ADialog) {
            Child<TkwDateEdit>(ADialog, "edtDate")->SetDate(Day(2020, 1, 1));
            // Both fields are changed before closing, so an unchanged result shows the changes
            // were dropped.
            Child<QComboBox>(ADialog, "cbCalendarViewKind")->setCurrentIndex(1);
            if (QByteArray(closer) == "escape")
                QTest::keyClick(ADialog, Qt::Key_Escape);
            else
                Click(ADialog, closer);
        };
        EXPECT_FALSE(TCalendarGotoDateForm::Execute(date, kind)) << closer;
        EXPECT_EQ(date, Day(1999, 12, 31)) << closer;
        EXPECT_EQ(kind, cvkDay) << closer;
        // LeftOpen false means the script's dialog was closed.
        EXPECT_FALSE(script.LeftOpen) << closer;
    }
}

} // namespace GoToDateFormTests
