/*
 * Tests TInputDateForm, the date-picking dialog. Execute is driven through a TDialogScript
 * callback that inspects the dialog, changes edtDate and closes it by Enter, the Cancel button or
 * Escape. The constructor is checked for how optional minimum and maximum dates reach the
 * TkwDateEdit and how the default day is clamped into them.
 */
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "tests/ui/DataFileDialogsTestSupport.h"
#include "ui/dates/InputDateForm.h"
#include "ui/dates/KwDateEdit.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace InputDateFormTests
{

TDateTime Day(int AYear, int AMonth, int ADay)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
}

TEST(InputDateForm, OkAnswersTheChosenDayAndCancelLeavesTheResultAlone)
{
    // Differs from every expected day, so the first check proves Execute wrote the result.
    TDateTime result = 1.0;
    {
        TDialogScript script([](QDialog *ADialog) {
            EXPECT_EQ(ADialog->windowTitle(), QStringLiteral("Select a Date"));
            Snapshot(ADialog, QStringLiteral("InputDateForm"));
            auto *edit = Child<TkwDateEdit>(ADialog, "edtDate");
            // Execute was given 10 March plus half a day; the edit holds the day alone.
            EXPECT_EQ(edit->Date(), Day(2024, 3, 10));
            // The quarter day shows the answer keeps only the day: 29 Feb 2024 + 0.25 comes back
            // as Day(2024, 2, 29).
            edit->SetDate(Day(2024, 2, 29) + 0.25);
            // Enter runs OK.
            QTest::keyClick(ADialog->focusWidget() ? ADialog->focusWidget() : ADialog, Qt::Key_Return);
            return ADialog->isVisible() ? QDialog::Rejected : -1;
        });
        EXPECT_TRUE(TInputDateForm::Execute(Day(2024, 3, 10) + 0.5, result));
        EXPECT_EQ(result, Day(2024, 2, 29));
    }
    // Both ways of cancelling must answer false and leave result at the day the OK run wrote,
    // although edtDate was set to 2020.
    for (const char *closer : {"btnCancel", "escape"}) {
        TDialogScript script([closer](QDialog *ADialog) {
            Child<TkwDateEdit>(ADialog, "edtDate")->SetDate(Day(2020, 1, 1));
            if (QByteArray(closer) == "escape")
                QTest::keyClick(ADialog, Qt::Key_Escape);
            else
                Click(ADialog, closer);
            return -1;
        });
        EXPECT_FALSE(TInputDateForm::Execute(Day(2024, 3, 10), result)) << closer;
        EXPECT_EQ(result, Day(2024, 2, 29)) << closer;
    }
}

TEST(InputDateForm, LimitsApplyOnlyWhenGiven)
{
    const TDateTime low = Day(2024, 1, 1);
    const TDateTime high = Day(2024, 12, 31);
    TkwDateEdit plain;
    // NullDateTime for a limit means none is given: the edit keeps the MinDate or MaxDate of an
    // unconfigured TkwDateEdit.
    const struct {
        TDateTime Min;
        TDateTime Max;
        TDateTime ExpectedMin;
        TDateTime ExpectedMax;
    } cases[] = {{NullDateTime, NullDateTime, plain.MinDate(), plain.MaxDate()},
                 {low, NullDateTime, low, plain.MaxDate()},
                 {NullDateTime, high, plain.MinDate(), high},
                 {low, high, low, high}};
    for (const auto &c : cases) {
        TInputDateForm form(nullptr, Day(2024, 6, 15), c.Min, c.Max);
        auto *edit = Child<TkwDateEdit>(&form, "edtDate");
        EXPECT_EQ(edit->MinDate(), c.ExpectedMin);
        EXPECT_EQ(edit->MaxDate(), c.ExpectedMax);
        EXPECT_EQ(form.GetDate(), Day(2024, 6, 15));
    }
    // A default outside the limits is brought within them.
    TInputDateForm late(nullptr, Day(2025, 2, 1), low, high);
    // 1 Feb 2025 is past high, so the form's date becomes 31 Dec 2024.
    EXPECT_EQ(late.GetDate(), high);
}

} // namespace InputDateFormTests
