/*
 * Shows the current record of a data set as a two-column QTreeWidget: column 0 holds each row's
 * caption, column 1 its field's display text and icon. Category rows are bold, spanning lines, and
 * editor rows go under them. FRows keeps the rows in order, each tied to its tree item. The grid
 * observes its data source and refreshes shown values on its notices, deferring refreshes while
 * BeginUpdate/EndUpdate nest. The caption column fits its captions through one queued fit unless
 * the user dragged its border, which the viewport's event filter handles.
 */
#include "platform/verticalgrid/VerticalGrid.h"

#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/grid/EditProperties.h"
#include "platform/verticalgrid/VerticalGridDelegate.h"
#include "platform/verticalgrid/VerticalGridRow.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaObject>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcVerticalGrid, "qab.verticalgrid")

TcxVerticalGrid::TcxVerticalGrid(QWidget *AParent) : QWidget(AParent), FTree(new QTreeWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FTree);
    FTree->setColumnCount(2);
    FTree->setHeaderHidden(true);
    FTree->header()->setStretchLastSection(true);
    FTree->setColumnWidth(0, FRowHeaderWidth);
    FTree->setRootIsDecorated(true);
    FTree->setIndentation(12);
    FTree->setUniformRowHeights(true);
    FTree->setAllColumnsShowFocus(false);
    FTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTree->setSelectionBehavior(QAbstractItemView::SelectItems);
    FTree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The delegate is parented to the grid.
    FTree->setItemDelegate(new TcxVerticalGridDelegate(this));
    // Told after the tree closed the editor and took its value.
    connect(FTree->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint AHint) {
                // Only a submitting close emits EditSubmitted; a reverted edit does not.
                if (AHint == QAbstractItemDelegate::SubmitModelCache)
                    emit EditSubmitted();
            });
    FTree->setObjectName(QStringLiteral("VerticalGridTree"));
    // The filter gives the grid the viewport's resizes and mouse events for dragging the caption
    // border. Mouse tracking delivers moves without a pressed button, so the cursor can change
    // near the border.
    FTree->viewport()->installEventFilter(this);
    FTree->viewport()->setMouseTracking(true);
    FTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FTree, &QWidget::customContextMenuRequested, this, [this](const QPoint &APos) {
        if (FPopupMenu)
            FPopupMenu->popup(FTree->viewport()->mapToGlobal(APos));
    });
    setFocusProxy(FTree);
}

TcxVerticalGrid::~TcxVerticalGrid()
{
    // Set first, so that row callbacks, refreshes and queued fits reached during teardown return
    // early.
    FDestroying = true;
    if (FDataSource)
        FDataSource->RemoveObserver(this);
    // Clearing FGrid keeps any row still alive after this body from calling back into the grid.
    for (TcxCustomRow *row : std::as_const(FRows))
        row->FGrid = nullptr;
}

TcxCategoryRow *TcxVerticalGrid::CreateCategoryRow(const QString &AName, const QString &ACaption)
{
    auto *row = new TcxCategoryRow(this);
    row->setObjectName(AName);
    row->FCaption = ACaption;
    AddRow(row, nullptr);
    return row;
}

TcxEditorRow *TcxVerticalGrid::CreateEditorRow(const QString &AName, const QString &ACaption,
                                               const QString &AFieldName, TcxCategoryRow *AParent)
{
    auto *row = new TcxEditorRow(this);
    row->setObjectName(AName);
    row->FCaption = ACaption;
    row->FFieldName = AFieldName;
    AddRow(row, AParent);
    return row;
}

void TcxVerticalGrid::AddRow(TcxCustomRow *ARow, TcxCategoryRow *AParent)
{
    ARow->FParent = AParent;
    // A parent without a tree item, or no parent, puts the line at top level.
    auto *item = AParent && AParent->TreeItem() ? new QTreeWidgetItem(AParent->TreeItem())
                                                : new QTreeWidgetItem(FTree);
    ARow->FTreeItem = item;
    FRows.append(ARow);
    if (ARow->IsCategory()) {
        // Categories span both columns and start expanded. They are enabled but not selectable or
        // editable, bold, on the button background.
        item->setFirstColumnSpanned(true);
        item->setExpanded(true);
        item->setFlags(Qt::ItemIsEnabled);
        QFont bold = font();
        bold.setBold(true);
        item->setFont(0, bold);
        item->setBackground(0, palette().button());
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
    // The parent is expanded so the new row is seen.
    if (AParent && AParent->TreeItem())
        AParent->TreeItem()->setExpanded(true);
    ShowRow(ARow);
    RowHeaderContentChanged();
}

TcxCustomRow *TcxVerticalGrid::Rows(int AIndex) const
{
    return AIndex >= 0 && AIndex < FRows.size() ? FRows.at(AIndex) : nullptr;
}

TcxCustomRow *TcxVerticalGrid::FindRow(const QString &AName) const
{
    // Names match case-insensitively; with duplicates, the first row in FRows wins.
    for (TcxCustomRow *row : FRows)
        if (row->objectName().compare(AName, Qt::CaseInsensitive) == 0)
            return row;
    return nullptr;
}

TcxCustomRow *TcxVerticalGrid::RowOfTreeItem(const QTreeWidgetItem *AItem) const
{
    if (!AItem)
        return nullptr;
    for (TcxCustomRow *row : FRows)
        if (row->TreeItem() == AItem)
            return row;
    return nullptr;
}

void TcxVerticalGrid::MoveRow(TcxCustomRow *ARow, int AIndex)
{
    const int from = FRows.indexOf(ARow);
    if (from < 0)
        return;
    // Out-of-range targets are clamped: with 5 rows, AIndex 9 becomes 4.
    const int to = std::clamp(AIndex, 0, int(FRows.size()) - 1);
    if (from == to)
        return;
    FRows.move(from, to);
    QTreeWidgetItem *item = ARow->FTreeItem;
    if (!item)
        return;
    // The line goes among its siblings where the row now stands.
    QTreeWidgetItem *parentItem = item->parent();
    // Counts the rows before the new place whose lines share this line's parent. If two of
    // FRows[0..to-1] sit under the same category, the line goes to child index 2.
    int treeIndex = 0;
    for (int i = 0; i < to; ++i) {
        QTreeWidgetItem *other = FRows.at(i)->FTreeItem;
        if (other && other->parent() == parentItem)
            ++treeIndex;
    }
    // The expanded state is kept across the take and reinsert, and a category's spanning is set
    // again after it.
    const bool expanded = item->isExpanded();
    if (parentItem) {
        parentItem->removeChild(item);
        parentItem->insertChild(treeIndex, item);
    } else {
        FTree->takeTopLevelItem(FTree->indexOfTopLevelItem(item));
        FTree->insertTopLevelItem(treeIndex, item);
    }
    item->setExpanded(expanded);
    if (ARow->IsCategory())
        item->setFirstColumnSpanned(true);
    RowHeaderContentChanged();
}

void TcxVerticalGrid::ClearRows()
{
    // Refreshes are deferred and painting is off until EndUpdate.
    BeginUpdate();
    // Editor rows first: their lines belong to their categories' lines.
    const QList<TcxCustomRow *> rows = FRows;
    for (TcxCustomRow *row : rows)
        if (!row->IsCategory())
            delete row;
    // What is left in FRows here is the categories.
    qDeleteAll(FRows);
    EndUpdate();
}

void TcxVerticalGrid::RowDestroyed(TcxCustomRow *ARow)
{
    if (FDestroying)
        return;
    FRows.removeAll(ARow);
    // Rows under a category that goes keep their lines, moved to the top.
    if (QTreeWidgetItem *item = ARow->FTreeItem) {
        // Children are found both by FParent and by item parent. Each line is moved to top level
        // before the category's item is deleted, since deleting a QTreeWidgetItem deletes its
        // children.
        for (TcxCustomRow *row : std::as_const(FRows))
            if (row->FParent == ARow || (row->FTreeItem && row->FTreeItem->parent() == item)) {
                row->FParent = nullptr;
                item->removeChild(row->FTreeItem);
                FTree->addTopLevelItem(row->FTreeItem);
            }
        delete item;
        ARow->FTreeItem = nullptr;
    }
    RowHeaderContentChanged();
}

void TcxVerticalGrid::BeginUpdate()
{
    // Only the outermost call turns painting off.
    if (FUpdateCount++ == 0)
        FTree->setUpdatesEnabled(false);
}

void TcxVerticalGrid::EndUpdate()
{
    // An unmatched EndUpdate is ignored; only the outermost one resumes, running once any refresh
    // asked for in between.
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    if (FRefreshPending) {
        FRefreshPending = false;
        RefreshValues();
    }
    FTree->setUpdatesEnabled(true);
}

void TcxVerticalGrid::RowChanged(TcxCustomRow *ARow)
{
    if (!FDestroying)
        ShowRow(ARow);
}

void TcxVerticalGrid::ShowRow(TcxCustomRow *ARow)
{
    QTreeWidgetItem *item = ARow->TreeItem();
    if (!item)
        return;
    // isHidden() equal to Visible() means the hidden state disagrees. Only a changed caption or
    // visibility queues a refit of the caption column.
    if (item->text(0) != ARow->Caption() || item->isHidden() == ARow->Visible()) {
        item->setText(0, ARow->Caption());
        item->setHidden(!ARow->Visible());
        RowHeaderContentChanged();
    }
    if (auto *editor = qobject_cast<TcxEditorRow *>(ARow)) {
        // Bold is only added here; ApplyRowHeaderFonts takes it back off.
        if (FRowHeaderBold) {
            QFont bold = font();
            bold.setBold(true);
            item->setFont(0, bold);
        }
        item->setText(1, RowDisplayText(editor));
        TDataSet *dataSet = DataSet();
        // Without an active, non-empty data set there is no field, so no icon is shown.
        TField *field = dataSet && dataSet->Active() && !dataSet->IsEmpty() ? dataSet->FindField(editor->FieldName())
                                                                           : nullptr;
        const QIcon icon = field && editor->Properties() ? editor->Properties()->DisplayIcon(field->Value()) : QIcon();
        // Icons do not compare: the same one (or none again) leaves the line
        // unpainted.
        const QIcon shown = item->icon(1);
        // Icons are compared by null state and cache key; setIcon runs only when they differ.
        if (icon.isNull() != shown.isNull() || icon.cacheKey() != shown.cacheKey())
            item->setIcon(1, icon);
    }
}

void TcxVerticalGrid::SetDataSource(TDataSource *AValue)
{
    // The same source does nothing. The old source stops being observed before the switch, and the
    // refresh shows the new source's values (or blanks).
    if (AValue == FDataSource)
        return;
    if (FDataSource)
        FDataSource->RemoveObserver(this);
    FDataSource = AValue;
    if (FDataSource)
        FDataSource->AddObserver(this);
    RefreshValues();
}

TDataSet *TcxVerticalGrid::DataSet() const
{
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

QString TcxVerticalGrid::RowDisplayText(const TcxEditorRow *ARow) const
{
    TDataSet *dataSet = DataSet();
    // Empty text when there is no usable data or the row has no field name.
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty() || ARow->FieldName().isEmpty())
        return QString();
    TField *field = dataSet->FindField(ARow->FieldName());
    if (!field)
        return QString();
    // The row's properties format the value when present; otherwise the field gives its own text.
    return ARow->Properties() ? ARow->Properties()->DisplayText(field->Value()) : field->DisplayText();
}

bool TcxVerticalGrid::SetRowValue(TcxEditorRow *ARow, const Variant &AValue)
{
    TDataSet *dataSet = DataSet();
    if (!dataSet || !dataSet->CanModify() || dataSet->IsEmpty())
        return false;
    TField *field = dataSet->FindField(ARow->FieldName());
    if (!field)
        return false;
    try {
        // A row left with the value it holds writes nothing (and starts no
        // edit).
        if (field->HoldsValue(AValue))
            return true;
        // Edit starts only from browsing; a data set already editing or inserting keeps its state.
        if (dataSet->State() == TDataSetState::dsBrowse)
            dataSet->Edit();
        // An empty string clears the field rather than writing empty text; other strings go
        // through the field's string conversion.
        if (AValue.typeId() == QMetaType::QString) {
            if (AValue.toString().isEmpty())
                field->Clear();
            else
                field->SetAsString(AValue.toString());
        } else {
            field->SetValue(AValue);
        }
        return true;
    } catch (const Exception &error) {
        // A rejected value is logged, and the refresh puts the field's current value back into the
        // line.
        qCWarning(lcVerticalGrid) << "The value of" << ARow->Name() << "was not taken:" << error.Message();
        RefreshValues();
        return false;
    }
}

void TcxVerticalGrid::RefreshValues()
{
    if (FDestroying)
        return;
    // While updating, the request is only remembered; EndUpdate runs it once.
    if (FUpdateCount > 0) {
        FRefreshPending = true;
        return;
    }
    // Category rows show no value.
    for (TcxCustomRow *row : std::as_const(FRows))
        if (!row->IsCategory())
            ShowRow(row);
}

void TcxVerticalGrid::SetRowHeaderWidth(int AValue)
{
    // The width never goes below the minimum.
    FRowHeaderWidth = std::max(AValue, FRowHeaderMinWidth);
    FitRowHeader();
}

int TcxVerticalGrid::ShownRowHeaderWidth() const
{
    return FTree->columnWidth(0);
}

void TcxVerticalGrid::SetRowHeaderMinWidth(int AValue)
{
    FRowHeaderMinWidth = std::max(AValue, 0);
    // Raising the minimum above the current width widens the column to it.
    if (RowHeaderWidth() < FRowHeaderMinWidth)
        SetRowHeaderWidth(FRowHeaderMinWidth);
    else
        FitRowHeader();
}

void TcxVerticalGrid::RowHeaderContentChanged()
{
    // At most one fit is queued. The lambda checks the flag because a direct FitRowHeader call in
    // between clears it, and the queued call then does nothing.
    if (FRowHeaderFitQueued || FDestroying)
        return;
    FRowHeaderFitQueued = true;
    // Rows come and change one by one (building, translating): fitted once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (FRowHeaderFitQueued)
                FitRowHeader();
        },
        Qt::QueuedConnection);
}

void TcxVerticalGrid::FitRowHeader()
{
    // Clearing the flag cancels a fit still queued.
    FRowHeaderFitQueued = false;
    if (FDestroying)
        return;
    int width = FRowHeaderWidth;
    // A width the user dragged is kept as it is, apart from the minimum.
    if (!FRowHeaderUserSized) {
        // The widest caption shown, with its indentation and margins (the
        // view measures it as it sizes the column to its contents).
        FTree->resizeColumnToContents(0);
        // For example, contents 150 wide and FRowHeaderWidth 120 give 154.
        width = std::max(width, FTree->columnWidth(0) + 4);
        // The values keep a third of the room (known once the grid is shown).
        const int room = FTree->viewport()->width();
        if (isVisible() && room > 0)
            width = std::min(width, std::max(FRowHeaderWidth, room * 2 / 3));
    }
    // The minimum wins even over the cap.
    width = std::max(width, FRowHeaderMinWidth);
    FTree->setColumnWidth(0, width);
}

void TcxVerticalGrid::SetEditing(bool AValue)
{
    FEditing = AValue;
}

void TcxVerticalGrid::SetRowHeaderBold(bool AValue)
{
    FRowHeaderBold = AValue;
    ApplyRowHeaderFonts();
}

void TcxVerticalGrid::ApplyRowHeaderFonts()
{
    for (TcxCustomRow *row : std::as_const(FRows))
        if (row->TreeItem()) {
            QFont headerFont = font();
            // Categories are always bold; editor rows follow FRowHeaderBold.
            headerFont.setBold(row->IsCategory() || FRowHeaderBold);
            row->TreeItem()->setFont(0, headerFont);
        }
    RowHeaderContentChanged();
}

bool TcxVerticalGrid::NearRowHeaderBorder(int AX) const
{
    // Within 3 pixels of the caption column's right edge either way.
    return std::abs(AX - ShownRowHeaderWidth()) <= 3;
}

void TcxVerticalGrid::changeEvent(QEvent *AEvent)
{
    QWidget::changeEvent(AEvent);
    // The captions take the new font (bold where they were).
    if (AEvent->type() == QEvent::FontChange)
        ApplyRowHeaderFonts();
}

void TcxVerticalGrid::showEvent(QShowEvent *AEvent)
{
    QWidget::showEvent(AEvent);
    // The viewport width is known now, so the cap can apply.
    FitRowHeader();
}

bool TcxVerticalGrid::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched != FTree->viewport())
        return QWidget::eventFilter(AWatched, AEvent);
    switch (AEvent->type()) {
    case QEvent::Resize:
        FitRowHeader();
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        // A left press near the border starts a drag and is consumed, so the tree neither selects
        // nor starts an editor.
        if (mouse->button() == Qt::LeftButton && NearRowHeaderBorder(mouse->position().toPoint().x())) {
            FDraggingBorder = true;
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(AEvent);
        const int x = mouse->position().toPoint().x();
        if (FDraggingBorder) {
            // The user's width from now on, also narrower than a caption.
            FRowHeaderUserSized = true;
            // Leaves FRowHeaderMinWidth for the values: a 400 pixel viewport with minimum 50 caps
            // x 380 at 350.
            SetRowHeaderWidth(std::min(x, FTree->viewport()->width() - FRowHeaderMinWidth));
            return true;
        }
        FTree->viewport()->setCursor(NearRowHeaderBorder(x) ? Qt::SplitHCursor : Qt::ArrowCursor);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (FDraggingBorder) {
            FDraggingBorder = false;
            // The signal is emitted once, when the drag ends.
            emit RowHeaderWidthChanged(RowHeaderWidth());
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

void TcxVerticalGrid::DataSetChanged(TDataSet *ADataSet)
{
    (void)ADataSet;
    RefreshValues();
}

void TcxVerticalGrid::DataSetScrolled(TDataSet *ADataSet)
{
    (void)ADataSet;
    RefreshValues();
}

void TcxVerticalGrid::RowsInserted(TDataSet *ADataSet, int AIndex, int ACount)
{
    // A refresh happens only when the current record is among the inserted rows.
    if (CurrentRowAmong(ADataSet, AIndex, ACount))
        RefreshValues();
}

void TcxVerticalGrid::RowChanged(TDataSet *ADataSet, int AIndex)
{
    if (CurrentRowAmong(ADataSet, AIndex, 1))
        RefreshValues();
}

bool TcxVerticalGrid::CurrentRowAmong(TDataSet *ADataSet, int AIndex, int ACount) const
{
    // When it cannot tell (no data set, inactive, empty, not browsing), the answer is true, so the
    // values are refreshed.
    if (!ADataSet || !ADataSet->Active() || ADataSet->IsEmpty() || ADataSet->State() != TDataSetState::dsBrowse)
        return true;
    const int current = ADataSet->RecNo() - 1;
    // RecNo is 1-based: RecNo 4 gives 3, which lies in rows 2 to 4 when AIndex is 2 and ACount 3.
    // An unknown position (below 0) counts as among them.
    return current < 0 || (current >= AIndex && current < AIndex + ACount);
}

void TcxVerticalGrid::RecordChanged(TDataSet *ADataSet, TField *AField)
{
    (void)ADataSet;
    // A whole-record change, an open update or teardown goes through RefreshValues, which defers
    // or skips as needed.
    if (!AField || FUpdateCount > 0 || FDestroying) {
        RefreshValues();
        return;
    }
    // One field written: the rows that show it.
    for (TcxCustomRow *row : std::as_const(FRows))
        if (auto *editor = qobject_cast<TcxEditorRow *>(row);
            editor && editor->FieldName().compare(AField->FieldName(), Qt::CaseInsensitive) == 0)
            ShowRow(editor);
}

void TcxVerticalGrid::ActiveChanged(TDataSet *ADataSet)
{
    (void)ADataSet;
    RefreshValues();
}

void TcxVerticalGrid::DataSourceDestroyed(TDataSource *ASource)
{
    // Notices from a source the grid no longer uses are ignored.
    if (ASource != FDataSource)
        return;
    FDataSource = nullptr;
    // With the source cleared, the refresh blanks the values.
    RefreshValues();
}
