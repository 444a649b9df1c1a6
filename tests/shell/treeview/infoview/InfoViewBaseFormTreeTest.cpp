// The record-list page in tree view over a real data file: the tree list
// in place of the grid, the switch to and from the table view keeping the
// layout, the reload's collapsed tree and last record, the controller's
// answers from the tree, read-only mode, the edit right, the keys and
// double clicks, pending edits, new records' nodes, records dragged onto a
// folder and the tree printed indented.
#include "tests/shell/treeview/infoview/TreeViewTestPage.h"

#include "foundation/options/Options.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/EditProperties.h"
#include "platform/grid/Grid.h"
#include "platform/treelist/TreeListDataModel.h"
#include "records/types/Folder.h"
#include "shell/navigator/DragDropManager.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "shell/printing/VxDxPS.h"
#include "tests/shell/printing/PrintTestSupport.h"
#include "ui/controls/KwDxPopupMenu.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>

namespace TreeViewTest {

// The editors' entry: notes what it is asked to open.
class TTreeViewEditors : public IEditInfoBaseForm
{
public:
    // The object registers itself as the editor service for as long as it lives and clears that
    // registration when destroyed, so each test that needs it creates one on the stack.
    TTreeViewEditors() { TService<IEditInfoBaseForm>::Register(this); }
    ~TTreeViewEditors() override { TService<IEditInfoBaseForm>::Register(nullptr); }
    // Counts requests for a new record, opens nothing and returns nullptr.
    QWidget *ExecuteForNew(QWidget *, const TInfoObjectClass &, int, const TInitNewInfoObjectProc &) override
    {
        ++NewCount;
        return nullptr;
    }
    // Records each record ID it is asked to open, in order.
    void ExecuteForEdit(QWidget *, const TInfoObjectClass &, int AInfoID, int) override { Edited.append(AInfoID); }
    int NewCount = 0;
    QList<int> Edited;
};

class InfoViewBaseFormTreeTest : public TreeViewFileTest
{
protected:
    // The page in tree view over every task.
    TTaskTreeTestPage *NewTreePage()
    {
        // A new page may already open in tree view, taken from the stored view setting, so the
        // switch is made only when needed; processEvents lets queued work from the switch run
        // before the test looks.
        TTaskTreeTestPage *page = NewPage();
        page->ShowAllInfos();
        if (page->GetViewType() != gvtTree)
            page->SetViewType(gvtTree);
        QApplication::processEvents();
        return page;
    }

    // Writes the rights of the user with ID 1, then closes the file and opens it again under its
    // own path; the rights test expects a page made after that to follow the new rights.
    static void SetRights(unsigned ARights)
    {
        Exec(QStringLiteral("UPDATE T_User SET C_Rights = %1 WHERE C_ID = 1").arg(static_cast<int>(ARights)));
        TVxDBFileBase *file = TVxDBFileBase::Sole();
        const QString name = file->FilePathName();
        file->Close(nullptr, false, false);
        file->Open(name, QString());
    }

    // Saves a picture of the page into the folder QAB_GRAB_DIR names (when set).
    void Grab(const QString &AName)
    {
        // A picture is saved only when the variable names a folder; otherwise nothing is written.
        const QString folder = qEnvironmentVariable("QAB_GRAB_DIR");
        if (!folder.isEmpty())
            FPage->grab().save(QDir(folder).filePath(AName + QStringLiteral(".png")));
    }
};

TEST_F(InfoViewBaseFormTreeTest, TheFirstTreeViewCopiesTheColumnsAndShowsTheTreeInPlaceOfTheGrid)
{
    NewProject();
    TTaskTreeTestPage *page = NewTreePage();
    TcxTreeList *tree = page->tlList;
    page->ExpandAll();
    Grab(QStringLiteral("task-tree-view"));

    EXPECT_EQ(page->GetViewType(), gvtTree);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_FALSE(page->grdList->isVisible());
    // The tree takes the list panel as its parent and is the component that gets printed.
    EXPECT_EQ(tree->parentWidget(), static_cast<QWidget *>(page->pnlList));
    EXPECT_EQ(page->GetComponentToPrint(false), static_cast<QObject *>(tree));
    EXPECT_EQ(page->RecordCount(), 7);
    // One column per table-view column, under the tree's own name.
    ASSERT_EQ(tree->ColumnCount(), page->grdListMainView->ItemCount());
    // Each table item's key, cut from its name, must find a tree column.
    for (int i = 0; i < page->grdListMainView->ItemCount(); ++i) {
        const QString key =
            TkwCxGridUtils::ExtractFieldNameInColumnName(page->grdListMainView, page->grdListMainView->Items(i)->Name());
        EXPECT_NE(TkwCxGridUtils::GetColumnByFieldName(tree, key), nullptr) << key.toStdString();
    }
    // The icon is not offered in trees; the order column stays hidden.
    EXPECT_FALSE(tree->ColumnByName(QStringLiteral("tlListIcon"))->Visible());
    EXPECT_FALSE(tree->ColumnByName(QStringLiteral("tlListC_Order"))->Visible());
    EXPECT_TRUE(tree->ColumnByName(QStringLiteral("tlListC_Subject"))->Visible());
    // The priority shows as the grid shows it (its name, not its number).
    TcxTreeListColumn *priority = tree->ColumnByName(QStringLiteral("tlListC_Priority"));
    // The priority cell holds its stored value in EditRole. DisplayRole must equal the display
    // text that the table item's properties give for that value, which is non-empty and differs
    // from the raw value.
    const QModelIndex priorityCell = tree->DataModel()->IndexOfNode(Node("Ship"), priority->ItemIndex());
    const QString shown = page->grdListMainView->FindItemByName(QStringLiteral("grdListMainViewC_Priority"))
                              ->Properties()
                              ->DisplayText(priorityCell.data(Qt::EditRole));
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(priorityCell.data(Qt::DisplayRole).toString(), shown);
    EXPECT_NE(shown, priorityCell.data(Qt::EditRole).toString());
    // The stored order is the tree's order: the order column was given once.
    ASSERT_EQ(page->OrderColumnIndexCalls.size(), 1);
    EXPECT_EQ(page->OrderColumnIndexCalls.first(), tree->ColumnByName(QStringLiteral("tlListC_Order"))->ItemIndex());
    // With everything expanded, the shape lists each task indented two spaces per level.
    EXPECT_EQ(Shape(tree), (QStringList{QStringLiteral("Plan"), QStringLiteral("  Draft"), QStringLiteral("    Review"),
                                        QStringLiteral("Build"), QStringLiteral("  Frame"), QStringLiteral("  Roof"),
                                        QStringLiteral("Ship")}));
    // The controller reads the tree.
    SelectOnly("Roof");
    EXPECT_EQ(page->GetSelectedRecordIDs(), QList<int>{Ids.value(QStringLiteral("Roof"))});
    EXPECT_EQ(page->FocusedInfoObject()->GetKey(), Ids.value(QStringLiteral("Roof")));
    // Roof, the last child of Build, can move up and outdent but cannot move down.
    EXPECT_TRUE(page->CanMoveUp());
    EXPECT_FALSE(page->CanMoveDown());
    EXPECT_TRUE(page->CanOutdent());
}

TEST_F(InfoViewBaseFormTreeTest, SwitchingBetweenTreeAndTableKeepsTheColumnLayout)
{
    NewProject();
    TTaskTreeTestPage *page = NewTreePage();
    TcxTreeList *tree = page->tlList;
    TcxTreeListColumn *subject = tree->ColumnByName(QStringLiteral("tlListC_Subject"));
    TcxTreeListColumn *categories = tree->ColumnByName(QStringLiteral("tlListC_Categories"));
    // Tree-only changes: a wider subject column moved to the end, and the categories column
    // hidden.
    subject->SetWidth(333);
    categories->SetVisible(false);
    subject->SetPosition(tree->ColumnCount() - 1);

    // Switching to the table copies the tree's layout onto the table items by key.
    page->SetViewType(gvtTable);
    QApplication::processEvents();
    EXPECT_EQ(page->GetViewType(), gvtTable);
    EXPECT_FALSE(tree->isVisible());
    EXPECT_TRUE(page->grdList->isVisible());
    EXPECT_EQ(page->GetComponentToPrint(false), static_cast<QObject *>(page->grdList));
    // Rows now come from the grid, still seven of them.
    EXPECT_EQ(page->InfoViewController()->GetRowCount(), 7);
    TcxGridTableView *view = page->grdListMainView;
    TcxCustomGridTableItem *subjectItem = view->FindItemByName(QStringLiteral("grdListMainViewC_Subject"));
    EXPECT_EQ(subjectItem->Width(), 333);
    EXPECT_EQ(subjectItem->Index(), view->ItemCount() - 1);
    EXPECT_FALSE(view->FindItemByName(QStringLiteral("grdListMainViewC_Categories"))->Visible());
    // Hidden in the tree only because trees do not offer it: the table shows it.
    EXPECT_TRUE(view->FindItemByName(QStringLiteral("grdListMainViewIcon"))->Visible());

    // A change made in the table reaches the tree on the next switch, while the tree's own subject
    // width is kept.
    view->FindItemByName(QStringLiteral("grdListMainViewC_Priority"))->SetWidth(77);
    page->SetViewType(gvtTree);
    EXPECT_EQ(tree->ColumnByName(QStringLiteral("tlListC_Priority"))->Width(), 77);
    EXPECT_EQ(subject->Width(), 333);
    EXPECT_EQ(page->OrderColumnIndexCalls.size(), 1) << "the order column is given on the first tree view only";
    // AbsoluteCount counts every node, expanded or not.
    EXPECT_EQ(tree->AbsoluteCount(), 7);
}

TEST_F(InfoViewBaseFormTreeTest, AReloadCollapsesTheTreeAndSelectsTheLastSelectedTask)
{
    NewProject();
    TTaskTreeTestPage *page = NewTreePage();
    page->ExpandAll();
    SelectOnly("Review");
    // ShowAllInfos reloads the list; the tree then opens only the path to the last selected task.
    page->ShowAllInfos();
    QApplication::processEvents();

    TcxTreeList *tree = page->tlList;
    ASSERT_NE(tree->FocusedNode(), nullptr);
    EXPECT_EQ(tree->FocusedNode()->KeyValue().toInt(), Ids.value(QStringLiteral("Review")));
    EXPECT_EQ(page->GetSelectedRecordIDs(), QList<int>{Ids.value(QStringLiteral("Review"))});
    EXPECT_TRUE(tree->NodeExpanded(Node("Plan"))) << "the path to the last task is open";
    EXPECT_TRUE(tree->NodeExpanded(Node("Draft")));
    EXPECT_FALSE(tree->NodeExpanded(Node("Build"))) << "everything else is collapsed";

    // The tree view and the last task are kept in the view setting: another
    // page opens the same way.
    FPage.reset();
    TTaskTreeTestPage *again = NewPage();
    again->ShowAllInfos();
    QApplication::processEvents();
    EXPECT_EQ(again->GetViewType(), gvtTree);
    ASSERT_NE(again->tlList->FocusedNode(), nullptr);
    EXPECT_EQ(again->tlList->FocusedNode()->KeyValue().toInt(), Ids.value(QStringLiteral("Review")));

    // Without a last task the first node is selected.
    FPage.reset();
    // With the view settings gone there is no last task, so the first top-level node, Plan, is
    // focused and stays collapsed.
    Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
    TTaskTreeTestPage *fresh = NewTreePage();
    fresh->ShowAllInfos();
    ASSERT_NE(fresh->tlList->FocusedNode(), nullptr);
    EXPECT_EQ(fresh->tlList->FocusedNode()->KeyValue().toInt(), Ids.value(QStringLiteral("Plan")));
    EXPECT_FALSE(fresh->tlList->NodeExpanded(Node("Plan")));
}

TEST_F(InfoViewBaseFormTreeTest, TheTreeCommandsReorderTheTreeThroughTheStoredOrder)
{
    NewProject();
    TTaskTreeTestPage *page = NewTreePage();
    page->ExpandAll();
    SelectOnly("Roof");
    // Roof moves above Frame under Build; the shape from its fourth line on shows Build's subtree.
    page->MoveUp();
    QApplication::processEvents();
    page->ExpandAll();
    EXPECT_EQ(Shape(page->tlList).mid(3, 3),
              (QStringList{QStringLiteral("Build"), QStringLiteral("  Roof"), QStringLiteral("  Frame")}));

    SelectOnly("Ship");
    ASSERT_TRUE(page->CanIndent());
    // Ship indents under its previous sibling, Build, after Build's last child.
    page->Indent();
    QApplication::processEvents();
    page->ExpandAll();
    EXPECT_EQ(StoredParent(Ids.value(QStringLiteral("Ship"))), Ids.value(QStringLiteral("Build")));
    EXPECT_EQ(Shape(page->tlList).mid(3),
              (QStringList{QStringLiteral("Build"), QStringLiteral("  Roof"), QStringLiteral("  Frame"),
                           QStringLiteral("  Ship")}));

    // CollapseAll and ExpandAll act on the whole tree, down to Draft, a second-level node.
    page->CollapseAll();
    EXPECT_FALSE(page->tlList->NodeExpanded(Node("Build")));
    page->ExpandAll();
    EXPECT_TRUE(page->tlList->NodeExpanded(Node("Draft")));
}

TEST_F(InfoViewBaseFormTreeTest, TheEditorsStepThroughTheTreeInItsOrder)
{
    NewProject();
    TTaskTreeTestPage *page = NewTreePage();
    // The tree is collapsed first, to show that stepping does not depend on expanded nodes.
    page->CollapseAll();
    SelectOnly("Plan");
    const auto id = [this](const char *ASubject) { return Ids.value(QLatin1String(ASubject)); };
    // Plan is first in tree order, so there is nothing before it.
    EXPECT_FALSE(page->CanGoToPriorRecord(NullID));
    EXPECT_FALSE(page->CanGoToFirstRecord(NullID));
    EXPECT_TRUE(page->CanGoToNextRecord(NullID));
    // Into collapsed nodes too.
    EXPECT_EQ(page->GoToNextRecord(NullID), id("Draft"));
    EXPECT_EQ(page->GoToNextRecord(NullID), id("Review"));
    EXPECT_EQ(page->GoToNextRecord(NullID), id("Build"));
    EXPECT_EQ(page->GetSelectedRecordIDs(), QList<int>{id("Build")}) << "the task moved to alone is selected";
    EXPECT_EQ(page->GoToLastRecord(), id("Ship"));
    EXPECT_FALSE(page->CanGoToNextRecord(NullID));
    // At Ship, the last task, there is no next record, and NullID comes back.
    EXPECT_EQ(page->GoToNextRecord(NullID), NullID);
    // From Ship the previous task is Roof, Build's last child, not Build itself.
    EXPECT_EQ(page->GoToPriorRecord(NullID), id("Roof"));
    EXPECT_TRUE(page->CanGoToFirstRecord(NullID));
    EXPECT_EQ(page->GoToFirstRecord(), id("Plan"));
    EXPECT_EQ(page->FocusedInfoObject()->GetKey(), id("Plan"));
}

TEST_F(InfoViewBaseFormTreeTest, ASortPickedInTheTreesHeaderIsThePagesSort)
{
    NewProject();
    TTaskTreeTestPage *page = NewTreePage();
    TcxTreeList *tree = page->tlList;
    const int subject = tree->ColumnByName(QStringLiteral("tlListC_Subject"))->ItemIndex();
    // The rectangle of the subject column's header section, so a click at its centre sorts by
    // subject.
    const QRect section(tree->header()->sectionViewportPosition(subject), 0, tree->header()->sectionSize(subject),
                        tree->header()->height());
    QTest::mouseClick(tree->header()->viewport(), Qt::LeftButton, Qt::NoModifier, section.center());
    ASSERT_EQ(tree->SortedColumnCount(), 1);
    EXPECT_TRUE(page->IsSorted());
    EXPECT_EQ(page->GetSortDirection(), sdAscending);
    // Ascending by subject, Build comes first among the top-level tasks Build, Plan and Ship.
    EXPECT_EQ(Shape(tree).first(), QStringLiteral("Build")) << "the tree sorted its nodes";

    // The sort command works on it and gives the tree the new direction.
    page->SortDirection(sdDescending);
    // The page's descending sort reaches the tree column, and Ship comes first.
    EXPECT_EQ(tree->ColumnByName(QStringLiteral("tlListC_Subject"))->SortOrder(), TcxDataSortOrder::soDescending);
    EXPECT_EQ(Shape(tree).first(), QStringLiteral("Ship"));
    // Removing the sort clears the tree's sorted columns and shows the stored order again.
    page->RemoveSorting();
    EXPECT_EQ(tree->SortedColumnCount(), 0);
    EXPECT_FALSE(page->IsSorted());
    EXPECT_EQ(Shape(tree).first(), QStringLiteral("Plan")) << "back in stored order";
}

TEST_F(InfoViewBaseFormTreeTest, ThePanesFollowTheTreesSelection)
{
    NewProject();
    TTaskTreeTestPage *page = NewTreePage();
    page->ExpandAll();
    // The details pane must be on for this test; the setting is toggled only when it is off.
    if (!page->ViewSetting()->GeneralViewSettingObj().ShowDetails)
        page->ToggleShowDetails();
    SelectOnly("Ship");
    ASSERT_TRUE(page->pnlDetailsComment->isVisible());
    EXPECT_TRUE(page->PanesShowContent());
    // The pane's height is kept, to show that it does not change when the content goes away.
    const int height = page->pnlDetailsComment->height();

    // Adding Roof to the selection leaves two tasks selected.
    page->tlList->SetNodeSelected(Node("Roof"), true);
    QApplication::processEvents();
    EXPECT_FALSE(page->PanesShowContent()) << "two tasks selected: no content";
    EXPECT_EQ(page->pnlDetailsComment->height(), height);

    // Focusing another task alone brings the content back.
    page->tlList->SetFocusedNode(Node("Frame"));
    QApplication::processEvents();
    // Focusing Frame replaced the two-task selection with Frame alone.
    EXPECT_EQ(page->GetSelectedRecordIDs(), QList<int>{Ids.value(QStringLiteral("Frame"))});
    EXPECT_TRUE(page->PanesShowContent());
}

TEST_F(InfoViewBaseFormTreeTest, ALanguageChangeGivesTheTreeTheTableViewsCaptions)
{
    NewProject();
    TTaskTreeTestPage *page = NewTreePage();
    // Only the table item's caption changes; AppLanguageChanged must carry it into the tree.
    page->grdListMainView->FindItemByName(QStringLiteral("grdListMainViewC_Subject"))->SetCaption(QStringLiteral("Sujet"));
    page->AppLanguageChanged();
    EXPECT_EQ(page->tlList->ColumnByName(QStringLiteral("tlListC_Subject"))->Caption(), QStringLiteral("Sujet"));
}

TEST_F(InfoViewBaseFormTreeTest, TheRecycleBinTreeIsReadOnly)
{
    NewProject();
    TTaskTreeTestPage *page = NewTreePage();
    // Editing is on in the normal list, off while the deleted tasks are shown, and on again
    // afterwards.
    EXPECT_TRUE(page->tlList->Editing());
    page->ShowDeletedInfos();
    EXPECT_TRUE(page->IsReadOnly());
    EXPECT_FALSE(page->tlList->Editing());
    page->ShowAllInfos();
    EXPECT_TRUE(page->tlList->Editing());
}

TEST_F(InfoViewBaseFormTreeTest, WithoutTheEditRightRecordsCannotBeDraggedFromTheTree)
{
    {
        // A page made with the default rights allows automatic dragging; it is destroyed before
        // the rights change reopens the file.
        TTaskTreeTestPage *page = NewPage();
        EXPECT_EQ(page->tlList->DragMode(), TcxDragMode::dmAutomatic);
        FPage.reset();
    }
    SetRights(0x1125u);  // read-only rights
    // The guard puts the rights back when the test ends, even after a failed assertion.
    const auto restore = qScopeGuard([] { SetRights(0xFFFFFFFFu); });
    TTaskTreeTestPage *page = NewPage();
    // With the reduced rights the drag mode is manual and Qt dragging is off.
    EXPECT_EQ(page->tlList->DragMode(), TcxDragMode::dmManual);
    EXPECT_FALSE(page->tlList->dragEnabled());
}

TEST_F(InfoViewBaseFormTreeTest, TheListMenuAndTheListFontGoToTheTree)
{
    TTaskTreeTestPage *page = NewPage();
    TkwDxPopupMenu menu(nullptr, QStringLiteral("pmList"));
    // The page's list menu is passed on as the tree's popup menu, and clearing it clears the
    // tree's menu too.
    page->SetInfoViewListPopupMenu(&menu);
    EXPECT_EQ(page->tlList->PopupMenu(), menu.DxPopupMenu());
    page->SetInfoViewListPopupMenu(nullptr);
    EXPECT_EQ(page->tlList->PopupMenu(), nullptr);
    // The tree uses the same font as the grid.
    EXPECT_EQ(page->tlList->font(), page->grdList->font());
}

TEST_F(InfoViewBaseFormTreeTest, KeysAndDoubleClicksInTheTreeOpenMakeAndDeleteTasks)
{
    NewProject();
    TTreeViewEditors editors;
    TDialogScript dialogs;
    // Message boxes shown during the test are answered Yes.
    dialogs.BoxAnswer = QMessageBox::Yes;
    TTaskTreeTestPage *page = NewTreePage();
    TcxTreeList *tree = page->tlList;
    SelectOnly("Ship");

    // Enter in the tree opens the focused task, Ship, for editing.
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(editors.Edited, QList<int>{Ids.value(QStringLiteral("Ship"))}) << "Enter opens the focused task";

    // Ship's line rectangle; its centre is a point on Ship.
    const QRect shipLine = tree->NodeLineRect(Node("Ship"));
    ASSERT_FALSE(shipLine.isEmpty());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, shipLine.center());
    EXPECT_EQ(editors.Edited.size(), 2) << "a double click opens the task";
    // A point three pixels above the bottom of the viewport lies below the last line, where there
    // is no node.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(shipLine.center().x(), tree->viewport()->height() - 3));
    EXPECT_EQ(editors.NewCount, 1) << "a double click on empty space makes a new task";

    // Deleted without the confirmation that can be switched off.
    TOptions *options = TOptions::Sole();
    // The option is saved and the guard restores it, so turning confirmation off lasts only for
    // this test.
    const bool confirm = options->GetDeleteRecordConfirmation();
    options->SetDeleteRecordConfirmation(false);
    const auto restore = qScopeGuard([options, confirm] { options->SetDeleteRecordConfirmation(confirm); });
    SelectOnly("Ship");
    // The Delete key sets Ship's C_DeletedFlag to 1 in the file and removes its node from the
    // tree.
    QTest::keyClick(tree, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Task WHERE C_ID = %1")
                         .arg(Ids.value(QStringLiteral("Ship"))))
                  .toInt(),
              1);
    EXPECT_EQ(Node("Ship"), nullptr);
}

TEST_F(InfoViewBaseFormTreeTest, CheckingThePagePostsTheTreesOpenEditor)
{
    NewProject();
    TTaskTreeTestPage *page = NewTreePage();
    TcxTreeList *tree = page->tlList;
    SelectOnly("Ship");
    TcxTreeListColumn *subject = tree->ColumnByName(QStringLiteral("tlListC_Subject"));
    const QModelIndex cell = tree->DataModel()->IndexOfNode(Node("Ship"), subject->ItemIndex());
    // Ship's subject cell is made current and opened in an editor, whose text is then changed
    // without being committed.
    tree->setCurrentIndex(cell);
    tree->edit(cell);
    auto *editor = tree->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Ship it"));

    QString message;
    // CheckData posts the open editor's text into the data set, and SaveData then stores it in the
    // file.
    EXPECT_TRUE(page->CheckData(message));
    EXPECT_EQ(page->InfoViewDataSet()->DataSet()->FieldByName(QStringLiteral("C_Subject"))->AsString(),
              QStringLiteral("Ship it"));
    page->SaveData();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Subject FROM T_Task WHERE C_ID = %1")
                         .arg(Ids.value(QStringLiteral("Ship"))))
                  .toString(),
              QStringLiteral("Ship it"));
}

TEST_F(InfoViewBaseFormTreeTest, ANewSubtaskSavedElsewhereIsMadeVisibleInTheCollapsedTree)
{
    NewProject();
    TTaskTreeTestPage *page = NewTreePage();
    page->CollapseAll();
    // The subtask is saved under Draft outside the page while the tree is collapsed.
    const int sketch = NewTask(QStringLiteral("Sketch"), Ids.value(QStringLiteral("Draft")));
    QApplication::processEvents();
    TcxTreeListNode *node = page->tlList->FindNodeByKeyValue(sketch);
    ASSERT_NE(node, nullptr);
    // The path to the new node, Plan and then Draft, is expanded, and the node has a line on
    // screen.
    EXPECT_TRUE(page->tlList->NodeExpanded(Node("Plan")));
    EXPECT_TRUE(page->tlList->NodeExpanded(Node("Draft")));
    EXPECT_FALSE(page->tlList->NodeLineRect(node).isEmpty());
}

TEST_F(InfoViewBaseFormTreeTest, TasksDraggedFromTheTreeOntoAFolderAreFiledThere)
{
    NewProject();
    TTreeViewEditors editors;
    auto folder = TDomainObject::New<TFolder>();
    folder->SetName(QStringLiteral("Garden"));
    // The folder is given the task info type, so tasks can be dropped on it.
    folder->SetInfoTypeID(TaskClass().InfoTypeID());
    folder->Save();
    const int garden = folder->GetKey();

    TTaskTreeTestPage *page = NewTreePage();
    page->ExpandAll();
    SelectOnly("Frame");
    page->tlList->SetNodeSelected(Node("Roof"), true);
    const int taskType = TaskClass().InfoTypeID();
    // NullID as the folder stands for the all-records node, where records are never dropped.
    EXPECT_FALSE(TDragDropManager::CanDropToFolder(taskType, NullID, NullID, page->tlList))
        << "records never go onto the all-records node";
    ASSERT_TRUE(TDragDropManager::CanDropToFolder(taskType, NullID, garden, page->tlList));
    // Drops the tree's selected tasks, Frame and Roof, on the folder.
    TDragDropManager::DropToFolder(taskType, NullID, garden, page->tlList, false);

    for (const char *subject : {"Frame", "Roof"}) {
        auto task = TDomainObject::New<TTask>(Ids.value(QLatin1String(subject)));
        EXPECT_EQ(task->Folders().IDs(), QList<int>{garden}) << subject;
    }
    // Ship was not selected, so it is not filed in the folder.
    auto ship = TDomainObject::New<TTask>(Ids.value(QStringLiteral("Ship")));
    EXPECT_FALSE(ship->Folders().ContainsID(garden));
}

TEST_F(InfoViewBaseFormTreeTest, TheTreeIsPrintedIndentedAsItIsShown)
{
    NewProject();
    TTaskTreeTestPage *page = NewTreePage();
    page->ExpandAll();
    // The printing object collects each printed page as text; the guard frees the print system
    // when the test ends.
    TPdfPrinting printing;
    const auto free = qScopeGuard([] { TVxDxPS::Free(); });
    TVxDxPS::Print(page->GetComponentToPrint(false));
    const QStringList pages = printing.Pages();
    ASSERT_EQ(pages.size(), 1);
    // Where each subject starts on its line.
    const auto column = [&pages](const QString &ASubject) {
        for (const QString &line : pages.first().split(QLatin1Char('\n')))
            if (const qsizetype at = line.indexOf(ASubject); at >= 0)
                return static_cast<int>(at);
        return -1;
    };
    ASSERT_GE(column(QStringLiteral("Plan")), 0) << pages.first().toStdString();
    // Deeper tasks start further right: Draft after Plan, and Review after Draft. Frame lines up
    // with Draft, and Ship with Plan, because each pair is on the same level.
    EXPECT_GT(column(QStringLiteral("Draft")), column(QStringLiteral("Plan")));
    EXPECT_GT(column(QStringLiteral("Review")), column(QStringLiteral("Draft")));
    EXPECT_EQ(column(QStringLiteral("Frame")), column(QStringLiteral("Draft")));
    EXPECT_EQ(column(QStringLiteral("Ship")), column(QStringLiteral("Plan")));
    // Tasks appear in the printed text in tree order.
    EXPECT_LT(pages.first().indexOf(QStringLiteral("Plan")), pages.first().indexOf(QStringLiteral("Review")));
    EXPECT_LT(pages.first().indexOf(QStringLiteral("Review")), pages.first().indexOf(QStringLiteral("Build")));

    // Collapsed nodes' children are not printed.
    printing.Reset();
    // After collapsing, only top-level tasks are printed: Build is there, Draft is not.
    page->CollapseAll();
    TVxDxPS::Print(page->GetComponentToPrint(false));
    const QStringList collapsed = printing.Pages();
    ASSERT_EQ(collapsed.size(), 1);
    EXPECT_TRUE(collapsed.first().contains(QStringLiteral("Build")));
    EXPECT_FALSE(collapsed.first().contains(QStringLiteral("Draft")));
}

} // namespace TreeViewTest
