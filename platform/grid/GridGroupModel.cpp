/*
 * Turns the data model's records into one flat, sorted list of rows with group rows. Rebuild sorts
 * the record indexes with CompareRecords and fills two maps: FRows goes from row to record and
 * FRowOfRecord goes from record to row. Every other method reads these two maps. A structural
 * change in the source, or an edit in the grouping column, resets the model through Rebuild. Any
 * other edit is passed on row by row. After each reset the group rows of the view's table are
 * spanned across the columns, and Rebuilt tells listeners the rows are new.
 */
#include "platform/grid/GridGroupModel.h"

#include "platform/core/TextCollation.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridView.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <numeric>

TcxGridGroupModel::TcxGridGroupModel(TcxCustomGridTableView *AView, TcxGridDataModel *ASource)
    : QAbstractProxyModel(AView)
    , FView(AView)
    , FSource(ASource)
{
    // Set before the connections and before Rebuild, so the proxy's source is in place for the
    // first build.
    setSourceModel(ASource);
    connect(ASource, &QAbstractItemModel::modelReset, this, &TcxGridGroupModel::Rebuild);
    connect(ASource, &QAbstractItemModel::layoutChanged, this, &TcxGridGroupModel::Rebuild);
    connect(ASource, &QAbstractItemModel::rowsInserted, this, &TcxGridGroupModel::Rebuild);
    connect(ASource, &QAbstractItemModel::rowsRemoved, this, &TcxGridGroupModel::Rebuild);
    connect(ASource, &QAbstractItemModel::rowsMoved, this, &TcxGridGroupModel::Rebuild);
    connect(ASource, &QAbstractItemModel::columnsInserted, this, &TcxGridGroupModel::Rebuild);
    connect(ASource, &QAbstractItemModel::columnsRemoved, this, &TcxGridGroupModel::Rebuild);
    connect(ASource, &QAbstractItemModel::dataChanged, this, &TcxGridGroupModel::SourceDataChanged);
    Rebuild();
}

int TcxGridGroupModel::CompareRecords(int ARecord1, int ARecord2) const
{
    // With no grouping item every pair compares equal. The stable sort then keeps source order,
    // and a single group row comes before record 0: three records give the rows group, 0, 1, 2.
    TcxCustomGridTableItem *item = FView->GroupingItem();
    if (!item)
        return 0;
    // The hook's result is used as it stands; only its sign matters, since Rebuild tests it with <
    // 0 and != 0.
    if (FView->OnDataControllerCompare)
        return FView->OnDataControllerCompare(FView, ARecord1, ARecord2, item);
    const QVariant value1 = FSource->RecordValue(ARecord1, item);
    const QVariant value2 = FSource->RecordValue(ARecord2, item);
    // Texts of the groups as the language in use orders them.
    if (value1.typeId() == QMetaType::QString && value2.typeId() == QMetaType::QString) {
        const int result = TTextCollation::Compare(value1.toString(), value2.toString(), Qt::CaseSensitive);
        // Folded to -1, 0 or 1 so both branches return the same range.
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }
    // Values Qt cannot order (Unordered) fall through to 0 and so share a group.
    const QPartialOrdering order = QVariant::compare(value1, value2);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    return 0;
}

void TcxGridGroupModel::Rebuild()
{
    beginResetModel();
    FRows.clear();
    FGroupCount = 0;
    const int count = FSource->RecordCount();
    // Every record starts without a row; the loop below then gives each one its row.
    FRowOfRecord = QList<int>(count, -1);
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps the source order of records inside a group. The comparator must be
    // consistent for the result to be a proper grouping.
    std::stable_sort(order.begin(), order.end(),
                     [this](int ALeft, int ARight) { return CompareRecords(ALeft, ARight) < 0; });
    for (int i = 0; i < count; ++i) {
        const int record = order.at(i);
        // A group row starts wherever two neighbours in sorted order differ. Values A, A, B give
        // group(A), A, A, group(B), B.
        if (i == 0 || CompareRecords(order.at(i - 1), record) != 0) {
            FRows.append(TRow{-1, record});
            ++FGroupCount;
        }
        // Taken before the append, so it is the index the record's row gets.
        FRowOfRecord[record] = static_cast<int>(FRows.size());
        FRows.append(TRow{record, record});
    }
    // The texts stand in the first column shown, across the row.
    FTextColumn = 0;
    // If the site is not a QTableView, the text column stays 0 and no spans are set.
    auto *table = qobject_cast<QTableView *>(FView->Site());
    if (table) {
        QHeaderView *header = table->horizontalHeader();
        // Walks the sections in visual order, so a moved column counts where it is shown, and
        // keeps its logical index.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical)) {
                FTextColumn = logical;
                break;
            }
        }
    }
    // Spans are set after the reset so they refer to the new rows, and only when the table shows
    // this model.
    endResetModel();
    if (table && table->model() == this) {
        table->clearSpans();
        // Spans from the text column to the last column. With 5 columns and text column 1 the span
        // is 4; a span of 1 is left out.
        const int span = columnCount() - FTextColumn;
        if (span > 1)
            for (int row = 0; row < FRows.size(); ++row)
                if (FRows.at(row).Record < 0)
                    table->setSpan(row, FTextColumn, 1, span);
    }
    emit Rebuilt();
}

void TcxGridGroupModel::SourceDataChanged(const QModelIndex &ATopLeft, const QModelIndex &ABottomRight,
                                          const QList<int> &ARoles)
{
    // A change in the grouping column can move records between groups and change group texts, so
    // the whole list is built again.
    const int groupColumn = FSource->ColumnOf(FView->GroupingItem());
    if (groupColumn >= ATopLeft.column() && groupColumn <= ABottomRight.column()) {
        Rebuild();
        return;
    }
    // Source rows are record indexes. Sorted records are not contiguous, so each changed record is
    // sent on for its own row.
    for (int record = ATopLeft.row(); record <= ABottomRight.row(); ++record) {
        const int row = RowOfRecord(record);
        if (row >= 0)
            emit dataChanged(index(row, ATopLeft.column()), index(row, ABottomRight.column()), ARoles);
    }
}

int TcxGridGroupModel::RecordOfRow(int ARow) const
{
    return ARow >= 0 && ARow < FRows.size() ? FRows.at(ARow).Record : -1;
}

int TcxGridGroupModel::RowOfRecord(int ARecordIndex) const
{
    return ARecordIndex >= 0 && ARecordIndex < FRowOfRecord.size() ? FRowOfRecord.at(ARecordIndex) : -1;
}

bool TcxGridGroupModel::IsGroupRow(int ARow) const
{
    return ARow >= 0 && ARow < FRows.size() && FRows.at(ARow).Record < 0;
}

QList<int> TcxGridGroupModel::GroupRows() const
{
    QList<int> result;
    for (int row = 0; row < FRows.size(); ++row)
        if (FRows.at(row).Record < 0)
            result.append(row);
    return result;
}

QModelIndex TcxGridGroupModel::mapToSource(const QModelIndex &AProxyIndex) const
{
    if (!AProxyIndex.isValid())
        return QModelIndex();
    const int record = RecordOfRow(AProxyIndex.row());
    // Group rows have no source index.
    return record < 0 ? QModelIndex() : FSource->index(record, AProxyIndex.column());
}

QModelIndex TcxGridGroupModel::mapFromSource(const QModelIndex &ASourceIndex) const
{
    if (!ASourceIndex.isValid())
        return QModelIndex();
    const int row = RowOfRecord(ASourceIndex.row());
    return row < 0 ? QModelIndex() : index(row, ASourceIndex.column());
}

QModelIndex TcxGridGroupModel::index(int ARow, int AColumn, const QModelIndex &AParent) const
{
    // Flat list: only top-level indexes inside the rows and the source's columns are valid.
    if (AParent.isValid() || ARow < 0 || ARow >= FRows.size() || AColumn < 0 || AColumn >= columnCount())
        return QModelIndex();
    return createIndex(ARow, AColumn);
}

QModelIndex TcxGridGroupModel::parent(const QModelIndex & /*AChild*/) const
{
    return QModelIndex();
}

int TcxGridGroupModel::rowCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TcxGridGroupModel::columnCount(const QModelIndex &AParent) const
{
    return AParent.isValid() ? 0 : FSource->columnCount();
}

QVariant TcxGridGroupModel::data(const QModelIndex &AIndex, int ARole) const
{
    if (!AIndex.isValid())
        return QVariant();
    // Assumes the index came from this model and lies within FRows.
    const TRow &row = FRows.at(AIndex.row());
    if (row.Record >= 0)
        return FSource->data(mapToSource(AIndex), ARole);
    switch (ARole) {
    case Qt::DisplayRole:
        if (AIndex.column() != FTextColumn)
            return QVariant();
        if (TcxCustomGridTableItem *item = FView->GroupingItem())
            return FSource->RecordDisplayText(row.FirstRecord, item);
        return QVariant();
    case Qt::FontRole:
        // The font applies only to group rows; record rows took the branch above.
        if (FView->HasGroupStyleFont())
            return FView->GroupStyleFont();
        return QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags TcxGridGroupModel::flags(const QModelIndex &AIndex) const
{
    if (!AIndex.isValid())
        return Qt::NoItemFlags;
    if (IsGroupRow(AIndex.row()))
        return Qt::ItemIsEnabled;
    return FSource->flags(mapToSource(AIndex));
}

QVariant TcxGridGroupModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation == Qt::Horizontal)
        return FSource->headerData(ASection, AOrientation, ARole);
    return QVariant();
}
