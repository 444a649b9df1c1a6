// The Today page's tasks in a file shared on the private test server: a user
// who may not change another user's task cannot complete it by ticking its
// check box, as Mark Complete refuses it.
#include "calendar/CalendarLayer.h"
#include "calendar/tasks/Task.h"
#include "calendarui/today/TodayTaskViewFrame.h"
#include "datafile/DataFileLayer.h"
#include "datafile/users/UserRightsRecord.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/services/VxTimer.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/CurrConnection.h"
#include "platform/core/Format.h"
#include "platform/grid/GridTableView.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/RecordsLayer.h"
#include "tests/calendarui/QuestionScript.h"
#include "tests/calendarui/CalendarServerUsersTest.h"
#include "ui/KwCreateForm.h"
#include "ui/KwUiLayer.h"

#include <QtGui/QAction>

namespace TodayTaskServerTest {

// Each test here needs the server; the fixture adds two users to it and fixes the clock, and owns
// the task frame that the test builds.
class TodayTaskServerTest : public CalendarServerUsersTest
{
protected:
    void SetUp() override
    {
        CalendarServerUsersTest::SetUp();
        // When the base setup has marked the test skipped, no users are added and the clock is not
        // set; each test checks IsSkipped again itself.
        if (IsSkipped())
            return;
        // Key 2 gets EditRights(true) and creates the shared task; key 4 gets EditRights(false)
        // and is the login whose attempts to complete it must fail.
        AddServerUser(2, QStringLiteral("alice"), false, EditRights(true));
        AddServerUser(4, QStringLiteral("dave"), false, EditRights(false));
        // EncodeDate gives midnight, and adding half a day sets the fixed clock to noon on the
        // date the task starts and ends.
        const TDateTime now = TDateTimeConv::EncodeDate(2026, 3, 15) + 0.5;
        TVxTimer::SetClock([now] { return now; });
    }

    void ReleaseViews() override { FFrame.reset(); }

    // Reads the state straight from T_Task over the admin connection, so the check does not depend
    // on the logged-in user's objects; gives -1 when no row has that key.
    int StoredState(int AKey) const
    {
        const IDataSetSourcePtr rows = FAdmin->ExecuteQuery(
            QStringLiteral("SELECT C_State FROM T_Task WHERE C_ID = %1").arg(AKey), dstReader);
        return rows->Eof() ? -1 : rows->Fields().Field(0)->Value().toInt();
    }

    // Lives beyond the test body until the ReleaseViews override resets it.
    std::unique_ptr<TTodayTaskViewFrame> FFrame;
};

TEST_F(TodayTaskServerTest, AUserWhoMayNotChangeATaskCannotTickItComplete)
{
    if (IsSkipped())
        GTEST_SKIP();
    LogIn(QStringLiteral("alice"));
    auto task = TDomainObject::New<TTask>();
    task->SetContent(QStringLiteral("Alice's report"));
    const TDateTime today = TDateTimeConv::EncodeDate(2026, 3, 15);
    task->SetStartTime(today);
    task->SetEndTime(today);
    task->SetRemindType(rtNoRemind);
    task->SetIsPrivate(false);
    task->Save();
    // Only the key is kept, so the stored row is all that links the two logins.
    const int shared = task->GetKey();
    task.reset();

    LogIn(QStringLiteral("dave"));
    ASSERT_TRUE(TFileOptions::Sole()->HasRow());
    // The view type is set before the frame is built, so the frame opens in table view, as the
    // next assertion checks.
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetTodayTaskGridViewType(gvtTable);
    FFrame.reset(CreateForm<TTodayTaskViewFrame>(nullptr));
    ASSERT_EQ(FFrame->GetGridViewType(), gvtTable);
    ASSERT_EQ(FFrame->grdInfoMainView->RecordCount(), 1);

    // Answers are queued before each attempt, and every message shown is recorded in Asked.
    TQuestionScript questions;
    questions.Answers = {QStringLiteral("OK")};
    FFrame->ToggleTaskCompleted(shared);
    ASSERT_EQ(questions.Asked.size(), 1);
    EXPECT_EQ(questions.Asked.at(0), Format(TVxRSStore::Sole()->EditDenyMsgFmt(), {QStringLiteral("Alice's report")}));
    EXPECT_EQ(StoredState(shared), tsNotStarted);

    // Mark Complete is refused the same way.
    questions.Answers = {QStringLiteral("OK")};
    // Mark Complete acts on the selection, so row 0, which is the only row, is selected first.
    FFrame->grdInfoMainView->SelectRecord(0);
    FFrame->actMarkAsCompletedExecute();
    EXPECT_EQ(questions.Asked.size(), 2);
    EXPECT_EQ(StoredState(shared), tsNotStarted);
}

} // namespace TodayTaskServerTest
