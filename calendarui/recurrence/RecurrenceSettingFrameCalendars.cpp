// The recurrence frame's calendars and festivals: their lists, the panels
// that offer them, the date fields' calendar, and a change of either.
#include "calendarui/recurrence/RecurrenceSettingFrame.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarMgr.h"
#include "calendar/CalendarOptions.h"
#include "calendar/FestivalInfo.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/TaskRecurrenceInfo.h"
#include "calendarui/recurrence/RecurrenceSettingFramePrivate.h"
#include "datafile/picklists/ImageComboBoxProperties.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/core/Variant.h"
#include "ui/dates/KwDateEdit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include <algorithm>

using RecurrenceSettingFramePrivate::TRecurrenceFillQuiet;

// True only when there is at least one active calendar, the options allow all calendars and they
// have a spare one; the calendar panels show only then.
bool TRecurrenceSettingFrame::IsMultiCalendarMode()
{
    ICalendarOptions &options = TCalendarOptionsFactory::GetCalendarOptions();
    return !TCalendarMgr::Sole()->GetActiveCalendars(false).isEmpty() && options.GetAllowUseAllCalendars()
           && options.GetHasSpareCalendar();
}

// Item data is the calendar ID as int, which the frame looks up with findData. Choosing an item is
// left to the caller.
void TRecurrenceSettingFrame::FillCalendarCombo(QComboBox *ACombo, bool AOnlyWithFestival)
{
    TImageComboBoxProperties items;
    TEventTaskUtils::FillCalendarList(items, AOnlyWithFestival);
    ACombo->clear();
    for (const TImageComboBoxItem &item : items.Items())
        ACombo->addItem(item.Description, item.Value.toInt());
}

// Festival values are stored as the whole variant, not as int, because each one packs the calendar
// ID beside the festival and is matched whole by findData.
void TRecurrenceSettingFrame::FillFestivalCombo(int ACalendarID, bool AIncludeOtherGregorianFestivals)
{
    TImageComboBoxProperties items;
    TEventTaskUtils::FillFestivalList(TCalendarMgr::Sole()->ItemByCalendarID(ACalendarID), items,
                                      AIncludeOtherGregorianFestivals);
    cbFestival->clear();
    for (const TImageComboBoxItem &item : items.Items())
        cbFestival->addItem(item.Description, item.Value);
}

void TRecurrenceSettingFrame::FillCalendarControls()
{
    const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
    const TRecurrenceInfo &rule = *FRecurrenceInfo;
    const TCalendar *byCalendar = rule.GetRecurrenceByCalendar();
    // A rule without its own calendar is shown in the Gregorian one.
    const int byCalendarID = byCalendar ? byCalendar->GetKey() : TCalendarMgr::Sole()->GetGregorianCalendarID();
    FillCalendarCombo(cbMonthlyCalendar, false);
    FillCalendarCombo(cbAnnuallyCalendar, false);
    FillCalendarCombo(cbOnCompletionTimeCalendar, false);
    // Only the regular list is limited to calendars that have festivals.
    FillCalendarCombo(cbRegularCalendar, true);
    // A rule in a calendar the lists do not offer (say a lunar rule while
    // only the Gregorian calendar is in use) keeps it: the list of its own
    // kind holds it too, so that reading the controls gives it back.
    if (QComboBox *own = OwnCalendarCombo(); own && byCalendar && own->findData(byCalendarID) < 0)
        own->addItem(byCalendar->GetName(), byCalendarID);
    for (QComboBox *combo : {cbMonthlyCalendar, cbAnnuallyCalendar, cbOnCompletionTimeCalendar, cbRegularCalendar})
        combo->setCurrentIndex(std::max(0, combo->findData(byCalendarID)));
    if (rule.GetRecurrencePattern() == rpRegular) {
        const int gregorianID = TCalendarMgr::Sole()->GetGregorianCalendarID();
        // Festivals of other Gregorian kinds are listed only when the rule's calendar ID is
        // neither 0 nor the Gregorian ID.
        FillFestivalCombo(byCalendarID, rule.GetCalendarID() != 0 && rule.GetCalendarID() != gregorianID);
        // The rule's festival and calendar ID are packed in the same form the list items use, so
        // findData can match them.
        const Variant value = TEventTaskUtils::FestivalInfoToVar(
            TEventTaskUtils::MakeFestivalInfo(rule.GetFestivalIdentifier(), rule.GetCalendarID()));
        // The same for a festival of a calendar not in use.
        if (cbFestival->findData(value) < 0) {
            const TCalendar *own = TCalendarMgr::Sole()->ItemByCalendarID(rule.GetCalendarID());
            const TCalendarArithmetic *arithmetic = own ? own->GetCalendarArithmetic() : nullptr;
            // A calendar that is missing or lacks the festival adds nothing. The lookup below then
            // gives -1 and selects nothing.
            if (arithmetic && arithmetic->HasFestival(rule.GetFestivalIdentifier()))
                cbFestival->addItem(arithmetic->GetFestivalName(rule.GetFestivalIdentifier()), value);
        }
        cbFestival->setCurrentIndex(cbFestival->findData(value));
    }
}

bool TRecurrenceSettingFrame::IsOnCompletionRule() const
{
    const auto *taskRule = dynamic_cast<const TTaskRecurrenceInfo *>(FRecurrenceInfo.get());
    // False for an event rule, where the cast gives nullptr.
    return taskRule && taskRule->GetRecurrenceOnCompletionTime();
}

QComboBox *TRecurrenceSettingFrame::OwnCalendarCombo() const
{
    // Needs a loaded rule. For example, a task's monthly on-completion rule gets the on-completion
    // list, an event's monthly rule gets the monthly list, and a weekly rule gets nullptr.
    const TRecurrencePattern pattern = FRecurrenceInfo->GetRecurrencePattern();
    if (pattern != rpMonthly && pattern != rpAnnually)
        return nullptr;
    if (IsOnCompletionRule())
        return cbOnCompletionTimeCalendar;
    return pattern == rpMonthly ? cbMonthlyCalendar : cbAnnuallyCalendar;
}

void TRecurrenceSettingFrame::UpdateCalendarPanels()
{
    const bool multi = IsMultiCalendarMode();
    // A calendar list shows only in multi-calendar mode, and only when it offers more than one
    // calendar.
    pnlMonthlyCalendar->setVisible(multi && cbMonthlyCalendar->count() > 1);
    pnlAnnuallyCalendar->setVisible(multi && cbAnnuallyCalendar->count() > 1);
    pnlRegularCalendar->setVisible(multi && cbRegularCalendar->count() > 1);
    const int unit = cbOnCompletionTimePattern->currentData().toInt();
    // The on-completion list shows for the month and year units only, whatever its count.
    pnlOnCompletionTimeCalendar->setVisible(multi && (unit == tuMonth || unit == tuYear));
}

void TRecurrenceSettingFrame::UpdateDateEditCalendars()
{
    const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
    const TCalendar *byCalendar = FRecurrenceInfo->GetRecurrenceByCalendar();
    const int id = byCalendar ? byCalendar->GetKey() : TCalendarMgr::Sole()->GetGregorianCalendarID();
    // Both date fields show dates in the rule's calendar, or in the Gregorian one when the rule
    // has none.
    edtStartDate->SetCalendarID(id);
    edtEndDate->SetCalendarID(id);
    TDateTime minDate = 0;
    TDateTime maxDate = 0;
    bool bounded = false;
    if (const TCalendarArithmetic *arithmetic = FRecurrenceInfo->GetRecurrenceByCalendarArithmetic()) {
        // A regular rule is bounded by the range its festival supports in the festival's own
        // calendar; any other rule is bounded by the range of its calendar.
        if (FRecurrenceInfo->GetRecurrencePattern() == rpRegular) {
            const TCalendarArithmetic *own = FRecurrenceInfo->GetCalendarArithmetic();
            if (own) {
                minDate = own->FestivalSupportsMinDate(FRecurrenceInfo->GetFestivalIdentifier());
                maxDate = own->FestivalSupportsMaxDate(FRecurrenceInfo->GetFestivalIdentifier());
                bounded = true;
            }
        } else {
            minDate = arithmetic->SupportsMinDate();
            maxDate = arithmetic->SupportsMaxDate();
            bounded = true;
        }
    }
    // Without a calendar arithmetic, or for a regular rule without its own arithmetic, the fields
    // keep their earlier limits.
    if (!bounded)
        return;
    for (TkwDateEdit *edit : {edtStartDate, edtEndDate}) {
        edit->SetMinDate(minDate);
        edit->SetMaxDate(maxDate);
    }
}

void TRecurrenceSettingFrame::UpdateFestivalLabels()
{
    // "3 day(s) after" the festival (empty on the festival itself), put
    // before the festival by the prefix and after it by the postfix.
    const TVxRSStore *texts = TVxRSStore::Sole();
    QString phrase;
    if (FRecurrenceInfo->GetRecurrencePattern() == rpRegular) {
        const int days = TRecurrenceInfo::GetDaysBetweenRecurrenceStartDateAndFestivalDate(*FRecurrenceInfo);
        // For example, 3 days gives the after-format filled with 3, and -2 gives the before-format
        // filled with 2. Zero days, or a rule that is not regular, gives an empty phrase.
        if (days > 0)
            phrase = Format(texts->AfterOneDayFmt(), {days});
        else if (days < 0)
            phrase = Format(texts->BeforeOneDayFmt(), {-days});
    }
    const QString prefix = Format(texts->FestivalPrefixFmt(), {phrase});
    lblFestival1->setText(prefix);
    // The prefix label hides when its formatted text is empty.
    lblFestival1->setVisible(!prefix.isEmpty());
    lblFestival2->setText(Format(texts->FestivalPostfixFmt(), {phrase}));
}

void TRecurrenceSettingFrame::CalendarChanged(QComboBox *ACombo)
{
    // The regular list refills the festivals and quietly picks the first one, so the festival
    // handler does not also run; the rule then takes that festival and its calendar directly.
    if (ACombo == cbRegularCalendar) {
        {
            const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
            FillFestivalCombo(cbRegularCalendar->currentData().toInt(), false);
            cbFestival->setCurrentIndex(cbFestival->count() > 0 ? 0 : -1);
        }
        // When the new calendar has no festival, the rule keeps its old calendar and festival.
        if (cbFestival->currentIndex() >= 0) {
            const TFestivalInfo festival = TEventTaskUtils::VarToFestivalInfo(cbFestival->currentData());
            FRecurrenceInfo->SetCalendarID(festival.CalendarID);
            FRecurrenceInfo->SetFestivalIdentifier(festival.FestivalIdentifier);
        }
    } else {
        // The other lists only change the rule's calendar.
        FRecurrenceInfo->SetCalendarID(ACombo->currentData().toInt());
    }
    UpdateDateEditCalendars();
    // Now that the field shows another calendar, the rule's start goes back into it quietly. It is
    // then handled as a start-date change, so the dependent choices and the range follow.
    SetStartDateQuietly(FRecurrenceInfo->GetRecurrenceStartDate());
    StartDateChanged();
}

void TRecurrenceSettingFrame::FestivalChanged()
{
    // A cleared list leaves the rule as it is.
    if (cbFestival->currentIndex() < 0)
        return;
    const TFestivalInfo festival = TEventTaskUtils::VarToFestivalInfo(cbFestival->currentData());
    FRecurrenceInfo->SetCalendarID(festival.CalendarID);
    FRecurrenceInfo->SetFestivalIdentifier(festival.FestivalIdentifier);
    // Unlike a calendar change, this does not recompute the start date or the range; only the date
    // limits and the before/after labels follow.
    UpdateDateEditCalendars();
    UpdateFestivalLabels();
}
