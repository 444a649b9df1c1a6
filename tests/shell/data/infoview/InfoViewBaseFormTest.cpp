// The record-list page over a real data file: the panes below the list, the
// switch between table and card view, what it shows (a folder, all
// records, the recycle bin), a stored sort on a column that is gone, and a
// pending edit that fails its check when the page is left.
#include "tests/ui/data/RecordsFileFixture.h"

#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridCardViewRow.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridTableView.h"
#include "records/types/Folder.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/customize/ViewSetting.h"
#include "tests/support/TestText.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QDir>
#include <QtGui/QKeyEvent>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSplitter>

#include <memory>

namespace InfoViewBaseFormTest {

// A page class whose designed table view is sorted by a column the data
// file does not have.
class TSortedByGoneColumnPage : public TInfoViewBaseForm
{
public:
    using TInfoViewBaseForm::TInfoViewBaseForm;

protected:
    // Adds one designed column bound to C_Gone, a field missing from the notes data, and sorts the
    // view by it in ascending order.
    void CreateDesignedColumns() override
    {
        TInfoViewBaseForm::CreateDesignedColumns();
        TcxGridColumn *gone = grdListMainView->CreateColumn(QStringLiteral("grdListMainViewC_Gone"));
        gone->SetFieldName(QStringLiteral("C_Gone"));
        gone->SetSortOrder(TcxDataSortOrder::soAscending);
    }
};

class InfoViewBaseFormTest : public RecordsFileTest
{
protected:
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        // Stored view settings are deleted, so each page opens with its designed layout and sort.
        // Non-default folders are deleted too, so no folder is left over from an earlier test.
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_IsDefault = 0"));
    }
    void TearDown() override
    {
        FPage.reset();
    }

    // Creates a page of type T for notes, sizes it to 700 by 500 and shows it. Processing events
    // lets the layout run before any checks. Any earlier page held by FPage is destroyed.
    template <class T = TInfoViewBaseForm>
    TInfoViewBaseForm *NewPage()
    {
        FPage.reset(CreateForm<T>());
        FPage->SetInfoClass(&NoteClass());
        FPage->resize(700, 500);
        FPage->show();
        QApplication::processEvents();
        return FPage.get();
    }

    // Exactly the record in that row selected and focused.
    static void SelectOnly(TcxCustomGridTableView *AView, int ARow)
    {
        AView->SetFocusedRecordIndex(ARow);
        // Clearing after focusing leaves ARow as the only selected record.
        AView->ClearSelection();
        AView->SelectRecord(ARow);
        QApplication::processEvents();
    }

    // A resize lays the panes out again.
    static void Relayout(TInfoViewBaseForm *APage)
    {
        // Alternating between heights 500 and 501 makes every call a real size change, so a new
        // layout pass happens even on calls made back to back.
        APage->resize(700, APage->height() == 500 ? 501 : 500);
        QApplication::processEvents();
    }

    // The field keys of the view's items, in their current order, taken from the item names.
    static QStringList ItemKeys(TcxCustomGridTableView *AView)
    {
        QStringList keys;
        for (int i = 0; i < AView->ItemCount(); ++i)
            keys << TkwCxGridUtils::ExtractFieldNameInColumnName(AView, AView->Items(i)->Name());
        return keys;
    }

    // Saves a picture of the page into the folder QAB_GRAB_DIR names (when set).
    void Grab(const QString &AName)
    {
        const QString folder = qEnvironmentVariable("QAB_GRAB_DIR");
        // Does nothing unless QAB_GRAB_DIR is set and non-empty.
        if (!folder.isEmpty())
            FPage->grab().save(QDir(folder).filePath(AName + QStringLiteral(".png")));
    }

    std::unique_ptr<TInfoViewBaseForm> FPage;
};

TEST(InfoViewPaneExtentTest, PercentagesAreKeptWithinTenToNinetyAndHalvesRoundToEven)
{
    struct TCase
    {
        const char *Name;
        int Total;
        double Percent;
        int Expected;
    };
    // The percent is clamped to the range 10 to 90, then applied to the total. 5% of 400 becomes
    // 10%, giving 40, and 95% becomes 90%, giving 360. 33.3% of 333 is 110.889, which gives 111.
    // 12.25% of 200 is 24.5, which gives 24, and 12.75% is 25.5, which gives 26: halves go to the
    // even neighbour.
    for (const TCase &c : {TCase{"below ten", 400, 5, 40}, TCase{"above ninety", 400, 95, 360},
                           TCase{"within", 400, 25, 100}, TCase{"fraction kept", 333, 33.3, 111},
                           TCase{"half down to even", 200, 12.25, 24}, TCase{"half up to even", 200, 12.75, 26}})
        EXPECT_EQ(TInfoViewBaseForm::PaneExtent(c.Total, c.Percent), c.Expected) << c.Name;
}

TEST_F(InfoViewBaseFormTest, PanesAreLaidOutByTheirClampedShares)
{
    for (const char *title : {"Alpha", "Beta"})
        NewNote(S(title));
    // Two notes are created so that one row can be selected, which lets the panes hold content.
    TInfoViewBaseForm *page = NewPage();
    page->ShowAllInfos();
    SelectOnly(page->grdListMainView, 0);

    struct TCase
    {
        const char *Name;
        bool Details;
        bool Comment;
        double HeightPercent;
        double WidthPercent;
        double ExpectedHeight;
        double ExpectedWidth;
    };
    // The height share of the panes area and the width share of the comment are clamped as in
    // PaneExtent. A 5% height gives 10 and 95% gives 90; a 4% comment width gives 10 and 99% gives
    // 90. The width share matters only when both panes show.
    for (const TCase &c : {TCase{"details only, 5%", true, false, 5, 50, 10, 0},
                           TCase{"comment only, 95%", false, true, 95, 50, 90, 0},
                           TCase{"both, 30% and a narrow comment", true, true, 30, 4, 30, 10},
                           TCase{"both, 95% and a wide comment", true, true, 95, 99, 90, 90}}) {
        TGeneralViewSetting &general = page->ViewSetting()->GeneralViewSettingObj();
        general.ShowDetails = c.Details;
        general.ShowComment = c.Comment;
        general.DetailsCommentHeightPercent = c.HeightPercent;
        general.CommentWidthPercent = c.WidthPercent;
        Relayout(page);

        // Extents are measured against the splitter's size less its handle, within one pixel to
        // allow for rounding.
        const int space = page->spltrList->height() - page->spltrList->handleWidth();
        EXPECT_TRUE(page->pnlDetailsComment->isVisible()) << c.Name;
        EXPECT_NEAR(page->pnlDetailsComment->height(), space * c.ExpectedHeight / 100, 1) << c.Name;
        EXPECT_EQ(page->pnlDetails->isVisible(), c.Details) << c.Name;
        EXPECT_EQ(page->pnlComment->isVisible(), c.Comment) << c.Name;
        if (c.Details && c.Comment) {
            const int width = page->spltrDetails->width() - page->spltrDetails->handleWidth();
            EXPECT_NEAR(page->pnlComment->width(), width * c.ExpectedWidth / 100, 1) << c.Name;
        }
    }

    // Neither pane: no panes area at all.
    TGeneralViewSetting &general = page->ViewSetting()->GeneralViewSettingObj();
    general.ShowDetails = false;
    general.ShowComment = false;
    Relayout(page);
    EXPECT_FALSE(page->pnlDetailsComment->isVisible());
}

TEST_F(InfoViewBaseFormTest, PanesShowContentOnlyForASingleSelectedRecord)
{
    for (const char *title : {"Alpha", "Beta"})
        NewNote(S(title));
    TInfoViewBaseForm *page = NewPage();
    page->ShowAllInfos();
    page->ToggleShowDetails();
    SelectOnly(page->grdListMainView, 0);
    ASSERT_TRUE(page->pnlDetailsComment->isVisible());
    ASSERT_TRUE(page->pnlDetails->isVisible());
    // The height is kept to show that the panes area keeps its place when the details content goes
    // away.
    const int height = page->pnlDetailsComment->height();

    // Adding a second selected record hides the details content while the area stays at the same
    // height. Selecting one record alone brings the content back.
    page->grdListMainView->SelectRecord(1);
    QApplication::processEvents();
    EXPECT_FALSE(page->pnlDetails->isVisible());
    EXPECT_TRUE(page->pnlDetailsComment->isVisible());
    EXPECT_EQ(page->pnlDetailsComment->height(), height);

    SelectOnly(page->grdListMainView, 1);
    EXPECT_TRUE(page->pnlDetails->isVisible());
}

TEST_F(InfoViewBaseFormTest, NotesSavedOrDeletedElsewhereReachTheListAsTheirRowsAlone)
{
    for (const char *title : {"Alpha", "Gamma", "Epsilon"})
        NewNote(S(title));
    TInfoViewBaseForm *page = NewPage();
    page->ShowAllInfos();
    TcxCustomGridTableView *view = page->grdListMainView;
    SelectOnly(view, 1);
    const Variant selected = view->RecordKey(1);
    // The spies count model signals. Notes changed elsewhere must arrive as one inserted or one
    // removed row each, and never as a model reset.
    QSignalSpy resets(view->Model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(view->Model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(view->Model(), &QAbstractItemModel::rowsRemoved);
    // Through every change the selection must stay on the same record: the same single selected
    // key, the same focused row key, and the same current record in the data set.
    const auto selectionStays = [&] {
        EXPECT_EQ(view->SelectedRecordKeys(), QList<Variant>{selected});
        EXPECT_EQ(view->RecordKey(view->FocusedRecordIndex()), selected);
        EXPECT_EQ(page->InfoViewDataSet()->InfoObject()->GetKey(), selected.toInt());
    };

    // A note saved outside the page arrives, after events are processed, as one inserted row,
    // making four records.
    const int beta = NewNote(S("Beta"));
    QApplication::processEvents();
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(view->RecordCount(), 4);
    selectionStays();
    RenameNote(beta, S("Zeta"));
    QApplication::processEvents();
    selectionStays();
    // Deleting the note elsewhere removes exactly its row, bringing the count back to three.
    auto gone = TDomainObject::New<TNote>(beta);
    gone->Delete();
    QApplication::processEvents();
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(view->RecordCount(), 3);
    selectionStays();
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(InfoViewBaseFormTest, CardAndTableViewKeepTheColumnsLayout)
{
    for (const char *title : {"Alpha", "Beta", "Gamma"})
        NewNote(S(title));
    TInfoViewBaseForm *page = NewPage();
    page->ShowAllInfos();
    TcxGridTableView *table = page->grdListMainView;
    TcxCustomGridTableItem *title = table->FindItemByName(QStringLiteral("grdListMainViewC_Title"));
    TcxCustomGridTableItem *priority = table->FindItemByName(QStringLiteral("grdListMainViewC_Priority"));
    ASSERT_TRUE(title && priority);
    // Width and order changed in the table view must survive a switch to the card view and back.
    title->SetWidth(311);
    priority->SetIndex(0);
    const QStringList tableOrder = ItemKeys(table);
    Grab(QStringLiteral("table-view"));

    page->SetViewType(gvtCard);
    EXPECT_EQ(page->GetViewType(), gvtCard);
    EXPECT_EQ(page->grdListCardView->RecordCount(), 3);
    // The cards show the table's columns, the name first.
    EXPECT_EQ(ItemKeys(page->grdListCardView).first(), QStringLiteral("C_Title"));
    // The card view shows one row for each table column.
    EXPECT_EQ(page->grdListCardView->RowCount(), table->ItemCount());
    Grab(QStringLiteral("card-view"));

    page->SetViewType(gvtTable);
    EXPECT_EQ(page->GetViewType(), gvtTable);
    EXPECT_EQ(ItemKeys(table), tableOrder);
    EXPECT_EQ(title->Width(), 311);
    EXPECT_EQ(table->RecordCount(), 3);

    // Through the view setting: shown again in card view, then back.
    page->SetViewType(gvtCard);
    // Reloading while in card view keeps the card view; after switching back and reloading, the
    // table's order and width are still there.
    page->ShowAllInfos();
    EXPECT_EQ(page->GetViewType(), gvtCard);
    EXPECT_EQ(page->grdListCardView->RecordCount(), 3);
    page->SetViewType(gvtTable);
    page->ShowAllInfos();
    TcxCustomGridTableItem *titleAgain = page->grdListMainView->FindItemByName(QStringLiteral("grdListMainViewC_Title"));
    ASSERT_TRUE(titleAgain);
    EXPECT_EQ(ItemKeys(page->grdListMainView), tableOrder);
    EXPECT_EQ(titleAgain->Width(), 311);
}

TEST_F(InfoViewBaseFormTest, AStoredSortOnAMissingColumnOpensTheListUnsorted)
{
    for (const char *title : {"Beta", "Alpha"})
        NewNote(S(title));
    TInfoViewBaseForm *page = NewPage<TSortedByGoneColumnPage>();
    page->ShowAllInfos();
    ASSERT_NE(page->InfoViewDataSet(), nullptr);
    EXPECT_EQ(page->RecordCount(), 2);
    // The stored sort drops the missing field and the grid has no sorted column, while both
    // records still load.
    EXPECT_EQ(page->ViewSetting()->GridViewSettingObj().SortInfo()->FieldCount(), 0);
    EXPECT_EQ(page->grdListMainView->SortedItemCount(), 0);
}

TEST_F(InfoViewBaseFormTest, AFolderDeletedWhileShownLeavesAnEmptyPage)
{
    // The folder holds one note, with another note outside it, so the folder view shows one record
    // and all records show two.
    auto folder = TDomainObject::New<TFolder>();
    folder->SetInfoTypeID(NoteTypeID());
    folder->SetName(QStringLiteral("Trip"));
    folder->Save();
    const int folderID = folder->GetKey();
    NewNote(QStringLiteral("Ticket"), {folderID});
    NewNote(QStringLiteral("Elsewhere"));
    TInfoViewBaseForm *page = NewPage();
    page->ShowInfos(folderID);
    ASSERT_EQ(page->RecordCount(), 1);
    // In card view, which reloads through its own steps.
    page->SetViewType(gvtCard);

    // Deleting the folder while it is shown empties the page: no data set, no view setting, zero
    // records, and nothing that can be deleted. A resize and an event pass then run with nothing
    // loaded.
    TDomainObject::New<TFolder>(folderID)->Delete();
    EXPECT_EQ(page->InfoViewDataSet(), nullptr);
    EXPECT_EQ(page->ViewSetting(), nullptr);
    EXPECT_EQ(page->RecordCount(), 0);
    EXPECT_FALSE(page->CanDeleteInfo());
    page->resize(640, 480);
    QApplication::processEvents();

    // All records keep their own layout (a table by default).
    page->ShowAllInfos();
    EXPECT_EQ(page->GetViewType(), gvtTable);
    EXPECT_EQ(page->RecordCount(), 2);
}

TEST_F(InfoViewBaseFormTest, TheRecycleBinIsReadOnlyAndAFolderEditableAgain)
{
    const int key = NewNote(QStringLiteral("Gone"));
    // The deleted flag is set directly in the data file, which puts the note in the recycle bin.
    Exec(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(key));
    NewNote(QStringLiteral("Kept"));
    TInfoViewBaseForm *page = NewPage();
    // The recycle bin shows only that note. The page is read-only, its grid is not editable, and
    // no edit forms can be opened.
    page->ShowDeletedInfos();
    EXPECT_TRUE(page->IsShowDeletedInfos());
    EXPECT_TRUE(page->IsReadOnly());
    EXPECT_FALSE(page->grdListMainView->Editing());
    EXPECT_EQ(page->RecordCount(), 1);
    EXPECT_FALSE(page->CanOpenEditForms());

    // Back on all records the page is editable again. It counts one record, because the note
    // marked deleted is not among them.
    page->ShowAllInfos();
    EXPECT_FALSE(page->IsReadOnly());
    EXPECT_TRUE(page->grdListMainView->Editing());
    EXPECT_EQ(page->RecordCount(), 1);
}

TEST_F(InfoViewBaseFormTest, APendingEditThatFailsItsCheckKeepsThePageUntilEscGivesItUp)
{
    NewNote(QStringLiteral("Draft"));
    TInfoViewBaseForm *page = NewPage();
    page->ShowAllInfos();
    SelectOnly(page->grdListMainView, 0);
    TDataSet *rows = page->InfoViewDataSet()->DataSet();
    rows->Edit();
    // An empty title is left in a pending edit, and it must fail the check that runs when the page
    // closes.
    rows->FieldByName(QStringLiteral("C_Title"))->SetAsString(QString());

    TDialogScript script;
    // Closing is refused, and one message is recorded. Focus moves to the grid on the title cell,
    // and the edit stays open.
    EXPECT_FALSE(page->CloseQuery());
    ASSERT_EQ(script.Messages.size(), 1);
    QAbstractItemView *site = page->grdListMainView->Site();
    EXPECT_TRUE(site->hasFocus());
    const QModelIndex current = site->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(page->grdListMainView->Model()->ItemOfColumn(current.column())->Name(),
              QStringLiteral("grdListMainViewC_Title"));
    EXPECT_EQ(rows->State(), TDataSetState::dsEdit) << "the edit is kept";

    // Escape sent to the grid gives up the edit. The page may then close, and the data file still
    // holds the old title.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(site, &escape);
    EXPECT_EQ(rows->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(page->CloseQuery());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Title FROM T_Note")).toString(), QStringLiteral("Draft"));
}

TEST_F(InfoViewBaseFormTest, APendingEditThatPassesItsCheckIsSavedWhenThePageCloses)
{
    NewNote(QStringLiteral("Draft"));
    TInfoViewBaseForm *page = NewPage();
    page->ShowAllInfos();
    SelectOnly(page->grdListMainView, 0);
    TDataSet *rows = page->InfoViewDataSet()->DataSet();
    rows->Edit();
    rows->FieldByName(QStringLiteral("C_Title"))->SetAsString(QStringLiteral("Final"));
    // An edit that passes the check is posted by CloseQuery, so the data file holds the new title.
    EXPECT_TRUE(page->CloseQuery());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Title FROM T_Note")).toString(), QStringLiteral("Final"));
}

} // namespace InfoViewBaseFormTest
