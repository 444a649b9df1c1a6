/*
 * Tests the event list's controller over a grid that shows the list: how it opens and deletes the
 * selected events and which questions it asks on the way. A test editor registered for events
 * records each open as the key plus the occurrence time. TQuestionScript supplies the scripted
 * answers from Answers and collects what was asked in Asked; a question asked after the answers
 * run out is treated as cancelled. Each case then checks the questions asked, what was opened, and
 * what was binned, removed or stored.
 */
#include "tests/calendarui/eventlist/EventListFixture.h"
#include "tests/calendarui/QuestionScript.h"

#include "calendar/events/DeletedEventItems.h"
#include "calendarui/eventeditors/QueryEventKindForm.h"
#include "calendarui/eventlist/EventViewController.h"
#include "editors/EditInfoBaseForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "foundation/options/Options.h"
#include "platform/dataset/DataSource.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <deque>

namespace EventViewControllerTest {

using namespace EventListFixture;

// What the event editor was opened with: "<key> <extra data>", the extra
// data as "yyyy-MM-dd hh:mm" or "-".
QStringList &Opened()
{
    // A function-local static, so every editor instance appends to the same list. SetUp clears it
    // before each test.
    static QStringList opened;
    return opened;
}

// Stands in for the event editor: keeps what it is opened with.
class TOpenedEventForm : public TEditInfoBaseForm
{
public:
    // A plain child widget gives the base form an editor widget, without any real event editing
    // controls.
    explicit TOpenedEventForm(QWidget *AOwner) : TEditInfoBaseForm(AOwner) { SetEditorWidget(new QWidget(this)); }
    static const TInfoObjectClass &InfoClass() { return *InfoClassOf<TEvent>(); }
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }

protected:
    void LoadInfo(int AFolderID, int AInfoID, const TInitNewInfoObjectProc &AInit, const QVariant &AExtData) override
    {
        // The base form loads first, so the form holds the event before the open is recorded. The
        // extra data is read as a TDateTime double; an opened Weekly occurrence is recorded as
        // "<key> 2026-03-18 09:00".
        TEditInfoBaseForm::LoadInfo(AFolderID, AInfoID, AInit, AExtData);
        Opened().append(QStringLiteral("%1 %2").arg(AInfoID).arg(
            AExtData.isValid() ? AsQt(AExtData.toDouble()).toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                               : QStringLiteral("-")));
    }
};

// Now is Sunday 15 March 2026, noon: the list's reference time is that day's
// midnight. "Weekly" falls on Wednesdays from 4 March, so its occurrence in
// the list is 18 March; "Ended" ran daily from 1 to 10 March, so the list
// means its last occurrence; "Once" is on 20 March.
class EventViewControllerTest : public EventListFileTest
{
protected:
    void SetUp() override
    {
        EventListFileTest::SetUp();
        // With this form registered for events, EditInfo opens it, so the test sees exactly what
        // each open was given.
        TEditInfoBaseForm::RegisterEditInfoForm<TOpenedEventForm>();
        TEventViewController::Register();
        // Each test starts from the same action-confirmation settings whatever an earlier test
        // did.
        TOptions::Sole()->RecoverAllActionConfirmation();
        Opened().clear();
        // The series starts on Wednesday 4 March and runs 09:00 to 10:00. Only the key is kept;
        // the event object is freed at the end of the statement.
        Weekly = NewEvent(QStringLiteral("Weekly"), At(3, 4, 9), At(3, 4, 10), [](TEvent &AEvent) {
                     AEvent.SetRecurrencePattern(rpWeekly);
                     AEvent.SetRecurrenceFrequency(1);
                     AEvent.SetWeeklyPattern(TDaysOfWeek{3});
                     AEvent.SetRecurrenceStartDate(At(3, 4));
                 })->GetKey();
        // The range ends on 10 March, so by 15 March every occurrence of Ended already lies in the
        // past.
        Ended = NewDailyEvent(QStringLiteral("Ended"), At(3, 1, 9), At(3, 1, 10), 1, [](TEvent &AEvent) {
                    AEvent.SetRecurrenceRangeType(rrtEndByDate);
                    AEvent.SetRecurrenceEndDate(At(3, 10));
                })->GetKey();
        Once = NewEvent(QStringLiteral("Once"), At(3, 20, 9), At(3, 20, 10))->GetKey();
    }
    void TearDown() override
    {
        // The controller, grid and source are released before the editors close. Posted deferred
        // deletes are then processed, so no editor outlives its class registration. The base
        // tear-down drops FList last.
        FController.reset();
        FGrid.reset();
        FSource.reset();
        TEditInfoFormRegistry::Sole()->CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TEditInfoBaseForm::UnRegisterEditInfoForm(TOpenedEventForm::InfoClass());
        TEventViewController::UnRegister();
        EventListFileTest::TearDown();
    }

    // The list (ARecycleBin: the recycle bin's) in a grid, with the
    // registered controller over them.
    TEventViewController *Controller(bool ARecycleBin = false)
    {
        // Same release order as TearDown. FView is created with the grid as its owner and is not
        // freed separately.
        FController.reset();
        FGrid.reset();
        FSource.reset();
        std::unique_ptr<TInfoViewDataSet> list =
            TInfoViewDataSet::GetInfoViewDataSetClass(EventClass())
                .CreateForSelection(EventClass(), NullID, !ARecycleBin, ARecycleBin, QStringLiteral("C_StartTime"),
                                    false, {});
        // The list replaces the fixture's FList, so the Row and Rows helpers see the list the
        // controller works on.
        FList.reset(dynamic_cast<TEventViewDataSet *>(list.release()));
        FSource = std::make_unique<TDataSource>(FList->DataSet());
        FGrid = std::make_unique<TcxGrid>();
        FView = new TcxGridTableView(FGrid.get(), QStringLiteral("grdListMainView"));
        // With C_ID as the key field, RecordKey returns the event key that Select compares
        // against. Multi-select allows the tests that select several rows.
        FView->SetKeyFieldNames(QStringLiteral("C_ID"));
        FView->SetMultiSelect(true);
        FView->CreateColumn(QStringLiteral("grdListMainViewC_Subject"))->SetFieldName(QStringLiteral("C_Subject"));
        FGrid->CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(FView);
        FView->SetDataSource(FSource.get());
        // CreateInfoViewController picks the controller registered for events. If another type
        // comes back, the dynamic_cast yields null, which the first test asserts against.
        FController = TInfoViewController::CreateInfoViewController(EventClass(), FList.get());
        FController->SetGridView(FView);
        return dynamic_cast<TEventViewController *>(FController.get());
    }

    // Only these rows selected, the first of them focused.
    void Select(const QList<int> &AKeys)
    {
        // Focus goes to the first key in AKeys, wherever that row sits in the grid. Keys the view
        // does not show are skipped.
        FView->ClearSelection();
        bool first = true;
        for (int key : AKeys)
            for (int i = 0; i < FView->RecordCount(); ++i)
                if (FView->RecordKey(i).toInt() == key) {
                    if (first)
                        FView->SetFocusedRecordIndex(i);
                    first = false;
                    FView->SelectRecord(i);
                }
    }

    static bool Binned(int AKey)
    {
        // C_DeletedFlag equal to 1 means the event is in the recycle bin. A row that no longer
        // exists gives false.
        return Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Event WHERE C_ID = %1").arg(AKey)).toInt() == 1;
    }
    static bool Exists(int AKey)
    {
        // True only when exactly one row has the key. It is false once the event has been deleted
        // for good.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Event WHERE C_ID = %1").arg(AKey)).toInt() == 1;
    }
    // The stored event's deleted occurrences, "MM-dd hh:mm" each.
    static QStringList DeletedOccurrences(int AKey)
    {
        QStringList texts;
        std::unique_ptr<TEvent> event = Stored(AKey);
        // A key no longer in the file loads as a new event, so it has no deleted occurrences.
        if (event->IsNew())
            return texts;
        const TDeletedEventItems *items = event->GetDeletedItems();
        for (int i = 0; i < items->GetCount(); ++i)
            texts.append(AsQt(items->GetItem(i)).toString(QStringLiteral("MM-dd hh:mm")));
        return texts;
    }

    // Keys of the three events stored in SetUp.
    int Weekly = NullID;
    int Ended = NullID;
    int Once = NullID;
    std::unique_ptr<TDataSource> FSource;
    std::unique_ptr<TcxGrid> FGrid;
    TcxGridTableView *FView = nullptr;
    std::unique_ptr<TInfoViewController> FController;
};

TEST_F(EventViewControllerTest, IsTheEventTypesControllerAndCountsFromTheListsTime)
{
    TEventViewController *controller = Controller();
    ASSERT_NE(controller, nullptr);
    Select({Weekly});
    // Three rows, one for each event from SetUp. Each recurring event shows a single row.
    EXPECT_EQ(FView->RecordCount(), 3);
    EXPECT_EQ(controller->GetSelectedRecordCount(), 1);
    EXPECT_TRUE(controller->SelectedFocusedRecordOnly());
    // The list's midnight is used rather than the clock's noon.
    EXPECT_EQ(AsQt(controller->ReferenceTime()), AsQt(At(3, 15)));
    // Without a list: the clock.
    TEventViewController bare(nullptr);
    // Without a list, the full clock time is used, hour included.
    EXPECT_EQ(AsQt(bare.ReferenceTime()), AsQt(At(3, 15, 12)));
}

// Opening the focused event with the answers given.
struct TEditCase
{
    const char *Name;
    const char *Event;
    // Given to the script in this order; a question asked when none are left is cancelled.
    QStringList Answers;
    QStringList Asked;   // the questions, "<caption>: <name>"
    const char *Opened;  // "-": the series; "": nothing; else the occurrence
};

class EventViewControllerEdit : public EventViewControllerTest, public ::testing::WithParamInterface<TEditCase>
{
};

TEST_P(EventViewControllerEdit, OpensTheOccurrenceOrTheSeries)
{
    const TEditCase &c = GetParam();
    // Any name other than Weekly or Ended means Once.
    const int key = QString::fromLatin1(c.Event) == QLatin1String("Weekly")  ? Weekly
                    : QString::fromLatin1(c.Event) == QLatin1String("Ended") ? Ended
                                                                             : Once;
    TEventViewController *controller = Controller();
    Select({key});
    TQuestionScript questions;
    questions.Answers = {c.Answers.begin(), c.Answers.end()};
    controller->EditInfo(NullID);
    EXPECT_EQ(questions.Asked, c.Asked);
    const QString opened = QString::fromLatin1(c.Opened);
    // An empty Opened string in the case means no open was expected. Otherwise exactly one open is
    // expected, of this key.
    EXPECT_EQ(Opened(), opened.isEmpty() ? QStringList() : QStringList({QStringLiteral("%1 %2").arg(key).arg(opened)}));
}

// Weekly's first occurrence on or after the midnight of 15 March is Wednesday 18 March at 09:00.
// Ended has none after that midnight, so its last occurrence is used: 10 March at 09:00. A one-off
// event is opened as itself without any question.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventViewControllerEdit,
    ::testing::Values(
        TEditCase{"OneOffWithoutQuestion", "Once", {}, {}, "-"},
        TEditCase{"OccurrenceOnOrAfterToday",
                  "Weekly",
                  {QStringLiteral("rbEditEventItem")},
                  {QStringLiteral("Open Recurring Item: Weekly")},
                  "2026-03-18 09:00"},
        TEditCase{"Series", "Weekly", {QStringLiteral("rbEditEvent")}, {QStringLiteral("Open Recurring Item: Weekly")}, "-"},
        TEditCase{"Cancelled", "Weekly", {}, {QStringLiteral("Open Recurring Item: Weekly")}, ""},
        TEditCase{"LastOccurrenceOfAnEndedSeries",
                  "Ended",
                  {QStringLiteral("rbEditEventItem")},
                  {QStringLiteral("Open Recurring Item: Ended")},
                  "2026-03-10 09:00"}),
    [](const ::testing::TestParamInfo<TEditCase> &AInfo) { return std::string(AInfo.param.Name); });

// Only the recurring event is asked about; the one-off one opens as itself. The opens are compared
// sorted because their order is not checked.
TEST_F(EventViewControllerTest, EditingSeveralAsksForEachRecurringOneAndKeepsTheCursor)
{
    TEventViewController *controller = Controller();
    Select({Once, Weekly});
    // The cursor is placed on Once beforehand, so the last check shows EditInfo leaves it there.
    ASSERT_TRUE(FList->LocateKey(Once));
    TQuestionScript questions;
    questions.Answers = {QStringLiteral("rbEditEventItem")};
    controller->EditInfo(NullID);
    EXPECT_EQ(questions.Asked, QStringList({QStringLiteral("Open Recurring Item: Weekly")}));
    QStringList opened = Opened();
    opened.sort();
    QStringList expected = {QStringLiteral("%1 -").arg(Once), QStringLiteral("%1 2026-03-18 09:00").arg(Weekly)};
    expected.sort();
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(FList->InfoObject()->GetKey(), Once);
}

// Deleting the focused event with the answers given.
struct TDeleteCase
{
    const char *Name;
    const char *Event;
    QStringList Answers;
    QStringList Asked;
    // Whether the event ends up in the recycle bin.
    bool Binned;
    QStringList Deleted;  // the stored event's deleted occurrences afterwards
};

class EventViewControllerDelete : public EventViewControllerTest, public ::testing::WithParamInterface<TDeleteCase>
{
};

TEST_P(EventViewControllerDelete, DeletesTheOccurrenceOrTheSeries)
{
    const TDeleteCase &c = GetParam();
    const int key = QString::fromLatin1(c.Event) == QLatin1String("Weekly")  ? Weekly
                    : QString::fromLatin1(c.Event) == QLatin1String("Ended") ? Ended
                                                                             : Once;
    TEventViewController *controller = Controller();
    Select({key});
    TQuestionScript questions;
    questions.Answers = {c.Answers.begin(), c.Answers.end()};
    controller->DeleteInfo();
    // Compared by containment, because the recorded question may carry text beyond the expected
    // part. The one-off event's question only has to mention "Once".
    ASSERT_EQ(questions.Asked.size(), c.Asked.size());
    for (int i = 0; i < c.Asked.size(); ++i)
        EXPECT_TRUE(questions.Asked.at(i).contains(c.Asked.at(i))) << questions.Asked.at(i).toStdString();
    EXPECT_EQ(Binned(key), c.Binned);
    EXPECT_EQ(DeletedOccurrences(key), c.Deleted);
    // The list follows: a binned event leaves it, an occurrence moves on.
    EXPECT_EQ(FList->LocateKey(key), !c.Binned);
}

// Deleting one Weekly occurrence records 18 March at 09:00 as deleted and keeps the series listed.
// For Ended, the last occurrence, 10 March, is recorded because none lie on or after today. A
// one-off event gets a yes/no question instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventViewControllerDelete,
    ::testing::Values(
        TDeleteCase{"ThisOccurrence",
                    "Weekly",
                    {QStringLiteral("rbDeleteEventItem")},
                    {QStringLiteral("Confirm Delete: Weekly")},
                    false,
                    {QStringLiteral("03-18 09:00")}},
        TDeleteCase{"TheSeries",
                    "Weekly",
                    {QStringLiteral("rbDeleteEvent")},
                    {QStringLiteral("Confirm Delete: Weekly")},
                    true,
                    {}},
        TDeleteCase{"QuestionCancelled", "Weekly", {}, {QStringLiteral("Confirm Delete: Weekly")}, false, {}},
        TDeleteCase{"LastOccurrenceWhenAllLieBefore",
                    "Ended",
                    {QStringLiteral("rbDeleteEventItem")},
                    {QStringLiteral("Confirm Delete: Ended")},
                    false,
                    {QStringLiteral("03-10 09:00")}},
        TDeleteCase{"OneOffConfirmed", "Once", {QStringLiteral("Yes")}, {QStringLiteral("Once")}, true, {}},
        TDeleteCase{"OneOffKept", "Once", {QStringLiteral("No")}, {QStringLiteral("Once")}, false, {}}),
    [](const ::testing::TestParamInfo<TDeleteCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST_F(EventViewControllerTest, DeletingSeveralAsksOnceThenTheOccurrenceQuestionForTheRecurringOne)
{
    // A second one-off event, so that three rows are selected.
    const int other = NewEvent(QStringLiteral("Other"), At(3, 21, 9), At(3, 21, 10))->GetKey();
    TEventViewController *controller = Controller();
    Select({Once, Weekly, other});
    TQuestionScript questions;
    // The general question, then a cancelled occurrence question: the
    // others still go.
    questions.Answers = {QStringLiteral("Yes")};
    controller->DeleteInfo();
    // The first question is the general one for all three rows; only the second one, about Weekly,
    // is checked.
    ASSERT_EQ(questions.Asked.size(), 2);
    EXPECT_EQ(questions.Asked.at(1), QStringLiteral("Confirm Delete: Weekly"));
    EXPECT_TRUE(Binned(Once));
    EXPECT_TRUE(Binned(other));
    EXPECT_FALSE(Binned(Weekly));
    EXPECT_TRUE(DeletedOccurrences(Weekly).isEmpty());
}

// An event open in its editor with unsaved changes, deleted from the list:
// the editor asks first when the event goes (Cancel keeps it and asks
// nothing more; Save stores the changes first), after the occurrence
// question for a series; deleting one occurrence leaves the editor alone.
TEST_F(EventViewControllerTest, DeletingAnEventLetsItsOpenEditorAskFirst)
{
    // The registry is registered as a service so the delete can find the open editor. The scope
    // guard unregisters it even when an assertion ends the test early.
    TService<IEditInfoFormRegistry>::Register(TEditInfoFormRegistry::Sole());
    const auto unregister = qScopeGuard([] { TService<IEditInfoFormRegistry>::Register(nullptr); });
    struct TCase
    {
        const char *Name;
        int Key;
        std::deque<QString> Answers;
        QStringList Asked;
        // "<stored subject> | binned or listed" afterwards.
        QString Stored;
    };
    // Each case runs in turn against the same file. Binned events stay binned, so cases on the
    // same key rely on the order given here.
    const TCase cases[] = {
        {"a one-off event, Cancel",
         Once,
         {QStringLiteral("Cancel")},
         {QStringLiteral("Do you want to save changes to 'Once changed'?")},
         QStringLiteral("Once | listed")},
        {"a one-off event, Save",
         Once,
         {QStringLiteral("Yes"), QStringLiteral("Yes")},
         {QStringLiteral("Do you want to save changes to 'Once changed'?"),
          QStringLiteral("Are you sure you want to delete 'Once changed'?")},
         QStringLiteral("Once changed | binned")},
        {"one occurrence of a series",
         Weekly,
         {QStringLiteral("rbDeleteEventItem")},
         {QStringLiteral("Confirm Delete: Weekly")},
         QStringLiteral("Weekly | listed")},
        {"a series, Don't Save",
         Weekly,
         {QStringLiteral("rbDeleteEvent"), QStringLiteral("No")},
         {QStringLiteral("Confirm Delete: Weekly"), QStringLiteral("Do you want to save changes to 'Weekly changed'?")},
         QStringLiteral("Weekly | binned")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TEditInfoBaseForm *editor = TEditInfoBaseForm::ExecuteForEdit(nullptr, EventClass(), c.Key, NullID);
        ASSERT_NE(editor, nullptr);
        auto *edited = static_cast<TEvent *>(editor->InfoObject());
        // Appending to the subject makes the editor modified. Its question then names the changed
        // subject, which stays unsaved unless it is answered with Save.
        edited->SetContent(edited->GetContent() + QStringLiteral(" changed"));
        ASSERT_TRUE(editor->IsModified());
        // A new controller and list each time, so the rows reflect what the previous case stored
        // or binned.
        TEventViewController *controller = Controller();
        Select({c.Key});
        TQuestionScript questions;
        questions.Answers = c.Answers;
        controller->DeleteInfo();
        EXPECT_EQ(questions.Asked, c.Asked);
        const QString stored =
            Scalar(QStringLiteral("SELECT C_Subject FROM T_Event WHERE C_ID = %1").arg(c.Key)).toString();
        EXPECT_EQ(stored + (Binned(c.Key) ? QStringLiteral(" | binned") : QStringLiteral(" | listed")), c.Stored);
        // Closing every editor lets the next case open a fresh one with no unsaved changes.
        TEditInfoFormRegistry::Sole()->CloseAll();
    }
}

TEST_F(EventViewControllerTest, InTheRecycleBinDeletingIsForGoodWithoutTheOccurrenceQuestion)
{
    // Delete bins both events, so the recycle bin list built next holds exactly these two.
    Stored(Weekly)->Delete();
    Stored(Once)->Delete();
    TEventViewController *controller = Controller(true);
    Select({Weekly, Once});
    TQuestionScript questions;
    questions.Answers = {QStringLiteral("Yes")};
    // In the recycle bin, one general question covers both events, and the recurring one is never
    // asked about occurrences.
    controller->DeleteInfo();
    ASSERT_EQ(questions.Asked.size(), 1);
    EXPECT_FALSE(questions.Asked.first().contains(QStringLiteral("Confirm Delete")));
    EXPECT_FALSE(Exists(Weekly));
    EXPECT_FALSE(Exists(Once));
    // Ended never went to the recycle bin, so deleting the bin's rows leaves it in place.
    EXPECT_TRUE(Exists(Ended));
}

} // namespace EventViewControllerTest
