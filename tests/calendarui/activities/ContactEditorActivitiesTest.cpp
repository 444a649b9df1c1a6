#include "tests/calendarui/activities/ActivitiesFixture.h"

#include "editors/EditContactForm.h"

#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

namespace ContactEditorActivitiesTest {

using namespace ActivitiesFixture;

class ContactEditorActivitiesTest : public ActivitiesFileTest
{
protected:
    static TEditContactForm *OpenContact(int AKey)
    {
        TEditInfoBaseForm *form =
            AKey == NullID ? TEditInfoBaseForm::ExecuteForNew(nullptr, *InfoClassOf<TContact>(), NullID, nullptr)
                           : TEditInfoBaseForm::ExecuteForEdit(nullptr, *InfoClassOf<TContact>(), AKey, NullID);
        return qobject_cast<TEditContactForm *>(form);
    }
    static TContactActionsFrame *ShowActivities(TEditContactForm *AEditor)
    {
        AEditor->pcMain->setCurrentWidget(AEditor->tsActivities);
        Settle();
        return AEditor->tsActivities->findChild<TContactActionsFrame *>();
    }
    // The stand-in editor opened last.
    static TEditInfoBaseForm *LastStandIn(const TInfoObjectClass &AInfoClass)
    {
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
    EXPECT_EQ(frame->ContactID(), NullID);
    EXPECT_FALSE(frame->actNewEvent->isEnabled());

    static_cast<TContact *>(editor->InfoObject())->SetFullName(QStringLiteral("Dana Fox"));
    ASSERT_TRUE(editor->SaveInfoQuietly());
    const int dana = editor->InfoObject()->GetKey();
    ASSERT_NE(dana, NullID);
    // The page knows the key at once: no other record was loaded.
    EXPECT_EQ(editor->tsActivities->findChild<TContactActionsFrame *>(), frame);
    EXPECT_EQ(frame->ContactID(), dana);
    ASSERT_TRUE(frame->actNewEvent->isEnabled());

    frame->actNewEvent->trigger();
    ASSERT_EQ(OpenedEditors(), QStringList({QStringLiteral("TEvent new -")}));
    TEditInfoBaseForm *eventEditor = LastStandIn(*InfoClassOf<TEvent>());
    ASSERT_NE(eventEditor, nullptr);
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
    ASSERT_EQ(frame->SimpleListTexts().size(), 1);
    frame->lvList->setCurrentItem(frame->lvList->topLevelItem(0));
    frame->lvList->topLevelItem(0)->setSelected(true);

    // Another page shows: the frame stays (it was shown for this record)
    // but does not act.
    editor->pcMain->setCurrentWidget(editor->tsGeneral);
    Settle();
    frame->actEditExecute();
    EXPECT_TRUE(OpenedEditors().isEmpty());
    editor->pcMain->setCurrentWidget(editor->tsActivities);
    Settle();
    frame->actEditExecute();
    EXPECT_EQ(OpenedEditors(), QStringList({QStringLiteral("TTask %1 -").arg(task)}));
}

} // namespace ContactEditorActivitiesTest
