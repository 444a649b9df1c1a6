/*
 * Runs the reminder window against the real scanner. The manager reopens the database file on the
 * real clock and is switched on. Records are saved through the domain objects, and Tick makes the
 * manager scan and announce due reminders to the form. The tests follow a contact's birthday
 * through edits, deletion and dismissal. They check which records Open hands to the editors, and
 * drive Delete through recorded answers for recurring and one-off events, for editors holding
 * unsaved changes, with no one answering and for a user without the right to edit. Each test
 * deletes the records it saved at the end.
 */
#include "tests/calendarui/reminders/ReminderWindowFile.h"

#include "calendar/eventtask/EventTaskBase.h"
#include "calendar/events/Event.h"
#include "calendar/events/EventGateway.h"
#include "calendar/tasks/Task.h"
#include "calendarui/eventeditors/EditEventForm.h"
#include "calendarui/taskeditor/EditTaskForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/KwDBEdit.h"
#include "foundation/dates/DateUtils.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactMapper.h"
#include "records/core/InfoObjectMapper.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "shell/app/UnattendedDialogPresenter.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTime>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

namespace ReminderWindowEndToEnd {

// Stands in for the record editors: keeps what it was asked to open, as
// "<record class> <key>".
class TEditorsStandIn : public IEditInfoBaseForm
{
public:
    // Registers itself as the editor service and keeps the previous one, which the destructor
    // registers again.
    TEditorsStandIn() : FPrevious(TService<IEditInfoBaseForm>::Get()) { TService<IEditInfoBaseForm>::Register(this); }
    ~TEditorsStandIn() override { TService<IEditInfoBaseForm>::Register(FPrevious); }

    // Returns no editor; these tests only open existing records.
    QWidget *ExecuteForNew(QWidget *, const TInfoObjectClass &, int, const TInitNewInfoObjectProc &) override
    {
        return nullptr;
    }
    void ExecuteForEdit(QWidget *, const TInfoObjectClass &AInfoClass, int AInfoID, int) override
    {
        // Each opened record is kept as text such as "TContact 17", so a test can compare the
        // whole list at once.
        Opened.append(QStringLiteral("%1 %2").arg(AInfoClass.ClassName()).arg(AInfoID));
    }

    QStringList Opened;

private:
    IEditInfoBaseForm *FPrevious;
};

// The window as the program runs it: the scanner over the file on the real
// clock (the reminder rows follow the real date), switched on.
class ReminderWindowRunTest : public ReminderWindowTest
{
protected:
    void SetUp() override
    {
        // Clearing the clock puts the manager on real time. Closing and reopening the file in the
        // manager makes it scan with that clock. TearDown switches the manager off before the
        // fixture's own teardown.
        ReminderWindowTest::SetUp();
        TReminderManager::SetClock({});
        Manager()->DBFileClosed(TVxDBFileBase::Sole());
        Manager()->DBFileOpened(TVxDBFileBase::Sole());
        Manager()->SetActive(true);
    }
    void TearDown() override
    {
        Manager()->SetActive(false);
        ReminderWindowTest::TearDown();
    }

    static TReminderManager *Manager() { return TReminderManager::Sole(); }

    // A contact whose birthday, 44 years back, is ADaysAhead from today.
    static std::unique_ptr<TContact> SavedContact(const QString &AName, int ADaysAhead, bool ARemind)
    {
        int year = 0, month = 0, day = 0;
        // Today plus ADaysAhead, taken back 44 years: with 3, the birthday falls three days from
        // now and the subject shows age 44.
        TDateTimeConv::DecodeDate(TDateUtils::DateOf(TDateTimeConv::Now()) + ADaysAhead, year, month, day);
        std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
        contact->SetFullName(AName);
        contact->SetBirthday(TDateTimeConv::EncodeDate(year - 44, month, day));
        contact->SetRemindBirthday(ARemind);
        contact->Save();
        return contact;
    }
};

TEST_F(ReminderWindowRunTest, AnnsBirthdayShowsOpensAndFollowsEveryChangeAtOnce)
{
    // The reminder starts five days ahead: a birthday in three days is due.
    ASSERT_GE(TContactMapper::RemindBirthdayBeforeMinutes(), 3 * 1440);
    // In the last minute of a day a birthday three dates ahead is due in two
    // days and some seconds, which the window counts as two days: start in
    // the new day.
    QTest::qWaitFor([] { return QTime::currentTime() < QTime(23, 58, 30); }, 120000);
    // Editors are replaced first, so Open records the request instead of showing a window.
    TEditorsStandIn editors;
    std::unique_ptr<TContact> ann = SavedContact(QStringLiteral("Ann Lee"), 3, true);
    // One tick scans the file and shows the window with the birthday due in three days.
    Manager()->Tick();
    ASSERT_TRUE(FForm->isVisible());
    const QStringList shown{"*Ann Lee's Birthday (44)|3 day(s)"};
    EXPECT_EQ(Listed(), shown);

    // Enter on the list opens the selected item (and presses no button).
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(FForm->lvDueList, &enter);
    EXPECT_EQ(editors.Opened, QStringList{QStringLiteral("TContact %1").arg(ann->GetKey())});
    EXPECT_EQ(Listed(), shown);
    // The button opens the same record again, giving a second entry.
    FForm->btnOpen->click();
    EXPECT_EQ(editors.Opened.size(), 2);

    // Reminder off, then on again.
    ann->SetRemindBirthday(false);
    // Each Save reaches the window with no Tick: off removes the reminder and hides the window,
    // and on brings it back.
    ann->Save();
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_FALSE(FForm->isVisible());
    ann->SetRemindBirthday(true);
    ann->Save();
    EXPECT_EQ(Listed(), shown);
    EXPECT_TRUE(FForm->isVisible());

    // Renamed.
    ann->SetFullName(QStringLiteral("Ann Smith"));
    ann->Save();
    EXPECT_EQ(Listed(), QStringList{"*Ann Smith's Birthday (44)|3 day(s)"});

    // Deleted, then restored from the recycle bin.
    ann->Delete();
    EXPECT_TRUE(Listed().isEmpty());
    // The undelete takes a fresh object with the same key. binned is kept to bin the contact again
    // at the end.
    std::unique_ptr<TContact> binned = TDomainObject::New<TContact>(ann->GetKey());
    TInfoObjectMapper::ExecuteUnDelete(binned.get());
    EXPECT_EQ(Listed(), QStringList{"*Ann Smith's Birthday (44)|3 day(s)"});

    // Dismissed: next year's birthday, beyond the scanner's ten days.
    FPlayer.Take();
    // Clear dismisses the reminder: it leaves the list, the window hides and the sound stops. The
    // stored rows move on to next year's birthday, at age 45.
    FForm->btnClear->click();
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_FALSE(FForm->isVisible());
    EXPECT_EQ(FPlayer.Take(), QStringList{"stop"});
    const QList<TRow> rows = RowsOf(2, TEvent::Create(ann->GetKey(), atBirthday, false)->GetKey());
    ASSERT_EQ(rows.size(), 3);  // a row per active user
    EXPECT_EQ(rows.first().Subject, QStringLiteral("Ann Smith's Birthday (45)"));
    // A later tick does not bring it back.
    Manager()->Tick();
    EXPECT_TRUE(Listed().isEmpty());
    binned->Delete();
}

TEST_F(ReminderWindowRunTest, OpenItemOpensOnlyAContactsYearlyEvent)
{
    TEditorsStandIn editors;
    std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
    event->SetContent(QStringLiteral("Team lunch"));
    // Noon tomorrow, 1 + 12.0 / 24 days after midnight today. Two days of warning make it due
    // already.
    const TDateTime start = TDateUtils::DateOf(TDateTimeConv::Now()) + 1 + 12.0 / 24;
    event->SetStartTime(start);
    event->SetEndTime(start + 1.0 / 24);
    event->SetRemindType(rtBeforeStartTime);
    event->SetRemindBeforeMinutes(2 * 1440);
    event->Save();
    Manager()->Tick();
    ASSERT_EQ(FForm->lvDueList->topLevelItemCount(), 1);
    FForm->lvDueList->selectAll();
    // Even selected, a plain event passes nothing to the editors.
    FForm->btnOpen->click();
    EXPECT_TRUE(editors.Opened.isEmpty());
    event->Delete();
}

// Delete asks per record: a recurring event whether the occurrence or the
// series, a one-off event whether at all.
TEST_F(ReminderWindowRunTest, DeleteAsksAndDeletesTheOccurrenceTheSeriesOrTheRecord)
{
    const TDateTime today = TDateUtils::DateOf(TDateTimeConv::Now());
    // Eight o'clock two days from today. With three days of warning, 3 × 1440 minutes, each event
    // is reminding at once.
    const TDateTime occurrence = today + 2 + 8.0 / 24;
    const auto savedEvent = [occurrence, today](const QString &ASubject, int AEveryDays) {
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        event->SetContent(ASubject);
        event->SetStartTime(occurrence);
        event->SetEndTime(occurrence + 1.0 / 24);
        // Every 1 or 7 days from that date; 0 leaves a one-off event.
        if (AEveryDays > 0) {
            event->SetRecurrencePattern(rpDaily);
            event->SetRecurrenceFrequency(AEveryDays);
            event->SetRecurrenceStartDate(today + 2);
        }
        event->SetRemindType(rtBeforeStartTime);
        event->SetRemindBeforeMinutes(3 * 1440);
        event->Save();
        return event;
    };
    std::unique_ptr<TEvent> daily = savedEvent(QStringLiteral("Daily review"), 1);
    std::unique_ptr<TEvent> weekly = savedEvent(QStringLiteral("Weekly review"), 7);
    std::unique_ptr<TEvent> once = savedEvent(QStringLiteral("One-off review"), 0);
    Manager()->Tick();
    ASSERT_EQ(FForm->lvDueList->topLevelItemCount(), 3);

    // From the last item up: the weekly one only this occurrence, the
    // one-off confirmed, the daily one cancelled.
    TQuestionAnswers answers;
    // Questions are recorded in the order asked, so the three answers pair with the weekly,
    // one-off and daily items in turn.
    answers.Answers = {QStringLiteral("Delete this occurrence"), QStringLiteral("Yes"), QStringLiteral("Cancel")};
    FForm->lvDueList->selectAll();
    FPlayer.Take();
    // The sound is expected to stop once, before any question.
    FForm->actDelete->trigger();
    EXPECT_EQ(FPlayer.Take(), QStringList{"stop"});
    ASSERT_EQ(answers.Questions.size(), 3);
    EXPECT_TRUE(answers.Questions[0].startsWith(QStringLiteral("Weekly review is a recurring event.")));
    EXPECT_TRUE(answers.Questions[1].contains(QStringLiteral("One-off review")));
    const auto stored = [](int AKey) { return TDomainObject::New<TEvent>(AKey); };
    // Deleting one occurrence marks that date on the weekly series without binning it. The
    // confirmed one-off is binned, and the cancelled daily one is untouched.
    EXPECT_TRUE(stored(weekly->GetKey())->ItemDeleted(occurrence));
    EXPECT_FALSE(stored(weekly->GetKey())->DeletedFlag());
    EXPECT_TRUE(stored(once->GetKey())->DeletedFlag());
    EXPECT_FALSE(stored(daily->GetKey())->ItemDeleted(occurrence));
    EXPECT_FALSE(stored(daily->GetKey())->DeletedFlag());
    // The weekly one reminds again three days before next week's meeting.
    ASSERT_EQ(FForm->lvDueList->topLevelItemCount(), 1);
    EXPECT_EQ(FForm->lvDueList->topLevelItem(0)->text(0), QStringLiteral("Daily review"));

    answers.Questions.clear();
    // The series question is the only one. The whole record is then binned and, with the list
    // empty, the window hides.
    answers.Answers = {QStringLiteral("Delete the series")};
    FForm->lvDueList->selectAll();
    FForm->actDelete->trigger();
    EXPECT_EQ(answers.Questions.size(), 1);
    EXPECT_TRUE(stored(daily->GetKey())->DeletedFlag());
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_FALSE(FForm->isVisible());
    for (TEvent *event : {daily.get(), weekly.get(), once.get()})
        TInfoObjectMapper::ExecuteUnDelete(stored(event->GetKey()).get());
    for (TEvent *event : {daily.get(), weekly.get(), once.get()})
        stored(event->GetKey())->Delete();
}

// A record of the list open in its editor with unsaved changes: Delete lets
// the editor ask about them before the record goes (for a series once the
// whole series is to go), Cancel keeps the record and the editor as they
// were, Save stores the changes first and the next question names the record
// as saved, Don't Save lets them go; deleting one occurrence leaves the
// editor alone.
TEST_F(ReminderWindowRunTest, DeleteLetsTheRecordsOpenEditorAskFirst)
{
    // The real editors are registered for this test. The guard closes every open editor and
    // unregisters them when the test leaves, including through a failed ASSERT.
    TEditEventForm::Register();
    TEditTaskForm::Register();
    const auto unregister = qScopeGuard([] {
        TEditInfoFormRegistry::Sole()->CloseAll();
        TEditEventForm::UnRegister();
        TEditTaskForm::UnRegister();
    });
    const TDateTime today = TDateUtils::DateOf(TDateTimeConv::Now());
    const TDateTime due = today + 2 + 8.0 / 24;
    struct TCase
    {
        const char *Name;
        bool Task;
        bool Recurs;
        // Consumed in order, one answer per question. Asked holds the expected start of each
        // question.
        std::deque<QString> Answers;
        QStringList Asked;
        // The stored record afterwards, "<subject> | binned or kept", and
        // whether its editor is still open with the typed changes.
        QString Stored;
        bool EditorOpen;
    };
    const TCase cases[] = {
        {"a one-off event, Cancel",
         false,
         false,
         {QStringLiteral("Cancel")},
         {QStringLiteral("Do you want to save changes to 'Review changed'?")},
         QStringLiteral("Review | kept"),
         true},
        {"a one-off event, Save",
         false,
         false,
         {QStringLiteral("Yes"), QStringLiteral("Yes")},
         {QStringLiteral("Do you want to save changes to 'Review changed'?"),
          QStringLiteral("Are you sure you want to delete 'Review changed'?")},
         QStringLiteral("Review changed | binned"),
         false},
        {"one occurrence of a series",
         false,
         true,
         {QStringLiteral("Delete this occurrence")},
         {QStringLiteral("Review is a recurring event.")},
         QStringLiteral("Review | kept"),
         true},
        {"a series, Don't Save",
         false,
         true,
         {QStringLiteral("Delete the series"), QStringLiteral("No")},
         {QStringLiteral("Review is a recurring event."),
          QStringLiteral("Do you want to save changes to 'Review changed'?")},
         QStringLiteral("Review | binned"),
         false},
        {"a series, Cancel",
         false,
         true,
         {QStringLiteral("Delete the series"), QStringLiteral("Cancel")},
         {QStringLiteral("Review is a recurring event."),
          QStringLiteral("Do you want to save changes to 'Review changed'?")},
         QStringLiteral("Review | kept"),
         true},
        {"a task, Cancel",
         true,
         false,
         {QStringLiteral("Cancel")},
         {QStringLiteral("Do you want to save changes to 'Review changed'?")},
         QStringLiteral("Review | kept"),
         true},
        {"a task, Don't Save",
         true,
         false,
         {QStringLiteral("No"), QStringLiteral("Yes")},
         {QStringLiteral("Do you want to save changes to 'Review changed'?"),
          QStringLiteral("Are you sure you want to delete 'Review'?")},
         QStringLiteral("Review | binned"),
         false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TEventTaskBase> record;
        if (c.Task) {
            std::unique_ptr<TTask> task = TDomainObject::New<TTask>();
            // A task reminds before its end and an event before its start. Both get three days, so
            // either is due at the first tick.
            task->SetStartTime(due - 1);
            task->SetEndTime(due);
            task->SetRemindType(rtBeforeEndTime);
            record = std::move(task);
        } else {
            std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
            event->SetStartTime(due);
            event->SetEndTime(due + 1.0 / 24);
            if (c.Recurs) {
                event->SetRecurrencePattern(rpDaily);
                event->SetRecurrenceFrequency(1);
                event->SetRecurrenceStartDate(today + 2);
            }
            event->SetRemindType(rtBeforeStartTime);
            record = std::move(event);
        }
        record->SetContent(QStringLiteral("Review"));
        record->SetRemindBeforeMinutes(3 * 1440);
        record->Save();
        const int key = record->GetKey();
        const TInfoObjectClass &infoClass = record->InfoClassType();
        // Reloads the record by key through its class, to see what Delete left in the store.
        const auto stored = [&infoClass, key] {
            std::unique_ptr<TDomainObject> object = infoClass.Create(key, false);
            return std::unique_ptr<TEventTaskBase>(static_cast<TEventTaskBase *>(object.release()));
        };
        // Gone for good afterwards (the recycle bin first).
        const auto removed = qScopeGuard([&stored] {
            TEditInfoFormRegistry::Sole()->CloseAll();
            for (int i = 0; i < 2; ++i)
                if (std::unique_ptr<TEventTaskBase> left = stored(); !left->IsNew())
                    left->Delete();
        });
        Manager()->Tick();
        ASSERT_EQ(FForm->lvDueList->topLevelItemCount(), 1);

        // Opened from the window, a subject typed and left unsaved.
        TQuestionAnswers answers;
        answers.Answers = c.Answers;
        FForm->lvDueList->topLevelItem(0)->setSelected(true);
        // A real editor window on the same record, left open while the window deletes.
        QPointer<TEditInfoBaseForm> editor =
            TEditInfoBaseForm::ExecuteForEdit(nullptr, infoClass, key, NullID);
        ASSERT_TRUE(editor);
        TkwDBEdit *subject = editor->findChild<TkwDBEdit *>(QStringLiteral("edtContent"));
        ASSERT_NE(subject, nullptr);
        // The text alone is not enough: marking it modified and pushing it into the record makes
        // the editor report unsaved changes.
        subject->setText(QStringLiteral("Review changed"));
        subject->setModified(true);
        subject->GetDataLink()->UpdateRecord();
        ASSERT_TRUE(editor->IsModified());

        FForm->actDelete->trigger();
        // processEvents does not run deferred deletes, so they are sent explicitly. An editor
        // closed with deleteLater is then gone and the QPointer is null.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the starts are compared, since a recurring-event question goes on after its first
        // sentence.
        ASSERT_EQ(answers.Questions.size(), c.Asked.size()) << answers.Questions.join(u'\n').toStdString();
        for (int i = 0; i < c.Asked.size(); ++i)
            EXPECT_TRUE(answers.Questions[i].startsWith(c.Asked[i])) << answers.Questions[i].toStdString();
        std::unique_ptr<TEventTaskBase> now = stored();
        EXPECT_EQ(now->GetContent() + (now->DeletedFlag() ? QStringLiteral(" | binned") : QStringLiteral(" | kept")),
                  c.Stored);
        // An editor counts as open only if it still exists, is visible and still shows this
        // record.
        const bool open = editor && editor->isVisible() && editor->InfoID() == key;
        EXPECT_EQ(open, c.EditorOpen);
        if (open) {
            EXPECT_TRUE(editor->IsModified()) << "the typed changes are still to be saved";
        }
    }
}

// While the program ends nobody answers: Delete asks through the unattended
// presenter, which cancels every question at once, so nothing waits and
// nothing is deleted; the reminders stay listed.
TEST_F(ReminderWindowRunTest, DeleteWhileNobodyAnswersKeepsEverything)
{
    const TDateTime today = TDateUtils::DateOf(TDateTimeConv::Now());
    const TDateTime start = today + 2 + 8.0 / 24;
    const auto savedEvent = [start, today](const QString &ASubject, bool ARecurs) {
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        event->SetContent(ASubject);
        event->SetStartTime(start);
        event->SetEndTime(start + 1.0 / 24);
        if (ARecurs) {
            event->SetRecurrencePattern(rpDaily);
            event->SetRecurrenceFrequency(1);
            event->SetRecurrenceStartDate(today + 2);
        }
        event->SetRemindType(rtBeforeStartTime);
        event->SetRemindBeforeMinutes(3 * 1440);
        event->Save();
        return event;
    };
    std::unique_ptr<TEvent> daily = savedEvent(QStringLiteral("Daily review"), true);
    std::unique_ptr<TEvent> once = savedEvent(QStringLiteral("One-off review"), false);
    Manager()->Tick();
    ASSERT_EQ(FForm->lvDueList->topLevelItemCount(), 2);

    // Installed only around the trigger, so the checks and the cleanup run with the normal
    // presenter.
    TUnattendedDialogPresenter::Install();
    FForm->lvDueList->selectAll();
    FForm->actDelete->trigger();
    TUnattendedDialogPresenter::Uninstall();
    const auto stored = [](int AKey) { return TDomainObject::New<TEvent>(AKey); };
    for (TEvent *event : {daily.get(), once.get()}) {
        EXPECT_FALSE(stored(event->GetKey())->DeletedFlag());
        // Neither event is binned nor has its occurrence marked, and both stay listed.
        EXPECT_FALSE(stored(event->GetKey())->ItemDeleted(start));
    }
    EXPECT_EQ(FForm->lvDueList->topLevelItemCount(), 2);
    for (TEvent *event : {daily.get(), once.get()})
        stored(event->GetKey())->Delete();
}

// Shared records remind every user, also one who may not change them: Mark
// Complete and the delete of one occurrence are refused with the message of
// the rights.
TEST_F(ReminderWindowRunTest, MarkCompleteAndDeletingAnOccurrenceNeedTheRightToEdit)
{
    const TDateTime due = TDateUtils::DateOf(TDateTimeConv::Now()) + 2 + 8.0 / 24;
    std::unique_ptr<TTask> task = TDomainObject::New<TTask>();
    task->SetContent(QStringLiteral("File the report"));
    task->SetStartTime(due - 1);
    task->SetEndTime(due);
    task->SetRemindType(rtBeforeEndTime);
    task->SetRemindBeforeMinutes(3 * 1440);
    task->Save();
    std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
    event->SetContent(QStringLiteral("Stand-up"));
    event->SetStartTime(due);
    event->SetEndTime(due + 1.0 / 24);
    event->SetRecurrencePattern(rpDaily);
    event->SetRecurrenceFrequency(1);
    // Daily from the due date itself, so the listed occurrence is the one at due.
    event->SetRecurrenceStartDate(TDateUtils::DateOf(due));
    event->SetRemindType(rtBeforeStartTime);
    event->SetRemindBeforeMinutes(3 * 1440);
    event->Save();

    // Every right but editing shared records.
    const auto setRights = [](qint32 ARights) {
        Exec(QStringLiteral("UPDATE T_User SET C_Rights = %1 WHERE C_ID = 1").arg(ARights));
        TVxDBFileBase::Sole()->Close(nullptr, false, false);
        TVxDBFileBase::Sole()->Open(FileName(), QString());
        Manager()->SetActive(true);
    };
    setRights(qint32(0xFFFFFFFBu));
    Manager()->Tick();
    // On failure, prints the listed items and how many rows each record has.
    ASSERT_EQ(FForm->lvDueList->topLevelItemCount(), 2) << Listed().join(u';').toStdString() << " task rows "
                                                       << RowsOf(3, task->GetKey()).size() << " event rows "
                                                       << RowsOf(2, event->GetKey()).size();
    // Both are due at the same moment, so the subjects decide the order: File the report before
    // Stand-up. ItemInfo confirms the first item is the task.
    QTreeWidgetItem *taskItem = FForm->lvDueList->topLevelItem(0);
    QTreeWidgetItem *eventItem = FForm->lvDueList->topLevelItem(1);
    ASSERT_EQ(TReminderForm::ItemInfo(taskItem)->EventTaskType, eottTask);

    TQuestionAnswers answers;
    FForm->lvDueList->clearSelection();
    taskItem->setSelected(true);
    ASSERT_TRUE(FForm->actMarkAsCompleted->isVisible());
    // Without the right, Mark Complete only shows the rights message and the task keeps its state.
    FForm->actMarkAsCompleted->trigger();
    EXPECT_EQ(answers.Questions, QStringList{"You don't have rights to edit 'File the report'."});
    EXPECT_NE(TDomainObject::New<TTask>(task->GetKey())->GetState(), tsCompleted);

    answers.Questions.clear();
    answers.Answers = {QStringLiteral("Delete this occurrence")};
    FForm->lvDueList->clearSelection();
    eventItem->setSelected(true);
    FForm->actDelete->trigger();
    // The occurrence-or-series question comes first, then the refusal once the occurrence is
    // chosen.
    ASSERT_EQ(answers.Questions.size(), 2);
    EXPECT_EQ(answers.Questions[1], QStringLiteral("You don't have rights to edit 'Stand-up'."));
    EXPECT_FALSE(TDomainObject::New<TEvent>(event->GetKey())->ItemDeleted(due));

    // With the right, Mark Complete completes the task and its reminder goes.
    setRights(qint32(0xFFFFFFFFu));
    // A tick lists the reminders again after the reopen. The task's item is found afresh through
    // its reminder ID rather than through pointers taken before.
    Manager()->Tick();
    answers.Questions.clear();
    FForm->lvDueList->clearSelection();
    FForm->FindItem(TReminderForm::ItemInfo(FForm->lvDueList->topLevelItem(0))->ReminderID)->setSelected(true);
    FForm->actMarkAsCompleted->trigger();
    // With the right, nothing is asked: the task is completed and its reminder leaves, so only
    // Stand-up remains.
    EXPECT_TRUE(answers.Questions.isEmpty());
    EXPECT_EQ(TDomainObject::New<TTask>(task->GetKey())->GetState(), tsCompleted);
    ASSERT_EQ(FForm->lvDueList->topLevelItemCount(), 1);
    EXPECT_EQ(FForm->lvDueList->topLevelItem(0)->text(0), QStringLiteral("Stand-up"));
    TDomainObject::New<TTask>(task->GetKey())->Delete();
    TDomainObject::New<TEvent>(event->GetKey())->Delete();
}

} // namespace ReminderWindowEndToEnd
