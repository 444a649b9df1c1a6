// The record-list controller over a real data file: what it offers for a
// selection (the editors' limit, the recycle bin's rights, no editor yet),
// what it opens, and deleting through a grid view.
#include "calendar/tasks/Task.h"
#include "tests/ui/data/RecordsFileFixture.h"

#include "platform/core/NullValues.h"
#include "platform/dataset/DataSource.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/infoview/NullInfoViewControllerHelper.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

namespace InfoViewControllerTest {

// A control that answers a given selection.
class TFakeHelper : public TNullInfoViewControllerHelper
{
public:
    // SelectedCount drives the selection answers, SelectedIDs is returned as given; tests set
    // both, and they are not kept in step.
    int SelectedCount = 0;
    QList<int> SelectedIDs;
    bool TreeAllows = false;
    // Counts calls to Indent.
    int Indents = 0;
    bool HasSelectedRecord() override { return SelectedCount > 0; }
    int GetSelectedRecordCount() override { return SelectedCount; }
    QList<int> GetSelectedRecordIDs() override { return SelectedIDs; }
    bool CanIndent() override { return TreeAllows; }
    void Indent() override { ++Indents; }
};

// The editors' entry: counts what it is asked to open.
class TFakeEditors : public IEditInfoBaseForm
{
public:
    TFakeEditors() { TService<IEditInfoBaseForm>::Register(this); }
    ~TFakeEditors() override { TService<IEditInfoBaseForm>::Register(nullptr); }
    QWidget *ExecuteForNew(QWidget *, const TInfoObjectClass &, int AFolderID, const TInitNewInfoObjectProc &) override
    {
        // Each new-record request is recorded by its folder ID; no widget is returned.
        NewFolders.append(AFolderID);
        return nullptr;
    }
    // Each edit request is recorded by its record ID, in call order.
    void ExecuteForEdit(QWidget *, const TInfoObjectClass &, int AInfoID, int) override { Edited.append(AInfoID); }
    QList<int> NewFolders;
    QList<int> Edited;
};

class InfoViewControllerTest : public RecordsFileTest
{
protected:
    // The list is built by the data-set class registered for notes, for no folder; ARecycleBin
    // picks the recycle bin over the ordinary list, passed as a pair of opposite flags.
    static std::unique_ptr<TInfoViewDataSet> NoteList(bool ARecycleBin)
    {
        return TInfoViewDataSet::GetInfoViewDataSetClass(NoteClass())
            .CreateForSelection(NoteClass(), NullID, !ARecycleBin, ARecycleBin, QString(), false, {});
    }

    // Writes the rights of user 1 into the table, then closes and reopens the data file under its
    // own path so the rights are read anew.
    static void SetRights(unsigned ARights)
    {
        Exec(QStringLiteral("UPDATE T_User SET C_Rights = %1 WHERE C_ID = 1").arg(static_cast<int>(ARights)));
        TVxDBFileBase *file = TVxDBFileBase::Sole();
        const QString name = file->FilePathName();
        file->Close(nullptr, false, false);
        file->Open(name, QString());
    }

    // A new helper for each test, since each test gets its own fixture object.
    std::shared_ptr<TFakeHelper> FHelper = std::make_shared<TFakeHelper>();
};

TEST_F(InfoViewControllerTest, OpensOneToTwentyEditorsAtOnce)
{
    TFakeEditors editors;
    // 21 notes, one more than the limit tested below.
    for (int i = 0; i < 21; ++i)
        FHelper->SelectedIDs.append(NewNote(QStringLiteral("Note %1").arg(i)));
    auto list = NoteList(false);
    TInfoViewController controller(list.get());
    controller.SetHelper(FHelper);

    struct TCase
    {
        int Selected;
        bool Offered;
    };
    // Editors are offered for 1 to 20 selected records; 0 and 21 are both refused.
    for (const TCase &c : {TCase{0, false}, TCase{1, true}, TCase{20, true}, TCase{21, false}}) {
        FHelper->SelectedCount = c.Selected;
        EXPECT_EQ(controller.CanOpenEditForms(), c.Offered) << c.Selected << " selected";
    }

    FHelper->SelectedCount = 20;
    // The IDs are cut to the 20 that count; EditInfo asks for one editor per selected ID, in the
    // same order.
    FHelper->SelectedIDs = FHelper->SelectedIDs.mid(0, 20);
    controller.EditInfo(NullID);
    EXPECT_EQ(editors.Edited, FHelper->SelectedIDs);
}

// No editor entry is registered in this test.
TEST_F(InfoViewControllerTest, WithoutAnEditorNothingOpensAndNothingBreaks)
{
    NewNote(QStringLiteral("Alone"));
    auto list = NoteList(false);
    TInfoViewController controller(list.get());
    controller.SetHelper(FHelper);
    FHelper->SelectedCount = 1;
    // The list's current record is the one note made above.
    FHelper->SelectedIDs = {list->DomainObject()->GetKey()};
    EXPECT_FALSE(controller.CanInsertInfo());
    EXPECT_FALSE(controller.CanOpenEditForms());
    EXPECT_FALSE(controller.CanEditInfo());
    // Both calls must do nothing and not crash when no editor exists.
    controller.InsertInfo();
    controller.EditInfo(NullID);
    // Deleting needs no editor.
    EXPECT_TRUE(controller.CanDeleteInfo());
}

TEST_F(InfoViewControllerTest, TheRecycleBinOpensNoEditorAndNeedsTheRightToEmptyIt)
{
    TFakeEditors editors;
    // Made without a data set; each list is attached later.
    TInfoViewController controller(nullptr);
    controller.SetHelper(FHelper);
    FHelper->SelectedCount = 1;
    {
        auto bin = NoteList(true);
        controller.SetInfoViewDataSet(bin.get());
        EXPECT_FALSE(controller.CanOpenEditForms());
        EXPECT_FALSE(controller.CanEditInfo());
        EXPECT_TRUE(controller.CanDeleteInfo());
        // Detached before the bin is destroyed at the end of the block, so the controller holds no
        // dangling list.
        controller.SetInfoViewDataSet(nullptr);
    }

    // Every right but emptying the recycle bin (0x800).
    SetRights(0xFFFFFFFFu & ~0x800u);
    // Full rights are put back at the end of the scope, also when the test leaves early.
    const auto restore = qScopeGuard([] { SetRights(0xFFFFFFFFu); });
    auto bin = NoteList(true);
    auto list = NoteList(false);
    controller.SetInfoViewDataSet(bin.get());
    // Without that right the recycle bin refuses delete, while the ordinary list still allows it.
    EXPECT_FALSE(controller.CanDeleteInfo());
    controller.SetInfoViewDataSet(list.get());
    EXPECT_TRUE(controller.CanDeleteInfo());
    // Lists are detached before they are destroyed.
    controller.SetInfoViewDataSet(nullptr);
    list.reset();
    bin.reset();
}

TEST_F(InfoViewControllerTest, TreeCommandsNeedTheEditRightAndTheControlsConsent)
{
    TInfoViewController controller(nullptr);
    // With no helper attached the controller answers no and an empty selection.
    EXPECT_FALSE(controller.CanIndent()) << "no control attached";
    EXPECT_FALSE(controller.HasSelectedRecord());
    EXPECT_TRUE(controller.GetSelectedRecordIDs().isEmpty());
    controller.SetHelper(FHelper);
    FHelper->TreeAllows = true;
    FHelper->SelectedCount = 1;
    EXPECT_TRUE(controller.CanIndent());
    controller.Indent();
    EXPECT_EQ(FHelper->Indents, 1);
    SetRights(0x1125u);  // read-only rights
    const auto restore = qScopeGuard([] { SetRights(0xFFFFFFFFu); });
    // With reduced rights indent and delete are refused even though the helper still allows them.
    EXPECT_FALSE(controller.CanIndent());
    EXPECT_FALSE(controller.CanDeleteInfo());
}

TEST_F(InfoViewControllerTest, RegisteredControllerClassIsMadeForItsRecordClass)
{
    // A local subclass taking the base constructors, used only to tell the created type apart.
    struct TOwnController : TInfoViewController
    {
        using TInfoViewController::TInfoViewController;
    };
    // Without a registration the base controller is created for notes.
    EXPECT_EQ(typeid(*TInfoViewController::CreateInfoViewController(NoteClass(), nullptr)),
              typeid(TInfoViewController));
    TInfoViewController::RegisterInfoViewController(TInfoViewController::ClassOf<TOwnController>(), NoteClass());
    // Unregisters at scope end so later tests get the base controller again.
    const auto unregister = qScopeGuard([] { TInfoViewController::UnRegisterInfoViewController(NoteClass()); });
    EXPECT_EQ(typeid(*TInfoViewController::CreateInfoViewController(NoteClass(), nullptr)), typeid(TOwnController));
}

// Tasks form a tree: a parent and its child selected in a table view.
class InfoViewControllerTreeTest : public InfoViewControllerTest
{
protected:
    void SetUp() override
    {
        InfoViewControllerTest::SetUp();
        // Each tree test starts from no tasks.
        Exec(QStringLiteral("DELETE FROM T_Task"));
    }

    static int NewTask(const QString &ASubject, int AParentID = NullID)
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
        // Fields with no setter used here are set to 0 by name before the save.
        for (const char *name : {"C_EndTimeIsNull", "C_State", "C_CompletedFlag", "C_CompletionPercent",
                                 "C_RecurrenceOnCompletionTime"})
            task->FieldByName(QString::fromLatin1(name))->SetAsInteger(0);
        task->Save();
        return task->GetKey();
    }
};

TEST_F(InfoViewControllerTreeTest, DeletingAParentWithItsChildSelectedDeletesThroughTheParentOnly)
{
    const int parent = NewTask(QStringLiteral("Parent"));
    const int child = NewTask(QStringLiteral("Child"), parent);
    const int other = NewTask(QStringLiteral("Other"));
    const auto &taskClass = static_cast<const TInfoObjectClass &>(TTask::ClassType());
    auto list = TInfoViewDataSet::GetInfoViewDataSetClass(taskClass)
                    .CreateForSelection(taskClass, NullID, true, false, QString(), false, {});
    // A grid built by hand: C_ID as the record key, multiple selection, and one column on
    // C_Subject.
    TDataSource source(list->DataSet());
    TcxGrid grid;
    auto *view = new TcxGridTableView(&grid, QStringLiteral("grdListMainView"));
    grid.CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(view);
    view->SetKeyFieldNames(QStringLiteral("C_ID"));
    view->SetMultiSelect(true);
    view->CreateColumn(QStringLiteral("grdListMainViewC_Subject"))->SetFieldName(QStringLiteral("C_Subject"));
    view->SetDataSource(&source);
    // Declared after the grid and source, so it runs before they are destroyed and the view lets
    // go of the source first.
    const auto detach = qScopeGuard([view] { view->SetDataSource(nullptr); });
    TInfoViewController controller(list.get());
    controller.SetGridView(view);
    // The parent and the child are selected; other is not.
    for (int i = 0; i < view->RecordCount(); ++i)
        if (view->RecordKey(i).toInt() != other)
            view->SelectRecord(i);

    EXPECT_EQ(controller.GetSelectedRecordCount(), 2);
    // Two rows are selected, but the child is dropped from the delete list because its parent is
    // in it.
    EXPECT_EQ(controller.GetSelectedRecordIDsForDelete(), QList<int>{parent});
    // The confirmation is the message form with its do-not-show-again box.
    TDialogScript script;
    QStringList asked;
    // Reads the confirmation text from the label named Message and clicks the button named Yes.
    script.Steps = [&asked](QDialog *ADialog) {
        if (auto *label = ADialog->findChild<QLabel *>(QStringLiteral("Message")))
            asked << label->text();
        if (auto *yes = ADialog->findChild<QPushButton *>(QStringLiteral("Yes")))
            yes->click();
    };
    controller.DeleteInfo();
    EXPECT_EQ(asked.size(), 1);
    // The parent is flagged as deleted and the unselected task is not.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Task WHERE C_ID = %1").arg(parent)).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Task WHERE C_ID = %1").arg(other)).toInt(), 0);
    (void)child;
    controller.SetInfoViewDataSet(nullptr);
}

TEST_F(InfoViewControllerTest, TheRecycleBinAsksItsOwnQuestionAndNoKeepsTheRecord)
{
    const int key = NewNote(QStringLiteral("Gone"));
    Exec(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(key));
    auto bin = NoteList(true);
    TInfoViewController controller(bin.get());
    struct TSingle : TFakeHelper
    {
        // Reports that only the focused record is selected.
        bool SelectedFocusedRecordOnly() override { return true; }
    };
    auto single = std::make_shared<TSingle>();
    single->SelectedCount = 1;
    controller.SetHelper(single);
    TDialogScript script;
    // The first question is answered No, so the record must still be in the table afterwards.
    script.BoxAnswer = QMessageBox::No;
    controller.DeleteInfo();
    ASSERT_EQ(script.Messages.size(), 1);
    EXPECT_EQ(script.Messages.first(), QStringLiteral("Are you sure you want to delete 'Gone'?"));
    EXPECT_EQ(script.Icons.first(), QMessageBox::Question) << "a question, as the delete question elsewhere";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note WHERE C_ID = %1").arg(key)).toInt(), 1);
    script.BoxAnswer = QMessageBox::Yes;
    // Answered Yes, the row is removed from the table altogether, not just flagged.
    controller.DeleteInfo();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note WHERE C_ID = %1").arg(key)).toInt(), 0);
    controller.SetInfoViewDataSet(nullptr);
}

} // namespace InfoViewControllerTest
