#pragma once

#include "calendar/tasks/Task.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSource.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridTableView.h"
#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListNode.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/grid/KwCxGridUtils.h"
#include "tests/ui/data/RecordsFileFixture.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QStringList>
#include <QtWidgets/QApplication>

#include <memory>

namespace TreeViewTest {

// A tree list that keeps siblings in the order of a column's numbers (the
// stored order of tasks) while no column is sorted.
class TOrderedTreeList : public TcxTreeList
{
public:
    using TcxTreeList::TcxTreeList;

    int OrderColumnIndex = -1;

    bool HasOwnNodeOrder() const override { return OrderColumnIndex >= 0 && SortedColumnCount() == 0; }
    bool NodeBefore(const TcxTreeListNode *A, const TcxTreeListNode *B) const override
    {
        const TcxTreeListColumn *order = Columns(OrderColumnIndex);
        return A->Values(order).toDouble() < B->Values(order).toDouble();
    }
};

// A new open task saved through its mapper; its key.
inline int NewTestTask(const QString &ASubject, int AParentID = NullID, const QList<int> &AFolderIDs = {})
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
    for (const char *name : {"C_EndTimeIsNull", "C_State", "C_CompletedFlag", "C_CompletionPercent",
                             "C_RecurrenceOnCompletionTime"})
        task->FieldByName(QString::fromLatin1(name))->SetAsInteger(0);
    if (!AFolderIDs.isEmpty()) {
        task->Folders().Clear();
        task->Folders().Add(AFolderIDs);
    }
    task->Save();
    return task->GetKey();
}

// The project of the tests, made anew; the keys by subject.
//   Plan          (1)
//     Draft       (2)
//       Review    (3)
//   Build         (4)
//     Frame       (5)
//     Roof        (6)
//   Ship          (7)
inline QHash<QString, int> NewTestProject()
{
    QHash<QString, int> ids;
    const auto add = [&ids](const char *ASubject, const char *AParent) {
        ids.insert(QLatin1String(ASubject),
                   NewTestTask(QLatin1String(ASubject), AParent ? ids.value(QLatin1String(AParent)) : NullID));
    };
    add("Plan", nullptr);
    add("Draft", "Plan");
    add("Review", "Draft");
    add("Build", nullptr);
    add("Frame", "Build");
    add("Roof", "Build");
    add("Ship", nullptr);
    return ids;
}

// A task page with its own tree list "tlList" and, besides the designed
// columns, the icon column (not offered in tree lists) and the hidden order
// column.
class TTaskTreeTestPage : public TInfoViewBaseForm
{
public:
    explicit TTaskTreeTestPage(QWidget *AOwner = nullptr)
        : TInfoViewBaseForm(AOwner)
    {
        tlList = new TOrderedTreeList(this, QStringLiteral("tlList"));
        tlList->SetDragMode(TcxDragMode::dmAutomatic);
    }

    TcxTreeList *GetTreeList() override { return tlList; }
    void SetTreeListOrderColumnIndex(int AColumnIndex) override
    {
        OrderColumnIndexCalls.append(AColumnIndex);
        tlList->OrderColumnIndex = AColumnIndex;
        tlList->RefreshNodeOrder();
    }

    TOrderedTreeList *tlList = nullptr;
    QList<int> OrderColumnIndexCalls;

protected:
    void CreateDesignedColumns() override
    {
        TcxGridColumn *icon = grdListMainView->CreateColumn(QStringLiteral("grdListMainViewIcon"));
        icon->SetFieldName(QStringLiteral("C_ID"));
        icon->SetWidth(22);
        TInfoViewBaseForm::CreateDesignedColumns();
        TcxGridColumn *order = grdListMainView->CreateColumn(QStringLiteral("grdListMainViewC_Order"));
        order->SetFieldName(QStringLiteral("C_Order"));
        order->SetVisible(false);
    }
};

// Every task (or the recycle bin) in a tree list kept in stored order.
struct TTaskListTree
{
    std::unique_ptr<TInfoViewDataSet> List;
    TDataSource Source;
    TOrderedTreeList Tree{nullptr, QStringLiteral("tlList")};

    explicit TTaskListTree(bool ARecycleBin = false)
        : List(TInfoViewDataSet::GetInfoViewDataSetClass(TaskClass())
                   .CreateForSelection(TaskClass(), NullID, !ARecycleBin, ARecycleBin, QString(), false, {})),
          Source(List->DataSet())
    {
        Tree.SetKeyField(QStringLiteral("C_ID"));
        Tree.SetParentField(QStringLiteral("C_ParentID"));
        Tree.SetMultiSelect(true);
        for (const char *field : {"C_Subject", "C_Order", "C_Priority"})
            Tree.CreateColumn(QStringLiteral("tlList") + QLatin1String(field))->SetFieldName(QLatin1String(field));
        Tree.OrderColumnIndex = 1;
        Tree.SetDataSource(&Source);
        Tree.resize(400, 300);
        Tree.show();
        Tree.FullExpand();
    }
    ~TTaskListTree() { Tree.SetDataSource(nullptr); }

    static const TInfoObjectClass &TaskClass() { return static_cast<const TInfoObjectClass &>(TTask::ClassType()); }
};

// The tasks of one test over the suite's data file (NewTestProject), and a
// task page.
class TreeViewFileTest : public RecordsFileTest
{
protected:
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
        Exec(QStringLiteral("DELETE FROM T_Task"));
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_IsDefault = 0"));
    }
    void TearDown() override { FPage.reset(); }

    static const TInfoObjectClass &TaskClass() { return static_cast<const TInfoObjectClass &>(TTask::ClassType()); }

    static int NewTask(const QString &ASubject, int AParentID = NullID, const QList<int> &AFolderIDs = {})
    {
        return NewTestTask(ASubject, AParentID, AFolderIDs);
    }

    // The project above; the keys by subject.
    void NewProject() { Ids = NewTestProject(); }

    TTaskTreeTestPage *NewPage()
    {
        FPage.reset(CreateForm<TTaskTreeTestPage>());
        FPage->SetInfoClass(&TaskClass());
        FPage->resize(800, 500);
        FPage->show();
        QApplication::processEvents();
        return FPage.get();
    }

    // The tree's shape: each node's subject, indented two blanks a level,
    // in tree order (collapsed nodes' children too).
    static QStringList Shape(const TcxTreeList *ATree)
    {
        QStringList lines;
        const TcxTreeListColumn *subject = ATree->ColumnByFieldName(QStringLiteral("C_Subject"));
        for (TcxTreeListNode *node = ATree->Root()->GetFirstChild(); node; node = node->GetNext())
            lines << QString(node->Level() * 2, QLatin1Char(' ')) + node->Texts(subject);
        return lines;
    }

    TcxTreeListNode *Node(const char *ASubject) const
    {
        return FPage->tlList->FindNodeByKeyValue(Ids.value(QLatin1String(ASubject)));
    }

    // Exactly that node focused and selected.
    void SelectOnly(const char *ASubject)
    {
        TcxTreeListNode *node = Node(ASubject);
        ASSERT_NE(node, nullptr) << ASubject;
        FPage->tlList->SetFocusedNode(node);
        FPage->tlList->ClearSelection();
        FPage->tlList->SetNodeSelected(node, true);
        QApplication::processEvents();
    }

    // The stored parent and order of a task.
    static int StoredParent(int AID)
    {
        const QVariant value = Scalar(QStringLiteral("SELECT C_ParentID FROM T_Task WHERE C_ID = %1").arg(AID));
        return value.isNull() ? NullID : value.toInt();
    }

    QHash<QString, int> Ids;
    std::unique_ptr<TTaskTreeTestPage> FPage;
};

} // namespace TreeViewTest
