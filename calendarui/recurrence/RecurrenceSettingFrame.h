#pragma once

#include "records/eventtask/EventTaskTypes.h"
#include "calendar/eventtask/TimeUnit.h"
#include "platform/core/DateTime.h"
#include "foundation/i18n/AppLanguageChangedListener.h"
#include "ui/forms/KwBaseFrame.h"

#include <QtCore/QString>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class IRecurrenceInfo;
class ITaskRecurrenceInfo;
class IWritableRecurrenceInfo;
class IWritableTaskRecurrenceInfo;
class TRecurrenceInfo;
class TTaskRecurrenceInfo;
class TOnChangedEventManager;
class TkwDateEdit;

// The frame in which the user edits the recurrence rule of one event or one
// task. It edits a private working copy of the rule, never the database:
// LoadData fills the controls, CheckData validates them strictly, SaveData
// copies the edited rule back into the record's rule when it changed.
class TRecurrenceSettingFrame : public TkwBaseFrame, public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    explicit TRecurrenceSettingFrame(QWidget *AOwner = nullptr);
    ~TRecurrenceSettingFrame() override;

    TEventOrTaskType EventOrTaskType() const { return FEventOrTaskType; }
    void SetEventOrTaskType(TEventOrTaskType AEventOrTaskType);

    void LoadData(const IRecurrenceInfo *ARecurrenceInfo, const ITaskRecurrenceInfo *ATaskRecurrenceInfo);
    // Strict read and the rule's own check; a failure is shown and then
    // raised again as a silent abort.
    void CheckData();
    // True when anything was copied into the record's rule.
    bool SaveData(IWritableRecurrenceInfo *ARecurrenceInfo, IWritableTaskRecurrenceInfo *ATaskRecurrenceInfo);
    QString GetDescriptionOfRecurrenceInfo() const;

    // Unit names and computed captions in the new language.
    void AppLanguageChanged() override;

    bool GetModified();
    void ResetModified();

    // The working rule as last read from the controls (nullptr before LoadData).
    const TRecurrenceInfo *WorkingRule() const { return FRecurrenceInfo.get(); }

    // Controls, by their design names.
    QRadioButton *rbDaily = nullptr, *rbWeekly = nullptr, *rbMonthly = nullptr, *rbAnnually = nullptr,
                 *rbRegular = nullptr, *rbOnCompletionTime = nullptr;
    QWidget *pnlDaily = nullptr, *pnlWeekly = nullptr, *pnlMonthly = nullptr, *pnlAnnually = nullptr,
            *pnlRegular = nullptr, *pnlOnCompletionTime = nullptr;
    QRadioButton *rbEveryDay = nullptr, *rbEveryWorkday = nullptr, *rbEveryWorkend = nullptr;
    QLineEdit *edtDailyFrequency = nullptr, *edtWeeklyFrequency = nullptr, *edtMonthlyFrequency = nullptr,
              *edtAnnuallyFrequency = nullptr, *edtRegularFrequency = nullptr,
              *edtOnCompletionTimeFrequency = nullptr;
    std::array<QCheckBox *, 7> cbWeekday{};
    // Indexed by the monthly / yearly sub-pattern value.
    std::array<QRadioButton *, 8> rbMonthlyKinds{};
    std::array<QRadioButton *, 8> rbAnnuallyKinds{};
    QComboBox *cbOnCompletionTimePattern = nullptr;
    // Calendar choices, shown in multi-calendar mode only.
    QWidget *pnlMonthlyCalendar = nullptr, *pnlAnnuallyCalendar = nullptr, *pnlRegularCalendar = nullptr,
            *pnlOnCompletionTimeCalendar = nullptr;
    QComboBox *cbMonthlyCalendar = nullptr, *cbAnnuallyCalendar = nullptr, *cbRegularCalendar = nullptr,
              *cbOnCompletionTimeCalendar = nullptr;
    // The festival of a regular rule; each value holds the festival in its
    // low 32 bits and the calendar ID in its high 32 bits.
    QComboBox *cbFestival = nullptr;
    QLabel *lblFestival1 = nullptr, *lblFestival2 = nullptr;
    QGroupBox *grpRange = nullptr;
    TkwDateEdit *edtStartDate = nullptr, *edtEndDate = nullptr;
    QRadioButton *rbNoEndDate = nullptr, *rbEndByTimes = nullptr, *rbEndByDate = nullptr;
    QLineEdit *edtEndByTimes = nullptr;
    QGroupBox *pnlTime = nullptr;
    QComboBox *cbBeginTime = nullptr, *cbEndTime = nullptr, *cbDurationTimeAmount = nullptr,
              *cbDurationTimeUnit = nullptr;

private:
    void BuildControls();
    void FillUnitLists();
    void WireHandlers();

    void ReadControls(bool AStrict);
    void FillControls();
    void FillTimeControls();
    void FillPatternControls();
    // AKeepCountText leaves the count field as the user typed it.
    void FillRangeControls(bool AKeepCountText = false);
    void UpdatePanels();
    void ApplyRangeEnabling();
    void UpdateStartDateDependents();

    TDateTime ReadDate(const TkwDateEdit *AEdit, bool AStrict) const;
    TDateTime ReadStartDate() const;
    bool IsOnCompletionChosen() const;
    TTimeUnit DurationUnit() const;

    void KeepStartDateOnDueDate();
    void StartDateChanged();
    void EndDateChanged();
    void CountChanged(bool AKeepCountText = false);
    void RecomputeRange();
    void PatternClicked();
    void WeekdayChanged();
    void BeginTimeChanged();
    void EndTimeChanged();
    void DurationAmountChanged();
    void DurationUnitChanged();
    void OnCompletionUnitChanged();

    void SetStartDateQuietly(TDateTime ADate);

    // The controls' change handlers, taken off by the change-event manager
    // while the frame fills the controls.
    void rbDailyClick(QObject *ASender);
    void rbNoEndDateClick(QObject *ASender);
    void rbKeepOnDueDateClick(QObject *ASender);
    void edtStartDateDateChanged(QObject *ASender);
    void edtEndDateDateChanged(QObject *ASender);
    void edtEndByTimesEditValueChanged(QObject *ASender);
    void edtFrequencyEditValueChanged(QObject *ASender);
    void cbWeekdayEditValueChanged(QObject *ASender);
    void cbCalendarEditValueChanged(QObject *ASender);
    void cbFestivalEditValueChanged(QObject *ASender);
    void cbOnCompletionTimePatternEditValueChanged(QObject *ASender);
    void cbBeginTimeEditValueChanged(QObject *ASender);
    void cbEndTimeEditValueChanged(QObject *ASender);
    void cbDurationTimeAmountEditValueChanged(QObject *ASender);
    void cbDurationTimeUnitEditValueChanged(QObject *ASender);

    static bool IsMultiCalendarMode();
    static void FillCalendarCombo(QComboBox *ACombo, bool AOnlyWithFestival);
    void FillFestivalCombo(int ACalendarID, bool AIncludeOtherGregorianFestivals);
    void FillCalendarControls();
    // Whether the working rule is a task's on-completion rule.
    bool IsOnCompletionRule() const;
    // The calendar list of the working rule's kind (monthly, yearly, or
    // on-completion by months or years); nullptr for other kinds.
    QComboBox *OwnCalendarCombo() const;
    void UpdateCalendarPanels();
    void UpdateFestivalLabels();
    void UpdateDateEditCalendars();
    void CalendarChanged(QComboBox *ACombo);
    void FestivalChanged();

    TEventOrTaskType FEventOrTaskType = eottNone;
    std::unique_ptr<TRecurrenceInfo> FRecurrenceInfo;
    std::unique_ptr<TRecurrenceInfo> FRecurrenceInfoMemento;
    std::unique_ptr<TOnChangedEventManager> FOnChangedEventManager;
};
