// The "Move Group" dialog over a real data file: what it offers, when OK is
// enabled, and what OK saves.
#include "tests/ui/data/RecordsFileFixture.h"

#include "platform/core/NullValues.h"
#include "records/types/Folder.h"
#include "records/types/FolderGateway.h"
#include "shell/navigator/MoveFolderForm.h"
#include "ui/folders/FolderUtils.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <memory>

namespace MoveFolderFormTest {

class MoveFolderFormTest : public RecordsFileTest
{
protected:
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        // Each test starts with the default folder alone, so the tree holds only the folders the
        // test makes.
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_IsDefault = 0"));
    }

    // NewFolder makes a note folder under AParentID, or at top level for NullID, and returns the
    // key it got on saving.
    static int NewFolder(const QString &AName, int AParentID = NullID)
    {
        auto folder = TDomainObject::New<TFolder>();
        folder->SetName(AName);
        folder->SetInfoTypeID(NoteTypeID());
        folder->SetParentID(AParentID);
        folder->Save();
        return folder->GetKey();
    }

    static void Choose(TMoveFolderForm *AForm, int ANodeID)
    {
        // The OK button's state is expected to follow the current item. An ID with no node sets
        // the current item to null.
        AForm->tvFolders->setCurrentItem(TFolderUtils::FindNode(AForm->tvFolders, ANodeID));
    }
};

TEST_F(MoveFolderFormTest, OffersEveryOtherFolderUnderTheGroupsNodeAndDisablesOKBesideASameName)
{
    const int alpha = NewFolder(QStringLiteral("Alpha"));
    const int inside = NewFolder(QStringLiteral("Inside"), alpha);
    const int beta = NewFolder(QStringLiteral("Beta"));
    // ALPHA differs from Alpha only in case. Choosing its parent Beta must still disable OK, so
    // names clash regardless of case.
    NewFolder(QStringLiteral("ALPHA"), beta);
    const int gamma = NewFolder(QStringLiteral("Gamma"));
    std::unique_ptr<TMoveFolderForm> form(CreateForm<TMoveFolderForm>(nullptr, alpha));

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Move Group"));
    QTreeWidget *tree = form->tvFolders;
    // The folders hang under one top-level Groups node carrying FolderRootNodeID. The moved
    // folder, its sub-tree and the default folder are left out.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Groups"));
    EXPECT_EQ(TFolderUtils::NodeID(tree->topLevelItem(0)), TFolderUtils::FolderRootNodeID);
    EXPECT_EQ(TFolderUtils::FindNode(tree, alpha), nullptr);
    EXPECT_EQ(TFolderUtils::FindNode(tree, inside), nullptr) << "its own sub-tree is left out";
    EXPECT_EQ(TFolderUtils::FindNode(tree, TInfoTypeMgr::Sole()->GetDefaultFolderID(NoteTypeID())), nullptr);
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0)) << "a top-level folder starts on the Groups node";
    EXPECT_EQ(form->lblNote->text(),
              QStringLiteral("Tip: If this group is not some group's subgroup, please select the first item "
                             "'Groups' in the list."));

    struct TCase
    {
        const char *Name;
        int NodeID;
        bool OK;
    };
    // Groups is allowed because Alpha already sits there, so it is its current parent. Beta holds
    // a clashing name, so it is refused. Gamma has no clash, so it is allowed.
    for (const TCase &t : {TCase{"the current parent", TFolderUtils::FolderRootNodeID, true},
                           TCase{"a parent holding 'ALPHA'", beta, false},
                           TCase{"a parent without the name", gamma, true}}) {
        Choose(form.get(), t.NodeID);
        EXPECT_EQ(form->btnOK->isEnabled(), t.OK) << t.Name;
    }

    // The top-level node does not collapse.
    tree->collapseItem(tree->topLevelItem(0));
    // collapseItem is called directly, and the node is still expected to report itself expanded.
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());

}

TEST_F(MoveFolderFormTest, OKSavesTheNewParentWithTheNextOrderAndTheCurrentParentSavesNothing)
{
    const int parent = NewFolder(QStringLiteral("Parent"));
    const int moved = NewFolder(QStringLiteral("Moved"), parent);
    // The order is read before the dialog opens, so it can be compared after an OK that keeps the
    // parent.
    const int order = TFolderGateway::GetFolderOrder(moved);
    {
        std::unique_ptr<TMoveFolderForm> form(CreateForm<TMoveFolderForm>(nullptr, moved));
        // The dialog starts on the folder's current parent. OK there closes it as Rejected and
        // leaves the stored order untouched.
        EXPECT_EQ(TFolderUtils::NodeID(form->tvFolders->currentItem()), parent);
        form->btnOK->click();
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_EQ(TFolderGateway::GetFolderOrder(moved), order);
    }
    TDialogScript dialogs;
    // Steps is handed the dialog, here the one Execute shows; it picks Groups and clicks OK.
    dialogs.Steps = [](QDialog *ADialog) {
        auto *form = qobject_cast<TMoveFolderForm *>(ADialog);
        ASSERT_NE(form, nullptr);
        Choose(form, TFolderUtils::FolderRootNodeID);
        form->btnOK->click();
    };
    // The next free order is read before Execute, because the moved folder is expected to receive
    // exactly this value.
    const int next = TFolderGateway::GetNextOrder();
    // newParentID goes in as the current parent and comes back as the chosen one, NullID for
    // Groups.
    int newParentID = parent;
    ASSERT_TRUE(TMoveFolderForm::Execute(moved, newParentID));
    EXPECT_EQ(newParentID, NullID);
    auto folder = TDomainObject::New<TFolder>(moved);
    EXPECT_EQ(folder->ParentID(), NullID);
    EXPECT_EQ(folder->Order(), next);
}

} // namespace MoveFolderFormTest
