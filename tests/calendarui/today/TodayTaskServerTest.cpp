// The Today page's tasks in a file shared on the private test server: a user
// who may not change another user's task cannot complete it by ticking its
// check box, as Mark Complete refuses it.
#include "calendar/CalendarLayer.h"
#include "calendar/tasks/Task.h"
#include "calendarui/today/TodayTaskViewFrame.h"
#include "datafile/DataFileLayer.h"
#include "datafile/UserRightsRecord.h"
#include "datafile/VxDBFileBase.h"
#include "datafile/VxTimer.h"
#include "foundation/Options.h"
#include "foundation/VxRSStore.h"
#include "persistence/CurrConnection.h"
#include "platform/core/Format.h"
#include "platform/grid/GridTableView.h"
#include "records/FileOptions.h"
#include "records/GeneralFileOptions.h"
#include "records/RecordsLayer.h"
#include "tests/calendarui/QuestionScript.h"
#include "tests/datafile/ServerUsersTestSupport.h"
#include "ui/KwCreateForm.h"
#include "ui/KwUiLayer.h"

#include <QtGui/QAction>

namespace TodayTaskServerTest {

class TodayTaskServerTest : public ServerUsersTest
{
protected:
    void SetUp() override
    {
        ServerUsersTest::SetUp();
        if (IsSkipped())
            return;
        TkwUiLayer::Start();
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterCalendarLayer();
        TVxDBFileBase::InstallCurrConnectionProvider();
        TUserRightsRecord everything(TUserRightsRecord::BasicRightsValue);
        everything.SetCanEditData(true);
        everything.SetCanEditPublicData(true);
        TUserRightsRecord ownOnly(TUserRightsRecord::BasicRightsValue);
        ownOnly.SetCanEditData(true);
        AddServerUser(2, QStringLiteral("alice"), false, everything.Value());
        AddServerUser(4, QStringLiteral("dave"), false, ownOnly.Value());
        const TDateTime now = TDateTimeConv::EncodeDate(2026, 3, 15) + 0.5;
        TVxTimer::SetClock([now] { return now; });
    }

    void TearDown() override
    {
        if (!IsSkipped()) {
            FFrame.reset();
            TVxTimer::SetClock({});
            TVxDBFileBase::FreeSole();
            UnregisterRecordsLayer();
            UnregisterCalendarLayer();
            SetCurrConnectionProvider({});
            TkwUiLayer::Stop();
        }
        ServerUsersTest::TearDown();
    }

    void LogIn(const QString &AName)
    {
        FFrame.reset();
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, AName, Password(AName),
                                               CFilePassword);
    }

    int StoredState(int AKey) const
    {
        const IDataSetSourcePtr rows = FAdmin->ExecuteQuery(
            QStringLiteral("SELECT C_State FROM T_Task WHERE C_ID = %1").arg(AKey), dstReader);
        return rows->Eof() ? -1 : rows->Fields().Field(0)->Value().toInt();
    }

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
    const int shared = task->GetKey();
    task.reset();

    LogIn(QStringLiteral("dave"));
    ASSERT_TRUE(TFileOptions::Sole()->HasRow());
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetTodayTaskGridViewType(gvtTable);
    FFrame.reset(CreateForm<TTodayTaskViewFrame>(nullptr));
    ASSERT_EQ(FFrame->GetGridViewType(), gvtTable);
    ASSERT_EQ(FFrame->grdInfoMainView->RecordCount(), 1);

    TQuestionScript questions;
    questions.Answers = {QStringLiteral("OK")};
    FFrame->ToggleTaskCompleted(shared);
    ASSERT_EQ(questions.Asked.size(), 1);
    EXPECT_EQ(questions.Asked.at(0), Format(TVxRSStore::Sole()->EditDenyMsgFmt(), {QStringLiteral("Alice's report")}));
    EXPECT_EQ(StoredState(shared), tsNotStarted);

    // Mark Complete is refused the same way.
    questions.Answers = {QStringLiteral("OK")};
    FFrame->grdInfoMainView->SelectRecord(0);
    FFrame->actMarkAsCompletedExecute();
    EXPECT_EQ(questions.Asked.size(), 2);
    EXPECT_EQ(StoredState(shared), tsNotStarted);
}

} // namespace TodayTaskServerTest
