// The recurrence frame's change handlers: wiring them to the controls, and
// the handlers themselves, each passing the change on.
#include "calendarui/recurrence/RecurrenceSettingFrame.h"

#include "calendarui/recurrence/RecurrenceChangeLink.h"
#include "ui/dataedit/KwChangeHandlers.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/dataedit/OnChangedEventManager.h"

#include <QtCore/QList>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

// Every control must already exist (built by BuildControls), since each pointer is handed on as it
// is. Clicks and edit values go through TkwChangeHandlers. Date edits and combo boxes instead get
// a TRecurrenceChangeLink whose Fire slot is connected to a Qt signal. At the end, the radio
// buttons and edits are also handed to FOnChangedEventManager as arrays.
void TRecurrenceSettingFrame::WireHandlers()
{
    using TFrame = TRecurrenceSettingFrame;
    // Binds a frame member handler to this frame as a TNotifyEvent, so the button's click calls
    // it.
    const auto onClick = [this](QAbstractButton *AButton, void (TFrame::*AHandler)(QObject *)) {
        TkwChangeHandlers::SetOnClick(AButton, TNotifyEvent(this, AHandler));
    };
    const auto onEdit = [this](QWidget *AEdit, void (TFrame::*AHandler)(QObject *)) {
        TkwChangeHandlers::SetOnEditValueChanged(AEdit, TNotifyEvent(this, AHandler));
    };
    // Controls whose notification the change handlers do not cover as
    // needed: a link per notification, registered as an object event.
    const auto link = [this](QObject *AControl, void (TFrame::*AHandler)(QObject *)) {
        // The link is returned so the caller can connect the signal it should react to onto its
        // Fire slot.
        auto *result = new TRecurrenceChangeLink(AControl, TNotifyEvent(this, AHandler));
        FOnChangedEventManager->AddObjectEvent(result, QStringLiteral("OnChange"));
        return result;
    };

    // All six pattern buttons share one handler, which ignores the sender and calls
    // PatternClicked.
    for (QRadioButton *rb : {rbDaily, rbWeekly, rbMonthly, rbAnnually, rbRegular, rbOnCompletionTime})
        onClick(rb, &TFrame::rbDailyClick);
    // The three range choices share rbNoEndDateClick, which redoes the range enabling and then
    // calls CountChanged with no argument.
    for (QRadioButton *rb : {rbNoEndDate, rbEndByTimes, rbEndByDate})
        onClick(rb, &TFrame::rbNoEndDateClick);
    // rbMonthlyKinds and rbAnnuallyKinds are indexed by the sub-pattern values, so these are the
    // monthly last-week and annual last-week-of-month buttons.
    for (QRadioButton *rb : {rbEveryWorkday, rbEveryWorkend, rbMonthlyKinds[rmpLastWeek],
                             rbAnnuallyKinds[rapLastWeekOfMonth]})
        onClick(rb, &TFrame::rbKeepOnDueDateClick);
    // edtEndByTimes gets its own handler rather than the frequency one, because it calls
    // CountChanged(true) instead of RecomputeRange.
    onEdit(edtEndByTimes, &TFrame::edtEndByTimesEditValueChanged);
    for (QLineEdit *edit : {edtDailyFrequency, edtWeeklyFrequency, edtMonthlyFrequency, edtAnnuallyFrequency,
                            edtRegularFrequency, edtOnCompletionTimeFrequency})
        onEdit(edit, &TFrame::edtFrequencyEditValueChanged);
    for (QCheckBox *box : cbWeekday)
        onEdit(box, &TFrame::cbWeekdayEditValueChanged);

    TRecurrenceChangeLink *startDate = link(edtStartDate, &TFrame::edtStartDateDateChanged);
    connect(edtStartDate, &TkwDateEditBase::DateChanged, startDate, &TRecurrenceChangeLink::Fire);
    TRecurrenceChangeLink *endDate = link(edtEndDate, &TFrame::edtEndDateDateChanged);
    connect(edtEndDate, &TkwDateEditBase::DateChanged, endDate, &TRecurrenceChangeLink::Fire);
    // currentIndexChanged also fires when the index is set in code, not only on a user choice.
    const auto chosen = [&](QComboBox *ACombo, void (TFrame::*AHandler)(QObject *)) {
        connect(ACombo, &QComboBox::currentIndexChanged, link(ACombo, AHandler), &TRecurrenceChangeLink::Fire);
    };
    // The four calendar combos share one handler, which tells them apart by the sender.
    for (QComboBox *combo : {cbMonthlyCalendar, cbAnnuallyCalendar, cbRegularCalendar, cbOnCompletionTimeCalendar})
        chosen(combo, &TFrame::cbCalendarEditValueChanged);
    chosen(cbFestival, &TFrame::cbFestivalEditValueChanged);
    chosen(cbOnCompletionTimePattern, &TFrame::cbOnCompletionTimePatternEditValueChanged);
    chosen(cbDurationTimeUnit, &TFrame::cbDurationTimeUnitEditValueChanged);
    // Times and amounts count when chosen from the list or when the user
    // leaves the field after typing, not at every key.
    const auto typed = [&](QComboBox *ACombo, void (TFrame::*AHandler)(QObject *)) {
        // One link serves both signals, so a pick from the list and leaving the typed field run
        // the same handler. lineEdit() exists only because BuildControls made these combos
        // editable.
        TRecurrenceChangeLink *changed = link(ACombo, AHandler);
        connect(ACombo, &QComboBox::textActivated, changed, &TRecurrenceChangeLink::Fire);
        connect(ACombo->lineEdit(), &QLineEdit::editingFinished, changed, &TRecurrenceChangeLink::Fire);
    };
    typed(cbBeginTime, &TFrame::cbBeginTimeEditValueChanged);
    typed(cbEndTime, &TFrame::cbEndTimeEditValueChanged);
    typed(cbDurationTimeAmount, &TFrame::cbDurationTimeAmountEditValueChanged);

    // The manager receives every radio button of the frame, including rbEveryDay, which has no
    // click handler of its own here. The edits list that follows matches exactly the controls
    // given an edit handler above.
    QList<QAbstractButton *> radios{rbDaily,        rbWeekly,       rbMonthly,   rbAnnually,   rbRegular,
                                    rbOnCompletionTime, rbEveryDay, rbEveryWorkday, rbEveryWorkend,
                                    rbNoEndDate,    rbEndByTimes,   rbEndByDate};
    for (QRadioButton *rb : rbMonthlyKinds)
        radios.append(rb);
    for (QRadioButton *rb : rbAnnuallyKinds)
        radios.append(rb);
    FOnChangedEventManager->SetRadioButtonArray(radios);
    QList<QWidget *> edits{edtEndByTimes,       edtDailyFrequency,    edtWeeklyFrequency,
                           edtMonthlyFrequency, edtAnnuallyFrequency, edtRegularFrequency,
                           edtOnCompletionTimeFrequency};
    for (QCheckBox *box : cbWeekday)
        edits.append(box);
    FOnChangedEventManager->SetEditPropertiesArray(edits);
}

void TRecurrenceSettingFrame::rbDailyClick(QObject *)
{
    PatternClicked();
}

void TRecurrenceSettingFrame::rbNoEndDateClick(QObject *)
{
    ApplyRangeEnabling();
    CountChanged();
}

void TRecurrenceSettingFrame::rbKeepOnDueDateClick(QObject *)
{
    KeepStartDateOnDueDate();
}

void TRecurrenceSettingFrame::edtStartDateDateChanged(QObject *)
{
    StartDateChanged();
}

void TRecurrenceSettingFrame::edtEndDateDateChanged(QObject *)
{
    EndDateChanged();
}

void TRecurrenceSettingFrame::edtEndByTimesEditValueChanged(QObject *)
{
    // What the user is typing stays as typed (an emptied field is not
    // refilled at once); the rule reads it leniently meanwhile.
    CountChanged(true);
}

void TRecurrenceSettingFrame::edtFrequencyEditValueChanged(QObject *)
{
    RecomputeRange();
}

void TRecurrenceSettingFrame::cbWeekdayEditValueChanged(QObject *)
{
    WeekdayChanged();
}

// A sender that is not a QComboBox is ignored. Otherwise the combo that changed is passed on, so
// CalendarChanged knows which of the four panels it concerns.
void TRecurrenceSettingFrame::cbCalendarEditValueChanged(QObject *ASender)
{
    if (auto *combo = qobject_cast<QComboBox *>(ASender))
        CalendarChanged(combo);
}

void TRecurrenceSettingFrame::cbFestivalEditValueChanged(QObject *)
{
    FestivalChanged();
}

void TRecurrenceSettingFrame::cbOnCompletionTimePatternEditValueChanged(QObject *)
{
    OnCompletionUnitChanged();
}

void TRecurrenceSettingFrame::cbBeginTimeEditValueChanged(QObject *)
{
    BeginTimeChanged();
}

void TRecurrenceSettingFrame::cbEndTimeEditValueChanged(QObject *)
{
    EndTimeChanged();
}

void TRecurrenceSettingFrame::cbDurationTimeAmountEditValueChanged(QObject *)
{
    DurationAmountChanged();
}

void TRecurrenceSettingFrame::cbDurationTimeUnitEditValueChanged(QObject *)
{
    DurationUnitChanged();
}
