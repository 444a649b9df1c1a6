// The recurrence frame's controls: the pattern choices with their panels,
// the range of recurrence and the appointment time.
#include "calendarui/recurrence/RecurrenceSettingFrame.h"

#include "calendarui/recurrence/RecurrenceSettingFramePrivate.h"
#include "ui/dates/KwDateEdit.h"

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

using RecurrenceSettingFramePrivate::RecurrenceTimeText;

// Creates every control and layout of the frame, stores them in the member pointers and gives each
// one its object name. The root row holds one column: on top, the pattern buttons sit at the left
// of the pattern panels; below them come the range group and then the time group. It ends with
// FillUnitLists, and WireHandlers can only run after it.
void TRecurrenceSettingFrame::BuildControls()
{
    auto *root = new QHBoxLayout(this);
    auto *patterns = new QVBoxLayout;
    // The six pattern buttons form their own exclusive group. Each panel's sub-choices get a
    // separate group, so picking one never clears the other.
    auto *patternGroup = new QButtonGroup(this);
    // The visible pattern choices share the column's height evenly.
    patterns->setContentsMargins(0, 8, 0, 8);
    auto makePattern = [&](const char *AName, const QString &AText) {
        auto *rb = new QRadioButton(AText, this);
        rb->setObjectName(QLatin1String(AName));
        patternGroup->addButton(rb);
        // A stretch goes only between buttons, not before the first: six buttons get five
        // stretches.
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
    // Stretch factor 1 lets the panels take the width the pattern column does not need.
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
        // The validator takes one to five digits, so a typed value stays within 0..99999. An empty
        // field is still allowed while typing, and ReadControls does the range check. The
        // validator is parented to the edit, so it goes away with it.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,5}")), edit));
        edit->setMaximumWidth(60);
        return edit;
    };

    pnlDaily = named(new QWidget(this), "pnlDaily");
    {
        auto *l = new QGridLayout(pnlDaily);
        // The daily choices have their own exclusive group, apart from the pattern buttons.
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
        // The empty stretching column 3 keeps the daily controls packed to the left.
        l->setColumnStretch(3, 1);
    }
    pnlWeekly = named(new QWidget(this), "pnlWeekly");
    {
        auto *l = new QGridLayout(pnlWeekly);
        l->addWidget(label("lblWeeklyEvery", QStringLiteral("Recur every"), pnlWeekly), 0, 0);
        edtWeeklyFrequency = frequencyEdit("edtWeeklyFrequency");
        l->addWidget(edtWeeklyFrequency, 0, 1);
        l->addWidget(label("lblWeeklyUnit", QStringLiteral("week(s) on:"), pnlWeekly), 0, 2);
        // Seven unlabelled boxes named cbWeekday1..cbWeekday7, four to a row. For example, i = 5
        // lands in row 1 + 5/4 = 2, column 5 % 4 = 1.
        for (int i = 0; i < 7; ++i) {
            cbWeekday[i] = new QCheckBox(pnlWeekly);
            cbWeekday[i]->setObjectName(QStringLiteral("cbWeekday%1").arg(i + 1));
            l->addWidget(cbWeekday[i], 1 + i / 4, i % 4);
        }
    }
    // APrefix names the panel, its label and its combo ("Monthly":
    // pnlMonthlyCalendar, lblMonthlyCalendar, cbMonthlyCalendar).
    auto calendarPanel = [](const QString &APrefix, QWidget *AParent, QComboBox *&ACombo) {
        // The combo is written back through ACombo, so the caller's member points at it. Zero
        // margins keep the panel aligned inside its host layout.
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
        // The caller passes APanel unnamed, and its name is set here from APrefix.
        APanel->setObjectName(QStringLiteral("pnl") + APrefix);
        auto *l = new QGridLayout(APanel);
        auto *row = new QHBoxLayout;
        auto *every = new QLabel(QStringLiteral("Every"), APanel);
        every->setObjectName(QStringLiteral("lbl%1Every").arg(APrefix));
        row->addWidget(every);
        // The edit is created unnamed because its name depends on APrefix and is set on the next
        // line.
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
        // The buttons get no text here. Following rows, indices 2 and 4 both land in row 5 and
        // indices 3 and 5 both land in row 6, so those grid cells each hold two buttons. Indices 6
        // and 7 go to rows 3 and 4.
        for (int i = 0; i < 8; ++i) {
            AKinds[i] = new QRadioButton(APanel);
            AKinds[i]->setObjectName(QLatin1String(AKindNames[i]));
            group->addButton(AKinds[i]);
            l->addWidget(AKinds[i], rows[i], 0, 1, 3);
        }
        // The calendar panel sits in row 7, below every kind button.
        ACalendarPanel = calendarPanel(APrefix, APanel, ACalendarCombo);
        l->addWidget(ACalendarPanel, 7, 0, 1, 3);
    };
    // Left unnamed here because kindPanel names it "pnlMonthly".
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
    // Every panel starts hidden; nothing in this method shows one.
    for (QWidget *panel : {pnlDaily, pnlWeekly, pnlMonthly, pnlAnnually, pnlRegular, pnlOnCompletionTime}) {
        panels->addWidget(panel);
        panel->hide();
    }
    // The trailing stretch keeps the panels at the top of their column.
    panels->addStretch();

    grpRange = named(new QGroupBox(QStringLiteral("Range of Recurrence"), this), "grpRange");
    {
        auto *l = new QGridLayout(grpRange);
        auto *startLabel = label("lblStartDate", QStringLiteral("Start&:"), grpRange);
        l->addWidget(startLabel, 0, 0);
        edtStartDate = named(new TkwDateEdit(grpRange), "edtStartDate");
        // The buddy lets the label's mnemonic move focus to the start date edit.
        startLabel->setBuddy(edtStartDate);
        l->addWidget(edtStartDate, 0, 1);
        auto *group = new QButtonGroup(grpRange);
        rbNoEndDate = named(new QRadioButton(QStringLiteral("N&o end date"), grpRange), "rbNoEndDate");
        rbEndByTimes = named(new QRadioButton(QStringLiteral("End &after"), grpRange), "rbEndByTimes");
        rbEndByDate = named(new QRadioButton(QStringLiteral("End &by"), grpRange), "rbEndByDate");
        group->addButton(rbNoEndDate);
        group->addButton(rbEndByTimes);
        group->addButton(rbEndByDate);
        // The end-after count uses the same one-to-five-digit validator as the frequencies.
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
        // Editable with NoInsert, so typing a time never adds it to the list.
        for (QComboBox *combo : {cbBeginTime, cbEndTime}) {
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            // Each item is the time of day i/48 of a day, which gives 48 half-hour steps. For
            // example, i = 3 gives 0.0625 of a day, that is 1:30.
            for (int i = 0; i < 48; ++i)
                combo->addItem(RecurrenceTimeText(i / 48.0));
        }
        cbDurationTimeAmount = named(new QComboBox(pnlTime), "cbDurationTimeAmount");
        cbDurationTimeAmount->setEditable(true);
        cbDurationTimeAmount->setInsertPolicy(QComboBox::NoInsert);
        // The amount accepts up to five digits. ReadControls then checks it against the rule's
        // duration limits.
        cbDurationTimeAmount->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,5}")), cbDurationTimeAmount));
        cbDurationTimeUnit = named(new QComboBox(pnlTime), "cbDurationTimeUnit");
        // Each caption is parented to pnlTime and has its combo as buddy, so its mnemonic focuses
        // that combo.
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
    // Runs last, once the unit combos it fills have been created.
    FillUnitLists();
}
