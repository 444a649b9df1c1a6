/*
 * Drives the contact editor's Activities page through the TContactActionsFrame it holds. Each test
 * opens a contact editor with OpenContact, switches pages with ShowActivities and acts on the
 * frame. It then checks which editors the frame opened, through the fixture's OpenedEditors()
 * list, and what those editors hold, through LastStandIn or a walk over the TEditInfoFormRegistry
 * forms. Records are created before the editor opens, with the fixture's NewContact and NewLinked*
 * helpers or with NewAnnWithBirthday.
 */
#include "tests/calendarui/activities/ActivitiesFixture.h"

#include "calendar/events/EventGateway.h"
#include "calendarui/eventeditors/EditEventForm.h"
#include "editors/EditContactForm.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridTableView.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/grid/KwCxGridUtils.h"
#include "ui/controls/KwPageControl.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtWidgets/QComboBox>

#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

namespace ContactEditorActivitiesTest {

using namespace ActivitiesFixture;

class ContactEditorActivitiesTest : public ActivitiesFileTest
{
protected:
    // NullID opens the editor for a new contact; any other key opens that contact for editing.
    // qobject_cast gives nullptr if the form is not a TEditContactForm, which is why callers
    // assert on the result.
    static TEditContactForm *OpenContact(int AKey)
    {
        TEditInfoBaseForm *form =
            AKey == NullID ? TEditInfoBaseForm::ExecuteForNew(nullptr, *InfoClassOf<TContact>(), NullID, nullptr)
                           : TEditInfoBaseForm::ExecuteForEdit(nullptr, *InfoClassOf<TContact>(), AKey, NullID);
        return qobject_cast<TEditContactForm *>(form);
    }
    static TContactActionsFrame *ShowActivities(TEditContactForm *AEditor)
    {
        // The editor shows its first page once it is up.
        Settle();
        // Switching before the first Settle() would be undone when the editor shows its first
        // page.
        AEditor->pcMain->setCurrentWidget(AEditor->tsActivities);
        Settle();
        // Answers nullptr when the Activities page holds no TContactActionsFrame.
        return AEditor->tsActivities->findChild<TContactActionsFrame *>();
    }
    // Ann Lee, whose birthday reminder makes a yearly event; answers the
    // contact and the event.
    static std::pair<int, int> NewAnnWithBirthday()
    {
        auto contact = TDomainObject::New<TContact>();
        contact->SetFullName(QStringLiteral("Ann Lee"));
        contact->SetBirthday(TDateTimeConv::EncodeDate(1980, 3, 20));
        contact->SetRemindBirthday(true);
        contact->Save();
        const int ann = contact->GetKey();
        // SetRemindBirthday(true) followed by Save() is what creates the yearly event. Its key is
        // read from the C_ID field of the row that FindRemindingAnniversaryEvent returns for the
        // birthday kind.
        const int birthday = TEventGateway::FindRemindingAnniversaryEvent(ann, atBirthday, dstReader, false)
                                 ->FieldByName(QStringLiteral("C_ID"))
                                 ->AsInteger();
        return {ann, birthday};
    }
    // The stand-in editor opened last.
    static TEditInfoBaseForm *LastStandIn(const TInfoObjectClass &AInfoClass)
    {
        // The loop keeps overwriting found, so the last visible form of that info class in Forms()
        // order wins. It stays nullptr when there is none.
        TEditInfoBaseForm *found = nullptr;
        for (TEditInfoBaseForm *form : TEditInfoFormRegistry::Sole()->Forms())
            if (!form->Hided() && &form->GetInfoClass() == &AInfoClass)
                found = form;
        return found;
    }
};

TEST_F(ContactEditorActivitiesTest, ANewContactOffersNewRecordsOnceSavedAndTheyComeLinked)
{
    TEditContactForm *editor = OpenContact(NullID);
    ASSERT_NE(editor, nullptr);
    TContactActionsFrame *frame = ShowActivities(editor);
    ASSERT_NE(frame, nullptr);
    // An unsaved contact has no key yet, so the frame has no contact and cannot offer new linked
    // records.
    EXPECT_EQ(frame->ContactID(), NullID);
    EXPECT_FALSE(frame->actNewEvent->isEnabled());

    static_cast<TContact *>(editor->InfoObject())->SetFullName(QStringLiteral("Dana Fox"));
    // Saving gives the contact its key. The asserts after it check that the same frame instance
    // picks the key up and enables actNewEvent.
    ASSERT_TRUE(editor->SaveInfoQuietly());
    const int dana = editor->InfoObject()->GetKey();
    ASSERT_NE(dana, NullID);
    // The page knows the key at once: no other record was loaded.
    EXPECT_EQ(editor->tsActivities->findChild<TContactActionsFrame *>(), frame);
    EXPECT_EQ(frame->ContactID(), dana);
    ASSERT_TRUE(frame->actNewEvent->isEnabled());

    frame->actNewEvent->trigger();
    // "new -" marks an editor for a new record with no occurrence time. Compare "TTask %1 -" for
    // an existing key and "TEvent %1 %2" for key plus occurrence.
    ASSERT_EQ(OpenedEditors(), QStringList({QStringLiteral("TEvent new -")}));
    TEditInfoBaseForm *eventEditor = LastStandIn(*InfoClassOf<TEvent>());
    ASSERT_NE(eventEditor, nullptr);
    // The new event comes linked to exactly the saved contact, both by key and by displayed name.
    EXPECT_EQ(eventEditor->InfoObject()->Contacts().IDs(), QList<int>({dana}));
    EXPECT_EQ(eventEditor->InfoObject()->Contacts().NameArray(), QStringList({QStringLiteral("Dana Fox")}));
}

TEST_F(ContactEditorActivitiesTest, TheCommandsActOnlyWhileTheActivitiesPageIsShown)
{
    const int ann = NewContact(QStringLiteral("Ann Lee"));
    const int task = NewLinkedTask(QStringLiteral("Send offer"), ann);
    TEditContactForm *editor = OpenContact(ann);
    ASSERT_NE(editor, nullptr);
    TContactActionsFrame *frame = ShowActivities(editor);
    ASSERT_NE(frame, nullptr);
    // The one linked task must be the only row. It is made both current and selected because
    // actEditExecute acts on the list's selection.
    ASSERT_EQ(frame->SimpleListTexts().size(), 1);
    frame->lvList->setCurrentItem(frame->lvList->topLevelItem(0));
    frame->lvList->topLevelItem(0)->setSelected(true);

    // Another page shows: the frame stays (it was shown for this record)
    // but does not act.
    editor->pcMain->setCurrentWidget(editor->tsGeneral);
    Settle();
    // With the General page current, the call opens nothing even though a row is selected.
    frame->actEditExecute();
    EXPECT_TRUE(OpenedEditors().isEmpty());
    editor->pcMain->setCurrentWidget(editor->tsActivities);
    Settle();
    frame->actEditExecute();
    // Back on the Activities page, the same call opens the selected task by its key.
    EXPECT_EQ(OpenedEditors(), QStringList({QStringLiteral("TTask %1 -").arg(task)}));
}

TEST_F(ContactEditorActivitiesTest, AnnsActivitiesFromTheBirthdayToANewLinkedTask)
{
    // Now is Monday 16 March 2026: Ann's birthday comes on Friday.
    const auto [ann, birthday] = NewAnnWithBirthday();
    NewLinkedTask(QStringLiteral("Send offer"), ann);
    NewLinkedDiary(QStringLiteral("Met Ann"), ann);
    NewLinkedNote(QStringLiteral("Call notes"), ann);

    TEditContactForm *editor = OpenContact(ann);
    ASSERT_NE(editor, nullptr);
    editor->resize(780, 520);
    TContactActionsFrame *frame = ShowActivities(editor);
    ASSERT_NE(frame, nullptr);
    QStringList titles;
    // Each simple-list text is '|'-separated with the title first. section(…, 0, 0) keeps the text
    // before the first '|'. The titles are sorted because the list's own order is not under test.
    for (const QString &text : frame->SimpleListTexts())
        titles.append(text.section(QLatin1Char('|'), 0, 0));
    titles.sort();
    EXPECT_EQ(titles, QStringList({QStringLiteral("Ann Lee's Birthday"), QStringLiteral("Call notes"),
                                   QStringLiteral("Met Ann"), QStringLiteral("Send offer")}));
    // The screenshot is saved to the temp directory for inspection only. No assertion reads it.
    editor->grab().save(QDir::temp().filePath(QStringLiteral("qab-activities-all-items.png")));

    // "Events": the birthday on its next occurrence, shown as a whole day.
    frame->cboInfoType->setCurrentIndex(TContactActionsFrame::itvEvent);
    Settle();
    TInfoViewDataSet *events = frame->InfoViewDataSet(TContactActionsFrame::itvEvent);
    ASSERT_NE(events, nullptr);
    // The birthday event is the only record the contact has under the event type, so LocateKey
    // must find it.
    ASSERT_EQ(events->DataSet()->RecordCount(), 1);
    ASSERT_TRUE(events->LocateKey(birthday));
    auto *row = dynamic_cast<TEvent *>(events->InfoObject());
    ASSERT_NE(row, nullptr);
    // The row's start time is the next occurrence's date at midnight UTC, not the original
    // birthday in the past.
    EXPECT_EQ(TDateTimeConv::ToQDateTime(row->GetStartTime()), QDateTime(QDate(2026, 3, 20), QTime(0, 0), Qt::UTC));
    TcxGridTableView *view = frame->GridView(TContactActionsFrame::itvEvent);
    // The column is found by the name MakeColumnNameOfField builds for the StartTime field.
    TcxCustomGridTableItem *time = view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, QStringLiteral("StartTime")));
    ASSERT_NE(time, nullptr);
    // A whole-day occurrence displays the WholeDay text from TVxRSStore in place of a time.
    EXPECT_EQ(view->RecordDisplayText(0, time), TVxRSStore::Sole()->WholeDay());
    editor->grab().save(QDir::temp().filePath(QStringLiteral("qab-activities-events.png")));

    // Edit asks which is meant and opens that occurrence.
    view->SetFocusedRecordIndex(0);
    view->SelectRecord(0);
    frame->UpdateActions();
    ASSERT_EQ(view->SelectedRecordCount(), 1);
    ASSERT_TRUE(frame->actEdit->isEnabled());
    // TQuestionScript answers the recurring-item question with the rbEditEventItem choice and
    // records each caption asked.
    TQuestionScript questions;
    questions.Answers = {QStringLiteral("rbEditEventItem")};
    frame->actEdit->trigger();
    EXPECT_EQ(questions.Asked, QStringList({QStringLiteral("Open Recurring Item: Ann Lee's Birthday")}));
    // The occurrence is a TDateTime double. It is formatted with 'f' and six decimals to match the
    // text OpenedEditors() records for it.
    const double occurrence = TDateTimeConv::EncodeDate(2026, 3, 20);
    EXPECT_EQ(OpenedEditors(), QStringList({QStringLiteral("TEvent %1 %2").arg(birthday).arg(occurrence, 0, 'f', 6)}));

    // New Task comes linked to Ann.
    OpenedEditors().clear();
    frame->actNewTask->trigger();
    ASSERT_EQ(OpenedEditors(), QStringList({QStringLiteral("TTask new -")}));
    TEditInfoBaseForm *taskEditor = LastStandIn(*InfoClassOf<TTask>());
    ASSERT_NE(taskEditor, nullptr);
    EXPECT_EQ(taskEditor->InfoObject()->Contacts().IDs(), QList<int>({ann}));
}

// The event editor itself, asked for the birthday's next occurrence from the
// Activities page, edits that occurrence: its own scheduled time, and no
// Recurrence page (the series' rule is not the occurrence's to change).
TEST_F(ContactEditorActivitiesTest, TheEventEditorOpensTheOccurrenceChosenOnTheActivitiesPage)
{
    // Replaces the TStandInEventForm registration with TEditEventForm, so the event class now
    // opens TEditEventForm.
    TEditInfoBaseForm::UnRegisterEditInfoForm(TStandInEventForm::InfoClass());
    TEditEventForm::Register();
    const auto [ann, birthday] = NewAnnWithBirthday();
    TEditContactForm *editor = OpenContact(ann);
    ASSERT_NE(editor, nullptr);
    TContactActionsFrame *frame = ShowActivities(editor);
    ASSERT_NE(frame, nullptr);
    frame->cboInfoType->setCurrentIndex(TContactActionsFrame::itvEvent);
    Settle();
    TcxGridTableView *view = frame->GridView(TContactActionsFrame::itvEvent);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->RecordCount(), 1);
    view->SetFocusedRecordIndex(0);
    view->SelectRecord(0);
    frame->UpdateActions();

    TQuestionScript questions;
    questions.Answers = {QStringLiteral("rbEditEventItem")};
    frame->actEdit->trigger();
    Settle();
    TEditEventForm *eventEditor = nullptr;
    // Keeps the last visible TEditEventForm in the registry.
    for (TEditInfoBaseForm *form : TEditInfoFormRegistry::Sole()->Forms())
        if (auto *found = qobject_cast<TEditEventForm *>(form); found && !found->Hided())
            eventEditor = found;
    ASSERT_NE(eventEditor, nullptr);
    EXPECT_EQ(eventEditor->InfoObject()->GetKey(), birthday);
    // The editor edits the chosen occurrence with that occurrence's own scheduled time. The
    // Recurrence page stays hidden.
    EXPECT_TRUE(eventEditor->EditingOccurrence());
    EXPECT_EQ(eventEditor->ScheduledTime(), TDateTimeConv::EncodeDate(2026, 3, 20));
    EXPECT_FALSE(eventEditor->pcMain->IsPageVisible(eventEditor->tsRecurrence));

    // Asked again, the same occurrence brings the same editor forward.
    questions.Answers = {QStringLiteral("rbEditEventItem")};
    frame->actEdit->trigger();
    Settle();
    // Exactly one visible TEditEventForm after the second request means the open editor was
    // reused, not a second one opened.
    int shown = 0;
    for (TEditInfoBaseForm *form : TEditInfoFormRegistry::Sole()->Forms())
        if (qobject_cast<TEditEventForm *>(form) && !form->Hided())
            ++shown;
    EXPECT_EQ(shown, 1);
}

} // namespace ContactEditorActivitiesTest
