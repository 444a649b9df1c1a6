// The navigator panes of the calendar and Today groups over a real data
// file: the options shown for each view kind, the options each click writes
// and announces, the new-item links, the two pages shown through the pane's
// listener, and both panes in the main window.
#include "tests/shell/mainform/MainFormTestSupport.h"

#include "calendar/CalendarMgr.h"
#include "calendar/events/Event.h"
#include "calendarui/CalendarUiLayer.h"
#include "calendarui/calendarview/CalendarForm.h"
#include "calendarui/navigator/CalendarNavigatorFrame.h"
#include "calendarui/navigator/CalendarsNavigatorFrame.h"
#include "calendarui/today/TodayEventViewFrame.h"
#include "calendarui/today/TodayForm.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/services/OptionsSubType.h"
#include "datafile/users/User.h"
#include "datafile/services/VxTimer.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/grid/GridTableView.h"
#include "platform/bars/BarAction.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/InfoClassOf.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "shell/workpage/WorkPageCommandTargets.h"
#include "ui/controls/KwPanel.h"
#include "ui/controls/KwTreeView.h"
#include "ui/controls/KwWordWrapCheckBox.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <memory>

namespace CalendarNavigatorPanesTests {

// A page that makes new items by name.
class TNewItemsPage : public TWorkPageBaseForm, public ICalendarViewAction
{
public:
    using TWorkPageBaseForm::TWorkPageBaseForm;
    void NewEvent() override { Made << QStringLiteral("event"); }
    void NewWholeDayEvent() override { Made << QStringLiteral("whole day"); }
    void NewRecurrenceEvent() override { Made << QStringLiteral("recurring"); }
    void NewTask() override { Made << QStringLiteral("task"); }
    void NewDiary() override { Made << QStringLiteral("diary"); }
    // Names of the items asked for, in call order; the link test compares them.
    QStringList Made;
};

// The main window as the pane sees it: every call in order, the page it
// hands out being the one page above.
class TRecordingListener : public IWorkPageNavigatorListener
{
public:
    // Records the page class and hands out the same Page for any class, so the new-item links
    // always act on it.
    TWorkPageBaseForm *PrepareWorkPage(const TWorkPageClass &APageClass) override
    {
        Calls << QStringLiteral("prepare ") + APageClass.ClassName();
        return &Page;
    }
    void ActivateWorkPage() override { Calls << QStringLiteral("activate"); }
    TWorkPageBaseForm *GetCurrWorkPage() override { return &Page; }
    IWorkPageNavigator *GetActiveNavigator() override { return nullptr; }
    // The current page's data always counts as valid and saving does nothing, so switching pages
    // is never stopped.
    bool CheckCurrWorkPageData(QString &) override { return true; }
    void SaveCurrWorkPageData() override {}
    void SetWorkPageCaption(const QString &ACaption) override { Calls << QStringLiteral("caption ") + ACaption; }

    TNewItemsPage Page;
    QStringList Calls;
};

// The kinds of settings announced, in order.
class TAnnouncements
{
public:
    // Subscribes on construction and unsubscribes on destruction; a test scopes an instance so it
    // counts only the announcements made while it lives.
    TAnnouncements()
    {
        TOptionsNotificationMgr::Sole()->AddOnOptionsModifiedEvent(
            TOptionsModifiedEvent(this, &TAnnouncements::Modified));
    }
    ~TAnnouncements()
    {
        TOptionsNotificationMgr::Sole()->RemoveOnOptionsModifiedEvent(
            TOptionsModifiedEvent(this, &TAnnouncements::Modified));
    }
    // Checks the three kinds in a fixed order and ignores any other kind, so one notification
    // naming two of them adds two entries.
    void Modified(TOptionsKinds AKinds)
    {
        for (TOptionsKind kind : {okCalendar, okToday, okCalendarViewKind})
            if (AKinds.Contains(kind))
                Kinds << kind;
    }
    QList<TOptionsKind> Kinds;
};

// The options dialog, recording the page it was asked to open on.
class TRecordingOptionsForm : public IOptionsForm
{
public:
    // Serves as the options dialog service for as long as it lives.
    TRecordingOptionsForm() { TService<IOptionsForm>::Register(this); }
    ~TRecordingOptionsForm() override { TService<IOptionsForm>::Register(nullptr); }
    // Records the sub type and answers false, as if the dialog were cancelled, so no option
    // changes.
    bool Execute(TOptionsSubType ADefaultSubType, QWidget *) override
    {
        Pages << ADefaultSubType;
        return false;
    }
    bool Execute(TWorkPageKind, int, QWidget *) override { return false; }
    QList<TOptionsSubType> Pages;
};

class CalendarNavigatorPanesTest : public MainFormTest
{
protected:
    // Registers the calendar UI layer and the file observer after the base suite setup;
    // TearDownTestSuite removes the observer before the base teardown, the reverse order.
    static void SetUpTestSuite()
    {
        MainFormTest::SetUpTestSuite();
        RegisterCalendarUiLayer();
        // New events take the file's Gregorian calendar.
        TVxDBFileBase::RegisterObserver(TCalendarMgr::Sole());
    }

    static void TearDownTestSuite()
    {
        TVxDBFileBase::UnregisterObserver(TCalendarMgr::Sole());
        MainFormTest::TearDownTestSuite();
    }

    // Opens the data file and gives every option the tests read a known value, saved to the file.
    // Each test starts in month view with a one-column week view, month compression on, the other
    // switches off and 7 days in Today.
    void SetUp() override
    {
        OpenFile();
        TGeneralFileOptions *options = Options();
        options->SetCalendarViewKind(cvkMonth);
        options->SetDayViewWorkTimeOnly(false);
        options->SetTimeGridViewWorkTimeOnly(false);
        options->SetWeekViewShowAs1Column(true);
        options->SetWeekViewCompressWeekEnd(false);
        options->SetMonthViewCompressWeekEnd(true);
        options->SetYearViewAllDayEventsOnly(false);
        options->SetShowDaysInToday(7);
        options->SetShowNoEndTimeTaskInTodayTaskView(true);
        options->SetHideCompletedTaskInTodayTaskView(false);
        TFileOptions::Sole()->Save();
    }

    void TearDown() override
    {
        // The pane is destroyed before the base teardown, and the file is closed afterwards only
        // if it is still open.
        FPane.reset();
        MainFormTest::TearDown();
        if (TVxDBFileBase *file = TVxDBFileBase::Sole(false); file && file->Active())
            file->Close();
    }

    static TGeneralFileOptions *Options() { return TFileOptions::Sole()->GeneralFileOptionsObj(); }

    // A new pane of the kind reporting to the recording listener, shown in a
    // window of the navigation pane's width.
    TCalendarsNavigatorFrame *NewPane(TWorkPageKind AKind)
    {
        // Resetting deletes any earlier pane before the new one is made, so a test can open
        // several panes in turn.
        FPane.reset(CreateForm<TCalendarsNavigatorFrame>(nullptr, AKind));
        FPane->SetListener(&FListener);
        FPane->resize(200, 400);
        FPane->show();
        // Processing events lets the pane lay itself out before the test measures it.
        QApplication::processEvents();
        return FPane.get();
    }

    TCalendarNavigatorFrame *Body() const { return FPane->CalendarNavigatorFrame(); }

    // The calendar shows another view kind, as the page announces it.
    static void SwitchViewKind(TCalendarViewKind AKind)
    {
        Options()->SetCalendarViewKind(AKind);
        // Announcing the view kind is what makes the pane lay out its options again.
        TOptionsNotificationMgr::Sole()->OptionsModified({okCalendarViewKind});
    }

    TRecordingListener FListener;
    std::unique_ptr<TCalendarsNavigatorFrame> FPane;
};

// --- the calendar options --------------------------------------------------------

TEST_F(CalendarNavigatorPanesTest, TheCalendarOptionsFollowTheViewKind)
{
    // Both switches are set before the pane exists, so its first layout must already read them.
    Options()->SetDayViewWorkTimeOnly(true);
    Options()->SetYearViewAllDayEventsOnly(true);
    NewPane(wpkCalendar);
    TCalendarNavigatorFrame *body = Body();
    EXPECT_FALSE(body->pnlTodayOptions->isVisibleTo(body));
    EXPECT_TRUE(body->pnlCalendarOptions->isVisibleTo(body));

    struct TCase
    {
        TCalendarViewKind Kind;
        bool WeekColumns, WorkTimeOnly, CompressWeekEnd, AllDayEventsOnly;
        bool Checked;  // the one check box shown
    };
    // Day and work week share the day-view work-time switch turned on above, while the time grid
    // has its own switch, still off from SetUp. Month compression is on from SetUp, week
    // compression is off and the year switch is on.
    const TCase cases[] = {
        {cvkDay, false, true, false, false, true},        {cvkWorkWeek, false, true, false, false, true},
        {cvkTimeGrid, false, true, false, false, false},  {cvkMonth, false, false, true, false, true},
        {cvkYear, false, false, false, true, true},       {cvkWeek, true, false, true, false, false},
    };
    int heightWithoutColumns = -1;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Kind);
        SwitchViewKind(c.Kind);
        EXPECT_EQ(body->rb1Column->isVisibleTo(body), c.WeekColumns);
        EXPECT_EQ(body->rb2Columns->isVisibleTo(body), c.WeekColumns);
        EXPECT_EQ(body->cbWorkTimeOnly->isVisibleTo(body), c.WorkTimeOnly);
        EXPECT_EQ(body->cbCompressWeekEnd->isVisibleTo(body), c.CompressWeekEnd);
        EXPECT_EQ(body->cbAllDayEventsOnly->isVisibleTo(body), c.AllDayEventsOnly);
        // Picks the one check box the case shows: work time first, then compression, otherwise
        // all-day events.
        QCheckBox *shown = c.WorkTimeOnly ? body->cbWorkTimeOnly
                           : c.CompressWeekEnd ? body->cbCompressWeekEnd
                                               : body->cbAllDayEventsOnly;
        EXPECT_EQ(shown->isChecked(), c.Checked);
        EXPECT_TRUE(shown->isEnabled());  // one column in week view

        // The panel ends 4 pixels below the check box; the pane holds the
        // body down to there.
        EXPECT_EQ(body->pnlCalendarOptions->height(), shown->geometry().bottom() + 1 + 4);
        EXPECT_EQ(FPane->pnlNavigator->height(), body->GetBestHeight());
        // Week view puts the two radio buttons above the check box: the first at 4, the second 2
        // pixels below it and the check box 8 below that, so only week view is taller.
        if (c.WeekColumns) {
            EXPECT_EQ(body->rb1Column->y(), 4);
            EXPECT_EQ(body->rb2Columns->y(), body->rb1Column->geometry().bottom() + 1 + 2);
            EXPECT_EQ(shown->y(), body->rb2Columns->geometry().bottom() + 1 + 8);
            EXPECT_GT(body->GetBestHeight(), heightWithoutColumns);
        } else {
            EXPECT_EQ(shown->y(), 4);
            // The first case without columns sets the height that every other such case must
            // match; week is the last case, so it is compared against a height already set.
            if (heightWithoutColumns < 0)
                heightWithoutColumns = body->GetBestHeight();
            EXPECT_EQ(body->GetBestHeight(), heightWithoutColumns);
        }
    }

    // Back from week to year view the pane shrinks again.
    const int weekHeight = FPane->pnlNavigator->height();
    SwitchViewKind(cvkYear);
    EXPECT_LT(FPane->pnlNavigator->height(), weekHeight);
}

TEST_F(CalendarNavigatorPanesTest, EachClickWritesItsOptionAndAnnouncesTheCalendar)
{
    NewPane(wpkCalendar);
    TCalendarNavigatorFrame *body = Body();
    using TGetter = bool (TGeneralFileOptions::*)() const;
    struct TCase
    {
        TCalendarViewKind Kind;
        QAbstractButton *Control;
        TGetter Written;
        bool Expected;
    };
    // Each click toggles the value from SetUp, except that work week reads the day-view switch the
    // day case has just turned on, so it goes back off.
    const TCase cases[] = {
        {cvkDay, body->cbWorkTimeOnly, &TGeneralFileOptions::DayViewWorkTimeOnly, true},
        {cvkWorkWeek, body->cbWorkTimeOnly, &TGeneralFileOptions::DayViewWorkTimeOnly, false},
        {cvkTimeGrid, body->cbWorkTimeOnly, &TGeneralFileOptions::TimeGridViewWorkTimeOnly, true},
        {cvkMonth, body->cbCompressWeekEnd, &TGeneralFileOptions::MonthViewCompressWeekEnd, false},
        {cvkWeek, body->cbCompressWeekEnd, &TGeneralFileOptions::WeekViewCompressWeekEnd, true},
        {cvkYear, body->cbAllDayEventsOnly, &TGeneralFileOptions::YearViewAllDayEventsOnly, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Kind);
        SwitchViewKind(c.Kind);
        // Created after the switch, so the view-kind announcement is not counted and only the
        // click's is.
        TAnnouncements announced;
        c.Control->click();
        EXPECT_EQ(c.Control->isChecked(), c.Expected);
        EXPECT_EQ((Options()->*c.Written)(), c.Expected);
        EXPECT_EQ(announced.Kinds, QList<TOptionsKind>{okCalendar});
    }
    // The compress switch of the week view left the month view's alone.
    EXPECT_FALSE(Options()->MonthViewCompressWeekEnd());

    // The column choice: two columns leave no weekend to compress.
    SwitchViewKind(cvkWeek);
    // One column is checked because SetUp stored it.
    EXPECT_TRUE(body->rb1Column->isChecked());
    {
        TAnnouncements announced;
        // Two columns turn off the week compression check box and announce the calendar once.
        body->rb2Columns->click();
        EXPECT_FALSE(Options()->WeekViewShowAs1Column());
        EXPECT_FALSE(body->cbCompressWeekEnd->isEnabled());
        EXPECT_EQ(announced.Kinds, QList<TOptionsKind>{okCalendar});
    }
    // Laid out again the week view keeps it so.
    SwitchViewKind(cvkMonth);
    // Month view has no columns, so compression is enabled there.
    EXPECT_TRUE(body->cbCompressWeekEnd->isEnabled());
    SwitchViewKind(cvkWeek);
    EXPECT_TRUE(body->rb2Columns->isChecked());
    EXPECT_FALSE(body->cbCompressWeekEnd->isEnabled());
    body->rb1Column->click();
    EXPECT_TRUE(Options()->WeekViewShowAs1Column());
    EXPECT_TRUE(body->cbCompressWeekEnd->isEnabled());

    // The settings are in the file: read again after it was reopened.
    TVxDBFileBase::Sole()->Close();
    // Reopening reloads the options from the file, and each value checked is the last one written
    // above.
    OpenFile();
    EXPECT_TRUE(Options()->TimeGridViewWorkTimeOnly());
    EXPECT_TRUE(Options()->WeekViewCompressWeekEnd());
    EXPECT_TRUE(Options()->YearViewAllDayEventsOnly());
    EXPECT_TRUE(Options()->WeekViewShowAs1Column());
}

// --- the Today options -----------------------------------------------------------

TEST_F(CalendarNavigatorPanesTest, TheTodayOptionsWriteTheirSettingsAndFollowOtherChanges)
{
    // Set before the pane exists, so the combo must show 3 when it opens.
    Options()->SetShowDaysInToday(3);
    NewPane(wpkToday);
    TCalendarNavigatorFrame *body = Body();
    EXPECT_TRUE(body->pnlTodayOptions->isVisibleTo(body));
    EXPECT_FALSE(body->pnlCalendarOptions->isVisibleTo(body));
    // The combo holds 1 to 100, so index i means i + 1 days.
    ASSERT_EQ(body->cbShowDaysInToday->count(), 100);
    EXPECT_EQ(body->cbShowDaysInToday->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(body->cbShowDaysInToday->itemText(99), QStringLiteral("100"));
    EXPECT_EQ(body->cbShowDaysInToday->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(body->cbShowNoEndTimeTask->isChecked());
    EXPECT_FALSE(body->cbHideCompletedTask->isChecked());
    EXPECT_EQ(FPane->pnlNavigator->height(), body->GetBestHeight());
    EXPECT_EQ(body->GetBestHeight(), body->pnlTodayOptions->geometry().bottom() + 1);

    {
        TAnnouncements announced;
        // Index 13 writes 14 days and announces Today once.
        body->cbShowDaysInToday->setCurrentIndex(13);
        EXPECT_EQ(Options()->ShowDaysInToday(), 14);
        EXPECT_EQ(announced.Kinds, QList<TOptionsKind>{okToday});
    }
    {
        TAnnouncements announced;
        // Each click announces separately, which gives two Today entries.
        body->cbShowNoEndTimeTask->click();
        body->cbHideCompletedTask->click();
        EXPECT_FALSE(Options()->ShowNoEndTimeTaskInTodayTaskView());
        EXPECT_TRUE(Options()->HideCompletedTaskInTodayTaskView());
        EXPECT_EQ(announced.Kinds, (QList<TOptionsKind>{okToday, okToday}));
    }

    // Changed elsewhere (the options dialog): the pane reads them again,
    // announcing nothing itself.
    Options()->SetShowDaysInToday(30);
    Options()->SetHideCompletedTaskInTodayTaskView(false);
    TAnnouncements announced;
    // The only entry is the test's own announcement: the pane read the new values back without
    // announcing anything, and showing 30 in the combo did not write the option again.
    TOptionsNotificationMgr::Sole()->OptionsModified({okToday});
    EXPECT_EQ(body->cbShowDaysInToday->currentText(), QStringLiteral("30"));
    EXPECT_FALSE(body->cbHideCompletedTask->isChecked());
    EXPECT_EQ(announced.Kinds, QList<TOptionsKind>{okToday});
    EXPECT_EQ(Options()->ShowDaysInToday(), 30);
}

TEST_F(CalendarNavigatorPanesTest, AtThePanesWidthTheTodayOptionsWrapRatherThanBeCutOff)
{
    NewPane(wpkToday);
    TCalendarNavigatorFrame *body = Body();
    // The pane is at most 200 wide, narrower than the long option texts.
    ASSERT_LE(body->width(), 200);
    for (QWidget *option : std::initializer_list<QWidget *>{body->lblShowDaysInToday, body->cbShowNoEndTimeTask,
                                                            body->cbHideCompletedTask}) {
        SCOPED_TRACE(option->objectName().toStdString());
        const QRect place = option->geometry();
        EXPECT_LE(place.right(), body->width() - 1) << "the option reaches beyond the pane";
        // Whole on one line, or wrapped onto as many lines as it needs.
        if (option->sizeHint().width() > place.width()) {
            // An option narrower than its text must support height for width and be tall enough
            // for its wrapped lines, which is more than one line.
            ASSERT_TRUE(option->hasHeightForWidth());
            EXPECT_GE(place.height(), option->heightForWidth(place.width()));
            EXPECT_GT(place.height(), option->sizeHint().height());
        }
        EXPECT_LE(place.bottom(), body->pnlTodayOptions->height() - 1) << "the panel cuts the option off";
    }
    EXPECT_EQ(FPane->pnlNavigator->height(), body->GetBestHeight());

    // The default texts: the long check box wraps, and its second line takes
    // the click too.
    auto *wrapped = qobject_cast<TkwWordWrapCheckBox *>(body->cbShowNoEndTimeTask);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_TRUE(wrapped->IsWrapped());
    const bool checked = wrapped->isChecked();
    // The click lands 3 pixels above the bottom, on the second line, and still toggles the box and
    // writes the option.
    QTest::mouseClick(wrapped, Qt::LeftButton, Qt::NoModifier, QPoint(wrapped->width() / 2, wrapped->height() - 3));
    EXPECT_NE(wrapped->isChecked(), checked);
    EXPECT_EQ(Options()->ShowNoEndTimeTaskInTodayTaskView(), !checked);

    // A wider pane puts it back on one line and the panel shrinks with it.
    const int wrappedHeight = body->pnlTodayOptions->height();
    // At 400 wide the text fits, so the box is one line at its size hint and the panel is less
    // tall.
    FPane->resize(400, 400);
    QApplication::processEvents();
    EXPECT_FALSE(wrapped->IsWrapped());
    EXPECT_EQ(wrapped->size(), wrapped->sizeHint());
    EXPECT_LT(body->pnlTodayOptions->height(), wrappedHeight);
    EXPECT_EQ(FPane->pnlNavigator->height(), body->GetBestHeight());
}

// --- the new-item links ----------------------------------------------------------

TEST_F(CalendarNavigatorPanesTest, TheLinksMakeNewEventsOnThePageShownAndNeedTheEditRight)
{
    // Both kinds show the same three event links, and each click reaches the listener's page in
    // the order clicked.
    for (TWorkPageKind kind : {wpkCalendar, wpkToday}) {
        SCOPED_TRACE(kind);
        NewPane(kind);
        TCalendarNavigatorFrame *body = Body();
        FListener.Page.Made.clear();
        for (QAction *action : {body->actNewEvent, body->actNewWholeDayEvent, body->actNewRecurrenceEvent}) {
            EXPECT_TRUE(body->LinkOf(action)->isVisibleTo(body));
            EXPECT_TRUE(body->LinkOf(action)->isEnabled());
            body->LinkOf(action)->click();
        }
        EXPECT_EQ(FListener.Page.Made,
                  (QStringList{QStringLiteral("event"), QStringLiteral("whole day"), QStringLiteral("recurring")}));
        // The task and diary links are hidden on both panes.
        for (QAction *action : {body->actNewTask, body->actNewDiary})
            EXPECT_FALSE(body->LinkOf(action)->isVisibleTo(body));
    }

    // A user who may not edit data gets the links disabled.
    TUser *user = TVxDBFileBase::Sole()->LoginUser();
    const quint32 rights = user->Rights();
    // With this rights value, all five new-item actions and their links are disabled; the scope
    // guard puts the old rights back when the test leaves its scope.
    user->SetRights(0x1125);
    auto restore = qScopeGuard([user, rights] { user->SetRights(rights); });
    NewPane(wpkCalendar);
    for (QAction *action : {Body()->actNewEvent, Body()->actNewWholeDayEvent, Body()->actNewRecurrenceEvent,
                            Body()->actNewTask, Body()->actNewDiary}) {
        EXPECT_FALSE(action->isEnabled());
        EXPECT_FALSE(Body()->LinkOf(action)->isEnabled());
    }
}

// --- the pages -------------------------------------------------------------------

TEST_F(CalendarNavigatorPanesTest, ShowAndActivateSelectTheNodeAndShowItsPage)
{
    // The Today page reports the event info type, the type ID expected back from
    // GetCurrWorkPageInfo.
    const int eventType = InfoClassOf<TEvent>()->InfoTypeID();
    TRecordingOptionsForm optionsForm;
    TWorkPageKind kind = wpkInfo;
    int typeID = NullID;

    // Activated, each pane stands on its own page.
    NewPane(wpkToday);
    // On the Today pane the calendars panel is hidden, the tree holds two nodes with calendar
    // first and Today second, and nothing is selected yet.
    EXPECT_FALSE(FPane->pnlCalendars->isVisibleTo(FPane.get()));
    EXPECT_EQ(FPane->tvCalendars->topLevelItemCount(), 2);
    EXPECT_EQ(FPane->LastSelectedNode(), nullptr);
    // ShowWorkPage with no kind prepares the pane's own page, sets the caption and then activates,
    // in that order, and it selects the Today node.
    FPane->ShowWorkPage();
    EXPECT_EQ(FListener.Calls, (QStringList{QStringLiteral("prepare TTodayForm"), QStringLiteral("caption Today"),
                                            QStringLiteral("activate")}));
    EXPECT_EQ(FPane->LastSelectedNode(), FPane->tvCalendars->topLevelItem(1));
    FPane->GetCurrWorkPageInfo(kind, typeID);
    EXPECT_EQ(kind, wpkToday);
    EXPECT_EQ(typeID, eventType);
    // Each Customize click opens the recording options dialog on the page of the current node,
    // which gives the ostToday, ostCalendar, ostToday sequence checked at the end.
    FPane->lblCustomizeCurrView->click();
    EXPECT_EQ(Body()->pnlActionSepBar->Caption(), QStringLiteral(" Today"));

    FListener.Calls.clear();
    NewPane(wpkCalendar);
    FPane->ShowWorkPage();
    EXPECT_EQ(FListener.Calls, (QStringList{QStringLiteral("prepare TCalendarForm"),
                                            QStringLiteral("caption Calendar"), QStringLiteral("activate")}));
    // The caption of the action bar starts with a space.
    EXPECT_EQ(Body()->pnlActionSepBar->Caption(), QStringLiteral(" My Calendar"));
    FPane->lblCustomizeCurrView->click();

    // Asked for a kind, the pane selects its node and shows its page; the
    // options dialog opens on the page of the node.
    FListener.Calls.clear();
    // The calendar pane, asked for Today, selects node 1 and prepares the Today page.
    FPane->ShowWorkPage(wpkToday, NullID);
    EXPECT_EQ(FListener.Calls, (QStringList{QStringLiteral("prepare TTodayForm"), QStringLiteral("caption Today"),
                                            QStringLiteral("activate")}));
    EXPECT_EQ(FPane->tvCalendars->currentItem(), FPane->tvCalendars->topLevelItem(1));
    FPane->GetCurrWorkPageInfo(kind, typeID);
    EXPECT_EQ(kind, wpkToday);
    FPane->lblCustomizeCurrView->click();
    // Activated again it stays on the node selected.
    FListener.Calls.clear();
    // ShowWorkPage without a kind now prepares Today, the node selected last, not the pane's own
    // calendar kind.
    FPane->ShowWorkPage();
    EXPECT_EQ(FListener.Calls.value(0), QStringLiteral("prepare TTodayForm"));
    FPane->ShowWorkPage(wpkCalendar, NullID);
    FPane->GetCurrWorkPageInfo(kind, typeID);
    EXPECT_EQ(kind, wpkCalendar);
    EXPECT_EQ(FPane->LastSelectedNode(), FPane->tvCalendars->topLevelItem(0));
    EXPECT_EQ(optionsForm.Pages, (QList<TOptionsSubType>{ostToday, ostCalendar, ostToday}));
}

// --- in the main window ----------------------------------------------------------

TDateTime Noon(int AYear, int AMonth, int ADay)
{
    // Noon on the given day, converted into the program's date-time type.
    return TDateTimeConv::FromQDateTime(QDateTime(QDate(AYear, AMonth, ADay), QTime(12, 0)));
}

TEST_F(CalendarNavigatorPanesTest, TheMainWindowReachesBothPagesThroughTheirPanes)
{
    // The fixed clock makes the given day today; the guard restores the real clock at the end.
    TVxTimer::SetClock([] { return Noon(2026, 3, 15); });
    auto clock = qScopeGuard([] { TVxTimer::SetClock({}); });
    Options()->SetCalendarViewKind(cvkWeek);
    // An event on the fourteenth day from today and one on the fifteenth.
    for (int day : {28, 29}) {
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        event->SetContent(QStringLiteral("Day %1").arg(day));
        event->SetStartTime(Noon(2026, 3, day));
        // The end lies 1/24 of a day after the start.
        event->SetEndTime(Noon(2026, 3, day) + 1.0 / 24);
        event->SetRemindType(rtNoRemind);
        event->Save();
    }
    // Removes every event when the test ends, whatever the outcome.
    auto removeEvents = qScopeGuard([] {
        TkwConnectionBase *connection = GetCurrConnection();
        connection->BeginTrans();
        connection->ExecuteNonQuery(QStringLiteral("DELETE FROM T_Event"));
        connection->CommitTrans();
    });
    TMainForm *main = NewMainForm();
    main->resize(1000, 700);
    main->show();
    main->AfterOpenFile();

    main->ShowWorkPage(wpkCalendar, NullID);
    QApplication::processEvents();
    auto *calendar = dynamic_cast<TCalendarForm *>(main->CurrWorkPage());
    ASSERT_NE(calendar, nullptr);
    auto *calendarPane = qobject_cast<TCalendarsNavigatorFrame *>(
        main->NavigatorFactory()->CachedPane(QStringLiteral("pnlCalendars")));
    ASSERT_NE(calendarPane, nullptr);
    // The calendar pane is taken from the navigator factory's cache under its panel name and
    // reports the calendar kind.
    EXPECT_EQ(calendarPane->Kind(), wpkCalendar);
    TCalendarNavigatorFrame *body = calendarPane->CalendarNavigatorFrame();
    EXPECT_TRUE(body->rb1Column->isVisibleTo(body));

    // The page's view commands lay the pane out again.
    main->Act("actViewCalendarYear")->trigger();
    // The year command lays the pane out again: the column radio buttons go and the all-day switch
    // appears.
    EXPECT_FALSE(body->rb1Column->isVisibleTo(body));
    EXPECT_TRUE(body->cbAllDayEventsOnly->isVisibleTo(body));

    // While the Today page shows, the window's idle update of the print
    // commands never asks which list to print: any window that opens modal
    // is recorded and closed.
    bool asked = false;
    // Every 20 ms the timer closes any modal window that has opened and notes that one did.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&asked] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            asked = true;
            modal->close();
        }
    });
    closer.start();
    main->ShowWorkPage(wpkToday, NullID);
    auto *today = dynamic_cast<TTodayForm *>(main->CurrWorkPage());
    ASSERT_NE(today, nullptr);
    QElapsedTimer settle;
    settle.start();
    // Runs events for one second, in slices of up to 50 ms, so the idle updates get to run.
    while (settle.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(main->Act("actFilePageSetup")->isEnabled());
    closer.stop();
    auto *todayPane =
        qobject_cast<TCalendarsNavigatorFrame *>(main->NavigatorFactory()->CachedPane(QStringLiteral("pnlToday")));
    ASSERT_NE(todayPane, nullptr);
    TWorkPageKind kind = wpkInfo;
    int typeID = NullID;
    main->GetCurrWorkPageInfo(kind, typeID);
    EXPECT_EQ(kind, wpkToday);

    // Fourteen days chosen in the pane: the Today page shows them.
    EXPECT_EQ(today->EventViewFrame()->grdInfoMainView->RecordCount(), 0);
    // With the 7 days from SetUp neither event shows. The events lie 13 and 14 days after the
    // fixed day, and 14 days counted from the fixed day itself reach the first but not the second,
    // so the count goes to 1.
    TAnnouncements announced;
    todayPane->CalendarNavigatorFrame()->cbShowDaysInToday->setCurrentIndex(13);
    EXPECT_EQ(Options()->ShowDaysInToday(), 14);
    EXPECT_EQ(announced.Kinds, QList<TOptionsKind>{okToday});
    EXPECT_EQ(today->EventViewFrame()->grdInfoMainView->RecordCount(), 1);

    // The calendar is still the calendar group's page.
    main->ShowWorkPage(wpkCalendar, NullID);
    EXPECT_NE(dynamic_cast<TCalendarForm *>(main->CurrWorkPage()), nullptr);
}

} // namespace CalendarNavigatorPanesTests
