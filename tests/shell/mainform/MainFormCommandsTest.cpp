// The main window's command set: the table of commands, which commands a
// page shows, enables and checks, the locate-or-filter box, the New menus
// and the idle update.
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/bars/BarIdleUpdate.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/mainform/MainFormCommandInfo.h"
#include "shell/workpage/WorkPageCommandTargets.h"
#include "tests/shell/mainform/MainFormTestSupport.h"

#include <QtCore/QSet>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>

namespace MainFormCommandsTest {

// A record list that answers what the test sets and records what it is
// told.
class TFakeListPage : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    using TInfoViewBaseForm::TInfoViewBaseForm;

    // Returns the shared static flag, so a test can switch the edit command on or off between idle
    // passes without touching the page instance.
    bool CanOpenEditForms() override { return OpenEditForms; }
    // Always reports the tree view; the ContactList case expects actViewInfoTableView visible and
    // actViewInfoTreeView hidden while the page answers this.
    TGridViewType GetViewType() override { return gvtTree; }
    // The base class handles the request first; only then is it logged as "filter 'text'" or
    // "locate 'text'", the exact strings the locate-or-filter test compares.
    void LocateOrFilter(TLocateOrFilterType AType, const QString &AText) override
    {
        TInfoViewBaseForm::LocateOrFilter(AType, AText);
        Calls << QStringLiteral("%1 '%2'").arg(AType == loftFilter ? "filter" : "locate", AText);
    }

    // The page class is a function-local static, built once and reused by every test that sets it
    // as the navigators' page class; its factory lambda creates the form under the given owner,
    // and TContact's class type makes contacts the offered record type.
    static const TWorkPageClass &Class()
    {
        static const TWorkPageClass pageClass(
            QStringLiteral("TFakeListPage"), [](QWidget *AOwner) { return CreateForm<TFakeListPage>(AOwner); },
            static_cast<const TInfoObjectClass *>(&TContact::ClassType()));
        return pageClass;
    }

    // Both statics are shared by all instances and tests: OpenEditForms is reset to false after
    // the idle test, and Calls is cleared before each test's own steps.
    static inline bool OpenEditForms = false;
    static inline QStringList Calls;
};

// A task list whose focused task the test completes.
class TFakeTaskPage : public TFakeListPage, public ITaskViewCommands
{
    Q_OBJECT

public:
    using TFakeListPage::TFakeListPage;

    bool CanEditInfo() override { return true; }
    // Each state the main form sets is appended to States rather than applied.
    void SetState(int AState) override { States << AState; }
    void SetCompletionPercent(int) override {}
    // Always succeeds; Completed gives state 2 and 100 percent, otherwise 0 and 0, which is what
    // makes actEditTaskCompleted and actEditTaskCompletionPercent100 come out checked.
    bool GetFocusedTaskState(int &AState, int &APercent) override
    {
        AState = Completed ? 2 : 0;
        APercent = Completed ? 100 : 0;
        return true;
    }
    bool SingleSelectedTaskCompleted() override { return Completed; }

    static const TWorkPageClass &Class()
    {
        static const TWorkPageClass pageClass(
            QStringLiteral("TFakeTaskPage"), [](QWidget *AOwner) { return CreateForm<TFakeTaskPage>(AOwner); },
            static_cast<const TInfoObjectClass *>(&TContact::ClassType()));
        return pageClass;
    }

    // Defaults to true; the task test sets it false to enable Mark Complete, then restores it for
    // later tests.
    static inline bool Completed = true;
    static inline QList<int> States;
};

// A calendar page in a view kind the test chooses.
class TFakeCalendarPage : public TWorkPageBaseForm, public ICalendarViewCommands
{
    Q_OBJECT

public:
    using TWorkPageBaseForm::TWorkPageBaseForm;

    bool IsCalendarWorkPage() const override { return true; }
    TCalendarViewKind GetCalendarViewKind() override { return Kind; }
    // Stores the kind in the static, so the kind the main form sets is what GetCalendarViewKind
    // reports back.
    void SetCalendarViewKind(TCalendarViewKind AKind) override { Kind = AKind; }
    void GotoToday() override {}
    void GotoDate() override {}
    QDate GetSelectedDate() override { return Date; }
    // The date navigation writes straight into the static Date, which lets the test read where
    // itmCalendarNext moved.
    void GotoDateValue(const QDate &ADate) override { Date = ADate; }
    bool CanQuickGotoNextDay() override { return true; }
    bool CanQuickGotoNextWeek() override { return true; }
    bool CanQuickGotoNextMonth() override { return true; }
    void SaveDateNavigatorRowCount() override {}
    void ShowTaskPane(bool) override {}
    void RefreshTaskPane() override {}
    void DetermineIfShowDateNavigator() override {}
    void Reload() override {}
    // The visible range is collapsed to the single selected day.
    void GetCalendarViewDateRange(QDate &AStartDate, QDate &AEndDate) override { AStartDate = AEndDate = Date; }
    bool TaskPadIsFocused() override { return false; }
    TInfoViewDataSet *TaskPadViewDataSet() override { return nullptr; }
    QList<int> TaskPadSelectedRecordIDs() override { return {}; }

    // Unlike the list pages, no record class is passed, so this page offers no record type.
    static const TWorkPageClass &Class()
    {
        static const TWorkPageClass pageClass(QStringLiteral("TFakeCalendarPage"), [](QWidget *AOwner) {
            return CreateForm<TFakeCalendarPage>(AOwner);
        });
        return pageClass;
    }

    // Shared by every parameter run, so the page test resets it to day view before each one.
    static inline TCalendarViewKind Kind = cvkDay;
    static inline QDate Date = QDate(2026, 3, 10);
};

// Looks a command up by its object name in the main form's action list; the name is taken as
// Latin-1.
TBarAction *Command(TMainForm &AMain, const char *AName)
{
    return AMain.alMain->ActionByName(QString::fromLatin1(AName));
}

struct TPageCase
{
    const char *Name;
    int Page;  // 0 blank, 1 contact list, 2 calendar
    // Command names that must be visible on this page; Hidden holds those that must not be.
    QStringList Visible;
    QStringList Hidden;
};

// The fixture joins the main-form setup with one TPageCase per instantiation.
class MainFormPageCommandsTest : public MainFormTest, public ::testing::WithParamInterface<TPageCase>
{
};

} // namespace MainFormCommandsTest

using namespace MainFormCommandsTest;

TEST(MainFormCommandTable, HasTheWholeCommandSetOnceWithItsShortcutsAndGroups)
{
    const std::vector<TMainFormCommandInfo> &infos = TMainFormCommands::Infos();
    QSet<QString> names;
    for (const TMainFormCommandInfo &info : infos)
        names.insert(QString::fromLatin1(info.Name));
    // Both counts are equal, so no command name occurs twice in the table.
    EXPECT_EQ(infos.size(), 182u);
    EXPECT_EQ(names.size(), 182);

    TBarActionList list;
    // Builds the actions from the table into a standalone list, separate from any main form.
    TMainFormCommands::Create(list);
    EXPECT_EQ(list.ActionByName(QStringLiteral("actToolsAdvancedFind"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    EXPECT_EQ(list.ActionByName(QStringLiteral("actViewRefresh"))->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(list.ActionByName(QStringLiteral("actEditInfoFilter"))->GroupIndex(), 6);
    EXPECT_TRUE(list.ActionByName(QStringLiteral("actViewStatusBar"))->isCheckable());
    EXPECT_FALSE(list.ActionByName(QStringLiteral("actEditFind"))->isVisible());
    EXPECT_EQ(list.ActionsOfCategory(QStringLiteral("ViewCalendar")).size(), 19);
}

TEST_P(MainFormPageCommandsTest, ShowsTheCommandsOfThePage)
{
    TTestNavigators navigators;
    const TPageCase &pageCase = GetParam();
    // Page 0 leaves whatever page class TTestNavigators set up.
    if (pageCase.Page == 1)
        TTestNavigator::PageClass = &TFakeListPage::Class();
    else if (pageCase.Page == 2)
        TTestNavigator::PageClass = &TFakeCalendarPage::Class();
    TFakeCalendarPage::Kind = cvkDay;
    OpenFile();
    TMainForm *main = NewMainForm();
    // Only pages 1 and 2 receive the file-opened notice; the NoPage case checks the commands
    // before any page is shown.
    if (pageCase.Page > 0)
        main->AfterOpenFile();
    for (const QString &name : pageCase.Visible)
        EXPECT_TRUE(main->alMain->ActionByName(name)->isVisible()) << name.toStdString();
    for (const QString &name : pageCase.Hidden)
        EXPECT_FALSE(main->alMain->ActionByName(name)->isVisible()) << name.toStdString();
    if (pageCase.Page == 2) {
        EXPECT_TRUE(main->itmCalendarNext->isVisible());
        // In day view, "next" moves the stored date forward by exactly one day.
        main->itmCalendarNext->trigger();
        EXPECT_EQ(TFakeCalendarPage::Date, QDate(2026, 3, 11));
        // Switching to year view hides the Next item.
        main->CalendarViewKindChanged(cvkYear);
        EXPECT_FALSE(main->itmCalendarNext->isVisible());
    }
}

// The name generator turns each case's Name into the test name, e.g.
// Pages/MainFormPageCommandsTest.Calendar/ContactList.
INSTANTIATE_TEST_SUITE_P(
    Pages, MainFormPageCommandsTest,
    ::testing::Values(
        TPageCase{"NoPage", 0, {"actFileExit", "actHelpContents"},
                  {"actEditInfoEdit", "actViewCalendarDay", "actViewPasswordHidePassword", "actActionNewInfo"}},
        TPageCase{"ContactList", 1, {"actEditInfoEdit", "actViewInfoTableView", "actActionInfoInsert"},
                  {"actActionContactNewEvent", "actViewCalendarDay", "actViewPasswordHidePassword",
                   "actViewInfoTreeView", "actEditInfoAccess", "actEditTaskMarkComplete"}},
        TPageCase{"Calendar", 2, {"actViewCalendarDay", "actActionCalendarToday"},
                  {"actEditInfoEdit", "actViewInfoTableView", "actViewDiaryDateView"}}),
    [](const ::testing::TestParamInfo<TPageCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST_F(MainFormTest, LocateAndFilterApplyTheBoxTextAndCancelEmptiesItOnce)
{
    TTestNavigators navigators;
    TTestNavigator::PageClass = &TFakeListPage::Class();
    OpenFile();
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    // Cleared after AfterOpenFile, so the comparison below sees only the calls made by this test's
    // steps.
    TFakeListPage::Calls.clear();

    main->cbiLocateOrFilterText->setEditText(QStringLiteral("Ann"));
    Command(*main, "actEditInfoFilter")->trigger();
    EXPECT_TRUE(Command(*main, "actEditInfoFilter")->isChecked());
    Command(*main, "actEditInfoCancelFilter")->trigger();
    // Setting the box text locates; the filter command then filters with the same text; cancel
    // filters once with empty text.
    EXPECT_EQ(TFakeListPage::Calls, (QStringList{QStringLiteral("locate 'Ann'"), QStringLiteral("filter 'Ann'"),
                                                 QStringLiteral("filter ''")}));
    EXPECT_TRUE(main->cbiLocateOrFilterText->currentText().isEmpty());
    // The locate-or-filter item takes its caption from the filter command once filtering is on.
    EXPECT_EQ(main->siLocateOrFilter->text(), Command(*main, "actEditInfoFilter")->text());
}

TEST_F(MainFormTest, OneOfferedTypeHidesTheNewMenuAndShowsThePlainInsertButton)
{
    TTestNavigators navigators;
    TTestNavigator::PageClass = &TFakeListPage::Class();
    OpenFile();
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    // With only contacts offered, the New menu has one entry and its menu item is hidden.
    EXPECT_EQ(main->siActionNew->actions().size(), 1);
    EXPECT_FALSE(main->siActionNew->menuAction()->isVisible());
    EXPECT_FALSE(main->siActionInfoInsertToolbar->isVisible());
    // The single type is offered through the plain insert button instead of the drop-down.
    EXPECT_TRUE(main->itmActionInfoInsertToolbar->isVisible());
    EXPECT_EQ(main->pmActionInfoInsertToolbar->actions().size(), 1);
    EXPECT_EQ(main->pmActionInfoInsertToolbar->actions().first()->text(), QStringLiteral("&New Contact"));
}

TEST_F(MainFormTest, TheIdleUpdateFollowsThePageAnswer)
{
    TTestNavigators navigators;
    TTestNavigator::PageClass = &TFakeListPage::Class();
    OpenFile();
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    TFakeListPage::OpenEditForms = false;
    // Each pass re-asks the page; the enabled state follows CanOpenEditForms.
    TBarIdleUpdate::RunPass();
    EXPECT_FALSE(Command(*main, "actEditInfoEdit")->isEnabled());
    TFakeListPage::OpenEditForms = true;
    TBarIdleUpdate::RunPass();
    EXPECT_TRUE(Command(*main, "actEditInfoEdit")->isEnabled());
    // Restores the shared flag so later tests start with it off.
    TFakeListPage::OpenEditForms = false;
}

TEST_F(MainFormTest, TheEditMenuOfOneCompletedTaskOffersEverythingButMarkComplete)
{
    TTestNavigators navigators;
    TTestNavigator::PageClass = &TFakeTaskPage::Class();
    OpenFile();
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    // UpdateEditMenu sets enabled states; UpdateTaskMenus, called below, sets the check marks from
    // GetFocusedTaskState.
    main->UpdateEditMenu();
    EXPECT_FALSE(Command(*main, "actEditTaskMarkComplete")->isEnabled());
    for (const char *name :
         {"actEditTaskPriority", "actEditTaskState", "actEditTaskCompletionPercent", "actEditTaskLabel"})
        EXPECT_TRUE(Command(*main, name)->isEnabled()) << name;
    main->UpdateTaskMenus();
    EXPECT_TRUE(Command(*main, "actEditTaskCompleted")->isChecked());
    EXPECT_TRUE(Command(*main, "actEditTaskCompletionPercent100")->isChecked());
    EXPECT_FALSE(Command(*main, "actEditTaskNotStarted")->isChecked());

    TFakeTaskPage::Completed = false;
    main->UpdateEditMenu();
    EXPECT_TRUE(Command(*main, "actEditTaskMarkComplete")->isEnabled());
    // Restores the shared default for later tests.
    TFakeTaskPage::Completed = true;
}

TEST_F(MainFormTest, TheSearchCommandOnTheSearchPageGoesBackToTheList)
{
    TTestNavigators navigators;
    // No page class is set here, so the navigators' default pages are used.
    OpenFile();
    TMainForm *main = NewMainForm();
    main->AfterOpenFile();
    main->cbiLocateOrFilterText->setEditText(QStringLiteral("Mei"));
    Command(*main, "actToolsAdvancedFind")->trigger();
    EXPECT_EQ(ActiveGroupName(), QStringLiteral("pnlAdvancedFind"));
    // The locate box text is carried to the search page as its default search text.
    EXPECT_EQ(main->DefaultSearchText(), QStringLiteral("Mei"));
    main->UpdateWorkPageActions();
    EXPECT_TRUE(Command(*main, "actToolsAdvancedFind")->isChecked());

    // The Go menu's search entry runs the same command: back to the list.
    main->UpdateGotoMenu();
    QAction *searchEntry = nullptr;
    // The Go menu marks the current page, so the checked entry is the search entry.
    for (QAction *entry : main->siGoto->actions()) {
        if (entry->isChecked())
            searchEntry = entry;
    }
    ASSERT_NE(searchEntry, nullptr);
    EXPECT_EQ(searchEntry->text(), QStringLiteral("Search"));
    // Triggering it runs the advanced-find command again, which now returns to the contact list.
    searchEntry->trigger();
    EXPECT_EQ(ActiveGroupName(), QStringLiteral("pnlContact"));
}

#include "MainFormCommandsTest.moc"
