/*
 * Builds the task data set and tree-list fixture that the tree-list tests share. MakeTasks defines
 * four fields, opens the data set and loads the given rows inside one BeginLoad/EndLoad bracket.
 * MakeProject feeds it seven tasks that form two trees and one lone task. TTaskTree owns the data
 * set and links a data source to it. It sets the tree list's key and parent fields, creates one
 * column per field, and only then attaches the source and shows the widget. Its destructor clears
 * the handlers and detaches the source, and helpers read the tree, the selection and the current
 * record back as task ids.
 */
#pragma once

#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListNode.h"

#include <QtCore/QStringList>

#include <initializer_list>
#include <memory>

namespace TreeListTestTasks {

// One task in the field order MakeTasks loads: C_ID, C_ParentID, C_Subject, C_Priority.
struct TTaskRow
{
    int Id;
    Variant ParentId;   // null: no parent
    // Converted with fromLatin1, so only Latin-1 text arrives unchanged.
    const char *Subject;
    int Priority;
};

// Tasks: C_ID (required), C_ParentID, C_Subject (required), C_Priority.
inline std::unique_ptr<TDataSet> MakeTasks(std::initializer_list<TTaskRow> ARows)
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
    ds->FieldDefs().Add(QStringLiteral("C_ParentID"), TFieldType::ftInteger);
    ds->FieldDefs().Add(QStringLiteral("C_Subject"), TFieldType::ftString, 40, true);
    ds->FieldDefs().Add(QStringLiteral("C_Priority"), TFieldType::ftInteger);
    // The field definitions must all be added before Open, and rows are loaded only between
    // BeginLoad and EndLoad.
    ds->Open();
    ds->BeginLoad();
    // Each row's values are passed in the order of the field definitions above, so reordering
    // either one breaks the mapping.
    for (const TTaskRow &row : ARows)
        ds->LoadRow({row.Id, row.ParentId, QString::fromLatin1(row.Subject), row.Priority});
    ds->EndLoad();
    return ds;
}

// Refuses every post with a message, as a record check does.
struct TPostRefuser
{
    // Throwing from the before-post handler makes the Post fail, and the message is what a test
    // can expect to see.
    void Refuse(TDataSet *) { throw Exception(QStringLiteral("The subject must not be empty.")); }
    // The event holds a pointer to this refuser, so the refuser must stay alive while the data set
    // can still post.
    void Install(TDataSet &ADataSet) { ADataSet.SetBeforePost(TDataSetNotifyEvent(this, &TPostRefuser::Refuse)); }
};

// The usual fixture: two trees and a single task.
//   1 Plan          4 Build       7 Ship
//     2 Draft         5 Frame
//       3 Review      6 Roof
inline std::unique_ptr<TDataSet> MakeProject()
{
    // Variant() gives a null parent, which makes 1, 4 and 7 roots; the other rows name their
    // parent's id.
    return MakeTasks({{1, Variant(), "Plan", 2},
                      {2, 1, "Draft", 1},
                      {3, 2, "Review", 3},
                      {4, Variant(), "Build", 1},
                      {5, 4, "Frame", 2},
                      {6, 4, "Roof", 1},
                      {7, Variant(), "Ship", 3}});
}

// A tree list "tlTasks" over tasks, with a column per field named after the
// tree list and the field.
struct TTaskTree
{
    // The declaration order matters: Data exists before Source takes Data.get(), and Tree is
    // destroyed first, before Source and Data.
    std::unique_ptr<TDataSet> Data;
    TDataSource Source;
    TcxTreeList Tree{nullptr, QStringLiteral("tlTasks")};

    explicit TTaskTree(std::unique_ptr<TDataSet> AData = MakeProject()) : Data(std::move(AData)), Source(Data.get())
    {
        // The key and parent fields are set before the data source is attached below, so the first
        // load already builds the tree.
        Tree.SetKeyField(QStringLiteral("C_ID"));
        Tree.SetParentField(QStringLiteral("C_ParentID"));
        for (const char *field : {"C_Subject", "C_Priority", "C_ID"}) {
            // Column names are the prefix plus the field, e.g. "tlTasksC_Subject"; Column() looks
            // them up the same way.
            TcxTreeListColumn *column = Tree.CreateColumn(QStringLiteral("tlTasks") + QLatin1String(field));
            column->SetFieldName(QLatin1String(field));
            // mid(2) drops "C_", so the captions read "Subject", "Priority" and "ID".
            column->SetCaption(QLatin1String(field).mid(2));
        }
        Tree.SetDataSource(&Source);
        // The widget is sized and shown so that geometry queries such as node line rectangles have
        // a laid-out view.
        Tree.resize(500, 400);
        Tree.show();
    }
    // The tests' handlers capture locals that go before the fixture.
    ~TTaskTree()
    {
        // The handlers are cleared before the source is detached, so no change caused by the
        // detaching reaches a handler.
        Tree.OnSelectionChanged = nullptr;
        Tree.OnFocusedNodeChanged = nullptr;
        Tree.OnNodeCheckChanged = nullptr;
        Tree.SetDataSource(nullptr);
    }

    TcxTreeListColumn *Column(const char *AField) const
    {
        return Tree.ColumnByName(QStringLiteral("tlTasks") + QLatin1String(AField));
    }
    TcxTreeListNode *Node(int AId) const { return Tree.FindNodeByKeyValue(AId); }
    // A null node gives 0, which no fixture task uses as an id.
    static int Id(const TcxTreeListNode *ANode) { return ANode ? ANode->KeyValue().toInt() : 0; }

    // The whole tree as "id(child child ...)" in sibling order, e.g. "1(2(3)) 4(5 6) 7".
    QString Shape() const { return ShapeOf(Tree.Root()); }
    // Recurses into each child that has children; for the project, the roots 1, 4 and 7 give
    // "1(2(3)) 4(5 6) 7".
    static QString ShapeOf(const TcxTreeListNode *ANode)
    {
        QStringList parts;
        for (const TcxTreeListNode *child : ANode->Children()) {
            QString part = QString::number(Id(child));
            if (child->HasChildren())
                part += QLatin1Char('(') + ShapeOf(child) + QLatin1Char(')');
            parts.append(part);
        }
        return parts.join(QLatin1Char(' '));
    }
    QList<int> SelectedIds() const
    {
        QList<int> result;
        // The ids follow the tree list's selection order, not the tree order.
        for (int i = 0; i < Tree.SelectionCount(); ++i)
            result.append(Id(Tree.Selections(i)));
        return result;
    }
    // Reads the data set's current record, which can differ from the focused node.
    int CurrentId() const { return Data->FieldByName(QStringLiteral("C_ID"))->Value().toInt(); }
};

} // namespace TreeListTestTasks
