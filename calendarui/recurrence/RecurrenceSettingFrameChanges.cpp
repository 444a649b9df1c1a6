// What the recurrence frame does when the user changes a control: keeping
// the start date on a due date, the range, the weekdays and the times.
#include "calendarui/recurrence/RecurrenceSettingFrame.h"

#include "calendar/CalendarOptions.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/RecurrenceOnCompletionTimePattern.h"
#include "calendar/recurrence/RecurrencePatternBase.h"
#include "calendar/recurrence/RecurrencePatternFactory.h"
#include "calendarui/recurrence/RecurrenceSettingFramePrivate.h"
#include "foundation/dates/CalendarUtils.h"
#include "ui/dates/KwDateEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>

#include <cmath>

using RecurrenceSettingFramePrivate::ReadRecurrenceNumber;
using RecurrenceSettingFramePrivate::RecurrenceUnitMinutes;
using RecurrenceSettingFramePrivate::TRecurrenceFillQuiet;

// Sets the start field without running its change handler.
void TRecurrenceSettingFrame::SetStartDateQuietly(TDateTime ADate)
{
    const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
    edtStartDate->SetDate(ADate);
}

void TRecurrenceSettingFrame::KeepStartDateOnDueDate()
{
    // Reads the controls, then asks the on-completion helper or the rule's pattern where the start
    // date should lie. With no pattern, nothing moves.
    ReadControls(false);
    TDateTime adjusted = 0;
    if (IsOnCompletionChosen()) {
        adjusted = TRecurrenceOnCompletionTimePattern::GetAdjustedRecurrenceStartDate(
            FRecurrenceInfo.get(), FRecurrenceInfo->GetRecurrenceStartDate());
    } else {
        const auto pattern = TRecurrencePatternFactory::CreateRecurrencePattern(FRecurrenceInfo.get());
        if (!pattern)
            return;
        adjusted = pattern->GetAdjustedRecurrenceStartDate(FRecurrenceInfo->GetRecurrenceStartDate());
    }
    // A result of 0 or less is ignored. Only the day parts are compared, so a start of 45000.5 and
    // an adjustment to 45000.0 count as equal and the field is left alone.
    if (adjusted > 0 && std::trunc(adjusted) != std::trunc(FRecurrenceInfo->GetRecurrenceStartDate())) {
        // With the handler attached: the start-date handling follows.
        edtStartDate->SetDate(std::trunc(adjusted));
    }
}

void TRecurrenceSettingFrame::StartDateChanged()
{
    const TDateTime start = ReadStartDate();
    // An end date before the new start is pulled up to it quietly, so the end-date handler does
    // not run a second range pass.
    if (ReadDate(edtEndDate, false) < start) {
        const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
        edtEndDate->SetDate(start);
    }
    FRecurrenceInfo->SetRecurrenceStartDate(start);
    UpdateStartDateDependents();
    // RecomputeRange then makes the count or the end date agree with the new start.
    RecomputeRange();
}

void TRecurrenceSettingFrame::EndDateChanged()
{
    const TDateTime end = ReadDate(edtEndDate, false);
    // A start after the new end is pulled down to it quietly.
    if (ReadStartDate() > end)
        SetStartDateQuietly(end);
    ReadControls(false);
    int times = 0;
    if (const auto pattern = TRecurrencePatternFactory::CreateRecurrencePattern(FRecurrenceInfo.get()))
        times = pattern->GetRecurrenceTimesBetweenDates(FRecurrenceInfo->GetRecurrenceStartDate(), end);
    // The count becomes the number of occurrences from start to end. When that is 0, or there is
    // no pattern, 10 is stored instead.
    FRecurrenceInfo->SetRecurrenceTimes(times > 0 ? times : 10);
    // Refilling shows the new count and puts the start and end back from the rule.
    FillRangeControls();
}

void TRecurrenceSettingFrame::CountChanged(bool AKeepCountText)
{
    ReadControls(false);
    // The end date is derived from the count and the start, with its time of day dropped. Without
    // a pattern, the end date stays as it was.
    if (IsOnCompletionChosen())
        FRecurrenceInfo->SetRecurrenceEndDate(std::trunc(TRecurrenceOnCompletionTimePattern::GetRecurrenceEndDateAfterTimes(
            FRecurrenceInfo.get(), FRecurrenceInfo->GetRecurrenceTimes(), FRecurrenceInfo->GetRecurrenceStartDate())));
    else if (const auto pattern = TRecurrencePatternFactory::CreateRecurrencePattern(FRecurrenceInfo.get()))
        FRecurrenceInfo->SetRecurrenceEndDate(std::trunc(pattern->GetRecurrenceEndDateAfterTimes(
            FRecurrenceInfo->GetRecurrenceTimes(), FRecurrenceInfo->GetRecurrenceStartDate())));
    FillRangeControls(AKeepCountText);
}

void TRecurrenceSettingFrame::RecomputeRange()
{
    // With an end date chosen, the count follows the date; with a count or no end, the end date
    // follows the count.
    if (rbEndByDate->isChecked())
        EndDateChanged();
    else
        CountChanged();
}

void TRecurrenceSettingFrame::PatternClicked()
{
    // Panels and range enabling follow the new radio choice before the read. A checked end-by-date
    // is thus already switched to no end for on-completion when ReadControls runs.
    UpdatePanels();
    ApplyRangeEnabling();
    ReadControls(false);
    {
        // The refill is quiet so that it does not call back into the change handlers. The range is
        // recomputed only after it, from the rule with its new pattern.
        const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
        FillPatternControls();
        FillCalendarControls();
        UpdateCalendarPanels();
        UpdateDateEditCalendars();
        UpdateStartDateDependents();
    }
    CountChanged();
}

void TRecurrenceSettingFrame::WeekdayChanged()
{
    const TDateTime start = ReadStartDate();
    // The start's weekday with 1 for Monday, since TDateTime 2 is a Monday: floor 2 gives 1 and
    // floor 8 gives 7 (Sunday). The +7 keeps negative remainders in range, because % keeps the
    // sign, so floor 1 also gives 7.
    const int weekday = ((int(std::floor(start)) - 2) % 7 + 7) % 7 + 1;
    int first = 0;
    for (QCheckBox *box : cbWeekday) {
        const int day = box->property("weekday").toInt();
        // A start on a checked weekday stays where it is. Otherwise the first checked box in
        // display order is remembered.
        if (box->isChecked() && day == weekday)
            return RecomputeRange();
        if (box->isChecked() && first == 0)
            first = day;
    }
    // With no box checked, the start is kept.
    if (first != 0) {
        // The same week, as seen from the first day of week of the options.
        const int firstDay = TCalendarOptionsFactory::GetCalendarOptions().GetFirstDayOfWeek();
        const TDateTime moved = TCalendarUtils::GetSpecialDayOfWeek(first, firstDay, start);
        // 0 means no such day was found, and the start is kept.
        if (moved != 0)
            SetStartDateQuietly(moved);
    }
    RecomputeRange();
}

void TRecurrenceSettingFrame::BeginTimeChanged()
{
    FRecurrenceInfo->SetBeginTime(TEventTaskUtils::StrToTime(cbBeginTime->currentText(), 0, false, {}));
    // Refilling shows the times and the duration as the rule now holds them.
    FillTimeControls();
}

void TRecurrenceSettingFrame::EndTimeChanged()
{
    const TDateTime newEnd = TEventTaskUtils::StrToTime(cbEndTime->currentText(), 0, false, {});
    const TDateTime oldEnd = FRecurrenceInfo->GetEndTime();
    auto minutesOf = [](TDateTime ATime) {
        const double frac = ATime - std::floor(ATime);
        // Minute of the day; the 1e-6 keeps a product that lands just below a whole minute, such
        // as 719.9999999, from losing that minute.
        return qint64(std::floor(frac * 1440.0 + 1e-6));
    };
    // Moving the end shifts the duration by the same minutes and wraps to the next day. For
    // example, duration 60 with the end moved from 10:00 to 08:30 gives 60 + (510 - 600) = -30,
    // which becomes 1410.
    qint64 duration = FRecurrenceInfo->GetDurationMinutes() + (minutesOf(newEnd) - minutesOf(oldEnd));
    if (duration <= 0)
        duration += 1440;
    FRecurrenceInfo->SetDurationMinutes(duration);
    FillTimeControls();
}

void TRecurrenceSettingFrame::DurationAmountChanged()
{
    qint64 amount = 0;
    // Text that is not a number, or is below 0 or above 32767, counts as 0.
    if (!ReadRecurrenceNumber(cbDurationTimeAmount->currentText(), amount) || amount < 0 || amount > 32767)
        amount = 0;
    FRecurrenceInfo->SetDurationMinutes(amount * RecurrenceUnitMinutes[DurationUnit()]);
    FillTimeControls();
}

void TRecurrenceSettingFrame::DurationUnitChanged()
{
    {
        const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
        // A new unit starts at 30 for minutes and at 1 for any other unit. The text is set
        // quietly, so the amount handler runs once, below, with the new unit.
        cbDurationTimeAmount->setEditText(DurationUnit() == tuMinute ? QStringLiteral("30") : QStringLiteral("1"));
    }
    DurationAmountChanged();
}

void TRecurrenceSettingFrame::OnCompletionUnitChanged()
{
    // Month and year units show the calendar list, and the range is recomputed for the new unit.
    UpdateCalendarPanels();
    RecomputeRange();
}
