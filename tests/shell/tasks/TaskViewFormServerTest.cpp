// The task page in a file shared on the private test server, for a user
// who may edit data but neither other users' public data nor assign tasks:
// the tick on another user's public task is refused with the edit message
// and the task stays as it was, its drag is not accepted, and "Assigned To"
// cannot be changed.
#include "calendar/CalendarLayer.h"
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/DataFileLayer.h"
#include "datafile/users/UserRightsRecord.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/CurrConnection.h"
#include "platform/core/Format.h"
#include "records/RecordsLayer.h"
#include "tests/datafile/users/ServerUsersTestSupport.h"
#include "tests/shell/tasks/TaskViewFormFixture.h"

#include <QtTest/QTest>

namespace TaskViewFormServerTest {

using TaskViewFormTest::DragInTree;

class TaskViewFormServerTest : public ServerUsersTest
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
        RegisterEvents();
        RegisterTasks();
        RegisterTestCalendars();
        TVxDBFileBase::InstallCurrConnectionProvider();
        TTaskViewForm::Register();
        TUserRightsRecord everything(TUserRightsRecord::BasicRightsValue);
        everything.SetCanEditData(true);
        everything.SetCanEditPublicData(true);
        everything.SetCanAssignTaskToOtherUsers(true);
        TUserRightsRecord ownOnly(TUserRightsRecord::BasicRightsValue);
        ownOnly.SetCanEditData(true);
        AddServerUser(2, QStringLiteral("alice"), false, everything.Value());
        AddServerUser(3, QStringLiteral("carol"), false, ownOnly.Value());
    }

    void TearDown() override
    {
        if (!IsSkipped()) {
            FPage.reset();
            TVxDBFileBase::FreeSole();
            UnregisterRecordsLayer();
            TCalendarServices::Register({});
            SetCurrConnectionProvider({});
            TkwUiLayer::Stop();
        }
        ServerUsersTest::TearDown();
    }

    void LogIn(const QString &AName)
    {
        FPage.reset();
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, AName, Password(AName),
                                               CFilePassword);
    }

    static int NewPublicTask(const QString &ASubject)
    {
        return TaskViewFormTest::SaveNewTask(ASubject, NullID, [](TTask &ATask) { ATask.SetIsPrivate(false); });
    }

    void ClickCheckImage(int AID)
    {
        TkwDBTreeList *tree = FPage->tlList;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->NodeStateImageRect(tree->FindNodeByKeyValue(AID)).center());
        QApplication::processEvents();
        QApplication::processEvents();
    }

    TTaskViewForm *NewPage()
    {
        FPage.reset(CreateForm<TTaskViewForm>());
        FPage->resize(900, 500);
        FPage->show();
        FPage->ShowAllInfos();
        FPage->SetViewType(gvtTree);
        QApplication::processEvents();
        return FPage.get();
    }

    QVariant StoredCompleted(int AID) const
    {
        const IDataSetSourcePtr rows = FAdmin->ExecuteQuery(
            QStringLiteral("SELECT C_CompletedFlag FROM T_Task WHERE C_ID = %1").arg(AID), dstReader);
        return rows->Eof() ? QVariant() : QVariant(rows->Fields().Field(0)->Value());
    }

    std::unique_ptr<TTaskViewForm> FPage;
};

TEST_F(TaskViewFormServerTest, AnotherUsersPublicTaskIsNeitherTickedNorDraggedWithoutTheRight)
{
    if (IsSkipped())
        GTEST_SKIP();
    LogIn(QStringLiteral("alice"));
    const int first = NewPublicTask(QStringLiteral("alice first"));
    NewPublicTask(QStringLiteral("alice second"));
    const int third = NewPublicTask(QStringLiteral("alice third"));

    LogIn(QStringLiteral("carol"));
    const int own = TaskViewFormTest::SaveNewTask(QStringLiteral("carol own"), NullID,
                                                  [](TTask &ATask) { ATask.SetIsPrivate(true); });
    TDialogScript dialogs;
    NewPage();
    TkwDBTreeList *tree = FPage->tlList;
    ASSERT_EQ(tree->AbsoluteCount(), 4);
    // "Assigned To" is not carol's to change.
    EXPECT_TRUE(FPage->InfoViewDataSet()->DataSet()->FieldByName(QStringLiteral("C_Modifier"))->ReadOnly());

    // Another task than the current one, then the current one: both
    // refused with the message.
    tree->SetFocusedNode(tree->FindNodeByKeyValue(own));
    ClickCheckImage(first);
    tree->SetFocusedNode(tree->FindNodeByKeyValue(third));
    ClickCheckImage(third);
    const QString refusal = Format(TVxRSStore::Sole()->EditDenyMsgFmt(), {QStringLiteral("alice first")});
    ASSERT_EQ(dialogs.Messages.size(), 2);
    EXPECT_EQ(dialogs.Messages.at(0), refusal);
    EXPECT_EQ(dialogs.Messages.at(1), Format(TVxRSStore::Sole()->EditDenyMsgFmt(), {QStringLiteral("alice third")}));
    EXPECT_EQ(StoredCompleted(first).toInt(), 0);
    EXPECT_EQ(StoredCompleted(third).toInt(), 0);
    EXPECT_EQ(FPage->InfoViewDataSet()->DataSet()->State(), TDataSetState::dsBrowse);

    // Her own private task she may tick and drag; alice's she may not drag.
    ClickCheckImage(own);
    EXPECT_EQ(StoredCompleted(own).toInt(), 1);
    tree->SetFocusedNode(tree->FindNodeByKeyValue(own));
    EXPECT_TRUE(DragInTree(tree, tree->FindNodeByKeyValue(first), Qt::NoModifier, false));
    tree->SetFocusedNode(tree->FindNodeByKeyValue(third));
    EXPECT_FALSE(DragInTree(tree, tree->FindNodeByKeyValue(first), Qt::NoModifier, false));
    EXPECT_FALSE(DragInTree(tree, tree->FindNodeByKeyValue(first), Qt::NoModifier, true));
    EXPECT_EQ(dialogs.Messages.size(), 2);

    // With the right to assign tasks, the field is open.
    LogIn(QStringLiteral("alice"));
    NewPage();
    EXPECT_FALSE(FPage->InfoViewDataSet()->DataSet()->FieldByName(QStringLiteral("C_Modifier"))->ReadOnly());
}

} // namespace TaskViewFormServerTest
