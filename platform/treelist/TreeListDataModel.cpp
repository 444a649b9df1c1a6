/*
 * Serves a data set's rows to a tree view as a Qt item model: each row is one node, placed under
 * the row whose key its parent field names. The nodes of one placing live in a TNodeSet, a single
 * block of nodes plus one array of child slices. The model observes its data source. Rebuild makes
 * a new placing and resets the view only when places differ, while inserted, removed, moved or
 * changed rows go through Restructure or KeepOrderOf, which keep the view's persistent indexes.
 * Keys are found through a sorted index of number keys and a hash of text keys. Repeated, missing
 * or circular parents mark a placing irregular, and StillPlaced and Restructure give up on it.
 */
#include "platform/treelist/TreeListDataModel.h"

#include "platform/core/Exception.h"
#include "platform/core/TextCollation.h"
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

// Nulls first, texts in the order of the language in use ignoring case, the
// rest as QVariant orders them.
int TreeListCompareValues(const Variant &A, const Variant &B)
{
    // Nulls are equal to each other and sort before any value.
    const bool aNull = A.isNull();
    const bool bNull = B.isNull();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    // One text side is enough to compare both sides as texts.
    if (A.typeId() == QMetaType::QString || B.typeId() == QMetaType::QString) {
        const int result = TTextCollation::Compare(A.toString(), B.toString());
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }
    // Values QVariant cannot order (unordered) count as equal.
    const QPartialOrdering order = QVariant::compare(A, B);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    return 0;
}

} // namespace

// The node set starts empty with its own root; nothing shows until a data source is set.
TcxTreeListDataModel::TcxTreeListDataModel(TcxTreeList *ATreeList)
    : QAbstractItemModel(ATreeList), FTreeList(ATreeList), FSet(ATreeList)
{
}

TcxTreeListDataModel::~TcxTreeListDataModel()
{
    // Only a data source still set is left; DataSourceDestroyed clears the pointer first.
    if (FDataSource)
        FDataSource->RemoveObserver(this);
}

// Gives the text under which check states are kept by key; empty for a null key.
QString TcxTreeListDataModel::KeyText(const Variant &AKey)
{
    if (AKey.isNull())
        return QString();
    // Integer keys of any width and their texts meet on one text.
    bool isNumber = false;
    const qlonglong number = AKey.toLongLong(&isNumber);
    // Doubles and texts keep their own text, so 2.5 stays "2.5" and "007" stays "007", while a
    // 16-bit or 64-bit 7 gives "7".
    if (isNumber && AKey.typeId() != QMetaType::Double && AKey.typeId() != QMetaType::QString)
        return QString::number(number);
    return AKey.toString();
}

// Reduces a key to a number or a text so that keys of different types meet: int and long long are
// numbers directly; any other value becomes a number only when its text round-trips.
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
    // A key with empty text is treated as a null key.
    if (text.isEmpty())
        return result;
    bool isNumber = false;
    const qint64 number = text.toLongLong(&isNumber);
    // "42" becomes number 42, but "042" stays text because QString::number(42) gives "42".
    if (isNumber && QString::number(number) == text) {
        result.Kind = TKeyRef::krNumber;
        result.Number = number;
        return result;
    }
    result.Kind = TKeyRef::krText;
    result.Text = text;
    return result;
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
    // Always rebuilt, also when the source is cleared, which empties the tree.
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
    // The placeholder is filled at once by rereading every column's field index.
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
    // Both lists are indexed by model column and must shrink together.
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
    // Fields exist only on an active data set; every index is -1 otherwise, as for an empty or
    // unknown name.
    const bool active = dataSet && dataSet->Active();
    auto indexOf = [&](const QString &AName) {
        TField *field = active && !AName.isEmpty() ? dataSet->FindField(AName) : nullptr;
        return field ? field->Index() : -1;
    };
    for (int i = 0; i < FColumns.size(); ++i)
        FFieldIndexes[i] = indexOf(FColumns.at(i)->FieldName());
    // The key and parent field indexes are reread with the columns, so a Rebuild after a field or
    // activity change sees both.
    FKeyFieldIndex = indexOf(FTreeList->KeyField());
    FParentFieldIndex = indexOf(FTreeList->ParentField());
}

// --- One placing of the rows

TcxTreeListDataModel::TNodeSet::TNodeSet(TcxTreeList *ATreeList) : Root(std::make_unique<TcxTreeListRootNode>(ATreeList))
{
    // An empty placing still has a block, so Nodes and Children are never null.
    Allocate(0);
}

// The nodes start right after a root pointer, so their alignment may not exceed the pointer's.
static_assert(alignof(TcxTreeListNode) <= alignof(TcxTreeListRootNode *),
              "the nodes follow their root's address in one block");
static_assert(sizeof(TcxTreeListNode) <= 28, "a node stays small");

void TcxTreeListDataModel::TNodeSet::Allocate(int ACount)
{
    Count = ACount;
    // One block: the root's address, then the nodes (which find their root there).
    const std::size_t nodes = static_cast<std::size_t>(std::max(ACount, 1));
    // At least one node's room even for no rows. Replacing Block frees the previous placing's
    // nodes.
    Block.reset(static_cast<char *>(::operator new(sizeof(TcxTreeListRootNode *) + nodes * sizeof(TcxTreeListNode))));
    // The root's address sits at the block's start, where every node of this block finds it.
    new (Block.get()) TcxTreeListRootNode *(Root.get());
    Nodes = reinterpret_cast<TcxTreeListNode *>(Block.get() + sizeof(TcxTreeListRootNode *));
    for (int row = 0; row < ACount; ++row)
        new (Nodes + row) TcxTreeListNode();
    // One slot per node, since every node is the child of exactly one parent.
    Children.reset(new int[nodes]);
    Root->FNodes = Nodes;
    Root->FChildren = Children.get();
    // A node's record index is its row in the data set; nodes never move within the block.
    for (int row = 0; row < ACount; ++row)
        Nodes[row].FRecordIndex = row;
}

// Clears the key kind first, so a node set again keeps no stale flag.
void TcxTreeListDataModel::TNodeSet::SetKey(TcxTreeListNode *ANode, const Variant &AKey)
{
    ANode->FFlags &= ~(TcxTreeListNode::nfNullKey | TcxTreeListNode::nfIntegerKey);
    if (AKey.isNull()) {
        ANode->FFlags |= TcxTreeListNode::nfNullKey;
    } else if (AKey.typeId() == QMetaType::Int) {
        ANode->FFlags |= TcxTreeListNode::nfIntegerKey;
        ANode->FKey = AKey.toInt();
    } else {
        Root->FOtherKeys.insert(ANode->FRecordIndex, AKey);
    }
}

TcxTreeListDataModel::TKeyRef TcxTreeListDataModel::TNodeSet::KeyOf(const TcxTreeListNode *ANode) const
{
    // The null flag is tested first, so a null key never reaches the map.
    if (ANode->FFlags & TcxTreeListNode::nfNullKey)
        return TKeyRef();
    if (ANode->FFlags & TcxTreeListNode::nfIntegerKey) {
        TKeyRef result;
        result.Kind = TKeyRef::krNumber;
        result.Number = ANode->FKey;
        return result;
    }
    return KeyRefOf(Root->FOtherKeys.value(ANode->FRecordIndex));
}

qint64 TcxTreeListDataModel::TNodeSet::OtherNumberOf(int ARow) const
{
    return KeyOf(&Nodes[ARow]).Number;
}

// Every number key goes into NumberIndex, sorted by number and then by row; text keys go into a
// hash. Each repeated key, text or number, counts one irregularity.
void TcxTreeListDataModel::TNodeSet::IndexKeys()
{
    NumberIndex.clear();
    NumberIndex.reserve(static_cast<std::size_t>(Count));
    TextKeys.clear();
    for (int row = 0; row < Count; ++row) {
        const TcxTreeListNode *node = &Nodes[row];
        if (node->FFlags & TcxTreeListNode::nfIntegerKey) {
            NumberIndex.push_back(row);
            continue;
        }
        if (node->FFlags & TcxTreeListNode::nfNullKey)
            continue;
        const TKeyRef key = KeyOf(node);
        if (key.Kind == TKeyRef::krNumber) {
            NumberIndex.push_back(row);
        } else if (key.Kind == TKeyRef::krText) {
            // A repeated key names the first of its rows as a parent.
            if (TextKeys.contains(key.Text))
                ++Irregular;
            else
                TextKeys.insert(key.Text, &Nodes[row]);
        }
    }
    const auto before = [this](int A, int B) {
        const qint64 a = NumberOf(A);
        const qint64 b = NumberOf(B);
        // The row breaks ties, so of rows sharing a number the lowest comes first and is the one
        // Find returns.
        return a < b || (a == b && A < B);
    };
    // Rows often come in the order of their keys.
    if (!std::is_sorted(NumberIndex.begin(), NumberIndex.end(), before))
        std::sort(NumberIndex.begin(), NumberIndex.end(), before);
    // Neighbouring equal numbers are duplicates: three rows keyed 5 add two.
    for (std::size_t i = 1; i < NumberIndex.size(); ++i)
        if (NumberOf(NumberIndex[i - 1]) == NumberOf(NumberIndex[i]))
            ++Irregular;
}

// Indexes a placing made by Restructure without sorting again. It returns false on any repeated
// key, so the caller can place the rows anew instead.
bool TcxTreeListDataModel::TNodeSet::IndexKeysFrom(const TNodeSet &AOld, const std::vector<int> &AOldToNew,
                                                   const std::vector<int> &ANewToOld)
{
    // The kept rows' keys keep their order; each new row's key goes to its
    // place, and one already there makes the placing irregular.
    NumberIndex.clear();
    NumberIndex.reserve(static_cast<std::size_t>(Count));
    // Kept rows carry their old order into the new row numbers; removed rows (mapped to -1) drop
    // out.
    for (int row : AOld.NumberIndex)
        if (const int to = AOldToNew[static_cast<std::size_t>(row)]; to >= 0)
            NumberIndex.push_back(to);
    TextKeys.clear();
    // The text hash is rebuilt from all non-integer keys, kept and new alike; one text seen twice
    // ends the attempt.
    for (auto it = Root->FOtherKeys.cbegin(); it != Root->FOtherKeys.cend(); ++it)
        if (const TKeyRef key = KeyRefOf(it.value()); key.Kind == TKeyRef::krText) {
            if (TextKeys.contains(key.Text))
                return false;
            TextKeys.insert(key.Text, &Nodes[it.key()]);
        }
    // Rows with an old row are already in NumberIndex; only new rows are inserted.
    for (int row = 0; row < Count; ++row) {
        if (ANewToOld[static_cast<std::size_t>(row)] >= 0)
            continue;
        const TKeyRef key = KeyOf(&Nodes[row]);
        if (key.Kind != TKeyRef::krNumber)
            continue;
        // Binary search on the number alone, valid because the index holds no duplicates here.
        const auto at = std::lower_bound(NumberIndex.begin(), NumberIndex.end(), key.Number,
                                         [this](int ARow, qint64 ANumber) { return NumberOf(ARow) < ANumber; });
        if (at != NumberIndex.end() && NumberOf(*at) == key.Number)
            return false;
        NumberIndex.insert(at, row);
    }
    return true;
}

// A null key finds nothing.
TcxTreeListNode *TcxTreeListDataModel::TNodeSet::Find(const TKeyRef &AKey) const
{
    if (AKey.Kind == TKeyRef::krText)
        return TextKeys.value(AKey.Text);
    if (AKey.Kind != TKeyRef::krNumber)
        return nullptr;
    const auto at = std::lower_bound(NumberIndex.begin(), NumberIndex.end(), AKey.Number,
                                     [this](int ARow, qint64 ANumber) { return NumberOf(ARow) < ANumber; });
    // Of several rows with one number, the lower_bound gives the lowest row.
    return at != NumberIndex.end() && NumberOf(*at) == AKey.Number ? &Nodes[*at] : nullptr;
}

// Compares two nodes' keys across placings. Two inline ints compare directly, two nulls are equal,
// and any other pair goes through KeyRefOf, so an inline 5 equals a stored long long 5.
bool TcxTreeListDataModel::SameKey(const TcxTreeListNode *A, const TNodeSet &ASetA, const TcxTreeListNode *B,
                                   const TNodeSet &ASetB)
{
    const quint8 kinds = TcxTreeListNode::nfNullKey | TcxTreeListNode::nfIntegerKey;
    if ((A->FFlags & B->FFlags & TcxTreeListNode::nfIntegerKey) != 0)
        return A->FKey == B->FKey;
    if ((A->FFlags & B->FFlags & TcxTreeListNode::nfNullKey) != 0)
        return true;
    const TKeyRef a = (A->FFlags & kinds) ? ASetA.KeyOf(A) : KeyRefOf(ASetA.Root->FOtherKeys.value(A->FRecordIndex));
    const TKeyRef b = (B->FFlags & kinds) ? ASetB.KeyOf(B) : KeyRefOf(ASetB.Root->FOtherKeys.value(B->FRecordIndex));
    return a.Kind == b.Kind && a.Number == b.Number && a.Text == b.Text;
}

// Lays the child slices out in one array: the root's children come first, then each node's slice
// in row order. Example: rows 0 and 1 top level, row 2 under 0: root slots 0–1, row 0 starts at 2
// with one child, rows 1 and 2 start at 3 with none.
void TcxTreeListDataModel::TNodeSet::LinkChildren()
{
    // Counts each parent's children; the counts start at zero in freshly allocated nodes.
    for (int row = 0; row < Count; ++row)
        ++Nodes[row].Parent()->FCount;
    int next = Root->FCount;
    Root->FFirstChild = 0;
    for (int row = 0; row < Count; ++row) {
        TcxTreeListNode &node = Nodes[row];
        node.FFirstChild = next;
        next += node.FCount;
    }
}

void TcxTreeListDataModel::TNodeSet::NumberChildren(TcxTreeListNode *AParent)
{
    // Each child's index becomes its place in its parent's slice, which replaces any cursor left
    // in FIndex.
    for (int i = 0; i < AParent->FCount; ++i)
        Nodes[Children[AParent->FFirstChild + i]].FIndex = i;
}

// --- Placing the rows

bool TcxTreeListDataModel::StillPlaced() const
{
    // Tells whether the present placing still fits the data set exactly: the same row count, the
    // same key in every row, every parent still named, and siblings still in order. Rebuild then
    // only repaints. An irregular placing never passes.
    TDataSet *dataSet = DataSet();
    const int count = dataSet && dataSet->Active() ? dataSet->RecordCount() : 0;
    // Rows without a key field cannot keep a placing; no rows with no nodes does pass.
    if (count != FSet.Count || FSet.Irregular > 0 || (count > 0 && FKeyFieldIndex < 0))
        return false;
    const TKeyRef rootKey = RootKey();
    for (int row = 0; row < count; ++row) {
        const TcxTreeListNode *node = &FSet.Nodes[row];
        const Variant value = FieldValue(row, FKeyFieldIndex);
        // A fast path for inline int keys; any other pair compares as TKeyRef.
        if ((node->FFlags & TcxTreeListNode::nfIntegerKey) && value.typeId() == QMetaType::Int) {
            if (value.toInt() != node->FKey)
                return false;
        } else {
            const TKeyRef now = KeyRefOf(value);
            const TKeyRef kept = FSet.KeyOf(node);
            if (now.Kind != kept.Kind || now.Number != kept.Number || now.Text != kept.Text)
                return false;
        }
    }
    // Parents after every key is known to be the same: each row still names
    // its parent's key (with no irregular row, a top-level row names none or
    // the root value).
    for (int row = 0; FParentFieldIndex >= 0 && row < count; ++row) {
        const TcxTreeListNode *parent = FSet.Nodes[row].Parent();
        const Variant value = FieldValue(row, FParentFieldIndex);
        if (!parent->IsRoot() && (parent->FFlags & TcxTreeListNode::nfIntegerKey)
            && value.typeId() == QMetaType::Int) {
            if (value.toInt() != parent->FKey)
                return false;
            continue;
        }
        const TKeyRef named = KeyRefOf(value);
        const TKeyRef expected = parent->IsRoot() ? TKeyRef() : FSet.KeyOf(parent);
        // Top level means no parent named or the root value named; a top-level node must still
        // name one of these, and a child must name neither but its parent's key.
        const bool topLevel = named.Kind == TKeyRef::krNull
                              || (named.Kind == rootKey.Kind && named.Number == rootKey.Number
                                  && named.Text == rootKey.Text);
        if (parent->IsRoot() ? !topLevel
                             : topLevel || named.Kind != expected.Kind || named.Number != expected.Number
                                   || named.Text != expected.Text)
            return false;
    }
    const auto inOrder = [this](const TcxTreeListNode *AParent) {
        for (int i = 1; i < AParent->FCount; ++i)
            if (!NodeBeforeInPlace(FSet.Child(AParent, i - 1), FSet.Child(AParent, i)))
                return false;
        return true;
    };
    // The root is checked first; parents with fewer than two children cannot be out of order.
    if (!inOrder(FSet.Root.get()))
        return false;
    for (int row = 0; row < count; ++row)
        if (FSet.Nodes[row].FCount > 1 && !inOrder(&FSet.Nodes[row]))
            return false;
    return true;
}

void TcxTreeListDataModel::Rebuild()
{
    // Keeps RowChanged and Restructure from acting while the rows are being placed; cleared before
    // DataSetRowChanged is emitted.
    FRebuilding = true;
    ReadFieldIndexes();
    // Nothing moved (say, a new row only begun, or a change undone): the
    // rows are only painted again, without placing them all anew.
    if (StillPlaced()) {
        // The range covers only the top-level rows across all columns. It is skipped during the
        // cancel of a refused value, so the open editor keeps its text.
        if (!FCancellingRefusedEdit && !FColumns.isEmpty() && FSet.Root->HasChildren())
            emit dataChanged(index(0, 0), index(FSet.Root->Count() - 1, static_cast<int>(FColumns.size()) - 1));
        FRebuilding = false;
        emit DataSetRowChanged(DataSetCurrentRecordIndex());
        return;
    }
    // The new placing is built aside; if it proves the same, it is dropped and the old nodes, with
    // the view's indexes to them, stay in use.
    TNodeSet set(FTreeList);
    BuildNodes(set);
    if (SamePlaces(set)) {
        // After a refused value the stored values show as before; the open
        // editor keeps what the user typed.
        if (!FCancellingRefusedEdit && !FColumns.isEmpty() && FSet.Root->HasChildren())
            emit dataChanged(index(0, 0), index(FSet.Root->Count() - 1, static_cast<int>(FColumns.size()) - 1));
    } else {
        // Only a real change resets the view; swapping between begin and end keeps the model
        // consistent for it.
        beginResetModel();
        std::swap(FSet, set);
        endResetModel();
    }
    FRebuilding = false;
    // Emitted on every path, so the focus follows the current row after any rebuild.
    emit DataSetRowChanged(DataSetCurrentRecordIndex());
}

// Same places means each record has the same sibling index, the same parent record and the same
// key; any count change fails at once.
bool TcxTreeListDataModel::SamePlaces(const TNodeSet &ASet) const
{
    if (ASet.Count != FSet.Count)
        return false;
    for (int i = 0; i < ASet.Count; ++i) {
        const TcxTreeListNode *now = &FSet.Nodes[i];
        const TcxTreeListNode *next = &ASet.Nodes[i];
        if (now->Index() != next->Index() || now->Parent()->RecordIndex() != next->Parent()->RecordIndex()
            || !SameKey(now, FSet, next, ASet))
            return false;
    }
    return true;
}

TcxTreeListDataModel::TKeyRef TcxTreeListDataModel::RootKey() const
{
    return KeyRefOf(FTreeList->RootValue());
}

// Finds the node a row's parent field names in the given placing. A null parent or one equal to
// the root value gives the root. An unknown key, or a row naming itself, gives the root too but
// sets AMissing.
TcxTreeListNode *TcxTreeListDataModel::ParentNodeOf(int ARecordIndex, TcxTreeListNode *ANode, const TNodeSet &ASet,
                                                    const TKeyRef &ARootKey, bool *AMissing) const
{
    if (AMissing)
        *AMissing = false;
    // With no parent field every row is top level, without being missing.
    if (FParentFieldIndex < 0)
        return ASet.Root.get();
    const TKeyRef parentKey = KeyRefOf(FieldValue(ARecordIndex, FParentFieldIndex));
    if (parentKey.Kind == TKeyRef::krNull
        || (parentKey.Kind == ARootKey.Kind && parentKey.Number == ARootKey.Number && parentKey.Text == ARootKey.Text))
        return ASet.Root.get();
    TcxTreeListNode *parent = ASet.Find(parentKey);
    if (parent && parent != ANode)
        return parent;
    if (AMissing)
        *AMissing = true;
    return ASet.Root.get();
}

// Places all rows anew: keys, key index, parents, circle breaking, child slices, then sorting.
// Each repeated key, missing parent and broken circle raises Irregular.
void TcxTreeListDataModel::BuildNodes(TNodeSet &ASet) const
{
    TDataSet *dataSet = DataSet();
    const int count = dataSet && dataSet->Active() ? dataSet->RecordCount() : 0;
    ASet.Allocate(count);
    // Check states are looked up only when some were ever set; all nodes otherwise keep the
    // default state.
    const bool checks = !FCheckStates.isEmpty();
    if (FKeyFieldIndex >= 0)
        for (int row = 0; row < count; ++row) {
            TcxTreeListNode *node = &ASet.Nodes[row];
            ASet.SetKey(node, FieldValue(row, FKeyFieldIndex));
            if (checks && !(node->FFlags & TcxTreeListNode::nfNullKey))
                node->FCheckState = static_cast<quint8>(
                    FCheckStates.value(KeyText(FieldValue(row, FKeyFieldIndex)), Qt::Unchecked));
        }
    // The key index must exist before any parent is looked up.
    ASet.IndexKeys();
    const TKeyRef rootKey = RootKey();
    for (int row = 0; row < count; ++row) {
        bool missing = false;
        ASet.Nodes[row].SetParent(ParentNodeOf(row, &ASet.Nodes[row], ASet, rootKey, &missing));
        if (missing)
            ++ASet.Irregular;
    }
    // Parents that run in a circle: the node where the walk meets its own
    // path again goes to the top, so that every row stays reachable.
    std::vector<int> stamp(static_cast<std::size_t>(count), -1);
    // stamp holds the walk that last passed a row; done marks rows whose way to the root is
    // settled, so each walk stops on them. Example: row 0 names row 1 and row 1 names row 0; walk
    // 0 stamps 0 and 1, meets 0 again and puts 0 at the top, leaving 1 under 0.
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
                node->SetParent(ASet.Root.get());
                ++ASet.Irregular;
                break;
            }
            stamp[at] = i;
            path.push_back(node->FRecordIndex);
            node = node->Parent();
        }
        for (int row : path)
            done[static_cast<std::size_t>(row)] = 1;
    }
    // The children in slices of one array, in the data set's order.
    ASet.LinkChildren();
    // FIndex serves as a fill cursor here; NumberChildren later overwrites it. Filling in row
    // order keeps the data set's order within every slice.
    for (int row = 0; row < count; ++row) {
        TcxTreeListNode *parent = ASet.Nodes[row].Parent();
        ASet.Children[parent->FFirstChild + parent->FIndex++] = row;
    }
    SortChildren(ASet);
}

// Strict less for siblings: with no sorted column only a subclass's own order can separate two
// nodes, otherwise none is less.
bool TcxTreeListDataModel::NodeLess(const TcxTreeListNode *A, const TcxTreeListNode *B) const
{
    const int sortCount = FTreeList->SortedColumnCount();
    if (sortCount == 0)
        return FTreeList->HasOwnNodeOrder() && FTreeList->NodeBefore(A, B);
    // Sorted columns are compared in sort order; the first unequal one decides, reversed for a
    // descending column. Nodes equal in all columns are not less.
    for (int i = 0; i < sortCount; ++i) {
        TcxTreeListColumn *column = FTreeList->SortedColumns(i);
        const int result = TreeListCompareValues(Value(A, column), Value(B, column));
        if (result != 0)
            return column->SortOrder() == TcxDataSortOrder::soDescending ? result > 0 : result < 0;
    }
    return false;
}

bool TcxTreeListDataModel::NodeBeforeInPlace(const TcxTreeListNode *A, const TcxTreeListNode *B) const
{
    // Siblings that compare equal keep the data set's order (the sort is stable).
    if (NodeLess(A, B))
        return true;
    // A total order: equal siblings fall back to the record index, so row 3 goes before row 8 when
    // their values tie.
    return !NodeLess(B, A) && A->FRecordIndex < B->FRecordIndex;
}

void TcxTreeListDataModel::SortChildren(TNodeSet &ASet) const
{
    // With neither a sort nor an own order, the slices keep the data set's order and are only
    // numbered.
    const bool ordered = FTreeList->SortedColumnCount() > 0 || FTreeList->HasOwnNodeOrder();
    const auto sortAndNumber = [&](TcxTreeListNode *AParent) {
        int *first = ASet.Children.get() + AParent->FFirstChild;
        const auto less = [&](int A, int B) { return NodeLess(&ASet.Nodes[A], &ASet.Nodes[B]); };
        // Rows often come in the order the tree wants (a list sorted by its order field).
        if (ordered && AParent->FCount > 1 && !std::is_sorted(first, first + AParent->FCount, less))
            std::stable_sort(first, first + AParent->FCount, less);
        ASet.NumberChildren(AParent);
    };
    sortAndNumber(ASet.Root.get());
    // The root's FIndex was used as the fill cursor and is reset here.
    ASet.Root->FIndex = 0;
    for (int row = 0; row < ASet.Count; ++row)
        if (ASet.Nodes[row].FCount > 0)
            sortAndNumber(&ASet.Nodes[row]);
}

// Moves one node within its siblings after its values changed, telling the view through
// beginMoveRows; false when it already sits in order.
bool TcxTreeListDataModel::KeepOrderOf(TcxTreeListNode *ANode)
{
    TcxTreeListNode *parent = ANode->Parent();
    const int from = ANode->FIndex;
    const int count = parent->FCount;
    int *siblings = FSet.Children.get() + parent->FFirstChild;
    const auto sibling = [&](int AIndex) { return &FSet.Nodes[siblings[AIndex]]; };
    // Still after its left neighbour and before its right one: nothing moves.
    if ((from == 0 || NodeBeforeInPlace(sibling(from - 1), ANode))
        && (from == count - 1 || NodeBeforeInPlace(ANode, sibling(from + 1))))
        return false;
    // Its place among the others (numbered without it).
    const auto other = [&](int AIndex) { return sibling(AIndex < from ? AIndex : AIndex + 1); };
    int low = 0;
    int high = count - 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (NodeBeforeInPlace(other(middle), ANode))
            low = middle + 1;
        else
            high = middle;
    }
    const int to = low;
    if (to == from)
        return false;
    const QModelIndex parentIndex = parent->IsRoot() ? QModelIndex() : IndexOfNode(parent);
    // Qt wants the destination in terms of the list before the move, so moving down passes to + 1:
    // moving b from 1 to 3 passes 4.
    beginMoveRows(parentIndex, from, from, parentIndex, to > from ? to + 1 : to);
    // Rotating only the range between the two places shifts the siblings in between by one, and
    // the renumbering below covers just that range.
    if (to > from)
        std::rotate(siblings + from, siblings + from + 1, siblings + to + 1);
    else
        std::rotate(siblings + to, siblings + from, siblings + from + 1);
    for (int i = std::min(from, to); i <= std::max(from, to); ++i)
        sibling(i)->FIndex = i;
    endMoveRows();
    return true;
}

// Updates the placing for a known row change without resetting the view. AOldToNew maps each old
// row to its new row or -1 for a gone row; APlaced lists new rows whose parent and place must be
// found again. False leaves everything as it was, and the caller rebuilds.
bool TcxTreeListDataModel::Restructure(int ANewCount, const std::function<int(int)> &AOldToNew,
                                       const QList<int> &APlaced)
{
    TDataSet *dataSet = DataSet();
    // Gives up during a rebuild, without a key field, on an empty or irregular placing, or when
    // the counts do not match the data set.
    if (FRebuilding || !dataSet || !dataSet->Active() || dataSet->RecordCount() != ANewCount || FKeyFieldIndex < 0
        || FSet.Count == 0 || FSet.Irregular > 0)
        return false;
    const auto newCount = static_cast<std::size_t>(ANewCount);
    std::vector<int> newToOld(newCount, -1);
    std::vector<int> oldToNew(static_cast<std::size_t>(FSet.Count));
    for (int row = 0; row < FSet.Count; ++row) {
        const int to = AOldToNew(row);
        // A mapping beyond the new count cannot be applied.
        if (to >= ANewCount)
            return false;
        oldToNew[static_cast<std::size_t>(row)] = to;
        if (to >= 0)
            newToOld[static_cast<std::size_t>(to)] = row;
    }
    // A gone row takes its children with it, or the rows are placed anew.
    for (int row = 0; row < FSet.Count; ++row)
        if (oldToNew[static_cast<std::size_t>(row)] < 0)
            for (int i = 0; i < FSet.Nodes[row].FCount; ++i)
                if (oldToNew[static_cast<std::size_t>(FSet.Child(&FSet.Nodes[row], i)->FRecordIndex)] >= 0)
                    return false;
    std::vector<char> placed(newCount, 0);
    for (int row : APlaced) {
        if (row < 0 || row >= ANewCount)
            return false;
        placed[static_cast<std::size_t>(row)] = 1;
    }
    // Every new row without an old one must be among the placed rows.
    for (std::size_t row = 0; row < newCount; ++row)
        if (newToOld[row] < 0 && !placed[row])
            return false;

    TNodeSet set(FTreeList);
    set.Allocate(ANewCount);
    const bool checks = !FCheckStates.isEmpty();
    for (int row = 0; row < ANewCount; ++row) {
        TcxTreeListNode *node = &set.Nodes[row];
        const int old = newToOld[static_cast<std::size_t>(row)];
        // Kept rows take their key, key kind and check state from the old node; only placed rows
        // are checked against the data set again.
        if (old >= 0) {
            const TcxTreeListNode &was = FSet.Nodes[old];
            node->FFlags = was.FFlags;
            node->FKey = was.FKey;
            if (!(was.FFlags & (TcxTreeListNode::nfNullKey | TcxTreeListNode::nfIntegerKey)))
                set.Root->FOtherKeys.insert(row, FSet.Root->FOtherKeys.value(old));
            node->FCheckState = was.FCheckState;
            if (placed[static_cast<std::size_t>(row)]) {
                const TKeyRef now = KeyRefOf(FieldValue(row, FKeyFieldIndex));
                const TKeyRef kept = set.KeyOf(node);
                // A placed row whose key changed would leave the key index out of date.
                if (now.Kind != kept.Kind || now.Number != kept.Number || now.Text != kept.Text)
                    return false;
            }
        } else {
            set.SetKey(node, FieldValue(row, FKeyFieldIndex));
            if (checks && !(node->FFlags & TcxTreeListNode::nfNullKey))
                node->FCheckState =
                    static_cast<quint8>(FCheckStates.value(KeyText(FieldValue(row, FKeyFieldIndex)), Qt::Unchecked));
        }
    }
    if (!set.IndexKeysFrom(FSet, oldToNew, newToOld))
        return false;
    const TKeyRef rootKey = RootKey();
    for (int row = 0; row < ANewCount; ++row) {
        TcxTreeListNode *node = &set.Nodes[row];
        const int old = newToOld[static_cast<std::size_t>(row)];
        if (old >= 0 && !placed[static_cast<std::size_t>(row)]) {
            const TcxTreeListNode *parent = FSet.Nodes[old].Parent();
            // A kept, unplaced row keeps its old parent, renumbered; FParent holds a row number,
            // -1 for the root.
            node->FParent = parent->IsRoot() ? -1 : oldToNew[static_cast<std::size_t>(parent->FRecordIndex)];
            continue;
        }
        bool missing = false;
        // A placed row's parent is looked up in the new placing; a missing parent makes the
        // placing irregular, so the whole update gives up.
        node->SetParent(ParentNodeOf(row, node, set, rootKey, &missing));
        if (missing)
            return false;
    }
    // A placed row under its own descendant would close a circle.
    for (int row : APlaced) {
        const TcxTreeListNode *node = &set.Nodes[row];
        int steps = 0;
        // Walking up from a placed row must reach the root: meeting the row closes a circle, and
        // more steps than rows mean a circle elsewhere.
        for (const TcxTreeListNode *up = node->Parent(); !up->IsRoot(); up = up->Parent())
            if (up == node || ++steps > ANewCount)
                return false;
    }

    // The children in slices: the kept rows in their former order, the
    // placed ones put where the order wants them.
    set.LinkChildren();
    // Kept children are copied in their former order, which is still sorted, because the mappings
    // used here never swap two kept rows. FIndex again serves as each parent's fill cursor.
    const auto keptChildren = [&](const TcxTreeListNode *AOldParent, TcxTreeListNode *ANewParent) {
        for (int i = 0; i < AOldParent->FCount; ++i) {
            const int to = oldToNew[static_cast<std::size_t>(FSet.Child(AOldParent, i)->FRecordIndex)];
            if (to >= 0 && !placed[static_cast<std::size_t>(to)])
                set.Children[ANewParent->FFirstChild + ANewParent->FIndex++] = to;
        }
    };
    keptChildren(FSet.Root.get(), set.Root.get());
    for (int row = 0; row < FSet.Count; ++row) {
        const int to = oldToNew[static_cast<std::size_t>(row)];
        if (FSet.Nodes[row].FCount > 0 && to >= 0)
            keptChildren(&FSet.Nodes[row], &set.Nodes[to]);
    }
    // Each placed row is inserted into its parent's sorted slice at the first sibling not before
    // it; the slots after filled are free because LinkChildren counted the placed rows.
    for (int row = 0; row < ANewCount; ++row) {
        if (!placed[static_cast<std::size_t>(row)])
            continue;
        TcxTreeListNode *node = &set.Nodes[row];
        TcxTreeListNode *parent = node->Parent();
        int *siblings = set.Children.get() + parent->FFirstChild;
        const int filled = parent->FIndex;
        const int at = static_cast<int>(
            std::partition_point(siblings, siblings + filled,
                                 [&](int ASibling) { return NodeBeforeInPlace(&set.Nodes[ASibling], node); })
            - siblings);
        std::move_backward(siblings + at, siblings + filled, siblings + filled + 1);
        siblings[at] = row;
        ++parent->FIndex;
    }
    set.NumberChildren(set.Root.get());
    set.Root->FIndex = 0;
    for (int row = 0; row < ANewCount; ++row)
        if (set.Nodes[row].FCount > 0)
            set.NumberChildren(&set.Nodes[row]);

    // The view's indexes (expanded nodes, selection, focus) follow their nodes.
    FRebuilding = true;
    // The persistent list is read only after layoutAboutToBeChanged, as Qt requires. Each index is
    // moved to its node's new row and column; an index to a gone row becomes invalid.
    emit layoutAboutToBeChanged();
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from) {
        const TcxTreeListNode *node = NodeOfIndex(index);
        const int row = node && !node->IsRoot() ? oldToNew[static_cast<std::size_t>(node->FRecordIndex)] : -1;
        to.append(row >= 0 ? createIndex(set.Nodes[row].FIndex, index.column(), &set.Nodes[row]) : QModelIndex());
    }
    changePersistentIndexList(from, to);
    std::swap(FSet, set);
    emit layoutChanged();
    FRebuilding = false;
    emit DataSetRowChanged(DataSetCurrentRecordIndex());
    return true;
}

// Inserted rows are placed anew; later rows shift. Example: two rows inserted at 3 among 10: old
// row 5 becomes 7, and rows 3 and 4 are placed.
void TcxTreeListDataModel::RowsInserted(TDataSet *ADataSet, int AIndex, int ACount)
{
    QList<int> placed;
    for (int i = 0; i < ACount; ++i)
        placed.append(AIndex + i);
    if (!Restructure(FSet.Count + ACount, [&](int ARow) { return ARow < AIndex ? ARow : ARow + ACount; }, placed))
        DataSetChanged(ADataSet);
}

// Removed rows map to -1 and later rows shift down: removing 2 at 3 maps old row 6 to 4.
void TcxTreeListDataModel::RowsRemoved(TDataSet *ADataSet, int AIndex, int ACount)
{
    const auto oldToNew = [&](int ARow) { return ARow < AIndex ? ARow : ARow < AIndex + ACount ? -1 : ARow - ACount; };
    if (!Restructure(FSet.Count - ACount, oldToNew, {}))
        DataSetChanged(ADataSet);
}

void TcxTreeListDataModel::RowMoved(TDataSet *ADataSet, int AFrom, int ATo)
{
    // Only the moved row is placed; the rows it passed shift by one toward its old place. Example:
    // from 2 to 5 maps rows 3–5 to 2–4.
    const auto oldToNew = [&](int ARow) {
        if (ARow == AFrom)
            return ATo;
        if (AFrom < ATo && ARow > AFrom && ARow <= ATo)
            return ARow - 1;
        if (ATo < AFrom && ARow >= ATo && ARow < AFrom)
            return ARow + 1;
        return ARow;
    };
    if (!Restructure(FSet.Count, oldToNew, {ATo}))
        DataSetChanged(ADataSet);
}

TcxTreeListNode *TcxTreeListDataModel::NodeOfRecord(int ARecordIndex) const
{
    // Record index and node index are the same in every placing.
    return ARecordIndex >= 0 && ARecordIndex < FSet.Count ? &FSet.Nodes[ARecordIndex] : nullptr;
}

TcxTreeListNode *TcxTreeListDataModel::FindNodeByKey(const Variant &AKey) const
{
    // Through KeyRefOf, so 5, a long long 5 and "5" find the same node.
    return FSet.Find(KeyRefOf(AKey));
}

TcxTreeListNode *TcxTreeListDataModel::NodeOfIndex(const QModelIndex &AIndex) const
{
    // Indexes of other models give nullptr, as does an invalid index.
    return AIndex.isValid() && AIndex.model() == this ? static_cast<TcxTreeListNode *>(AIndex.internalPointer())
                                                      : nullptr;
}

QModelIndex TcxTreeListDataModel::IndexOfNode(const TcxTreeListNode *ANode, int AColumn) const
{
    // Only a node of the present placing has an index.
    const TcxTreeListNode *nodes = FSet.Nodes;
    // Only addresses inside the present block count, so a node of a dropped placing (or the root)
    // gets no index.
    if (!ANode || ANode < nodes || ANode >= nodes + FSet.Count || AColumn < 0 || AColumn >= FColumns.size())
        return QModelIndex();
    return createIndex(ANode->Index(), AColumn, const_cast<TcxTreeListNode *>(ANode));
}

int TcxTreeListDataModel::DataSetCurrentRecordIndex() const
{
    TDataSet *dataSet = DataSet();
    // -1 while no row is current: inactive, empty, or a new row being inserted. RecNo counts from
    // 1.
    if (!dataSet || !dataSet->Active() || dataSet->State() == TDataSetState::dsInsert || dataSet->IsEmpty())
        return -1;
    return dataSet->RecNo() - 1;
}

bool TcxTreeListDataModel::RowExists(int ARecordIndex) const
{
    // Asked also while a new placing is made, before it replaces the nodes.
    TDataSet *dataSet = DataSet();
    // Asks the data set, not the nodes, because a new placing may have more rows than the present
    // one.
    return dataSet && dataSet->Active() && ARecordIndex >= 0 && ARecordIndex < dataSet->RecordCount();
}

bool TcxTreeListDataModel::IsPendingRow(int ARecordIndex) const
{
    TDataSet *dataSet = DataSet();
    // The row being edited shows its unposted values from the field buffer.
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
    // An unbound column shows a null value.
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
    // The edited row's text comes from the field buffer, like its value.
    if (IsPendingRow(ANode->RecordIndex()))
        return dataSet->Fields().Field(fieldIndex)->DisplayText();
    return dataSet->RowText(ANode->RecordIndex(), fieldIndex);
}

void TcxTreeListDataModel::SetNodeCheckState(TcxTreeListNode *ANode, Qt::CheckState AValue)
{
    if (!ANode || ANode->IsRoot() || ANode->CheckState() == AValue)
        return;
    // The node changes at once; the map keeps the state for later placings.
    ANode->FCheckState = static_cast<quint8>(AValue);
    const QString keyText = KeyText(ANode->KeyValue());
    // A node with an empty key text keeps its state only in this placing.
    if (!keyText.isEmpty())
        FCheckStates.insert(keyText, AValue);
    // Only the tree column shows the check box, so only its cell is repainted.
    const QModelIndex index = IndexOfNode(ANode, FTreeList->TreeColumn());
    if (index.isValid())
        emit dataChanged(index, index, {Qt::CheckStateRole});
    emit NodeCheckChanged(ANode);
}

int TcxTreeListDataModel::rowCount(const QModelIndex &AParent) const
{
    // Following Qt's tree convention, only column 0 has children.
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
    return createIndex(ARow, AColumn, FSet.Child(parent, ARow));
}

QModelIndex TcxTreeListDataModel::parent(const QModelIndex &AIndex) const
{
    const TcxTreeListNode *node = NodeOfIndex(AIndex);
    // Top-level nodes have the invalid index as parent; a parent's index is always built in column
    // 0.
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
        // The check box exists only in the tree column and only while check boxes are on.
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
    // Editing goes only through cells flags() marks editable, which also guarantees a bound field.
    if (ARole != Qt::EditRole || !(flags(AIndex) & Qt::ItemIsEditable))
        return false;
    TDataSet *dataSet = DataSet();
    const int fieldIndex = FFieldIndexes.at(AIndex.column());
    const int recordIndex = node->RecordIndex();
    try {
        // The data set moves to the node's row first (RecNo counts from 1), then edits, sets and
        // posts.
        if (dataSet->RecNo() - 1 != recordIndex)
            dataSet->SetRecNo(recordIndex + 1);
        dataSet->Edit();
        dataSet->Fields().Field(fieldIndex)->SetValue(AValue);
        dataSet->Post();
    } catch (const Exception &error) {
        // Nothing half-written stays: the row keeps its stored values.
        qCWarning(lcTreeListData) << FTreeList->objectName() << "could not store the value:" << error.Message();
        // The cancel runs with FCancellingRefusedEdit set, so the Rebuild and StateChanged it
        // causes do not repaint over the open editor.
        if (dataSet->State() == TDataSetState::dsEdit || dataSet->State() == TDataSetState::dsInsert) {
            FCancellingRefusedEdit = true;
            dataSet->Cancel();
            FCancellingRefusedEdit = false;
        }
        // The view hears why; false keeps Qt from taking the value as stored.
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
    // Every condition must hold: editing allowed, column writable, field bound, data set
    // modifiable, field writable.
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
    // Cells of one node in several columns give the node once.
    for (const QModelIndex &index : AIndexes)
        if (const TcxTreeListNode *node = NodeOfIndex(index); node && !nodes.contains(node))
            nodes.append(node);
    std::sort(nodes.begin(), nodes.end(),
              [](const TcxTreeListNode *A, const TcxTreeListNode *B) { return A->RecordIndex() < B->RecordIndex(); });
    // The first line names the tree list; each line after it holds one node's key, in record
    // order. The caller takes the mime data.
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
    // The whole row, across all columns, is repainted.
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
    // A scroll only moves the focus; the nodes stay.
    emit DataSetRowChanged(DataSetCurrentRecordIndex());
}

void TcxTreeListDataModel::RowChanged(TDataSet *ADataSet, int AIndex)
{
    TcxTreeListNode *node = NodeOfRecord(AIndex);
    // With its key and parent kept, the node at most moves among its
    // siblings; the other rows stay where they are.
    if (node && FKeyFieldIndex >= 0 && !FRebuilding) {
        const TKeyRef key = KeyRefOf(ADataSet->RowValue(AIndex, FKeyFieldIndex));
        const TKeyRef kept = FSet.KeyOf(node);
        if (key.Kind == kept.Kind && key.Number == kept.Number && key.Text == kept.Text
            && ParentNodeOf(AIndex, node, FSet, RootKey()) == node->Parent()) {
            const bool moved = KeepOrderOf(node);
            NodeRowChanged(node);
            // Only a move changes the focused node's index, so only then is the current row
            // reported again.
            if (moved)
                emit DataSetRowChanged(DataSetCurrentRecordIndex());
            return;
        }
        // Under another parent.
        if (Restructure(FSet.Count, [](int ARow) { return ARow; }, {AIndex}))
            return;
    }
    // Any other case, including a row without a node, places all rows anew.
    Rebuild();
}

void TcxTreeListDataModel::RecordChanged(TDataSet *ADataSet, TField *AField)
{
    (void)ADataSet;
    (void)AField;
    // Field edits are in the current row's buffer, which FieldValue and Text read.
    NodeRowChanged(NodeOfRecord(DataSetCurrentRecordIndex()));
}

void TcxTreeListDataModel::StateChanged(TDataSet *ADataSet)
{
    (void)ADataSet;
    // Skipped while a refused value is cancelled, so the open editor keeps its text.
    if (!FCancellingRefusedEdit)
        NodeRowChanged(NodeOfRecord(DataSetCurrentRecordIndex()));
}

void TcxTreeListDataModel::ActiveChanged(TDataSet *ADataSet)
{
    (void)ADataSet;
    // Activity changes the fields, and Rebuild rereads their indexes.
    Rebuild();
}

void TcxTreeListDataModel::DataSourceDestroyed(TDataSource *ASource)
{
    if (ASource != FDataSource)
        return;
    // The dying source is forgotten without removing the observer from it; the rebuild then
    // empties the tree.
    FDataSource = nullptr;
    Rebuild();
}
