// The activities page and the event list's controller in a file shared on
// the private test server: a standard user's page lists another user's
// shared event linked to a contact but never a private one, and a user who
// may not change another user's event cannot delete one of its occurrences
// from a list, while the other selected events still go.
#include "calendar/CalendarLayer.h"
#include "calendar/events/Event.h"
#include "calendarui/activities/ContactActionsFrame.h"
#include "calendarui/eventlist/EventViewController.h"
#include "calendarui/eventlist/EventViewDataSet.h"
#include "calendarui/eventlist/EventViewForm.h"
#include "datafile/DataFileLayer.h"
#include "datafile/users/UserRightsRecord.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/services/VxTimer.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/CurrConnection.h"
#include "platform/core/Format.h"
#include "platform/dataset/DataSource.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "records/contacts/Contact.h"
#include "records/RecordsLayer.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "tests/calendarui/activities/ActivitiesFixture.h"
#include "tests/calendarui/CalendarServerUsersTest.h"
#include "ui/KwCreateForm.h"
#include "ui/KwUiLayer.h"

#include <QtGui/QAction>

namespace ActivitiesServerTest {

// Fixture over the server-users base. SetUp registers the event list's form and controller, adds
// four server users with differing rights and pins the timer clock. Tests then log in as these
// users in turn and keep the views they build in the fields below, so that TearDown can release
// them.
class ActivitiesServerTest : public CalendarServerUsersTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first. When it marks the test skipped, nothing below runs, and each
        // test also returns early through GTEST_SKIP.
        CalendarServerUsersTest::SetUp();
        if (IsSkipped())
            return;
        TEventViewForm::Register();
        TEventViewController::Register();
        // All action confirmations are recovered before the tests run, because the delete test
        // scripts and counts every question asked.
        TOptions::Sole()->RecoverAllActionConfirmation();
        // Keys 2 to 5. Alice and dave differ only in the flag passed to EditRights, carol gets the
        // default common-user rights and erin the basic rights. The first test relies on carol and
        // erin, the second on dave being refused a change to alice's event.
        AddServerUser(2, QStringLiteral("alice"), false, EditRights(true));
        AddServerUser(3, QStringLiteral("carol"), false, TUserRightsRecord::DefaultCommonUserRights);
        AddServerUser(4, QStringLiteral("dave"), false, EditRights(false));
        AddServerUser(5, QStringLiteral("erin"), false, TUserRightsRecord::BasicRightsValue);
        // The 0.5 adds half a day, so the clock reads noon of the encoded day. Every run then sees
        // the events at the same place relative to now.
        const TDateTime now = TDateTimeConv::EncodeDate(2026, 3, 15) + 0.5;
        TVxTimer::SetClock([now] { return now; });
    }

    void TearDown() override
    {
        // Views and the controller registration exist only when SetUp got past the skip check. The
        // base TearDown runs in either case.
        if (!IsSkipped()) {
            ReleaseViews();
            TEventViewController::UnRegister();
        }
        CalendarServerUsersTest::TearDown();
    }

    void ReleaseViews() override
    {
        // The frame and the controller go first and the list data set last. The controller was
        // built over FList, the data source over FList's data set and the grid view over the
        // source, so each object goes before what it was built on.
        FFrame.reset();
        FController.reset();
        FGrid.reset();
        FSource.reset();
        FList.reset();
    }

    // Saves a public contact with the given name and returns its key, which the tests link events
    // to.
    static int NewContact(const QString &AName)
    {
        auto contact = TDomainObject::New<TContact>();
        contact->SetFullName(AName);
        contact->SetIsPrivate(false);
        contact->Save();
        return contact->GetKey();
    }

    // An event on 20 March (weekly from 4 March with AWeekly), linked to the
    // contact when one is given.
    static int NewEvent(const QString &ASubject, bool APrivate, int AContactID, bool AWeekly = false)
    {
        auto event = TDomainObject::New<TEvent>();
        event->SetContent(ASubject);
        const TDateTime day = TDateTimeConv::EncodeDate(2026, 3, AWeekly ? 4 : 20);
        // Times are fractions of a day: 9.0/24 to 10.0/24 makes the event run from 9:00 to 10:00
        // on that day.
        event->SetStartTime(day + 9.0 / 24);
        event->SetEndTime(day + 10.0 / 24);
        event->SetRemindType(rtNoRemind);
        event->SetIsPrivate(APrivate);
        if (AWeekly) {
            event->SetRecurrencePattern(rpWeekly);
            event->SetWeeklyPattern(TDaysOfWeek{3});
            event->SetRecurrenceFrequency(1);
            // The series has no end date, so it keeps recurring past the pinned clock.
            event->SetRecurrenceRangeType(rrtNoEndDate);
            event->SetRecurrenceStartDate(day);
        }
        // NullID leaves the event unlinked. Otherwise the link stores the contact's display name
        // along with its key.
        if (AContactID != NullID)
            event->Contacts().Add(AContactID, TContact::ClassType().GetDomainObjectDisplayName(AContactID));
        event->Save();
        return event->GetKey();
    }

    QVariant Stored(int AKey, const char *AColumn) const
    {
        // Reads one column of the stored event through the admin connection, whatever the
        // logged-in user may see. The column name goes into the SQL text as given. When no row has
        // the key, an invalid QVariant is returned.
        const IDataSetSourcePtr rows = FAdmin->ExecuteQuery(
            QStringLiteral("SELECT %1 FROM T_Event WHERE C_ID = %2").arg(QString::fromLatin1(AColumn)).arg(AKey),
            dstReader);
        return rows->Eof() ? QVariant() : QVariant(rows->Fields().Field(0)->Value());
    }

    // Views built by the tests and owned here. ReleaseViews destroys them in dependency order.
    std::unique_ptr<TContactActionsFrame> FFrame;
    std::unique_ptr<TInfoViewDataSet> FList;
    std::unique_ptr<TDataSource> FSource;
    std::unique_ptr<TcxGrid> FGrid;
    std::unique_ptr<TInfoViewController> FController;
};

TEST_F(ActivitiesServerTest, AStandardUsersPageListsSharedEventsButNoOtherUsersPrivateOnes)
{
    if (IsSkipped())
        GTEST_SKIP();
    // Alice makes two events linked to Ann, one shared and one private.
    LogIn(QStringLiteral("alice"));
    const int ann = NewContact(QStringLiteral("Ann Lee"));
    NewEvent(QStringLiteral("Team lunch"), false, ann);
    NewEvent(QStringLiteral("Alice's own"), true, ann);

    // Carol is a standard user. Ann's page shows her only the shared event, as "title|type name".
    LogIn(QStringLiteral("carol"));
    FFrame.reset(CreateForm<TContactActionsFrame>(nullptr, ann, nullptr));
    EXPECT_EQ(FFrame->SimpleListTexts(),
              QStringList({QStringLiteral("Team lunch|") + InfoClassOf<TEvent>()->InfoTypeName()}));
    // Switching to the event type builds that type's data set, which also holds the shared event
    // alone.
    FFrame->SetInfoTypeValue(TContactActionsFrame::itvEvent);
    TInfoViewDataSet *events = FFrame->InfoViewDataSet(TContactActionsFrame::itvEvent);
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->DataSet()->RecordCount(), 1);
    events->DataSet()->First();
    EXPECT_EQ(events->InfoObject()->GetDisplayName(), QStringLiteral("Team lunch"));
    for (QAction *action : {FFrame->actNewEvent, FFrame->actNewTask, FFrame->actNewDiary, FFrame->actNewNote,
                            FFrame->actDelete, FFrame->actEdit})
        EXPECT_TRUE(action->isVisible()) << action->objectName().toStdString();

    // A user who may only read sees no commands that change records.
    LogIn(QStringLiteral("erin"));
    FFrame.reset(CreateForm<TContactActionsFrame>(nullptr, ann, nullptr));
    // Erin, who may only read, still sees the shared event.
    EXPECT_EQ(FFrame->SimpleListTexts().size(), 1);
    for (QAction *action : {FFrame->actNewEvent, FFrame->actNewTask, FFrame->actNewDiary, FFrame->actNewNote,
                            FFrame->actDelete})
        EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();
    // Edit stays visible for her, unlike the five commands checked above.
    EXPECT_TRUE(FFrame->actEdit->isVisible());
}

TEST_F(ActivitiesServerTest, AnOccurrenceOfAnEventTheUserMayNotChangeStaysAndTheOthersGo)
{
    if (IsSkipped())
        GTEST_SKIP();
    // Alice owns a shared weekly series. Dave, logged in last, owns a private single event.
    LogIn(QStringLiteral("alice"));
    const int shared = NewEvent(QStringLiteral("Alice's weekly"), false, NullID, true);
    LogIn(QStringLiteral("dave"));
    const int own = NewEvent(QStringLiteral("Dave's"), true, NullID);

    const TInfoObjectClass &events = *InfoClassOf<TEvent>();
    // The event list's data set is built through its class lookup. The cast below checks that
    // events get the event-specific data set.
    FList = TInfoViewDataSet::GetInfoViewDataSetClass(events).CreateForSelection(events, NullID, true, false,
                                                                                  QStringLiteral("C_StartTime"),
                                                                                  false, {});
    ASSERT_NE(dynamic_cast<TEventViewDataSet *>(FList.get()), nullptr);
    FSource = std::make_unique<TDataSource>(FList->DataSet());
    FGrid = std::make_unique<TcxGrid>();
    // The grid is assembled by hand: a multi-select table view keyed by C_ID, with one subject
    // column, hung on a level and fed from FSource.
    auto *view = new TcxGridTableView(FGrid.get(), QStringLiteral("grdListMainView"));
    view->SetKeyFieldNames(QStringLiteral("C_ID"));
    view->SetMultiSelect(true);
    view->CreateColumn(QStringLiteral("grdListMainViewC_Subject"))->SetFieldName(QStringLiteral("C_Subject"));
    FGrid->CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(view);
    view->SetDataSource(FSource.get());
    // The controller works on this view's selection.
    FController = TInfoViewController::CreateInfoViewController(events, FList.get());
    FController->SetGridView(view);
    // One row for alice's series and one for dave's event. Focusing the first row and selecting
    // both makes DeleteInfo act on both.
    ASSERT_EQ(view->RecordCount(), 2);
    view->SetFocusedRecordIndex(0);
    view->SelectRecord(0);
    view->SelectRecord(1);

    TQuestionScript questions;
    // Yes to the general question, the occurrence choice for the series, then OK to the refusal.
    questions.Answers = {QStringLiteral("Yes"), QStringLiteral("rbDeleteEventItem"), QStringLiteral("OK")};
    FController->DeleteInfo();
    // The general question, the occurrence question, then the refusal.
    ASSERT_EQ(questions.Asked.size(), 3) << questions.Asked.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(questions.Asked.at(1), QStringLiteral("Confirm Delete: Alice's weekly"));
    EXPECT_EQ(questions.Asked.at(2), Format(TVxRSStore::Sole()->EditDenyMsgFmt(), {QStringLiteral("Alice's weekly")}));
    // The series records no deleted occurrence and is not binned, while dave's event now has its
    // deleted flag set.
    EXPECT_TRUE(Stored(shared, "C_DeletedEventItems").toString().isEmpty());
    EXPECT_EQ(Stored(shared, "C_DeletedFlag").toInt(), 0);
    EXPECT_EQ(Stored(own, "C_DeletedFlag").toInt(), 1);
}

} // namespace ActivitiesServerTest
