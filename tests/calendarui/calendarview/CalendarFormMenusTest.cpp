// The calendar page's context menus and its commands on the current record:
// the order of both menus, what each shows when it opens, the label and
// importance of an occurrence with a changed copy, categories, contacts and
// groups saved on OK only, and attachments of an occurrence's copy.
#include "tests/calendarui/calendarview/CalendarFormFixture.h"

#include "calendar/CalendarLayer.h"
#include "calendarui/calendarmenus/AttachmentMenuManager.h"
#include "calendarui/calendarmenus/EventLabelMenuManager.h"
#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "datafile/DataFileLayer.h"
#include "datafile/options/GlobalFileOptions.h"
#include "datafile/users/UserRightsRecord.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/CurrConnection.h"
#include "platform/core/Format.h"
#include "editors/SelectContactsForm.h"
#include "foundation/attachments/KwAttachmentListEx.h"
#include "platform/scheduler/SchedulerEvent.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "records/contacts/Contact.h"
#include "records/types/Folder.h"
#include "records/core/InfoObjectServices.h"
#include "records/RecordsLayer.h"
#include "tests/calendarui/CalendarServerUsersTest.h"
#include "ui/folders/FolderUtils.h"
#include "ui/priority/PriorityMenuManager.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QPixmap>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

namespace CalendarFormMenusTest {

using namespace EventListFixture;

// A page whose edit state the test gives: the clipboard itself is not what
// these tests look at, only what the menus make of its answer.
class TMenusTestPage : public TCalendarForm
{
public:
    using TCalendarForm::TCalendarForm;

    // Answers from the two static flags rather than the clipboard, so a test fixes what the
    // clipboard allows before the page is made. Cut and copy share one flag. In this page delete
    // is always allowed and select-all is never allowed.
    void GetEditState(bool &ACut, bool &ACopy, bool &APaste, bool &ADelete, bool &ASelectAll) override
    {
        ACut = ACopy = CutCopy;
        APaste = Paste;
        ADelete = true;
        ASelectAll = false;
    }

    // These flags are static, so every TMenusTestPage reads the same pair. Both page helpers set
    // them before creating a page; a value set by an earlier test stays until the next helper
    // call.
    static inline bool CutCopy = false;
    static inline bool Paste = false;
};

// The entries of a menu as the names of their actions or sub-menus, "-" for
// a separator. With AShownOnly only the visible entries, separators folded
// as the menu folds them (none first, last or twice in a row).
QString Entries(const QMenu *AMenu, bool AShownOnly)
{
    // Worked example with AShownOnly: the entries A, separator, hidden B, separator, C, separator
    // give "A" and then "-". Hidden B is skipped. The second separator is dropped because the last
    // entry is already "-". Then comes "C" and "-", and the trailing "-" is removed below, so the
    // result is "A - C". Without AShownOnly the same menu gives "A - B - C -".
    QStringList entries;
    for (QAction *action : AMenu->actions()) {
        if (AShownOnly && !action->isVisible())
            continue;
        if (action->isSeparator()) {
            if (!AShownOnly || (!entries.isEmpty() && entries.last() != QLatin1String("-")))
                entries << QStringLiteral("-");
            continue;
        }
        // A sub-menu is listed by its menu's objectName, not by its action, which is why names
        // such as siEventLabel appear in the expected strings.
        entries << (action->menu() ? action->menu()->objectName() : action->objectName());
    }
    if (AShownOnly && !entries.isEmpty() && entries.last() == QLatin1String("-"))
        entries.removeLast();
    return entries.join(u' ');
}

// Opens a menu only as far as its aboutToShow handlers go: the page's slots update visibility and
// enabled state, but no window is shown and no event loop runs.
void Popup(QMenu *AMenu)
{
    emit AMenu->aboutToShow();
}

class CalendarFormMenusTest : public CalendarFormTest
{
protected:
    // Clears the attachment pick function, whose lambda in the attachment test captures that
    // test's locals by reference, so a later test cannot call into a finished one.
    void TearDown() override
    {
        TInfoObjectServices::SetAddAttachmentsFunc({});
        CalendarFormTest::TearDown();
    }

    // Setting the view kind in the options before creating the page and again on the page after it
    // is shown puts the page in that view both when it is built and once it is on screen.
    // Resetting FPage releases the page of any earlier call, so pointers taken from it must not be
    // kept.
    TCalendarForm *NewMenusPage(TCalendarViewKind AKind, bool ACutCopy = true, bool APaste = false)
    {
        TMenusTestPage::CutCopy = ACutCopy;
        TMenusTestPage::Paste = APaste;
        Options()->SetCalendarViewKind(AKind);
        FPage.reset(CreateForm<TMenusTestPage>(nullptr));
        FPage->resize(1000, 700);
        FPage->show();
        QApplication::processEvents();
        FPage->SetCalendarViewKind(AKind);
        return FPage.get();
    }

    // The page's item of that caption starting on that day.
    TcxSchedulerEvent *Item(const QString &ACaption, TDateTime ADay) const
    {
        // A linear search that returns the first item whose caption and start day match. Each
        // occurrence of a series is its own item with its own start, so the day picks one
        // occurrence; for example, Stand-up on 17 March is a different item from the one on 16
        // March.
        TcxSchedulerStorage *storage = FPage->VxCxSchedulerStorage()->Storage();
        for (int i = 0; i < storage->Count(); ++i) {
            TcxSchedulerEvent *item = storage->Events(i);
            if (item->Caption() == ACaption && TDateUtils::DateOf(item->Start()) == ADay)
                return item;
        }
        return nullptr;
    }

    void Select(const QString &ACaption, TDateTime ADay)
    {
        // A failed ASSERT here returns only from Select, not from the calling test, which then
        // goes on with the previous selection.
        TcxSchedulerEvent *item = Item(ACaption, ADay);
        ASSERT_NE(item, nullptr) << ACaption.toStdString();
        FPage->Scheduler()->SelectEvent(item);
    }

    // A daily stand-up from 14 to 20 March, 09:00-09:30, of label 1; the
    // occurrence of 16 March changed on its own (its subject).
    static int NewStandUpWithChangedCopy()
    {
        // The series runs daily from 14 to 20 March inclusive, which is seven occurrences. The
        // copy is edited through a freshly loaded Stored object, not through event, so event is
        // stale after this and only its key is returned.
        const std::unique_ptr<TEvent> event =
            NewDailyEvent(QStringLiteral("Stand-up"), At(3, 14, 9), At(3, 14, 9, 30), 1, [](TEvent &AEvent) {
                AEvent.SetRecurrenceRangeType(rrtEndByDate);
                AEvent.SetRecurrenceEndDate(At(3, 20));
                AEvent.SetLabelID(1);
            });
        auto stored = Stored(event->GetKey());
        // The changed copy is keyed by the occurrence's original start, 16 March at 09:00. The
        // tests use the same key with GetSpecialItem to read the copy back.
        stored->EditSpecialItem(At(3, 16, 9))->SetContent(QStringLiteral("Stand-up moved"));
        stored->Save();
        return event->GetKey();
    }

    // As these tests use it, Steps runs for each dialog that opens, and Messages collects the
    // texts of the message boxes shown.
    TDialogScript FBoxes;
};

TEST_F(CalendarFormMenusTest, BothMenusHoldTheirEntriesInOrder)
{
    TCalendarForm *page = NewMenusPage(cvkMonth);
    // Without AShownOnly hidden entries are listed too, so this pins the full order the menu is
    // built with, whatever the selection.
    EXPECT_EQ(Entries(page->pmContent, false),
              QStringLiteral("actNewEvent actNewWholeDayEvent actNewRecurrenceEvent actNewTask actNewDiary - "
                             "actEventPaste - actGotoToday actGotoDate actGotoThisDay - actGotoPreviousDay "
                             "actGotoNextDay actGotoPreviousWeek actGotoNextWeek actGotoPreviousMonth "
                             "actGotoNextMonth - siFilter"));
    EXPECT_EQ(Entries(page->pmEvent, false),
              QStringLiteral("actEventOpen actEventOpenSeries actEventOpenThisOccurence actEventDelete - "
                             "actEventCut actEventCopy - siEventLabel siEventImportance siEventPriority - "
                             "actEventAttachFile actEventAddLinkToFile siViewAttachment - actEventContacts "
                             "actEventFolders actEventCategories - siFilter"));
    EXPECT_EQ(page->siEventLabel->title(), QStringLiteral("&Label"));
    EXPECT_EQ(page->siEventImportance->title(), QStringLiteral("&Importance"));
    EXPECT_EQ(page->siViewAttachment->title(), QStringLiteral("&View Attachment"));
    EXPECT_EQ(page->siFilter->title(), QStringLiteral("Filter"));
    EXPECT_EQ(page->actEventAttachFile->text(), QStringLiteral("Add &Attachment..."));

    // A look at the item menu over a selected event (kept when
    // QAB_SNAPSHOT_DIR names a folder).
    NewEvent(QStringLiteral("Dentist"), At(3, 16, 9), At(3, 16, 10),
             [](TEvent &AEvent) { AEvent.SetAttachmentFlag(true); });
    // The event is added after the page was made, so the page is reloaded before the item can be
    // found and selected.
    page->Reload();
    Select(QStringLiteral("Dentist"), At(3, 16));
    // A real popup plus event processing is needed here, because grab draws only a laid-out, shown
    // menu.
    page->pmEvent->popup(page->mapToGlobal(QPoint(200, 200)));
    QApplication::processEvents();
    const QPixmap picture = page->pmEvent->grab();
    EXPECT_FALSE(picture.isNull());
    if (const QString folder = qEnvironmentVariable("QAB_SNAPSHOT_DIR"); !folder.isEmpty())
        picture.save(folder + QStringLiteral("/CalendarItemMenu.png"));
    // Hides the open menu so it does not outlive the page when the fixture releases it.
    page->pmEvent->hide();
}

// What each menu shows when it opens, by view, by the selected item (a
// one-off event, an occurrence, an event with attachments) and by what the
// page's edit state allows.
TEST_F(CalendarFormMenusTest, TheMenusShowWhatTheViewTheItemAndTheEditStateAllow)
{
    NewEvent(QStringLiteral("Dentist"), At(3, 16, 9), At(3, 16, 10));
    NewEvent(QStringLiteral("Contract review"), At(3, 16, 14), At(3, 16, 15, 30),
             [](TEvent &AEvent) { AEvent.SetAttachmentFlag(true); });
    NewDailyEvent(QStringLiteral("Stand-up"), At(3, 14, 9), At(3, 14, 9, 30), 1, [](TEvent &AEvent) {
        AEvent.SetRecurrenceRangeType(rrtEndByDate);
        AEvent.SetRecurrenceEndDate(At(3, 20));
    });
    // The record commands end both the one-off and the occurrence item menus the same way, so they
    // are shared by all three cases.
    const QString records = QStringLiteral("actEventContacts actEventFolders actEventCategories - siFilter");
    const struct {
        TCalendarViewKind Kind;
        const char *Caption;
        bool CutCopy;
        bool Paste;
        QString Event;
        QString Content;
    } cases[] = {
        {cvkMonth, "Dentist", true, false,
         QStringLiteral("actEventOpen actEventDelete - actEventCut actEventCopy - siEventLabel siEventImportance - "
                        "actEventAttachFile actEventAddLinkToFile - ") + records,
         QStringLiteral("actNewEvent actNewWholeDayEvent actNewRecurrenceEvent - actGotoToday actGotoDate "
                        "actGotoThisDay - actGotoPreviousMonth actGotoNextMonth - siFilter")},
        {cvkDay, "Stand-up", false, true,
         QStringLiteral("actEventOpenSeries actEventOpenThisOccurence actEventDelete - siEventLabel "
                        "siEventImportance - actEventAttachFile actEventAddLinkToFile - ") + records,
         QStringLiteral("actNewEvent actNewWholeDayEvent actNewRecurrenceEvent - actEventPaste - actGotoToday "
                        "actGotoDate - actGotoPreviousDay actGotoNextDay actGotoPreviousWeek actGotoNextWeek "
                        "actGotoPreviousMonth actGotoNextMonth - siFilter")},
        {cvkMonth, "Contract review", true, true,
         QStringLiteral("actEventOpen actEventDelete - actEventCut actEventCopy - siEventLabel siEventImportance - "
                        "actEventAttachFile actEventAddLinkToFile siViewAttachment - ") + records,
         QStringLiteral("actNewEvent actNewWholeDayEvent actNewRecurrenceEvent - actEventPaste - actGotoToday "
                        "actGotoDate actGotoThisDay - actGotoPreviousMonth actGotoNextMonth - siFilter")},
    };
    // Case 2 shows the rules: in day view an occurrence gets Open Series and Open This Occurrence
    // instead of Open. Cut and copy are hidden because the edit state refuses them. Paste appears
    // in the content menu, and Go To This Day is left out in day view while the day and week steps
    // are added. siViewAttachment appears only for the event with the attachment flag.
    for (const auto &c : cases) {
        // Each case builds a new page, so its edit-state flags and view kind apply to that page
        // alone.
        TCalendarForm *page = NewMenusPage(c.Kind, c.CutCopy, c.Paste);
        // All three captions have an item starting on 16 March; the series covers 14 to 20 March.
        Select(QString::fromLatin1(c.Caption), At(3, 16));
        Popup(page->pmEvent);
        EXPECT_EQ(Entries(page->pmEvent, true), c.Event) << c.Caption;
        // Enabled state is checked as well as visibility, since the edit state drives both.
        EXPECT_EQ(page->actEventCut->isEnabled(), c.CutCopy) << c.Caption;
        Popup(page->pmContent);
        EXPECT_EQ(Entries(page->pmContent, true), c.Content) << c.Caption;
        EXPECT_EQ(page->actEventPaste->isEnabled(), c.Paste) << c.Caption;
    }
    // The sub-menus' managers are made once, the filter's shared by both
    // menus.
    TCalendarForm *page = FPage.get();
    // The managers must exist already, made by the popups in the loop, so the pointers taken here
    // can be compared after further popups.
    ASSERT_NE(page->FilterEventLabelMenuManager(), nullptr);
    TEventLabelMenuManager *filter = page->FilterEventLabelMenuManager();
    TEventLabelMenuManager *labels = page->EventLabelMenuManager();
    Popup(page->pmEvent);
    Popup(page->pmContent);
    EXPECT_EQ(page->FilterEventLabelMenuManager(), filter);
    EXPECT_EQ(page->EventLabelMenuManager(), labels);
    // The filter's manager does not set labels; only the item menu's manager sets them on the
    // selected event.
    EXPECT_FALSE(filter->IsSetLabelMode());
    EXPECT_TRUE(labels->IsSetLabelMode());
    EXPECT_FALSE(filter->LabelItems(page->siFilter).isEmpty());
}

// The label and importance of an occurrence that changed on its own go to
// its copy; the series and its other occurrences keep theirs.
TEST_F(CalendarFormMenusTest, LabelAndImportanceOfAChangedOccurrenceGoToItsCopy)
{
    const int id = NewStandUpWithChangedCopy();
    {
        auto event = Stored(id);
        // Giving the copy label 3 first makes the pressed entry differ from the series' label 1,
        // so the check below can tell the two apart.
        event->EditSpecialItem(At(3, 16, 9))->SetLabelID(3);
        event->Save();
    }
    TCalendarForm *page = NewMenusPage(cvkMonth);
    Select(QStringLiteral("Stand-up moved"), At(3, 16));
    Popup(page->pmEvent);
    // The label sub-menu is filled when it opens, so LabelItems reads it only after this popup.
    Popup(page->siEventLabel);
    const QList<QAction *> labels = page->EventLabelMenuManager()->LabelItems(page->siEventLabel);
    QAction *pressed = nullptr;
    QAction *other = nullptr;
    // other is the first unchecked label that is not 1. For example, with labels 1, 2 and 3 and 3
    // pressed, other is 2, so the new label differs from both the copy's and the series'.
    for (QAction *item : labels) {
        if (item->isChecked())
            pressed = item;
        else if (!other && item->data().toInt() != 1)
            other = item;
    }
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->data().toInt(), 3) << "the copy's label shows pressed";
    ASSERT_NE(other, nullptr);
    const int chosen = other->data().toInt();
    // The label is saved as soon as it is chosen; nothing else saves before the stored event is
    // reloaded below.
    other->trigger();

    auto stored = Stored(id);
    ASSERT_NE(stored->GetSpecialItem(At(3, 16, 9)), nullptr);
    EXPECT_EQ(stored->GetSpecialItem(At(3, 16, 9))->GetLabelID(), chosen);
    EXPECT_EQ(stored->GetLabelID(), 1);
    ASSERT_NE(Item(QStringLiteral("Stand-up moved"), At(3, 16)), nullptr);
    // The page's own item takes the new label without a reload, while the occurrence of 17 March
    // keeps the series' label.
    EXPECT_EQ(page->VxCxSchedulerStorage()->GetLabelID(Item(QStringLiteral("Stand-up moved"), At(3, 16))), chosen);
    EXPECT_EQ(page->VxCxSchedulerStorage()->GetLabelID(Item(QStringLiteral("Stand-up"), At(3, 17))), 1);

    // Importance: the menu offers it, Priority stays hidden for events.
    Select(QStringLiteral("Stand-up moved"), At(3, 16));
    Popup(page->pmEvent);
    EXPECT_TRUE(page->siEventImportance->menuAction()->isVisible());
    EXPECT_FALSE(page->siEventPriority->menuAction()->isVisible());
    // Importance entries carry their priority value in the action data, which is how vxpHigh is
    // found.
    const QList<QAction *> priorities = page->PriorityMenuManager()->Items(page->siEventImportance);
    const auto high = std::find_if(priorities.begin(), priorities.end(),
                                   [](QAction *AItem) { return AItem->data().toInt() == vxpHigh; });
    ASSERT_NE(high, priorities.end());
    (*high)->trigger();
    stored = Stored(id);
    EXPECT_EQ(stored->GetSpecialItem(At(3, 16, 9))->GetPriority(), vxpHigh);
    // The series keeps vxpNormal, so the importance went to the copy alone.
    EXPECT_EQ(stored->GetPriority(), vxpNormal);
}

// Belong to Categories, Related Contacts and Owning Groups on the current
// record: Cancel leaves the stored event as it was, OK saves the choice.
TEST_F(CalendarFormMenusTest, CategoriesContactsAndGroupsAreSavedOnOkOnly)
{
    // The saved category order makes "Work" the first row of the categories dialog, which the OK
    // step below relies on.
    TGlobalFileOptions::Sole()->SetCategoryArray({QStringLiteral("Work"), QStringLiteral("Home")});
    ASSERT_TRUE(TGlobalFileOptions::Sole()->Save(false));
    auto contact = TDomainObject::New<TContact>();
    contact->SetFullName(QStringLiteral("Anna Berg"));
    contact->Save();
    const int anna = contact->GetKey();
    auto folder = TDomainObject::New<TFolder>();
    // The folder is given the event information type so that the folders dialog offers it for an
    // event.
    folder->SetInfoTypeID(EventClass().InfoTypeID());
    folder->SetName(QStringLiteral("Trips"));
    folder->Save();
    const int trips = folder->GetKey();
    const int id = NewEvent(QStringLiteral("Dentist"), At(3, 16, 9), At(3, 16, 10))->GetKey();
    // The new event may already belong to folders, so Cancel is compared against what it had, not
    // against an empty list.
    const QList<int> foldersBefore = Stored(id)->Folders().IDs();

    TCalendarForm *page = NewMenusPage(cvkMonth);
    Select(QStringLiteral("Dentist"), At(3, 16));
    QStringList shown;
    // Every dialog is rejected and its class recorded, so the three triggers show which dialog
    // each command opens and in what order.
    FBoxes.Steps = [&shown](QDialog *ADialog) {
        shown << QString::fromLatin1(ADialog->metaObject()->className());
        ADialog->reject();
    };
    page->actEventCategories->trigger();
    page->actEventContacts->trigger();
    page->actEventFolders->trigger();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("TSelectCategoriesForm"), QStringLiteral("TSelectContactsForm"),
                                  QStringLiteral("TSelectFoldersForm")}));
    EXPECT_TRUE(Stored(id)->Categories().isEmpty());
    EXPECT_TRUE(Stored(id)->Contacts().IDs().isEmpty());
    EXPECT_EQ(Stored(id)->Folders().IDs(), foldersBefore);

    FBoxes.Steps = [](QDialog *ADialog) {
        auto *list = ADialog->findChild<QListWidget *>(QStringLiteral("lbCategories"));
        ASSERT_NE(list, nullptr);
        // Checking the first row picks "Work".
        list->item(0)->setCheckState(Qt::Checked);
        ADialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    };
    page->actEventCategories->trigger();
    EXPECT_EQ(Stored(id)->Categories(), QStringLiteral("Work"));

    FBoxes.Steps = [](QDialog *ADialog) {
        auto *form = qobject_cast<TSelectContactsForm *>(ADialog);
        ASSERT_NE(form, nullptr);
        // Selecting all contacts and moving them into the selection includes Anna along with any
        // other contacts, so the check below uses contains rather than equality.
        form->grdContacts->selectAll();
        form->btnSelect->click();
        form->btnOK->click();
    };
    page->actEventContacts->trigger();
    EXPECT_TRUE(Stored(id)->Contacts().IDs().contains(anna));

    FBoxes.Steps = [trips](QDialog *ADialog) {
        auto *tree = ADialog->findChild<QTreeWidget *>(QStringLiteral("tvFolders"));
        ASSERT_NE(tree, nullptr);
        // FindNode locates the tree node of the folder by its key.
        tree->setCurrentItem(TFolderUtils::FindNode(tree, trips));
        ADialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    };
    page->actEventFolders->trigger();
    // After OK the event's folders are exactly the chosen one, replacing any it had before.
    EXPECT_EQ(Stored(id)->Folders().IDs(), QList<int>{trips});
    EXPECT_TRUE(FBoxes.Messages.isEmpty()) << FBoxes.Messages.join(u'|').toStdString();
}

// Add Attachment on an occurrence with a changed copy adds the file through
// the copy and saves; a cancelled pick saves nothing; Add File Link on a
// one-off event links the file to the event.
TEST_F(CalendarFormMenusTest, AttachmentsGoThroughTheChangedCopyAndLinksToTheEvent)
{
    // The temporary folder and the file in it are removed when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("agenda.txt"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("items");
    }
    const int id = NewStandUpWithChangedCopy();
    const int dentist = NewEvent(QStringLiteral("Dentist"), At(3, 16, 14), At(3, 16, 15))->GetKey();
    int picks = 0;
    bool cancel = false;
    // Stands in for the file picker. It counts each call and returns -1 to act as a cancelled
    // pick; otherwise it returns the result of adding the file as a link or as a copy, as the
    // command asks.
    TInfoObjectServices::SetAddAttachmentsFunc([&](TkwAttachmentListEx &AList, bool ALink) {
        ++picks;
        if (cancel)
            return -1;
        return ALink ? AList.AddLink(file) : AList.Add(file);
    });

    TCalendarForm *page = NewMenusPage(cvkMonth);
    Select(QStringLiteral("Stand-up moved"), At(3, 16));
    // A cancelled pick is tried first, so the empty attachments below show that nothing was saved
    // for it.
    cancel = true;
    page->actEventAttachFile->trigger();
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(Stored(id)->GetSpecialItem(At(3, 16, 9))->GetAttachments().isEmpty());

    cancel = false;
    page->actEventAttachFile->trigger();
    EXPECT_EQ(picks, 2);
    auto stored = Stored(id);
    ASSERT_NE(stored->GetSpecialItem(At(3, 16, 9)), nullptr);
    // The copy keeps its changed subject, so adding the attachment updated the existing copy
    // rather than replacing it.
    EXPECT_EQ(stored->GetSpecialItem(At(3, 16, 9))->GetContent(), QStringLiteral("Stand-up moved"));
    TkwAttachmentListEx list;
    // The copy stores its attachments as one string; SetAsString parses it so the entries can be
    // counted and read.
    list.SetAsString(stored->GetSpecialItem(At(3, 16, 9))->GetAttachments());
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(TkwAttachmentListEx::IsExistsAttachmentKey(list.GetKey(0))) << "stored with the save";
    // A copied file is stored under its file name only, while the link on Dentist below keeps the
    // full path.
    EXPECT_EQ(list.GetAttachments(0), QStringLiteral("agenda.txt"));
    TcxSchedulerEvent *item = Item(QStringLiteral("Stand-up moved"), At(3, 16));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(page->VxCxSchedulerStorage()->GetAttachmentFlag(item));
    // Its attachment is offered for viewing.
    page->Scheduler()->SelectEvent(item);
    Popup(page->pmEvent);
    EXPECT_TRUE(page->siViewAttachment->menuAction()->isVisible());
    // Opening the sub-menu fills it with one entry per attachment of the selected item.
    Popup(page->siViewAttachment);
    ASSERT_EQ(page->siViewAttachment->actions().size(), 1);
    EXPECT_EQ(page->siViewAttachment->actions().first()->text(), QStringLiteral("agenda.txt"));

    Select(QStringLiteral("Dentist"), At(3, 16));
    page->actEventAddLinkToFile->trigger();
    // The link is on the one-off event's own attachments, as that event has no occurrence copies.
    list.SetAsString(Stored(dentist)->Attachments());
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(list.GetIsLink(0));
    EXPECT_EQ(list.GetAttachments(0), file);
    EXPECT_TRUE(FBoxes.Messages.isEmpty()) << FBoxes.Messages.join(u'|').toStdString();
}

// On a file shared from the private test server: a user who may only read
// sees none of the commands that change records in either menu, and the
// commands refuse when run all the same; an event another user deleted
// stops a command with its message and leaves the calendar.
class CalendarFormMenusServerTest : public CalendarServerUsersTest
{
protected:
    void SetUp() override
    {
        // When the base fixture is skipped, no users are added and each test skips too.
        CalendarServerUsersTest::SetUp();
        if (IsSkipped())
            return;
        // olga gets edit rights and rita only the basic rights, which makes rita the reader in the
        // first test.
        AddServerUser(2, QStringLiteral("olga"), false, EditRights(true));
        AddServerUser(3, QStringLiteral("rita"), false, TUserRightsRecord::BasicRightsValue);
        // The clock is fixed at noon on 15 March, so the month view opened by NewPage shows the
        // days on which the shared events are made.
        TVxTimer::SetClock([] { return At(3, 15, 12); });
    }

    void TearDown() override
    {
        // The pick function is cleared only when the test ran; a skipped fixture set nothing.
        if (!IsSkipped())
            TInfoObjectServices::SetAddAttachmentsFunc({});
        CalendarServerUsersTest::TearDown();
    }

    void ReleaseViews() override { FPage.reset(); }

    static int NewSharedEvent(const QString &ASubject, int ADay)
    {
        // The event is made public and without a reminder so that another user sees it and no
        // reminder appears during the test. It runs from 09:00 to 10:00 on day ADay of March.
        auto event = TDomainObject::New<TEvent>();
        event->SetContent(ASubject);
        event->SetStartTime(At(3, ADay, 9));
        event->SetEndTime(At(3, ADay, 10));
        event->SetRemindType(rtNoRemind);
        event->SetIsPrivate(false);
        event->Save();
        return event->GetKey();
    }

    TCalendarForm *NewPage()
    {
        // The edit state allows the clipboard commands: only the right
        // hides them.
        TMenusTestPage::CutCopy = true;
        // Both flags are true here, so a missing clipboard entry in these tests comes from the
        // user's rights, not from the edit state.
        TMenusTestPage::Paste = true;
        TFileOptions::Sole()->GeneralFileOptionsObj()->SetCalendarViewKind(cvkMonth);
        FPage.reset(CreateForm<TMenusTestPage>(nullptr));
        FPage->resize(1000, 700);
        FPage->show();
        QApplication::processEvents();
        return FPage.get();
    }

    TcxSchedulerEvent *ItemOf(int AEventID) const
    {
        // Items are matched by event ID through the bridge, not by caption. The result is nullptr
        // once the page has dropped the item, which the deleted-event test relies on.
        TVxCxSchedulerStorage *bridge = FPage->VxCxSchedulerStorage();
        for (int i = 0; i < bridge->Storage()->Count(); ++i)
            if (bridge->GetEventID(bridge->Storage()->Events(i)) == AEventID)
                return bridge->Storage()->Events(i);
        return nullptr;
    }

    QString StoredText(int AEventID, const char *AColumn) const
    {
        // Reads the column straight from the table through the admin connection, bypassing the
        // page and any loaded objects. It returns an empty string when the row is gone.
        const IDataSetSourcePtr rows = FAdmin->ExecuteQuery(
            QStringLiteral("SELECT %1 FROM T_Event WHERE C_ID = %2").arg(QString::fromLatin1(AColumn)).arg(AEventID),
            dstReader);
        return rows->Eof() ? QString() : rows->Fields().Field(0)->Value().toString();
    }

    std::unique_ptr<TCalendarForm> FPage;
};

TEST_F(CalendarFormMenusServerTest, AReaderSeesNoEditingCommandsAndTheyRefuse)
{
    if (IsSkipped())
        GTEST_SKIP();
    LogIn(QStringLiteral("olga"));
    // olga creates the event, then rita opens the calendar on it.
    const int id = NewSharedEvent(QStringLiteral("Board meeting"), 16);
    LogIn(QStringLiteral("rita"));
    TCalendarForm *page = NewPage();
    const QList<QAction *> editing{page->actNewEvent,         page->actNewWholeDayEvent, page->actNewRecurrenceEvent,
                                   page->actEventDelete,      page->actEventAttachFile,  page->actEventAddLinkToFile,
                                   page->actEventCategories,  page->actEventContacts,    page->actEventFolders,
                                   page->actEventCut,         page->actEventCopy,        page->actEventPaste};
    ASSERT_NE(ItemOf(id), nullptr);
    page->Scheduler()->SelectEvent(ItemOf(id));
    Popup(page->pmEvent);
    // For a reader only Open, the label and importance sub-menus and the filter remain.
    EXPECT_EQ(Entries(page->pmEvent, true), QStringLiteral("actEventOpen - siEventLabel siEventImportance - siFilter"));
    for (QAction *action : editing)
        EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();
    Popup(page->pmContent);
    EXPECT_EQ(Entries(page->pmContent, true), QStringLiteral("actGotoToday actGotoDate actGotoThisDay - "
                                                             "actGotoPreviousMonth actGotoNextMonth - siFilter"));
    // The same actions sit in both menus, so their visibility is checked again after the content
    // menu opens.
    for (QAction *action : editing)
        EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();

    // Run all the same, the commands refuse with the rights message and
    // change nothing.
    TDialogScript boxes;
    int picks = 0;
    // picks stays 0 only if the rights check refuses before the file picker is reached.
    TInfoObjectServices::SetAddAttachmentsFunc([&picks](TkwAttachmentListEx &, bool) { return ++picks, -1; });
    const QString refusal = Format(TVxRSStore::Sole()->EditDenyMsgFmt(), {QStringLiteral("Board meeting")});
    for (QAction *action : {page->actEventAttachFile, page->actEventAddLinkToFile, page->actEventCategories,
                            page->actEventContacts, page->actEventFolders}) {
        // Messages are cleared before each command, so each must show exactly the one refusal.
        boxes.Messages.clear();
        action->trigger();
        EXPECT_EQ(boxes.Messages, QStringList{refusal}) << action->objectName().toStdString();
    }
    // No dialog opened for any of the refused commands.
    EXPECT_EQ(boxes.DialogCount, 0);
    EXPECT_EQ(picks, 0);

    // The label menu refuses the same way.
    const QString labelBefore = StoredText(id, "C_LabelID");
    Popup(page->siEventLabel);
    const QList<QAction *> labels = page->EventLabelMenuManager()->LabelItems(page->siEventLabel);
    // An unchecked label is chosen so that the trigger asks for a real change.
    const auto other = std::find_if(labels.begin(), labels.end(), [](QAction *AItem) { return !AItem->isChecked(); });
    ASSERT_NE(other, labels.end());
    boxes.Messages.clear();
    (*other)->trigger();
    EXPECT_EQ(boxes.Messages, QStringList{refusal});
    EXPECT_EQ(StoredText(id, "C_LabelID"), labelBefore);
}

TEST_F(CalendarFormMenusServerTest, AnEventAnotherUserDeletedStopsTheCommandWithItsMessage)
{
    if (IsSkipped())
        GTEST_SKIP();
    LogIn(QStringLiteral("olga"));
    const int gone = NewSharedEvent(QStringLiteral("Gone"), 16);
    const int alsoGone = NewSharedEvent(QStringLiteral("Also gone"), 17);
    const int stays = NewSharedEvent(QStringLiteral("Stays"), 18);
    // The page is opened by the creator, who could edit; the failure then comes only from the rows
    // deleted below.
    TCalendarForm *page = NewPage();
    ASSERT_NE(ItemOf(gone), nullptr);
    // The rows are deleted behind the page's back, so the page still holds both items when the
    // commands run.
    AdminExec(QStringLiteral("DELETE FROM T_Event WHERE C_ID IN (%1, %2)").arg(gone).arg(alsoGone));

    TDialogScript boxes;
    page->Scheduler()->SelectEvent(ItemOf(gone));
    // The command finds the record gone, shows the deleted-by-other-user message, opens no dialog
    // and drops the item from the calendar.
    page->actEventCategories->trigger();
    EXPECT_EQ(boxes.Messages, QStringList{TkwRSStore::Sole()->RecordHasDeletedByOtherUser()});
    EXPECT_EQ(boxes.DialogCount, 0);
    EXPECT_EQ(ItemOf(gone), nullptr);

    // Through the label menu: the same message, quietly stopped.
    page->Scheduler()->SelectEvent(ItemOf(alsoGone));
    Popup(page->pmEvent);
    Popup(page->siEventLabel);
    const QList<QAction *> labels = page->EventLabelMenuManager()->LabelItems(page->siEventLabel);
    const auto other = std::find_if(labels.begin(), labels.end(), [](QAction *AItem) { return !AItem->isChecked(); });
    ASSERT_NE(other, labels.end());
    boxes.Messages.clear();
    (*other)->trigger();
    EXPECT_EQ(boxes.Messages, QStringList{TkwRSStore::Sole()->RecordHasDeletedByOtherUser()});
    EXPECT_EQ(ItemOf(alsoGone), nullptr);
    // Only the deleted events leave the calendar; the remaining event stays.
    EXPECT_NE(ItemOf(stays), nullptr);
}

} // namespace CalendarFormMenusTest
