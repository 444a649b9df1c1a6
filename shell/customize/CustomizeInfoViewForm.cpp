/*
 * Runs the Customize View dialog for a view setting. It has a Show Fields tab holding a column
 * frame, a Sort tab of CSortRowCount field and direction rows, and a General tab for view type,
 * card layout direction and the details and comment panes. LoadFromViewSetting fills all tabs from
 * FViewSetting with FLoading set, so the sort coupling handlers ignore the filling. CheckData then
 * SaveData write the controls into a grid and a general setting. OK and Apply target the view
 * setting's own objects and then call the apply callback. Reset and Apply-to work through the view
 * setting manager.
 */
#include "shell/customize/CustomizeInfoViewForm.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/text/StrUtils.h"
#include "foundation/text/StringsUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/views/DataSetSortInfo.h"
#include "platform/core/Format.h"
#include "platform/core/StringList.h"
#include "records/types/FolderGateway.h"
#include "records/core/InfoObject.h"
#include "shell/customize/CustomizeGridColumnsFrame.h"
#include "shell/customize/GeneralViewSetting.h"
#include "shell/grid/GridViewCustomizer.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "shell/customize/ViewSetting.h"
#include "shell/customize/ViewSettingManager.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwGroupLine.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// The indent of the controls under a group line.
constexpr int CCustomizeViewIndent = 18;

// The text of the empty choice, used both as the first sort field item and as the first direction.
QString CustomizeViewNoneText()
{
    return TVxRSStore::Sole()->NoneWithBracket();
}

// The controls of one line under a group line, indented.
QHBoxLayout *CustomizeViewLine(std::initializer_list<QWidget *> AWidgets)
{
    // The trailing stretch keeps the controls packed against the indented left edge.
    auto *line = new QHBoxLayout;
    line->setContentsMargins(CCustomizeViewIndent, 0, 0, 0);
    for (QWidget *widget : AWidgets)
        line->addWidget(widget);
    line->addStretch(1);
    return line;
}

QRadioButton *CustomizeViewRadio(QWidget *AParent, const char *AName, const char *ACaption)
{
    auto *radio = new QRadioButton(QLatin1String(ACaption), AParent);
    radio->setObjectName(QLatin1String(AName));
    return radio;
}

} // namespace

// The manager wraps the same view setting that Reset restores and that Apply-to spreads to other
// views.
TCustomizeInfoViewForm::TCustomizeInfoViewForm(QWidget *AOwner, TViewSetting *AViewSetting,
                                               TGridViewCustomizer *AGridViewCustomizer, TApplyProc AApplyProc)
    : TkwBaseForm(AOwner)
    , FViewSetting(AViewSetting)
    , FViewSettingManager(std::make_unique<TViewSettingManager>(AViewSetting))
    , FGridViewCustomizer(AGridViewCustomizer)
    , FApplyProc(std::move(AApplyProc))
{
    setObjectName(QStringLiteral("CustomizeInfoViewForm"));
    setWindowTitle(QStringLiteral("Customize View"));
    // The controls must exist before LoadFromViewSetting fills them.
    CreateControls();
    LoadFromViewSetting();
    adjustSize();
    // The size fitted to the content is raised to at least 440 by 420.
    resize(std::max(width(), 440), std::max(height(), 420));
}

TCustomizeInfoViewForm::~TCustomizeInfoViewForm() = default;

bool TCustomizeInfoViewForm::Execute(TViewSetting *AViewSetting, TGridViewCustomizer *AGridViewCustomizer,
                                     TApplyProc AApplyProc, QWidget *AOwner)
{
    // No dialog is shown without a setting and a customiser; the answer is then false.
    if (!AViewSetting || !AGridViewCustomizer)
        return false;
    // The unique_ptr destroys the form when ShowModal returns.
    std::unique_ptr<TCustomizeInfoViewForm> form(CreateForm<TCustomizeInfoViewForm>(
        TUIUtils::GetOwner(AOwner, aoActiveForm), AViewSetting, AGridViewCustomizer, std::move(AApplyProc)));
    return form->ShowModal() == QDialog::Accepted;
}

// --- controls --------------------------------------------------------------------

void TCustomizeInfoViewForm::CreateControls()
{
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    // The columns page starts with an empty layout. LoadColumns adds the frame to it and replaces
    // the frame on every reload.
    tsColumns = new QWidget;
    tsColumns->setObjectName(QStringLiteral("tsColumns"));
    auto *columnsLayout = new QVBoxLayout(tsColumns);
    columnsLayout->setContentsMargins(8, 8, 8, 8);
    pcMain->addTab(tsColumns, QStringLiteral("Show Fields"));
    tsSort = CreateSortPage();
    pcMain->addTab(tsSort, QStringLiteral("Sort"));
    tsGeneral = CreateGeneralPage();
    pcMain->addTab(tsGeneral, QStringLiteral("General"));

    btnReset = new QPushButton(QStringLiteral("&Reset to Default"), this);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnApplyTo = new QPushButton(QStringLiteral("Appl&y to"), this);
    btnApplyTo->setObjectName(QStringLiteral("btnApplyTo"));
    // The menu is a child of its button, and the button opens it when pressed.
    pmApplyTo = new QMenu(btnApplyTo);
    pmApplyTo->setObjectName(QStringLiteral("pmApplyTo"));
    actApplyToAllSubFoldersViews = pmApplyTo->addAction(QStringLiteral("All Views of Subgroups"));
    actApplyToAllSubFoldersViews->setObjectName(QStringLiteral("actApplyToAllSubFoldersViews"));
    actApplyToAllCongenerViews = pmApplyTo->addAction(QStringLiteral("All Views of the Same Kind"));
    actApplyToAllCongenerViews->setObjectName(QStringLiteral("actApplyToAllCongenerViews"));
    btnApplyTo->setMenu(pmApplyTo);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnApply = new QPushButton(QStringLiteral("&Apply"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    // With autoDefault off, Enter never presses these buttons and goes to OK even when one of them
    // has focus.
    for (QPushButton *button : {btnReset, btnApplyTo, btnCancel, btnApply})
        button->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pcMain, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnReset);
    buttons->addWidget(btnApplyTo);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnApply);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &TCustomizeInfoViewForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApply, &QPushButton::clicked, this, &TCustomizeInfoViewForm::ApplyClicked);
    connect(btnReset, &QPushButton::clicked, this, &TCustomizeInfoViewForm::ResetClicked);
    // Both menu actions end in ApplyTo, which tells them apart by the action pointer.
    connect(actApplyToAllSubFoldersViews, &QAction::triggered, this,
            [this] { ApplyTo(actApplyToAllSubFoldersViews); });
    connect(actApplyToAllCongenerViews, &QAction::triggered, this, [this] { ApplyTo(actApplyToAllCongenerViews); });
}

QWidget *TCustomizeInfoViewForm::CreateSortPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsSort"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    // One caption per row; the array has exactly CSortRowCount entries.
    const char *captions[CSortRowCount] = {"&Sort by:", "&Then by:", "T&hen by:", "Th&en by:"};
    // Indexed by direction value from sdNone to sdDescending. Each direction combo lists these
    // texts with the enum value as item data, and the coupling handlers compare the combo index
    // with those values.
    const QString directions[] = {CustomizeViewNoneText(), TkwRSStore::Sole()->Ascending(),
                                  TkwRSStore::Sole()->Descending()};
    for (int row = 0; row < CSortRowCount; ++row) {
        const QString number = QString::number(row + 1);
        lblSortBy[row] = new QLabel(QLatin1String(captions[row]), page);
        lblSortBy[row]->setObjectName(QStringLiteral("lblSortBy") + number);
        cbSortByField[row] = new QComboBox(page);
        cbSortByField[row]->setObjectName(QStringLiteral("cbSortByField") + number);
        cbSortByField[row]->setMinimumWidth(200);
        cbSortByField[row]->setProperty("tag", row);
        cbSortDirection[row] = new QComboBox(page);
        cbSortDirection[row]->setObjectName(QStringLiteral("cbSortDirection") + number);
        cbSortDirection[row]->setProperty("tag", row);
        for (int direction = sdNone; direction <= sdDescending; ++direction)
            cbSortDirection[row]->addItem(directions[direction], direction);
        lblSortBy[row]->setBuddy(cbSortByField[row]);
        grid->addWidget(lblSortBy[row], row, 0);
        grid->addWidget(cbSortByField[row], row, 1);
        grid->addWidget(cbSortDirection[row], row, 2);
        // Each lambda captures its row index, so the coupling handlers know which field and
        // direction pair to adjust.
        connect(cbSortByField[row], &QComboBox::currentIndexChanged, this, [this, row] { SortFieldChanged(row); });
        connect(cbSortDirection[row], &QComboBox::currentIndexChanged, this,
                [this, row] { SortDirectionChanged(row); });
    }
    grid->setColumnStretch(1, 1);
    // An empty stretching row below the last sort row keeps the rows at the top of the page.
    grid->setRowStretch(CSortRowCount, 1);
    return page;
}

QWidget *TCustomizeInfoViewForm::CreateGeneralPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsGeneral"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);
    const auto groupLine = [page](const char *AName, const char *ACaption) {
        auto *line = new TkwGroupLine(page);
        line->setObjectName(QLatin1String(AName));
        line->SetCaption(QLatin1String(ACaption));
        line->SetLabelLeft(0);
        return line;
    };

    glViewType = groupLine("glViewType", "View Type");
    rbTableView = CustomizeViewRadio(page, "rbTableView", "&Table view");
    rbCardView = CustomizeViewRadio(page, "rbCardView", "&Card view");
    rbTreeView = CustomizeViewRadio(page, "rbTreeView", "Tr&ee view");
    lblCardLayoutDirection = new QLabel(QStringLiteral("Card Layout Direction:"), page);
    lblCardLayoutDirection->setObjectName(QStringLiteral("lblCardLayoutDirection"));
    rbHorizontal = CustomizeViewRadio(page, "rbHorizontal", "Hori&zontal");
    rbVertical = CustomizeViewRadio(page, "rbVertical", "&Vertical");
    layout->addWidget(glViewType);
    layout->addLayout(CustomizeViewLine({rbTableView, rbCardView, rbTreeView}));
    auto *cardLine = CustomizeViewLine({lblCardLayoutDirection, rbHorizontal, rbVertical});
    // The card direction line is indented twice so it sits under the view-type radios.
    cardLine->setContentsMargins(CCustomizeViewIndent * 2, 0, 0, 0);
    layout->addLayout(cardLine);

    glDetails = groupLine("glDetails", "Details");
    cbShowDetails = new QCheckBox(QStringLiteral("Show &details"), page);
    cbShowDetails->setObjectName(QStringLiteral("cbShowDetails"));
    rbShowDetailsAtLeftSide = CustomizeViewRadio(page, "rbShowDetailsAtLeftSide", "Show on the &left");
    rbShowDetailsAtRightSide = CustomizeViewRadio(page, "rbShowDetailsAtRightSide", "Show on the r&ight");
    lblShowDetailsFieldRange = new QLabel(QStringLiteral("Field gro&up to display:"), page);
    lblShowDetailsFieldRange->setObjectName(QStringLiteral("lblShowDetailsFieldRange"));
    cbShowDetailsFieldRange = new QComboBox(page);
    cbShowDetailsFieldRange->setObjectName(QStringLiteral("cbShowDetailsFieldRange"));
    cbShowDetailsFieldRange->setMinimumWidth(150);
    lblShowDetailsFieldRange->setBuddy(cbShowDetailsFieldRange);
    layout->addSpacing(6);
    layout->addWidget(glDetails);
    layout->addLayout(CustomizeViewLine({cbShowDetails}));
    layout->addLayout(CustomizeViewLine({rbShowDetailsAtLeftSide, rbShowDetailsAtRightSide}));
    layout->addLayout(CustomizeViewLine({lblShowDetailsFieldRange, cbShowDetailsFieldRange}));

    glComment = groupLine("glComment", "Comment");
    cbShowComment = new QCheckBox(QStringLiteral("Show c&omment"), page);
    cbShowComment->setObjectName(QStringLiteral("cbShowComment"));
    rbShowCommentAtLeftSide = CustomizeViewRadio(page, "rbShowCommentAtLeftSide", "Show on the le&ft");
    rbShowCommentAtRightSide = CustomizeViewRadio(page, "rbShowCommentAtRightSide", "Show on the rig&ht");
    layout->addSpacing(6);
    layout->addWidget(glComment);
    layout->addLayout(CustomizeViewLine({cbShowComment}));
    layout->addLayout(CustomizeViewLine({rbShowCommentAtLeftSide, rbShowCommentAtRightSide}));
    layout->addStretch(1);

    // Each pair or triple is exclusive on its own.
    const auto group = [page](std::initializer_list<QRadioButton *> AButtons) {
        auto *buttons = new QButtonGroup(page);
        for (QRadioButton *button : AButtons)
            buttons->addButton(button);
    };
    // All nine radios have the page as parent. Without these groups, auto-exclusivity would allow
    // only one of the nine to be checked at a time.
    group({rbTableView, rbCardView, rbTreeView});
    group({rbHorizontal, rbVertical});
    group({rbShowDetailsAtLeftSide, rbShowDetailsAtRightSide});
    group({rbShowCommentAtLeftSide, rbShowCommentAtRightSide});

    // clicked comes from user clicks and not from setChecked, so loading never runs these
    // handlers.
    for (QRadioButton *radio : {rbTableView, rbCardView, rbTreeView})
        connect(radio, &QRadioButton::clicked, this, &TCustomizeInfoViewForm::ViewTypeClicked);
    for (QRadioButton *radio :
         {rbShowDetailsAtLeftSide, rbShowDetailsAtRightSide, rbShowCommentAtLeftSide, rbShowCommentAtRightSide})
        connect(radio, &QRadioButton::clicked, this, [this, radio] { PositionClicked(radio); });
    return page;
}

// --- filling ---------------------------------------------------------------------

void TCustomizeInfoViewForm::LoadFromViewSetting()
{
    // FLoading is true only for the duration of this call, so SortFieldChanged and
    // SortDirectionChanged ignore the combo changes the loaders make.
    const QScopedValueRollback<bool> loading(FLoading, true);
    LoadColumns();
    LoadSortInfo();
    LoadGeneral();
}

void TCustomizeInfoViewForm::LoadColumns()
{
    TGridViewSetting &grid = FViewSetting->GridViewSettingObj();
    // On a reload (Reset) the old frame is destroyed and a fresh one is built from the setting. It
    // starts with the setting's stored view type.
    delete FCustomizeGridColumnsFrame;
    FCustomizeGridColumnsFrame =
        CreateForm<TCustomizeGridColumnsFrame>(tsColumns, &grid, FGridViewCustomizer, grid.GridViewType());
    tsColumns->layout()->addWidget(FCustomizeGridColumnsFrame);
}

void TCustomizeInfoViewForm::LoadSortInfo()
{
    const TGridViewSetting &grid = FViewSetting->GridViewSettingObj();
    const int columnCount = grid.ColumnCount();
    QStringList sortable;
    for (int i = 0; i < columnCount; ++i) {
        const QString name = grid.GetColumns(i)->ColumnName();
        // Only columns the customiser allows sorting by are offered as sort fields.
        if (FGridViewCustomizer->AllowSortByColumn(name))
            sortable << name;
    }
    // Example: 6 columns of which 2 are sortable give filled 4 and shown 2. Rows 0 and 1 are
    // visible; rows 2 and 3 are filled at the empty choice but hidden. With 3 columns, row 3 gets
    // no items at all.
    const int filled = std::min<int>(columnCount, CSortRowCount);
    const int shown = std::min<int>(columnCount, sortable.size());
    for (int row = 0; row < CSortRowCount; ++row) {
        QComboBox *field = cbSortByField[row];
        field->clear();
        if (row < filled) {
            field->addItem(CustomizeViewNoneText());
            for (const QString &name : std::as_const(sortable))
                field->addItem(FGridViewCustomizer->GetColumnCaptionByColumnName(name), name);
        }
        // Index -1 leaves an unfilled row without a current item, so its current data is empty.
        field->setCurrentIndex(row < filled ? 0 : -1);
        // Every direction starts at the empty choice; the stored sort order below overrides the
        // rows it reaches.
        cbSortDirection[row]->setCurrentIndex(0);
        const bool visible = row < shown;
        lblSortBy[row]->setVisible(visible);
        field->setVisible(visible);
        cbSortDirection[row]->setVisible(visible);
    }
    const TDataSetSortInfo *sortInfo = grid.SortInfo();
    // Sort field i goes into row i, limited to rows that are both present and visible.
    for (int i = 0; i < sortInfo->FieldCount() && i < CSortRowCount && i < shown; ++i) {
        int found = 0;
        // Items from 1 on are compared with the stored field name through the customiser's
        // column-to-field mapping, ignoring case. With no match the row stays at the empty choice.
        for (int item = 1; item < cbSortByField[i]->count(); ++item)
            if (FGridViewCustomizer->GetFieldNameByColumnName(cbSortByField[i]->itemData(item).toString())
                    .compare(sortInfo->GetFieldName(i), Qt::CaseInsensitive) == 0) {
                found = item;
                break;
            }
        cbSortByField[i]->setCurrentIndex(found);
        // A direction not among the combo's data gives -1, which falls back to index 0.
        const int direction = cbSortDirection[i]->findData(int(sortInfo->GetSortDirection(i)));
        cbSortDirection[i]->setCurrentIndex(std::max(direction, 0));
    }
}

void TCustomizeInfoViewForm::LoadGeneral()
{
    const TGridViewSetting &grid = FViewSetting->GridViewSettingObj();
    const TGeneralViewSetting &general = FViewSetting->GeneralViewSettingObj();
    const TInfoObjectClass *infoClass = FViewSetting->InfoClass();

    // The tree radio shows only when there is an info class and it can show as a tree.
    rbTreeView->setVisible(infoClass && infoClass->CanShowAsTreeView());
    // A stored type other than table, card or tree checks no radio. SaveData then leaves the
    // stored type unchanged.
    switch (grid.GridViewType()) {
    case gvtTable: rbTableView->setChecked(true); break;
    case gvtCard: rbCardView->setChecked(true); break;
    case gvtTree: rbTreeView->setChecked(true); break;
    default: break;
    }
    (grid.CardLayoutDirection() == cldVertical ? rbVertical : rbHorizontal)->setChecked(true);
    // The card direction controls are enabled only while card view is checked.
    UpdateCardLayoutEnabled();

    cbShowDetails->setChecked(general.ShowDetails);
    cbShowComment->setChecked(general.ShowComment);
    (general.ShowDetailsAtLeft ? rbShowDetailsAtLeftSide : rbShowDetailsAtRightSide)->setChecked(true);
    (general.ShowDetailsAtLeft ? rbShowCommentAtRightSide : rbShowCommentAtLeftSide)->setChecked(true);

    // The range list is rebuilt on each load, so a Reset reload does not duplicate its items.
    cbShowDetailsFieldRange->clear();
    bool rangeShown = general.AllowSetShowDetailsFieldRange;
    if (rangeShown) {
        // Range choices exist only when the info class has an all-fields frame class; otherwise
        // the list stays empty.
        if (infoClass && TInfoAllFieldsFrame::GetInfoAllFieldsFrameClass(*infoClass)) {
            TStringList ranges(false);
            TInfoAllFieldsFrame::GetShowInfoFieldRangeTypes(ranges);
            for (int i = 0; i < ranges.Count(); ++i)
                cbShowDetailsFieldRange->addItem(ranges.Get(i), TStringsUtils::GetObject(ranges, i));
        }
        // A stored range missing from the list leaves no current item (-1).
        cbShowDetailsFieldRange->setCurrentIndex(cbShowDetailsFieldRange->findData(general.ShowDetailsFieldRange));
        // A pane without field groups has nothing to choose.
        rangeShown = cbShowDetailsFieldRange->count() > 0;
    }

    const bool details = general.AllowToggleShowDetails;
    const bool comment = general.AllowToggleShowComment;
    glDetails->setVisible(details);
    cbShowDetails->setVisible(details);
    // The range picker shows only when details can be toggled and there is something to choose.
    lblShowDetailsFieldRange->setVisible(details && rangeShown);
    cbShowDetailsFieldRange->setVisible(details && rangeShown);
    glComment->setVisible(comment);
    cbShowComment->setVisible(comment);
    // The side radios show only when both the details and the comment pane can be toggled.
    for (QRadioButton *radio :
         {rbShowDetailsAtLeftSide, rbShowDetailsAtRightSide, rbShowCommentAtLeftSide, rbShowCommentAtRightSide})
        radio->setVisible(details && comment);

    // The comment caption is the class's comment field name without its hotkey marker, or the
    // fixed word Comment without a class. The check box text is formatted from it.
    const QString commentName =
        infoClass ? TStrUtils::StripHotkey(infoClass->GetCommentFieldDisplayName()) : QStringLiteral("Comment");
    glComment->SetCaption(commentName);
    cbShowComment->setText(Format(TVxRSStore::Sole()->ShowFmt(), {commentName}));

    // Applying to subgroup views is offered only for a folder view whose folder has subfolders.
    const bool folderView = FViewSetting->ViewSettingType() == vstInfoFolder;
    actApplyToAllSubFoldersViews->setVisible(
        folderView && TFolderGateway::HasSubFolder(FViewSetting->InfoTypeID(), FViewSetting->FolderID()));
}

void TCustomizeInfoViewForm::UpdateCardLayoutEnabled()
{
    const bool cards = rbCardView->isChecked();
    lblCardLayoutDirection->setEnabled(cards);
    rbHorizontal->setEnabled(cards);
    rbVertical->setEnabled(cards);
}

TGridViewType TCustomizeInfoViewForm::CheckedViewType() const
{
    // With no radio checked, the answer is table.
    if (rbCardView->isChecked())
        return gvtCard;
    if (rbTreeView->isChecked())
        return gvtTree;
    return gvtTable;
}

// --- coupling --------------------------------------------------------------------

void TCustomizeInfoViewForm::SortFieldChanged(int ARow)
{
    if (FLoading)
        return;
    QComboBox *direction = cbSortDirection[ARow];
    // Index 0 is the empty field choice.
    const bool fieldChosen = cbSortByField[ARow]->currentIndex() > 0;
    // Picking a field while the direction is empty sets Ascending; picking the empty field resets
    // the direction. The direction change then reaches SortDirectionChanged, which has nothing
    // left to do, so the two handlers do not loop.
    if (fieldChosen && direction->currentIndex() == sdNone)
        direction->setCurrentIndex(sdAscending);
    else if (!fieldChosen && direction->currentIndex() != sdNone)
        direction->setCurrentIndex(sdNone);
}

void TCustomizeInfoViewForm::SortDirectionChanged(int ARow)
{
    if (FLoading)
        return;
    // Choosing the empty direction clears the field. SortFieldChanged then finds the direction
    // already empty and stops.
    if (cbSortDirection[ARow]->currentIndex() == sdNone && cbSortByField[ARow]->currentIndex() > 0)
        cbSortByField[ARow]->setCurrentIndex(0);
}

void TCustomizeInfoViewForm::PositionClicked(QRadioButton *AButton)
{
    // The two panes stand on opposite sides.
    const QScopedValueRollback<bool> loading(FLoading, true);
    // The side radios of the two panes are coupled, for example: clicking details on the left
    // checks comment on the right.
    if (AButton == rbShowDetailsAtLeftSide)
        rbShowCommentAtRightSide->setChecked(true);
    else if (AButton == rbShowDetailsAtRightSide)
        rbShowCommentAtLeftSide->setChecked(true);
    else if (AButton == rbShowCommentAtLeftSide)
        rbShowDetailsAtRightSide->setChecked(true);
    else if (AButton == rbShowCommentAtRightSide)
        rbShowDetailsAtLeftSide->setChecked(true);
}

void TCustomizeInfoViewForm::ViewTypeClicked()
{
    // The frame rebuilds its list only when the checked type differs from the one it shows.
    UpdateCardLayoutEnabled();
    FCustomizeGridColumnsFrame->SetGridViewType(CheckedViewType());
}

// --- validation and writing ------------------------------------------------------

bool TCustomizeInfoViewForm::CheckData()
{
    // The frame's check shows its own message; here the dialog turns to the Show Fields tab and
    // focuses the list.
    if (!FCustomizeGridColumnsFrame->CheckData()) {
        pcMain->setCurrentWidget(tsColumns);
        FCustomizeGridColumnsFrame->clbColumns->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Rows are compared pairwise by column name. Empty-choice and unfilled rows have empty data
    // and are skipped. On a duplicate the Sort tab opens with focus on the first of the pair.
    for (int row = 0; row < CSortRowCount; ++row) {
        const QString column = cbSortByField[row]->currentData().toString();
        if (column.isEmpty())
            continue;
        for (int later = row + 1; later < CSortRowCount; ++later) {
            if (cbSortByField[later]->currentData().toString() != column)
                continue;
            pcMain->setCurrentWidget(tsSort);
            cbSortByField[row]->setFocus(Qt::OtherFocusReason);
            TMsgBoxUtils::ShowInfo(TVxRSStore::Sole()->CannotHasSameSortByFields(), this);
            return false;
        }
    }
    return true;
}

void TCustomizeInfoViewForm::SaveData(TGridViewSetting &AGridViewSetting, TGeneralViewSetting &AGeneralViewSetting)
{
    // The frame writes into the given setting, which may be a copy; it finds the columns by name.
    FCustomizeGridColumnsFrame->SaveData(AGridViewSetting);

    TDataSetSortInfo *sortInfo = AGridViewSetting.SortInfo();
    // The sort order is rebuilt from scratch in row order. Rows without a field or with the empty
    // direction are skipped, so the rows after them close up.
    sortInfo->Clear();
    for (int row = 0; row < CSortRowCount; ++row) {
        const QString column = cbSortByField[row]->currentData().toString();
        const auto direction = static_cast<TSortDirection>(cbSortDirection[row]->currentData().toInt());
        if (column.isEmpty() || direction == sdNone)
            continue;
        // The stored sort names fields, which the customiser maps from the chosen column.
        sortInfo->AddField(FGridViewCustomizer->GetFieldNameByColumnName(column), direction);
    }

    // The type changes only when a radio is checked, which keeps a stored type the radios cannot
    // show.
    if (rbTableView->isChecked() || rbCardView->isChecked() || rbTreeView->isChecked())
        AGridViewSetting.SetGridViewType(CheckedViewType());
    AGridViewSetting.SetCardLayoutDirection(rbVertical->isChecked() ? cldVertical : cldHorizontal);

    AGeneralViewSetting.ShowDetails = cbShowDetails->isChecked();
    // Only the details side is stored; loading puts the comment on the opposite side.
    AGeneralViewSetting.ShowDetailsAtLeft = rbShowDetailsAtLeftSide->isChecked();
    const QVariant range = cbShowDetailsFieldRange->currentData();
    const TInfoObjectClass *infoClass = FViewSetting->InfoClass();
    // A range from the list wins. With none chosen, the info class's default is used; without a
    // class, the field keeps its value.
    if (range.isValid())
        AGeneralViewSetting.ShowDetailsFieldRange = range.toInt();
    else if (infoClass)
        AGeneralViewSetting.ShowDetailsFieldRange = infoClass->DefaultGeneralViewSetting().ShowDetailsFieldRange;
    AGeneralViewSetting.ShowComment = cbShowComment->isChecked();
}

void TCustomizeInfoViewForm::DoApply()
{
    // The apply callback is optional.
    if (FApplyProc)
        FApplyProc();
}

void TCustomizeInfoViewForm::SaveAndApply()
{
    // OK, Apply, Reset and Apply-to write into the view setting's own objects before the callback
    // runs.
    SaveData(FViewSetting->GridViewSettingObj(), FViewSetting->GeneralViewSettingObj());
    DoApply();
}

// --- buttons ---------------------------------------------------------------------

void TCustomizeInfoViewForm::OkClicked()
{
    // A failed check keeps the dialog open with nothing written.
    if (!CheckData())
        return;
    SaveAndApply();
    accept();
}

void TCustomizeInfoViewForm::ApplyClicked()
{
    if (!CheckData())
        return;
    SaveAndApply();
}

void TCustomizeInfoViewForm::ResetClicked()
{
    // The question defaults to Yes; No leaves both the setting and the controls as they were.
    if (!TMsgBoxUtils::ShowYesNo(TVxRSStore::Sole()->QueryRestoreViewSettingToDefault(), mbrYes, this))
        return;
    // The defaults are reloaded into every control and at once saved and applied, so a later
    // Cancel does not undo the reset.
    FViewSettingManager->RestoreToDefault();
    LoadFromViewSetting();
    SaveAndApply();
}

bool TCustomizeInfoViewForm::DiffersFromViewSetting()
{
    TGridViewSetting &grid = FViewSetting->GridViewSettingObj();
    TGeneralViewSetting &general = FViewSetting->GeneralViewSettingObj();
    const TInfoObjectClass *infoClass = FViewSetting->InfoClass();
    // Without an info class, a default-constructed record serves as the defaults.
    const TGeneralViewSettingRec defaults = infoClass ? infoClass->DefaultGeneralViewSetting() : TGeneralViewSettingRec();
    // Copies are built from the settings' string forms, the controls are saved into the copies,
    // and the strings are compared ignoring case. Any difference means the dialog holds changes
    // not yet saved.
    TGridViewSetting gridCopy(grid.StretchColumnName(), grid.AsString());
    TGeneralViewSetting generalCopy(defaults, general.AsString());
    SaveData(gridCopy, generalCopy);
    return gridCopy.AsString().compare(grid.AsString(), Qt::CaseInsensitive) != 0 ||
           generalCopy.AsString().compare(general.AsString(), Qt::CaseInsensitive) != 0;
}

void TCustomizeInfoViewForm::ApplyTo(QAction *AAction)
{
    if (!CheckData())
        return;
    // The action's caption without its hotkey marker names the target in every message.
    const QString target = TStrUtils::StripHotkey(AAction->text());
    const TVxRSStore *texts = TVxRSStore::Sole();
    if (DiffersFromViewSetting()) {
        // Any answer but Yes, No included, stops here. Yes saves and applies the dialog before the
        // other views are touched.
        if (TMsgBoxUtils::ShowYesNoCancel(Format(texts->SaveBeforeApplyToOtherViewsConfirmFmt(), {target}), mbrYes,
                                          this) != mbrYes)
            return;
        SaveAndApply();
    }
    if (!TMsgBoxUtils::ShowYesNo(Format(texts->ApplyToViewsPromptFmt(), {target}), mbrYes, this))
        return;
    // The manager does the work under DoBusy. The subgroup action picks subfolder views; the other
    // action picks views of the same kind.
    TUIUtils::DoBusy([this, AAction] {
        if (AAction == actApplyToAllSubFoldersViews)
            FViewSettingManager->ApplyToAllSubFoldersViews();
        else
            FViewSettingManager->ApplyToAllCongenerViews();
    });
    TMsgBoxUtils::ShowInfo(Format(texts->ApplyToOtherViewsSuccessFmt(), {target}), this);
}
