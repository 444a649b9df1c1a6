// The calendar page over a real data file with the clock set: the stored
// kind at first show, the show-kind step's time selection, listeners told
// once, the quick go-to actions per kind, the year's range caption, the
// day-change refresh, Go to Date and what destruction stores.
#include "tests/calendarui/calendarview/CalendarFormFixture.h"

#include "calendar/tasks/Task.h"
#include "calendarui/calendarview/CalendarForm.h"
#include "calendarui/calendarview/SchedulerReportLink.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "foundation/options/Options.h"
#include "shell/printing/VxDxPS.h"
#include "tests/shell/printing/PrintTestSupport.h"
#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "platform/core/NullValues.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDateNavigator.h"
#include "platform/scheduler/SchedulerDayView.h"
#include "platform/scheduler/SchedulerEvent.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/CalendarViewListener.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/taskpane/CalendarTaskPaneFrame.h"
#include "ui/KwCreateForm.h"
#include "ui/dates/KwDateEdit.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

namespace EventListFixture {

// Builds a page in month kind on the fixture's clock, 15 March 2026, and checks that the kind
// reaches both the page and the scheduler's view mode before the selection, the loaded months and
// the captions are read.
TEST_F(CalendarFormTest, OpensInTheStoredKindAtTodayAndAMonthSelectsItsDays)
{
    TCalendarForm *page = NewPage(cvkMonth);
    EXPECT_EQ(page->GetCalendarViewKind(), cvkMonth);
    EXPECT_EQ(page->Scheduler()->ViewMode(), TcxSchedulerViewMode::vmMonth);
    // All of March in the navigator, the 15th in the scheduler.
    EXPECT_EQ(page->Scheduler()->FirstSelectedDay(), At(3, 1));
    // The last selected day is 31 March, so the month selection runs over every day of March.
    EXPECT_EQ(page->Scheduler()->LastSelectedDay(), At(3, 31));
    EXPECT_EQ(page->Scheduler()->DateNavigator()->SelectionStart(), At(3, 1));
    EXPECT_EQ(page->Scheduler()->SelStart(), At(3, 15));
    // GetSelectedDate gives the same day as SelStart, as a QDate with no time.
    EXPECT_EQ(page->GetSelectedDate(), QDate(2026, 3, 15));
    // The bridge holds the shown month, the caption bar the date and range.
    EXPECT_TRUE(page->VxCxSchedulerStorage()->LoadedMonths().ContainsMonth(2026, 3));
    // Only March is required among the loaded months, and these two captions only have to be
    // filled; their text is not compared.
    EXPECT_FALSE(page->lblWeekYearMonthDayInfo->text().isEmpty());
    EXPECT_FALSE(page->lblWeekNumDayNumInfo->text().isEmpty());
    // The range caption only has to join its two ends with " to "; the caption's text goes into
    // the failure message.
    EXPECT_TRUE(page->lblGregorianDateRangeInfo->text().contains(QLatin1String(" to ")))
        << page->lblGregorianDateRangeInfo->text().toStdString();
    ASSERT_NE(page->TaskPane(), nullptr);
}

// Each case sets the clock and then builds a new day-kind page, whose first selection is the half
// hour after the clock's time: 12:00 gives 12:30–13:00 and 12:30 gives 13:00–13:30, so a time
// already on a half hour still moves on.
TEST_F(CalendarFormTest, TodayInATimeViewSelectsTheNextHalfOrFullHourForHalfAnHour)
{
    const struct {
        int Hour;
        int Minute;
        const char *Expected;
    } cases[] = {{12, 0, "2026-03-15 12:30 - 2026-03-15 13:00"},
                 {12, 30, "2026-03-15 13:00 - 2026-03-15 13:30"},
                 {23, 40, "2026-03-15 00:00 - 2026-03-15 00:30"}};
    for (const auto &c : cases) {
        // SetNow comes before NewPage because the page picks its first selection while it is
        // built.
        SetNow(At(3, 15, c.Hour, c.Minute));
        NewPage(cvkDay);
        EXPECT_EQ(FPage->Scheduler()->ViewMode(), TcxSchedulerViewMode::vmDay);
        EXPECT_EQ(Selection(), QString::fromLatin1(c.Expected)) << c.Hour << ":" << c.Minute;
    }
}

TEST_F(CalendarFormTest, SwitchingKindsKeepsTheTimeBetweenTimeViewsAndTellsListenersOnce)
{
    TCalendarForm *page = NewPage(cvkDay);
    // Clearing the listener's record after the page is built leaves only the calls caused by the
    // two switches below.
    FListener.Told.clear();
    // A 10:00–11:30 selection on 17 March, away from today, shows that the checks below follow
    // this selection and not the clock.
    page->Scheduler()->SetTimeSelection(At(3, 17, 10), At(3, 17, 11, 30));

    page->SetCalendarViewKind(cvkWorkWeek);
    EXPECT_EQ(page->Scheduler()->ViewMode(), TcxSchedulerViewMode::vmWorkWeek);
    EXPECT_EQ(Selection(), QStringLiteral("2026-03-17 10:00 - 2026-03-17 11:30"));
    // Told must hold exactly one entry per switch, so a second notice for the same switch fails
    // the comparison; the stored option follows the new kind at once.
    EXPECT_EQ(FListener.Told, QList<TCalendarViewKind>{cvkWorkWeek});
    EXPECT_EQ(Options()->CalendarViewKind(), cvkWorkWeek);

    page->SetCalendarViewKind(cvkMonth);
    // Leaving the time views for month selects the whole month of the selected day, and SelStart
    // keeps the 17th from the earlier time selection instead of going back to today.
    EXPECT_EQ(page->Scheduler()->FirstSelectedDay(), At(3, 1));
    EXPECT_EQ(page->Scheduler()->LastSelectedDay(), At(3, 31));
    EXPECT_EQ(page->Scheduler()->SelStart(), At(3, 17));
    EXPECT_EQ(FListener.Told, (QList<TCalendarViewKind>{cvkWorkWeek, cvkMonth}));
}

TEST_F(CalendarFormTest, QuickGoToActionsFollowTheKind)
{
    TCalendarForm *page = NewPage(cvkMonth);
    // Day and time grid show every go-to pair, week and work week only the week pair, month only
    // the month pair, and year none.
    const struct {
        TCalendarViewKind Kind;
        bool Day;
        bool Week;
        bool Month;
    } cases[] = {{cvkDay, true, true, true},     {cvkWeek, false, true, false},     {cvkMonth, false, false, true},
                 {cvkWorkWeek, false, true, false}, {cvkYear, false, false, false}, {cvkTimeGrid, true, true, true}};
    // One page is reused while the kind changes in table order, so each row also checks that
    // actions shown by the previous kind are hidden again.
    for (const auto &c : cases) {
        page->SetCalendarViewKind(c.Kind);
        EXPECT_EQ(page->GetCalendarViewKind(), c.Kind);
        EXPECT_EQ(page->actGotoPreviousDay->isVisible(), c.Day) << c.Kind;
        EXPECT_EQ(page->actGotoNextDay->isVisible(), c.Day) << c.Kind;
        EXPECT_EQ(page->actGotoPreviousWeek->isVisible(), c.Week) << c.Kind;
        EXPECT_EQ(page->actGotoNextWeek->isVisible(), c.Week) << c.Kind;
        EXPECT_EQ(page->actGotoPreviousMonth->isVisible(), c.Month) << c.Kind;
        EXPECT_EQ(page->actGotoNextMonth->isVisible(), c.Month) << c.Kind;
    }
}

TEST_F(CalendarFormTest, YearViewRangeCoversTheWholeYear)
{
    TCalendarForm *page = NewPage(cvkMonth);
    page->SetCalendarViewKind(cvkYear);
    QDate start;
    QDate finish;
    // GetCalendarViewDateRange fills both dates through its reference arguments; in year kind they
    // span 1 January to 31 December of the selected year.
    page->GetCalendarViewDateRange(start, finish);
    EXPECT_EQ(start, QDate(2026, 1, 1));
    EXPECT_EQ(finish, QDate(2026, 12, 31));
    // December being loaded shows that switching to the year loads up to its last month, not only
    // the month shown before.
    EXPECT_TRUE(page->VxCxSchedulerStorage()->LoadedMonths().ContainsMonth(2026, 12));
}

TEST_F(CalendarFormTest, TheDayChangeFollowsTodayOnlyWhenTodayShows)
{
    TCalendarForm *page = NewPage(cvkDay);
    // The clock passes midnight to 00:01 on the 16th while the page still shows today, the 15th,
    // and the refresh moves the selection to the new today.
    SetNow(At(3, 16, 0, 1));
    page->RefreshViewWhenDateChanges();
    EXPECT_EQ(page->GetSelectedDate(), QDate(2026, 3, 16));

    // After going to 2 April, a day other than today, the next midnight refresh leaves both the
    // date and the day kind as they are.
    page->GotoDateValue(QDate(2026, 4, 2));
    SetNow(At(3, 17, 0, 1));
    page->RefreshViewWhenDateChanges();
    EXPECT_EQ(page->GetSelectedDate(), QDate(2026, 4, 2));
    EXPECT_EQ(page->GetCalendarViewKind(), cvkDay);
}

// The views (and the date navigator, which asks the scheduler) mark the
// program's today, and move it on with the day: at midnight already, not
// only once the page refreshes for the new day.
TEST_F(CalendarFormTest, TheViewsMarkTheProgramsTodayAndFollowTheDay)
{
    TCalendarForm *page = NewPage(cvkMonth);
    EXPECT_EQ(AsQt(page->Scheduler()->Today()), AsQt(At(3, 15)));

    // Today() already reports the 16th straight after the clock change, before any refresh, and
    // the refresh keeps it.
    SetNow(At(3, 16, 0, 1));
    EXPECT_EQ(AsQt(page->Scheduler()->Today()), AsQt(At(3, 16)));
    page->RefreshViewWhenDateChanges();
    EXPECT_EQ(AsQt(page->Scheduler()->Today()), AsQt(At(3, 16)));

    // A day set on the scheduler holds until the null date-time gives the
    // program's today back.
    page->Scheduler()->SetToday(At(3, 20));
    EXPECT_EQ(AsQt(page->Scheduler()->Today()), AsQt(At(3, 20)));
    // NullDateTime clears the day set above, so Today() reads the clock again and gives the 16th,
    // not the 15th the page was built on.
    page->Scheduler()->SetToday(NullDateTime);
    EXPECT_EQ(AsQt(page->Scheduler()->Today()), AsQt(At(3, 16)));
}

// 31 December 9999, the last day a file holds, in every view, with the task
// pane listing the shown days, shown or hidden: nothing reaches past it, and
// what is stored on that day shows.
TEST_F(CalendarFormTest, EveryViewShowsTheLastDayAndWhatIsStoredOnIt)
{
    // TDateTime counts days with the time as the fraction, so lastDay + 10.0 / 24 is 10:00 and the
    // event runs from 10:00 to 11:00 on the last day.
    const TDateTime lastDay = TDateTimeConv::EncodeDate(9999, 12, 31);
    NewEvent(QStringLiteral("Last event"), lastDay + 10.0 / 24, lastDay + 11.0 / 24);
    auto task = TDomainObject::New<TTask>();
    task->SetContent(QStringLiteral("Last task"));
    task->SetCalendarID(1);
    // The task has only an end time, 22:00 on the last day, and belongs to calendar 1.
    task->SetEndTime(lastDay + 22.0 / 24);
    task->Save();
    // The pane lists tasks of the selected days and leaves out tasks with no end time, so the one
    // task can appear only because its end time falls on a shown day.
    Options()->SetCalendarTaskPaneViewKind(ctpvkTasksOfSelectedDays);
    Options()->SetShowNoEndTimeTaskInCalendarTaskPane(false);

    TCalendarForm *page = NewPage(cvkMonth);
    for (bool paneShown : {true, false}) {
        Options()->SetShowCalendarTaskPane(paneShown);
        // DetermineIfShowTaskPane applies the option just set; the task list is checked in both
        // passes, so it must be filled whether or not the pane shows.
        page->DetermineIfShowTaskPane();
        for (TCalendarViewKind kind : {cvkDay, cvkWorkWeek, cvkWeek, cvkMonth, cvkYear, cvkTimeGrid}) {
            SCOPED_TRACE(QStringLiteral("kind %1, pane %2").arg(kind).arg(paneShown).toStdString());
            // Going back to 15 March before each kind makes every jump to the last day start from
            // the same date, not from wherever the previous kind left off.
            page->GotoDate(At(3, 15));
            page->SetCalendarViewKind(kind);
            EXPECT_NO_THROW(page->GotoDate(lastDay));
            EXPECT_EQ(page->GetSelectedDate(), QDate(9999, 12, 31));
            EXPECT_EQ(AsQt(page->Scheduler()->LastSelectedDay()).date(), QDate(9999, 12, 31));

            QStringList events;
            // VisibleEvents is asked for the one day from lastDay to lastDay + 1, where exactly
            // the stored event must show.
            for (TcxSchedulerEvent *item : page->Scheduler()->VisibleEvents(lastDay, lastDay + 1))
                events << item->Caption();
            EXPECT_EQ(events, QStringList{"Last event"});
            TDataSet *tasks = page->TaskPane()->TaskViewDataSet()->DataSet();
            // ASSERT ends this pass before First() is called on an empty list.
            ASSERT_EQ(tasks->RecordCount(), 1);
            tasks->First();
            EXPECT_EQ(tasks->FieldByName(u"C_Subject")->AsString(), QStringLiteral("Last task"));
            // No caption may show the year 10000, which would mean a range end computed past the
            // last day.
            for (QLabel *caption : {page->lblWeekYearMonthDayInfo, page->lblGregorianDateRangeInfo})
                EXPECT_FALSE(caption->text().contains(QLatin1String("10000"))) << caption->text().toStdString();
        }
    }
}

TEST_F(CalendarFormTest, GoToDateShowsTheChosenDayInTheChosenKind)
{
    TCalendarForm *page = NewPage(cvkDay);
    TDialogScript script;
    // The script's steps run on the dialog the action opens: they set 4 July, pick the second list
    // entry and press OK.
    script.Steps = [](QDialog *ADialog) {
        ADialog->findChild<TkwDateEdit *>(QStringLiteral("edtDate"))->SetDate(At(7, 4));
        ADialog->findChild<QComboBox *>(QStringLiteral("cbCalendarViewKind"))->setCurrentIndex(1);
        ADialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    };
    page->actGotoDate->trigger();
    EXPECT_EQ(script.DialogCount, 1);
    // Index 1 gives month kind, so the page switches from day to month and its selection starts on
    // 1 July.
    EXPECT_EQ(page->GetCalendarViewKind(), cvkMonth);
    EXPECT_EQ(page->GetSelectedDate(), QDate(2026, 7, 4));
    EXPECT_EQ(page->Scheduler()->FirstSelectedDay(), At(7, 1));

    // Cancel keeps date and view.
    script.Steps = [](QDialog *ADialog) { ADialog->reject(); };
    // Rejecting the dialog leaves the page in month kind on 4 July from the first run.
    page->actGotoDate->trigger();
    EXPECT_EQ(page->GetCalendarViewKind(), cvkMonth);
    EXPECT_EQ(page->GetSelectedDate(), QDate(2026, 7, 4));
}

TEST_F(CalendarFormTest, TimeScaleIsStoredAndPressedAndDestructionStoresTheKind)
{
    TCalendarForm *page = NewPage(cvkDay);
    page->TimeScaleActions.at(2)->trigger();  // 15 minutes
    // Triggering the action stores the scale in the options and applies it to the day view at
    // once.
    EXPECT_EQ(Options()->DayViewTimeScale(), 15);
    EXPECT_EQ(page->Scheduler()->ViewDay()->TimeScale(), 15);
    // Opening the time ruler menu sets the checks from the stored scale, so only the action whose
    // data is 15 is checked.
    page->pmTimeRulerPopup();
    for (QAction *action : page->TimeScaleActions)
        EXPECT_EQ(action->isChecked(), action->data().toInt() == 15) << action->data().toInt();

    page->SetCalendarViewKind(cvkWeek);
    // The option is overwritten with day kind after the switch to week, so only the page's
    // destruction can bring week back.
    Options()->SetCalendarViewKind(cvkDay);
    // Resetting FPage destroys the page, which stores the kind it was showing.
    FPage.reset();
    EXPECT_EQ(Options()->CalendarViewKind(), cvkWeek);
    // Puts the stored time scale back to 30 minutes once the checks are done.
    Options()->SetDayViewTimeScale(30);
}

// The options' first week of the year reaches the scheduler's own rule,
// each value by name (the two enumerations order them differently).
TEST_F(CalendarFormTest, TheFirstWeekOfTheYearReachesTheScheduler)
{
    TCalendarForm *page = NewPage(cvkMonth);
    // Back to the locale's rule afterwards (the options resolve it on reading).
    const auto restore = qScopeGuard([] { TOptions::Sole()->SetFirstWeekOfYear(TFirstWeekOfYear::fwoySystem); });
    const struct {
        TFirstWeekOfYear Option;
        TcxSchedulerFirstWeekOfYear Rule;
    } cases[] = {{TFirstWeekOfYear::fwoyFirstFourDays, TcxSchedulerFirstWeekOfYear::fwyFirstFourDays},
                 {TFirstWeekOfYear::fwoyFirstFullWeek, TcxSchedulerFirstWeekOfYear::fwyFirstFullWeek},
                 {TFirstWeekOfYear::fwoyJan1, TcxSchedulerFirstWeekOfYear::fwyJan1}};
    for (const auto &c : cases) {
        // Each option is set and the calendar options change is announced; the scheduler is read
        // only after that announcement.
        TOptions::Sole()->SetFirstWeekOfYear(c.Option);
        TOptionsNotificationMgr::Sole()->OptionsModified({okCalendar});
        EXPECT_EQ(page->Scheduler()->FirstWeekOfYear(), c.Rule) << int(c.Option);
    }
}

} // namespace EventListFixture

namespace EventListFixture {

// A look at month and day view with a labelled, a daily and an attached
// event (pictures kept when QAB_SNAPSHOT_DIR names a folder). The items
// show their pictures: the attachment picture and the recurrence mark.
TEST_F(CalendarFormTest, MonthAndDayViewShowLabelledRecurringAndAttachedEvents)
{
    // Three events: Dentist on 16 March with label 3, a daily Stand-up from 14 March up to its end
    // date of 20 March, and Contract review on 16 March flagged as having an attachment.
    NewEvent(QStringLiteral("Dentist"), At(3, 16, 9), At(3, 16, 10), [](TEvent &AEvent) { AEvent.SetLabelID(3); });
    NewDailyEvent(QStringLiteral("Stand-up"), At(3, 14, 9), At(3, 14, 9, 30), 1, [](TEvent &AEvent) {
        AEvent.SetRecurrenceRangeType(rrtEndByDate);
        AEvent.SetRecurrenceEndDate(At(3, 20));
    });
    NewEvent(QStringLiteral("Contract review"), At(3, 16, 14), At(3, 16, 15, 30),
             [](TEvent &AEvent) { AEvent.SetAttachmentFlag(true); });
    TCalendarForm *page = NewPage(cvkMonth);
    // The snapshot helper always grabs the page and checks the picture, and saves it as
    // <folder>/<name>.png only when the environment variable names a folder.
    const auto snapshot = [page](const QString &AName) {
        const QString folder = qEnvironmentVariable("QAB_SNAPSHOT_DIR");
        const QPixmap picture = page->grab();
        EXPECT_FALSE(picture.isNull());
        if (!folder.isEmpty())
            picture.save(folder + u'/' + AName + QStringLiteral(".png"));
    };
    snapshot(QStringLiteral("CalendarMonthView"));
    page->GotoDateValue(QDate(2026, 3, 16));
    page->SetCalendarViewKind(cvkDay);
    // Queued events from the switch are handled before the day view is grabbed.
    QApplication::processEvents();
    snapshot(QStringLiteral("CalendarDayView"));

    QStringList shown;
    TcxScheduler *scheduler = page->Scheduler();
    for (TcxSchedulerEvent *item : scheduler->VisibleEvents(At(3, 16), At(3, 17))) {
        // Each shown item is written as caption, image count and recurrence flag, so "Stand-up 0
        // 1" means no image but the recurrence mark.
        const TcxSchedulerEventImages images = scheduler->EventImagesOf(item);
        shown << QStringLiteral("%1 %2 %3").arg(item->Caption()).arg(images.ImageIndexes.size()).arg(images.ShowRecurrence);
    }
    // Sorting makes the comparison independent of the order in which VisibleEvents returns the
    // items.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Contract review 1 0"), QStringLiteral("Dentist 0 0"),
                                  QStringLiteral("Stand-up 0 1")}));
}

} // namespace EventListFixture

namespace CalendarNewEventTimesTests {

// T forwards to the fixture's At, so the table below can name dates by month, day, hour and
// minute.
TDateTime T(int AMonth, int ADay, int AHour = 0, int AMinute = 0)
{
    return EventListFixture::At(AMonth, ADay, AHour, AMinute);
}

// The new event's times from the selection, with work hours 08:00-17:00 and
// now 15 March 2026 12:10.
TEST(CalendarNewEventTimes, FollowTheSelectionAndTheView)
{
    const TDateTime now = T(3, 15, 12, 10);
    // Work hours are fractions of a day: 8.0 / 24 is 08:00 and 17.0 / 24 is 17:00.
    const TDateTime workStart = 8.0 / 24;
    const TDateTime workFinish = 17.0 / 24;
    // S and F are the selection's start and end, with F just past the last day for whole-day
    // selections; Start and End are the expected event times.
    const struct {
        const char *Name;
        TNewEventKind Kind;
        bool TimeView;
        TDateTime S;
        TDateTime F;
        TDateTime Start;
        TDateTime End;
    } cases[] = {
        {"time view keeps the selection", nekNormal, true, T(3, 20, 10), T(3, 20, 11), T(3, 20, 10), T(3, 20, 11)},
        {"one future day", nekNormal, false, T(5, 3), T(5, 4), T(5, 3, 8), T(5, 3, 8, 30)},
        {"today: next half hour", nekNormal, false, T(3, 15), T(3, 16), T(3, 15, 12, 30), T(3, 15, 13)},
        {"three days", nekNormal, false, T(5, 3), T(5, 6), T(5, 3, 8), T(5, 5, 17)},
        {"end at midnight counts the day before", nekWholeDay, false, T(5, 3), T(5, 5), T(5, 3, 8), T(5, 4, 17)},
        {"recurring over whole days", nekRecurrence, false, T(5, 3), T(5, 6), T(5, 3), T(5, 6)},
        {"recurring in a time view", nekRecurrence, true, T(5, 3, 9), T(5, 3, 10), T(5, 3, 9), T(5, 3, 10)},
    };
    // Outside time views a normal event starts at work start on the first day: one day gives
    // 08:00–08:30, the day of now gives the half hour after 12:10, 12:30–13:00, and 3 to 6 May
    // ends at work finish on the 5th.
    for (const auto &c : cases) {
        const TCalendarForm::TNewEventTimes times =
            TCalendarForm::NewEventTimes(c.Kind, c.TimeView, c.S, c.F, now, workStart, workFinish);
        // A tolerance of 1e-7 of a day, under 9 milliseconds, absorbs rounding in the fraction
        // arithmetic.
        EXPECT_NEAR(times.Start, c.Start, 1e-7) << c.Name;
        EXPECT_NEAR(times.End, c.End, 1e-7) << c.Name;
    }
}

} // namespace CalendarNewEventTimesTests

namespace EventListFixture {

// The page prints its scheduler (the task pane not focused): the shown
// view's items on a page.
TEST_F(CalendarFormTest, PrintsTheShownView)
{
    NewEvent(QStringLiteral("Dentist"), At(3, 16, 9), At(3, 16, 10));
    TCalendarForm *page = NewPage(cvkMonth);
    // Registering the report link lets TVxDxPS print a scheduler; the guard below frees the
    // printing system and clears the link maker for TcxScheduler again.
    TSchedulerReportLink::Register();
    TPdfPrinting printing;
    const auto free = qScopeGuard([] {
        TVxDxPS::Free();
        TVxDxPS::RegisterLinkMaker(TcxScheduler::staticMetaObject, {});
    });
    // The call returns the scheduler itself, so the print below goes through the scheduler's
    // report link.
    ASSERT_EQ(page->GetComponentToPrint(false), page->Scheduler());
    TVxDxPS::Print(page->GetComponentToPrint(false));
    const QStringList pages = printing.Pages();
    // The printing capture returns one text per page, and the single month must fit on exactly one
    // page.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.first().contains(QLatin1String("Dentist"))) << pages.first().toStdString();
}

} // namespace EventListFixture

namespace EventListFixture {

// Opening items: an occurrence asks "this occurrence or the series" first
// (cancelled here, so nothing opens); the item menu offers Edit Series and
// Edit This Occurrence for occurrences and Edit for one-off events.
TEST_F(CalendarFormTest, AnOccurrenceAsksBeforeItOpensAndTheItemMenuFollowsTheKindOfItem)
{
    NewEvent(QStringLiteral("Dentist"), At(3, 16, 9), At(3, 16, 10));
    NewDailyEvent(QStringLiteral("Stand-up"), At(3, 14, 9), At(3, 14, 9, 30), 1, [](TEvent &AEvent) {
        AEvent.SetRecurrenceRangeType(rrtEndByDate);
        AEvent.SetRecurrenceEndDate(At(3, 20));
    });
    TCalendarForm *page = NewPage(cvkMonth);
    TcxScheduler *scheduler = page->Scheduler();
    TcxSchedulerEvent *dentist = nullptr;
    TcxSchedulerEvent *standUp = nullptr;
    // Any visible item not called Dentist is taken as Stand-up, and the asserts below stop the
    // test if either one was not found.
    for (TcxSchedulerEvent *item : scheduler->VisibleEvents(At(3, 16), At(3, 17)))
        (item->Caption() == QLatin1String("Dentist") ? dentist : standUp) = item;
    ASSERT_NE(dentist, nullptr);
    ASSERT_NE(standUp, nullptr);

    // pmEventPopup sets the menu's action visibility from the selected event: an occurrence gets
    // Edit Series and Edit This Occurrence instead of Edit.
    scheduler->SelectEvent(standUp);
    page->pmEventPopup();
    EXPECT_TRUE(page->actEventOpenSeries->isVisible());
    EXPECT_TRUE(page->actEventOpenThisOccurence->isVisible());
    EXPECT_FALSE(page->actEventOpen->isVisible());
    // The one-off Dentist hides Edit Series and shows Edit, enabled.
    scheduler->SelectEvent(dentist);
    page->pmEventPopup();
    EXPECT_FALSE(page->actEventOpenSeries->isVisible());
    EXPECT_TRUE(page->actEventOpen->isVisible());
    EXPECT_TRUE(page->actEventOpen->isEnabled());

    TDialogScript script;
    QString asked;
    // The script records the dialog's class name and rejects the dialog, so the double-click opens
    // nothing further.
    script.Steps = [&asked](QDialog *ADialog) {
        asked = QString::fromLatin1(ADialog->metaObject()->className());
        ADialog->reject();
    };
    // A hit test of event kind on the occurrence is passed straight to the double-click handler,
    // as a double-click on that item.
    TcxSchedulerHitTest hit;
    hit.Kind = TcxSchedulerHitKind::hkEvent;
    hit.Event = standUp;
    scheduler->OnDblClick(scheduler, hit);
    EXPECT_EQ(script.DialogCount, 1);
    EXPECT_EQ(asked, QStringLiteral("TQueryEditEventKindForm"));
}

} // namespace EventListFixture
