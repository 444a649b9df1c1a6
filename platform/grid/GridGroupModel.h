#pragma once

#include <QtCore/QAbstractProxyModel>
#include <QtCore/QList>

class TcxCustomGridTableView;
class TcxGridDataModel;

// The rows a grouped view shows: the records of the view's data model put
// in the order of its grouping item (the view's compare hook, else the
// item's values), with a group row before the first record of each group.
// A group row carries the grouping item's display text of its first record
// in the first visible column, can neither be selected nor edited, and is
// always expanded. Any change of the records' set or order builds the rows
// again.
class TcxGridGroupModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    TcxGridGroupModel(TcxCustomGridTableView *AView, TcxGridDataModel *ASource);

    // Builds the rows again from the records.
    void Rebuild();

    // The record a row shows; -1 for a group row or outside the rows.
    int RecordOfRow(int ARow) const;
    // The row of a record; -1 outside the records.
    int RowOfRecord(int ARecordIndex) const;
    bool IsGroupRow(int ARow) const;
    int GroupRowCount() const { return FGroupCount; }
    // The rows of the groups, in order.
    QList<int> GroupRows() const;
    // The column that carries the group texts.
    int GroupTextColumn() const { return FTextColumn; }

    QModelIndex mapToSource(const QModelIndex &AProxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &ASourceIndex) const override;
    QModelIndex index(int ARow, int AColumn, const QModelIndex &AParent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &AChild) const override;
    int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &AIndex) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;

signals:
    // The rows were built again.
    void Rebuilt();

private:
    struct TRow
    {
        int Record;       // -1 for a group row
        int FirstRecord;  // the group's first record (for its text)
    };
    void SourceDataChanged(const QModelIndex &ATopLeft, const QModelIndex &ABottomRight, const QList<int> &ARoles);
    int CompareRecords(int ARecord1, int ARecord2) const;

    TcxCustomGridTableView *FView;
    TcxGridDataModel *FSource;
    QList<TRow> FRows;
    QList<int> FRowOfRecord;
    int FGroupCount = 0;
    int FTextColumn = 0;
};
