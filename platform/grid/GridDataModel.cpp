/*
 * Backs a grid view with a table model over its data source's data set. Columns are the view's
 * items and rows are the data set's records. Each cell is read from the data set on request,
 * through per-column field indexes cached by ReadFieldIndexes. As the source's observer, the model
 * turns data set notifications into Qt signals: resets for broad changes, insert, remove and move
 * signals for row changes, and DataSetRowChanged after anything that can move the current record.
 * Edits are written through the current record's fields after moving the data set to the edited
 * row.
 */
#include "platform/grid/GridDataModel.h"

#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/grid/EditProperties.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridView.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMimeData>

#include <algorithm>

Q_LOGGING_CATEGORY(lcGridData, "qab.grid.data")

namespace {

// Combines the two alignments into Qt flags; for example, taRightJustify with vaCenter gives
// AlignRight | AlignVCenter.
Qt::Alignment GridDataModelAlignment(TcxAlignmentHorz AHorz, TcxAlignmentVert AVert)
{
    Qt::Alignment result;
    switch (AHorz) {
    case TcxAlignmentHorz::taLeftJustify: result = Qt::AlignLeft; break;
    case TcxAlignmentHorz::taRightJustify: result = Qt::AlignRight; break;
    case TcxAlignmentHorz::taCenter: result = Qt::AlignHCenter; break;
    }
    switch (AVert) {
    case TcxAlignmentVert::vaTop: result |= Qt::AlignTop; break;
    case TcxAlignmentVert::vaBottom: result |= Qt::AlignBottom; break;
    case TcxAlignmentVert::vaCenter: result |= Qt::AlignVCenter; break;
    }
    return result;
}

} // namespace

TcxGridDataModel::TcxGridDataModel(TcxCustomGridTableView *AView) : QAbstractTableModel(AView), FView(AView) {}

TcxGridDataModel::~TcxGridDataModel()
{
    // Removing the observer leaves the source no pointer to the destroyed model.
    if (FDataSource)
        FDataSource->RemoveObserver(this);
}

void TcxGridDataModel::SetDataSource(TDataSource *AValue)
{
    if (AValue == FDataSource)
        return;
    // The old source stops notifying before the new one starts; the reset then rereads the field
    // indexes and reports the new current row.
    if (FDataSource)
        FDataSource->RemoveObserver(this);
    FDataSource = AValue;
    if (FDataSource)
        FDataSource->AddObserver(this);
    Reset();
}

TDataSet *TcxGridDataModel::DataSet() const
{
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

void TcxGridDataModel::ItemAdded(TcxCustomGridTableItem *AItem)
{
    // A new item's column is always the last, so columns keep the items' order of making.
    const int column = static_cast<int>(FItems.size());
    beginInsertColumns(QModelIndex(), column, column);
    FItems.append(AItem);
    // The placeholder keeps both lists the same length, so that ReadFieldIndexes can fill every
    // entry before views see the new column.
    FFieldIndexes.append(-1);
    ReadFieldIndexes();
    endInsertColumns();
}

void TcxGridDataModel::ItemRemoved(TcxCustomGridTableItem *AItem)
{
    // An item the model does not hold is ignored.
    const int column = static_cast<int>(FItems.indexOf(AItem));
    if (column < 0)
        return;
    beginRemoveColumns(QModelIndex(), column, column);
    FItems.removeAt(column);
    FFieldIndexes.removeAt(column);
    endRemoveColumns();
}

void TcxGridDataModel::ItemBindingChanged()
{
    ReadFieldIndexes();
    // Bindings may have changed for any column, so every cell is reported; an empty model has no
    // valid range and emits nothing.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

TcxCustomGridTableItem *TcxGridDataModel::ItemOfColumn(int AColumn) const
{
    // Any out-of-range column, including -1 from an invalid index, gives nullptr.
    return AColumn >= 0 && AColumn < FItems.size() ? FItems.at(AColumn) : nullptr;
}

void TcxGridDataModel::ReadFieldIndexes()
{
    TDataSet *dataSet = DataSet();
    const bool active = dataSet && dataSet->Active();
    for (int i = 0; i < FItems.size(); ++i) {
        // An empty name, an unknown field, or a missing or inactive data set leaves -1.
        TField *field = active && !FItems.at(i)->FieldName().isEmpty() ? dataSet->FindField(FItems.at(i)->FieldName())
                                                                          : nullptr;
        FFieldIndexes[i] = field ? field->Index() : -1;
    }
    FKeyFieldIndex = -1;
    // KeyFieldNames is looked up as one field name; when it finds no field, the key stays -1.
    if (active && !FView->KeyFieldNames().isEmpty())
        if (TField *key = dataSet->FindField(FView->KeyFieldNames()))
            FKeyFieldIndex = key->Index();
}

int TcxGridDataModel::RecordCount() const
{
    TDataSet *dataSet = DataSet();
    // A missing or inactive data set counts as empty, which makes every row check below fail.
    return dataSet && dataSet->Active() ? dataSet->RecordCount() : 0;
}

int TcxGridDataModel::DataSetCurrentRecordIndex() const
{
    TDataSet *dataSet = DataSet();
    // While inserting, RecNo names no stored row, so none is current; RecNo is 1-based, so for
    // example RecNo 3 is row 2.
    if (!dataSet || !dataSet->Active() || dataSet->State() == TDataSetState::dsInsert)
        return -1;
    return dataSet->RecNo() - 1;
}

bool TcxGridDataModel::IsPendingRow(int ARecordIndex) const
{
    TDataSet *dataSet = DataSet();
    // Only a record in edit state shows pending field values. Callers reach this only after
    // finding a field index, which ReadFieldIndexes gives only for an active data set.
    return dataSet->State() == TDataSetState::dsEdit && dataSet->RecNo() - 1 == ARecordIndex;
}

Variant TcxGridDataModel::RecordValue(int ARecordIndex, const TcxCustomGridTableItem *AItem) const
{
    const int column = ColumnOf(AItem);
    // ColumnOf gives -1 for an item the model does not hold.
    if (column < 0 || ARecordIndex < 0 || ARecordIndex >= RecordCount())
        return Variant();
    return ValueAt(ARecordIndex, column);
}

QString TcxGridDataModel::RecordDisplayText(int ARecordIndex, TcxCustomGridTableItem *AItem) const
{
    const int column = ColumnOf(AItem);
    if (column < 0 || ARecordIndex < 0 || ARecordIndex >= RecordCount())
        return QString();
    return DisplayTextAt(ARecordIndex, column);
}

QString TcxGridDataModel::CellText(int ARecordIndex, int AColumn) const
{
    if (AColumn < 0 || AColumn >= FItems.size() || ARecordIndex < 0 || ARecordIndex >= RecordCount())
        return QString();
    return DisplayTextAt(ARecordIndex, AColumn);
}

Variant TcxGridDataModel::ValueAt(int ARecordIndex, int AColumn) const
{
    const int fieldIndex = FFieldIndexes.at(AColumn);
    // A column with no bound field has no value.
    if (fieldIndex < 0)
        return Variant();
    TDataSet *dataSet = DataSet();
    // The edited row reads the field's pending value, and every other row reads the stored value.
    if (IsPendingRow(ARecordIndex))
        return dataSet->Fields().Field(fieldIndex)->Value();
    return dataSet->RowValue(ARecordIndex, fieldIndex);
}

QString TcxGridDataModel::DisplayTextAt(int ARecordIndex, int AColumn) const
{
    TcxCustomGridTableItem *item = FItems.at(AColumn);
    const int fieldIndex = FFieldIndexes.at(AColumn);
    Variant value;
    QString text;
    // Reads only what the display needs. The pending row takes its value and display text from the
    // field. An item with properties takes the stored value to format. A plain item takes the
    // stored row text.
    if (fieldIndex >= 0) {
        TDataSet *dataSet = DataSet();
        if (IsPendingRow(ARecordIndex)) {
            TField *field = dataSet->Fields().Field(fieldIndex);
            value = field->Value();
            text = field->DisplayText();
        } else if (item->Properties()) {
            value = dataSet->RowValue(ARecordIndex, fieldIndex);
        } else {
            text = dataSet->RowText(ARecordIndex, fieldIndex);
        }
    }
    // A plain item without text events shows the data set's text as it is, which is empty without
    // a field; otherwise the item builds the text from the value and text read above.
    if (!item->Properties() && !item->OnGetDataText && !item->OnGetDisplayText)
        return text;
    return item->DisplayTextOf(ARecordIndex, value, text);
}

Variant TcxGridDataModel::RecordKey(int ARecordIndex) const
{
    if (FKeyFieldIndex < 0 || ARecordIndex < 0 || ARecordIndex >= RecordCount())
        return Variant();
    return DataSet()->RowValue(ARecordIndex, FKeyFieldIndex);
}

int TcxGridDataModel::rowCount(const QModelIndex &AParent) const
{
    // A flat table: no index has children.
    return AParent.isValid() ? 0 : RecordCount();
}

int TcxGridDataModel::columnCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : static_cast<int>(FItems.size());
}

QVariant TcxGridDataModel::data(const QModelIndex &AIndex, int ARole) const
{
    QModelRoleData roleData(ARole);
    // Single-role reads go through multiData, so both paths answer alike.
    multiData(AIndex, roleData);
    return roleData.data();
}

void TcxGridDataModel::multiData(const QModelIndex &AIndex, QModelRoleDataSpan ARoleDataSpan) const
{
    TcxCustomGridTableItem *item = ItemOfColumn(AIndex.column());
    // An invalid index has column -1 and so no item; with no records, every row fails the check.
    const bool valid = item && AIndex.row() < RecordCount();
    for (QModelRoleData &roleData : ARoleDataSpan) {
        if (!valid) {
            roleData.clearData();
            continue;
        }
        switch (roleData.role()) {
        case Qt::DisplayRole:
        // A tooltip shows the same text as the cell.
        case Qt::ToolTipRole:
            roleData.setData(DisplayTextAt(AIndex.row(), AIndex.column()));
            break;
        case Qt::EditRole:
            roleData.setData(ValueAt(AIndex.row(), AIndex.column()));
            break;
        case Qt::DecorationRole:
            // Only items with properties show a picture, and only when their properties give a
            // non-null icon for the value.
            if (item->Properties()) {
                const QIcon icon = item->Properties()->DisplayIcon(ValueAt(AIndex.row(), AIndex.column()));
                if (!icon.isNull()) {
                    roleData.setData(icon);
                    break;
                }
            }
            roleData.clearData();
            break;
        case Qt::FontRole:
            // This is the same font that InitCellOption applies when painting a selected record.
            if (FView->HasSelectionStyleFont() && FView->IsRecordSelected(AIndex.row()))
                roleData.setData(FView->SelectionStyleFont());
            else
                roleData.clearData();
            break;
        case Qt::TextAlignmentRole:
            // Items with properties use their own horizontal alignment, always centred vertically;
            // plain items leave alignment to the view.
            if (item->Properties()) {
                roleData.setData(QVariant::fromValue(
                    GridDataModelAlignment(item->Properties()->Alignment(), TcxAlignmentVert::vaCenter)));
                break;
            }
            roleData.clearData();
            break;
        default:
            roleData.clearData();
            break;
        }
    }
}

bool TcxGridDataModel::setData(const QModelIndex &AIndex, const QVariant &AValue, int ARole)
{
    TcxCustomGridTableItem *item = ItemOfColumn(AIndex.column());
    TDataSet *dataSet = DataSet();
    // Only edit-role writes to a column bound to a field are taken.
    if (ARole != Qt::EditRole || !item || !dataSet || FFieldIndexes.at(AIndex.column()) < 0)
        return false;
    try {
        // Writes go through the current record's fields, so the data set first moves to the edited
        // row (RecNo = row + 1).
        if (dataSet->RecNo() - 1 != AIndex.row())
            dataSet->SetRecNo(AIndex.row() + 1);
        TField *field = dataSet->Fields().Field(FFieldIndexes.at(AIndex.column()));
        // An editor closed on the value the cell holds writes nothing (and
        // starts no edit): the record stays as it is stored.
        if (field->HoldsValue(AValue))
            return true;
        // An edit starts only from browse state; in edit or insert state the pending record takes
        // the value directly.
        if (dataSet->State() == TDataSetState::dsBrowse)
            dataSet->Edit();
        // Strings go in as typed text for the field to parse. Other types, such as a combo entry's
        // value, are set as values.
        if (AValue.typeId() == QMetaType::QString)
            field->SetEditText(AValue.toString());
        else
            field->SetValue(AValue);
        return true;
    } catch (const Exception &error) {
        // A refused value is logged, and the write is reported as failed.
        qCWarning(lcGridData) << "The value of" << item->Name() << "was not taken:" << error.Message();
        return false;
    }
}

QVariant TcxGridDataModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
    TcxCustomGridTableItem *item = ItemOfColumn(ASection);
    if (!item)
        return QVariant();
    switch (ARole) {
    case Qt::DisplayRole:
        return item->Caption();
    case Qt::DecorationRole:
        return item->HeaderGlyph().isNull() ? QVariant() : QVariant(item->HeaderGlyph());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(GridDataModelAlignment(item->HeaderAlignmentHorz(), item->HeaderAlignmentVert()));
    default:
        return QVariant();
    }
}

Qt::ItemFlags TcxGridDataModel::flags(const QModelIndex &AIndex) const
{
    if (!AIndex.isValid())
        return Qt::NoItemFlags;
    // Every valid cell is enabled and selectable. Editing also needs the model switch, the item's
    // editing option, a bound field, a modifiable data set, and properties that are not read-only.
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    TcxCustomGridTableItem *item = ItemOfColumn(AIndex.column());
    TDataSet *dataSet = DataSet();
    if (FEditable && item && item->Options()->Editing() && FFieldIndexes.at(AIndex.column()) >= 0 && dataSet
        && dataSet->CanModify() && !(item->Properties() && item->Properties()->ReadOnly()))
        result |= Qt::ItemIsEditable;
    if (FDragEnabled)
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QStringList TcxGridDataModel::mimeTypes() const
{
    return {QString::fromLatin1(cxGridRecordKeysMimeType)};
}

QMimeData *TcxGridDataModel::mimeData(const QModelIndexList &AIndexes) const
{
    // Each dragged row is counted once, whatever columns were selected, and the rows are then
    // sorted into model order.
    QList<int> rows;
    for (const QModelIndex &index : AIndexes)
        if (!rows.contains(index.row()))
            rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    // The payload is the view's object name followed by one key per row, joined by newlines and
    // sent as UTF-8.
    QStringList lines{FView->objectName()};
    for (int row : rows)
        lines.append(RecordKey(row).toString());
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(cxGridRecordKeysMimeType), lines.join(QLatin1Char('\n')).toUtf8());
    return mime;
}

void TcxGridDataModel::HeaderChanged()
{
    // With no items there are no sections to report.
    if (!FItems.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(FItems.size()) - 1);
}

void TcxGridDataModel::Reset()
{
    beginResetModel();
    // Field indexes are reread inside the reset, so views query the new layout only once it is
    // complete; the current row is announced after the reset ends.
    ReadFieldIndexes();
    endResetModel();
    emit DataSetRowChanged(DataSetCurrentRecordIndex());
}

// The source went while the view still showed it: the view shows no rows.
void TcxGridDataModel::DataSourceDestroyed(TDataSource *ASource)
{
    // A source this model no longer watches is ignored.
    if (ASource != FDataSource)
        return;
    FDataSource = nullptr;
    Reset();
}

void TcxGridDataModel::DataSetChanged(TDataSet *ADataSet)
{
    (void)ADataSet;
    // A broad change rereads everything.
    Reset();
}

void TcxGridDataModel::DataSetScrolled(TDataSet *ADataSet)
{
    (void)ADataSet;
    // Scrolling changes no data, only the current row.
    emit DataSetRowChanged(DataSetCurrentRecordIndex());
}

// One place of the rows changed: the view keeps its selection, current row
// and scroll position through Qt's persistent indexes instead of reading
// every row again.
void TcxGridDataModel::RowsInserted(TDataSet *ADataSet, int AIndex, int ACount)
{
    (void)ADataSet;
    // The flag covers only the begin/end pair. For example, AIndex 4 with ACount 2 inserts rows 4
    // and 5.
    FChangingRows = true;
    beginInsertRows(QModelIndex(), AIndex, AIndex + ACount - 1);
    endInsertRows();
    FChangingRows = false;
    emit DataSetRowChanged(DataSetCurrentRecordIndex());
}

void TcxGridDataModel::RowsRemoved(TDataSet *ADataSet, int AIndex, int ACount)
{
    (void)ADataSet;
    FChangingRows = true;
    // For example, AIndex 2 with ACount 3 removes rows 2 to 4. The current row is reported
    // afterwards, since the removal may have taken it.
    beginRemoveRows(QModelIndex(), AIndex, AIndex + ACount - 1);
    endRemoveRows();
    FChangingRows = false;
    emit DataSetRowChanged(DataSetCurrentRecordIndex());
}

void TcxGridDataModel::RowMoved(TDataSet *ADataSet, int AFrom, int ATo)
{
    FChangingRows = true;
    // Qt names the row the moved one goes before, counted before the move.
    const bool moving =
        AFrom != ATo && beginMoveRows(QModelIndex(), AFrom, AFrom, QModelIndex(), ATo > AFrom ? ATo + 1 : ATo);
    if (moving)
        endMoveRows();
    FChangingRows = false;
    // When beginMoveRows refuses a real move, the whole model is reset instead; a same-place move
    // falls through.
    if (!moving && AFrom != ATo) {
        Reset();
        return;
    }
    // The row's cells are reported changed at its new place, ATo.
    RowChanged(ADataSet, ATo);
    emit DataSetRowChanged(DataSetCurrentRecordIndex());
}

void TcxGridDataModel::RowChanged(TDataSet *ADataSet, int AIndex)
{
    (void)ADataSet;
    // Indexes outside the rows, or a model without columns, are ignored.
    if (AIndex >= 0 && AIndex < rowCount() && columnCount() > 0)
        emit dataChanged(index(AIndex, 0), index(AIndex, columnCount() - 1));
}

void TcxGridDataModel::RecordChanged(TDataSet *ADataSet, TField *AField)
{
    (void)ADataSet;
    (void)AField;
    // A field change belongs to the current record, so that whole row is reported, whatever field
    // changed.
    const int row = DataSetCurrentRecordIndex();
    if (row >= 0 && row < rowCount() && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TcxGridDataModel::StateChanged(TDataSet *ADataSet)
{
    // A state change switches the current row between pending and stored values (see
    // IsPendingRow), so the row is redrawn.
    RecordChanged(ADataSet, nullptr);
}

void TcxGridDataModel::ActiveChanged(TDataSet *ADataSet)
{
    (void)ADataSet;
    // Activation changes every field index and the row count.
    Reset();
}
