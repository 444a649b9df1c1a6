/*
 * Gives the task-page tests a fixture over the suite's records file, plus free helpers that store
 * tasks with fixed defaults, simulate drags inside the task tree, and build dates in 2026. The
 * fixture registers the calendar layer around the suite. Before each test it empties the
 * view-setting, reminder and task tables, pins the clock through TVxTimer, and registers the form.
 * NewPage creates the page that Tree, List, Node, SelectOnly, TopLevel and Grab read, so it must
 * run before any of them. Ids maps subjects to keys and is filled only by NewProject.
 */
#pragma once

#include "calendar/CalendarLayer.h"
#include "calendar/tasks/Task.h"
#include "datafile/services/VxTimer.h"
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/GridTableView.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListDataModel.h"
#include "platform/treelist/TreeListNode.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/tasks/KwDBTreeList.h"
#include "shell/tasks/TaskViewForm.h"
#include "tests/ui/data/RecordsFileFixture.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDateTime>
#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtCore/QDir>
#include <QtCore/QStringList>
#include <QtWidgets/QApplication>

#include <memory>

namespace TaskViewFormTest {

// A plain open task of the file's first calendar, stored; its key.
inline int SaveNewTask(const QString &ASubject, int AParentID = NullID,
                       const std::function<void(TTask &)> &ASetUp = nullptr)
{
    auto task = TDomainObject::New<TTask>();
    task->SetContent(ASubject);
    task->SetParentID(AParentID);
    task->SetCalendarID(1);
    task->SetRemindType(rtNoRemind);
    task->SetRecurrencePattern(rpOnce);
    task->SetWorkdays(TDaysOfWeek::MondayToFriday());
    task->SetFirstDayOfWeek(1);
    task->SetWholeDayFlag(false);
    // Each of these fields starts at 0 before ASetUp runs, so a test changes only what it cares
    // about, for example SetState(tsCompleted).
    for (const char *name : {"C_EndTimeIsNull", "C_State", "C_CompletedFlag", "C_CompletionPercent",
                             "C_RecurrenceOnCompletionTime"})
        task->FieldByName(QString::fromLatin1(name))->SetAsInteger(0);
    // ASetUp runs after every default and before Save, so its changes override the defaults and
    // are stored.
    if (ASetUp)
        ASetUp(*task);
    task->Save();
    // The key is read after Save.
    return task->GetKey();
}

// A drag of the tree's focused node entering the tree and moving over the
// target (nullptr: the empty space below the nodes); with ADrop it is
// dropped there. Whether the tree accepted the move (or the drop).
inline bool DragInTree(TkwDBTreeList *ATree, TcxTreeListNode *ATarget, Qt::KeyboardModifiers AModifiers, bool ADrop)
{
    TcxTreeListNode *source = ATree->FocusedNode();
    // With no focused node there is nothing to drag, so no event is sent.
    if (!source)
        return false;
    // The mime data comes from the tree's own model, as a real drag would produce it; the
    // unique_ptr keeps it alive while the three events borrow it.
    std::unique_ptr<QMimeData> data(ATree->DataModel()->mimeData({ATree->DataModel()->IndexOfNode(source)}));
    const QPoint start = ATree->NodeLineRect(source).center();
    // For a nullptr target the point is x=40, five pixels above the viewport's bottom edge; a
    // viewport 400 high gives (40, 395).
    const QPoint target = ATarget ? ATree->NodeLineRect(ATarget).center() : QPoint(40, ATree->viewport()->height() - 5);
    QDragEnterEvent enter(start, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, AModifiers);
    QApplication::sendEvent(ATree->viewport(), &enter);
    // A refused enter means the move and the drop are never sent.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(target, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, AModifiers);
    QApplication::sendEvent(ATree->viewport(), &move);
    if (!ADrop)
        return move.isAccepted();
    QDropEvent drop(QPointF(target), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, AModifiers);
    QApplication::sendEvent(ATree->viewport(), &drop);
    // Lets work queued by the drop run before the caller inspects the tree.
    QApplication::processEvents();
    return drop.isAccepted();
}

inline TDateTime At(int AMonth, int ADay, int AHour = 0, int AMinute = 0)
{
    // Hour and minute default to 0; At(3, 15, 12) is 15 March 2026, 12:00, the "now" that SetUp
    // sets.
    return TDateTimeConv::FromQDateTime(QDateTime(QDate(2026, AMonth, ADay), QTime(AHour, AMinute)));
}

// The task page over the suite's data file, its tasks made by each test,
// "now" fixed by the test (15 March 2026, noon, unless it says otherwise).
class TaskViewFormFileTest : public RecordsFileTest
{
protected:
    // The calendar layer before the file opens, as the program has it: the
    // file's calendars compute the occurrences of regular tasks.
    static void SetUpTestSuite()
    {
        RegisterCalendarLayer();
        // The layer is registered before the base suite opens the file; TearDownTestSuite undoes
        // the steps in the reverse order.
        RecordsFileTest::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        RecordsFileTest::TearDownTestSuite();
        UnregisterCalendarLayer();
    }

    void SetUp() override
    {
        RecordsFileTest::SetUp();
        // Emptying these tables keeps tasks, reminders and saved layouts from earlier tests out of
        // the new page.
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
        Exec(QStringLiteral("DELETE FROM T_Reminder"));
        Exec(QStringLiteral("DELETE FROM T_Task"));
        // The clock is fixed before any page is created, so everything the page computes from
        // "now" uses this instant.
        SetNow(At(3, 15, 12));
        TTaskViewForm::Register();
    }
    void TearDown() override
    {
        FPage.reset();
        // Passing an empty function replaces the fixed clock; the page is deleted first, while the
        // clock is still fixed.
        TVxTimer::SetClock({});
    }

    static void SetNow(TDateTime ANow)
    {
        // The lambda captures the instant by value, so each call returns the same time until
        // SetNow or TearDown replaces it.
        TVxTimer::SetClock([ANow] { return ANow; });
    }

    static const TInfoObjectClass &TaskClass() { return static_cast<const TInfoObjectClass &>(TTask::ClassType()); }

    // A plain open task, stored; its key.
    static int NewTask(const QString &ASubject, int AParentID = NullID,
                       const std::function<void(TTask &)> &ASetUp = nullptr)
    {
        return SaveNewTask(ASubject, AParentID, ASetUp);
    }

    // Plan(Draft(Review)) Build(Frame Roof) Ship: the keys by subject.
    void NewProject()
    {
        Ids.clear();
        // Each parent's key is looked up in Ids, so a parent must be added before its children;
        // the order of the calls below matters.
        const auto add = [this](const char *ASubject, const char *AParent) {
            Ids.insert(QLatin1String(ASubject),
                       NewTask(QLatin1String(ASubject), AParent ? Ids.value(QLatin1String(AParent)) : NullID));
        };
        add("Plan", nullptr);
        add("Draft", "Plan");
        add("Review", "Draft");
        add("Build", nullptr);
        add("Frame", "Build");
        add("Roof", "Build");
        add("Ship", nullptr);
    }

    TTaskViewForm *NewPage(TGridViewType AViewType = gvtTree, bool ADeleted = false)
    {
        // CreateForm runs before reset, so the earlier page is deleted only after the new one is
        // owned.
        FPage.reset(CreateForm<TTaskViewForm>());
        FPage->resize(900, 500);
        FPage->show();
        if (ADeleted)
            FPage->ShowDeletedInfos();
        else
            FPage->ShowAllInfos();
        // The view type is switched only when the new page does not already show it.
        if (FPage->GetViewType() != AViewType)
            FPage->SetViewType(AViewType);
        // Lets showing and layout finish before the test inspects the page.
        QApplication::processEvents();
        return FPage.get();
    }

    TkwDBTreeList *Tree() const { return FPage->tlList; }
    TDataSet *List() const { return FPage->InfoViewDataSet()->DataSet(); }

    TcxTreeListNode *Node(const char *ASubject) const
    {
        // An unknown subject makes Ids.value return 0, and that key is then searched for.
        return Tree()->FindNodeByKeyValue(Ids.value(QLatin1String(ASubject)));
    }

    void SelectOnly(const char *ASubject)
    {
        TcxTreeListNode *node = Node(ASubject);
        // ASSERT_NE in a void helper returns early, so a missing subject leaves the focus and
        // selection untouched.
        ASSERT_NE(node, nullptr) << ASubject;
        // The node is focused first, then every selection is cleared, so the node is left as the
        // only selected one.
        Tree()->SetFocusedNode(node);
        Tree()->ClearSelection();
        Tree()->SetNodeSelected(node, true);
        QApplication::processEvents();
    }

    // The top-level subjects in tree order.
    QStringList TopLevel() const
    {
        QStringList subjects;
        const TcxTreeListColumn *subject = Tree()->ColumnByFieldName(QStringLiteral("C_Subject"));
        for (TcxTreeListNode *node : Tree()->Root()->Children())
            subjects << node->Texts(subject);
        return subjects;
    }

    static QVariant Stored(const char *AField, int AID)
    {
        // The field name and ID are pasted into the SQL text; the first column of the result is
        // returned.
        return Scalar(QStringLiteral("SELECT %1 FROM T_Task WHERE C_ID = %2").arg(QLatin1String(AField)).arg(AID));
    }

    // Saves a picture of the page into the folder QAB_GRAB_DIR names (when set).
    void Grab(const QString &AName) const
    {
        const QString folder = qEnvironmentVariable("QAB_GRAB_DIR");
        // When the variable is unset or empty, no picture is saved.
        if (!folder.isEmpty())
            FPage->grab().save(QDir(folder).filePath(AName + QStringLiteral(".png")));
    }

    QHash<QString, int> Ids;
    std::unique_ptr<TTaskViewForm> FPage;
};

} // namespace TaskViewFormTest
