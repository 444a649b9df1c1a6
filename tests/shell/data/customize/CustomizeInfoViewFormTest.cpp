// The Customize View dialog over a note list of a real data file: the sort
// rows and their coupling, validation, the view types and the columns they
// offer, Reset to Default, the Apply to menu, what OK writes and shows, the
// Show Fields dialog and the navigator's link.
#include "calendar/tasks/Task.h"
#include "tests/ui/data/RecordsFileFixture.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/views/DataSetSortInfo.h"
#include "platform/core/NullValues.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridTableView.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "records/contacts/Contact.h"
#include "records/types/Folder.h"
#include "shell/infoview/ContactViewForm.h"
#include "shell/customize/CustomizeGridColumnsForm.h"
#include "shell/customize/CustomizeGridColumnsFrame.h"
#include "shell/customize/CustomizeInfoViewForm.h"
#include "shell/grid/CxGridViewCustomizer.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "shell/navigator/InfoNavigatorFrame.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/customize/ViewSetting.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "tests/support/TestText.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwGroupLine.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <memory>

namespace CustomizeInfoViewFormTest {

// The name of the list's main view, which also begins every column name. ColumnKeys cuts it off,
// and FindItemByName needs it in front of a field key.
const QString CView = QStringLiteral("grdListMainView");

// The note list with the attachment column, which cards do not show.
class TNotesWithAttachmentPage : public TInfoViewBaseForm
{
public:
    using TInfoViewBaseForm::TInfoViewBaseForm;

protected:
    // Adds the C_AttachmentFlag column after the designed ones. It is named with the same prefix
    // as the others, so lookups and ColumnKeys treat it alike.
    void CreateDesignedColumns() override
    {
        TInfoViewBaseForm::CreateDesignedColumns();
        TcxGridColumn *flag = grdListMainView->CreateColumn(CView + QStringLiteral("C_AttachmentFlag"));
        flag->SetFieldName(QStringLiteral("C_AttachmentFlag"));
        flag->SetWidth(30);
    }
};

// An all-fields pane of notes, so that the details pane has field groups.
class TCustomizeNotePane : public TInfoAllFieldsFrame
{
public:
    // A General category row holding the title row gives the pane field groups for the dialog to
    // offer.
    explicit TCustomizeNotePane(QWidget *AOwner = nullptr) : TInfoAllFieldsFrame(AOwner)
    {
        TcxCategoryRow *general =
            grdAllFields->CreateCategoryRow(QStringLiteral("catGeneral"), QStringLiteral("General"));
        grdAllFields->CreateEditorRow(QStringLiteral("grdAllFieldsC_Title"), QStringLiteral("Title"),
                                      QStringLiteral("C_Title"), general);
    }
    // Reports the note class, matching the class the pane is registered for.
    const TDomainClass &GetInfoClass() const override { return TNote::ClassType(); }
};

// The main window as the navigator sees it: the one note list.
class TCustomizeNavigatorListener : public IWorkPageNavigatorListener
{
public:
    // Preparing a page and asking for the current one both return Page, so Page must be set before
    // the navigator asks. The other members do nothing or report success.
    TWorkPageBaseForm *PrepareWorkPage(const TWorkPageClass &) override { return Page; }
    void ActivateWorkPage() override {}
    TWorkPageBaseForm *GetCurrWorkPage() override { return Page; }
    IWorkPageNavigator *GetActiveNavigator() override { return nullptr; }
    bool CheckCurrWorkPageData(QString &) override { return true; }
    void SaveCurrWorkPageData() override {}
    void SetWorkPageCaption(const QString &) override {}

    TInfoViewBaseForm *Page = nullptr;
};

class CustomizeInfoViewFormTest : public RecordsFileTest
{
protected:
    // Clears stored view settings and every non-default folder, so each test starts from default
    // views.
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_IsDefault = 0"));
    }
    void TearDown() override
    {
        // Freed in reverse order of use: the dialog works through the customizer, and the
        // customizer works on the page's grid.
        FDialog.reset();
        FCustomizer.reset();
        FPage.reset();
    }

    template <class T = TInfoViewBaseForm>
    TInfoViewBaseForm *NewPage(const TInfoObjectClass &AInfoClass = NoteClass())
    {
        // Replacing FPage frees any earlier page. Showing the page and processing events lets it
        // build its grid and load the records before a test reads them.
        FPage.reset(CreateForm<T>());
        FPage->SetInfoClass(&AInfoClass);
        FPage->resize(700, 500);
        FPage->show();
        FPage->ShowAllInfos();
        QApplication::processEvents();
        return FPage.get();
    }

    // The dialog on a view setting, over the page's grid; its apply
    // procedure counts its runs.
    TCustomizeInfoViewForm *NewDialog(TViewSetting *AViewSetting = nullptr)
    {
        // The old dialog goes first, before the customizer it uses is replaced on the next line.
        FDialog.reset();
        FCustomizer = std::make_unique<TcxGridViewCustomizer>(FPage->grdList);
        // Without AViewSetting the dialog edits the page's own view setting, so OK or Apply
        // changes what the page holds.
        FDialog.reset(CreateForm<TCustomizeInfoViewForm>(nullptr, AViewSetting ? AViewSetting : FPage->ViewSetting(),
                                                         FCustomizer.get(), [this] { ++FApplied; }));
        return FDialog.get();
    }

    // Makes a note folder under AParentID, or at the top level with the null ID, and returns its
    // key.
    static int NewNoteFolder(const QString &AName, int AParentID = NullID)
    {
        auto folder = TDomainObject::New<TFolder>();
        folder->SetInfoTypeID(NoteTypeID());
        folder->SetName(AName);
        folder->SetParentID(AParentID);
        folder->Save();
        return folder->GetKey();
    }

    static QStringList Captions(QListWidget *AList)
    {
        QStringList captions;
        for (int i = 0; i < AList->count(); ++i)
            captions << AList->item(i)->text();
        return captions;
    }

    static QListWidgetItem *Item(QListWidget *AList, const QString &ACaption)
    {
        // Returns the first item with exactly this caption, or null when none has it.
        const QList<QListWidgetItem *> found = AList->findItems(ACaption, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Column names of ASetting in stored order with the CView prefix cut off, e.g.
    // "grdListMainViewC_Title" gives "C_Title". With AVisibleOnly set, hidden columns are left
    // out.
    static QStringList ColumnKeys(const TGridViewSetting &ASetting, bool AVisibleOnly = false)
    {
        QStringList keys;
        for (int i = 0; i < ASetting.ColumnCount(); ++i)
            if (!AVisibleOnly || ASetting.GetColumns(i)->Visible())
                keys << ASetting.GetColumns(i)->ColumnName().mid(CView.size());
        return keys;
    }

    static std::unique_ptr<TViewSetting> Stored(TViewSettingType AType, int AFolderID = NullID)
    {
        // Reads the note setting of that type and folder as it stands in the file, apart from the
        // page's own copy.
        return TViewSetting::Create(NoteTypeID(), AType, AFolderID, false);
    }

    static void Grab(QWidget *AWidget, const QString &AName)
    {
        // A screenshot is saved only when QAB_GRAB_DIR is set; otherwise Grab does nothing.
        const QString folder = qEnvironmentVariable("QAB_GRAB_DIR");
        if (!folder.isEmpty())
            AWidget->grab().save(QDir(folder).filePath(AName + QStringLiteral(".png")));
    }

    std::unique_ptr<TInfoViewBaseForm> FPage;
    std::unique_ptr<TcxGridViewCustomizer> FCustomizer;
    std::unique_ptr<TCustomizeInfoViewForm> FDialog;
    // Counts runs of the dialog's apply procedure, i.e. how often a change reached the page.
    int FApplied = 0;
    // Answers and records message boxes. In these tests its Steps receive the dialog that is
    // opened.
    TDialogScript FBoxes;
};

TEST_F(CustomizeInfoViewFormTest, ChoosingAFieldOrNoneKeepsTheSortRowConsistent)
{
    NewPage();
    TCustomizeInfoViewForm *dialog = NewDialog();
    // Row 0 starts at [None] with no direction, since no sort is stored.
    QComboBox *field = dialog->cbSortByField[0];
    QComboBox *direction = dialog->cbSortDirection[0];
    ASSERT_EQ(field->itemText(0), QStringLiteral("[None]"));
    ASSERT_EQ(field->currentIndex(), 0);
    ASSERT_EQ(direction->currentIndex(), int(sdNone));

    struct TStep
    {
        const char *Name;
        int Field;      // -1: left alone
        int Direction;  // -1: left alone
        int ExpectedField;
        int ExpectedDirection;
    };
    // Traced: choosing Title sets ascending, and descending can then be chosen. [None] as the
    // field clears the direction, and a new field starts ascending again. Once descending is
    // chosen, a field change keeps it. [None] as the direction sets the field back to [None].
    for (const TStep &s : {TStep{"a field sets ascending", 1, -1, 1, sdAscending},
                           TStep{"descending chosen", -1, sdDescending, 1, sdDescending},
                           TStep{"[None] as field clears the direction", 0, -1, 0, sdNone},
                           TStep{"another field, ascending again", 2, -1, 2, sdAscending},
                           TStep{"a field keeps a chosen direction", -1, sdDescending, 2, sdDescending},
                           TStep{"...when the field changes", 1, -1, 1, sdDescending},
                           TStep{"[None] as direction clears the field", -1, sdNone, 0, sdNone}}) {
        // A negative value leaves that box alone for this step.
        if (s.Field >= 0)
            field->setCurrentIndex(s.Field);
        if (s.Direction >= 0)
            direction->setCurrentIndex(s.Direction);
        EXPECT_EQ(field->currentIndex(), s.ExpectedField) << s.Name;
        EXPECT_EQ(direction->currentIndex(), s.ExpectedDirection) << s.Name;
    }
}

TEST_F(CustomizeInfoViewFormTest, TheSameFieldTwiceBlocksOkAndFocusesTheEarlierBox)
{
    NewPage();
    struct TCase
    {
        const char *Name;
        int First;
        int Second;
    };
    for (const TCase &c : {TCase{"Sort by and Then by", 0, 1}, TCase{"the second and third row", 1, 2}}) {
        FBoxes.Messages.clear();
        // Taken before the dialog exists, to show that a rejected OK wrote nothing.
        const QString before = FPage->ViewSetting()->GridViewSettingObj().AsString();
        TCustomizeInfoViewForm *dialog = NewDialog();
        // Starting on the General tab shows that the dialog itself switches to the Sort tab.
        dialog->pcMain->setCurrentWidget(dialog->tsGeneral);
        // Item 1 is the same field in both rows, which duplicates it.
        dialog->cbSortByField[c.First]->setCurrentIndex(1);
        dialog->cbSortByField[c.Second]->setCurrentIndex(1);
        // OK runs the check and shows one message. The dialog stays open and not accepted, and the
        // earlier of the two boxes gets the focus.
        dialog->btnOK->click();

        EXPECT_EQ(FBoxes.Messages, QStringList{TVxRSStore::Sole()->CannotHasSameSortByFields()}) << c.Name;
        EXPECT_EQ(dialog->result(), int(QDialog::Rejected)) << c.Name;
        EXPECT_EQ(dialog->pcMain->currentWidget(), dialog->tsSort) << c.Name;
        EXPECT_EQ(dialog->focusWidget(), dialog->cbSortByField[c.First]) << c.Name;
        EXPECT_EQ(FApplied, 0) << c.Name;
        EXPECT_EQ(FPage->ViewSetting()->GridViewSettingObj().AsString(), before) << c.Name;
    }
}

TEST_F(CustomizeInfoViewFormTest, NoColumnCheckedBlocksOkAndApply)
{
    NewPage();
    const QString before = FPage->ViewSetting()->GridViewSettingObj().AsString();
    TCustomizeInfoViewForm *dialog = NewDialog();
    QListWidget *columns = dialog->CustomizeGridColumnsFrame()->clbColumns;
    // Unchecks every offered column, leaving none visible.
    for (int i = 0; i < columns->count(); ++i)
        columns->item(i)->setCheckState(Qt::Unchecked);
    // Starting on the Sort tab shows that the check switches to the Columns tab.
    dialog->pcMain->setCurrentWidget(dialog->tsSort);
    dialog->btnApply->click();
    dialog->btnOK->click();

    const QString message = TkwRSStore::Sole()->NoVisibleGridColumn();
    // Apply and OK each show the message once, and neither applies anything.
    EXPECT_EQ(FBoxes.Messages, (QStringList{message, message}));
    EXPECT_EQ(dialog->pcMain->currentWidget(), dialog->tsColumns);
    EXPECT_EQ(FApplied, 0);
    EXPECT_EQ(FPage->ViewSetting()->GridViewSettingObj().AsString(), before);
}

TEST_F(CustomizeInfoViewFormTest, SortRowsShowAsManyAsTheSortableColumns)
{
    NewPage();
    struct TCase
    {
        const char *Name;
        QStringList Unsortable;
        QStringList Offered;
    };
    for (const TCase &c : {TCase{"three sortable columns", {}, {"[None]", "Title", "Categories", "Priority"}},
                           TCase{"two sortable columns", {"C_Priority"}, {"[None]", "Title", "Categories"}}}) {
        // The flag is set on the page's own column and stays in place for the later case.
        for (const QString &key : c.Unsortable)
            FPage->grdListMainView->FindItemByName(CView + key)->Options()->SetSorting(false);
        TCustomizeInfoViewForm *dialog = NewDialog();
        // One sort row per sortable column: the offered list minus [None], so four entries give
        // three rows.
        const int rows = int(c.Offered.size()) - 1;
        for (int row = 0; row < TCustomizeInfoViewForm::CSortRowCount; ++row) {
            // Rows from that count on are hidden, together with their label and both boxes.
            EXPECT_EQ(dialog->lblSortBy[row]->isHidden(), row >= rows) << c.Name << " row " << row;
            EXPECT_EQ(dialog->cbSortByField[row]->isHidden(), row >= rows) << c.Name << " row " << row;
            EXPECT_EQ(dialog->cbSortDirection[row]->isHidden(), row >= rows) << c.Name << " row " << row;
        }
        QStringList offered;
        for (int i = 0; i < dialog->cbSortByField[0]->count(); ++i)
            offered << dialog->cbSortByField[0]->itemText(i);
        EXPECT_EQ(offered, c.Offered) << c.Name;
    }
}

TEST_F(CustomizeInfoViewFormTest, TheStoredSortShowsInTheRows)
{
    for (const char *title : {"Alpha", "Beta"})
        NewNote(S(title));
    NewPage();
    TDataSetSortInfo *sort = FPage->ViewSetting()->GridViewSettingObj().SortInfo();
    sort->Clear();
    // The lower-case name still finds the Priority column, and the stored order gives the row
    // order.
    sort->AddField(QStringLiteral("c_priority"), sdDescending);
    sort->AddField(QStringLiteral("C_Title"), sdAscending);
    // C_Gone has no column in the list.
    sort->AddField(QStringLiteral("C_Gone"), sdAscending);
    TCustomizeInfoViewForm *dialog = NewDialog();
    EXPECT_EQ(dialog->cbSortByField[0]->currentText(), QStringLiteral("Priority"));
    EXPECT_EQ(dialog->cbSortDirection[0]->currentIndex(), int(sdDescending));
    EXPECT_EQ(dialog->cbSortByField[1]->currentText(), QStringLiteral("Title"));
    EXPECT_EQ(dialog->cbSortDirection[1]->currentIndex(), int(sdAscending));
    // A field without a column of the list shows as none.
    EXPECT_EQ(dialog->cbSortByField[2]->currentIndex(), 0);
}

TEST_F(CustomizeInfoViewFormTest, TreeViewIsOfferedOnlyForRecordTypesWithAParentField)
{
    NewPage();
    // Notes have no parent field, so the tree view choice stays hidden.
    EXPECT_TRUE(NewDialog()->rbTreeView->isHidden());
    const int taskTypeID = static_cast<const TInfoObjectClass &>(TTask::ClassType()).InfoTypeID();
    // A task view setting over the note page's grid shows that the choice follows the setting's
    // record type; a task list starts as a tree.
    const std::unique_ptr<TViewSetting> tasks = TViewSetting::Create(taskTypeID, vstAllInfos, NullID, false);
    TCustomizeInfoViewForm *dialog = NewDialog(tasks.get());
    EXPECT_FALSE(dialog->rbTreeView->isHidden());
    EXPECT_TRUE(dialog->rbTreeView->isChecked());
}

TEST_F(CustomizeInfoViewFormTest, CardViewLeavesOutWhatCardsCannotShowAndKeepsTheirCheckMarks)
{
    NewPage<TNotesWithAttachmentPage>();
    TCustomizeInfoViewForm *dialog = NewDialog();
    TCustomizeGridColumnsFrame *frame = dialog->CustomizeGridColumnsFrame();
    const QString attachment = TVxRSStore::Sole()->AttachmentFlag();
    // In table view every column is offered, with the attachment flag last, and the card layout
    // choices are disabled.
    ASSERT_EQ(Captions(frame->clbColumns), (QStringList{"Title", "Categories", "Priority", attachment}));
    EXPECT_FALSE(dialog->rbHorizontal->isEnabled());
    // Two check marks are cleared before switching views, to see which of them survive.
    Item(frame->clbColumns, attachment)->setCheckState(Qt::Unchecked);
    Item(frame->clbColumns, QStringLiteral("Priority"))->setCheckState(Qt::Unchecked);

    // The title is the cards' caption row; the attachment flag has no place
    // on a card.
    dialog->rbCardView->click();
    // Priority stays unchecked through the switch, and the card layout direction becomes enabled.
    EXPECT_EQ(Captions(frame->clbColumns), (QStringList{"Categories", "Priority"}));
    EXPECT_EQ(Item(frame->clbColumns, QStringLiteral("Priority"))->checkState(), Qt::Unchecked);
    EXPECT_TRUE(dialog->rbHorizontal->isEnabled());
    EXPECT_TRUE(dialog->lblCardLayoutDirection->isEnabled());

    dialog->rbTableView->click();
    // Back in table view the attachment flag is offered again and is still unchecked. Title,
    // though left out of cards, kept its check mark.
    EXPECT_EQ(Captions(frame->clbColumns), (QStringList{"Title", "Categories", "Priority", attachment}));
    EXPECT_EQ(Item(frame->clbColumns, attachment)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Item(frame->clbColumns, QStringLiteral("Title"))->checkState(), Qt::Checked);
    EXPECT_FALSE(dialog->rbVertical->isEnabled());
}

TEST_F(CustomizeInfoViewFormTest, PanePositionsStayOnOppositeSides)
{
    NewPage();
    TCustomizeInfoViewForm *dialog = NewDialog();
    ASSERT_FALSE(dialog->rbShowDetailsAtLeftSide->isHidden());
    // Details and comment always stand on opposite sides, so moving one pane moves the other.
    dialog->rbShowDetailsAtRightSide->click();
    EXPECT_TRUE(dialog->rbShowCommentAtLeftSide->isChecked());
    dialog->rbShowCommentAtRightSide->click();
    EXPECT_TRUE(dialog->rbShowDetailsAtLeftSide->isChecked());
    // The comment choices name what a note's comment is.
    EXPECT_EQ(dialog->cbShowComment->text(), QStringLiteral("Show Note Content"));
    EXPECT_EQ(dialog->glComment->Caption(), QStringLiteral("Note Content"));
}

TEST_F(CustomizeInfoViewFormTest, TheFieldGroupOfTheDetailsPaneIsChosenAndShown)
{
    // The note pane factory is registered before the page is made, so the page builds its details
    // pane from it. The guard removes it even when an assertion fails.
    TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(
        TNote::ClassType(), [](QWidget *AOwner) -> TInfoAllFieldsFrame * { return CreateForm<TCustomizeNotePane>(AOwner); });
    const auto unregister = qScopeGuard([] { TInfoDetailsFrame::ClearInfoDetailsFrames(); });
    NewNote(QStringLiteral("Alpha"));
    NewPage();
    auto *pane = qobject_cast<TInfoAllFieldsFrame *>(FPage->InfoDetailsFrame());
    ASSERT_NE(pane, nullptr);
    // Runs on the dialog the page opens. It sees three field ranges with 0 chosen, picks the one
    // whose data is 2, and confirms.
    FBoxes.Steps = [](QDialog *ADialog) {
        auto *dialog = qobject_cast<TCustomizeInfoViewForm *>(ADialog);
        ASSERT_NE(dialog, nullptr);
        QComboBox *ranges = dialog->cbShowDetailsFieldRange;
        EXPECT_FALSE(ranges->isHidden());
        ASSERT_EQ(ranges->count(), 3);
        EXPECT_EQ(ranges->currentData().toInt(), 0);
        ranges->setCurrentIndex(ranges->findData(2));
        dialog->btnOK->click();
    };
    EXPECT_TRUE(FPage->CustomizeCurrView());
    // OK writes the choice into the view setting and into the pane.
    EXPECT_EQ(FPage->ViewSetting()->GeneralViewSettingObj().ShowDetailsFieldRange, 2);
    EXPECT_EQ(pane->ShowFieldRange(), 2);
}

TEST_F(CustomizeInfoViewFormTest, PaneChoicesShowOnlyWhereTheViewAllowsThem)
{
    NewPage();
    struct TCase
    {
        const char *Name;
        bool Details;
        bool Comment;
    };
    for (const TCase &c : {TCase{"both", true, true}, TCase{"no details", false, true},
                           TCase{"no comment", true, false}}) {
        TGeneralViewSetting &general = FPage->ViewSetting()->GeneralViewSettingObj();
        // The flags are set on the page's setting before each new dialog reads them.
        general.AllowToggleShowDetails = c.Details;
        general.AllowToggleShowComment = c.Comment;
        TCustomizeInfoViewForm *dialog = NewDialog();
        EXPECT_EQ(dialog->glDetails->isHidden(), !c.Details) << c.Name;
        EXPECT_EQ(dialog->cbShowDetails->isHidden(), !c.Details) << c.Name;
        EXPECT_EQ(dialog->glComment->isHidden(), !c.Comment) << c.Name;
        EXPECT_EQ(dialog->cbShowComment->isHidden(), !c.Comment) << c.Name;
        // The side choices need both panes, so they hide when either pane is not allowed.
        for (QRadioButton *radio : {dialog->rbShowDetailsAtLeftSide, dialog->rbShowCommentAtRightSide})
            EXPECT_EQ(radio->isHidden(), !(c.Details && c.Comment)) << c.Name;
        // The notes' details pane has no field groups to choose from.
        EXPECT_TRUE(dialog->cbShowDetailsFieldRange->isHidden()) << c.Name;
    }
}

TEST_F(CustomizeInfoViewFormTest, ResetThenCancelKeepsTheDefaults)
{
    for (const char *title : {"Alpha", "Beta"})
        NewNote(S(title));
    NewPage();
    // A descending sort on the first column and a hidden comment are saved, so the stored setting
    // differs from the defaults.
    FPage->SortBy(0);
    FPage->SortDirection(sdDescending);
    FPage->ToggleShowComment();
    FPage->SaveViewSetting();
    ASSERT_EQ(Stored(vstAllInfos)->GridViewSettingObj().SortInfo()->FieldCount(), 1);
    ASSERT_FALSE(Stored(vstAllInfos)->GeneralViewSettingObj().ShowComment);

    // Yes answers the question that Reset asks.
    FBoxes.BoxAnswer = QMessageBox::Yes;
    FBoxes.Steps = [](QDialog *ADialog) {
        auto *dialog = qobject_cast<TCustomizeInfoViewForm *>(ADialog);
        ASSERT_NE(dialog, nullptr);
        // Reset fills the dialog with defaults: comment shown and no sort.
        dialog->btnReset->click();
        EXPECT_TRUE(dialog->cbShowComment->isChecked());
        EXPECT_EQ(dialog->cbSortByField[0]->currentIndex(), 0);
        dialog->btnCancel->click();
    };
    // Cancel makes CustomizeCurrView return false, yet the reset is not undone.
    EXPECT_FALSE(FPage->CustomizeCurrView());

    EXPECT_EQ(FBoxes.Messages, QStringList{TVxRSStore::Sole()->QueryRestoreViewSettingToDefault()});
    const std::unique_ptr<TViewSetting> stored = Stored(vstAllInfos);
    // After Cancel, the stored setting, the page's setting and the page's own sort all hold the
    // defaults.
    EXPECT_TRUE(stored->GeneralViewSettingObj().ShowComment);
    EXPECT_EQ(stored->GridViewSettingObj().SortInfo()->FieldCount(), 0);
    EXPECT_TRUE(FPage->ViewSetting()->GeneralViewSettingObj().ShowComment);
    EXPECT_EQ(FPage->SortedItemCount(), 0);
}

TEST_F(CustomizeInfoViewFormTest, TheSubFoldersEntryNeedsAFolderWithSubFolders)
{
    const int parent = NewNoteFolder(QStringLiteral("Parent"));
    NewNoteFolder(QStringLiteral("Child"), parent);
    const int single = NewNoteFolder(QStringLiteral("Single"));
    NewPage();
    struct TCase
    {
        const char *Name;
        int FolderID;  // the null ID: all records
        bool Offered;
    };
    for (const TCase &c : {TCase{"all records", NullID, false}, TCase{"folder without sub-folders", single, false},
                           TCase{"folder with a sub-folder", parent, true}}) {
        // ShowAllInfos or ShowInfos chooses the view that the next dialog works on.
        if (c.FolderID == NullID)
            FPage->ShowAllInfos();
        else
            FPage->ShowInfos(c.FolderID);
        TCustomizeInfoViewForm *dialog = NewDialog();
        // The sub-folders entry is visible only for a folder that has a sub-folder, while the
        // same-kind entry is visible in every case.
        EXPECT_EQ(dialog->actApplyToAllSubFoldersViews->isVisible(), c.Offered) << c.Name;
        EXPECT_TRUE(dialog->actApplyToAllCongenerViews->isVisible()) << c.Name;
    }
}

TEST_F(CustomizeInfoViewFormTest, OkWritesTheSettingAndThePageShowsIt)
{
    for (const char *title : {"Alpha", "Gamma", "Beta"})
        NewNote(S(title));
    NewPage();
    FBoxes.Steps = [](QDialog *ADialog) {
        auto *dialog = qobject_cast<TCustomizeInfoViewForm *>(ADialog);
        ASSERT_NE(dialog, nullptr);
        TCustomizeGridColumnsFrame *frame = dialog->CustomizeGridColumnsFrame();
        // Moving Priority up puts it before Categories, giving Title, Priority, Categories;
        // Categories is then unchecked.
        frame->clbColumns->setCurrentItem(Item(frame->clbColumns, QStringLiteral("Priority")));
        frame->actMoveUp->trigger();
        Item(frame->clbColumns, QStringLiteral("Categories"))->setCheckState(Qt::Unchecked);
        // Title descending is the only sort row set.
        dialog->cbSortByField[0]->setCurrentIndex(dialog->cbSortByField[0]->findText(QStringLiteral("Title")));
        dialog->cbSortDirection[0]->setCurrentIndex(sdDescending);
        dialog->cbShowComment->setChecked(false);
        dialog->cbShowDetails->setChecked(true);
        // Details on the right puts the comment on the left, even though the comment is hidden.
        dialog->rbShowDetailsAtRightSide->click();
        dialog->rbCardView->click();
        dialog->rbVertical->click();
        dialog->btnOK->click();
    };
    EXPECT_TRUE(FPage->CustomizeCurrView());

    const std::unique_ptr<TViewSetting> stored = Stored(vstAllInfos);
    // Both the page's setting and the one stored in the file must hold each choice.
    for (TViewSetting *setting : {FPage->ViewSetting(), stored.get()}) {
        SCOPED_TRACE(setting == stored.get() ? "stored" : "the page's");
        const TGridViewSetting &grid = setting->GridViewSettingObj();
        EXPECT_EQ(ColumnKeys(grid), (QStringList{"C_Title", "C_Priority", "C_Categories"}));
        EXPECT_EQ(ColumnKeys(grid, true), (QStringList{"C_Title", "C_Priority"}));
        ASSERT_EQ(grid.SortInfo()->FieldCount(), 1);
        EXPECT_EQ(grid.SortInfo()->GetFieldName(0), QStringLiteral("C_Title"));
        EXPECT_EQ(grid.SortInfo()->GetSortDirection(0), sdDescending);
        EXPECT_EQ(grid.GridViewType(), gvtCard);
        EXPECT_EQ(grid.CardLayoutDirection(), cldVertical);
        const TGeneralViewSetting &general = setting->GeneralViewSettingObj();
        EXPECT_TRUE(general.ShowDetails);
        EXPECT_FALSE(general.ShowComment);
        EXPECT_FALSE(general.ShowDetailsAtLeft);
    }
    // What the page shows.
    EXPECT_EQ(FPage->GetViewType(), gvtCard);
    EXPECT_EQ(FPage->GetCardLayoutDirection(), cldVertical);
    // Descending by title: Gamma, Beta, Alpha.
    EXPECT_EQ(Titles(FPage->InfoViewDataSet()->DataSet()), (QStringList{"Gamma", "Beta", "Alpha"}));
    EXPECT_FALSE(FPage->grdListMainView->FindItemByName(CView + QStringLiteral("C_Categories"))->Visible());
    // Index 1 puts Priority right after Title in the grid.
    EXPECT_EQ(FPage->grdListMainView->FindItemByName(CView + QStringLiteral("C_Priority"))->Index(), 1);
}

TEST_F(CustomizeInfoViewFormTest, ApplyShowsTheChangeAndCancelKeepsIt)
{
    NewPage();
    FBoxes.Steps = [](QDialog *ADialog) {
        auto *dialog = qobject_cast<TCustomizeInfoViewForm *>(ADialog);
        ASSERT_NE(dialog, nullptr);
        dialog->cbShowComment->setChecked(false);
        // Apply applies the change without closing the dialog.
        dialog->btnApply->click();
        EXPECT_TRUE(dialog->isVisible());
        dialog->btnCancel->click();
    };
    // Cancel after Apply returns false but leaves the applied change in place, with the comment
    // panel hidden.
    EXPECT_FALSE(FPage->CustomizeCurrView());
    EXPECT_FALSE(FPage->ViewSetting()->GeneralViewSettingObj().ShowComment);
    EXPECT_FALSE(FPage->pnlDetailsComment->isVisible());
}

TEST_F(CustomizeInfoViewFormTest, ApplyToAllViewsOfTheSameKindAsksToSaveAChangedDialogFirst)
{
    const int folder = NewNoteFolder(QStringLiteral("Folder"));
    struct TCase
    {
        const char *Name;
        QMessageBox::StandardButton Answer;
        int Boxes;
        bool Copied;
    };
    for (const TCase &c : {TCase{"cancelled at the save question", QMessageBox::Cancel, 1, false},
                           TCase{"saved and applied", QMessageBox::Yes, 3, true}}) {
        // Each case starts with no stored settings and a fresh page.
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
        NewPage();
        FApplied = 0;
        FBoxes.Messages.clear();
        FBoxes.BoxAnswer = c.Answer;
        TCustomizeInfoViewForm *dialog = NewDialog();
        // Unchecking Categories marks the dialog as changed, which brings up the save question.
        Item(dialog->CustomizeGridColumnsFrame()->clbColumns, QStringLiteral("Categories"))
            ->setCheckState(Qt::Unchecked);
        dialog->actApplyToAllCongenerViews->trigger();

        // Cancel stops at the save question. Yes leads to three boxes: the first is that question
        // and the last is the success message.
        ASSERT_EQ(FBoxes.Messages.size(), c.Boxes) << c.Name;
        EXPECT_TRUE(FBoxes.Messages.first().startsWith(
            QStringLiteral("Before applying to All Views of the Same Kind, you need to save")))
            << c.Name;
        // The apply procedure runs once, and only when the dialog was saved.
        EXPECT_EQ(FApplied, c.Copied ? 1 : 0) << c.Name;
        // The views of the same kind: deleted records, find results, and the folder's view.
        for (const auto &[type, folderID] : {std::pair{vstDeletedInfos, NullID}, std::pair{vstFindResults, NullID},
                                             std::pair{vstInfoFolder, folder}}) {
            const std::unique_ptr<TViewSetting> target = Stored(type, folderID);
            // A stored row exists only when its key is not the null ID.
            EXPECT_EQ(target->GetKey() != NullID, c.Copied) << c.Name << " view " << int(type);
            if (c.Copied) {
                // Each copy got the dialog's visible columns, Title and Priority.
                EXPECT_EQ(ColumnKeys(target->GridViewSettingObj(), true), (QStringList{"C_Title", "C_Priority"}))
                    << c.Name << " view " << int(type);
            }
        }
        if (c.Copied) {
            EXPECT_EQ(FBoxes.Messages.last(), QStringLiteral(
                "The current view settings have been successfully applied to All Views of the Same Kind."));
        }
    }
}

TEST_F(CustomizeInfoViewFormTest, ShowFieldsHidesTheUncheckedColumnsOfTheList)
{
    NewPage();
    FBoxes.Steps = [](QDialog *ADialog) {
        // Show Fields opens the column dialog, not the Customize View dialog.
        auto *dialog = qobject_cast<TCustomizeGridColumnsForm *>(ADialog);
        ASSERT_NE(dialog, nullptr);
        QListWidget *columns = dialog->CustomizeGridColumnsFrame()->clbColumns;
        // Only the list's columns, in grid order.
        EXPECT_EQ(Captions(columns), (QStringList{"Title", "Categories", "Priority"}));
        Item(columns, QStringLiteral("Categories"))->setCheckState(Qt::Unchecked);
        Grab(dialog, QStringLiteral("show-fields"));
        dialog->btnOK->click();
    };
    // OK hides the unchecked column on the page, and the other columns stay visible.
    EXPECT_TRUE(FPage->SetShowFields());
    EXPECT_FALSE(FPage->grdListMainView->FindItemByName(CView + QStringLiteral("C_Categories"))->Visible());
    EXPECT_TRUE(FPage->grdListMainView->FindItemByName(CView + QStringLiteral("C_Title"))->Visible());
}

// A list sorted by two columns, one of which Show Fields removes: the other
// sorts the list alone.
TEST_F(CustomizeInfoViewFormTest, ShowFieldsKeepsTheSortOfTheColumnsItLeaves)
{
    for (const char *title : {"Alpha", "Gamma", "Beta"})
        NewNote(S(title));
    NewPage();
    FBoxes.Steps = [](QDialog *ADialog) {
        auto *dialog = qobject_cast<TCustomizeInfoViewForm *>(ADialog);
        ASSERT_NE(dialog, nullptr);
        // Priority descending, then Title descending.
        dialog->cbSortByField[0]->setCurrentIndex(dialog->cbSortByField[0]->findText(QStringLiteral("Priority")));
        dialog->cbSortDirection[0]->setCurrentIndex(sdDescending);
        dialog->cbSortByField[1]->setCurrentIndex(dialog->cbSortByField[1]->findText(QStringLiteral("Title")));
        dialog->cbSortDirection[1]->setCurrentIndex(sdDescending);
        dialog->btnOK->click();
    };
    ASSERT_TRUE(FPage->CustomizeCurrView());
    // Both sort fields reach the page's grid.
    ASSERT_EQ(FPage->SortedItemCount(), 2);

    FBoxes.Steps = [](QDialog *ADialog) {
        auto *dialog = qobject_cast<TCustomizeGridColumnsForm *>(ADialog);
        ASSERT_NE(dialog, nullptr);
        // Removing Priority leaves Title as the only sort, still descending, in the grid, in the
        // setting and in the row order.
        Item(dialog->CustomizeGridColumnsFrame()->clbColumns, QStringLiteral("Priority"))->setCheckState(Qt::Unchecked);
        dialog->btnOK->click();
    };
    EXPECT_TRUE(FPage->SetShowFields());
    ASSERT_EQ(FPage->SortedItemCount(), 1);
    EXPECT_EQ(FPage->GetSortedItems(0), FPage->grdListMainView->FindItemByName(CView + QStringLiteral("C_Title")));
    EXPECT_EQ(FPage->GetSortDirection(), sdDescending);
    const TDataSetSortInfo *kept = FPage->ViewSetting()->GridViewSettingObj().SortInfo();
    ASSERT_EQ(kept->FieldCount(), 1);
    EXPECT_EQ(kept->GetFieldName(0), QStringLiteral("C_Title"));
    EXPECT_EQ(kept->GetSortDirection(0), sdDescending);
    // Gamma, Beta, Alpha.
    EXPECT_EQ(Titles(FPage->InfoViewDataSet()->DataSet()), (QStringList{"Gamma", "Beta", "Alpha"}));
}

TEST_F(CustomizeInfoViewFormTest, TheNavigatorLinkOpensTheDialogOfTheCurrentPage)
{
    // A static local that lives until the program ends; it creates the page form for notes.
    static const TWorkPageClass notesPage(
        QStringLiteral("TInfoViewBaseForm"),
        [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TInfoViewBaseForm>(AOwner); },
        &NoteClass());
    TInfoViewBaseForm::RegisterInfoViewForm(notesPage);
    // The guard removes the registration even when an assertion fails.
    const auto unregister = qScopeGuard([] { TInfoViewBaseForm::UnRegisterInfoViewForm(NoteClass()); });
    NewPage();
    TCustomizeNavigatorListener listener;
    listener.Page = FPage.get();
    std::unique_ptr<TInfoNavigatorFrame> navigator(CreateForm<TInfoNavigatorFrame>());
    // Through the listener the navigator finds the note page and shows its Customize link.
    navigator->SetListener(&listener);
    navigator->SetInfoTypeID(NoteTypeID());
    navigator->show();
    QApplication::processEvents();
    ASSERT_TRUE(navigator->lblCustomizeCurrView->isVisible());

    QString opened;
    // Records the class of the dialog the link opens, without pressing any button in it.
    FBoxes.Steps = [&opened](QDialog *ADialog) { opened = QLatin1String(ADialog->metaObject()->className()); };
    navigator->lblCustomizeCurrView->click();
    EXPECT_EQ(opened, QStringLiteral("TCustomizeInfoViewForm"));
}

TEST_F(CustomizeInfoViewFormTest, TheDialogOfTheContactList)
{
    // Registers the contact form so the page is a contact list, and the guard unregisters it
    // afterwards.
    TContactViewForm::Register();
    const auto unregister = qScopeGuard([] {
        TInfoViewBaseForm::UnRegisterInfoViewForm(static_cast<const TInfoObjectClass &>(TContact::ClassType()));
    });
    NewPage<TContactViewForm>(static_cast<const TInfoObjectClass &>(TContact::ClassType()));
    TCustomizeInfoViewForm *dialog = NewDialog();
    dialog->show();
    QApplication::processEvents();
    // Each tab is shown and grabbed in turn; Grab saves nothing unless the grab folder is set.
    for (QWidget *tab : {dialog->tsColumns, dialog->tsSort, dialog->tsGeneral}) {
        dialog->pcMain->setCurrentWidget(tab);
        QApplication::processEvents();
        Grab(dialog, QStringLiteral("customize-view-") + tab->objectName());
    }
    // The contact list is sorted by Full Name by default, offers more than 20 sort fields, and
    // shows the details choice.
    EXPECT_EQ(dialog->cbSortByField[0]->currentText(), QStringLiteral("Full Name"));
    EXPECT_GT(dialog->cbSortByField[0]->count(), 20);
    EXPECT_FALSE(dialog->cbShowDetails->isHidden());
}

} // namespace CustomizeInfoViewFormTest
