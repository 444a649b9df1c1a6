// The task type's navigator pane with the registered filter strip over the
// task page: a click filters the page, the choice is stored with the page's
// view setting and comes back with the next page, applied.
#include "tests/calendarui/eventlist/ViewFilterFileFixture.h"
#include "tests/shell/data/navigator/InfoNavigatorFrameFixture.h"
#include "tests/shell/tasks/TaskViewFormFixture.h"

#include "calendar/tasks/Task.h"
#include "calendarui/eventlist/TaskViewFilterFrame.h"
#include "shell/InfoClassOf.h"
#include "shell/navigator/InfoNavigatorFrame.h"
#include "shell/tasks/TaskViewForm.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace ViewFilterFileFixture;

namespace TaskFilterNavigatorTest {

class TaskFilterNavigatorTest : public ViewFilterFileTest
{
protected:
    void SetUp() override
    {
        ViewFilterFileTest::SetUp();
        TTaskViewForm::Register();
        TTaskViewFilterFrame::Register();
    }
    void TearDown() override
    {
        // The page saves its view setting with the navigator's filter as it goes.
        FPage.reset();
        FNavigator.reset();
        TInfoViewFilterFrame::UnregisterInfoViewFilterFrame(TTask::ClassType());
        ViewFilterFileTest::TearDown();
    }

    // A new task page and the task navigator over it; the navigator shows
    // the page as the main window has it do.
    TTaskViewFilterFrame *ShowPage()
    {
        FPage.reset();
        FNavigator.reset();
        FPage.reset(CreateForm<TTaskViewForm>());
        FPage->resize(900, 500);
        FListener.Page = FPage.get();
        FNavigator.reset(CreateForm<TInfoNavigatorFrame>());
        FNavigator->resize(196, 600);
        FNavigator->SetListener(&FListener);
        FListener.Active = FNavigator.get();
        FPage->SetInfoViewFilterInfo(FNavigator.get());
        FNavigator->SetInfoTypeID(InfoClassOf<TTask>()->InfoTypeID());
        FNavigator->ShowWorkPage();
        FPage->show();
        FNavigator->show();
        QApplication::processEvents();
        return FNavigator->findChild<TTaskViewFilterFrame *>();
    }

    QString Shown() const
    {
        QString letters;
        for (const QString &subject : Subjects(FPage->InfoViewDataSet()->DataSet()))
            letters += subject.left(1);
        return letters;
    }

    InfoNavigatorFrameFixture::TTestNavigatorListener FListener;
    std::unique_ptr<TTaskViewForm> FPage;
    std::unique_ptr<TInfoNavigatorFrame> FNavigator;
};

TEST_F(TaskFilterNavigatorTest, TheStripFiltersThePageAndComesBackWithItsViewSetting)
{
    const auto add = [](const char *ASubject, TDateTime AEnd, TTaskState AState) {
        TaskViewFormTest::SaveNewTask(QString::fromLatin1(ASubject), NullID, [&](TTask &ATask) {
            ATask.SetEndTime(AEnd);
            ATask.SetState(AState);
        });
    };
    add("A overdue", At(3, 14, 23, 59), tsInProgress);
    add("B done, overdue", At(3, 10), tsCompleted);
    add("C due today", At(3, 15), tsNotStarted);

    TTaskViewFilterFrame *frame = ShowPage();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(FNavigator->pnlFilter->isHidden());
    EXPECT_TRUE(frame->rbAll->isChecked());
    EXPECT_EQ(Shown(), QStringLiteral("ABC"));

    ClickButton(frame->cbHideCompletedTasks);
    EXPECT_EQ(Shown(), QStringLiteral("AC"));
    ClickButton(frame->rbOverdue);
    EXPECT_EQ(Shown(), QStringLiteral("A"));
    GrabAtPaneWidth(FNavigator.get(), 600, QStringLiteral("TaskNavigatorWithFilter"));
    FPage->SaveViewSetting();

    frame = ShowPage();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->rbOverdue->isChecked());
    EXPECT_TRUE(frame->cbHideCompletedTasks->isChecked());
    EXPECT_EQ(Shown(), QStringLiteral("A"));

    // A view stored with the former "not completed" kind opens as all tasks
    // with completed ones hidden.
    ASSERT_TRUE(Scalar(QStringLiteral("SELECT C_GridViewSetting FROM T_ViewSetting"))
                    .toString()
                    .contains(QStringLiteral("FilterKind=&quot;4&quot; HideCompletedTasks=&quot;1&quot;")));
    Exec(QStringLiteral("UPDATE T_ViewSetting SET C_GridViewSetting = REPLACE(C_GridViewSetting, "
                        "'FilterKind=&quot;4&quot; HideCompletedTasks=&quot;1&quot;', "
                        "'FilterKind=&quot;5&quot; HideCompletedTasks=&quot;0&quot;')"));
    frame = ShowPage();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->rbAll->isChecked());
    EXPECT_TRUE(frame->cbHideCompletedTasks->isChecked());
    EXPECT_EQ(Shown(), QStringLiteral("AC"));
}

} // namespace TaskFilterNavigatorTest
