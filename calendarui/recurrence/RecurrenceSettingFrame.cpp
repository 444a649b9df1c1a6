#include "calendarui/recurrence/RecurrenceSettingFrame.h"

#include "calendar/CalendarMgr.h"
#include "calendar/Calendar.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarOptions.h"
#include "calendar/FestivalInfo.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "datafile/ImageComboBoxProperties.h"
#include "calendar/DateHelper.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/RecurrenceOnCompletionTimePattern.h"
#include "foundation/CalendarUtils.h"
#include "calendar/recurrence/RecurrencePatternBase.h"
#include "calendar/recurrence/RecurrencePatternFactory.h"
#include "calendar/recurrence/TaskRecurrenceInfo.h"
#include "datafile/VxTimer.h"
#include "foundation/KwMultiLang.h"
#include "foundation/MsgBoxUtils.h"
#include "foundation/VxRSStore.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "calendarui/recurrence/RecurrenceChangeLink.h"
#include "ui/EventTaskCtrlUtils.h"
#include "foundation/DateUtils.h"
#include "platform/core/NullValues.h"
#include "ui/KwChangeHandlers.h"
#include "ui/KwDateEdit.h"
#include "ui/KwDateEditTypes.h"
#include "ui/OnChangedEventManager.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// Takes the frame's change handlers off for one of its own fills, so that no
// handler runs for a value the frame sets itself.
class TRecurrenceFillQuiet
{
public:
    explicit TRecurrenceFillQuiet(TOnChangedEventManager &AManager) : FManager(AManager) { FManager.DisableEvents(); }
    ~TRecurrenceFillQuiet() { FManager.EnableEvents(); }
    TRecurrenceFillQuiet(const TRecurrenceFillQuiet &) = delete;
    TRecurrenceFillQuiet &operator=(const TRecurrenceFillQuiet &) = delete;

private:
    TOnChangedEventManager &FManager;
};

TDateTime RecurrenceToday() { return std::trunc(TVxTimer::Now()); }

QString RecurrenceTimeText(TDateTime ATime)
{
    return FormatDateTime(QStringLiteral("t"), ATime - std::trunc(ATime));
}

// Reads a whole number; false for anything else.
bool ReadRecurrenceNumber(const QString &AText, qint64 &AValue)
{
    bool ok = false;
    AValue = AText.trimmed().toLongLong(&ok);
    return ok;
}

constexpr qint64 RecurrenceUnitMinutes[] = {1, 60, 1440, 10080};

} // namespace

TRecurrenceSettingFrame::TRecurrenceSettingFrame(QWidget *AOwner)
    : TkwBaseFrame(AOwner)
    , FOnChangedEventManager(std::make_unique<TOnChangedEventManager>())
{
    setObjectName(QStringLiteral("RecurrenceSettingFrame"));
    BuildControls();
    WireHandlers();
    TkwMultiLang::Sole()->RegisterAppLanguageChangedListener(this);
}

TRecurrenceSettingFrame::~TRecurrenceSettingFrame()
{
    if (TkwMultiLang *lang = TkwMultiLang::Sole(false))
        lang->UnRegisterAppLanguageChangedListener(this);
}

void TRecurrenceSettingFrame::BuildControls()
{
    auto *root = new QHBoxLayout(this);
    auto *patterns = new QVBoxLayout;
    auto *patternGroup = new QButtonGroup(this);
    // The visible pattern choices share the column's height evenly.
    patterns->setContentsMargins(0, 8, 0, 8);
    auto makePattern = [&](const char *AName, const QString &AText) {
        auto *rb = new QRadioButton(AText, this);
        rb->setObjectName(QLatin1String(AName));
        patternGroup->addButton(rb);
        if (patterns->count() > 0)
            patterns->addStretch(1);
        patterns->addWidget(rb);
        return rb;
    };
    rbDaily = makePattern("rbDaily", QStringLiteral("Da&ily"));
    rbWeekly = makePattern("rbWeekly", QStringLiteral("&Weekly"));
    rbMonthly = makePattern("rbMonthly", QStringLiteral("&Monthly"));
    rbAnnually = makePattern("rbAnnually", QStringLiteral("&Yearly"));
    rbRegular = makePattern("rbRegular", QStringLiteral("Regu&lar"));
    rbOnCompletionTime = makePattern("rbOnCompletionTime", QStringLiteral("On completed &date"));

    auto *right = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    top->addLayout(patterns);
    auto *panels = new QVBoxLayout;
    top->addLayout(panels, 1);
    right->addLayout(top);
    root->addLayout(right);

    // A control with its design name (by which its texts are translated).
    const auto named = [](auto *AControl, const char *AName) {
        AControl->setObjectName(QLatin1String(AName));
        return AControl;
    };
    const auto label = [&named](const char *AName, const QString &AText, QWidget *AParent) {
        return named(new QLabel(AText, AParent), AName);
    };
    auto frequencyEdit = [this, &named](const char *AName) {
        auto *edit = named(new QLineEdit(this), AName);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,5}")), edit));
        edit->setMaximumWidth(60);
        return edit;
    };

    pnlDaily = named(new QWidget(this), "pnlDaily");
    {
        auto *l = new QGridLayout(pnlDaily);
        auto *group = new QButtonGroup(pnlDaily);
        rbEveryDay = named(new QRadioButton(QStringLiteral("Every"), pnlDaily), "rbEveryDay");
        edtDailyFrequency = frequencyEdit("edtDailyFrequency");
        rbEveryWorkday = named(new QRadioButton(QStringLiteral("Every weekday"), pnlDaily), "rbEveryWorkday");
        rbEveryWorkend = named(new QRadioButton(QStringLiteral("Every weekend day"), pnlDaily), "rbEveryWorkend");
        group->addButton(rbEveryDay);
        group->addButton(rbEveryWorkday);
        group->addButton(rbEveryWorkend);
        l->addWidget(rbEveryDay, 0, 0);
        l->addWidget(edtDailyFrequency, 0, 1);
        l->addWidget(label("lblDailyUnit", QStringLiteral("day(s)"), pnlDaily), 0, 2);
        l->addWidget(rbEveryWorkday, 1, 0, 1, 3);
        l->addWidget(rbEveryWorkend, 2, 0, 1, 3);
        l->setColumnStretch(3, 1);
    }
    pnlWeekly = named(new QWidget(this), "pnlWeekly");
    {
        auto *l = new QGridLayout(pnlWeekly);
        l->addWidget(label("lblWeeklyEvery", QStringLiteral("Recur every"), pnlWeekly), 0, 0);
        edtWeeklyFrequency = frequencyEdit("edtWeeklyFrequency");
        l->addWidget(edtWeeklyFrequency, 0, 1);
        l->addWidget(label("lblWeeklyUnit", QStringLiteral("week(s) on:"), pnlWeekly), 0, 2);
        for (int i = 0; i < 7; ++i) {
            cbWeekday[i] = new QCheckBox(pnlWeekly);
            cbWeekday[i]->setObjectName(QStringLiteral("cbWeekday%1").arg(i + 1));
            l->addWidget(cbWeekday[i], 1 + i / 4, i % 4);
        }
    }
    // APrefix names the panel, its label and its combo ("Monthly":
    // pnlMonthlyCalendar, lblMonthlyCalendar, cbMonthlyCalendar).
    auto calendarPanel = [](const QString &APrefix, QWidget *AParent, QComboBox *&ACombo) {
        auto *panel = new QWidget(AParent);
        panel->setObjectName(QStringLiteral("pnl%1Calendar").arg(APrefix));
        auto *l = new QHBoxLayout(panel);
        l->setContentsMargins(0, 0, 0, 0);
        auto *caption = new QLabel(QStringLiteral("Calendar:"), panel);
        caption->setObjectName(QStringLiteral("lbl%1Calendar").arg(APrefix));
        l->addWidget(caption);
        ACombo = new QComboBox(panel);
        ACombo->setObjectName(QStringLiteral("cb%1Calendar").arg(APrefix));
        l->addWidget(ACombo, 1);
        return panel;
    };
    // APrefix names the panel's controls ("Monthly": lblMonthlyEvery,
    // edtMonthlyFrequency, lblMonthlyUnit); AKindNames the eight choices.
    auto kindPanel = [&](const QString &APrefix, QWidget *APanel, QLineEdit *&AFrequency,
                         std::array<QRadioButton *, 8> &AKinds, const std::array<const char *, 8> &AKindNames,
                         const QString &AUnit, QWidget *&ACalendarPanel, QComboBox *&ACalendarCombo) {
        APanel->setObjectName(QStringLiteral("pnl") + APrefix);
        auto *l = new QGridLayout(APanel);
        auto *row = new QHBoxLayout;
        auto *every = new QLabel(QStringLiteral("Every"), APanel);
        every->setObjectName(QStringLiteral("lbl%1Every").arg(APrefix));
        row->addWidget(every);
        AFrequency = frequencyEdit("");
        AFrequency->setObjectName(QStringLiteral("edt%1Frequency").arg(APrefix));
        row->addWidget(AFrequency);
        auto *unit = new QLabel(AUnit, APanel);
        unit->setObjectName(QStringLiteral("lbl%1Unit").arg(APrefix));
        row->addWidget(unit);
        row->addStretch();
        l->addLayout(row, 0, 0, 1, 3);
        auto *group = new QButtonGroup(APanel);
        // Rows: one day, last day, one week, last week, then the work-day or
        // weekend pair in the same two rows.
        const int rows[8] = {1, 2, 5, 6, 5, 6, 3, 4};
        for (int i = 0; i < 8; ++i) {
            AKinds[i] = new QRadioButton(APanel);
            AKinds[i]->setObjectName(QLatin1String(AKindNames[i]));
            group->addButton(AKinds[i]);
            l->addWidget(AKinds[i], rows[i], 0, 1, 3);
        }
        ACalendarPanel = calendarPanel(APrefix, APanel, ACalendarCombo);
        l->addWidget(ACalendarPanel, 7, 0, 1, 3);
    };
    pnlMonthly = new QWidget(this);
    // In the order of the sub-patterns (rmpOneDay .. rmpLastWeek and
    // rapOneDayOfMonth .. rapLastWeekOfMonth).
    kindPanel(QStringLiteral("Monthly"), pnlMonthly, edtMonthlyFrequency, rbMonthlyKinds,
              {"rbOneDay", "rbLastOneDay", "rbOneWorkday", "rbLastOneWorkday", "rbOneWorkend", "rbLastOneWorkend",
               "rbOneWeek", "rbLastWeek"},
              QStringLiteral("month(s)"), pnlMonthlyCalendar, cbMonthlyCalendar);
    pnlAnnually = new QWidget(this);
    kindPanel(QStringLiteral("Annually"), pnlAnnually, edtAnnuallyFrequency, rbAnnuallyKinds,
              {"rbOneDayOfMonth", "rbLastOneDayOfMonth", "rbOneWorkdayOfMonth", "rbLastOneWorkdayOfMonth",
               "rbOneWorkendOfMonth", "rbLastOneWorkendOfMonth", "rbOneWeekOfMonth", "rbLastWeekOfMonth"},
              QStringLiteral("year(s)"), pnlAnnuallyCalendar, cbAnnuallyCalendar);
    pnlRegular = named(new QWidget(this), "pnlRegular");
    {
        auto *l = new QGridLayout(pnlRegular);
        l->addWidget(label("lblRegularEvery", QStringLiteral("Every"), pnlRegular), 0, 0);
        edtRegularFrequency = frequencyEdit("edtRegularFrequency");
        l->addWidget(edtRegularFrequency, 0, 1);
        l->addWidget(label("lblRegularUnit", QStringLiteral("year(s)"), pnlRegular), 0, 2);
        auto *festival = new QHBoxLayout;
        lblFestival1 = named(new QLabel(pnlRegular), "lblFestival1");
        cbFestival = named(new QComboBox(pnlRegular), "cbFestival");
        lblFestival2 = named(new QLabel(pnlRegular), "lblFestival2");
        festival->addWidget(lblFestival1);
        festival->addWidget(cbFestival, 1);
        festival->addWidget(lblFestival2);
        l->addLayout(festival, 1, 0, 1, 3);
        pnlRegularCalendar = calendarPanel(QStringLiteral("Regular"), pnlRegular, cbRegularCalendar);
        l->addWidget(pnlRegularCalendar, 2, 0, 1, 3);
    }
    pnlOnCompletionTime = named(new QWidget(this), "pnlOnCompletionTime");
    {
        auto *l = new QHBoxLayout(pnlOnCompletionTime);
        l->addWidget(label("lblOnCompletionTimeRegenerate", QStringLiteral("Regenerate new task"), pnlOnCompletionTime));
        edtOnCompletionTimeFrequency = frequencyEdit("edtOnCompletionTimeFrequency");
        l->addWidget(edtOnCompletionTimeFrequency);
        cbOnCompletionTimePattern = named(new QComboBox(pnlOnCompletionTime), "cbOnCompletionTimePattern");
        l->addWidget(cbOnCompletionTimePattern);
        l->addWidget(label("lblOnCompletionTimeAfter", QStringLiteral("after each task is completed"),
                           pnlOnCompletionTime));
        l->addStretch();
        pnlOnCompletionTimeCalendar =
            calendarPanel(QStringLiteral("OnCompletionTime"), pnlOnCompletionTime, cbOnCompletionTimeCalendar);
        l->addWidget(pnlOnCompletionTimeCalendar);
    }
    for (QWidget *panel : {pnlDaily, pnlWeekly, pnlMonthly, pnlAnnually, pnlRegular, pnlOnCompletionTime}) {
        panels->addWidget(panel);
        panel->hide();
    }
    panels->addStretch();

    grpRange = named(new QGroupBox(QStringLiteral("Range of Recurrence"), this), "grpRange");
    {
        auto *l = new QGridLayout(grpRange);
        auto *startLabel = label("lblStartDate", QStringLiteral("Start&:"), grpRange);
        l->addWidget(startLabel, 0, 0);
        edtStartDate = named(new TkwDateEdit(grpRange), "edtStartDate");
        startLabel->setBuddy(edtStartDate);
        l->addWidget(edtStartDate, 0, 1);
        auto *group = new QButtonGroup(grpRange);
        rbNoEndDate = named(new QRadioButton(QStringLiteral("N&o end date"), grpRange), "rbNoEndDate");
        rbEndByTimes = named(new QRadioButton(QStringLiteral("End &after"), grpRange), "rbEndByTimes");
        rbEndByDate = named(new QRadioButton(QStringLiteral("End &by"), grpRange), "rbEndByDate");
        group->addButton(rbNoEndDate);
        group->addButton(rbEndByTimes);
        group->addButton(rbEndByDate);
        edtEndByTimes = frequencyEdit("edtEndByTimes");
        edtEndDate = named(new TkwDateEdit(grpRange), "edtEndDate");
        l->addWidget(rbNoEndDate, 0, 2);
        l->addWidget(rbEndByTimes, 1, 2);
        l->addWidget(edtEndByTimes, 1, 3);
        l->addWidget(label("lblEndByTimesUnit", QStringLiteral("occurrence(s)"), grpRange), 1, 4);
        l->addWidget(rbEndByDate, 2, 2);
        l->addWidget(edtEndDate, 2, 3, 1, 2);
    }
    right->addWidget(grpRange);

    pnlTime = named(new QGroupBox(QStringLiteral("Appointment Time"), this), "pnlTime");
    {
        auto *l = new QGridLayout(pnlTime);
        cbBeginTime = named(new QComboBox(pnlTime), "cbBeginTime");
        cbEndTime = named(new QComboBox(pnlTime), "cbEndTime");
        for (QComboBox *combo : {cbBeginTime, cbEndTime}) {
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            for (int i = 0; i < 48; ++i)
                combo->addItem(RecurrenceTimeText(i / 48.0));
        }
        cbDurationTimeAmount = named(new QComboBox(pnlTime), "cbDurationTimeAmount");
        cbDurationTimeAmount->setEditable(true);
        cbDurationTimeAmount->setInsertPolicy(QComboBox::NoInsert);
        cbDurationTimeAmount->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,5}")), cbDurationTimeAmount));
        cbDurationTimeUnit = named(new QComboBox(pnlTime), "cbDurationTimeUnit");
        auto labelFor = [this, &label](const char *AName, const QString &AText, QWidget *ABuddy) {
            QLabel *caption = label(AName, AText, pnlTime);
            caption->setBuddy(ABuddy);
            return caption;
        };
        l->addWidget(labelFor("lblBeginTime", QStringLiteral("Sta&rt:"), cbBeginTime), 0, 0);
        l->addWidget(cbBeginTime, 0, 1);
        l->addWidget(labelFor("lblEndTime", QStringLiteral("En&d:"), cbEndTime), 0, 2);
        l->addWidget(cbEndTime, 0, 3);
        l->addWidget(labelFor("lblDurationTime", QStringLiteral("D&uration:"), cbDurationTimeAmount), 0, 4);
        l->addWidget(cbDurationTimeAmount, 0, 5);
        l->addWidget(cbDurationTimeUnit, 0, 6);
    }
    right->addWidget(pnlTime);
    FillUnitLists();
}

void TRecurrenceSettingFrame::FillUnitLists()
{
    const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
    auto refill = [](QComboBox *ACombo, const TImageComboBoxProperties &AItems) {
        const int index = ACombo->currentIndex();
        ACombo->clear();
        for (const TImageComboBoxItem &item : AItems.Items())
            ACombo->addItem(item.Description, item.Value.toInt());
        ACombo->setCurrentIndex(index < ACombo->count() ? index : -1);
    };
    TImageComboBoxProperties units;
    TEventTaskUtils::FillSelectionTimeUnitList(units);
    refill(cbDurationTimeUnit, units);
    TImageComboBoxProperties completionUnits;
    TEventTaskUtils::FillRecurrenceOnCompletionTimeUnitList(completionUnits);
    refill(cbOnCompletionTimePattern, completionUnits);
}

void TRecurrenceSettingFrame::AppLanguageChanged()
{
    FillUnitLists();
    if (FRecurrenceInfo) {
        ReadControls(false);
        const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
        FillPatternControls();
        // The names of the calendars and festivals are the language's too.
        FillCalendarControls();
        UpdateStartDateDependents();
    }
}

void TRecurrenceSettingFrame::WireHandlers()
{
    using TFrame = TRecurrenceSettingFrame;
    const auto onClick = [this](QAbstractButton *AButton, void (TFrame::*AHandler)(QObject *)) {
        TkwChangeHandlers::SetOnClick(AButton, TNotifyEvent(this, AHandler));
    };
    const auto onEdit = [this](QWidget *AEdit, void (TFrame::*AHandler)(QObject *)) {
        TkwChangeHandlers::SetOnEditValueChanged(AEdit, TNotifyEvent(this, AHandler));
    };
    // Controls whose notification the change handlers do not cover as
    // needed: a link per notification, registered as an object event.
    const auto link = [this](QObject *AControl, void (TFrame::*AHandler)(QObject *)) {
        auto *result = new TRecurrenceChangeLink(AControl, TNotifyEvent(this, AHandler));
        FOnChangedEventManager->AddObjectEvent(result, QStringLiteral("OnChange"));
        return result;
    };

    for (QRadioButton *rb : {rbDaily, rbWeekly, rbMonthly, rbAnnually, rbRegular, rbOnCompletionTime})
        onClick(rb, &TFrame::rbDailyClick);
    for (QRadioButton *rb : {rbNoEndDate, rbEndByTimes, rbEndByDate})
        onClick(rb, &TFrame::rbNoEndDateClick);
    for (QRadioButton *rb : {rbEveryWorkday, rbEveryWorkend, rbMonthlyKinds[rmpLastWeek],
                             rbAnnuallyKinds[rapLastWeekOfMonth]})
        onClick(rb, &TFrame::rbKeepOnDueDateClick);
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
    const auto chosen = [&](QComboBox *ACombo, void (TFrame::*AHandler)(QObject *)) {
        connect(ACombo, &QComboBox::currentIndexChanged, link(ACombo, AHandler), &TRecurrenceChangeLink::Fire);
    };
    for (QComboBox *combo : {cbMonthlyCalendar, cbAnnuallyCalendar, cbRegularCalendar, cbOnCompletionTimeCalendar})
        chosen(combo, &TFrame::cbCalendarEditValueChanged);
    chosen(cbFestival, &TFrame::cbFestivalEditValueChanged);
    chosen(cbOnCompletionTimePattern, &TFrame::cbOnCompletionTimePatternEditValueChanged);
    chosen(cbDurationTimeUnit, &TFrame::cbDurationTimeUnitEditValueChanged);
    // Times and amounts count when chosen from the list or when the user
    // leaves the field after typing, not at every key.
    const auto typed = [&](QComboBox *ACombo, void (TFrame::*AHandler)(QObject *)) {
        TRecurrenceChangeLink *changed = link(ACombo, AHandler);
        connect(ACombo, &QComboBox::textActivated, changed, &TRecurrenceChangeLink::Fire);
        connect(ACombo->lineEdit(), &QLineEdit::editingFinished, changed, &TRecurrenceChangeLink::Fire);
    };
    typed(cbBeginTime, &TFrame::cbBeginTimeEditValueChanged);
    typed(cbEndTime, &TFrame::cbEndTimeEditValueChanged);
    typed(cbDurationTimeAmount, &TFrame::cbDurationTimeAmountEditValueChanged);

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

// ---- the controls' handlers -----------------------------------------------------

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

void TRecurrenceSettingFrame::SetEventOrTaskType(TEventOrTaskType AEventOrTaskType)
{
    FEventOrTaskType = AEventOrTaskType;
    pnlTime->setVisible(AEventOrTaskType == eottEvent);
    rbOnCompletionTime->setVisible(AEventOrTaskType == eottTask);
    rbRegular->setVisible(TCalendarMgr::Sole()->HasCalendarWithFestival());
}

void TRecurrenceSettingFrame::LoadData(const IRecurrenceInfo *ARecurrenceInfo,
                                       const ITaskRecurrenceInfo *ATaskRecurrenceInfo)
{
    FRecurrenceInfo.reset();
    FRecurrenceInfoMemento.reset();
    if (FEventOrTaskType == eottEvent) {
        FRecurrenceInfo = std::make_unique<TRecurrenceInfo>(ARecurrenceInfo);
        FRecurrenceInfoMemento = std::make_unique<TRecurrenceInfo>(ARecurrenceInfo);
    } else if (FEventOrTaskType == eottTask) {
        FRecurrenceInfo = std::make_unique<TTaskRecurrenceInfo>(ARecurrenceInfo, ATaskRecurrenceInfo);
        FRecurrenceInfoMemento = std::make_unique<TTaskRecurrenceInfo>(ARecurrenceInfo, ATaskRecurrenceInfo);
    } else {
        return;
    }
    FillControls();
}

// ---- reading ------------------------------------------------------------------

TDateTime TRecurrenceSettingFrame::ReadDate(const TkwDateEdit *AEdit, bool AStrict) const
{
    return TEventTaskCtrlUtils::GetDateFromCtrl(*AEdit, RecurrenceToday(), false,
                                                FRecurrenceInfo->GetRecurrenceByCalendarArithmetic(), AStrict,
                                                [] { TRecurrenceInfo::DealInvalidRecurrenceInfo(); });
}

TDateTime TRecurrenceSettingFrame::ReadStartDate() const
{
    return ReadDate(edtStartDate, false);
}

bool TRecurrenceSettingFrame::IsOnCompletionChosen() const
{
    return FEventOrTaskType == eottTask && rbOnCompletionTime->isChecked();
}

TTimeUnit TRecurrenceSettingFrame::DurationUnit() const
{
    const int unit = cbDurationTimeUnit->currentData().toInt();
    return unit >= tuMinute && unit <= tuWeek ? TTimeUnit(unit) : tuMinute;
}

void TRecurrenceSettingFrame::ReadControls(bool AStrict)
{
    TRecurrenceInfo &rule = *FRecurrenceInfo;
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
        rule.SetDurationMinutes(amount * RecurrenceUnitMinutes[DurationUnit()]);
    }
    rule.SetRecurrenceStartDate(ReadDate(edtStartDate, AStrict));

    if (rbEndByDate->isChecked())
        rule.SetRecurrenceRangeType(rrtEndByDate);
    else if (rbEndByTimes->isChecked())
        rule.SetRecurrenceRangeType(rrtEndByTimes);
    else if (rbNoEndDate->isChecked())
        rule.SetRecurrenceRangeType(rrtNoEndDate);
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
    const TRecurrencePattern previousPattern = rule.GetRecurrencePattern();
    const auto calendarFreeID = [&](TRecurrencePattern APattern, bool AOnCompletion) {
        return previousPattern == APattern && wasOnCompletion == AOnCompletion && rule.GetCalendarID() != 0
                   ? rule.GetCalendarID()
                   : TCalendarMgr::Sole()->GetGregorianCalendarID();
    };
    if (taskRule)
        taskRule->SetRecurrenceOnCompletionTime(IsOnCompletionChosen());

    if (rbDaily->isChecked()) {
        rule.SetRecurrencePattern(rpDaily);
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
        for (int i = 0; i < 8; ++i)
            if (rbMonthlyKinds[i]->isChecked())
                kind = i;
        rule.SetMonthlyPattern(TRecurrenceMonthlyPattern(kind));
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
        const TRecurrencePattern pattern = cbOnCompletionTimePattern->currentIndex() < 0
                                               ? rpDaily
                                               : TEventTaskUtils::TimeUnitToRecurrencePattern(TTimeUnit(unit));
        rule.SetRecurrenceFrequency(frequency(edtOnCompletionTimeFrequency));
        if (unit == tuMonth || unit == tuYear)
            rule.SetCalendarID(cbOnCompletionTimeCalendar->currentIndex() >= 0
                                   ? cbOnCompletionTimeCalendar->currentData().toInt()
                                   : TCalendarMgr::Sole()->GetGregorianCalendarID());
        else
            rule.SetCalendarID(calendarFreeID(pattern, true));
        rule.SetRecurrencePattern(pattern);
    }
}

// ---- filling ------------------------------------------------------------------

void TRecurrenceSettingFrame::FillControls()
{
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
    if (FEventOrTaskType != eottEvent)
        return;
    const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
    const TRecurrenceInfo &rule = *FRecurrenceInfo;
    cbBeginTime->setEditText(RecurrenceTimeText(rule.GetBeginTime()));
    cbEndTime->setEditText(RecurrenceTimeText(rule.GetEndTime()));
    TTimeUnit unit = tuMinute;
    qint64 amount = 0;
    TEventTaskUtils::ExtractDurationMinutes(std::max<qint64>(0, rule.GetDurationMinutes()), unit, amount);
    if (unit < tuMinute || unit > tuWeek)
        unit = tuMinute;
    cbDurationTimeUnit->setCurrentIndex(cbDurationTimeUnit->findData(int(unit)));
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
        cbWeekday[i]->setProperty("weekday", weekday);
        // TDateTime 2 is Monday, 1 January 1900.
        cbWeekday[i]->setText(FormatDateTime(QStringLiteral("dddd"), 1.0 + weekday));
    }
    if (taskRule && taskRule->GetRecurrenceOnCompletionTime()) {
        rbOnCompletionTime->setChecked(true);
        edtOnCompletionTimeFrequency->setText(frequency);
        const TTimeUnit unit = rule.GetRecurrencePattern() == rpWeekly     ? tuWeek
                               : rule.GetRecurrencePattern() == rpMonthly  ? tuMonth
                               : rule.GetRecurrencePattern() == rpAnnually ? tuYear
                                                                           : tuDay;
        cbOnCompletionTimePattern->setCurrentIndex(cbOnCompletionTimePattern->findData(int(unit)));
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
    case rpOnce:
        break;
    }
    // Frequencies of the other patterns start at 1.
    for (QLineEdit *edit : {edtDailyFrequency, edtWeeklyFrequency, edtMonthlyFrequency, edtAnnuallyFrequency,
                            edtRegularFrequency, edtOnCompletionTimeFrequency})
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("1"));
    if (!rbEveryDay->isChecked() && !rbEveryWorkday->isChecked() && !rbEveryWorkend->isChecked())
        rbEveryDay->setChecked(true);
}

void TRecurrenceSettingFrame::UpdatePanels()
{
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
    rbEndByDate->setEnabled(!onCompletion);
    if (onCompletion && rbEndByDate->isChecked())
        rbNoEndDate->setChecked(true);
    edtEndByTimes->setEnabled(rbEndByTimes->isChecked());
    edtEndDate->setEnabled(rbEndByDate->isChecked());
}

void TRecurrenceSettingFrame::FillRangeControls(bool AKeepCountText)
{
    const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
    const TRecurrenceInfo &rule = *FRecurrenceInfo;
    edtStartDate->SetDate(rule.GetRecurrenceStartDate());
    switch (rule.GetRecurrenceRangeType()) {
    case rrtEndByDate: rbEndByDate->setChecked(true); break;
    case rrtEndByTimes: rbEndByTimes->setChecked(true); break;
    default: rbNoEndDate->setChecked(true); break;
    }
    if (!AKeepCountText)
        edtEndByTimes->setText(QString::number(rule.GetRecurrenceTimes()));
    // A rule without an end date (a record that never had one) shows none.
    const TDateTime end = rule.GetRecurrenceEndDate();
    edtEndDate->SetDate(TDateUtils::InvalidDateTime(end) ? KwDateEditNullDate : end);
    ApplyRangeEnabling();
}

void TRecurrenceSettingFrame::UpdateStartDateDependents()
{
    const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
    const TRecurrenceInfo &rule = *FRecurrenceInfo;
    const TDateTime start = std::trunc(rule.GetRecurrenceStartDate());
    const TDaysOfWeek workdays = rule.GetWorkdays();
    TDaysOfWeek weekend;
    for (int d = 1; d <= 7; ++d)
        if (!workdays.Contains(d))
            weekend.Include(d);
    const int weekday = ((int(std::floor(start)) - 2) % 7 + 7) % 7 + 1; // 1 = Monday
    const bool isWorkday = workdays.Contains(weekday);

    rbEveryWorkday->setVisible(!workdays.IsEmpty());
    rbEveryWorkend->setVisible(!weekend.IsEmpty());
    if ((rbEveryWorkday->isChecked() && !isWorkday) || (rbEveryWorkend->isChecked() && isWorkday))
        rbEveryDay->setChecked(true);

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
    if (arithmetic && !TDateHelper::GetIsLastWeekdayOfMonth(arithmetic, weekday, start)) {
        if (rbMonthlyKinds[rmpLastWeek]->isChecked())
            rbMonthlyKinds[rmpOneDay]->setChecked(true);
        if (rbAnnuallyKinds[rapLastWeekOfMonth]->isChecked())
            rbAnnuallyKinds[rapOneDayOfMonth]->setChecked(true);
    }
    UpdateFestivalLabels();
}

// ---- calendars --------------------------------------------------------------------

bool TRecurrenceSettingFrame::IsMultiCalendarMode()
{
    ICalendarOptions &options = TCalendarOptionsFactory::GetCalendarOptions();
    return !TCalendarMgr::Sole()->GetActiveCalendars(false).isEmpty() && options.GetAllowUseAllCalendars()
           && options.GetHasSpareCalendar();
}

void TRecurrenceSettingFrame::FillCalendarCombo(QComboBox *ACombo, bool AOnlyWithFestival)
{
    TImageComboBoxProperties items;
    TEventTaskUtils::FillCalendarList(items, AOnlyWithFestival);
    ACombo->clear();
    for (const TImageComboBoxItem &item : items.Items())
        ACombo->addItem(item.Description, item.Value.toInt());
}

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
    const int byCalendarID = byCalendar ? byCalendar->GetKey() : TCalendarMgr::Sole()->GetGregorianCalendarID();
    FillCalendarCombo(cbMonthlyCalendar, false);
    FillCalendarCombo(cbAnnuallyCalendar, false);
    FillCalendarCombo(cbOnCompletionTimeCalendar, false);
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
        FillFestivalCombo(byCalendarID, rule.GetCalendarID() != 0 && rule.GetCalendarID() != gregorianID);
        const Variant value = TEventTaskUtils::FestivalInfoToVar(
            TEventTaskUtils::MakeFestivalInfo(rule.GetFestivalIdentifier(), rule.GetCalendarID()));
        // The same for a festival of a calendar not in use.
        if (cbFestival->findData(value) < 0) {
            const TCalendar *own = TCalendarMgr::Sole()->ItemByCalendarID(rule.GetCalendarID());
            const TCalendarArithmetic *arithmetic = own ? own->GetCalendarArithmetic() : nullptr;
            if (arithmetic && arithmetic->HasFestival(rule.GetFestivalIdentifier()))
                cbFestival->addItem(arithmetic->GetFestivalName(rule.GetFestivalIdentifier()), value);
        }
        cbFestival->setCurrentIndex(cbFestival->findData(value));
    }
}

bool TRecurrenceSettingFrame::IsOnCompletionRule() const
{
    const auto *taskRule = dynamic_cast<const TTaskRecurrenceInfo *>(FRecurrenceInfo.get());
    return taskRule && taskRule->GetRecurrenceOnCompletionTime();
}

QComboBox *TRecurrenceSettingFrame::OwnCalendarCombo() const
{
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
    pnlMonthlyCalendar->setVisible(multi && cbMonthlyCalendar->count() > 1);
    pnlAnnuallyCalendar->setVisible(multi && cbAnnuallyCalendar->count() > 1);
    pnlRegularCalendar->setVisible(multi && cbRegularCalendar->count() > 1);
    const int unit = cbOnCompletionTimePattern->currentData().toInt();
    pnlOnCompletionTimeCalendar->setVisible(multi && (unit == tuMonth || unit == tuYear));
}

void TRecurrenceSettingFrame::UpdateDateEditCalendars()
{
    const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
    const TCalendar *byCalendar = FRecurrenceInfo->GetRecurrenceByCalendar();
    const int id = byCalendar ? byCalendar->GetKey() : TCalendarMgr::Sole()->GetGregorianCalendarID();
    edtStartDate->SetCalendarID(id);
    edtEndDate->SetCalendarID(id);
    TDateTime minDate = 0;
    TDateTime maxDate = 0;
    bool bounded = false;
    if (const TCalendarArithmetic *arithmetic = FRecurrenceInfo->GetRecurrenceByCalendarArithmetic()) {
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
        if (days > 0)
            phrase = Format(texts->AfterOneDayFmt(), {days});
        else if (days < 0)
            phrase = Format(texts->BeforeOneDayFmt(), {-days});
    }
    const QString prefix = Format(texts->FestivalPrefixFmt(), {phrase});
    lblFestival1->setText(prefix);
    lblFestival1->setVisible(!prefix.isEmpty());
    lblFestival2->setText(Format(texts->FestivalPostfixFmt(), {phrase}));
}

void TRecurrenceSettingFrame::CalendarChanged(QComboBox *ACombo)
{
    if (ACombo == cbRegularCalendar) {
        {
            const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
            FillFestivalCombo(cbRegularCalendar->currentData().toInt(), false);
            cbFestival->setCurrentIndex(cbFestival->count() > 0 ? 0 : -1);
        }
        if (cbFestival->currentIndex() >= 0) {
            const TFestivalInfo festival = TEventTaskUtils::VarToFestivalInfo(cbFestival->currentData());
            FRecurrenceInfo->SetCalendarID(festival.CalendarID);
            FRecurrenceInfo->SetFestivalIdentifier(festival.FestivalIdentifier);
        }
    } else {
        FRecurrenceInfo->SetCalendarID(ACombo->currentData().toInt());
    }
    UpdateDateEditCalendars();
    SetStartDateQuietly(FRecurrenceInfo->GetRecurrenceStartDate());
    StartDateChanged();
}

void TRecurrenceSettingFrame::FestivalChanged()
{
    if (cbFestival->currentIndex() < 0)
        return;
    const TFestivalInfo festival = TEventTaskUtils::VarToFestivalInfo(cbFestival->currentData());
    FRecurrenceInfo->SetCalendarID(festival.CalendarID);
    FRecurrenceInfo->SetFestivalIdentifier(festival.FestivalIdentifier);
    UpdateDateEditCalendars();
    UpdateFestivalLabels();
}

// ---- handlers -------------------------------------------------------------------

void TRecurrenceSettingFrame::SetStartDateQuietly(TDateTime ADate)
{
    const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
    edtStartDate->SetDate(ADate);
}

void TRecurrenceSettingFrame::KeepStartDateOnDueDate()
{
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
    if (adjusted > 0 && std::trunc(adjusted) != std::trunc(FRecurrenceInfo->GetRecurrenceStartDate())) {
        // With the handler attached: the start-date handling follows.
        edtStartDate->SetDate(std::trunc(adjusted));
    }
}

void TRecurrenceSettingFrame::StartDateChanged()
{
    const TDateTime start = ReadStartDate();
    if (ReadDate(edtEndDate, false) < start) {
        const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
        edtEndDate->SetDate(start);
    }
    FRecurrenceInfo->SetRecurrenceStartDate(start);
    UpdateStartDateDependents();
    RecomputeRange();
}

void TRecurrenceSettingFrame::EndDateChanged()
{
    const TDateTime end = ReadDate(edtEndDate, false);
    if (ReadStartDate() > end)
        SetStartDateQuietly(end);
    ReadControls(false);
    int times = 0;
    if (const auto pattern = TRecurrencePatternFactory::CreateRecurrencePattern(FRecurrenceInfo.get()))
        times = pattern->GetRecurrenceTimesBetweenDates(FRecurrenceInfo->GetRecurrenceStartDate(), end);
    FRecurrenceInfo->SetRecurrenceTimes(times > 0 ? times : 10);
    FillRangeControls();
}

void TRecurrenceSettingFrame::CountChanged(bool AKeepCountText)
{
    ReadControls(false);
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
    if (rbEndByDate->isChecked())
        EndDateChanged();
    else
        CountChanged();
}

void TRecurrenceSettingFrame::PatternClicked()
{
    UpdatePanels();
    ApplyRangeEnabling();
    ReadControls(false);
    {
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
    const int weekday = ((int(std::floor(start)) - 2) % 7 + 7) % 7 + 1;
    int first = 0;
    for (QCheckBox *box : cbWeekday) {
        const int day = box->property("weekday").toInt();
        if (box->isChecked() && day == weekday)
            return RecomputeRange();
        if (box->isChecked() && first == 0)
            first = day;
    }
    if (first != 0) {
        // The same week, as seen from the first day of week of the options.
        const int firstDay = TCalendarOptionsFactory::GetCalendarOptions().GetFirstDayOfWeek();
        const TDateTime moved = TCalendarUtils::GetSpecialDayOfWeek(first, firstDay, start);
        if (moved != 0)
            SetStartDateQuietly(moved);
    }
    RecomputeRange();
}

void TRecurrenceSettingFrame::BeginTimeChanged()
{
    FRecurrenceInfo->SetBeginTime(TEventTaskUtils::StrToTime(cbBeginTime->currentText(), 0, false, {}));
    FillTimeControls();
}

void TRecurrenceSettingFrame::EndTimeChanged()
{
    const TDateTime newEnd = TEventTaskUtils::StrToTime(cbEndTime->currentText(), 0, false, {});
    const TDateTime oldEnd = FRecurrenceInfo->GetEndTime();
    auto minutesOf = [](TDateTime ATime) {
        const double frac = ATime - std::floor(ATime);
        return qint64(std::floor(frac * 1440.0 + 1e-6));
    };
    qint64 duration = FRecurrenceInfo->GetDurationMinutes() + (minutesOf(newEnd) - minutesOf(oldEnd));
    if (duration <= 0)
        duration += 1440;
    FRecurrenceInfo->SetDurationMinutes(duration);
    FillTimeControls();
}

void TRecurrenceSettingFrame::DurationAmountChanged()
{
    qint64 amount = 0;
    if (!ReadRecurrenceNumber(cbDurationTimeAmount->currentText(), amount) || amount < 0 || amount > 32767)
        amount = 0;
    FRecurrenceInfo->SetDurationMinutes(amount * RecurrenceUnitMinutes[DurationUnit()]);
    FillTimeControls();
}

void TRecurrenceSettingFrame::DurationUnitChanged()
{
    {
        const TRecurrenceFillQuiet quiet(*FOnChangedEventManager);
        cbDurationTimeAmount->setEditText(DurationUnit() == tuMinute ? QStringLiteral("30") : QStringLiteral("1"));
    }
    DurationAmountChanged();
}

void TRecurrenceSettingFrame::OnCompletionUnitChanged()
{
    UpdateCalendarPanels();
    RecomputeRange();
}

// ---- check, save, modified ---------------------------------------------------------

void TRecurrenceSettingFrame::CheckData()
{
    try {
        ReadControls(true);
        FRecurrenceInfo->CheckData();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &E) {
        TMsgBoxUtils::ShowInfo(E.Message(), this);
        throw EAbort();
    }
}

bool TRecurrenceSettingFrame::SaveData(IWritableRecurrenceInfo *ARecurrenceInfo,
                                       IWritableTaskRecurrenceInfo *ATaskRecurrenceInfo)
{
    if (!FRecurrenceInfo || !ARecurrenceInfo)
        return false;
    KeepStartDateOnDueDate();
    ReadControls(false);
    bool copied = false;
    if (!TRecurrenceInfo::SameRecurrenceInfo(*FRecurrenceInfo, *ARecurrenceInfo)) {
        TRecurrenceInfo::CopyRecurrenceInfo(*FRecurrenceInfo, *ARecurrenceInfo);
        copied = true;
    }
    const auto *taskRule = dynamic_cast<const TTaskRecurrenceInfo *>(FRecurrenceInfo.get());
    if (taskRule && ATaskRecurrenceInfo
        && !TTaskRecurrenceInfo::SameTaskRecurrenceInfo(*taskRule, *ATaskRecurrenceInfo)) {
        ATaskRecurrenceInfo->SetRecurrenceOnCompletionTime(taskRule->GetRecurrenceOnCompletionTime());
        copied = true;
    }
    return copied;
}

QString TRecurrenceSettingFrame::GetDescriptionOfRecurrenceInfo() const
{
    return FRecurrenceInfo ? FRecurrenceInfo->GetDescriptionOfRecurrenceInfo() : QString();
}

bool TRecurrenceSettingFrame::GetModified()
{
    if (!FRecurrenceInfo)
        return false;
    ReadControls(false);
    if (!FRecurrenceInfo->Equals(FRecurrenceInfoMemento.get()))
        return true;
    const auto *a = dynamic_cast<const TTaskRecurrenceInfo *>(FRecurrenceInfo.get());
    const auto *b = dynamic_cast<const TTaskRecurrenceInfo *>(FRecurrenceInfoMemento.get());
    return a && b && a->GetRecurrenceOnCompletionTime() != b->GetRecurrenceOnCompletionTime();
}

void TRecurrenceSettingFrame::ResetModified()
{
    if (!FRecurrenceInfo)
        return;
    ReadControls(false);
    FRecurrenceInfoMemento->CopyFrom(*FRecurrenceInfo);
    auto *a = dynamic_cast<const TTaskRecurrenceInfo *>(FRecurrenceInfo.get());
    auto *b = dynamic_cast<TTaskRecurrenceInfo *>(FRecurrenceInfoMemento.get());
    if (a && b)
        b->SetRecurrenceOnCompletionTime(a->GetRecurrenceOnCompletionTime());
}
