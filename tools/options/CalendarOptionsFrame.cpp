/*
 * Builds the calendar options page, fills it from the stored options and writes it back. The
 * constructor lays out the widgets and connects the signals, and Initialize then fills the lists
 * from TOptions, TFileOptions and the calendar manager. CheckData validates the two work times.
 * SaveData reads the widgets, compares each value with the stored one, writes them all, and
 * reports okCalendar only when a compared value differs. The reminder unit box drives the amount
 * box: changing the unit refills the amount presets and puts that unit's default amount in.
 */
#include "tools/options/CalendarOptionsFrame.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarMgr.h"
#include "calendar/CalendarOptions.h"
#include "calendar/VxCalendarUtils.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "datafile/VxUtils.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/StringList.h"
#include "platform/editors/CxImageComboBox.h"
#include "records/users/FileOptions.h"
#include "tools/options/OptionsFrameUtils.h"
#include "ui/controls/KwGroupLine.h"

#include <QtCore/QRegularExpression>
#include <cmath>
#include <QtCore/QSignalBlocker>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// The time scales of the day view, in minutes.
const int CCalendarTimeScales[] = {60, 30, 15, 10, 6, 5};
// The weekdays of the lists in their order: Sunday first.
const int CCalendarListWeekdays[] = {7, 1, 2, 3, 4, 5, 6};

// Editable boxes get NoInsert, so text typed by the user is read back through currentText without
// being added to the list as a new item.
QComboBox *NewCalendarOptionsList(QWidget *AParent, const char *AName, bool AEditable)
{
    auto *box = new QComboBox(AParent);
    box->setObjectName(QLatin1String(AName));
    box->setEditable(AEditable);
    if (AEditable)
        box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// The buddy lets the ampersand mnemonic in the caption move focus to that control, for example
// Alt+F to cbFirstDayOfWeek.
QLabel *NewCalendarOptionsLabel(QWidget *AParent, const char *AName, const char *ACaption, QWidget *ABuddy)
{
    auto *label = new QLabel(QString::fromUtf8(ACaption), AParent);
    label->setObjectName(QLatin1String(AName));
    label->setBuddy(ABuddy);
    return label;
}

// Times as the page compares them: to the millisecond.
qint64 CalendarTimeMilliseconds(TDateTime ATime)
{
    // Drops the whole days and rounds the day fraction to milliseconds, so times that differ only
    // by floating-point noise compare equal; for example 0.375 gives 32,400,000, which is 9:00.
    return qRound64((ATime - std::floor(ATime)) * 86400000.0);
}

} // namespace

// Lays out three sections under group lines: work week, day calendar and advanced. No stored value
// is loaded until Initialize runs.
TCalendarOptionsFrame::TCalendarOptionsFrame(QWidget *AOwner)
    : TOptionsBaseFrame(AOwner)
{
    setObjectName(QStringLiteral("CalendarOptionsFrame"));
    auto *layout = new QVBoxLayout(this);

    glWorkWeek = TOptionsFrameUtils::AddGroupLine(this, layout, "glWorkWeek", "Calendar Work Week");
    auto *week = new QGridLayout;
    week->setContentsMargins(TOptionsFrameUtils::GroupIndent, 0, 0, 0);
    layout->addLayout(week);
    clbWorkdays = new QListWidget(this);
    clbWorkdays->setObjectName(QStringLiteral("clbWorkdays"));
    // Tall enough for seven rows, one per weekday, plus a small allowance for the frame.
    clbWorkdays->setMaximumHeight(7 * clbWorkdays->fontMetrics().height() + 12);
    clbWorkdays->setFixedWidth(8 * clbWorkdays->fontMetrics().averageCharWidth() + 90);
    cbFirstDayOfWeek = NewCalendarOptionsList(this, "cbFirstDayOfWeek", false);
    lblFirstDayOfWeek = NewCalendarOptionsLabel(this, "lblFirstDayOfWeek", "&First day of week:", cbFirstDayOfWeek);
    cbFirstWeekOfYear = NewCalendarOptionsList(this, "cbFirstWeekOfYear", false);
    lblFirstWeekOfYear =
        NewCalendarOptionsLabel(this, "lblFirstWeekOfYear", "First &week of year:", cbFirstWeekOfYear);
    gbWorkTime = new QGroupBox(QStringLiteral("Work &Time"), this);
    gbWorkTime->setObjectName(QStringLiteral("gbWorkTime"));
    auto *times = new QGridLayout(gbWorkTime);
    cbWorkStart = NewCalendarOptionsList(gbWorkTime, "cbWorkStart", true);
    lblWorkStart = NewCalendarOptionsLabel(gbWorkTime, "lblWorkStart", "&Start time:", cbWorkStart);
    cbWorkFinish = NewCalendarOptionsList(gbWorkTime, "cbWorkFinish", true);
    lblWorkFinish = NewCalendarOptionsLabel(gbWorkTime, "lblWorkFinish", "&End time:", cbWorkFinish);
    times->addWidget(lblWorkStart, 0, 0);
    times->addWidget(cbWorkStart, 0, 1);
    times->addWidget(lblWorkFinish, 1, 0);
    times->addWidget(cbWorkFinish, 1, 1);
    auto *weekRight = new QVBoxLayout;
    auto *firstDays = new QGridLayout;
    firstDays->addWidget(lblFirstDayOfWeek, 0, 0);
    firstDays->addWidget(cbFirstDayOfWeek, 0, 1);
    firstDays->addWidget(lblFirstWeekOfYear, 1, 0);
    firstDays->addWidget(cbFirstWeekOfYear, 1, 1);
    weekRight->addLayout(firstDays);
    weekRight->addWidget(gbWorkTime);
    weekRight->addStretch(1);
    week->addWidget(clbWorkdays, 0, 0);
    week->addLayout(weekRight, 0, 1);
    // Column 1 takes the spare width, so the workday list keeps its fixed width.
    week->setColumnStretch(1, 1);

    glDayCalendar = TOptionsFrameUtils::AddGroupLine(this, layout, "glDayCalendar", "Day Calendar");
    auto *scale = new QHBoxLayout;
    scale->setContentsMargins(TOptionsFrameUtils::GroupIndent, 0, 0, 0);
    layout->addLayout(scale);
    cbTimeScale = NewCalendarOptionsList(this, "cbTimeScale", false);
    lblTimeScale = NewCalendarOptionsLabel(this, "lblTimeScale", "Time s&cale:", cbTimeScale);
    lblTimeScaleUnit = new QLabel(QStringLiteral("minutes"), this);
    lblTimeScaleUnit->setObjectName(QStringLiteral("lblTimeScaleUnit"));
    scale->addWidget(lblTimeScale);
    scale->addWidget(cbTimeScale);
    scale->addWidget(lblTimeScaleUnit);
    scale->addStretch(1);

    glAdvanced = TOptionsFrameUtils::AddGroupLine(this, layout, "glAdvanced", "Advanced");
    auto *advanced = new QGridLayout;
    advanced->setContentsMargins(TOptionsFrameUtils::GroupIndent, 0, 0, 0);
    layout->addLayout(advanced);
    cbDefaultReminder = new QCheckBox(QStringLiteral("Default &reminder:"), this);
    cbDefaultReminder->setObjectName(QStringLiteral("cbDefaultReminder"));
    cbDefaultRemindBeforeTimeAmount = NewCalendarOptionsList(this, "cbDefaultRemindBeforeTimeAmount", true);
    // The validator accepts one to five digits and nothing else, so the amount can't be negative
    // or contain letters; an empty field can still be left, and SaveData then stores 0.
    cbDefaultRemindBeforeTimeAmount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{1,5}")), cbDefaultRemindBeforeTimeAmount));
    cbDefaultRemindBeforeTimeUnit = new TcxImageComboBox(this);
    cbDefaultRemindBeforeTimeUnit->setObjectName(QStringLiteral("cbDefaultRemindBeforeTimeUnit"));
    cbDefaultRemindBeforeTimeUnit->setMinimumContentsLength(10);
    cbDefaultRemindBeforeTimeUnit->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbDefaultRemindBeforeTimeAmount->setMinimumContentsLength(5);
    auto *reminder = new QHBoxLayout;
    reminder->addWidget(cbDefaultRemindBeforeTimeAmount);
    reminder->addWidget(cbDefaultRemindBeforeTimeUnit);
    reminder->addStretch(1);
    cbUseSpareCalendar = new QCheckBox(QStringLiteral("E&nable alternate calendar:"), this);
    cbUseSpareCalendar->setObjectName(QStringLiteral("cbUseSpareCalendar"));
    cbCalendarList = NewCalendarOptionsList(this, "cbCalendarList", false);
    cbCalendarShowOption = NewCalendarOptionsList(this, "cbCalendarShowOption", false);
    // The item order defines the stored show option: indexes 0, 1 and 2 are what Initialize
    // selects and SaveData stores.
    cbCalendarShowOption->addItems(
        {QStringLiteral("Only Show Lunar"), QStringLiteral("Only Show Zodiac"), QStringLiteral("Show Lunar and Zodiac")});
    lblCalendarShowOption = NewCalendarOptionsLabel(this, "lblCalendarShowOption", "S&how alternate calendar mode:",
                                                    cbCalendarShowOption);
    advanced->addWidget(cbDefaultReminder, 0, 0);
    advanced->addLayout(reminder, 0, 1);
    advanced->addWidget(cbUseSpareCalendar, 1, 0);
    // AlignLeft keeps the combo at its own width instead of stretching it across column 1.
    advanced->addWidget(cbCalendarList, 1, 1, Qt::AlignLeft);
    advanced->addWidget(lblCalendarShowOption, 2, 0);
    advanced->addWidget(cbCalendarShowOption, 2, 1, Qt::AlignLeft);
    advanced->setColumnStretch(1, 1);
    layout->addStretch(1);

    // clicked fires only for user clicks, not for setChecked, so Initialize calls
    // UpdateSpareCalendarControls itself after setting the box.
    connect(cbUseSpareCalendar, &QCheckBox::clicked, this, &TCalendarOptionsFrame::cbUseSpareCalendarClick);
    // toggled also fires for setChecked, so the reminder controls follow the value Initialize
    // loads.
    connect(cbDefaultReminder, &QCheckBox::toggled, this,
            &TCalendarOptionsFrame::cbDefaultReminderPropertiesEditValueChanged);
    // Initialize blocks this signal while it sets the stored unit, so the stored amount is not
    // replaced by the unit's default.
    connect(cbDefaultRemindBeforeTimeUnit, &QComboBox::currentIndexChanged, this,
            &TCalendarOptionsFrame::cbDefaultRemindBeforeTimeUnitPropertiesEditValueChanged);
}

TCalendarOptionsFrame::~TCalendarOptionsFrame() = default;

QString TCalendarOptionsFrame::GetTitle() const
{
    return TVxRSStore::Sole()->OptionsSubTypeName_Calendar();
}

// Loads every control from the stored options; the enable states are set last, after the values
// they depend on.
void TCalendarOptionsFrame::Initialize()
{
    TOptions *options = TOptions::Sole();
    const TDateFormatSettings &format = TDateFormatSettings::System();
    const TDaysOfWeek workdays = options->GetWorkdays();
    clbWorkdays->clear();
    cbFirstDayOfWeek->clear();
    // Both the workday list and the first-day list carry the weekday number as item data, so the
    // Sunday-first display order does not affect what is stored.
    for (const int day : CCalendarListWeekdays) {
        auto *item = new QListWidgetItem(format.LongDayName(day), clbWorkdays);
        item->setData(Qt::UserRole, day);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(workdays.Contains(day) ? Qt::Checked : Qt::Unchecked);
        cbFirstDayOfWeek->addItem(format.LongDayName(day), day);
    }
    TOptionsFrameUtils::SelectComboBoxData(cbFirstDayOfWeek, options->GetFirstDayOfWeek(), 0);
    // The same string list is reused below for the time presets and the calendar list.
    TStringList strings;
    TVxCalendarUtils::FillFirstWeekOfYearList(strings);
    TOptionsFrameUtils::FillComboBox(cbFirstWeekOfYear, strings);
    TOptionsFrameUtils::SelectComboBoxData(cbFirstWeekOfYear, int(options->GetFirstWeekOfYear()), 0);

    // Both work-time boxes get the same presets; the stored times are then written as edit text,
    // so a time that is not among the presets still shows.
    TEventTaskUtils::FillSelectionTimeList(strings);
    for (QComboBox *box : {cbWorkStart, cbWorkFinish}) {
        box->clear();
        for (int i = 0; i < strings.Count(); ++i)
            box->addItem(strings.Get(i));
    }
    cbWorkStart->setEditText(TDateUtils::FormatShortTime(options->GetWorkStart()));
    cbWorkFinish->setEditText(TDateUtils::FormatShortTime(options->GetWorkFinish()));

    cbTimeScale->clear();
    for (const int minutes : CCalendarTimeScales)
        cbTimeScale->addItem(QString::number(minutes));
    // A stored scale the list does not offer shows no item and stays stored.
    cbTimeScale->setCurrentIndex(
        cbTimeScale->findText(QString::number(TFileOptions::Sole()->GeneralFileOptionsObj()->DayViewTimeScale())));

    {
        // Blocked while the unit list is rebuilt and set, so the unit change handler does not
        // overwrite the stored amount.
        const QSignalBlocker blocker(cbDefaultRemindBeforeTimeUnit);
        TEventTaskUtils::FillSelectionTimeUnitList(FUnitItems);
        cbDefaultRemindBeforeTimeUnit->ClearItems();
        for (const TImageComboBoxItem &item : FUnitItems.Items())
            cbDefaultRemindBeforeTimeUnit->AddItem(item.Description, item.Value.toInt(), item.ImageIndex);
        cbDefaultReminder->setChecked(options->GetDefaultRemindEvent());
        TTimeUnit unit = tuMinute;
        qint64 amount = 0;
        // unit and amount start as tuMinute and 0 before the stored minutes are split into them.
        TEventTaskUtils::ExtractDurationMinutes(options->GetDefaultRemindEventBeforeMinutes(), unit, amount);
        cbDefaultRemindBeforeTimeUnit->SetValue(int(unit));
        // The amount presets depend on the unit, so they are filled after SetValue and before the
        // amount text is written.
        FillAmountList();
        // A negative amount shows as 0.
        cbDefaultRemindBeforeTimeAmount->setEditText(QString::number(qMax<qint64>(amount, 0)));
    }

    cbUseSpareCalendar->setChecked(options->GetHasSpareCalendar());
    TEventTaskUtils::FillCalendarList(strings, false);
    TOptionsFrameUtils::FillComboBox(cbCalendarList, strings);
    const TCalendar *spare = TCalendarMgr::Sole()->GetSpareCalendar();
    // Selects the stored alternate calendar by its key; when no calendar is stored, the key passed
    // is -1.
    TOptionsFrameUtils::SelectComboBoxData(cbCalendarList, spare ? spare->GetKey() : -1,
                                           cbCalendarList->count() > 0 ? 0 : -1);
    // With no calendar to choose, the box can't be ticked.
    cbUseSpareCalendar->setEnabled(cbCalendarList->count() > 0);
    // A stored show option outside the three items selects nothing rather than a wrong item;
    // SaveData then keeps the stored value.
    cbCalendarShowOption->setCurrentIndex(options->GetShowLunarOption() >= 0
                                              && options->GetShowLunarOption() < cbCalendarShowOption->count()
                                              ? options->GetShowLunarOption()
                                              : -1);
    // When all calendars may not be used, the alternate calendar controls are hidden, but SaveData
    // still reads them.
    const bool allCalendars = options->GetAllowUseAllCalendars();
    for (QWidget *control : {static_cast<QWidget *>(cbUseSpareCalendar), static_cast<QWidget *>(cbCalendarList),
                             static_cast<QWidget *>(lblCalendarShowOption),
                             static_cast<QWidget *>(cbCalendarShowOption)})
        control->setVisible(allCalendars);
    // Called directly because toggled does not fire when setChecked leaves the state as it was.
    cbDefaultReminderPropertiesEditValueChanged();
    UpdateSpareCalendarControls();
}

// When no unit is chosen, the amount list ends up empty; signals are blocked while the box is
// cleared and refilled.
void TCalendarOptionsFrame::FillAmountList()
{
    const QVariant unit = cbDefaultRemindBeforeTimeUnit->Value();
    TStringList amounts;
    if (unit.isValid())
        TEventTaskUtils::FillSelectionTimeAmountList(amounts, TTimeUnit(unit.toInt()), true);
    const QSignalBlocker blocker(cbDefaultRemindBeforeTimeAmount);
    cbDefaultRemindBeforeTimeAmount->clear();
    for (int i = 0; i < amounts.Count(); ++i)
        cbDefaultRemindBeforeTimeAmount->addItem(amounts.Get(i));
}

void TCalendarOptionsFrame::cbDefaultReminderPropertiesEditValueChanged()
{
    cbDefaultRemindBeforeTimeAmount->setEnabled(cbDefaultReminder->isChecked());
    cbDefaultRemindBeforeTimeUnit->setEnabled(cbDefaultReminder->isChecked());
}

void TCalendarOptionsFrame::cbDefaultRemindBeforeTimeUnitPropertiesEditValueChanged()
{
    const QVariant unit = cbDefaultRemindBeforeTimeUnit->Value();
    // With no unit chosen, the amount is left as it is.
    if (!unit.isValid())
        return;
    FillAmountList();
    // A unit change replaces the typed amount with that unit's default amount.
    cbDefaultRemindBeforeTimeAmount->setEditText(
        QString::number(TEventTaskUtils::GetDefaultRemindBeforeTimeAmount(TTimeUnit(unit.toInt()))));
}

void TCalendarOptionsFrame::cbUseSpareCalendarClick()
{
    UpdateSpareCalendarControls();
}

void TCalendarOptionsFrame::UpdateSpareCalendarControls()
{
    // The calendar list and the show option are usable only with the box ticked and at least one
    // calendar to choose.
    const bool enabled = cbUseSpareCalendar->isChecked() && cbCalendarList->count() > 0;
    cbCalendarList->setEnabled(enabled);
    lblCalendarShowOption->setEnabled(enabled);
    cbCalendarShowOption->setEnabled(enabled);
}

void TCalendarOptionsFrame::CheckData(const TShowOptionsFrameProc &AShowOptionsFrameProc)
{
    // A time text that does not parse calls the callback, which raises a check error pointing at
    // that box.
    const auto readTime = [this, &AShowOptionsFrameProc](QComboBox *ABox) {
        return TEventTaskUtils::StrToTime(ABox->currentText(), 0, true, [this, &AShowOptionsFrameProc, ABox] {
            TOptionsFrameUtils::RaiseCheckError(this, AShowOptionsFrameProc, TVxRSStore::Sole()->InvalidTime(), ABox);
        });
    };
    const TDateTime start = readTime(cbWorkStart);
    const TDateTime finish = readTime(cbWorkFinish);
    // Only the time of day is compared, to the millisecond. Start 9:00 with finish 9:00 fails, as
    // does a finish before the start; finish 1:00 against start 22:00 fails as well, because times
    // past midnight are not treated as the next day.
    if (CalendarTimeMilliseconds(finish) <= CalendarTimeMilliseconds(start))
        TOptionsFrameUtils::RaiseCheckError(this, AShowOptionsFrameProc,
                                            TVxRSStore::Sole()->WorkStartCannotLaterThanWorkFinish(), cbWorkStart);
}

int TCalendarOptionsFrame::CheckedWorkdays() const
{
    // Builds the day set from the weekday numbers stored as item data; its byte form is what
    // SaveData turns back with FromByte.
    TDaysOfWeek days;
    for (int i = 0; i < clbWorkdays->count(); ++i)
        if (clbWorkdays->item(i)->checkState() == Qt::Checked)
            days.Include(clbWorkdays->item(i)->data(Qt::UserRole).toInt());
    return days.ToByte();
}

QUuid TCalendarOptionsFrame::ChosenSpareCalendar() const
{
    // Null when the box is unticked, when nothing is selected, when the selected id names no
    // calendar, or when that calendar has no GUID.
    if (!cbUseSpareCalendar->isChecked() || cbCalendarList->currentIndex() < 0)
        return {};
    const TCalendar *calendar = TCalendarMgr::Sole()->ItemByCalendarID(cbCalendarList->currentData().toInt());
    QUuid guid;
    return calendar && calendar->TryGetCalendarGUID(guid) ? guid : QUuid();
}

// Every new value is computed and compared with the stored one before any setter runs, since the
// comparison needs the old values.
TOptionsKinds TCalendarOptionsFrame::SaveData()
{
    TOptions *options = TOptions::Sole();
    TGeneralFileOptions *fileOptions = TFileOptions::Sole()->GeneralFileOptionsObj();
    const TDaysOfWeek workdays = TDaysOfWeek::FromByte(CheckedWorkdays());
    // An empty selection keeps the stored value, so it never counts as a change.
    const int firstDay = cbFirstDayOfWeek->currentIndex() >= 0 ? cbFirstDayOfWeek->currentData().toInt()
                                                                : options->GetFirstDayOfWeek();
    const auto firstWeek = cbFirstWeekOfYear->currentIndex() >= 0
                               ? static_cast<TFirstWeekOfYear>(cbFirstWeekOfYear->currentData().toInt())
                               : options->GetFirstWeekOfYear();
    const TDateTime storedStart = options->GetWorkStart();
    const TDateTime storedFinish = options->GetWorkFinish();
    // Unlike in CheckData, StrToTime is given the stored time and no error callback here.
    const TDateTime start = TEventTaskUtils::StrToTime(cbWorkStart->currentText(), storedStart, false, nullptr);
    const TDateTime finish = TEventTaskUtils::StrToTime(cbWorkFinish->currentText(), storedFinish, false, nullptr);
    // No item chosen: the stored scale is none the list offers; it stays.
    const bool scaleChosen = cbTimeScale->currentIndex() >= 0;
    const int scale = scaleChosen ? cbTimeScale->currentText().toInt() : fileOptions->DayViewTimeScale();
    QUuid storedSpare;
    // A stored GUID that does not convert counts as none, so the comparison sees a change only
    // when a calendar is now chosen.
    if (options->GetHasSpareCalendar()) {
        try {
            storedSpare = options->GetSpareCalendarGUID();
        } catch (const EConvertError &) {
            storedSpare = QUuid();
        }
    }
    const QUuid spare = ChosenSpareCalendar();
    const int showOption =
        cbCalendarShowOption->currentIndex() >= 0 ? cbCalendarShowOption->currentIndex() : options->GetShowLunarOption();
    // Times compare by millisecond of the day, so a time reread from text that equals the stored
    // one is not a change. The default reminder is not part of this comparison.
    const bool changed = workdays != options->GetWorkdays() || firstDay != options->GetFirstDayOfWeek()
                         || firstWeek != options->GetFirstWeekOfYear()
                         || CalendarTimeMilliseconds(start) != CalendarTimeMilliseconds(storedStart)
                         || CalendarTimeMilliseconds(finish) != CalendarTimeMilliseconds(storedFinish)
                         || scale != fileOptions->DayViewTimeScale() || spare != storedSpare
                         || showOption != options->GetShowLunarOption();

    options->SetWorkdays(workdays);
    // The scheduler is told only when the first day of the week really changed.
    if (firstDay != options->GetFirstDayOfWeek()) {
        options->SetFirstDayOfWeek(firstDay);
        SetSchedulerFirstDayOfWeek(firstDay);
    }
    options->SetFirstWeekOfYear(firstWeek);
    options->SetWorkStart(start);
    options->SetWorkFinish(finish);
    fileOptions->SetDayViewTimeScale(scale);
    // The default reminder is stored without being announced.
    options->SetDefaultRemindEvent(cbDefaultReminder->isChecked());
    // With no unit chosen, the amount is stored as minutes; an empty, non-numeric or zero amount
    // is stored as 0.
    const QVariant unit = cbDefaultRemindBeforeTimeUnit->Value();
    bool isNumber = false;
    const qint64 amount = cbDefaultRemindBeforeTimeAmount->currentText().trimmed().toLongLong(&isNumber);
    options->SetDefaultRemindEventBeforeMinutes(TEventTaskUtils::GetDurationMinutes(
        unit.isValid() ? TTimeUnit(unit.toInt()) : tuMinute, isNumber && amount > 0 ? amount : 0));
    // A null GUID clears the alternate calendar; otherwise the calendar is looked up again by that
    // GUID.
    TCalendarOptionsFactory::SetSpareCalendar(spare.isNull() ? nullptr
                                                             : TCalendarMgr::Sole()->ItemByCalendarGUID(spare));
    options->SetShowLunarOption(showOption);
    // The setters above run whether or not anything changed; only the reported kind depends on the
    // comparison.
    return changed ? TOptionsKinds{okCalendar} : TOptionsKinds{};
}
