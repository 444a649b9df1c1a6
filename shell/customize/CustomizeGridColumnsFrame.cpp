/*
 * Builds a check list of a grid setting's non-fixed columns with Move Up and Move Down actions,
 * and writes the user's order and check marks back into a setting. FAllColumns holds every
 * non-fixed column in the user's order with its mark. The list widget shows only the columns
 * IsOffered accepts for FGridViewType, and it is rebuilt from FAllColumns whenever the type
 * changes. Check clicks and moves are mirrored into FAllColumns at once, so a column hidden by the
 * view type keeps its mark and its relative place. SaveData maps FAllColumns onto the slots that
 * the setting's non-fixed columns occupy.
 */
#include "shell/customize/CustomizeGridColumnsFrame.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "platform/grid/GridTableView.h"
#include "shell/grid/CxGridViewCustomizer.h"
#include "shell/grid/KwCxGridManager.h"
#include "shell/grid/KwCxGridTableViewWrapper.h"
#include "shell/grid/KwCxGridUtils.h"

#include <QtCore/QHash>
#include <QtGui/QAction>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {
// The column name an item of the check list stands for.
constexpr int CCustomizeColumnNameRole = Qt::UserRole;
} // namespace

TCustomizeGridColumnsFrame::TCustomizeGridColumnsFrame(QWidget *AOwner, TGridViewSetting *AGridViewSetting,
                                                       TGridViewCustomizer *AGridViewCustomizer,
                                                       TGridViewType AGridViewType)
    : TkwBaseFrame(AOwner)
    , FGridViewSetting(AGridViewSetting)
    , FGridViewCustomizer(AGridViewCustomizer)
    , FGridViewType(AGridViewType)
{
    setObjectName(QStringLiteral("CustomizeGridColumnsFrame"));

    tbColumns = new QToolBar(this);
    tbColumns->setObjectName(QStringLiteral("tbColumns"));
    tbColumns->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actMoveUp = tbColumns->addAction(QStringLiteral("Move &Up"));
    actMoveUp->setObjectName(QStringLiteral("actMoveUp"));
    actMoveUp->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    actMoveDown = tbColumns->addAction(QStringLiteral("Move &Down"));
    actMoveDown->setObjectName(QStringLiteral("actMoveDown"));
    actMoveDown->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));

    clbColumns = new QListWidget(this);
    clbColumns->setObjectName(QStringLiteral("clbColumns"));
    clbColumns->setSelectionMode(QAbstractItemView::SingleSelection);
    clbColumns->setMinimumSize(240, 220);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(tbColumns);
    layout->addWidget(clbColumns, 1);

    // Both directions share MoveSelected; the sign of the step picks up or down.
    connect(actMoveUp, &QAction::triggered, this, [this] { MoveSelected(-1); });
    connect(actMoveDown, &QAction::triggered, this, [this] { MoveSelected(1); });
    // Check clicks are copied into FAllColumns; a change of current row re-evaluates which moves
    // are allowed.
    connect(clbColumns, &QListWidget::itemChanged, this, &TCustomizeGridColumnsFrame::ColumnChanged);
    connect(clbColumns, &QListWidget::currentRowChanged, this, [this] { UpdateActions(); });

    // FAllColumns must be filled before FillColumns, which builds the visible list only from it.
    FillAllColumns();
    FillColumns();
}

TCustomizeGridColumnsFrame::~TCustomizeGridColumnsFrame() = default;

void TCustomizeGridColumnsFrame::FillAllColumns()
{
    FAllColumns.clear();
    if (!FGridViewSetting)
        return;
    for (int i = 0; i < FGridViewSetting->ColumnCount(); ++i) {
        const TGridColumnInfo *column = FGridViewSetting->GetColumns(i);
        // Fixed columns never enter FAllColumns, so the user can neither hide nor move them here.
        if (column->Fixed())
            continue;
        TColumnEntry entry;
        entry.ColumnName = column->ColumnName();
        // The caption falls back to the column name when there is no customiser or the customiser
        // returns an empty caption.
        entry.Caption = FGridViewCustomizer ? FGridViewCustomizer->GetColumnCaptionByColumnName(entry.ColumnName)
                                            : QString();
        if (entry.Caption.isEmpty())
            entry.Caption = entry.ColumnName;
        entry.Checked = column->Visible();
        FAllColumns.append(entry);
    }
}

bool TCustomizeGridColumnsFrame::IsOffered(const QString &AColumnName) const
{
    // Only the grid's own views know which columns cards and trees show.
    const auto *cxCustomizer = dynamic_cast<const TcxGridViewCustomizer *>(FGridViewCustomizer);
    // Table and automatic views offer every column. So does any case where the grid's table view,
    // the item or its wrapper cannot be found, so an unknown column is listed rather than dropped.
    if (!cxCustomizer || !cxCustomizer->TableView() || FGridViewType == gvtTable || FGridViewType == gvtAuto)
        return true;
    TcxGridTableView *view = cxCustomizer->TableView();
    TcxCustomGridTableItem *item = view->FindItemByName(AColumnName);
    if (!item)
        return true;
    const TkwCxGridTableViewWrapper *wrapper = TkwCxGridManager::GetTableViewWrapper(view);
    if (!wrapper)
        return true;
    // Card views leave out columns not available on cards and the column used as a card's caption
    // row; every other type reaches the tree-list test below.
    if (FGridViewType == gvtCard)
        return wrapper->GetAvailableInCardView(item) && !wrapper->GetIsCaptionRowInCardView(item);
    return wrapper->GetAvailableInTreeList(item);
}

void TCustomizeGridColumnsFrame::FillColumns()
{
    // The current column is remembered by name, because clear() destroys the items.
    const QString current =
        clbColumns->currentItem() ? clbColumns->currentItem()->data(CCustomizeColumnNameRole).toString() : QString();
    {
        // Signals are blocked while rebuilding, so setCheckState does not reach ColumnChanged and
        // row changes do not reach UpdateActions half-way through. UpdateActions runs once
        // afterwards.
        const QSignalBlocker blocker(clbColumns);
        clbColumns->clear();
        for (const TColumnEntry &entry : std::as_const(FAllColumns)) {
            if (!IsOffered(entry.ColumnName))
                continue;
            auto *item = new QListWidgetItem(entry.Caption, clbColumns);
            item->setData(CCustomizeColumnNameRole, entry.ColumnName);
            // Items can be checked, but their captions cannot be edited.
            item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            item->setCheckState(entry.Checked ? Qt::Checked : Qt::Unchecked);
            if (entry.ColumnName == current)
                clbColumns->setCurrentItem(item);
        }
        // If the remembered column is no longer offered, the first row becomes current; an empty
        // list keeps no current row.
        if (!clbColumns->currentItem() && clbColumns->count() > 0)
            clbColumns->setCurrentRow(0);
    }
    UpdateActions();
}

QStringList TCustomizeGridColumnsFrame::OfferedColumnNames() const
{
    QStringList names;
    for (int i = 0; i < clbColumns->count(); ++i)
        names << clbColumns->item(i)->data(CCustomizeColumnNameRole).toString();
    return names;
}

int TCustomizeGridColumnsFrame::AllColumnsIndexOf(const QString &AColumnName) const
{
    // Linear search by exact name; -1 when the column is not in FAllColumns.
    for (int i = 0; i < FAllColumns.size(); ++i)
        if (FAllColumns.at(i).ColumnName == AColumnName)
            return i;
    return -1;
}

void TCustomizeGridColumnsFrame::SetGridViewType(TGridViewType AValue)
{
    // Only a real change rebuilds the list. Check marks live in FAllColumns, so they survive the
    // switch.
    if (AValue == FGridViewType)
        return;
    FGridViewType = AValue;
    FillColumns();
}

void TCustomizeGridColumnsFrame::ColumnChanged(QListWidgetItem *AItem)
{
    // The mark goes into the column's FAllColumns entry, so it outlives the list being rebuilt for
    // another view type.
    const int twin = AllColumnsIndexOf(AItem->data(CCustomizeColumnNameRole).toString());
    if (twin >= 0)
        FAllColumns[twin].Checked = AItem->checkState() == Qt::Checked;
}

void TCustomizeGridColumnsFrame::UpdateActions()
{
    const int row = clbColumns->currentRow();
    const int count = clbColumns->count();
    // Band membership is asked by item text, that is, by the caption the list shows.
    const auto sameBand = [this](int ARow1, int ARow2) {
        return TkwCxGridUtils::ColumnInSameBand(clbColumns->item(ARow1)->text(), clbColumns->item(ARow2)->text());
    };
    // Up needs a row above in the same band, and down needs a row below in the same band. With no
    // current row (-1) both stay disabled.
    actMoveUp->setEnabled(row > 0 && row < count && sameBand(row - 1, row));
    actMoveDown->setEnabled(row >= 0 && row < count - 1 && sameBand(row, row + 1));
}

void TCustomizeGridColumnsFrame::MoveSelected(int AStep)
{
    const int row = clbColumns->currentRow();
    const int other = row + AStep;
    if (row < 0 || other < 0 || other >= clbColumns->count())
        return;
    // The action's enabled state carries the band rule, so a move across bands is refused here as
    // well.
    if (!(AStep < 0 ? actMoveUp : actMoveDown)->isEnabled())
        return;
    // Swapping the two entries in FAllColumns leaves hidden columns where they are. Example: with
    // A, B, C where B is not offered, the list shows A, C; moving C up swaps A and C, giving C, B,
    // A.
    const int twin = AllColumnsIndexOf(clbColumns->item(row)->data(CCustomizeColumnNameRole).toString());
    const int otherTwin = AllColumnsIndexOf(clbColumns->item(other)->data(CCustomizeColumnNameRole).toString());
    if (twin >= 0 && otherTwin >= 0)
        FAllColumns.swapItemsAt(twin, otherTwin);
    {
        // Signals are blocked so taking and reinserting the item does not fire row changes
        // mid-move. The item is made current again so the selection follows it.
        const QSignalBlocker blocker(clbColumns);
        QListWidgetItem *item = clbColumns->takeItem(row);
        clbColumns->insertItem(other, item);
        clbColumns->setCurrentItem(item);
    }
    UpdateActions();
}

bool TCustomizeGridColumnsFrame::CheckData()
{
    // Only offered rows count: a checked column hidden by the view type does not satisfy the
    // check.
    for (int i = 0; i < clbColumns->count(); ++i)
        if (clbColumns->item(i)->checkState() == Qt::Checked)
            return true;
    TMsgBoxUtils::ShowInfo(TkwRSStore::Sole()->NoVisibleGridColumn(), this);
    clbColumns->setFocus(Qt::OtherFocusReason);
    return false;
}

void TCustomizeGridColumnsFrame::SaveData()
{
    if (FGridViewSetting)
        SaveData(*FGridViewSetting);
}

void TCustomizeGridColumnsFrame::SaveData(TGridViewSetting &AGridViewSetting)
{
    // The listed columns fill the places the non-fixed columns take, in
    // list order; a fixed column stays where it is.
    QList<int> freePlaces;
    // Columns that stay put (fixed ones and ones unknown to the frame) keep their own index in
    // places. The indexes of all other columns become the free places, in the setting's order.
    QHash<QString, int> places;
    for (int i = 0; i < AGridViewSetting.ColumnCount(); ++i) {
        const TGridColumnInfo *column = AGridViewSetting.GetColumns(i);
        if (column->Fixed() || AllColumnsIndexOf(column->ColumnName()) < 0)
            places.insert(column->ColumnName().toLower(), i);
        else
            freePlaces.append(i);
    }
    // FAllColumns is walked in the user's order, and each found non-fixed column takes the next
    // free place. Example: setting Id (fixed), Name, Date, Size with user order Size, Name, Date
    // gives free places 1, 2, 3, hence Id 0, Size 1, Name 2, Date 3.
    for (int k = 0, free = 0; k < FAllColumns.size(); ++k) {
        const TColumnEntry &entry = FAllColumns.at(k);
        TGridColumnInfo *column = AGridViewSetting.FindColumn(entry.ColumnName);
        // A name missing from this setting takes no place, so the free places stay in step with
        // the columns that do exist.
        if (!column || column->Fixed())
            continue;
        column->SetVisible(entry.Checked);
        // Names are lowered on both sides, so places match whatever case the setting uses for a
        // column name.
        if (free < freePlaces.size())
            places.insert(entry.ColumnName.toLower(), freePlaces.at(free++));
    }
    // The comparator returns the difference of the two places; a name without a place counts as
    // -1.
    AGridViewSetting.SortColumn([&places](const QString &AName1, const QString &AName2) {
        return places.value(AName1.toLower(), -1) - places.value(AName2.toLower(), -1);
    });
}
