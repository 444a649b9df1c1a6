#include "platform/grid/GridTableSite.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>

#include <algorithm>

TcxGridTableSite::TcxGridTableSite(QWidget *AParent) : QTableView(AParent) {}

void TcxGridTableSite::setModel(QAbstractItemModel *AModel)
{
    FWholeLayout = true;
    QTableView::setModel(AModel);
    ConnectModel(model());
}

void TcxGridTableSite::setRootIndex(const QModelIndex &AIndex)
{
    FWholeLayout = true;
    QTableView::setRootIndex(AIndex);
}

void TcxGridTableSite::reset()
{
    FWholeLayout = true;
    QTableView::reset();
}

void TcxGridTableSite::ConnectModel(QAbstractItemModel *AModel)
{
    for (const QMetaObject::Connection &connection : FModelConnections)
        disconnect(connection);
    FModelConnections.clear();
    if (!AModel)
        return;
    FModelConnections = {
        connect(AModel, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &AParent, int AFirst, int) { RowsChanged(AParent, AFirst); }),
        connect(AModel, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &AParent, int AFirst, int) { RowsChanged(AParent, AFirst); }),
        connect(AModel, &QAbstractItemModel::rowsMoved, this, &TcxGridTableSite::LayoutChanged),
        connect(AModel, &QAbstractItemModel::columnsInserted, this, &TcxGridTableSite::LayoutChanged),
        connect(AModel, &QAbstractItemModel::columnsRemoved, this, &TcxGridTableSite::LayoutChanged),
        connect(AModel, &QAbstractItemModel::columnsMoved, this, &TcxGridTableSite::LayoutChanged),
        connect(AModel, &QAbstractItemModel::headerDataChanged, this, &TcxGridTableSite::LayoutChanged),
        connect(AModel, &QAbstractItemModel::layoutChanged, this, &TcxGridTableSite::LayoutChanged),
        connect(AModel, &QAbstractItemModel::modelReset, this, &TcxGridTableSite::LayoutChanged),
    };
}

void TcxGridTableSite::RowsChanged(const QModelIndex &AParent, int AFirst)
{
    if (AParent.isValid())
        return;
    FFirstChangedRow = FFirstChangedRow < 0 ? AFirst : std::min(FFirstChangedRow, AFirst);
}

bool TcxGridTableSite::event(QEvent *AEvent)
{
    switch (AEvent->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationLayoutDirectionChange:
        // The rows take another size or place: laid out whole.
        FWholeLayout = true;
        break;
    default:
        break;
    }
    return QTableView::event(AEvent);
}

void TcxGridTableSite::resizeEvent(QResizeEvent *AEvent)
{
    // The rows still stand where the old size showed them.
    const int row = currentIndex().row();
    const int height = AEvent->oldSize().height();
    bool inView = false;
    if (row >= 0 && height > 0 && !isRowHidden(row)) {
        const int top = rowViewportPosition(row);
        inView = top < height && top + rowHeight(row) > 0;
    }
    QTableView::resizeEvent(AEvent);
    const int column = columnAt(0);
    if (!inView || column < 0)
        return;
    // Scrolled up or down only: the columns shown stay.
    QScrollBar *across = horizontalScrollBar();
    const int left = across->value();
    scrollTo(model()->index(row, column, rootIndex()));
    across->setValue(left);
}

void TcxGridTableSite::doItemsLayout()
{
    const int first = FFirstChangedRow;
    const bool whole = FWholeLayout || first < 0;
    FFirstChangedRow = -1;
    FWholeLayout = false;
    if (whole || !model()) {
        QTableView::doItemsLayout();
        return;
    }
    // Only rows came or went: the scroll range and the headers follow, and
    // the rows above the first changed one keep their place and pixels
    // (unless the rows shown moved: then all of them again).
    QHeaderView *rowHeader = verticalHeader();
    const int offset = rowHeader->offset();
    const QScrollBar *bar = verticalScrollBar();
    const bool topRowPlaced = bar->value() < bar->maximum();
    const bool following = FollowRowCount();
    if (following)
        updateEditorGeometries();
    else
        updateGeometries();
    if (!rowHeader->updatesEnabled())
        rowHeader->setUpdatesEnabled(true);
    if (following && topRowPlaced && bar->value() < bar->maximum() && first >= bar->value()
        && !rowHeader->sectionsMoved()) {
        // The first row shown still starts the page and every row above it
        // stayed: so does the header's offset, which asking it again (or any
        // row's place) would measure every row of the list anew.
        RepaintFromRow(first, bar->value());
        return;
    }
    if (verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
        rowHeader->setOffset(bar->value());
    else if (bar->maximum() > 0 && bar->value() == bar->maximum())
        rowHeader->setOffsetToLastSection();
    else
        rowHeader->setOffsetToSectionPosition(bar->value());
    if (rowHeader->offset() != offset) {
        viewport()->update();
        return;
    }
    const int rows = model()->rowCount(rootIndex());
    int top = 0;
    if (first < rows)
        top = rowViewportPosition(first);
    else if (rows > 0)
        top = rowViewportPosition(rows - 1) + rowHeight(rows - 1);
    top = std::max(top, 0);
    if (top < viewport()->height())
        viewport()->update(0, top, viewport()->width(), viewport()->height() - top);
}

void TcxGridTableSite::RepaintFromRow(int ARow, int ATopRow)
{
    // The rows from the top one down to ARow (or to the end of the rows, when
    // ARow went), by their heights alone.
    const QHeaderView *rowHeader = verticalHeader();
    const int rows = rowHeader->count();
    const int height = viewport()->height();
    int top = 0;
    for (int row = ATopRow; row < std::min(ARow, rows) && top < height; ++row)
        if (!rowHeader->isSectionHidden(row))
            top += rowHeader->sectionSize(row);
    if (top < height)
        viewport()->update(0, top, viewport()->width(), height - top);
}

bool TcxGridTableSite::FollowRowCount()
{
    QScrollBar *bar = verticalScrollBar();
    QHeaderView *rowHeader = verticalHeader();
    if (!rowHeader->isHidden() || verticalScrollMode() != QAbstractItemView::ScrollPerItem
        || verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || bar->maximum() <= bar->minimum())
        return false;
    // The rows a page shows at the end of the list, counted from the last
    // one up as the table counts them.
    const int rowCount = rowHeader->count();
    const int viewportHeight = viewport()->height();
    int rows = 0;
    for (int height = 0, row = rowCount - 1; row >= 0; --row) {
        const int logical = rowHeader->logicalIndex(row);
        if (rowHeader->isSectionHidden(logical))
            continue;
        height += rowHeader->sectionSize(logical);
        if (height > viewportHeight)
            break;
        ++rows;
    }
    const int maximum = rowCount - rows;
    if (maximum <= 0 || bar->value() > maximum)
        return false;
    // The bar stays and keeps its value: nothing to lay out or scroll, so the
    // change of its range goes unannounced.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, maximum);
    bar->setPageStep(rows);
    return true;
}
