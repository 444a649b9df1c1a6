// Reading the recurrence frame's controls into the working rule.
#include "calendarui/recurrence/RecurrenceSettingFrame.h"

#include "calendar/CalendarMgr.h"
#include "calendar/FestivalInfo.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/TaskRecurrenceInfo.h"
#include "calendarui/recurrence/RecurrenceSettingFramePrivate.h"
#include "datafile/services/VxTimer.h"
#include "platform/core/NullValues.h"
#include "ui/dates/EventTaskCtrlUtils.h"
#include "ui/dates/KwDateEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <cmath>

using RecurrenceSettingFramePrivate::ReadRecurrenceNumber;
using RecurrenceSettingFramePrivate::RecurrenceUnitMinutes;

namespace {

// The current moment with its time part cut off, used as the fallback base when a date is read.
TDateTime RecurrenceToday() { return std::trunc(TVxTimer::Now()); }

} // namespace

// Passes the rule's calendar-arithmetic setting and the strictness on to GetDateFromCtrl. The
// callback for a date that cannot be read is DealInvalidRecurrenceInfo. FRecurrenceInfo must be
// set.
TDateTime TRecurrenceSettingFrame::ReadDate(const TkwDateEdit *AEdit, bool AStrict) const
{
    return TEventTaskCtrlUtils::GetDateFromCtrl(*AEdit, RecurrenceToday(), false,
                                                FRecurrenceInfo->GetRecurrenceByCalendarArithmetic(), AStrict,
                                                [] { TRecurrenceInfo::DealInvalidRecurrenceInfo(); });
}

TDateTime TRecurrenceSettingFrame::ReadStartDate() const
{
    // Lenient, so a start date that cannot be read does not trigger the invalid-rule callback.
    return ReadDate(edtStartDate, false);
}

bool TRecurrenceSettingFrame::IsOnCompletionChosen() const
{
    // On-completion applies only to tasks; for an event the button's state does not count.
    return FEventOrTaskType == eottTask && rbOnCompletionTime->isChecked();
}

TTimeUnit TRecurrenceSettingFrame::DurationUnit() const
{
    const int unit = cbDurationTimeUnit->currentData().toInt();
    // Any value outside tuMinute..tuWeek, such as the one read from an empty list, falls back to
    // minutes. The result is used to pick the entry of RecurrenceUnitMinutes.
    return unit >= tuMinute && unit <= tuWeek ? TTimeUnit(unit) : tuMinute;
}

void TRecurrenceSettingFrame::ReadControls(bool AStrict)
{
    TRecurrenceInfo &rule = *FRecurrenceInfo;
    // Begin time and duration belong only to events; a task rule keeps its own.
    if (FEventOrTaskType == eottEvent) {
        rule.SetBeginTime(TEventTaskUtils::StrToTime(cbBeginTime->currentText(), 0, AStrict,
                                                     [] { TRecurrenceInfo::DealInvalidRecurrenceInfo(); }));
        qint64 amount = 0;
        if (!ReadRecurrenceNumber(cbDurationTimeAmount->currentText(), amount)) {
            if (AStrict)
                TRecurrenceInfo::DealInvalidDurationTimeAmount();
            amount = 0;
        } else if (amount < TRecurrenceInfo::MinDurationTimeAmount || amount > TRecurrenceInfo::MaxDurationTimeAmount) {
            if (AStrict)
                TRecurrenceInfo::CheckDurationTimeAmount(amount);
            amount = 0;
        }
        // Example: amount 2 with the unit whose entry is 60 gives 120 minutes. A bad or
        // out-of-range amount gives 0.
        rule.SetDurationMinutes(amount * RecurrenceUnitMinutes[DurationUnit()]);
    }
    rule.SetRecurrenceStartDate(ReadDate(edtStartDate, AStrict));

    // If no range button is checked, the rule keeps its previous range type.
    if (rbEndByDate->isChecked())
        rule.SetRecurrenceRangeType(rrtEndByDate);
    else if (rbEndByTimes->isChecked())
        rule.SetRecurrenceRangeType(rrtEndByTimes);
    else if (rbNoEndDate->isChecked())
        rule.SetRecurrenceRangeType(rrtNoEndDate);
    // The count is read whatever the range type. In strict mode, a bad count is therefore reported
    // even when the range does not end after a count.
    qint64 times = 0;
    if (!ReadRecurrenceNumber(edtEndByTimes->text(), times) || times < TRecurrenceInfo::MinRecurrenceTimes
        || times > TRecurrenceInfo::MaxRecurrenceTimes) {
        if (AStrict)
            TRecurrenceInfo::DealInvalidRecurrenceTimes();
        times = 10;
    }
    rule.SetRecurrenceTimes(int(times));
    // An empty end date is kept while the range does not end by a date.
    if (edtEndDate->DateIsNull() && !rbEndByDate->isChecked())
        rule.SetRecurrenceEndDate(NullDateTime);
    else
        rule.SetRecurrenceEndDate(ReadDate(edtEndDate, AStrict));

    auto frequency = [AStrict](const QLineEdit *AEdit) {
        qint64 value = 0;
        if (!ReadRecurrenceNumber(AEdit->text(), value) || value < TRecurrenceInfo::MinRecurrenceFrequency
            || value > TRecurrenceInfo::MaxRecurrenceFrequency) {
            if (AStrict)
                TRecurrenceInfo::DealInvalidRecurrenceFrequency();
            value = 1;
        }
        return int(value);
    };
    auto *taskRule = dynamic_cast<TTaskRecurrenceInfo *>(FRecurrenceInfo.get());
    // Daily and weekly rules, and on-completion ones by days or weeks, do
    // not depend on a calendar: a rule read again as the same kind keeps the
    // calendar it has (as stored); one that becomes such a rule is Gregorian.
    const bool wasOnCompletion = taskRule && taskRule->GetRecurrenceOnCompletionTime();
    // Captured before the pattern and the on-completion flag are overwritten below, so
    // calendarFreeID compares against the rule as it was.
    const TRecurrencePattern previousPattern = rule.GetRecurrencePattern();
    // Example: a weekly rule with calendar 5, read again as weekly, keeps 5. A monthly rule read
    // as weekly, or any rule whose calendar is 0, gets the Gregorian calendar.
    const auto calendarFreeID = [&](TRecurrencePattern APattern, bool AOnCompletion) {
        return previousPattern == APattern && wasOnCompletion == AOnCompletion && rule.GetCalendarID() != 0
                   ? rule.GetCalendarID()
                   : TCalendarMgr::Sole()->GetGregorianCalendarID();
    };
    if (taskRule)
        taskRule->SetRecurrenceOnCompletionTime(IsOnCompletionChosen());

    if (rbDaily->isChecked()) {
        rule.SetRecurrencePattern(rpDaily);
        // Only the plain "every N days" choice reads the frequency; the weekday and weekend-day
        // choices always use 1.
        const bool every = !rbEveryWorkday->isChecked() && !rbEveryWorkend->isChecked();
        rule.SetRecurrenceFrequency(every ? frequency(edtDailyFrequency) : 1);
        rule.SetDailyPattern(rbEveryWorkday->isChecked()   ? rdpEveryWorkday
                             : rbEveryWorkend->isChecked() ? rdpEveryWorkend
                                                           : rdpEveryDay);
        rule.SetCalendarID(calendarFreeID(rpDaily, false));
    } else if (rbWeekly->isChecked()) {
        rule.SetRecurrencePattern(rpWeekly);
        rule.SetRecurrenceFrequency(frequency(edtWeeklyFrequency));
        TDaysOfWeek days;
        for (QCheckBox *box : cbWeekday)
            if (box->isChecked())
                days.Include(box->property("weekday").toInt());
        rule.SetWeeklyPattern(days);
        rule.SetCalendarID(calendarFreeID(rpWeekly, false));
    } else if (rbMonthly->isChecked()) {
        rule.SetRecurrencePattern(rpMonthly);
        rule.SetRecurrenceFrequency(frequency(edtMonthlyFrequency));
        int kind = 0;
        // The last checked button wins, and none checked gives 0. The index maps to the
        // sub-pattern through the order of kindPanel's names.
        for (int i = 0; i < 8; ++i)
            if (rbMonthlyKinds[i]->isChecked())
                kind = i;
        rule.SetMonthlyPattern(TRecurrenceMonthlyPattern(kind));
        // With no calendar selected, the Gregorian calendar is used.
        rule.SetCalendarID(cbMonthlyCalendar->currentIndex() < 0 ? TCalendarMgr::Sole()->GetGregorianCalendarID()
                                                                 : cbMonthlyCalendar->currentData().toInt());
    } else if (rbAnnually->isChecked()) {
        rule.SetRecurrencePattern(rpAnnually);
        rule.SetRecurrenceFrequency(frequency(edtAnnuallyFrequency));
        int kind = 0;
        for (int i = 0; i < 8; ++i)
            if (rbAnnuallyKinds[i]->isChecked())
                kind = i;
        rule.SetAnnuallyPattern(TRecurrenceAnnuallyPattern(kind));
        rule.SetCalendarID(cbAnnuallyCalendar->currentIndex() < 0 ? TCalendarMgr::Sole()->GetGregorianCalendarID()
                                                                  : cbAnnuallyCalendar->currentData().toInt());
    } else if (rbRegular->isChecked()) {
        rule.SetRecurrencePattern(rpRegular);
        rule.SetRecurrenceFrequency(frequency(edtRegularFrequency));
        // If either combo has no selection, the first Gregorian festival is taken. If there are
        // none, the rule keeps its calendar and festival.
        if (cbRegularCalendar->currentIndex() < 0 || cbFestival->currentIndex() < 0) {
            const QList<TFestivalInfo> festivals = TCalendarMgr::Sole()->GetGregorianFestivals();
            if (!festivals.isEmpty()) {
                rule.SetCalendarID(festivals.first().CalendarID);
                rule.SetFestivalIdentifier(festivals.first().FestivalIdentifier);
            }
        } else {
            const TFestivalInfo festival = TEventTaskUtils::VarToFestivalInfo(cbFestival->currentData());
            rule.SetCalendarID(festival.CalendarID);
            rule.SetFestivalIdentifier(festival.FestivalIdentifier);
        }
    } else if (IsOnCompletionChosen()) {
        const int unit = cbOnCompletionTimePattern->currentData().toInt();
        // With no unit selected the pattern falls back to daily, and unit then holds the value
        // read from the empty selection.
        const TRecurrencePattern pattern = cbOnCompletionTimePattern->currentIndex() < 0
                                               ? rpDaily
                                               : TEventTaskUtils::TimeUnitToRecurrencePattern(TTimeUnit(unit));
        rule.SetRecurrenceFrequency(frequency(edtOnCompletionTimeFrequency));
        // Only month and year units use the chosen calendar. Other units are treated like the
        // calendar-free patterns above.
        if (unit == tuMonth || unit == tuYear)
            rule.SetCalendarID(cbOnCompletionTimeCalendar->currentIndex() >= 0
                                   ? cbOnCompletionTimeCalendar->currentData().toInt()
                                   : TCalendarMgr::Sole()->GetGregorianCalendarID());
        else
            rule.SetCalendarID(calendarFreeID(pattern, true));
        rule.SetRecurrencePattern(pattern);
    }
}
