// Filling the recurrence frame's controls from the working rule: times,
// pattern, range, and the choices that depend on the start date.
#include "calendarui/recurrence/RecurrenceSettingFrame.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/DateHelper.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/TaskRecurrenceInfo.h"
#include "calendarui/recurrence/RecurrenceSettingFramePrivate.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/DateTimeFormat.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/dates/KwDateEditTypes.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <cmath>

using RecurrenceSettingFramePrivate::RecurrenceTimeText;
using RecurrenceSettingFramePrivate::TRecurrenceFillQuiet;

void TRecurrenceSettingFrame::FillControls()
{
    // One quiet guard covers the whole fill, and the order matters. Pattern radios and calendar
    // lists are set before UpdatePanels reads them, and the date fields get their calendar and
    // limits before the range dates go in. The start-date dependents run last, on the checked
    // pattern.
    const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
    FillTimeControls();
    FillPatternControls();
    FillCalendarControls();
    UpdatePanels();
    UpdateDateEditCalendars();
    FillRangeControls();
    UpdateStartDateDependents();
}

void TRecurrenceSettingFrame::FillTimeControls()
{
    // Times exist for events only; for tasks the time panel stays hidden.
    if (FEventOrTaskType != eottEvent)
        return;
    const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
    const TRecurrenceInfo &rule = *FRecurrenceInfo;
    cbBeginTime->setEditText(RecurrenceTimeText(rule.GetBeginTime()));
    cbEndTime->setEditText(RecurrenceTimeText(rule.GetEndTime()));
    TTimeUnit unit = tuMinute;
    qint64 amount = 0;
    // A negative duration is taken as 0. The split gives a unit and an amount in that unit, and a
    // unit outside minute to week falls back to minutes.
    TEventTaskUtils::ExtractDurationMinutes(std::max<qint64>(0, rule.GetDurationMinutes()), unit, amount);
    if (unit < tuMinute || unit > tuWeek)
        unit = tuMinute;
    cbDurationTimeUnit->setCurrentIndex(cbDurationTimeUnit->findData(int(unit)));
    // The amount list holds the unit's presets, with 0 added first when it is missing; the amount
    // text is set after the list is rebuilt.
    cbDurationTimeAmount->clear();
    for (int preset : TEventTaskUtils::GetPresetTimeAmounts(unit))
        cbDurationTimeAmount->addItem(QString::number(preset));
    if (cbDurationTimeAmount->findText(QStringLiteral("0")) < 0)
        cbDurationTimeAmount->insertItem(0, QStringLiteral("0"));
    cbDurationTimeAmount->setEditText(QString::number(amount));
}

void TRecurrenceSettingFrame::FillPatternControls()
{
    const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
    const TRecurrenceInfo &rule = *FRecurrenceInfo;
    const auto *taskRule = dynamic_cast<const TTaskRecurrenceInfo *>(FRecurrenceInfo.get());
    const QString frequency = QString::number(rule.GetRecurrenceFrequency());
    // Weekday boxes in the order of the rule's first day of week.
    const int firstDay = rule.GetFirstDayOfWeek() >= 1 && rule.GetFirstDayOfWeek() <= 7 ? rule.GetFirstDayOfWeek() : 1;
    for (int i = 0; i < 7; ++i) {
        const int weekday = (firstDay - 1 + i) % 7 + 1;
        // Each box's weekday is kept as a property, which the other handlers read instead of the
        // box's position.
        cbWeekday[i]->setProperty("weekday", weekday);
        // TDateTime 2 is Monday, 1 January 1900.
        cbWeekday[i]->setText(FormatDateTime(QStringLiteral("dddd"), 1.0 + weekday));
    }
    if (taskRule && taskRule->GetRecurrenceOnCompletionTime()) {
        rbOnCompletionTime->setChecked(true);
        edtOnCompletionTimeFrequency->setText(frequency);
        // Weekly, monthly and yearly rules map to their own unit; any other pattern maps to days.
        const TTimeUnit unit = rule.GetRecurrencePattern() == rpWeekly     ? tuWeek
                               : rule.GetRecurrencePattern() == rpMonthly  ? tuMonth
                               : rule.GetRecurrencePattern() == rpAnnually ? tuYear
                                                                           : tuDay;
        cbOnCompletionTimePattern->setCurrentIndex(cbOnCompletionTimePattern->findData(int(unit)));
        // The early return skips the other pattern fields and their default frequencies of 1.
        return;
    }
    switch (rule.GetRecurrencePattern()) {
    case rpDaily:
        rbDaily->setChecked(true);
        edtDailyFrequency->setText(frequency);
        (rule.GetDailyPattern() == rdpEveryWorkday   ? rbEveryWorkday
         : rule.GetDailyPattern() == rdpEveryWorkend ? rbEveryWorkend
                                                     : rbEveryDay)
            ->setChecked(true);
        break;
    case rpWeekly:
        rbWeekly->setChecked(true);
        edtWeeklyFrequency->setText(frequency);
        for (QCheckBox *box : cbWeekday)
            box->setChecked(rule.GetWeeklyPattern().Contains(box->property("weekday").toInt()));
        break;
    case rpMonthly:
        rbMonthly->setChecked(true);
        edtMonthlyFrequency->setText(frequency);
        // Clamped to 0 to 7, so any value still indexes one of the eight radios.
        rbMonthlyKinds[std::clamp(int(rule.GetMonthlyPattern()), 0, 7)]->setChecked(true);
        break;
    case rpAnnually:
        rbAnnually->setChecked(true);
        edtAnnuallyFrequency->setText(frequency);
        rbAnnuallyKinds[std::clamp(int(rule.GetAnnuallyPattern()), 0, 7)]->setChecked(true);
        break;
    case rpRegular:
        rbRegular->setChecked(true);
        edtRegularFrequency->setText(frequency);
        break;
    // A one-off rule checks no pattern radio.
    case rpOnce:
        break;
    }
    // Frequencies of the other patterns start at 1.
    for (QLineEdit *edit : {edtDailyFrequency, edtWeeklyFrequency, edtMonthlyFrequency, edtAnnuallyFrequency,
                            edtRegularFrequency, edtOnCompletionTimeFrequency})
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("1"));
    // The daily panel always ends up with one choice checked.
    if (!rbEveryDay->isChecked() && !rbEveryWorkday->isChecked() && !rbEveryWorkend->isChecked())
        rbEveryDay->setChecked(true);
}

void TRecurrenceSettingFrame::UpdatePanels()
{
    // Each pattern panel is visible only while its radio is checked.
    pnlDaily->setVisible(rbDaily->isChecked());
    pnlWeekly->setVisible(rbWeekly->isChecked());
    pnlMonthly->setVisible(rbMonthly->isChecked());
    pnlAnnually->setVisible(rbAnnually->isChecked());
    pnlRegular->setVisible(rbRegular->isChecked());
    pnlOnCompletionTime->setVisible(IsOnCompletionChosen());
    UpdateCalendarPanels();
}

void TRecurrenceSettingFrame::ApplyRangeEnabling()
{
    const bool onCompletion = IsOnCompletionChosen();
    // Ending by date is not offered for on-completion, and a checked end-by-date then turns into
    // no end.
    rbEndByDate->setEnabled(!onCompletion);
    if (onCompletion && rbEndByDate->isChecked())
        rbNoEndDate->setChecked(true);
    // The count and date fields are usable only with their own radio.
    edtEndByTimes->setEnabled(rbEndByTimes->isChecked());
    edtEndDate->setEnabled(rbEndByDate->isChecked());
}

void TRecurrenceSettingFrame::FillRangeControls(bool AKeepCountText)
{
    const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
    const TRecurrenceInfo &rule = *FRecurrenceInfo;
    // The start is set while the handlers are off, so the end date is not pulled along with it.
    edtStartDate->SetDate(rule.GetRecurrenceStartDate());
    switch (rule.GetRecurrenceRangeType()) {
    case rrtEndByDate: rbEndByDate->setChecked(true); break;
    case rrtEndByTimes: rbEndByTimes->setChecked(true); break;
    // Any other range type is shown as no end.
    default: rbNoEndDate->setChecked(true); break;
    }
    if (!AKeepCountText)
        edtEndByTimes->setText(QString::number(rule.GetRecurrenceTimes()));
    // A rule without an end date (a record that never had one) shows none.
    const TDateTime end = rule.GetRecurrenceEndDate();
    edtEndDate->SetDate(TDateUtils::InvalidDateTime(end) ? KwDateEditNullDate : end);
    // Enabling follows the radio just checked.
    ApplyRangeEnabling();
}

void TRecurrenceSettingFrame::UpdateStartDateDependents()
{
    const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
    const TRecurrenceInfo &rule = *FRecurrenceInfo;
    // The time of day is dropped from the start.
    const TDateTime start = std::trunc(rule.GetRecurrenceStartDate());
    const TDaysOfWeek workdays = rule.GetWorkdays();
    TDaysOfWeek weekend;
    // The weekend days are all days that are not workdays.
    for (int d = 1; d <= 7; ++d)
        if (!workdays.Contains(d))
            weekend.Include(d);
    const int weekday = ((int(std::floor(start)) - 2) % 7 + 7) % 7 + 1; // 1 = Monday
    const bool isWorkday = workdays.Contains(weekday);

    // A workday or weekend choice is hidden when its set of days is empty. A checked one that does
    // not fit the start's day falls back to every day; for example, a Saturday start with workdays
    // Monday to Friday unchecks every workday.
    rbEveryWorkday->setVisible(!workdays.IsEmpty());
    rbEveryWorkend->setVisible(!weekend.IsEmpty());
    if ((rbEveryWorkday->isChecked() && !isWorkday) || (rbEveryWorkend->isChecked() && isWorkday))
        rbEveryDay->setChecked(true);

    // In a weekly rule the start's weekday must be checked. When it is not, only its box is
    // checked and all the others are cleared.
    if (rbWeekly->isChecked()) {
        bool hasStart = false;
        for (QCheckBox *box : cbWeekday)
            hasStart = hasStart || (box->isChecked() && box->property("weekday").toInt() == weekday);
        if (!hasStart)
            for (QCheckBox *box : cbWeekday)
                box->setChecked(box->property("weekday").toInt() == weekday);
    }

    const bool workPair = !workdays.IsEmpty() && isWorkday;
    const bool weekendPair = !weekend.IsEmpty() && !isWorkday;
    auto updateKinds = [&](std::array<QRadioButton *, 8> &AKinds, bool AMonthly) {
        // Kinds 2 and 3 fit only a start on a workday, and kinds 4 and 5 only a start on a weekend
        // day; the others always show. A hidden kind that was checked falls back to kind 0, and
        // visible kinds get captions computed for the start date.
        const bool visible[8] = {true, true, workPair, workPair, weekendPair, weekendPair, true, true};
        for (int i = 0; i < 8; ++i) {
            AKinds[i]->setVisible(visible[i]);
            if (visible[i])
                AKinds[i]->setText(
                    AMonthly ? rule.GetDescriptionOfMonthlyPattern(TRecurrenceMonthlyPattern(i), false, start)
                             : rule.GetDescriptionOfAnnuallyPattern(TRecurrenceAnnuallyPattern(i), false, start));
            else if (AKinds[i]->isChecked())
                AKinds[0]->setChecked(true);
        }
    };
    updateKinds(rbMonthlyKinds, true);
    updateKinds(rbAnnuallyKinds, false);
    // "The last <weekday>" only fits a start on the last such weekday.
    const TCalendarArithmetic *arithmetic = rule.GetRecurrenceByCalendarArithmetic();
    // Without the rule's calendar arithmetic, the last-weekday choices are left as they are.
    if (arithmetic && !TDateHelper::GetIsLastWeekdayOfMonth(arithmetic, weekday, start)) {
        if (rbMonthlyKinds[rmpLastWeek]->isChecked())
            rbMonthlyKinds[rmpOneDay]->setChecked(true);
        if (rbAnnuallyKinds[rapLastWeekOfMonth]->isChecked())
            rbAnnuallyKinds[rapOneDayOfMonth]->setChecked(true);
    }
    // The festival labels follow the new start date.
    UpdateFestivalLabels();
}
