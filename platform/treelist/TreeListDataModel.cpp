#include "platform/treelist/TreeListDataModel.h"

#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/grid/EditProperties.h"
#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListNode.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMimeData>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTreeListData, "qab.treelist.data")

namespace {

// Nulls first, texts by the user's locale ignoring case, the rest as QVariant orders them.
int TreeListCompareValues(const Variant &A, const Variant &B)
{
    const bool aNull = A.isNull();
    const bool bNull = B.isNull();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    if (A.typeId() == QMetaType::QString || B.typeId() == QMetaType::QString) {
        const int result = QString::localeAwareCompare(A.toString().toLower(), B.toString().toLower());
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }
    const QPartialOrdering order = QVariant::compare(A, B);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    return 0;
}

} // namespace

TcxTreeListDataModel::TcxTreeListDataModel(TcxTreeList *ATreeList)
    : QAbstractItemModel(ATreeList), FTreeList(ATreeList)
{
    FSet.Root.reset(new TcxTreeListNode(ATreeList));
}

TcxTreeListDataModel::~TcxTreeListDataModel()
{
    if (FDataSource)
        FDataSource->RemoveObserver(this);
}

QString TcxTreeListDataModel::KeyText(const Variant &AKey)
{
    if (AKey.isNull())
        return QString();
    // Integer keys of any width and their texts meet on one text.
    bool isNumber = false;
    const qlonglong number = AKey.toLongLong(&isNumber);
    if (isNumber && AKey.typeId() != QMetaType::Double && AKey.typeId() != QMetaType::QString)
        return QString::number(number);
    return AKey.toString();
}

TcxTreeListDataModel::TKeyRef TcxTreeListDataModel::KeyRefOf(const Variant &AKey)
{
    TKeyRef result;
    if (AKey.isNull())
        return result;
    const int type = AKey.typeId();
    if (type == QMetaType::Int || type == QMetaType::LongLong) {
        result.Kind = TKeyRef::krNumber;
        result.Number = AKey.toLongLong();
        return result;
    }
    const QString text = KeyText(AKey);
    if (text.isEmpty())
        return result;
    bool isNumber = false;
    const qint64 number = text.toLongLong(&isNumber);
    if (isNumber && QString::number(number) == text) {
        result.Kind = TKeyRef::krNumber;
        result.Number = number;
        return result;
    }
    result.Kind = TKeyRef::krText;
    result.Text = text;
    return result;
}

TcxTreeListDataModel::TKeyRef TcxTreeListDataModel::KeyRefOf(const TcxTreeListNode *ANode)
{
    if (ANode->FFlags & TcxTreeListNode::nfNullKey)
        return TKeyRef();
    if (ANode->FFlags & TcxTreeListNode::nfIntegerKey) {
        TKeyRef result;
        result.Kind = TKeyRef::krNumber;
        result.Number = ANode->FKey.Integer;
        return result;
    }
    return KeyRefOf(*ANode->FKey.Other);
}

bool TcxTreeListDataModel::SameKey(const TcxTreeListNode *A, const TcxTreeListNode *B)
{
    const quint8 kinds = TcxTreeListNode::nfNullKey | TcxTreeListNode::nfIntegerKey;
    if ((A->FFlags & B->FFlags & TcxTreeListNode::nfIntegerKey) != 0)
        return A->FKey.Integer == B->FKey.Integer;
    if ((A->FFlags & B->FFlags & TcxTreeListNode::nfNullKey) != 0)
        return true;
    if ((A->FFlags & kinds) == 0 || (B->FFlags & kinds) == 0 || (A->FFlags & kinds) != (B->FFlags & kinds)) {
        const TKeyRef a = KeyRefOf(A);
        const TKeyRef b = KeyRefOf(B);
        return a.Kind == b.Kind && a.Number == b.Number && a.Text == b.Text;
    }
    return false;
}

namespace {

std::size_t TreeListNumberSlot(qint64 ANumber, std::size_t AMask)
{
    return static_cast<std::size_t>((static_cast<quint64>(ANumber) * 0x9E3779B97F4A7C15ULL) >> 17) & AMask;
}

} // namespace

TcxTreeListNode *TcxTreeListDataModel::TNodeSet::Find(const TKeyRef &AKey) const
{
    if (AKey.Kind == TKeyRef::krText)
        return TextKeys.value(AKey.Text);
    if (AKey.Kind != TKeyRef::krNumber || NumberSlots.empty())
        return nullptr;
    const std::size_t mask = NumberSlots.size() - 1;
    for (std::size_t slot = TreeListNumberSlot(AKey.Number, mask);; slot = (slot + 1) & mask) {
        const int at = NumberSlots[slot];
        if (at < 0)
            return nullptr;
        TcxTreeListNode *node = &Nodes[at];
        if ((node->FFlags & TcxTreeListNode::nfIntegerKey) ? node->FKey.Integer == AKey.Number
                                                            : KeyRefOf(node).Number == AKey.Number)
            return node;
    }
}

void TcxTreeListDataModel::TNodeSet::Add(TcxTreeListNode *ANode, const TKeyRef &AKey)
{
    if (AKey.Kind == TKeyRef::krText) {
        if (!TextKeys.contains(AKey.Text))
            TextKeys.insert(AKey.Text, ANode);
        return;
    }
    if (AKey.Kind != TKeyRef::krNumber || Find(AKey))
        return;
    const std::size_t mask = NumberSlots.size() - 1;
    std::size_t slot = TreeListNumberSlot(AKey.Number, mask);
    while (NumberSlots[slot] >= 0)
        slot = (slot + 1) & mask;
    NumberSlots[slot] = ANode->FRecordIndex;
}

void TcxTreeListDataModel::SetDataSource(TDataSource *AValue)
{
    if (AValue == FDataSource)
        return;
    if (FDataSource)
        FDataSource->RemoveObserver(this);
    FDataSource = AValue;
    if (FDataSource)
        FDataSource->AddObserver(this);
    Rebuild();
}

TDataSet *TcxTreeListDataModel::DataSet() const
{
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

void TcxTreeListDataModel::ColumnAdded(TcxTreeListColumn *AColumn)
{
    const int column = static_cast<int>(FColumns.size());
    beginInsertColumns(QModelIndex(), column, column);
    FColumns.append(AColumn);
    FFieldIndexes.append(-1);
    ReadFieldIndexes();
    endInsertColumns();
}

void TcxTreeListDataModel::ColumnRemoved(TcxTreeListColumn *AColumn)
{
    const int column = static_cast<int>(FColumns.indexOf(AColumn));
    if (column < 0)
        return;
    beginRemoveColumns(QModelIndex(), column, column);
    FColumns.removeAt(column);
    FFieldIndexes.removeAt(column);
    endRemoveColumns();
}

TcxTreeListColumn *TcxTreeListDataModel::ColumnAt(int AColumn) const
{
    return AColumn >= 0 && AColumn < FColumns.size() ? FColumns.at(AColumn) : nullptr;
}

void TcxTreeListDataModel::ReadFieldIndexes()
{
    TDataSet *dataSet = DataSet();
    const bool active = dataSet && dataSet->Active();
    auto indexOf = [&](const QString &AName) {
        TField *field = active && !AName.isEmpty() ? dataSet->FindField(AName) : nullptr;
        return field ? field->Index() : -1;
    };
    for (int i = 0; i < FColumns.size(); ++i)
        FFieldIndexes[i] = indexOf(FColumns.at(i)->FieldName());
    FKeyFieldIndex = indexOf(FTreeList->KeyField());
    FParentFieldIndex = indexOf(FTreeList->ParentField());
}

void TcxTreeListDataModel::Rebuild()
{
    FRebuilding = true;
    ReadFieldIndexes();
    TNodeSet set;
    set.Root.reset(new TcxTreeListNode(FTreeList));
    BuildNodes(set);
    if (SamePlaces(set)) {
        // After a refused value the stored values show as before; the open
        // editor keeps what the user typed.
        if (!FCancellingRefusedEdit && !FColumns.isEmpty() && FSet.Root->HasChildren())
            emit dataChanged(index(0, 0), index(FSet.Root->Count() - 1, static_cast<int>(FColumns.size()) - 1));
    } else {
        beginResetModel();
        std::swap(FSet, set);
        endResetModel();
    }
    FRebuilding = false;
    emit DataSetRowChanged(DataSetCurrentRecordIndex());
}

bool TcxTreeListDataModel::SamePlaces(const TNodeSet &ASet) const
{
    if (ASet.Count != FSet.Count)
        return false;
    for (int i = 0; i < ASet.Count; ++i) {
        const TcxTreeListNode *now = &FSet.Nodes[i];
        const TcxTreeListNode *next = &ASet.Nodes[i];
        if (now->Index() != next->Index() || now->Parent()->RecordIndex() != next->Parent()->RecordIndex()
            || !SameKey(now, next))
            return false;
    }
    return true;
}

TcxTreeListDataModel::TKeyRef TcxTreeListDataModel::RootKey() const
{
    return KeyRefOf(FTreeList->RootValue());
}

TcxTreeListNode *TcxTreeListDataModel::ParentNodeOf(int ARecordIndex, TcxTreeListNode *ANode, const TNodeSet &ASet,
                                                    const TKeyRef &ARootKey) const
{
    if (FParentFieldIndex < 0)
        return ASet.Root.get();
    const TKeyRef parentKey = KeyRefOf(FieldValue(ARecordIndex, FParentFieldIndex));
    if (parentKey.Kind == TKeyRef::krNull
        || (parentKey.Kind == ARootKey.Kind && parentKey.Number == ARootKey.Number && parentKey.Text == ARootKey.Text))
        return ASet.Root.get();
    TcxTreeListNode *parent = ASet.Find(parentKey);
    return parent && parent != ANode ? parent : ASet.Root.get();
}

void TcxTreeListDataModel::BuildNodes(TNodeSet &ASet) const
{
    TDataSet *dataSet = DataSet();
    const int count = dataSet && dataSet->Active() ? dataSet->RecordCount() : 0;
    ASet.Count = count;
    ASet.Nodes.reset(new TcxTreeListNode[static_cast<std::size_t>(count)]);
    // At most three quarters of the slots in use.
    std::size_t slotCount = 16;
    while (slotCount * 3 < static_cast<std::size_t>(count) * 4)
        slotCount *= 2;
    ASet.NumberSlots.assign(slotCount, -1);
    const bool checks = !FCheckStates.isEmpty();
    for (int row = 0; row < count; ++row) {
        TcxTreeListNode *node = &ASet.Nodes[row];
        node->FRecordIndex = row;
        if (FKeyFieldIndex < 0)
            continue;
        node->SetKey(FieldValue(row, FKeyFieldIndex));
        const TKeyRef key = KeyRefOf(node);
        if (key.Kind == TKeyRef::krNull)
            continue;
        if (checks)
            node->FCheckState = static_cast<quint8>(FCheckStates.value(KeyText(node->KeyValue()), Qt::Unchecked));
        // A repeated key names the first of its rows as a parent.
        ASet.Add(node, key);
    }
    const TKeyRef rootKey = RootKey();
    for (int row = 0; row < count; ++row)
        ASet.Nodes[row].FUp.Parent = ParentNodeOf(row, &ASet.Nodes[row], ASet, rootKey);
    // Parents that run in a circle: the node where the walk meets its own
    // path again goes to the top, so that every row stays reachable.
    std::vector<int> stamp(static_cast<std::size_t>(count), -1);
    std::vector<char> done(static_cast<std::size_t>(count), 0);
    std::vector<int> path;
    for (int i = 0; i < count; ++i) {
        path.clear();
        TcxTreeListNode *node = &ASet.Nodes[i];
        while (!node->IsRoot()) {
            const auto at = static_cast<std::size_t>(node->FRecordIndex);
            if (done[at])
                break;
            if (stamp[at] == i) {
                node->FUp.Parent = ASet.Root.get();
                break;
            }
            stamp[at] = i;
            path.push_back(node->FRecordIndex);
            node = node->FUp.Parent;
        }
        for (int row : path)
            done[static_cast<std::size_t>(row)] = 1;
    }
    // The children in slices of one array, in the data set's order.
    for (int row = 0; row < count; ++row)
        ++ASet.Nodes[row].FUp.Parent->FCount;
    ASet.Children.reset(new TcxTreeListNode *[static_cast<std::size_t>(count)]);
    TcxTreeListNode **next = ASet.Children.get();
    ASet.Root->FChildren = next;
    next += ASet.Root->FCount;
    for (int row = 0; row < count; ++row) {
        TcxTreeListNode *node = &ASet.Nodes[row];
        if (node->FCount > 0) {
            node->FChildren = next;
            next += node->FCount;
        }
    }
    ASet.Root->FIndex = 0;
    for (int row = 0; row < count; ++row) {
        TcxTreeListNode *parent = ASet.Nodes[row].FUp.Parent;
        parent->FChildren[parent->FIndex++] = &ASet.Nodes[row];
    }
    ASet.Root->FIndex = 0;
    SortChildren(ASet.Root.get());
}

void TcxTreeListDataModel::SortChildren(TcxTreeListNode *ANode) const
{
    // Iterative walk: deep trees must not exhaust the stack.
    QList<TcxTreeListNode *> pending{ANode};
    const int sortCount = FTreeList->SortedColumnCount();
    const bool ownOrder = sortCount == 0 && FTreeList->HasOwnNodeOrder();
    while (!pending.isEmpty()) {
        TcxTreeListNode *node = pending.takeLast();
        TcxTreeListNode **first = node->FChildren;
        TcxTreeListNode **last = node->FChildren + node->FCount;
        if (sortCount > 0 && node->FCount > 1) {
            std::stable_sort(first, last,
                             [&](const TcxTreeListNode *A, const TcxTreeListNode *B) {
                                 for (int i = 0; i < sortCount; ++i) {
                                     TcxTreeListColumn *column = FTreeList->SortedColumns(i);
                                     const int result = TreeListCompareValues(Value(A, column), Value(B, column));
                                     if (result != 0)
                                         return column->SortOrder() == TcxDataSortOrder::soDescending ? result > 0
                                                                                                    : result < 0;
                                 }
                                 return false;
                             });
        } else if (ownOrder && node->FCount > 1) {
            std::stable_sort(first, last,
                             [&](const TcxTreeListNode *A, const TcxTreeListNode *B) {
                                 return FTreeList->NodeBefore(A, B);
                             });
        }
        for (int i = 0; i < node->FCount; ++i) {
            node->FChildren[i]->FIndex = i;
            if (node->FChildren[i]->HasChildren())
                pending.append(node->FChildren[i]);
        }
    }
}

TcxTreeListNode *TcxTreeListDataModel::NodeOfRecord(int ARecordIndex) const
{
    return ARecordIndex >= 0 && ARecordIndex < FSet.Count ? &FSet.Nodes[ARecordIndex] : nullptr;
}

TcxTreeListNode *TcxTreeListDataModel::FindNodeByKey(const Variant &AKey) const
{
    return FSet.Find(KeyRefOf(AKey));
}

TcxTreeListNode *TcxTreeListDataModel::NodeOfIndex(const QModelIndex &AIndex) const
{
    return AIndex.isValid() && AIndex.model() == this ? static_cast<TcxTreeListNode *>(AIndex.internalPointer())
                                                      : nullptr;
}

QModelIndex TcxTreeListDataModel::IndexOfNode(const TcxTreeListNode *ANode, int AColumn) const
{
    // Only a node of the present placing has an index.
    const TcxTreeListNode *nodes = FSet.Nodes.get();
    if (!ANode || ANode < nodes || ANode >= nodes + FSet.Count || AColumn < 0 || AColumn >= FColumns.size())
        return QModelIndex();
    return createIndex(ANode->Index(), AColumn, const_cast<TcxTreeListNode *>(ANode));
}

int TcxTreeListDataModel::DataSetCurrentRecordIndex() const
{
    TDataSet *dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || dataSet->State() == TDataSetState::dsInsert || dataSet->IsEmpty())
        return -1;
    return dataSet->RecNo() - 1;
}

bool TcxTreeListDataModel::RowExists(int ARecordIndex) const
{
    // Asked also while a new placing is made, before it replaces the nodes.
    TDataSet *dataSet = DataSet();
    return dataSet && dataSet->Active() && ARecordIndex >= 0 && ARecordIndex < dataSet->RecordCount();
}

bool TcxTreeListDataModel::IsPendingRow(int ARecordIndex) const
{
    TDataSet *dataSet = DataSet();
    return dataSet->State() == TDataSetState::dsEdit && dataSet->RecNo() - 1 == ARecordIndex;
}

Variant TcxTreeListDataModel::FieldValue(int ARecordIndex, int AFieldIndex) const
{
    TDataSet *dataSet = DataSet();
    if (IsPendingRow(ARecordIndex))
        return dataSet->Fields().Field(AFieldIndex)->Value();
    return dataSet->RowValue(ARecordIndex, AFieldIndex);
}

Variant TcxTreeListDataModel::Value(const TcxTreeListNode *ANode, const TcxTreeListColumn *AColumn) const
{
    const int column = ColumnOf(AColumn);
    if (!ANode || ANode->IsRoot() || column < 0 || !RowExists(ANode->RecordIndex()))
        return Variant();
    const int fieldIndex = FFieldIndexes.at(column);
    return fieldIndex >= 0 ? FieldValue(ANode->RecordIndex(), fieldIndex) : Variant();
}

QString TcxTreeListDataModel::Text(const TcxTreeListNode *ANode, const TcxTreeListColumn *AColumn) const
{
    const int column = ColumnOf(AColumn);
    if (!ANode || ANode->IsRoot() || column < 0 || !RowExists(ANode->RecordIndex()))
        return QString();
    const int fieldIndex = FFieldIndexes.at(column);
    if (fieldIndex < 0)
        return QString();
    TDataSet *dataSet = DataSet();
    if (IsPendingRow(ANode->RecordIndex()))
        return dataSet->Fields().Field(fieldIndex)->DisplayText();
    return dataSet->RowText(ANode->RecordIndex(), fieldIndex);
}

void TcxTreeListDataModel::SetNodeCheckState(TcxTreeListNode *ANode, Qt::CheckState AValue)
{
    if (!ANode || ANode->IsRoot() || ANode->CheckState() == AValue)
        return;
    ANode->FCheckState = static_cast<quint8>(AValue);
    const QString keyText = KeyText(ANode->KeyValue());
    if (!keyText.isEmpty())
        FCheckStates.insert(keyText, AValue);
    const QModelIndex index = IndexOfNode(ANode, FTreeList->TreeColumn());
    if (index.isValid())
        emit dataChanged(index, index, {Qt::CheckStateRole});
    emit NodeCheckChanged(ANode);
}

int TcxTreeListDataModel::rowCount(const QModelIndex &AParent) const
{
    if (AParent.column() > 0)
        return 0;
    const TcxTreeListNode *node = AParent.isValid() ? NodeOfIndex(AParent) : FSet.Root.get();
    return node ? node->Count() : 0;
}

int TcxTreeListDataModel::columnCount(const QModelIndex &AParent) const
{
    (void)AParent;
    return static_cast<int>(FColumns.size());
}

QModelIndex TcxTreeListDataModel::index(int ARow, int AColumn, const QModelIndex &AParent) const
{
    if (AColumn < 0 || AColumn >= FColumns.size() || AParent.column() > 0)
        return QModelIndex();
    const TcxTreeListNode *parent = AParent.isValid() ? NodeOfIndex(AParent) : FSet.Root.get();
    if (!parent || ARow < 0 || ARow >= parent->Count())
        return QModelIndex();
    return createIndex(ARow, AColumn, parent->Items(ARow));
}

QModelIndex TcxTreeListDataModel::parent(const QModelIndex &AIndex) const
{
    const TcxTreeListNode *node = NodeOfIndex(AIndex);
    if (!node || !node->Parent() || node->Parent()->IsRoot())
        return QModelIndex();
    return createIndex(node->Parent()->Index(), 0, node->Parent());
}

bool TcxTreeListDataModel::hasChildren(const QModelIndex &AParent) const
{
    return rowCount(AParent) > 0;
}

QVariant TcxTreeListDataModel::data(const QModelIndex &AIndex, int ARole) const
{
    const TcxTreeListNode *node = NodeOfIndex(AIndex);
    TcxTreeListColumn *column = ColumnAt(AIndex.column());
    if (!node || !column)
        return QVariant();
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        if (const TcxEditProperties *properties = column->Properties())
            return properties->DisplayText(Value(node, column));
        return Text(node, column);
    case Qt::DecorationRole:
        if (const TcxEditProperties *properties = column->Properties()) {
            const QIcon icon = properties->DisplayIcon(Value(node, column));
            if (!icon.isNull())
                return icon;
        }
        return QVariant();
    case Qt::EditRole:
        return Value(node, column);
    case Qt::CheckStateRole:
        if (FTreeList->CheckBoxes() && AIndex.column() == FTreeList->TreeColumn())
            return static_cast<int>(node->CheckState());
        return QVariant();
    default:
        return QVariant();
    }
}

bool TcxTreeListDataModel::setData(const QModelIndex &AIndex, const QVariant &AValue, int ARole)
{
    TcxTreeListNode *node = NodeOfIndex(AIndex);
    if (!node)
        return false;
    if (ARole == Qt::CheckStateRole) {
        if (!FTreeList->CheckBoxes() || AIndex.column() != FTreeList->TreeColumn())
            return false;
        SetNodeCheckState(node, static_cast<Qt::CheckState>(AValue.toInt()));
        return true;
    }
    if (ARole != Qt::EditRole || !(flags(AIndex) & Qt::ItemIsEditable))
        return false;
    TDataSet *dataSet = DataSet();
    const int fieldIndex = FFieldIndexes.at(AIndex.column());
    const int recordIndex = node->RecordIndex();
    try {
        if (dataSet->RecNo() - 1 != recordIndex)
            dataSet->SetRecNo(recordIndex + 1);
        dataSet->Edit();
        dataSet->Fields().Field(fieldIndex)->SetValue(AValue);
        dataSet->Post();
    } catch (const Exception &error) {
        // Nothing half-written stays: the row keeps its stored values.
        qCWarning(lcTreeListData) << FTreeList->objectName() << "could not store the value:" << error.Message();
        if (dataSet->State() == TDataSetState::dsEdit || dataSet->State() == TDataSetState::dsInsert) {
            FCancellingRefusedEdit = true;
            dataSet->Cancel();
            FCancellingRefusedEdit = false;
        }
        emit EditFailed(error.Message());
        return false;
    }
    return true;
}

QVariant TcxTreeListDataModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    TcxTreeListColumn *column = AOrientation == Qt::Horizontal ? ColumnAt(ASection) : nullptr;
    if (!column)
        return QVariant();
    if (ARole == Qt::DisplayRole)
        return column->Caption();
    return QVariant();
}

Qt::ItemFlags TcxTreeListDataModel::flags(const QModelIndex &AIndex) const
{
    const TcxTreeListNode *node = NodeOfIndex(AIndex);
    TcxTreeListColumn *column = ColumnAt(AIndex.column());
    if (!node || !column)
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The view then keeps no expanded state for leaves (a full expand would
    // otherwise keep one for every node).
    if (!node->HasChildren())
        result |= Qt::ItemNeverHasChildren;
    if (FTreeList->CheckBoxes() && AIndex.column() == FTreeList->TreeColumn())
        result |= Qt::ItemIsUserCheckable;
    TDataSet *dataSet = DataSet();
    const int fieldIndex = FFieldIndexes.at(AIndex.column());
    if (FTreeList->Editing() && !column->ReadOnly() && fieldIndex >= 0 && dataSet && dataSet->CanModify()
        && !dataSet->Fields().Field(fieldIndex)->ReadOnly())
        result |= Qt::ItemIsEditable;
    if (FTreeList->DragMode() == TcxDragMode::dmAutomatic)
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QStringList TcxTreeListDataModel::mimeTypes() const
{
    return {QString::fromLatin1(cxGridRecordKeysMimeType)};
}

QMimeData *TcxTreeListDataModel::mimeData(const QModelIndexList &AIndexes) const
{
    QList<const TcxTreeListNode *> nodes;
    for (const QModelIndex &index : AIndexes)
        if (const TcxTreeListNode *node = NodeOfIndex(index); node && !nodes.contains(node))
            nodes.append(node);
    std::sort(nodes.begin(), nodes.end(),
              [](const TcxTreeListNode *A, const TcxTreeListNode *B) { return A->RecordIndex() < B->RecordIndex(); });
    QStringList lines{FTreeList->objectName()};
    for (const TcxTreeListNode *node : nodes)
        lines.append(node->KeyValue().toString());
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(cxGridRecordKeysMimeType), lines.join(QLatin1Char('\n')).toUtf8());
    return mime;
}

void TcxTreeListDataModel::HeaderChanged()
{
    if (!FColumns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(FColumns.size()) - 1);
}

void TcxTreeListDataModel::NodeRowChanged(TcxTreeListNode *ANode)
{
    if (!ANode || FColumns.isEmpty())
        return;
    emit dataChanged(IndexOfNode(ANode, 0), IndexOfNode(ANode, static_cast<int>(FColumns.size()) - 1));
}

void TcxTreeListDataModel::DataSetChanged(TDataSet *ADataSet)
{
    (void)ADataSet;
    Rebuild();
}

void TcxTreeListDataModel::DataSetScrolled(TDataSet *ADataSet)
{
    (void)ADataSet;
    emit DataSetRowChanged(DataSetCurrentRecordIndex());
}

void TcxTreeListDataModel::RowChanged(TDataSet *ADataSet, int AIndex)
{
    TcxTreeListNode *node = NodeOfRecord(AIndex);
    // Only the values changed when the key, the parent and the sort cannot have moved the node.
    if (node && FTreeList->SortedColumnCount() == 0 && !FTreeList->HasOwnNodeOrder() && FKeyFieldIndex >= 0
        && KeyText(ADataSet->RowValue(AIndex, FKeyFieldIndex)) == KeyText(node->KeyValue())
        && ParentNodeOf(AIndex, node, FSet, RootKey()) == node->Parent()) {
        NodeRowChanged(node);
        return;
    }
    Rebuild();
}

void TcxTreeListDataModel::RecordChanged(TDataSet *ADataSet, TField *AField)
{
    (void)ADataSet;
    (void)AField;
    NodeRowChanged(NodeOfRecord(DataSetCurrentRecordIndex()));
}

void TcxTreeListDataModel::StateChanged(TDataSet *ADataSet)
{
    (void)ADataSet;
    if (!FCancellingRefusedEdit)
        NodeRowChanged(NodeOfRecord(DataSetCurrentRecordIndex()));
}

void TcxTreeListDataModel::ActiveChanged(TDataSet *ADataSet)
{
    (void)ADataSet;
    Rebuild();
}

void TcxTreeListDataModel::DataSourceDestroyed(TDataSource *ASource)
{
    if (ASource != FDataSource)
        return;
    FDataSource = nullptr;
    Rebuild();
}
