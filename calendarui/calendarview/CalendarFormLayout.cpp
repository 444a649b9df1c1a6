// The calendar page's controls: the caption bar's labels, the scheduler,
// and the actions.
#include "calendarui/calendarview/CalendarForm.h"

#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDateNavigator.h"
#include "ui/controls/KwPanel.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

namespace {
// The caption bar holds two rows of date texts.
constexpr int CCaptionBarHeight = 40;
} // namespace

// The scheduler is built after the caption bar and before the actions. The actions come before
// ConnectRecordCommands and CreateMenus.
void TCalendarForm::CreateControls()
{
    CreateCaptionBar();

    schdlrMain = new TcxScheduler(this);
    schdlrMain->setObjectName(QStringLiteral("schdlrMain"));
    // The date navigator beside the scheduler shows two rows of months.
    schdlrMain->DateNavigator()->SetRowCount(2);
    schdlrMain->MainSplitter()->setHandleWidth(6);
    schdlrMain->SideSplitter()->setHandleWidth(6);
    layout()->addWidget(schdlrMain);
    // The stretch factor is set only when the form's layout is a QVBoxLayout. The scheduler then
    // takes all spare height, while the caption bar keeps its fixed 40 pixels.
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->setStretchFactor(schdlrMain, 1);
    // Focus given to the form goes on to the scheduler.
    setFocusProxy(schdlrMain);

    CreateActions();
    ConnectRecordCommands();
    CreateMenus();
}

// All four date labels are children of pnlCaption. They show plain text and let mouse events pass
// through to the panel beneath them.
void TCalendarForm::CreateCaptionBar()
{
    pnlCaption->setFixedHeight(CCaptionBarHeight);
    pnlCaption->SetShowBottomBorder(false);
    // Builds one label on the caption panel and names it after AName.
    const auto label = [this](const char *AName) {
        auto *result = new QLabel(pnlCaption);
        result->setObjectName(QString::fromLatin1(AName));
        result->setTextFormat(Qt::PlainText);
        result->setAttribute(Qt::WA_TransparentForMouseEvents);
        return result;
    };
    lblWeekYearMonthDayInfo = label("lblWeekYearMonthDayInfo");
    lblWeekNumDayNumInfo = label("lblWeekNumDayNumInfo");
    lblSpareCalendarDateRangeInfo = label("lblSpareCalendarDateRangeInfo");
    lblGregorianDateRangeInfo = label("lblGregorianDateRangeInfo");
    // The spare-calendar range label starts hidden; the other three start visible.
    lblSpareCalendarDateRangeInfo->hide();
}

// The form owns each action as its QObject parent. addAction also registers the action with the
// form, so its shortcut can fire while the form's window is active.
QAction *TCalendarForm::NewAction(const char *AName, const QString &ACaption)
{
    auto *action = new QAction(ACaption, this);
    action->setObjectName(QString::fromLatin1(AName));
    addAction(action);
    return action;
}

void TCalendarForm::CreateActions()
{
    // Each new-item action simply calls its matching New* method.
    actNewEvent = NewAction("actNewEvent", QStringLiteral("New &Event"));
    actNewWholeDayEvent = NewAction("actNewWholeDayEvent", QStringLiteral("New &All Day Event"));
    actNewRecurrenceEvent = NewAction("actNewRecurrenceEvent", QStringLiteral("New &Recurring Event"));
    actNewTask = NewAction("actNewTask", QStringLiteral("New &Task"));
    actNewDiary = NewAction("actNewDiary", QStringLiteral("New &Diary Entry"));
    connect(actNewEvent, &QAction::triggered, this, [this] { NewEvent(); });
    connect(actNewWholeDayEvent, &QAction::triggered, this, [this] { NewWholeDayEvent(); });
    connect(actNewRecurrenceEvent, &QAction::triggered, this, [this] { NewRecurrenceEvent(); });
    connect(actNewTask, &QAction::triggered, this, [this] { NewTask(); });
    connect(actNewDiary, &QAction::triggered, this, [this] { NewDiary(); });

    actEventOpen = NewAction("actEventOpen", QStringLiteral("&Edit"));
    actEventOpenSeries = NewAction("actEventOpenSeries", QStringLiteral("Edit &Series"));
    actEventOpenThisOccurence = NewAction("actEventOpenThisOccurence", QStringLiteral("Edit This &Occurrence"));
    // The three edit actions differ only in the open mode they pass: oimAsk, oimSeries or
    // oimOccurrence.
    connect(actEventOpen, &QAction::triggered, this, [this] { OpenSelectedItems(oimAsk); });
    connect(actEventOpenSeries, &QAction::triggered, this, [this] { OpenSelectedItems(oimSeries); });
    connect(actEventOpenThisOccurence, &QAction::triggered, this, [this] { OpenSelectedItems(oimOccurrence); });

    // Delete, cut, copy and paste are only created here. No handler is connected to them in this
    // method.
    actEventDelete = NewAction("actEventDelete", QStringLiteral("&Delete"));
    actEventCut = NewAction("actEventCut", QStringLiteral("Cu&t"));
    actEventCopy = NewAction("actEventCopy", QStringLiteral("&Copy"));
    actEventPaste = NewAction("actEventPaste", QStringLiteral("&Paste"));

    // The attachment, link, category, contact and group actions are also created here without a
    // handler.
    actEventAttachFile = NewAction("actEventAttachFile", QStringLiteral("Add &Attachment..."));
    actEventAddLinkToFile = NewAction("actEventAddLinkToFile", QStringLiteral("Add &File Link..."));
    actEventCategories = NewAction("actEventCategories", QStringLiteral("&Belong to Categories..."));
    actEventContacts = NewAction("actEventContacts", QStringLiteral("&Related Contacts..."));
    actEventFolders = NewAction("actEventFolders", QStringLiteral("Owning &Groups..."));

    actGotoToday = NewAction("actGotoToday", QStringLiteral("&Go to Today"));
    actGotoDate = NewAction("actGotoDate", QStringLiteral("G&o to Date..."));
    actGotoThisDay = NewAction("actGotoThisDay", QStringLiteral("Go to Thi&s Day"));
    actGotoPreviousDay = NewAction("actGotoPreviousDay", QStringLiteral("Pre&vious Day"));
    actGotoNextDay = NewAction("actGotoNextDay", QStringLiteral("&Next Day"));
    actGotoPreviousWeek = NewAction("actGotoPreviousWeek", QStringLiteral("Previous &Week"));
    actGotoNextWeek = NewAction("actGotoNextWeek", QStringLiteral("Next Wee&k"));
    actGotoPreviousMonth = NewAction("actGotoPreviousMonth", QStringLiteral("Previous &Month"));
    actGotoNextMonth = NewAction("actGotoNextMonth", QStringLiteral("Next Mont&h"));
    connect(actGotoToday, &QAction::triggered, this, [this] { GotoToday(); });
    connect(actGotoDate, &QAction::triggered, this, [this] { GotoDate(); });
    connect(actGotoThisDay, &QAction::triggered, this, [this] { GotoThisDay(); });
    // GotoStep takes days first and months second. A day step is ±1 day, a week step is ±7 days
    // and a month step is ±1 month.
    connect(actGotoPreviousDay, &QAction::triggered, this, [this] { GotoStep(-1, 0); });
    connect(actGotoNextDay, &QAction::triggered, this, [this] { GotoStep(1, 0); });
    connect(actGotoPreviousWeek, &QAction::triggered, this, [this] { GotoStep(-7, 0); });
    connect(actGotoNextWeek, &QAction::triggered, this, [this] { GotoStep(7, 0); });
    connect(actGotoPreviousMonth, &QAction::triggered, this, [this] { GotoStep(0, -1); });
    connect(actGotoNextMonth, &QAction::triggered, this, [this] { GotoStep(0, 1); });

    // The time-scale table holds each action's name, its caption and its scale in minutes (Tag).
    const struct {
        const char *Name;
        const char *Caption;
        int Tag;
    } scales[] = {{"actTimeScale60", "6&0 Minutes", 60}, {"actTimeScale30", "&30 Minutes", 30},
                  {"actTimeScale15", "&15 Minutes", 15}, {"actTimeScale10", "10 &Minutes", 10},
                  {"actTimeScale6", "&6 Minutes", 6},    {"actTimeScale5", "&5 Minutes", 5}};
    // Each scale action is checkable and carries its minutes in data(). TimeScaleExecute reads
    // that value back, and pmTimeRulerPopup ticks the action whose value matches the current
    // scale. The actions are not grouped, so only pmTimeRulerPopup keeps a single one checked.
    for (const auto &scale : scales) {
        QAction *action = NewAction(scale.Name, QString::fromLatin1(scale.Caption));
        action->setCheckable(true);
        action->setData(scale.Tag);
        // The lambda captures the action itself, so the handler knows which scale was chosen.
        connect(action, &QAction::triggered, this, [this, action] { TimeScaleExecute(action); });
        // TimeScaleActions keeps the table order, from 60 minutes down to 5.
        TimeScaleActions << action;
    }
}
