// The calendar's task pane over a real data file with the clock set to a
// Monday: what each view kind lists, its menu and switches, the commands
// for the selection, its keys, and what it keeps when it closes.
#include "calendar/tasks/Task.h"
#include "tests/ui/data/RecordsFileFixture.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/services/VxTimer.h"
#include "foundation/options/Options.h"
#include "platform/graphics/Font.h"
#include "persistence/views/DataSetSortInfo.h"
#include "persistence/domain/DomainClipboard.h"
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridTableView.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListNode.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/core/InfoObjectLists.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "shell/workpage/WorkPageCommandTargets.h"
#include "shell/taskpane/CalendarTaskPaneFilter.h"
#include "shell/taskpane/CalendarTaskPaneFrame.h"
#include "shell/tasks/KwDBTreeList.h"
#include "shell/tasks/TaskViewDataSet.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>

namespace CalendarTaskPaneFrameTest {

// Builds a moment in 2026 by adding the encoded time of day to the encoded date, with seconds and
// milliseconds at zero. For example, At(3, 16, 10, 30) is the fixed clock that SetUp installs, and
// At(3, 15) is midnight at the start of the first shown day.
TDateTime At(int AMonth, int ADay, int AHour = 0, int AMinute = 0)
{
    return TDateTimeConv::EncodeDate(2026, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMinute, 0, 0);
}

// The calendar page: counts New Task; shows 15 to 21 March.
class TFakeCalendar : public ICalendarViewAction
{
public:
    // Only New Task leaves a trace. The other calendar actions do nothing, so a test sees nothing
    // but the pane's requests for a new task.
    void NewEvent() override {}
    void NewWholeDayEvent() override {}
    void NewRecurrenceEvent() override {}
    // Each request for a new task raises NewTasks by one. The key test compares it before and
    // after pressing Ctrl+N.
    void NewTask() override { ++NewTasks; }
    void NewDiary() override {}
    int NewTasks = 0;
};

// The editors' entry: what it is asked to open.
class TFakeEditors : public IEditInfoBaseForm
{
public:
    // Registers itself as the editor service for as long as it lives, and the destructor clears
    // the registration again. A test must therefore keep the object alive while the pane's
    // commands open or edit tasks.
    TFakeEditors() { TService<IEditInfoBaseForm>::Register(this); }
    ~TFakeEditors() override { TService<IEditInfoBaseForm>::Register(nullptr); }
    // Records the folder that was asked for. It then runs the pane's init callback on a fresh,
    // unsaved task, so the parent and folders that the pane would give a new task can be read
    // back. It returns null, so no form ever appears.
    QWidget *ExecuteForNew(QWidget *, const TInfoObjectClass &, int AFolderID,
                           const TInitNewInfoObjectProc &AInit) override
    {
        ++NewCount;
        NewFolderID = AFolderID;
        auto task = TDomainObject::New<TTask>();
        // The init callback may be empty; then the fresh task keeps its defaults.
        if (AInit)
            AInit(task.get());
        NewParentID = task->ParentID();
        NewFolders = task->Folders().IDs();
        return nullptr;
    }
    // Each edit request appends the task's key, in call order, so a test can check which task was
    // opened and how often.
    void ExecuteForEdit(QWidget *, const TInfoObjectClass &, int AInfoID, int) override { Edited.append(AInfoID); }
    int NewCount = 0;
    int NewFolderID = 0;
    int NewParentID = 0;
    QList<int> NewFolders;
    QList<int> Edited;
};

// The open record editors: the records whose editors were asked before they
// go, and the answer (false: an editor is to stay).
class TFakeOpenEditors : public IEditInfoFormRegistry
{
public:
    // Uses the same register-on-construct, clear-on-destruct pattern as TFakeEditors, for the
    // registry of open editors.
    TFakeOpenEditors() { TService<IEditInfoFormRegistry>::Register(this); }
    ~TFakeOpenEditors() override { TService<IEditInfoFormRegistry>::Register(nullptr); }
    bool CloseAllQuery() override { return true; }
    void CloseAll() override {}
    void SaveAllUnattended() override {}
    void Refresh() override {}
    // Each call records the info type and the keys it was asked about, then returns Answer. With
    // the default false, the pane is told that an editor is to stay.
    bool CloseInfosQuery(int AInfoTypeID, const QList<int> &AInfoIDs) override
    {
        Asked.append({AInfoTypeID, AInfoIDs});
        return Answer;
    }
    QList<std::pair<int, QList<int>>> Asked;
    bool Answer = false;
};

// Each test starts from an empty task table, a clock fixed to Monday 16 March 2026 at 10:30, and
// pane options put back to their defaults. TFakeCalendar stands in for the calendar page behind
// every pane.
class CalendarTaskPaneFrameTest : public RecordsFileTest
{
protected:
    // Runs once for the whole suite. The task view data set is registered after the base fixture
    // has opened the data file, so that every pane created later can build its data set.
    static void SetUpTestSuite()
    {
        RecordsFileTest::SetUpTestSuite();
        TTaskViewDataSet::Register();
    }

    // Reminders are removed first, and every parent link is cleared before the tasks are deleted.
    // This way no remaining row still names a task that is about to go.
    void SetUp() override
    {
        Exec(QStringLiteral("DELETE FROM T_Reminder"));
        Exec(QStringLiteral("UPDATE T_Task SET C_ParentID = NULL"));
        Exec(QStringLiteral("DELETE FROM T_Task"));
        // With the clock fixed, today, yesterday, the coming Sunday and the 7- and 30-day windows
        // land on the same dates in every run.
        TVxTimer::SetClock([] { return At(3, 16, 10, 30); });  // a Monday
        TGeneralFileOptions *options = Options();
        // Resets the view kind, the two switches, the tree view, the last selected record and the
        // stored sort, and then saves. A new pane therefore reads these values, whatever an
        // earlier test changed.
        options->SetCalendarTaskPaneViewKind(ctpvkAllTasks);
        options->SetHideCompletedTaskInCalendarTaskPane(false);
        options->SetShowNoEndTimeTaskInCalendarTaskPane(true);
        options->SetCalendarTaskGridViewType(gvtTree);
        options->SetCalendarTaskPaneLastSelectedRecordID(NullID);
        TFileOptions::Sole()->CalendarTaskPaneGridViewSettingObj()->SortInfo()->Clear();
        TFileOptions::Sole()->Save();
    }

    // An empty clock function is installed once the test is over.
    void TearDown() override { TVxTimer::SetClock({}); }

    // All pane switches live in the general file options of the one open file.
    static TGeneralFileOptions *Options() { return TFileOptions::Sole()->GeneralFileOptionsObj(); }

    // A task saved through its mapper: due at ADue (none: the null date),
    // completed at ACompleted (none: open); its key.
    static int NewTask(const QString &ASubject, TDateTime ADue, TDateTime ACompleted = NullDateTime,
                       int AParentID = NullID)
    {
        // The task is built in memory, and its subject, calendar, due time, completion and parent
        // are set before a single Save.
        auto task = TDomainObject::New<TTask>();
        task->SetContent(ASubject);
        task->SetCalendarID(1);
        // A missing due date is stored by flagging the end time as null, not by storing the null
        // date as a time.
        if (ADue == NullDateTime) {
            task->SetEndTimeIsNull(true);
        } else {
            task->SetEndTime(ADue);
        }
        // Only a given completion time marks the task completed; without one it stays open.
        if (ACompleted != NullDateTime)
            task->SetCompletionTime(ACompleted);
        if (AParentID != NullID)
            task->SetParentID(AParentID);
        task->Save();
        // The key exists only after Save, and tests use it to find the task's node, state or row.
        return task->GetKey();
    }

    // The fixture of the view kinds: one task for each side of their edges.
    static void NewFixtureTasks()
    {
        // The dates are measured from Monday 16 March. The 15th is yesterday and the 22nd is the
        // last day of the next 7 days, so a task due on the 23rd falls just outside them. The 20th
        // of April lies beyond the 30-day window, which ends in mid-April.
        NewTask(QStringLiteral("overdue open"), At(3, 15, 10));
        NewTask(QStringLiteral("due today"), At(3, 16, 15));
        // This task was due on the 10th but completed today, so the kinds that look at completion
        // time count it as today's.
        NewTask(QStringLiteral("done today"), At(3, 10, 9), At(3, 16, 9));
        // Both its due time and its completion time are yesterday, so it falls on the wrong side
        // of the Today edge for either reason.
        NewTask(QStringLiteral("done yesterday"), At(3, 15, 9), At(3, 15, 17));
        NewTask(QStringLiteral("due sunday"), At(3, 22, 9));
        NewTask(QStringLiteral("due next monday"), At(3, 23, 9));
        NewTask(QStringLiteral("due in april"), At(4, 20, 9));
        // The last two tasks have no due date: one open, one completed. Only the no-due switch and
        // the No Due Date kind bring them in.
        NewTask(QStringLiteral("no due"), NullDateTime);
        NewTask(QStringLiteral("no due done"), NullDateTime, At(3, 10, 8));
    }

    // The pane gets the fake calendar and a callback that always reports 15 to 21 March as the
    // shown days. The caller owns the frame through the unique_ptr, and destroying it closes the
    // pane.
    std::unique_ptr<TCalendarTaskPaneFrame> NewPane()
    {
        return std::unique_ptr<TCalendarTaskPaneFrame>(
            CreateForm<TCalendarTaskPaneFrame>(nullptr, &FCalendar, [](QDate &AStart, QDate &AEnd) {
                AStart = QDate(2026, 3, 15);
                AEnd = QDate(2026, 3, 21);
            }));
    }

    // Reads subjects from the pane's data set rather than from the widgets, so the result does not
    // depend on tree or table view. It is sorted so that comparisons ignore the order of rows.
    static QStringList Listed(TCalendarTaskPaneFrame &APane)
    {
        QStringList subjects = Titles(APane.TaskViewDataSet()->DataSet(), QStringLiteral("C_Subject"));
        subjects.sort();
        return subjects;
    }

    // Reads only the tree list's selected nodes, so it reflects the selection in tree view alone.
    // It is sorted like Listed.
    static QStringList Selected(const TCalendarTaskPaneFrame &APane)
    {
        QStringList subjects;
        const TcxTreeListColumn *subject = APane.tlList->ColumnByFieldName(QStringLiteral("C_Subject"));
        for (const TcxTreeListNode *node : APane.tlList->SelectedNodes())
            subjects.append(node->Texts(subject));
        subjects.sort();
        return subjects;
    }

    // Looks a task up by its key value in the tree list, for selecting, expanding or finding the
    // tick box of a given task.
    static TcxTreeListNode *NodeOf(const TCalendarTaskPaneFrame &APane, int AKey)
    {
        return APane.tlList->FindNodeByKeyValue(AKey);
    }

    // Reads the state straight from the table, so it shows what was saved, not what the pane holds
    // in memory.
    static int StateOf(int AKey)
    {
        return Scalar(QStringLiteral("SELECT C_State FROM T_Task WHERE C_ID = %1").arg(AKey)).toInt();
    }

    // A member of the fixture, created before and destroyed after every pane in a test body, so
    // each pane's calendar pointer stays valid while the pane lives.
    TFakeCalendar FCalendar;
};

// --- what each view kind lists ----------------------------------------------------------

struct TListCase
{
    // An int rather than the enum, so that a case can store a value outside the kinds, such as 8.
    int ViewKind;
    // Sets the Hide Completed switch for the case.
    bool Hide;
    // Sets the switch that includes tasks without a due date.
    bool NoDue;
    // The subjects the case expects, in any order; they are sorted before the comparison.
    QStringList Expected;
};

TEST_F(CalendarTaskPaneFrameTest, EachViewKindListsTheTasksOnItsSideOfTheEdges)
{
    NewFixtureTasks();
    // The seven fixture tasks that have a due date. It serves as the expectation for All Tasks
    // without the no-due switch.
    const QStringList withDue = {"done today",      "done yesterday", "due in april", "due next monday",
                                 "due sunday",      "due today",      "overdue open"};
    // All nine fixture tasks, sorted once so that cases can reuse the list as it stands.
    QStringList every = withDue + QStringList{"no due", "no due done"};
    every.sort();
    // A worked case: Next 30 Days with Hide Completed drops both done tasks and the one due in
    // April. It keeps the overdue task, today's task, Sunday's task and next Monday's task.
    const QList<TListCase> cases = {
        // Today: open ones due up to today, due today, completed today; a
        // task both due and completed yesterday is not among them.
        {ctpvkTasksOfToday, false, false, {"done today", "due today", "overdue open"}},
        {ctpvkTasksOfToday, true, false, {"due today", "overdue open"}},
        {ctpvkTasksOfToday, false, true, {"done today", "due today", "no due", "no due done", "overdue open"}},
        {ctpvkTasksOfToday, true, true, {"due today", "no due", "overdue open"}},
        // The next 7 days from a Monday end with Sunday.
        {ctpvkTaskOfNext7Days, false, false, {"done today", "due sunday", "due today", "overdue open"}},
        {ctpvkTaskOfNext30Days, true, false, {"due next monday", "due sunday", "due today", "overdue open"}},
        // The shown days are 15 to 21 March.
        {ctpvkTasksOfSelectedDays, false, false,
         {"done today", "done yesterday", "due today", "overdue open"}},
        {ctpvkOverdueTasks, false, false, {"overdue open"}},
        {ctpvkOverdueTasks, true, true, {"no due", "overdue open"}},
        {ctpvkCompletedTasksOfSelectedDays, false, false, {"done today", "done yesterday"}},
        {ctpvkCompletedTasksOfSelectedDays, false, true, {"done today", "done yesterday", "no due done"}},
        {ctpvkCompletedTasksOfSelectedDays, true, true, {}},
        {ctpvkNoDueDate, false, false, {"no due", "no due done"}},
        {ctpvkNoDueDate, true, true, {"no due"}},
        {ctpvkAllTasks, false, false, withDue},
        {ctpvkAllTasks, true, true, {"due in april", "due next monday", "due sunday", "due today", "no due",
                                     "overdue open"}},
        {ctpvkAllTasks, false, true, every},
        // A stored value outside the kinds lists every task.
        {8, true, false, every},
    };
    // One pane serves every case. Each case rewrites the options and refreshes, so no case depends
    // on the one before.
    auto pane = NewPane();
    for (const TListCase &c : cases) {
        // The view kind is set by property name, which accepts a plain int. The typed setter takes
        // only the enum, and the last case stores 8.
        Options()->setProperty("CalendarTaskPaneViewKind", c.ViewKind);
        Options()->SetHideCompletedTaskInCalendarTaskPane(c.Hide);
        Options()->SetShowNoEndTimeTaskInCalendarTaskPane(c.NoDue);
        // The refresh runs after all three options are in place, so the list reflects the whole
        // case.
        pane->Refresh();
        QStringList expected = c.Expected;
        expected.sort();
        // The failure message names the kind and the switches, so the failing row of the table can
        // be found.
        EXPECT_EQ(Listed(*pane), expected) << "kind " << c.ViewKind << (c.Hide ? " hide" : "")
                                           << (c.NoDue ? " no-due" : "");
    }
}

TEST_F(CalendarTaskPaneFrameTest, TheSubjectTakesTheRoomTheOtherColumnsLeave)
{
    auto pane = NewPane();
    // The pane is made far wider than its columns need, so there is spare room left to hand out.
    pane->resize(1200, 400);
    pane->show();
    // Lets the show and resize events run, so the header has laid out its sections before it is
    // measured.
    QCoreApplication::processEvents();
    const QHeaderView *header = pane->tlList->header();
    int shown = 0;
    // Hidden sections add zero. The visible sections must fill the viewport exactly, with no gap
    // and no overflow.
    for (int i = 0; i < header->count(); ++i)
        shown += header->isSectionHidden(i) ? 0 : header->sectionSize(i);
    EXPECT_EQ(shown, pane->tlList->viewport()->width());
    const TcxTreeListColumn *subject = pane->tlList->StretchColumn();
    ASSERT_NE(subject, nullptr);
    EXPECT_EQ(subject->FieldName(), QStringLiteral("C_Subject"));
    // The subject's section is wider than the column's own width, so the stretch gave it the room
    // left over.
    EXPECT_GT(header->sectionSize(subject->ItemIndex()), subject->Width());
}

TEST_F(CalendarTaskPaneFrameTest, TheListAgreesWithTheDatabaseOnEveryKindAndSwitch)
{
    NewFixtureTasks();
    auto pane = NewPane();
    // Walks every kind from ctpvkAllTasks to ctpvkNoDueDate, counting on their values being
    // consecutive.
    for (int kind = ctpvkAllTasks; kind <= ctpvkNoDueDate; ++kind) {
        // Bit 0 of switches is Hide Completed and bit 1 is Include No Due Date, so 0 to 3 covers
        // each pair. For example, 3 sets both switches.
        for (int switches = 0; switches < 4; ++switches) {
            Options()->SetCalendarTaskPaneViewKind(static_cast<TCalendarTaskPaneViewKind>(kind));
            Options()->SetHideCompletedTaskInCalendarTaskPane(switches & 1);
            Options()->SetShowNoEndTimeTaskInCalendarTaskPane(switches & 2);
            pane->Refresh();
            // The filter input is given the same facts the pane works from: the fixed clock as
            // today, and 15 to 21 March as the shown days, as NewPane's callback reports.
            TCalendarTaskPaneFilter::TInput input;
            input.ViewKind = kind;
            input.HideCompleted = switches & 1;
            input.IncludeNoDueDate = switches & 2;
            input.Today = TVxTimer::Now();
            input.FirstShownDay = At(3, 15);
            input.LastShownDay = At(3, 21);
            // An empty condition means no restriction, and the query then keeps only the
            // deleted-flag test.
            const QString condition = TCalendarTaskPaneFilter::GetFilter(input, *Conn());
            QStringList fromDatabase;
            // The condition is wrapped in parentheses, so an OR inside it cannot slip out of the
            // AND with the deleted flag.
            const IDataSetSourcePtr rows =
                Conn()->ExecuteQuery(QStringLiteral("SELECT C_Subject FROM V_Task WHERE C_DeletedFlag = 0") +
                                         (condition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(condition)),
                                     dstReader);
            // Reads the subject column row by row until the reader is at its end.
            for (; !rows->Eof(); rows->Next())
                fromDatabase.append(rows->Fields().Field(0)->AsString());
            fromDatabase.sort();
            EXPECT_EQ(Listed(*pane), fromDatabase) << "kind " << kind << " switches " << switches;
        }
    }
}

// --- menu, view kinds and switches ----------------------------------------------------

TEST_F(CalendarTaskPaneFrameTest, AViewKindChosenIsKeptInTheFileAndTheSubmenuShowsIt)
{
    NewFixtureTasks();
    auto pane = NewPane();
    // Triggering the Overdue action both switches the kind and refreshes the list. The no-due
    // switch is on from SetUp, so the task with no due date shows as well.
    pane->actViewOverdue->trigger();
    EXPECT_EQ(Listed(*pane), (QStringList{"no due", "overdue open"}));
    // Counts the stored option rows whose general options text holds the chosen kind, which shows
    // the choice was written to the file and not only kept in memory.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_FileOptions WHERE C_GeneralFileOptions "
                                    "CONTAINING 'CalendarTaskPaneViewKind=\"4\"'"))
                  .toInt(),
              1);
    // Prepares the submenu as when it opens, so the check marks and visibility reflect the current
    // options.
    pane->siViewPopup();
    // Exactly one view kind action is checked: the one for the current kind.
    for (QAction *action : pane->ViewKindActions())
        EXPECT_EQ(action->isChecked(), action == pane->actViewOverdue) << action->objectName().toStdString();
    EXPECT_TRUE(pane->actViewIncludeWithNoDueDate->isVisible());
    EXPECT_TRUE(pane->actViewIncludeWithNoDueDate->isChecked());

    // Toggling the switch stores the new value and refreshes, so the task with no due date drops
    // out.
    pane->actViewIncludeWithNoDueDate->trigger();
    EXPECT_FALSE(Options()->ShowNoEndTimeTaskInCalendarTaskPane());
    EXPECT_EQ(Listed(*pane), QStringList{"overdue open"});

    // Without due date the include switch has no meaning and hides.
    pane->actViewNoDueDate->trigger();
    // The submenu is prepared again, because the switch's visibility is worked out only when the
    // menu is prepared.
    pane->siViewPopup();
    EXPECT_FALSE(pane->actViewIncludeWithNoDueDate->isVisible());
    EXPECT_EQ(Listed(*pane), (QStringList{"no due", "no due done"}));
    // Reports whether the list depends on the calendar's shown days. It is false for No Due Date
    // and true for Completed On Selected Days.
    EXPECT_FALSE(pane->DependsOnSelectedDays());
    pane->actViewCompletedOnSelectedDays->trigger();
    EXPECT_TRUE(pane->DependsOnSelectedDays());

    // This kind lists only completed tasks, so hiding completed ones leaves the list empty.
    pane->actViewHideCompleted->trigger();
    EXPECT_TRUE(Options()->HideCompletedTaskInCalendarTaskPane());
    EXPECT_TRUE(Listed(*pane).isEmpty());
}

TEST_F(CalendarTaskPaneFrameTest, ThePopUpMenuFollowsTheSelection)
{
    // Keeps the editor service registered, so triggering Edit later reaches the fake.
    TFakeEditors editors;
    const int parent = NewTask(QStringLiteral("parent"), At(3, 20));
    NewTask(QStringLiteral("child"), At(3, 20), NullDateTime, parent);
    const int done = NewTask(QStringLiteral("done"), At(3, 12), At(3, 13));
    auto pane = NewPane();
    // SetUp stored tree view, so the Expand and Collapse items apply here.
    ASSERT_EQ(pane->GetGridViewType(), gvtTree);

    // Nothing selected: Edit stands after New Task, greyed.
    pane->tlList->ClearSelection();
    // Rebuilds the pop-up's order and states from the current selection, as when the menu opens.
    pane->pmListPopup();
    QList<QAction *> items = pane->pmList->actions();
    EXPECT_FALSE(pane->actEdit->isEnabled());
    // With no selection, Edit comes right after New Task instead of leading the menu.
    EXPECT_EQ(items.indexOf(pane->actEdit), items.indexOf(pane->actInsert) + 1);
    EXPECT_TRUE(pane->actViewExpandAll->isVisible());

    // One completed task: Edit leads, Mark Complete does not apply.
    ASSERT_TRUE(pane->TaskViewDataSet()->LocateKey(done));
    pane->InfoViewController()->OnlySelectFocusedRecord();
    pane->pmListPopup();
    items = pane->pmList->actions();
    EXPECT_TRUE(pane->actEdit->isEnabled());
    EXPECT_EQ(items.indexOf(pane->actEdit), 0);
    // The selected task is already completed, so Mark Complete is disabled.
    EXPECT_FALSE(pane->actMarkAsCompleted->isEnabled());

    ASSERT_TRUE(pane->TaskViewDataSet()->LocateKey(parent));
    pane->InfoViewController()->OnlySelectFocusedRecord();
    pane->pmListPopup();
    EXPECT_TRUE(pane->actMarkAsCompleted->isEnabled());
    // Edit opens the focused task through the editor service, and the fake records its key once.
    pane->actEdit->trigger();
    EXPECT_EQ(editors.Edited, QList<int>{parent});

    // In the table Expand and Collapse have nothing to do.
    pane->SetGridViewType(gvtTable);
    pane->pmListPopup();
    EXPECT_FALSE(pane->actViewExpandAll->isVisible());
    EXPECT_FALSE(pane->actViewCollapseAll->isVisible());
}

// --- commands on the selection ------------------------------------------------------------

TEST_F(CalendarTaskPaneFrameTest, MarkCompleteCompletesEverySelectedTaskAndKeepsTheSelection)
{
    TFakeEditors editors;
    const int first = NewTask(QStringLiteral("first"), At(3, 17));
    const int second = NewTask(QStringLiteral("second"), At(3, 18));
    const int third = NewTask(QStringLiteral("third"), At(3, 19));
    auto pane = NewPane();
    pane->tlList->ClearSelection();
    // Selects the first and third nodes in the tree directly and leaves the middle one out, so
    // Mark Complete must act on every selected task, not on the focused one alone.
    pane->tlList->SetNodeSelected(NodeOf(*pane, first), true);
    pane->tlList->SetNodeSelected(NodeOf(*pane, third), true);
    pane->actMarkAsCompleted->trigger();
    EXPECT_EQ(StateOf(first), tsCompleted);
    // A task saved without a completion keeps the not-started state.
    EXPECT_EQ(StateOf(second), tsNotStarted);
    EXPECT_EQ(StateOf(third), tsCompleted);
    // After saving and reloading, the same two tasks are still the selection.
    EXPECT_EQ(Selected(*pane), (QStringList{"first", "third"}));

    // The one focused task alone.
    ASSERT_TRUE(pane->TaskViewDataSet()->LocateKey(second));
    // With the second task as the only selection, the command completes just that task.
    pane->InfoViewController()->OnlySelectFocusedRecord();
    pane->actMarkAsCompleted->trigger();
    EXPECT_EQ(StateOf(second), tsCompleted);
}

TEST_F(CalendarTaskPaneFrameTest, SelectAllTakesEveryRowOfTheShownList)
{
    const int parent = NewTask(QStringLiteral("parent"), At(3, 20));
    NewTask(QStringLiteral("child"), At(3, 20), NullDateTime, parent);
    NewTask(QStringLiteral("alone"), At(3, 21));
    auto pane = NewPane();
    // Collapses the tree, so the child's node is hidden under its parent.
    pane->tlList->FullCollapse();
    // Select All takes the hidden child too: every row of the list, not only the visible nodes.
    pane->SelectAll();
    EXPECT_EQ(Selected(*pane), (QStringList{"alone", "child", "parent"}));

    pane->SetGridViewType(gvtTable);
    // With nothing selected, CanEdit must still offer Select All.
    pane->grdListMainView->ClearSelection();
    bool cut = false, copy = false, selectAll = false, del = false, paste = false;
    pane->CanEdit(cut, copy, selectAll, del, paste);
    EXPECT_TRUE(selectAll);
    pane->SelectAll();
    // The grid and the pane's ID list both hold all three tasks after Select All in the table.
    EXPECT_EQ(pane->grdListMainView->SelectedRecordCount(), 3);
    EXPECT_EQ(pane->GetSelectedRecordIDs().size(), 3);
}

// --- keys ----------------------------------------------------------------------------------

TEST_F(CalendarTaskPaneFrameTest, ThePanesKeysActOnlyWhileTheFocusIsInside)
{
    TFakeEditors editors;
    const int task = NewTask(QStringLiteral("task"), At(3, 20));
    QWidget window;
    auto *box = new QVBoxLayout(&window);
    auto *outside = new QLineEdit(&window);
    box->addWidget(outside);
    // The unique_ptr gives up ownership to the window through setParent, so the window deletes the
    // pane when the test ends.
    TCalendarTaskPaneFrame *pane = NewPane().release();
    pane->setParent(&window);
    box->addWidget(pane);
    // The window around has commands of its own on the same keys.
    int windowNews = 0;
    // A window action on Ctrl+N competes with the pane's own key. It shows which of the two
    // receives the press.
    auto *windowNew = new QAction(&window);
    windowNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    QObject::connect(windowNew, &QAction::triggered, [&windowNews] { ++windowNews; });
    window.addAction(windowNew);
    window.show();
    // Shortcuts reach only the active window, so the test waits until the window is active before
    // pressing keys.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    outside->setFocus();
    EXPECT_FALSE(pane->GetIsFocused());
    // With the focus outside the pane, Ctrl+N and Ctrl+O do nothing in the pane, while the
    // window's Ctrl+N fires once.
    QTest::keyClick(outside, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(outside, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(FCalendar.NewTasks, 0);
    EXPECT_TRUE(editors.Edited.isEmpty());
    EXPECT_EQ(windowNews, 1);

    pane->tlList->setFocus();
    ASSERT_TRUE(pane->GetIsFocused());
    ASSERT_TRUE(pane->TaskViewDataSet()->LocateKey(task));
    pane->InfoViewController()->OnlySelectFocusedRecord();
    // With the focus in the tree, the pane takes both keys. The calendar is asked for a new task,
    // the selected task is opened, and the window's count stays at 1.
    QTest::keyClick(pane->tlList, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(pane->tlList, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(FCalendar.NewTasks, 1);
    EXPECT_EQ(editors.Edited, QList<int>{task});
    EXPECT_EQ(windowNews, 1);

    // The same in the table.
    pane->SetGridViewType(gvtTable);
    // In the table the focus goes to the grid's site widget, and the pane's Ctrl+N wins there as
    // well.
    pane->grdListMainView->Site()->setFocus();
    ASSERT_TRUE(pane->GetIsFocused());
    QTest::keyClick(pane->grdListMainView->Site(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(FCalendar.NewTasks, 2);
    EXPECT_EQ(windowNews, 1);
}

TEST_F(CalendarTaskPaneFrameTest, NewSubtaskAndSiblingArePlacedByTheSelectedTask)
{
    TFakeEditors editors;
    const int parent = NewTask(QStringLiteral("parent"), At(3, 20));
    const int child = NewTask(QStringLiteral("child"), At(3, 20), NullDateTime, parent);
    // The child's folders are read by loading the task from its key, before any pane exists, so
    // they can be compared with what a new subtask gets.
    const QList<int> childFolders = TDomainObject::New<TTask>(child)->Folders().IDs();
    auto pane = NewPane();
    ASSERT_TRUE(pane->TaskViewDataSet()->LocateKey(child));
    pane->InfoViewController()->OnlySelectFocusedRecord();

    // New Subtask asks for no folder. Its init callback gives the new task the selected task as
    // parent and copies that task's folders.
    pane->actInsertChild->trigger();
    EXPECT_EQ(editors.NewCount, 1);
    EXPECT_EQ(editors.NewFolderID, NullID);
    EXPECT_EQ(editors.NewParentID, child);
    EXPECT_EQ(editors.NewFolders, childFolders);

    // New Same Level gives the new task the selected task's parent, so it becomes the child's
    // sibling.
    pane->actInsertSameLevel->trigger();
    EXPECT_EQ(editors.NewCount, 2);
    EXPECT_EQ(editors.NewParentID, parent);
}

TEST_F(CalendarTaskPaneFrameTest, TheDeleteKeyAndCtrlDDeleteTheSelectionAfterTheQuestion)
{
    TFakeEditors editors;
    const int first = NewTask(QStringLiteral("first"), At(3, 20));
    const int second = NewTask(QStringLiteral("second"), At(3, 21));
    auto pane = NewPane();
    pane->show();
    // The pane must be the active window, so that its keys and the question dialog behave as in
    // use.
    QApplication::setActiveWindow(pane.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
    pane->tlList->setFocus();
    // While the script lives, every dialog that is shown runs Steps. The steps count the dialog
    // and click its button named Yes, if it has one.
    TDialogScript script;
    int asked = 0;
    script.Steps = [&asked](QDialog *ADialog) {
        ++asked;
        if (auto *yes = ADialog->findChild<QPushButton *>(QStringLiteral("Yes")))
            yes->click();
    };
    // Deleting a task sets its deleted flag to 1 in the table rather than removing the row, and
    // the flag is what this lambda checks.
    const auto deleted = [](int AKey) {
        return Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Task WHERE C_ID = %1").arg(AKey)).toInt() == 1;
    };

    ASSERT_TRUE(pane->TaskViewDataSet()->LocateKey(first));
    pane->InfoViewController()->OnlySelectFocusedRecord();
    // Shift+Delete does not reach the pane's delete command, so no question is shown.
    QTest::keyClick(pane->tlList, Qt::Key_Delete, Qt::ShiftModifier);  // not the pane's key
    EXPECT_EQ(asked, 0);
    // A plain Delete asks once. After Yes, the task is flagged as deleted and drops out of the
    // list.
    QTest::keyClick(pane->tlList, Qt::Key_Delete);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(deleted(first));
    EXPECT_EQ(Listed(*pane), QStringList{"second"});

    // The question took the focus for a while.
    QApplication::setActiveWindow(pane.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
    pane->tlList->setFocus();
    ASSERT_TRUE(pane->GetIsFocused());
    ASSERT_TRUE(pane->TaskViewDataSet()->LocateKey(second));
    pane->InfoViewController()->OnlySelectFocusedRecord();
    // Ctrl+D deletes the selection in the same way, after its own question.
    QTest::keyClick(pane->tlList, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(deleted(second));
    EXPECT_TRUE(Listed(*pane).isEmpty());
}

TEST_F(CalendarTaskPaneFrameTest, CopiedTasksPasteAsNewTasks)
{
    const int task = NewTask(QStringLiteral("water the plants"), At(3, 20));
    auto pane = NewPane();
    // The clipboard is shared across tests, so it is emptied first; otherwise Paste could already
    // be on offer.
    TDomainClipboard::Sole()->ClearAll();
    bool cut = false, copy = false, selectAll = false, del = false, paste = false;
    pane->CanEdit(cut, copy, selectAll, del, paste);
    EXPECT_FALSE(paste);

    ASSERT_TRUE(pane->TaskViewDataSet()->LocateKey(task));
    pane->InfoViewController()->OnlySelectFocusedRecord();
    pane->CanEdit(cut, copy, selectAll, del, paste);
    // With one task selected, Cut, Copy and Delete are all offered.
    EXPECT_TRUE(cut && copy && del);
    pane->Copy();
    pane->CanEdit(cut, copy, selectAll, del, paste);
    EXPECT_TRUE(paste);
    pane->Paste();
    // Paste saves a new task with the copied subject, so the list shows the subject twice.
    EXPECT_EQ(Listed(*pane), (QStringList{"water the plants", "water the plants"}));
    TDomainClipboard::Sole()->ClearAll();
}

// Cut and Delete let the open editor of the task ask about its changes
// first: while it is to stay, the task stays and nothing more is asked.
TEST_F(CalendarTaskPaneFrameTest, CutAndDeleteLetTheOpenEditorOfTheTaskAskFirst)
{
    TFakeEditors editors;
    TFakeOpenEditors open;
    const int task = NewTask(QStringLiteral("water the plants"), At(3, 20));
    // The cast reaches the class's info type ID, which is the type that the open-editors registry
    // is asked about.
    const int taskTypeID = static_cast<const TInfoObjectClass &>(TTask::ClassType()).InfoTypeID();
    auto pane = NewPane();
    TDomainClipboard::Sole()->ClearAll();
    // The scope guard empties the clipboard even if an ASSERT leaves the test early.
    const auto cleared = qScopeGuard([] { TDomainClipboard::Sole()->ClearAll(); });
    TDialogScript script;
    int asked = 0;
    script.Steps = [&asked](QDialog *ADialog) {
        ++asked;
        if (auto *yes = ADialog->findChild<QPushButton *>(QStringLiteral("Yes")))
            yes->click();
    };
    ASSERT_TRUE(pane->TaskViewDataSet()->LocateKey(task));
    pane->InfoViewController()->OnlySelectFocusedRecord();

    // With Answer false, Cut and Delete each ask the registry once about this task and then stop.
    // No question is shown, the task stays, and nothing is put on the clipboard.
    pane->Cut();
    pane->Delete();
    const QList<std::pair<int, QList<int>>> twice = {{taskTypeID, {task}}, {taskTypeID, {task}}};
    EXPECT_EQ(open.Asked, twice);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Listed(*pane), QStringList{"water the plants"});
    EXPECT_FALSE(TDomainClipboard::Sole()->CanPaste(TTask::ClassType()));

    // Once the registry agrees, Cut asks it a third time and then asks the delete question once.
    // The task leaves the list and the clipboard can paste a task.
    open.Answer = true;
    pane->Cut();
    EXPECT_EQ(open.Asked.size(), 3);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Listed(*pane).isEmpty());
    EXPECT_TRUE(TDomainClipboard::Sole()->CanPaste(TTask::ClassType()));
}

TEST_F(CalendarTaskPaneFrameTest, WithoutTheRightToEditDataTheChangingCommandsAreNotOffered)
{
    TFakeEditors editors;
    NewTask(QStringLiteral("task"), At(3, 20));
    // Writes the rights of user 1 and then closes and reopens the data file, so the new rights are
    // read in.
    const auto setRights = [](unsigned ARights) {
        Exec(QStringLiteral("UPDATE T_User SET C_Rights = %1 WHERE C_ID = 1").arg(static_cast<int>(ARights)));
        TVxDBFileBase *file = TVxDBFileBase::Sole();
        const QString name = file->FilePathName();
        file->Close(nullptr, false, false);
        file->Open(name, QString());
    };
    setRights(0x1125u);  // read-only rights
    // Full rights are put back by the guard, even when an expectation fails.
    const auto restore = qScopeGuard([&setRights] { setRights(0xFFFFFFFFu); });
    // The pane is created after the file has been reopened, so it reads the reduced rights.
    auto pane = NewPane();
    // Every command that changes data is hidden, while opening a task and the view switches stay
    // visible.
    for (QAction *action : {pane->actInsert, pane->actDelete, pane->actMarkAsCompleted, pane->actInsertChild,
                            pane->actInsertSameLevel, pane->actIndent, pane->actOutdent})
        EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();
    EXPECT_TRUE(pane->actEdit->isVisible());
    EXPECT_TRUE(pane->actViewHideCompleted->isVisible());
}

TEST_F(CalendarTaskPaneFrameTest, TickingATaskInTheTreeCompletesAndSavesIt)
{
    const int focused = NewTask(QStringLiteral("focused"), At(3, 20));
    const int other = NewTask(QStringLiteral("other"), At(3, 21));
    auto pane = NewPane();
    pane->resize(300, 200);
    pane->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    ASSERT_TRUE(pane->TaskViewDataSet()->LocateKey(focused));
    // The tick box belongs to the other task, not to the focused one, which shows that the click
    // acts on the row clicked.
    const QRect box = pane->tlList->NodeStateImageRect(NodeOf(*pane, other));
    ASSERT_FALSE(box.isEmpty());
    QTest::mouseClick(pane->tlList->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    // The click is handled once the mouse handling is over.
    for (int waited = 0; waited < 5000 && StateOf(other) != tsCompleted; waited += 20)
        QTest::qWait(20);
    EXPECT_EQ(StateOf(other), tsCompleted);
    // The focused task is left as it was.
    EXPECT_EQ(StateOf(focused), tsNotStarted);

    // In the table a click on the completed column ticks that row's task,
    // and a second click opens it again.
    pane->SetGridViewType(gvtTable);
    QApplication::processEvents();
    TcxGridTableView *view = pane->grdListMainView;
    // Finds the table row of the focused task by its key. If the task is missing, row stays -1 and
    // the assertion below stops the test.
    int row = -1;
    for (int i = 0; i < view->RecordCount(); ++i)
        if (view->RecordKey(i).toInt() == focused)
            row = i;
    ASSERT_GE(row, 0);
    QAbstractItemView *site = view->Site();
    // The cell is found through the model's column index for the completed flag column, since the
    // column's position in the grid is not fixed.
    const QRect cell =
        site->visualRect(site->model()->index(row, view->Model()->ColumnOf(pane->grdListMainViewC_CompletedFlag)));
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseClick(site->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // In the table the first click completes the task at once, without waiting.
    EXPECT_EQ(StateOf(focused), tsCompleted);
    QTest::mouseClick(site->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // A second click opens the task again. The test checks only that it is no longer completed,
    // not which open state it goes back to.
    EXPECT_NE(StateOf(focused), tsCompleted);
}

TEST_F(CalendarTaskPaneFrameTest, TheListsTakeTheRecordListFontAtOnceWhenItChanges)
{
    // Stores a record list font of the given size in the program options.
    const auto setFont = [](int ASize) {
        TFont font;
        font.SetName(QStringLiteral("DejaVu Sans"));
        font.SetSize(ASize);
        TOptions::Sole()->SetRecordListFont(font);
    };
    setFont(9);
    auto pane = NewPane();
    EXPECT_EQ(pane->tlList->font().pointSize(), 9);
    setFont(14);
    // Announcing a font change is enough: the tree and the table both take the new size without
    // being recreated.
    TOptionsNotificationMgr::Sole()->OptionsModified(TOptionsKinds{okFont});
    EXPECT_EQ(pane->tlList->font().pointSize(), 14);
    EXPECT_EQ(pane->grdList->font().pointSize(), 14);
    // The font goes back to 9, so later tests start from the same font.
    setFont(9);
}

// --- what the pane keeps -------------------------------------------------------------------

TEST_F(CalendarTaskPaneFrameTest, ReopenedInTreeViewItKeepsLayoutSortCollapsedTreeAndSelectedTask)
{
    const int alpha = NewTask(QStringLiteral("alpha"), At(3, 20));
    NewTask(QStringLiteral("alpha one"), At(3, 20), NullDateTime, alpha);
    const int bravo = NewTask(QStringLiteral("bravo"), At(3, 20));
    NewTask(QStringLiteral("charlie"), At(3, 20));
    {
        // This pane lives only inside the block. Its destruction when the block closes is what
        // stores the layout, sort, expansion and cursor.
        auto pane = NewPane();
        TcxTreeListColumn *subject = pane->tlList->ColumnByFieldName(QStringLiteral("C_Subject"));
        ASSERT_NE(subject, nullptr);
        // Sets a width, a descending sort on the subject, an expanded parent and the cursor on
        // bravo before the pane closes.
        subject->SetWidth(217);
        subject->SetSortOrder(TcxDataSortOrder::soDescending);
        pane->tlList->SetNodeExpanded(NodeOf(*pane, alpha), true);
        ASSERT_TRUE(pane->TaskViewDataSet()->LocateKey(bravo));
    }
    auto pane = NewPane();
    ASSERT_EQ(pane->GetGridViewType(), gvtTree);
    TcxTreeListColumn *subject = pane->tlList->ColumnByFieldName(QStringLiteral("C_Subject"));
    EXPECT_EQ(subject->Width(), 217);
    EXPECT_EQ(subject->SortOrder(), TcxDataSortOrder::soDescending);
    const TcxTreeListColumn *column = subject;
    QStringList order;
    for (int i = 0; i < pane->tlList->Count(); ++i)
        order.append(pane->tlList->Items(i)->Texts(column));
    // Only top-level items are walked, so the child is absent. In descending order charlie comes
    // before bravo, and bravo before alpha.
    EXPECT_EQ(order, (QStringList{"charlie", "bravo", "alpha"}));
    // Although alpha was expanded when the pane closed, the reopened tree comes back collapsed.
    EXPECT_FALSE(pane->tlList->NodeExpanded(NodeOf(*pane, alpha)));
    ASSERT_NE(pane->tlList->FocusedNode(), nullptr);
    EXPECT_EQ(TkwCxGridUtils::GetRecordIDOfNode(pane->tlList->FocusedNode()), bravo);
    EXPECT_EQ(Selected(*pane), QStringList{"bravo"});

    // A subtask selected last shows again, its parent opened for it alone.
    const int delta = NewTask(QStringLiteral("delta"), At(3, 20));
    const int deltaOne = NewTask(QStringLiteral("delta one"), At(3, 20), NullDateTime, delta);
    // The old pane is closed first, because closing stores the last selected task and would
    // overwrite the ID set next.
    pane.reset();
    Options()->SetCalendarTaskPaneLastSelectedRecordID(deltaOne);
    pane = NewPane();
    EXPECT_EQ(Selected(*pane), QStringList{"delta one"});
    // Only the parent of the stored subtask is expanded; alpha stays collapsed.
    EXPECT_TRUE(pane->tlList->NodeExpanded(NodeOf(*pane, delta)));
    EXPECT_FALSE(pane->tlList->NodeExpanded(NodeOf(*pane, alpha)));
    // A task gone since is no place to go back to: the first node is.
    pane.reset();
    // The task is flagged as deleted while no pane is open, so the next pane cannot find the
    // stored task and focuses the first node.
    Exec(QStringLiteral("UPDATE T_Task SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(deltaOne));
    pane = NewPane();
    EXPECT_EQ(pane->tlList->FocusedNode(), pane->tlList->Items(0));
}

TEST_F(CalendarTaskPaneFrameTest, WithoutSortTheTreeKeepsTheStoredOrderOfTasks)
{
    const int late = NewTask(QStringLiteral("a first by name"), At(3, 20));
    const int early = NewTask(QStringLiteral("z last by name"), At(3, 20));
    // C_Order 1 goes to the task that sorts last by name, so an unsorted tree must follow C_Order
    // rather than the subject or the key.
    Exec(QStringLiteral("UPDATE T_Task SET C_Order = 2 WHERE C_ID = %1").arg(late));
    Exec(QStringLiteral("UPDATE T_Task SET C_Order = 1 WHERE C_ID = %1").arg(early));
    auto pane = NewPane();
    ASSERT_EQ(pane->tlList->Count(), 2);
    EXPECT_EQ(TkwCxGridUtils::GetRecordIDOfNode(pane->tlList->Items(0)), early);
    EXPECT_EQ(TkwCxGridUtils::GetRecordIDOfNode(pane->tlList->Items(1)), late);
}

TEST_F(CalendarTaskPaneFrameTest, AStoredSortTheListCannotTakeIsDroppedAndTheTasksStillShow)
{
    NewTask(QStringLiteral("one"), At(3, 20));
    NewTask(QStringLiteral("two"), At(3, 21));
    // The stored sort names a column that the list does not have.
    TFileOptions::Sole()->CalendarTaskPaneGridViewSettingObj()->SortInfo()->AddField(QStringLiteral("C_NoSuchColumn"),
                                                                                    sdAscending);
    auto pane = NewPane();
    EXPECT_EQ(Listed(*pane), (QStringList{"one", "two"}));
    // The pane removes the sort it could not apply from the stored settings and still lists both
    // tasks.
    EXPECT_EQ(TFileOptions::Sole()->CalendarTaskPaneGridViewSettingObj()->SortInfo()->FieldCount(), 0);
}

TEST_F(CalendarTaskPaneFrameTest, TheDefaultLayoutIsThatOfTheDesignedGrid)
{
    TGridViewSetting setting;
    // Parses the default layout string into a setting and collects the name of each of its
    // columns.
    setting.SetAsString(TCalendarTaskPaneFrame::GetDefaultGridViewSetting());
    QStringList names;
    for (int i = 0; i < setting.ColumnCount(); ++i)
        names.append(setting.GetColumns(i)->ColumnName());
    // On failure the message lists every column name that was found.
    EXPECT_TRUE(names.contains(QStringLiteral("grdListMainViewC_Content"))) << names.join(u',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("grdListMainViewC_CompletedFlag")));
}

TEST_F(CalendarTaskPaneFrameTest, ALookAtThePane)
{
    // Builds a small tree with a completed subtask, an open subtask, an overdue task and one
    // without a due date. The test saves a picture of the tree and of the table and checks only
    // that both saves succeed.
    const int parent = NewTask(QStringLiteral("Prepare the quarterly report"), At(3, 20));
    NewTask(QStringLiteral("Collect the figures"), At(3, 18), At(3, 16, 9), parent);
    NewTask(QStringLiteral("Write the summary"), At(3, 19), NullDateTime, parent);
    NewTask(QStringLiteral("Call the plumber"), At(3, 13));
    NewTask(QStringLiteral("Renew the passport"), NullDateTime);
    auto pane = NewPane();
    pane->resize(300, 260);
    // Expands the whole tree so the subtasks appear in the picture.
    pane->tlList->FullExpand();
    pane->show();
    // Lets the pane lay itself out and paint before it is grabbed; the same is done again after
    // switching to the table.
    QApplication::processEvents();
    EXPECT_TRUE(pane->grab().save(QDir::temp().filePath(QStringLiteral("qab-calendar-task-pane.png"))));
    pane->SetGridViewType(gvtTable);
    QApplication::processEvents();
    EXPECT_TRUE(pane->grab().save(QDir::temp().filePath(QStringLiteral("qab-calendar-task-pane-table.png"))));
}

} // namespace CalendarTaskPaneFrameTest
