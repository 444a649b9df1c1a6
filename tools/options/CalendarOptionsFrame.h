#pragma once

#include "datafile/picklists/ImageComboBoxProperties.h"
#include "tools/options/OptionsBaseFrame.h"

#include <QtCore/QUuid>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class TcxImageComboBox;
class TkwGroupLine;

// The "Calendar" page: the work week and its times, the first day and week,
// the day view's time scale, the default reminder of new events and the
// alternate calendar.
class TCalendarOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TCalendarOptionsFrame(QWidget *AOwner = nullptr);
    ~TCalendarOptionsFrame() override;

    QString GetTitle() const override;
    // The start and the end time must read as times, the end later than the
    // start.
    void CheckData(const TShowOptionsFrameProc &AShowOptionsFrameProc) override;
    void Initialize() override;
    TOptionsKinds SaveData() override;

    TkwGroupLine *glWorkWeek = nullptr;
    QListWidget *clbWorkdays = nullptr;
    QLabel *lblFirstDayOfWeek = nullptr;
    QComboBox *cbFirstDayOfWeek = nullptr;
    QLabel *lblFirstWeekOfYear = nullptr;
    QComboBox *cbFirstWeekOfYear = nullptr;
    QGroupBox *gbWorkTime = nullptr;
    QLabel *lblWorkStart = nullptr;
    QComboBox *cbWorkStart = nullptr;
    QLabel *lblWorkFinish = nullptr;
    QComboBox *cbWorkFinish = nullptr;
    TkwGroupLine *glDayCalendar = nullptr;
    QLabel *lblTimeScale = nullptr;
    QComboBox *cbTimeScale = nullptr;
    QLabel *lblTimeScaleUnit = nullptr;
    TkwGroupLine *glAdvanced = nullptr;
    QCheckBox *cbDefaultReminder = nullptr;
    QComboBox *cbDefaultRemindBeforeTimeAmount = nullptr;
    TcxImageComboBox *cbDefaultRemindBeforeTimeUnit = nullptr;
    QCheckBox *cbUseSpareCalendar = nullptr;
    QComboBox *cbCalendarList = nullptr;
    QLabel *lblCalendarShowOption = nullptr;
    QComboBox *cbCalendarShowOption = nullptr;

private:
    void cbUseSpareCalendarClick();
    void cbDefaultReminderPropertiesEditValueChanged();
    void cbDefaultRemindBeforeTimeUnitPropertiesEditValueChanged();
    // Refills the amount list with the presets of the chosen unit.
    void FillAmountList();
    void UpdateSpareCalendarControls();
    // The alternate calendar chosen on the page; null for none.
    QUuid ChosenSpareCalendar() const;
    // The workdays ticked in the list.
    int CheckedWorkdays() const;

    TImageComboBoxProperties FUnitItems;
};
