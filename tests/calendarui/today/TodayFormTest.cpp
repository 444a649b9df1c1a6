// The Today page over a real data file with the clock set: the day groups
// and their texts, the time and subject texts, the splitter's stored share
// and colour, the underlined hot rows, the task pane's completion commands,
// the tree's expand button and captions, the print choice, and a changed
// occurrence that opens as itself.
#include "tests/calendarui/eventlist/EventListFixture.h"

#include "calendar/tasks/Task.h"
#include "calendarui/eventeditors/EditEventForm.h"
#include "calendarui/taskeditor/EditTaskForm.h"
#include "calendarui/eventlist/EventTimeTexts.h"
#include "calendarui/today/SelectEventOrTaskTypeForm.h"
#include "calendarui/today/TodayEventViewFrame.h"
#include "calendarui/today/TodayForm.h"
#include "calendarui/today/TodayTaskViewFrame.h"
#include "foundation/widgets/KwOfficeColors.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Format.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridTableView.h"
#include "calendar/events/SpecialEventItems.h"
#include "ui/controls/KwPanel.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListNode.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/tasks/KwDBTreeList.h"
#include "tests/support/ScopedTimeZone.h"
#include "ui/KwCreateForm.h"
#include "ui/theme/KwSkinChangedEvent.h"

#include <QtGui/QAction>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QSplitterHandle>
#include <QtWidgets/QTableView>

#include <cmath>
#include <map>

namespace EventListFixture {

// Tuesday 5 May 2026, 08:00.
TDateTime Now()
{
    return At(5, 5, 8);
}

// Maps a day of May 2026 to its long weekday name through the system date settings;
// QDate::dayOfWeek counts Monday as 1, so a day of 5 yields the name for Tuesday.
QString Weekday(int ADay)
{
    return TDateFormatSettings::System().LongDayName(QDate(2026, 5, ADay).dayOfWeek());
}

// Builds a day group caption the way the page is expected to: the resource store's
// date-with-weekday format gets AText as its first argument and the weekday as its second, so the
// expected texts follow the locale rather than fixed English.
QString DayGroup(const QString &AText, int ADay)
{
    return Format(TVxRSStore::Sole()->DateStrWithWeekNameFmt(), {AText, Weekday(ADay)});
}

// Each test starts from the data file fixture with the clock, the Today options and the task table
// reset, and owns at most one page at a time through FPage.
class TodayFormTest : public EventListFileTest
{
public:
    // The case table arranges through these.
    using EventListFileTest::Exec;
    using EventListFileTest::NewDailyEvent;
    using EventListFileTest::NewEvent;

    // The two editor forms are registered once for the whole suite, after the base suite setup and
    // before any test opens a record and expects an editor window to appear.
    static void SetUpTestSuite()
    {
        EventListFileTest::SetUpTestSuite();
        TEditEventForm::Register();
        TEditTaskForm::Register();
    }

    void SetUp() override
    {
        EventListFileTest::SetUp();
        // Tasks are deleted so that each test sees only the tasks it creates.
        Exec(QStringLiteral("DELETE FROM T_Task"));
        // Setting the clock, three shown days, the table task view and a 0.6 event share gives
        // every case the same defaults; a case's Arrange runs after this and may override any of
        // them before the page is built.
        SetNow(Now());
        Options()->SetShowDaysInToday(3);
        Options()->SetTodayTaskGridViewType(gvtTable);
        Options()->SetShowStartTimeInTodayTaskList(false);
        TOptions::Sole()->SetTodayEventWidthPercent(0.6);
    }

    void TearDown() override
    {
        // Editors and the page are destroyed before the base teardown, so no window outlives the
        // data file it reads.
        CloseEditors();
        FPage.reset();
        EventListFileTest::TearDown();
    }

    static TGeneralFileOptions *Options() { return TFileOptions::Sole()->GeneralFileOptionsObj(); }

    // Deletes every open event or task editor among the top-level widgets.
    static void CloseEditors()
    {
        // The editors are gathered first and deleted afterwards, so the top-level list is not
        // walked while it changes; a QPointer becomes null if its widget is already gone, and
        // deleting null does nothing.
        QList<QPointer<QWidget>> editors;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<TEditInfoBaseForm *>(widget))
                editors.append(widget);
        for (const QPointer<QWidget> &editor : std::as_const(editors))
            delete editor.data();
    }

    // Lists the open top-level windows of type T, so a test can count the editors the page opened.
    template <class T>
    static QList<T *> OpenEditors()
    {
        QList<T *> result;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *editor = qobject_cast<T *>(widget))
                result.append(editor);
        return result;
    }

    TTodayForm *NewPage()
    {
        // Resetting FPage deletes any previous page first.
        FPage.reset(CreateForm<TTodayForm>(nullptr));
        // The fixed 1000 by 600 size is the starting width that the splitter case measures from.
        FPage->resize(1000, 600);
        FPage->show();
        // Processing events lets the page finish showing and laying out before a check reads it.
        QApplication::processEvents();
        return FPage.get();
    }

    // Saves a task with no reminder and returns its key; a parent is set only when AParentID is
    // something other than NullID, so the default makes a top-level task.
    static int NewTask(const QString &ASubject, TDateTime AStart, TDateTime AEnd, TTaskState AState,
                       int AParentID = NullID)
    {
        auto task = TDomainObject::New<TTask>();
        task->SetContent(ASubject);
        task->SetStartTime(AStart);
        task->SetEndTime(AEnd);
        task->SetRemindType(rtNoRemind);
        task->SetState(AState);
        if (AParentID != NullID)
            task->SetParentID(AParentID);
        task->Save();
        return task->GetKey();
    }

    // Reads the state from a freshly loaded task, so the result reflects what was saved rather
    // than what the grid shows.
    static TTaskState StoredState(int ATaskID) { return TDomainObject::New<TTask>(ATaskID)->GetState(); }

    // The shown texts of an event grid column, top to bottom, records only.
    static QStringList Texts(TTodayEventViewFrame *AFrame, TcxGridColumn *AColumn)
    {
        QStringList texts;
        TcxGridTableView *view = AFrame->grdInfoMainView;
        QAbstractItemModel *model = view->TableSite()->model();
        // Site rows include group header rows; RecordOfSiteRow returns a negative value for those,
        // so only record rows contribute text.
        for (int row = 0; row < model->rowCount(); ++row)
            if (const int record = view->RecordOfSiteRow(row); record >= 0)
                texts << view->RecordDisplayText(record, AColumn);
        return texts;
    }

    // Whether the cells of each record were painted underlined, as the grid
    // draws them with the mouse at APos.
    static std::map<int, bool> UnderlinedRecords(TcxGridTableView *AView, const std::function<void()> &AHover)
    {
        std::map<int, bool> result;
        // The grid's own draw handler is kept, chained inside the hook and put back afterwards, so
        // the grid draws as it normally does while the test watches.
        const TcxCustomDrawCellEvent old = AView->OnCustomDrawCell;
        AView->OnCustomDrawCell = [&result, old](TcxCustomGridTableView *AGridView, QPainter *APainter,
                                                 const QStyleOptionViewItem &AOption, int ARecordIndex,
                                                 TcxCustomGridTableItem *AItem) {
            // A record has several cells, so each later cell overwrites the entry and the map
            // holds the underline of the last cell painted for that record.
            result[ARecordIndex] = AOption.font.underline();
            // Returns the old handler's result when there is one, and false when there is none.
            return old && old(AGridView, APainter, AOption, ARecordIndex, AItem);
        };
        // The hover runs while the hook is in place, so the paint that follows reflects the new
        // hot row.
        AHover();
        // Grabbing the viewport forces an immediate paint, which is what calls the hook.
        AView->TableSite()->viewport()->grab();
        AView->OnCustomDrawCell = old;
        return result;
    }

    // Moves the hot tracking of a pane's grid over a record's subject.
    static void HoverRecord(TTodayEventTaskViewBaseFrame *AFrame, int ARecordIndex, TcxCustomGridTableItem *AItem)
    {
        // Locates the view cell for the record and the item's column, then passes the centre of
        // its rectangle directly to the frame's mouse-move handler, so no real mouse event is
        // involved.
        TcxGridTableView *view = AFrame->grdInfoMainView;
        const QModelIndex index = view->SiteIndex(ARecordIndex, view->Model()->ColumnOf(AItem));
        AFrame->grdInfoMainViewMouseMove(view->TableSite()->visualRect(index).center());
    }

    // Owns the page built by NewPage; TearDown and the wall-time loop reset it.
    std::unique_ptr<TTodayForm> FPage;
};

// The theme's colours with a splitter colour of the test's choosing.
class TSplitterColors : public IkwOfficeColorsProvider
{
public:
    // Registers itself as the colour provider for its whole lifetime, and the destructor clears
    // the registration, so the override ends with the object.
    explicit TSplitterColors(const QColor &AColor) : Splitter(AColor) { TkwOfficeColors::RegisterProvider(this); }
    ~TSplitterColors() override { TkwOfficeColors::RegisterProvider(nullptr); }
    // Begins from the palette colours and replaces only the splitter colour; the field is read on
    // every call, so assigning a new value to Splitter takes effect the next time colours are
    // asked for.
    TkwOfficeColorsRecord GetColors() override
    {
        TkwOfficeColorsRecord colors = TkwOfficeColors::PaletteColors();
        colors.SplitterColor = Splitter;
        return colors;
    }
    QColor Splitter;
};

// --- The page's cases

struct TTodayCase
{
    // Used as the test's name.
    const char *Name;
    // Runs after SetUp and before the page is created, so any data and options it sets are in
    // place when the page loads.
    std::function<void()> Arrange;
    // Receives the page after it has been shown.
    std::function<void(TTodayForm *)> Check;
};

class TodayFormCaseTest : public TodayFormTest, public testing::WithParamInterface<TTodayCase>
{
};

TEST_P(TodayFormCaseTest, ThePageShowsAndActsAsTheCaseSays)
{
    // The order matters: the page reads the options and the data only when it is created.
    GetParam().Arrange();
    TTodayForm *page = NewPage();
    GetParam().Check(page);
}

const TTodayCase TodayCases[] = {
    {"OneDayCoversTodayOnly",
     [] {
         // Showing one day keeps only today's group, so tomorrow's event is left out and exactly
         // one record remains.
         TodayFormTest::Options()->SetShowDaysInToday(1);
         TodayFormTest::NewEvent(QStringLiteral("Today's"), At(5, 5, 9), At(5, 5, 10));
         TodayFormTest::NewEvent(QStringLiteral("Tomorrow's"), At(5, 6, 9), At(5, 6, 10));
     },
     [](TTodayForm *APage) {
         EXPECT_EQ(APage->EventViewFrame()->grdInfoMainView->GroupTexts(),
                   QStringList{DayGroup(TVxRSStore::Sole()->Today(), 5)});
         EXPECT_EQ(APage->EventViewFrame()->grdInfoMainView->RecordCount(), 1);
     }},
    {"ThreeDaysAreTodayTomorrowAndAShortDateInCalendarOrder",
     [] {
         // Made in an order the texts would not sort into.
         TodayFormTest::NewEvent(QStringLiteral("Thursday's"), At(5, 7, 9), At(5, 7, 10));
         // Created out of order, so the expected list in the check can only come from sorting by
         // start time.
         TodayFormTest::NewEvent(QStringLiteral("Wednesday's"), At(5, 6, 11), At(5, 6, 12));
         TodayFormTest::NewEvent(QStringLiteral("Tuesday's"), At(5, 5, 9), At(5, 5, 10));
         // The 8th falls outside the three shown days (the 5th, 6th and 7th), so Friday's event
         // appears in no group.
         TodayFormTest::NewEvent(QStringLiteral("Friday's"), At(5, 8, 9), At(5, 8, 10));
     },
     [](TTodayForm *APage) {
         TTodayEventViewFrame *events = APage->EventViewFrame();
         // Today and tomorrow get named captions, while the third day gets its short date text.
         EXPECT_EQ(events->grdInfoMainView->GroupTexts(),
                   (QStringList{DayGroup(TVxRSStore::Sole()->Today(), 5),
                                DayGroup(TVxRSStore::Sole()->Tomorrow(), 6),
                                DayGroup(TEventTimeTexts::ShortDateText(At(5, 7)), 7)}));
         EXPECT_EQ(TodayFormTest::Texts(events, events->grdInfoMainViewC_Content),
                   (QStringList{"Tuesday's", "Wednesday's", "Thursday's"}));
         // The group rows stand in the group style.
         const QFont group = events->grdInfoMainView->TableSite()->model()->index(0, 1).data(Qt::FontRole).value<QFont>();
         EXPECT_TRUE(group.bold());
         EXPECT_TRUE(group.underline());
     }},
    {"TimesOfAllDayMultiDayAndTimedEvents",
     [] {
         // A covers a single whole day and is expected to read as an all-day event; B runs from
         // the 5th to the 8th and is expected to read as multi-day; C is timed from 09:00 to
         // 10:30.
         TodayFormTest::NewEvent(QStringLiteral("A"), At(5, 5), At(5, 6), [](TEvent &AEvent) { AEvent.SetWholeDayFlag(true); });
         TodayFormTest::NewEvent(QStringLiteral("B"), At(5, 5), At(5, 8), [](TEvent &AEvent) { AEvent.SetWholeDayFlag(true); });
         TodayFormTest::NewEvent(QStringLiteral("C"), At(5, 5, 9), At(5, 5, 10, 30));
     },
     [](TTodayForm *APage) {
         TTodayEventViewFrame *events = APage->EventViewFrame();
         // A and B start together, so only the subject tells their rows apart.
         const QStringList subjects = TodayFormTest::Texts(events, events->grdInfoMainViewC_Content);
         const QStringList times = TodayFormTest::Texts(events, events->grdInfoMainViewC_StartTime);
         ASSERT_EQ(subjects.size(), 3);
         // QStringList::value returns an empty string when indexOf gives -1, so a missing subject
         // fails the comparison instead of reading out of range.
         EXPECT_EQ(times.value(subjects.indexOf(QStringLiteral("A"))), QStringLiteral("All day event"));
         EXPECT_EQ(times.value(subjects.indexOf(QStringLiteral("B"))), QStringLiteral("Multi-day event"));
         EXPECT_EQ(times.value(subjects.indexOf(QStringLiteral("C"))), Format(QStringLiteral("%0:s - %1:s"), {TDateUtils::FormatShortTime(At(5, 5, 9)),
                                                                           TDateUtils::FormatShortTime(At(5, 5, 10, 30))}));
     }},
    {"ALocationFollowsTheSubject",
     [] {
         // The location is written straight into the event table after the save, and the page
         // reads it when it is built.
         const int lunch = TodayFormTest::NewEvent(QStringLiteral("Lunch"), At(5, 5, 12), At(5, 5, 13))->GetKey();
         TodayFormTest::Exec(QStringLiteral("UPDATE T_Event SET C_Location = 'Harbour Cafe' WHERE C_ID = %1").arg(lunch));
         // Call has no location, so its text is expected to be the subject alone; Lunch, at 12:00,
         // is expected to sort before Call at 14:00.
         TodayFormTest::NewEvent(QStringLiteral("Call"), At(5, 5, 14), At(5, 5, 15));
     },
     [](TTodayForm *APage) {
         TTodayEventViewFrame *events = APage->EventViewFrame();
         EXPECT_EQ(TodayFormTest::Texts(events, events->grdInfoMainViewC_Content),
                   (QStringList{"Lunch (Harbour Cafe)", "Call"}));
     }},
    {"TheSplitterStoresItsShareAndTheNextResizeAppliesIt",
     [] {},
     [](TTodayForm *APage) {
         QSplitter *splitter = APage->spltrTask;
         // The splitter is given a known width of 1000 so that the share can be worked out: sizes
         // of 300 and 1000 minus 300 minus the handle width make the first pane 300 of 1000.
         splitter->resize(1000, splitter->height());
         const int handle = splitter->handleWidth();
         splitter->setSizes({300, 1000 - 300 - handle});
         // The moved handler stores the share, and the check expects 0.3, replacing the 0.6 that
         // SetUp stored.
         APage->spltrTaskMoved();
         EXPECT_NEAR(TOptions::Sole()->GetTodayEventWidthPercent(), 0.3, 0.001);
         // Resizing the page must apply the stored share again: a splitter 1200 wide, for example,
         // gives an event panel of trunc(1200 * 0.3) = 360.
         APage->resize(1200, 600);
         QApplication::processEvents();
         EXPECT_EQ(APage->pnlEvent->width(), static_cast<int>(std::trunc(splitter->width() * 0.3)));
     }},
    {"TheHotRowOfEachGridIsDrawnUnderlined",
     [] {
         TodayFormTest::NewEvent(QStringLiteral("Standup"), At(5, 5, 9), At(5, 5, 10));
         TodayFormTest::NewEvent(QStringLiteral("Review"), At(5, 5, 11), At(5, 5, 12));
         TodayFormTest::NewTask(QStringLiteral("Report"), At(5, 5), At(5, 5), tsNotStarted);
         // The completed task still appears in the Today task list, which is why each pane is
         // expected to hold two records.
         TodayFormTest::NewTask(QStringLiteral("Invoice"), At(5, 5), At(5, 5), tsCompleted);
     },
     [](TTodayForm *APage) {
         TTodayEventViewFrame *events = APage->EventViewFrame();
         TTodayTaskViewFrame *tasks = APage->TaskViewFrame();
         ASSERT_EQ(tasks->GetGridViewType(), gvtTable);
         // Pairs each pane with its subject column, so that the same hover checks run on the event
         // grid and on the task grid.
         const std::pair<TTodayEventTaskViewBaseFrame *, TcxCustomGridTableItem *> panes[] = {
             {events, events->grdInfoMainViewC_Content}, {tasks, tasks->grdInfoMainViewC_Content}};
         for (const auto &[frame, subject] : panes) {
             SCOPED_TRACE(frame->objectName().toStdString());
             TcxGridTableView *view = frame->grdInfoMainView;
             ASSERT_EQ(view->RecordCount(), 2);
             const std::map<int, bool> drawn =
                 TodayFormTest::UnderlinedRecords(view, [&] { TodayFormTest::HoverRecord(frame, 1, subject); });
             EXPECT_EQ(view->SelectedRecordIndexes(), QList<int>{1});
             EXPECT_EQ(drawn, (std::map<int, bool>{{0, false}, {1, true}}));
             // The mouse gone: nothing selected, nothing underlined.
             frame->grdInfoMainViewMouseLeave();
             const QModelIndex cell = view->SiteIndex(1, view->Model()->ColumnOf(subject));
             EXPECT_FALSE(cell.data(Qt::FontRole).value<QFont>().underline());
         }
     }},
    {"TheHotNodeOfTheTreeIsDrawnUnderlined",
     [] {
         TodayFormTest::Options()->SetTodayTaskGridViewType(gvtTree);
         TodayFormTest::NewTask(QStringLiteral("Report"), At(5, 5), At(5, 5), tsNotStarted);
         TodayFormTest::NewTask(QStringLiteral("Invoice"), At(5, 5), At(5, 5), tsCompleted);
     },
     [](TTodayForm *APage) {
         TTodayTaskViewFrame *tasks = APage->TaskViewFrame();
         ASSERT_EQ(tasks->GetGridViewType(), gvtTree);
         TkwDBTreeList *tree = tasks->tlList;
         ASSERT_EQ(tree->Count(), 2);
         std::map<TcxTreeListNode *, bool> drawn;
         // Unlike the grid helper, this hook calls the old handler first; AOption is a mutable
         // reference, so the underline recorded is the one left after that handler has run.
         const TkwTreeListCustomDrawCellEvent old = tree->OnCustomDrawDataCell;
         tree->OnCustomDrawDataCell = [&drawn, old](TkwDBTreeList *ASender, QPainter *APainter,
                                                    QStyleOptionViewItem &AOption, TcxTreeListNode *ANode,
                                                    TcxTreeListColumn *AColumn) {
             const bool painted = old && old(ASender, APainter, AOption, ANode, AColumn);
             drawn[ANode] = AOption.font.underline();
             return painted;
         };
         TcxTreeListNode *hot = tree->Items(1);
         const QRect line = tree->NodeLineRect(hot);
         // The point is 4 pixels inside the right end of the node's line, which is on its cells
         // and well away from the expand button at the left.
         tasks->tlListMouseMove(QPoint(line.right() - 4, line.center().y()));
         ASSERT_TRUE(tree->NodeSelected(hot));
         // Grabbing the viewport forces a paint through the hook.
         tree->viewport()->grab();
         EXPECT_EQ(drawn, (std::map<TcxTreeListNode *, bool>{{tree->Items(0), false}, {hot, true}}));
         // Selected by other means than the mouse: not underlined.
         tasks->tlListMouseLeave();
         // A node selected through the tree and not under the mouse must not be drawn underlined.
         tree->SetNodeSelected(tree->Items(0), true);
         drawn.clear();
         tree->viewport()->grab();
         EXPECT_FALSE(drawn[tree->Items(0)]);
         // The original draw handler is put back, so the hook's reference to the local map does
         // not outlive this check.
         tree->OnCustomDrawDataCell = old;
     }},
    {"ALanguageChangeGivesTheTreeTheGridsCaptions",
     [] { TodayFormTest::Options()->SetTodayTaskGridViewType(gvtTree); },
     [](TTodayForm *APage) {
         TTodayTaskViewFrame *tasks = APage->TaskViewFrame();
         // The tree column is found by its field name, and its caption starts out as the grid's
         // English caption.
         TcxTreeListColumn *subject = TkwCxGridUtils::GetColumnByFieldName(tasks->tlList, QStringLiteral("C_Content"));
         ASSERT_NE(subject, nullptr);
         EXPECT_EQ(subject->Caption(), QStringLiteral("Subject"));
         // As the language switch translates the grid.
         tasks->grdInfoMainViewC_Content->SetCaption(QStringLiteral("Sujet"));
         tasks->grdInfoMainViewC_EndTime->SetCaption(QStringLiteral("Echeance"));
         // After the grid columns are renamed, the language change is expected to copy each grid
         // caption onto the tree column with the same field name, here C_Content and C_EndTime.
         APage->AppLanguageChanged();
         EXPECT_EQ(subject->Caption(), QStringLiteral("Sujet"));
         EXPECT_EQ(TkwCxGridUtils::GetColumnByFieldName(tasks->tlList, QStringLiteral("C_EndTime"))->Caption(),
                   QStringLiteral("Echeance"));
     }},
    {"MarkCompleteLeavesACompletedTaskAndTheTickReopensIt",
     [] {
         TodayFormTest::NewTask(QStringLiteral("Done"), At(5, 5), At(5, 5), tsCompleted);
         TodayFormTest::NewTask(QStringLiteral("Open"), At(5, 5), At(5, 5), tsInProgress);
     },
     [](TTodayForm *APage) {
         TTodayTaskViewFrame *tasks = APage->TaskViewFrame();
         ASSERT_EQ(tasks->GetGridViewType(), gvtTable);
         TcxGridTableView *view = tasks->grdInfoMainView;
         ASSERT_EQ(view->RecordCount(), 2);
         QList<int> ids;
         // The row order of the two tasks is not assumed: their IDs are read from the grid and
         // their saved states decide which one is done.
         for (int i = 0; i < 2; ++i)
             ids << view->RecordValue(i, tasks->grdInfoMainViewC_ID).toInt();
         const int done = TodayFormTest::StoredState(ids.at(0)) == tsCompleted ? ids.at(0) : ids.at(1);
         const int open = done == ids.at(0) ? ids.at(1) : ids.at(0);
         // Clears the selection and then selects every record whose ID column matches AID.
         const auto select = [view, tasks](int AID) {
             view->ClearSelection();
             for (int i = 0; i < view->RecordCount(); ++i)
                 if (view->RecordValue(i, tasks->grdInfoMainViewC_ID).toInt() == AID)
                     view->SelectRecord(i);
         };
         select(done);
         // Opening the popup updates the action for the current selection, so it is expected to be
         // disabled for a task that is already completed.
         tasks->pmGridPopup();
         EXPECT_FALSE(tasks->actMarkAsCompleted->isEnabled());
         // Running the action anyway leaves the completed task completed.
         tasks->actMarkAsCompletedExecute();
         EXPECT_EQ(TodayFormTest::StoredState(done), tsCompleted);
         select(open);
         tasks->pmGridPopup();
         EXPECT_TRUE(tasks->actMarkAsCompleted->isEnabled());
         tasks->actMarkAsCompletedExecute();
         EXPECT_EQ(TodayFormTest::StoredState(open), tsCompleted);
         // Toggling a completed task is expected to store tsNotStarted rather than any earlier
         // state, and toggling it again completes it once more.
         tasks->ToggleTaskCompleted(done);
         EXPECT_EQ(TodayFormTest::StoredState(done), tsNotStarted);
         tasks->ToggleTaskCompleted(done);
         EXPECT_EQ(TodayFormTest::StoredState(done), tsCompleted);
     }},
    {"TheTreesExpandButtonDoesNotOpenTheTask",
     [] {
         TodayFormTest::Options()->SetTodayTaskGridViewType(gvtTree);
         const int parent = TodayFormTest::NewTask(QStringLiteral("Parent"), At(5, 5), At(5, 5), tsNotStarted);
         // The child sits beneath the parent, so the tree is expected to show a count of one at
         // its top level.
         TodayFormTest::NewTask(QStringLiteral("Child"), At(5, 5), At(5, 5), tsNotStarted, parent);
     },
     [](TTodayForm *APage) {
         TTodayTaskViewFrame *tasks = APage->TaskViewFrame();
         ASSERT_EQ(tasks->GetGridViewType(), gvtTree);
         TkwDBTreeList *tree = tasks->tlList;
         ASSERT_EQ(tree->Count(), 1);
         TcxTreeListNode *parent = tree->Items(0);
         const QRect line = tree->NodeLineRect(parent);
         // The rectangle of the cell near the right end of the line, whose centre is a click on
         // the task's text.
         const QRect text = tree->visualRect(tree->indexAt(QPoint(line.right() - 4, line.center().y())));
         // Left of the node's cells: the expand button.
         tasks->tlListClick(QPoint(tree->visualRect(tree->model()->index(0, tree->TreeColumn())).left() - 6,
                                   line.center().y()));
         EXPECT_TRUE(TodayFormTest::OpenEditors<TEditTaskForm>().isEmpty());
         tasks->tlListClick(text.center());
         EXPECT_EQ(TodayFormTest::OpenEditors<TEditTaskForm>().size(), 1);
         // Expand All and Collapse All are offered only for nested tasks.
         tasks->pmGridPopup();
         EXPECT_TRUE(tasks->actExpandAll->isVisible());
         tasks->actExpandAll->trigger();
         EXPECT_TRUE(tree->NodeExpanded(parent));
         tasks->actCollapseAll->trigger();
         EXPECT_FALSE(tree->NodeExpanded(parent));
     }},
    {"PrintingTheTasksOfATreePrintsTheTree",
     [] { TodayFormTest::Options()->SetTodayTaskGridViewType(gvtTree); },
     [](TTodayForm *APage) {
         TDialogScript script;
         // Each step runs on the dialog the page opens; choosing tasks while the tree view is in
         // use must return the tree itself as the thing to print.
         script.Steps = [](QDialog *ADialog) {
             auto *form = qobject_cast<TSelectEventOrTaskTypeForm *>(ADialog);
             ASSERT_NE(form, nullptr);
             form->rbPrintTask->setChecked(true);
             form->btnOk->click();
         };
         EXPECT_EQ(APage->GetComponentToPrint(false), APage->TaskViewFrame()->tlList);
         // Confirming the dialog's default choice returns the event grid.
         script.Steps = [](QDialog *ADialog) { qobject_cast<TSelectEventOrTaskTypeForm *>(ADialog)->btnOk->click(); };
         EXPECT_EQ(APage->GetComponentToPrint(true), APage->EventViewFrame()->grdInfo);
         // A cancelled choice returns nothing to print.
         script.Steps = [](QDialog *ADialog) { ADialog->reject(); };
         EXPECT_EQ(APage->GetComponentToPrint(false), nullptr);
     }},
};

// Each case's Name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Cases, TodayFormCaseTest, testing::ValuesIn(TodayCases),
                         [](const testing::TestParamInfo<TTodayCase> &AInfo) { return std::string(AInfo.param.Name); });

// Events at wall-clock times the zone skips or repeats fall into their own
// day's group, in calendar order, with their own times; a task due on a day
// whose midnight the zone skips sorts by that day in the task tree.
TEST_F(TodayFormTest, WallTimesTheZoneSkipsOrRepeatsFallIntoTheirDay)
{
    Options()->SetTodayTaskGridViewType(gvtTree);
    // Each wall-time case comes with its own zone and its own date and time; everything created in
    // an iteration is removed at the end of it.
    for (const TWallTimeCase &c : WallTimeCases) {
        SCOPED_TRACE(c.Name);
        // The zone stays in force until the end of the iteration.
        TScopedTimeZone zone(c.Zone);
        const TDateTime day = TDateTimeConv::EncodeDate(c.Year, c.Month, c.Day);
        const TDateTime start = day + TDateTimeConv::EncodeTime(c.Hour, c.Minute, 0, 0);
        // TDateTime counts in days, so one hour is 1/24.
        const TDateTime hour = 1.0 / 24.0;
        // Noon on the day before makes the case's day "tomorrow" and the day after it the third
        // shown day; today has no events, so only two groups are expected.
        SetNow(day - 1 + 0.5);
        NewEvent(QStringLiteral("Timed"), start, start + hour);
        NewEvent(QStringLiteral("Whole day"), day, day + 1, [](TEvent &AEvent) { AEvent.SetWholeDayFlag(true); });
        NewEvent(QStringLiteral("Next day"), day + 1 + 9 * hour, day + 1 + 10 * hour);
        // All three tasks start on the day before, so only their due dates, a day apart each,
        // decide the expected order in the tree.
        NewTask(QStringLiteral("Due the day after"), day - 1, day + 1, tsNotStarted);
        NewTask(QStringLiteral("Due that day"), day - 1, day, tsNotStarted);
        NewTask(QStringLiteral("Due the day before"), day - 1, day - 1, tsNotStarted);
        TTodayForm *page = NewPage();

        TTodayEventViewFrame *events = page->EventViewFrame();
        // Works like DayGroup, but for any date rather than a day in May 2026.
        const auto group = [](const QString &AText, TDateTime ADay) {
            return Format(TVxRSStore::Sole()->DateStrWithWeekNameFmt(),
                          {AText, TDateFormatSettings::System().LongDayName(TDateTimeConv::ToQDate(ADay).dayOfWeek())});
        };
        EXPECT_EQ(events->grdInfoMainView->GroupTexts(),
                  (QStringList{group(TVxRSStore::Sole()->Tomorrow(), day),
                               group(TEventTimeTexts::ShortDateText(day + 1), day + 1)}));
        const QStringList subjects = Texts(events, events->grdInfoMainViewC_Content);
        const QStringList times = Texts(events, events->grdInfoMainViewC_StartTime);
        ASSERT_EQ(subjects.size(), 3);
        EXPECT_EQ(subjects.last(), QStringLiteral("Next day"));
        EXPECT_EQ(times.at(subjects.indexOf(QStringLiteral("Timed"))),
                  Format(TVxRSStore::Sole()->StartTimeEndTimeFmt(),
                         {TDateUtils::FormatShortTime(start), TDateUtils::FormatShortTime(start + hour)}));
        EXPECT_EQ(times.at(subjects.indexOf(QStringLiteral("Whole day"))), TVxRSStore::Sole()->WholeDayEvent());

        TkwDBTreeList *tree = page->TaskViewFrame()->tlList;
        TcxTreeListColumn *subject = TkwCxGridUtils::GetColumnByFieldName(tree, QStringLiteral("C_Content"));
        ASSERT_NE(subject, nullptr);
        QStringList order;
        for (int i = 0; i < tree->Count(); ++i)
            order << tree->Items(i)->Values(subject).toString();
        EXPECT_EQ(order, (QStringList{"Due the day before", "Due that day", "Due the day after"}));
        // A screenshot is saved only when the environment variable names a folder.
        if (const QString folder = qEnvironmentVariable("QAB_GRAB_DIR"); !folder.isEmpty())
            page->grab().save(folder + QStringLiteral("/TodayWallTimes_%1.png").arg(QLatin1String(c.Name)));
        // The page is destroyed before its rows are deleted, then both tables are emptied so the
        // next case starts with no data.
        FPage.reset();
        Exec(QStringLiteral("DELETE FROM T_Event"));
        Exec(QStringLiteral("DELETE FROM T_Task"));
    }
}

TEST_F(TodayFormTest, TheSplitterTakesTheThemesColourAndFollowsASkinChange)
{
    // handle(1) is the handle between the two panes; its colour is sampled at the centre of a
    // grabbed image of it.
    const auto handleColour = [](QSplitter *ASplitter) {
        QSplitterHandle *handle = ASplitter->handle(1);
        return handle->grab().toImage().pixelColor(handle->rect().center());
    };
    // The provider is registered before the page is created, so the page takes the chosen colour
    // when it is built.
    TSplitterColors colors(QColor(0x20, 0x60, 0xA0));
    TTodayForm *page = NewPage();
    EXPECT_EQ(handleColour(page->spltrTask), QColor(0x20, 0x60, 0xA0));
    colors.Splitter = QColor(0xC0, 0x40, 0x20);
    // Only the provider's field changes; the skin-changed event is what must make the page repaint
    // the handle in the new colour.
    TkwSkinChangedEvent::SendTo(page);
    EXPECT_EQ(handleColour(page->spltrTask), QColor(0xC0, 0x40, 0x20));
}

TEST_F(TodayFormTest, AChangedOccurrenceMovedTo1500OpensItsOwnCopy)
{
    // Daily at 09:00 since last week; tomorrow's occurrence moved to 15:00.
    std::unique_ptr<TEvent> daily = NewDailyEvent(QStringLiteral("Stand-up"), At(4, 28, 9), At(4, 28, 9, 30));
    // Creates the changed occurrence for the slot at 09:00 on the 6th, and then moves it to 15:00
    // to 15:30 under a new subject.
    TEventItem *moved = daily->EditSpecialItem(At(5, 6, 9));
    moved->SetStartTime(At(5, 6, 15));
    moved->SetEndTime(At(5, 6, 15, 30));
    moved->SetContent(QStringLiteral("Stand-up (moved)"));
    daily->Save();
    const int eventID = daily->GetKey();

    TTodayForm *page = NewPage();
    TTodayEventViewFrame *events = page->EventViewFrame();
    TcxGridTableView *view = events->grdInfoMainView;
    int movedRow = -1;
    // The moved row is found by its shown start of 15:00 on the 6th; if no such row exists it
    // stays at -1 and the assertion stops the test.
    for (int i = 0; i < view->RecordCount(); ++i)
        if (TEventTimeTexts::DateTimeOf(view->RecordValue(i, events->grdInfoMainViewC_StartTime)) == At(5, 6, 15))
            movedRow = i;
    ASSERT_GE(movedRow, 0);
    // The shown start of the moved row is expected to map back to its scheduled slot at 09:00,
    // while an unchanged occurrence maps to its own start.
    EXPECT_EQ(TTodayEventViewFrame::OccurrenceScheduledTime(eventID, At(5, 6, 15)), At(5, 6, 9));
    EXPECT_EQ(TTodayEventViewFrame::OccurrenceScheduledTime(eventID, At(5, 7, 9)), At(5, 7, 9));

    TDialogScript script;
    QString asked;
    // Records which dialog class was shown, picks the single-occurrence choice when that button
    // exists, and accepts.
    script.Steps = [&asked](QDialog *ADialog) {
        asked = QString::fromLatin1(ADialog->metaObject()->className());
        if (auto *item = ADialog->findChild<QRadioButton *>(QStringLiteral("rbEditEventItem")))
            item->setChecked(true);
        ADialog->accept();
    };
    view->ClearSelection();
    view->SelectRecord(movedRow);
    events->OpenRecordOfRow(movedRow);
    EXPECT_EQ(asked, QStringLiteral("TQueryEditEventKindForm"));
    const QList<TEditEventForm *> editors = OpenEditors<TEditEventForm>();
    ASSERT_EQ(editors.size(), 1);
    // The editor is expected to be tied to the scheduled slot at 09:00 rather than to the shown
    // 15:00.
    EXPECT_EQ(editors.first()->ScheduledTime(), At(5, 6, 9));
    // The editor made no second changed copy.
    EXPECT_EQ(Stored(eventID)->GetSpecialItems()->GetCount(), 1);

    // Cancel opens nothing.
    CloseEditors();
    // Rejecting the question must leave no editor open.
    script.Steps = [](QDialog *ADialog) { ADialog->reject(); };
    events->OpenRecordOfRow(movedRow);
    EXPECT_TRUE(OpenEditors<TEditEventForm>().isEmpty());
}

// --- The print and export choice

struct TChoiceCase
{
    const char *Name;
    // Decides the dialog's title, which buttons are shown and which one starts checked.
    TReasonForSelectEventOrTaskType Reason;
    const char *Caption;
    bool PrintButtons;
    const char *Pick;   // the button chosen before OK; nullptr: Cancel
    // The value Execute is expected to return, with eottNone for a cancelled dialog.
    TEventOrTaskType Answer;
};

class SelectEventOrTaskTypeTest : public TodayFormTest, public testing::WithParamInterface<TChoiceCase>
{
};

TEST_P(SelectEventOrTaskTypeTest, TheReasonGivesTheButtonsCaptionAndAnswer)
{
    const TChoiceCase &param = GetParam();
    TDialogScript script;
    script.Steps = [&param](QDialog *ADialog) {
        auto *form = qobject_cast<TSelectEventOrTaskTypeForm *>(ADialog);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QLatin1String(param.Caption));
        EXPECT_EQ(form->rbPrintEvent->isVisible(), param.PrintButtons);
        EXPECT_EQ(form->rbPrintTask->isVisible(), param.PrintButtons);
        EXPECT_EQ(form->rbExportEvent->isVisible(), !param.PrintButtons);
        EXPECT_EQ(form->rbExportTask->isVisible(), !param.PrintButtons);
        // The first button of the shown pair, events, is expected to start checked.
        EXPECT_TRUE((param.PrintButtons ? form->rbPrintEvent : form->rbExportEvent)->isChecked());
        EXPECT_TRUE(form->btnOk->isDefault());
        if (!param.Pick) {
            form->btnCancel->click();
            return;
        }
        // The button is looked up by its object name, so Pick must match the name of a button on
        // the form.
        form->findChild<QRadioButton *>(QLatin1String(param.Pick))->setChecked(true);
        form->btnOk->click();
    };
    EXPECT_EQ(TSelectEventOrTaskTypeForm::Execute(param.Reason), param.Answer);
    // The script must have seen exactly one dialog, so Execute asks only once.
    EXPECT_EQ(script.DialogCount, 1);
}

// Print and print preview show the print buttons, export shows the export buttons, and a cancel
// returns eottNone.
INSTANTIATE_TEST_SUITE_P(
    Reasons, SelectEventOrTaskTypeTest,
    testing::Values(TChoiceCase{"PrintEvents", rfseottPrint, "Print", true, "rbPrintEvent", eottEvent},
                    TChoiceCase{"PreviewTasks", rfseottPrintPreview, "Print Preview", true, "rbPrintTask", eottTask},
                    TChoiceCase{"ExportEvents", rfseottExport, "Export", false, "rbExportEvent", eottEvent},
                    TChoiceCase{"ExportTasks", rfseottExport, "Export", false, "rbExportTask", eottTask},
                    TChoiceCase{"Cancelled", rfseottPrint, "Print", true, nullptr, eottNone}),
    [](const testing::TestParamInfo<TChoiceCase> &AInfo) { return std::string(AInfo.param.Name); });

} // namespace EventListFixture
