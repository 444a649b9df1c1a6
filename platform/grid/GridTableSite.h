#pragma once

#include <QtCore/QMetaObject>
#include <QtWidgets/QTableView>

#include <vector>

// The table that shows a table view's records. Rows that come or go repaint
// only the rows from the first changed one down, and nothing when that row
// is below the rows shown (a record saved at the end of a long list), where
// a plain table repaints every row it shows after every such change. Any
// other change of the layout (a reset, a new order, columns, a font or style,
// another model) lays out and repaints the whole table as before. The
// current row, in view before the table grows or shrinks, stays in view (a
// table that shrinks keeps its top row and would lose the rows at its foot).
class TcxGridTableSite : public QTableView
{
    Q_OBJECT

public:
    explicit TcxGridTableSite(QWidget *AParent = nullptr);

    void setModel(QAbstractItemModel *AModel) override;
    void setRootIndex(const QModelIndex &AIndex) override;
    void reset() override;
    void doItemsLayout() override;

protected:
    bool event(QEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void ConnectModel(QAbstractItemModel *AModel);
    void RowsChanged(const QModelIndex &AParent, int AFirst);
    // Rows came or went while the vertical scroll bar shows and stays: the
    // bar takes the new number of rows as the table's own layout would set
    // it, without laying out the scroll bars, headers and frame again (which
    // raises both scroll bars and paints them over). False where that layout
    // is needed (the bar comes or goes, its value no longer fits, row headers
    // show, rows scroll by pixels).
    bool FollowRowCount();
    // Repaints from row ARow down, the rows standing as they did with ATopRow
    // the first one shown and the rows in their own order.
    void RepaintFromRow(int ARow, int ATopRow);
    void LayoutChanged() { FWholeLayout = true; }

    std::vector<QMetaObject::Connection> FModelConnections;
    // Since the last layout: the first row that came or went (-1: none) and
    // whether anything else asks for the whole table again.
    int FFirstChangedRow = -1;
    bool FWholeLayout = true;
};
