#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/DataSetObserver.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>
#include <QtCore/QPointer>

class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TDataSet;
class TDataSource;

// The rows of a grid view: the visible rows of the data set behind the
// view's data source, read from the data set when the view asks for them and
// never copied. A column per item of the view, in the order the items were
// made (the view's header puts them in their display order); the current row
// being edited shows its pending values. Knows no domain classes: a row's key
// is the value of the view's key field.
class TcxGridDataModel : public QAbstractTableModel, private IDataSetObserver
{
    Q_OBJECT

public:
    explicit TcxGridDataModel(TcxCustomGridTableView *AView);
    ~TcxGridDataModel() override;

    TDataSource *DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource *AValue);
    TDataSet *DataSet() const;

    // Columns follow the items: one appended per new item, one removed per
    // item gone; a changed field name is read again.
    void ItemAdded(TcxCustomGridTableItem *AItem);
    void ItemRemoved(TcxCustomGridTableItem *AItem);
    void ItemBindingChanged();
    int ColumnOf(const TcxCustomGridTableItem *AItem) const { return FItems.indexOf(AItem); }
    TcxCustomGridTableItem *ItemOfColumn(int AColumn) const;

    // The row's value of the item's field (null without field or data); the
    // pending value for the current row while it is edited.
    Variant RecordValue(int ARecordIndex, const TcxCustomGridTableItem *AItem) const;
    // The text the item shows for the row (its properties and its text events applied).
    QString RecordDisplayText(int ARecordIndex, TcxCustomGridTableItem *AItem) const;
    // The row's key (the key field's value), null when there is none.
    Variant RecordKey(int ARecordIndex) const;
    int RecordCount() const;
    // The text of a cell (as the display role gives it), empty outside the rows and columns.
    QString CellText(int ARecordIndex, int AColumn) const;
    // The data set's current row as a row index, -1 when none.
    int DataSetCurrentRecordIndex() const;
    // True while rows are being inserted, removed or moved as the data set
    // told: the view's current row follows by itself and must not move the
    // data set meanwhile.
    bool ChangingRows() const { return FChangingRows; }

    // Editing and dragging may be switched as a whole.
    void SetEditable(bool AValue) { FEditable = AValue; }
    void SetDragEnabled(bool AValue) { FDragEnabled = AValue; }

    int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    // Every role a cell's painting asks for, with the item and row looked up once.
    void multiData(const QModelIndex &AIndex, QModelRoleDataSpan ARoleDataSpan) const override;
    bool setData(const QModelIndex &AIndex, const QVariant &AValue, int ARole = Qt::EditRole) override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &AIndex) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &AIndexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction | Qt::MoveAction; }

    // A header text, glyph or alignment changed.
    void HeaderChanged();

signals:
    // The data set's current row moved (to -1 when none).
    void DataSetRowChanged(int ARecordIndex);

private:
    // IDataSetObserver
    void DataSetChanged(TDataSet *ADataSet) override;
    void DataSetScrolled(TDataSet *ADataSet) override;
    void RowsInserted(TDataSet *ADataSet, int AIndex, int ACount) override;
    void RowsRemoved(TDataSet *ADataSet, int AIndex, int ACount) override;
    void RowMoved(TDataSet *ADataSet, int AFrom, int ATo) override;
    void RowChanged(TDataSet *ADataSet, int AIndex) override;
    void RecordChanged(TDataSet *ADataSet, TField *AField) override;
    void StateChanged(TDataSet *ADataSet) override;
    void ActiveChanged(TDataSet *ADataSet) override;
    void DataSourceDestroyed(TDataSource *ASource) override;

    void Reset();
    void ReadFieldIndexes();
    bool IsPendingRow(int ARecordIndex) const;
    // Of a row and column known to exist.
    Variant ValueAt(int ARecordIndex, int AColumn) const;
    QString DisplayTextAt(int ARecordIndex, int AColumn) const;

    TcxCustomGridTableView *FView;
    TDataSource *FDataSource = nullptr;
    QList<TcxCustomGridTableItem *> FItems;
    QList<int> FFieldIndexes;   // per column, -1 without field
    int FKeyFieldIndex = -1;
    bool FEditable = false;
    bool FDragEnabled = false;
    bool FChangingRows = false;
};
