// The calendar page's commands on its items, driven through the control's
// hooks and the page's actions over a real data file (now 15 March 2026,
// noon): deleting occurrences, series and one-off events, the page's own
// clipboard with pasted events re-timed to the selection, captions typed
// into items, and items dragged, resized or copied by a Ctrl-drag.
#include "tests/calendarui/eventlist/EventListFixture.h"

#include "calendarui/calendarview/CalendarClipboard.h"
#include "calendarui/calendarview/CalendarForm.h"
#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "calendarui/eventeditors/EditEventForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/KwDBEdit.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/widgets/UIUtils.h"
#include "persistence/domain/DomainClipboard.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerEvent.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/scheduler/SchedulerTypes.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "tests/calendarui/QuestionScript.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <deque>
#include <memory>

namespace EventListFixture {

// Fixture for the page's item commands: each test stores events in the data file first, then opens
// a page with NewPage. FPage owns that page. Tests that loop over cases reset FPage themselves
// before building new data.
class CalendarItemCommandsTest : public EventListFileTest
{
protected:
    void SetUp() override
    {
        EventListFileTest::SetUp();
        // The calendar clipboard is a single shared object that outlives each test, so it is
        // emptied here. Otherwise an event copied in one test would leave Paste enabled in the
        // next.
        TCalendarClipboard::Sole()->Clipboard()->ClearAll();
    }
    void TearDown() override
    {
        // The main form is cleared before the page is destroyed, so it never points at a deleted
        // page.
        TUIUtils::SetMainForm(nullptr);
        FPage.reset();
        EventListFileTest::TearDown();
    }

    // A shown page of the kind at 15 March.
    TCalendarForm *NewPage(TCalendarViewKind AKind = cvkMonth)
    {
        // The kind is stored in the file options before the form is built, so the new page opens
        // in that kind.
        TFileOptions::Sole()->GeneralFileOptionsObj()->SetCalendarViewKind(AKind);
        FPage.reset(CreateForm<TCalendarForm>(nullptr));
        // A fixed size keeps the view's layout the same from run to run.
        FPage->resize(1000, 700);
        FPage->show();
        // The page becomes the main form because its edit commands answer only in the active main
        // window.
        TUIUtils::SetMainForm(FPage.get());
        Activate();
        return FPage.get();
    }

    // The page's edit commands answer in the active main window only (a
    // question closed leaves no window active here).
    void Activate() const
    {
        QApplication::setActiveWindow(FPage.get());
        // Pending events are processed so the activation has taken effect before the next command
        // runs.
        QApplication::processEvents();
    }

    TcxScheduler *Scheduler() const { return FPage->Scheduler(); }
    TVxCxSchedulerStorage *Bridge() const { return FPage->VxCxSchedulerStorage(); }

    // The item of that caption on that day; nullptr without.
    TcxSchedulerEvent *Item(const QString &ACaption, TDateTime ADay) const
    {
        // TDateTime counts in days, so ADay + 1 is the next midnight. If several items share the
        // caption that day, the first one listed is returned.
        for (TcxSchedulerEvent *item : Scheduler()->VisibleEvents(ADay, ADay + 1))
            if (item->Caption() == ACaption)
                return item;
        return nullptr;
    }

    // "caption dd hh:mm-dd hh:mm" of every item of March, sorted.
    QStringList Items() const
    {
        QStringList result;
        // The range from 1 March to 1 April covers the whole month, e.g. "Dentist 16 10:00-16
        // 11:30".
        for (TcxSchedulerEvent *item : Scheduler()->VisibleEvents(At(3, 1), At(4, 1)))
            result << QStringLiteral("%1 %2-%3")
                          .arg(item->Caption(), AsQt(item->Start()).toString(QStringLiteral("dd hh:mm")),
                               AsQt(item->Finish()).toString(QStringLiteral("dd hh:mm")));
        // Sorting makes the list independent of the order in which the control lists its items.
        result.sort();
        return result;
    }

    static std::unique_ptr<TEvent> StandUp()
    {
        // A daily series at 09:00-09:30 with interval 1, from 14 March up to the end date of 18
        // March. This gives the five occurrences, 14th through 18th, that the deleting cases
        // expect.
        return NewDailyEvent(QStringLiteral("Stand-up"), At(3, 14, 9), At(3, 14, 9, 30), 1, [](TEvent &AEvent) {
            AEvent.SetRecurrenceRangeType(rrtEndByDate);
            AEvent.SetRecurrenceEndDate(At(3, 18));
        });
    }

    // Builds the result the control hands to OnEndDrag and OnEndSizing. ACopy stands for a
    // Ctrl-drag. AOverView false stands for a drop outside the view, and then no event lies under
    // the pointer either.
    static TcxSchedulerMoveResult Move(TcxSchedulerEvent *AItem, TDateTime AStart, TDateTime AFinish,
                                       bool ACopy = false, bool AOverView = true)
    {
        TcxSchedulerMoveResult result;
        result.Event = AItem;
        result.NewStart = AStart;
        result.NewFinish = AFinish;
        result.Copy = ACopy;
        result.OverView = AOverView;
        result.EventUnderPointer = AOverView ? AItem : nullptr;
        return result;
    }

    std::unique_ptr<TCalendarForm> FPage;
};

// --- Deleting

// Each case selects items, deletes them (action or Delete key) and answers
// the questions; exactly the chosen items leave, the events change to match
// and the bridge follows by its partial reload only.
TEST_F(CalendarItemCommandsTest, DeletesTheOccurrenceTheSeriesOrTheEventAsAnswered)
{
    // Days holds the day of each Stand-up occurrence to select, and 0 selects the dentist. Answers
    // lists the scripted replies in order. Questions is how many questions must be asked.
    // Remaining is the expected Items() afterwards. Selecting 15 and 17 with "rbDeleteEvent" asks
    // just once and removes the whole series.
    const struct {
        const char *Name;
        QList<int> Days;          // Stand-up occurrences selected (by day); 0: the dentist
        bool ByKey;               // the Delete key instead of the action
        QStringList Answers;
        int Questions;
        QStringList Remaining;
    } cases[] = {
        {"one occurrence", {16}, false, {QStringLiteral("rbDeleteEventItem")}, 1,
         {"Dentist 16 10:00-16 11:30", "Stand-up 14 09:00-14 09:30", "Stand-up 15 09:00-15 09:30",
          "Stand-up 17 09:00-17 09:30", "Stand-up 18 09:00-18 09:30"}},
        {"the series, by key", {16}, true, {QStringLiteral("rbDeleteEvent")}, 1, {"Dentist 16 10:00-16 11:30"}},
        {"two occurrences, the series once", {15, 17}, false, {QStringLiteral("rbDeleteEvent")}, 1,
         {"Dentist 16 10:00-16 11:30"}},
        {"cancelled", {16}, false, {}, 1,
         {"Dentist 16 10:00-16 11:30", "Stand-up 14 09:00-14 09:30", "Stand-up 15 09:00-15 09:30",
          "Stand-up 16 09:00-16 09:30", "Stand-up 17 09:00-17 09:30", "Stand-up 18 09:00-18 09:30"}},
        {"one-off event confirmed", {0}, true, {QStringLiteral("Yes")}, 1,
         {"Stand-up 14 09:00-14 09:30", "Stand-up 15 09:00-15 09:30", "Stand-up 16 09:00-16 09:30",
          "Stand-up 17 09:00-17 09:30", "Stand-up 18 09:00-18 09:30"}},
        {"one-off event kept", {0}, false, {QStringLiteral("No")}, 1,
         {"Dentist 16 10:00-16 11:30", "Stand-up 14 09:00-14 09:30", "Stand-up 15 09:00-15 09:30",
          "Stand-up 16 09:00-16 09:30", "Stand-up 17 09:00-17 09:30", "Stand-up 18 09:00-18 09:30"}},
    };
    // Each case starts from empty tables and a new page, so no case depends on the one before it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Both occurrence items and events are removed, so the previous case's series and its
        // changed items are gone too.
        Exec(QStringLiteral("DELETE FROM T_EventItem"));
        Exec(QStringLiteral("DELETE FROM T_Event"));
        // The keys are kept so the stored events can be read back after the delete.
        const int standUp = StandUp()->GetKey();
        const int dentist = NewEvent(QStringLiteral("Dentist"), At(3, 16, 10), At(3, 16, 11, 30))->GetKey();
        NewPage(cvkMonth);
        // The selection starts empty. Passing true adds each item to the selection, which lets
        // several occurrences be selected at once.
        Scheduler()->UnselectEvents();
        for (int day : c.Days)
            Scheduler()->SelectEvent(day ? Item(QStringLiteral("Stand-up"), At(3, day))
                                         : Item(QStringLiteral("Dentist"), At(3, 16)),
                                     true);
        // This also guards the lookups: a missing item would leave the count short.
        ASSERT_EQ(Scheduler()->SelectedEventCount(), c.Days.size());
        // Kept items stay the same objects: nothing is built again.
        TcxSchedulerEvent *untouched = Item(QStringLiteral("Stand-up"), At(3, 14));
        // The 14th occurrence is never selected. Its ID is checked after the delete to show it was
        // kept rather than rebuilt.
        const qint64 untouchedID = untouched->ID();

        TQuestionScript questions;
        questions.Answers = {c.Answers.begin(), c.Answers.end()};
        // The control's delete hook is called directly, as the Delete key would call it. The other
        // branch goes through the page's action.
        if (c.ByKey)
            Scheduler()->OnDeleteEvents(Scheduler());
        else
            FPage->actEventDelete->trigger();

        // On failure, the message lists every question asked, joined by '|'.
        EXPECT_EQ(questions.Asked.size(), c.Questions) << questions.Asked.join(u'|').toStdString();
        EXPECT_EQ(Items(), c.Remaining);
        EXPECT_TRUE(Bridge()->ObservingDomainObject());
        if (c.Remaining.contains(QStringLiteral("Stand-up 14 09:00-14 09:30"))) {
            // This is checked only when the 14th still shows. Finding its old ID in the storage
            // proves the bridge did not rebuild its items.
            EXPECT_NE(Bridge()->Storage()->FindEventByID(untouchedID), nullptr);
        }
        // The stored events agree with what shows.
        std::unique_ptr<TEvent> series = Stored(standUp);
        // The series counts as alive when it is neither new nor flagged deleted. That must hold
        // exactly when some Stand-up item still shows.
        const bool seriesShown = c.Remaining.filter(QStringLiteral("Stand-up")).size() > 0;
        EXPECT_EQ(!series->IsNew() && !series->DeletedFlag(), seriesShown);
        if (seriesShown) {
            // With the series kept, the 16th's occurrence is marked deleted only when that single
            // occurrence went, as in the "one occurrence" case.
            EXPECT_EQ(series->ItemDeleted(At(3, 16, 9)),
                      !c.Remaining.contains(QStringLiteral("Stand-up 16 09:00-16 09:30")));
        }
        std::unique_ptr<TEvent> once = Stored(dentist);
        EXPECT_EQ(!once->IsNew() && !once->DeletedFlag(),
                  c.Remaining.contains(QStringLiteral("Dentist 16 10:00-16 11:30")));
        // The page is dropped before the next case empties the tables under it.
        FPage.reset();
    }
}

// A one-off event and a series open in the event editor with unsaved
// changes: Delete and Cut let the editor ask first (for a series once it is
// known to go), Cancel keeps the event and asks nothing more, and what the
// editor saves shows on the page.
TEST_F(CalendarItemCommandsTest, DeleteAndCutLetTheEventsOpenEditorAskFirst)
{
    TEditEventForm::Register();
    // The guard closes all editors and unregisters the editor form even when an ASSERT leaves the
    // test early.
    const auto unregister = qScopeGuard([] {
        TEditInfoFormRegistry::Sole()->CloseAll();
        TEditEventForm::UnRegister();
    });
    const int dentist = NewEvent(QStringLiteral("Dentist"), At(3, 16, 10), At(3, 16, 11, 30))->GetKey();
    const int standUp = StandUp()->GetKey();
    TCalendarForm *page = NewPage(cvkMonth);
    // The cases run in order on the same events, and each one sees what the last one saved. Case
    // two saves "Dentist moved". So in case three the stored subject is "Dentist moved": the
    // delete question names it, while the unsaved "Dentist again" is thrown away.
    const struct {
        const char *Name;
        int Key;
        QString Typed;
        QAction *Command;
        std::deque<QString> Answers;
        QStringList Asked;
        // The caption on the 16th afterwards (empty: none), and the stored
        // event as "<subject> | binned or kept".
        QString Caption;
        QString Stored;
    } cases[] = {
        {"Delete, Cancel",
         dentist,
         QStringLiteral("Dentist moved"),
         page->actEventDelete,
         {QStringLiteral("Cancel")},
         {QStringLiteral("Do you want to save changes to 'Dentist moved'?")},
         QStringLiteral("Dentist"),
         QStringLiteral("Dentist | kept")},
        {"Delete, Save, then not deleted",
         dentist,
         QStringLiteral("Dentist moved"),
         page->actEventDelete,
         {QStringLiteral("Yes"), QStringLiteral("No")},
         {QStringLiteral("Do you want to save changes to 'Dentist moved'?"),
          QStringLiteral("Are you sure you want to delete 'Dentist moved'?")},
         QStringLiteral("Dentist moved"),
         QStringLiteral("Dentist moved | kept")},
        {"Cut, Don't Save",
         dentist,
         QStringLiteral("Dentist again"),
         page->actEventCut,
         {QStringLiteral("No"), QStringLiteral("Yes")},
         {QStringLiteral("Do you want to save changes to 'Dentist again'?"),
          QStringLiteral("Are you sure you want to delete 'Dentist moved' and move it to the clipboard?")},
         QString(),
         QStringLiteral("Dentist moved | binned")},
        {"Delete of the series, Cancel",
         standUp,
         QStringLiteral("Stand-up moved"),
         page->actEventDelete,
         {QStringLiteral("rbDeleteEvent"), QStringLiteral("Cancel")},
         {QStringLiteral("Confirm Delete: Stand-up"),
          QStringLiteral("Do you want to save changes to 'Stand-up moved'?")},
         QStringLiteral("Stand-up"),
         QStringLiteral("Stand-up | kept")},
    };
    // No tables are emptied between cases, since each case builds on what the earlier ones left
    // stored.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The subject is read afresh from the stored event, because earlier cases may have renamed
        // it.
        const QString subject = Stored(c.Key)->GetContent();
        // Opens the event editor for the stored event c.Key, with no parent.
        auto *editor = static_cast<TEditEventForm *>(
            TEditInfoBaseForm::ExecuteForEdit(nullptr, TEditEventForm::InfoClass(), c.Key, NullID));
        ASSERT_NE(editor, nullptr);
        editor->edtContent->setText(c.Typed);
        // Marking the field modified and updating the record leaves the editor with an unsaved
        // change, which is what makes it ask its save question.
        editor->edtContent->setModified(true);
        editor->edtContent->GetDataLink()->UpdateRecord();
        ASSERT_TRUE(editor->IsModified());
        // Opening the editor changes the active window, so the page is activated again before its
        // commands are used.
        Activate();
        Scheduler()->UnselectEvents();
        // The item is found by the subject stored before this case's typing, on the 16th.
        Scheduler()->SelectEvent(Item(subject, At(3, 16)));
        ASSERT_EQ(Scheduler()->SelectedEventCount(), 1);

        TQuestionScript questions;
        questions.Answers = c.Answers;
        c.Command->trigger();
        EXPECT_EQ(questions.Asked, c.Asked);
        // When no caption is expected, the old subject is looked up, to prove the item is gone.
        TcxSchedulerEvent *shown = Item(c.Caption.isEmpty() ? subject : c.Caption, At(3, 16));
        EXPECT_EQ(shown != nullptr, !c.Caption.isEmpty());
        std::unique_ptr<TEvent> stored = Stored(c.Key);
        // The result is folded into "<subject> | binned" or "<subject> | kept" so it compares
        // against the case table.
        EXPECT_EQ(stored->GetContent() + (stored->DeletedFlag() ? QStringLiteral(" | binned") : QStringLiteral(" | kept")),
                  c.Stored);
        EXPECT_TRUE(Bridge()->ObservingDomainObject());
        // All editors are closed, so the next case opens a fresh editor on the stored state.
        TEditInfoFormRegistry::Sole()->CloseAll();
    }
}

// --- The page's clipboard

TEST_F(CalendarItemCommandsTest, CutAndCopyAreForOneOffEventsAndPasteNeedsTheOwnClipboard)
{
    // The returned object is discarded, but the series stays stored.
    StandUp();
    NewEvent(QStringLiteral("Dentist"), At(3, 16, 9), At(3, 16, 10, 30));
    TCalendarForm *page = NewPage(cvkMonth);
    bool cut, copy, paste, del, selectAll;

    Scheduler()->UnselectEvents();
    page->GetEditState(cut, copy, paste, del, selectAll);
    // With nothing selected and the clipboard emptied in SetUp, all five commands are off.
    EXPECT_FALSE(cut || copy || paste || del || selectAll);

    Scheduler()->SelectEvent(Item(QStringLiteral("Stand-up"), At(3, 16)));
    page->GetEditState(cut, copy, paste, del, selectAll);
    EXPECT_FALSE(cut);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(del);
    // Copying an occurrence is no command: nothing is kept.
    page->DoCopy();
    // Copying an occurrence keeps nothing, so Paste stays unavailable.
    EXPECT_FALSE(TCalendarForm::EventClipboard()->CanPaste(TEvent::ClassType()));

    Scheduler()->SelectEvent(Item(QStringLiteral("Dentist"), At(3, 16)));
    page->GetEditState(cut, copy, paste, del, selectAll);
    EXPECT_TRUE(cut && copy && del);
    // Paste stays off until something is copied, and select-all is off even with an item selected.
    EXPECT_FALSE(paste || selectAll);
    page->actEventCopy->trigger();
    page->GetEditState(cut, copy, paste, del, selectAll);
    // Copying the one-off event is enough to turn Paste on.
    EXPECT_TRUE(paste);
    // The record lists' clipboard holds no events.
    const TDomainClipboard *shared = TDomainClipboard::Sole(false);
    // Sole(false) may give null. Either way, the shared record clipboard must not be able to paste
    // an event.
    EXPECT_FALSE(shared && shared->CanPaste(TEvent::ClassType()));
}

// Pasting the copied 09:00-10:30 event and a two-day whole-day event: the
// month view keeps the time of day on the selected date, the day view
// starts at the selected time; whole days stay whole days.
TEST_F(CalendarItemCommandsTest, PastedEventsTakeTheirTimesFromTheSelection)
{
    // Worked examples follow. The Dentist event runs 09:00-10:30; pasted into the month view on
    // the 20th, it keeps both its time of day and its 1.5 hours. In the day view at 18 14:00 it
    // becomes 14:00-15:30. The two-day Trip, from 10 to 12, pasted on the 25th becomes 25 00:00-27
    // 00:00.
    const struct {
        const char *Name;
        const char *Source;
        TCalendarViewKind Kind;
        TDateTime SelStart;
        TDateTime SelFinish;
        const char *Pasted;
        bool WholeDay;
    } cases[] = {
        {"month view, another day", "Dentist", cvkMonth, At(3, 20), At(3, 21), "20 09:00-20 10:30", false},
        {"day view at 14:00", "Dentist", cvkDay, At(3, 18, 14), At(3, 18, 14, 30), "18 14:00-18 15:30", false},
        {"whole days in month view", "Trip", cvkMonth, At(3, 25), At(3, 26), "25 00:00-27 00:00", true},
        {"whole days in day view", "Trip", cvkDay, At(3, 18, 14), At(3, 18, 14, 30), "18 00:00-20 00:00", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The events here are not recurring, so clearing T_Event alone leaves no stale events.
        Exec(QStringLiteral("DELETE FROM T_Event"));
        NewEvent(QStringLiteral("Dentist"), At(3, 16, 9), At(3, 16, 10, 30));
        // The Trip is a whole-day event covering the 10th and 11th.
        NewEvent(QStringLiteral("Trip"), At(3, 10), At(3, 12), [](TEvent &AEvent) { AEvent.SetWholeDayFlag(true); });
        TCalendarForm *page = NewPage(cvkMonth);
        const QString source = QString::fromLatin1(c.Source);
        // The source item is looked up on its own day: the 10th for the Trip, the 16th for the
        // Dentist.
        Scheduler()->SelectEvent(Item(source, source == QLatin1String("Trip") ? At(3, 10) : At(3, 16)));
        page->DoCopy();
        if (c.Kind == cvkDay) {
            // The page moves to the date before switching to the day view, so the time selected
            // next lies inside that view.
            page->GotoDateValue(TDateTimeConv::ToQDate(c.SelStart));
            page->SetCalendarViewKind(cvkDay);
        }
        Scheduler()->SetTimeSelection(c.SelStart, c.SelFinish);
        page->actEventPaste->trigger();

        QList<TcxSchedulerEvent *> pasted;
        // The window runs from a day before to three days after the selection start. Only items
        // starting on or after the selected day's midnight count, so exactly one, the paste,
        // should match.
        for (TcxSchedulerEvent *item : Scheduler()->VisibleEvents(c.SelStart - 1, c.SelStart + 3))
            if (item->Caption() == source && item->Start() >= TDateUtils::DateOf(c.SelStart))
                pasted << item;
        ASSERT_EQ(pasted.size(), 1);
        EXPECT_EQ(QStringLiteral("%1-%2").arg(AsQt(pasted.first()->Start()).toString(QStringLiteral("dd hh:mm")),
                                              AsQt(pasted.first()->Finish()).toString(QStringLiteral("dd hh:mm"))),
                  QString::fromLatin1(c.Pasted));
        // GetEventID maps the shown item to the key of its stored event.
        std::unique_ptr<TEvent> stored = Stored(Bridge()->GetEventID(pasted.first()));
        EXPECT_EQ(stored->GetWholeDayFlag(), c.WholeDay);
        // The original stays where it was.
        EXPECT_NE(Item(source, source == QLatin1String("Trip") ? At(3, 10) : At(3, 16)), nullptr);
        FPage.reset();
    }
}

TEST_F(CalendarItemCommandsTest, CutAsksThenMovesTheEventToTheClipboard)
{
    const int dentist = NewEvent(QStringLiteral("Dentist"), At(3, 16, 9), At(3, 16, 10, 30))->GetKey();
    TCalendarForm *page = NewPage(cvkMonth);
    Scheduler()->SelectEvent(Item(QStringLiteral("Dentist"), At(3, 16)));
    {
        TQuestionScript questions;
        questions.Answers = {QStringLiteral("No")};
        page->actEventCut->trigger();
        // Answering No to the single question cancels the cut. The event stays, and the clipboard
        // stays empty.
        ASSERT_EQ(questions.Asked.size(), 1);
        EXPECT_TRUE(questions.Asked.first().contains(QLatin1String("Dentist"))) << questions.Asked.first().toStdString();
    }
    EXPECT_NE(Item(QStringLiteral("Dentist"), At(3, 16)), nullptr);
    EXPECT_FALSE(TCalendarForm::EventClipboard()->CanPaste(TEvent::ClassType()));
    {
        TQuestionScript questions;
        questions.Answers = {QStringLiteral("Yes")};
        // The closed question left no window active, so the page is activated again before the
        // second cut.
        Activate();
        page->actEventCut->trigger();
    }
    EXPECT_EQ(Item(QStringLiteral("Dentist"), At(3, 16)), nullptr);
    std::unique_ptr<TEvent> stored = Stored(dentist);
    // A cut event counts as gone from the file when it is either new or flagged deleted.
    EXPECT_TRUE(stored->IsNew() || stored->DeletedFlag());

    Scheduler()->SetTimeSelection(At(3, 23), At(3, 24));
    Activate();
    page->actEventPaste->trigger();
    // Pasting on the 23rd brings back 09:00-10:30 on that day, and March holds only that one item.
    EXPECT_EQ(Items(), QStringList{QStringLiteral("Dentist 23 09:00-23 10:30")});
}

// The kept rows belong to the open file: closing it, or opening one,
// empties the page's clipboard.
TEST_F(CalendarItemCommandsTest, ThePagesClipboardEmptiesWhenAFileClosesOrOpens)
{
    NewEvent(QStringLiteral("Dentist"), At(3, 16, 9), At(3, 16, 10, 30));
    TCalendarForm *page = NewPage(cvkMonth);
    Scheduler()->SelectEvent(Item(QStringLiteral("Dentist"), At(3, 16)));
    page->DoCopy();
    ASSERT_TRUE(TCalendarForm::EventClipboard()->CanPaste(TEvent::ClassType()));
    // The page is destroyed before its file is closed under it.
    FPage.reset();

    // Closing the file empties the page's clipboard.
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    EXPECT_FALSE(TCalendarForm::EventClipboard()->CanPaste(TEvent::ClassType()));
    // The same file is opened again so the second half can copy from it.
    TVxDBFileBase::Sole()->Open(FileName(), QString());

    page = NewPage(cvkMonth);
    Scheduler()->SelectEvent(Item(QStringLiteral("Dentist"), At(3, 16)));
    page->DoCopy();
    ASSERT_TRUE(TCalendarForm::EventClipboard()->CanPaste(TEvent::ClassType()));
    // The clipboard's opened-file hook is called directly, and it empties the clipboard even
    // though the page is still there.
    TCalendarClipboard::Sole()->DBFileOpened(TVxDBFileBase::Sole());
    EXPECT_FALSE(TCalendarForm::EventClipboard()->CanPaste(TEvent::ClassType()));
}

// --- Captions typed into items

TEST_F(CalendarItemCommandsTest, InPlaceEditingIsRefusedForBuiltCaptionsAndWritesTheCaptionBack)
{
    const int standUp = StandUp()->GetKey();
    const int dentist = NewEvent(QStringLiteral("Dentist"), At(3, 16, 9), At(3, 16, 10, 30))->GetKey();
    // A daily whole-day series with a label. Whether the page allows editing an item depends on
    // the event, not only on whether it recurs.
    NewDailyEvent(QStringLiteral("Ann Lee's Birthday"), At(3, 16), At(3, 17), 1, [](TEvent &AEvent) {
        AEvent.SetLabelID(9);
        AEvent.SetWholeDayFlag(true);
    });
    NewEvent(QStringLiteral("Wedding day"), At(3, 17), At(3, 18), [](TEvent &AEvent) { AEvent.SetLabelID(10); });
    NewPage(cvkMonth);
    // Selects the first-found item whose caption begins with the text on that day. If several
    // match, the last one wins. It then reports whether the control's before-editing hook allows
    // editing.
    const auto allowed = [this](const char *ACaption, int ADay) {
        TcxSchedulerEvent *item = nullptr;
        for (TcxSchedulerEvent *each : Scheduler()->VisibleEvents(At(3, ADay), At(3, ADay + 1)))
            if (each->Caption().startsWith(QLatin1String(ACaption)))
                item = each;
        EXPECT_NE(item, nullptr) << ACaption;
        Scheduler()->SelectEvent(item);
        return item && Scheduler()->OnBeforeEditing(Scheduler(), item);
    };
    // On the 18th, the birthday series' item is refused, and so is the labelled one-off event on
    // the 17th. Plain Stand-up and Dentist items are allowed.
    EXPECT_FALSE(allowed("Ann Lee", 18));
    EXPECT_FALSE(allowed("Wedding day", 17));
    EXPECT_TRUE(allowed("Stand-up", 16));
    EXPECT_TRUE(allowed("Dentist", 16));

    // A one-off event takes caption and times; the items stay as typed.
    TcxSchedulerEvent *item = Item(QStringLiteral("Dentist"), At(3, 16));
    // For a one-off event, the typed text is written straight into the stored event's content.
    Scheduler()->OnAfterEditing(Scheduler(), item, QStringLiteral("Dentist, Dr Hall"));
    EXPECT_EQ(Stored(dentist)->GetContent(), QStringLiteral("Dentist, Dr Hall"));
    EXPECT_NE(Item(QStringLiteral("Dentist, Dr Hall"), At(3, 16)), nullptr);
    EXPECT_TRUE(Bridge()->ObservingDomainObject());

    // An occurrence: only its changed copy takes the caption.
    item = Item(QStringLiteral("Stand-up"), At(3, 16));
    Scheduler()->SelectEvent(item);
    // The series keeps its subject. Only a changed item for the 16th's 09:00 occurrence takes the
    // new caption, and the 17th gets none.
    Scheduler()->OnAfterEditing(Scheduler(), item, QStringLiteral("Planning"));
    std::unique_ptr<TEvent> series = Stored(standUp);
    EXPECT_EQ(series->GetContent(), QStringLiteral("Stand-up"));
    TEventItem *copy = series->GetSpecialItem(At(3, 16, 9));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetContent(), QStringLiteral("Planning"));
    EXPECT_EQ(series->GetSpecialItem(At(3, 17, 9)), nullptr);
    EXPECT_NE(Item(QStringLiteral("Planning"), At(3, 16)), nullptr);
    EXPECT_NE(Item(QStringLiteral("Stand-up"), At(3, 17)), nullptr);
}

// --- Dragging and resizing

TEST_F(CalendarItemCommandsTest, OccurrencesAreNeitherDraggedNorResized)
{
    StandUp();
    NewEvent(QStringLiteral("Dentist"), At(3, 16, 9), At(3, 16, 10, 30));
    NewPage(cvkMonth);
    TcxSchedulerEvent *occurrence = Item(QStringLiteral("Stand-up"), At(3, 16));
    TcxSchedulerEvent *once = Item(QStringLiteral("Dentist"), At(3, 16));
    // Occurrences refuse both drag and resize, while the one-off event accepts both.
    EXPECT_FALSE(Scheduler()->OnBeforeDragEvent(Scheduler(), occurrence));
    EXPECT_FALSE(Scheduler()->OnBeforeSizingEvent(Scheduler(), occurrence));
    EXPECT_TRUE(Scheduler()->OnBeforeDragEvent(Scheduler(), once));
    EXPECT_TRUE(Scheduler()->OnBeforeSizingEvent(Scheduler(), once));
}

TEST_F(CalendarItemCommandsTest, DragResizeAndCtrlDragWriteToTheEvents)
{
    const int dentist = NewEvent(QStringLiteral("Dentist"), At(3, 16, 9), At(3, 16, 10, 30))->GetKey();
    NewPage(cvkMonth);

    // Dropped outside the view: nothing.
    TcxSchedulerEvent *item = Item(QStringLiteral("Dentist"), At(3, 16));
    Scheduler()->SelectEvent(item);
    ASSERT_TRUE(Scheduler()->OnBeforeDragEvent(Scheduler(), item));
    // A drop outside the view changes nothing: the event stays on the 16th.
    Scheduler()->OnEndDrag(Scheduler(), Move(item, At(3, 17, 9), At(3, 17, 10, 30), false, false));
    EXPECT_EQ(Items(), QStringList{QStringLiteral("Dentist 16 09:00-16 10:30")});

    // Moved to the 17th.
    ASSERT_TRUE(Scheduler()->OnBeforeDragEvent(Scheduler(), item));
    Scheduler()->OnEndDrag(Scheduler(), Move(item, At(3, 17, 9), At(3, 17, 10, 30)));
    // A drop inside the view moves the stored start to 17 09:00 and keeps the 1.5-hour length.
    EXPECT_EQ(AsQt(Stored(dentist)->GetStartTime()), AsQt(At(3, 17, 9)));
    EXPECT_EQ(Items(), QStringList{QStringLiteral("Dentist 17 09:00-17 10:30")});

    // Resized to end at 12:00.
    item = Item(QStringLiteral("Dentist"), At(3, 17));
    Scheduler()->SelectEvent(item);
    ASSERT_TRUE(Scheduler()->OnBeforeSizingEvent(Scheduler(), item));
    // Only the finish changes, to 12:00. A resize within a day leaves the whole-day flag off.
    Scheduler()->OnEndSizing(Scheduler(), Move(item, At(3, 17, 9), At(3, 17, 12)));
    EXPECT_EQ(AsQt(Stored(dentist)->GetEndTime()), AsQt(At(3, 17, 12)));
    EXPECT_FALSE(Stored(dentist)->GetWholeDayFlag());

    // Ctrl-dragged to whole days: the original stays, a whole-day copy is
    // saved at the drop.
    item = Item(QStringLiteral("Dentist"), At(3, 17));
    Scheduler()->SelectEvent(item);
    ASSERT_TRUE(Scheduler()->OnBeforeDragEvent(Scheduler(), item));
    // A copy spanning 20 00:00 to 21 00:00 is saved as a separate whole-day event. The original
    // stays at 17 09:00-12:00.
    Scheduler()->OnEndDrag(Scheduler(), Move(item, At(3, 20), At(3, 21), true));
    EXPECT_EQ(Items(), (QStringList{QStringLiteral("Dentist 17 09:00-17 12:00"),
                                    QStringLiteral("Dentist 20 00:00-21 00:00")}));
    EXPECT_EQ(AsQt(Stored(dentist)->GetStartTime()), AsQt(At(3, 17, 9)));
    TcxSchedulerEvent *copy = Item(QStringLiteral("Dentist"), At(3, 20));
    ASSERT_NE(copy, nullptr);
    const int copyID = Bridge()->GetEventID(copy);
    // The copy is a new stored event with its own key.
    EXPECT_NE(copyID, dentist);
    EXPECT_TRUE(Stored(copyID)->GetWholeDayFlag());
}

// --- Rights

// A user without the edit right sees no delete or clipboard actions; the
// control's drag, resize and in-place editing are refused without a word,
// and the Delete key only brings the rights message.
TEST_F(CalendarItemCommandsTest, WithoutTheEditRightItemsStayAsTheyAre)
{
    const int dentist = NewEvent(QStringLiteral("Dentist"), At(3, 16, 9), At(3, 16, 10, 30))->GetKey();
    // The first user's current rights value is read so the guard can put it back.
    const Variant rights = TVxDataGateway::GetFieldValue(QStringLiteral("T_User"), QStringLiteral("C_ID"), 1,
                                                         QStringLiteral("C_Rights"));
    // Closing and reopening the file makes it read the rights value just written.
    const auto reopen = [] {
        TVxDBFileBase::Sole()->Close(nullptr, false, false);
        TVxDBFileBase::Sole()->Open(FileName(), QString());
    };
    // The administrator's row given a valid value without the edit right.
    Exec(QStringLiteral("UPDATE T_User SET C_Rights = %1 WHERE C_ID = 1").arg(0x1125));
    reopen();
    // The guard drops the page, writes back the saved rights and reopens the file, even if an
    // ASSERT ends the test early.
    const auto restore = qScopeGuard([this, rights, reopen] {
        FPage.reset();
        Exec(QStringLiteral("UPDATE T_User SET C_Rights = %1 WHERE C_ID = 1").arg(rights.toLongLong()));
        reopen();
    });

    TCalendarForm *page = NewPage(cvkMonth);
    for (QAction *action : {page->actEventDelete, page->actEventCut, page->actEventCopy, page->actEventPaste})
        EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();
    TcxSchedulerEvent *item = Item(QStringLiteral("Dentist"), At(3, 16));
    ASSERT_NE(item, nullptr);
    Scheduler()->SelectEvent(item);

    // The script is set up first so that any question asked by the hooks is recorded. None may be
    // asked.
    TQuestionScript questions;
    EXPECT_FALSE(Scheduler()->OnBeforeDragEvent(Scheduler(), item));
    EXPECT_FALSE(Scheduler()->OnBeforeSizingEvent(Scheduler(), item));
    EXPECT_FALSE(Scheduler()->OnBeforeEditing(Scheduler(), item));
    EXPECT_TRUE(questions.Asked.isEmpty()) << questions.Asked.join(u'|').toStdString();

    // The Delete key still reaches the hook but brings only the single rights message, not the
    // question used for recurring events.
    Scheduler()->OnDeleteEvents(Scheduler());
    ASSERT_EQ(questions.Asked.size(), 1);
    EXPECT_FALSE(questions.Asked.first().contains(QLatin1String("recurring")));
    std::unique_ptr<TEvent> stored = Stored(dentist);
    // The event is kept, neither new nor flagged deleted, and its item still shows on the 16th.
    EXPECT_FALSE(stored->IsNew() || stored->DeletedFlag());
    EXPECT_NE(Item(QStringLiteral("Dentist"), At(3, 16)), nullptr);
}

} // namespace EventListFixture
