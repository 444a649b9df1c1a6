#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/DataSetObserver.h"
#include "platform/treelist/TreeListNode.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QList>

#include <functional>
#include <memory>
#include <vector>

class TcxTreeList;
class TcxTreeListColumn;
class TcxTreeListNode;
class TDataSet;
class TDataSource;

// The nodes of a data-aware tree list: one node per visible row of the data
// set behind the tree list's data source, placed under the row whose key
// (the key field's value) its parent field names. A node keeps only its row
// index, its key, its parent and its place; cells are read from the data set
// when the view asks for them. A row whose parent is null, the tree list's
// root value, missing or itself (or whose parents run in a circle) stands at
// the top, so that no row is ever hidden. Siblings keep the data set's order,
// or the order of the tree list's sorted columns, or its own order. A node
// takes 28 bytes and the view's expanded state is kept only for nodes with
// children, so that a tree of a large data set costs little beside the data
// set. A column per column of the
// tree list, in the order they were made (the header shows their positions).
class TcxTreeListDataModel : public QAbstractItemModel, private IDataSetObserver
{
    Q_OBJECT

public:
    explicit TcxTreeListDataModel(TcxTreeList *ATreeList);
    ~TcxTreeListDataModel() override;

    TDataSource *DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource *AValue);
    TDataSet *DataSet() const;

    void ColumnAdded(TcxTreeListColumn *AColumn);
    void ColumnRemoved(TcxTreeListColumn *AColumn);
    int ColumnOf(const TcxTreeListColumn *AColumn) const { return static_cast<int>(FColumns.indexOf(AColumn)); }
    TcxTreeListColumn *ColumnAt(int AColumn) const;
    // Field bindings, the key or parent field, the root value or the sort
    // changed: read the fields again and place every node anew. When every
    // row keeps its place the nodes stay (open editors, the selection and
    // the scroll position with them) and are only painted again.
    void Rebuild();

    TcxTreeListNode *Root() const { return FSet.Root.get(); }
    // Every node but the root, expanded or not.
    int AbsoluteCount() const { return FSet.Count; }
    // The node of a data set row (its index among the visible rows), nullptr when none.
    TcxTreeListNode *NodeOfRecord(int ARecordIndex) const;
    // The first node whose key equals AKey, nullptr when none.
    TcxTreeListNode *FindNodeByKey(const Variant &AKey) const;
    TcxTreeListNode *NodeOfIndex(const QModelIndex &AIndex) const;
    QModelIndex IndexOfNode(const TcxTreeListNode *ANode, int AColumn = 0) const;

    // The row's value of the column's field (the pending value while the row is edited).
    Variant Value(const TcxTreeListNode *ANode, const TcxTreeListColumn *AColumn) const;
    QString Text(const TcxTreeListNode *ANode, const TcxTreeListColumn *AColumn) const;
    // The data set's current row, -1 when none (or while a new row is inserted).
    int DataSetCurrentRecordIndex() const;
    // True while the nodes are being made anew: the view must not move the data set meanwhile.
    bool Rebuilding() const { return FRebuilding; }

    // The check state stays with the key through rebuilds.
    void SetNodeCheckState(TcxTreeListNode *ANode, Qt::CheckState AValue);

    int rowCount(const QModelIndex &AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &AParent = QModelIndex()) const override;
    QModelIndex index(int ARow, int AColumn, const QModelIndex &AParent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &AIndex) const override;
    bool hasChildren(const QModelIndex &AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &AIndex, const QVariant &AValue, int ARole = Qt::EditRole) override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &AIndex) const override;
    // A drag carries the tree list's name, then the keys of the dragged
    // nodes one a line, as the grid's drags do.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &AIndexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction | Qt::MoveAction; }

    void HeaderChanged();

    // The text a key is looked up by; empty for a null key (which names no parent).
    static QString KeyText(const Variant &AKey);

signals:
    // The data set's current row moved (to -1 when none), or the nodes were made anew.
    void DataSetRowChanged(int ARecordIndex);
    // A node's check box was changed by the user or through the node.
    void NodeCheckChanged(TcxTreeListNode *ANode);
    // A value typed into a cell could not be stored; the row kept its values.
    void EditFailed(const QString &AMessage);

private:
    // IDataSetObserver: a changed row that keeps its key and parent at most
    // moves among its siblings; rows inserted, removed or moved one at a
    // time are placed without reading the others again (Restructure); any
    // other change places every row anew, unless every row kept its place.
    void DataSetChanged(TDataSet *ADataSet) override;
    void DataSetScrolled(TDataSet *ADataSet) override;
    void RowChanged(TDataSet *ADataSet, int AIndex) override;
    void RowsInserted(TDataSet *ADataSet, int AIndex, int ACount) override;
    void RowsRemoved(TDataSet *ADataSet, int AIndex, int ACount) override;
    void RowMoved(TDataSet *ADataSet, int AFrom, int ATo) override;
    void RecordChanged(TDataSet *ADataSet, TField *AField) override;
    void StateChanged(TDataSet *ADataSet) override;
    void ActiveChanged(TDataSet *ADataSet) override;
    void DataSourceDestroyed(TDataSource *ASource) override;

    // A key as the nodes compare keys (their KeyText): integers, and texts
    // that are an integer's own text, meet on their number.
    struct TKeyRef
    {
        enum TKind { krNull, krNumber, krText } Kind = krNull;
        qint64 Number = 0;
        QString Text;
    };
    static TKeyRef KeyRefOf(const Variant &AKey);

    // One placing of every row. The nodes lie in one array by record index,
    // their children in slices of a second one (record indexes); keys are
    // found through the rows with a number key sorted by it, or a hash of the
    // others' texts. Nodes do not move while the placing lives.
    struct TNodeSet
    {
        explicit TNodeSet(TcxTreeList *ATreeList);

        std::unique_ptr<TcxTreeListRootNode> Root;
        // The root's address, then the nodes (they need no destruction).
        struct TBlockDeleter
        {
            void operator()(char *ABlock) const { ::operator delete(ABlock); }
        };
        std::unique_ptr<char, TBlockDeleter> Block;
        TcxTreeListNode *Nodes = nullptr;
        int Count = 0;
        std::unique_ptr<int[]> Children;
        std::vector<int> NumberIndex;   // by number, then by row
        QHash<QString, TcxTreeListNode *> TextKeys;
        // Rows whose parent is missing or runs in a circle, and repeated
        // keys: a change of rows then places every row anew.
        int Irregular = 0;

        // ACount nodes with their record indexes, no key, no parent.
        void Allocate(int ACount);
        void SetKey(TcxTreeListNode *ANode, const Variant &AKey);
        TKeyRef KeyOf(const TcxTreeListNode *ANode) const;
        qint64 NumberOf(int ARow) const
        {
            const TcxTreeListNode &node = Nodes[ARow];
            return (node.FFlags & TcxTreeListNode::nfIntegerKey) ? node.FKey : OtherNumberOf(ARow);
        }
        qint64 OtherNumberOf(int ARow) const;
        // Indexes every node's key; repeated keys count as irregular (the
        // first row of a key keeps it).
        void IndexKeys();
        // The same after few rows changed, from the former placing's index
        // (AOldToNew and ANewToOld map the rows; rows new to the placing
        // have no former one); false for a repeated key.
        bool IndexKeysFrom(const TNodeSet &AOld, const std::vector<int> &AOldToNew, const std::vector<int> &ANewToOld);
        TcxTreeListNode *Find(const TKeyRef &AKey) const;
        TcxTreeListNode *Child(const TcxTreeListNode *AParent, int AIndex) const
        {
            return &Nodes[Children[AParent->FFirstChild + AIndex]];
        }
        // Counts every node's children and gives each its slice (to be
        // filled with FIndex as the cursor).
        void LinkChildren();
        void NumberChildren(TcxTreeListNode *AParent);
    };
    static bool SameKey(const TcxTreeListNode *A, const TNodeSet &ASetA, const TcxTreeListNode *B,
                        const TNodeSet &ASetB);

    void ReadFieldIndexes();
    void BuildNodes(TNodeSet &ASet) const;
    // The new placing puts every row where the present one does.
    bool SamePlaces(const TNodeSet &ASet) const;
    // The same known without a new placing: every row keeps its key, its
    // parent and its order among its siblings.
    bool StillPlaced() const;
    // The node's parent in ASet; the root also for a parent that is missing
    // or the node itself (AMissing then tells so).
    TcxTreeListNode *ParentNodeOf(int ARecordIndex, TcxTreeListNode *ANode, const TNodeSet &ASet,
                                  const TKeyRef &ARootKey, bool *AMissing = nullptr) const;
    // Places the rows anew after a change of few rows without reading the
    // others again: AOldToNew gives each present row's new index (-1 when
    // gone); the rows of APlaced (new indexes) get their parent and place
    // afresh, the others keep theirs. Nodes keep their state through a
    // layout change. False (nothing changed) when only a whole rebuild can
    // place the rows: a gone row with children that stay, a key that
    // changed or repeats, a parent missing or in a circle.
    bool Restructure(int ANewCount, const std::function<int(int)> &AOldToNew, const QList<int> &APlaced);
    TKeyRef RootKey() const;
    void SortChildren(TNodeSet &ASet) const;
    // The order of siblings: by the sorted columns, else the tree list's own
    // order, else none (the data set's order).
    bool NodeLess(const TcxTreeListNode *A, const TcxTreeListNode *B) const;
    // The same made total by the data set's order, as the stable sort leaves it.
    bool NodeBeforeInPlace(const TcxTreeListNode *A, const TcxTreeListNode *B) const;
    // Moves a node whose values changed to its place among its siblings;
    // answers whether it moved.
    bool KeepOrderOf(TcxTreeListNode *ANode);
    void NodeRowChanged(TcxTreeListNode *ANode);
    bool RowExists(int ARecordIndex) const;
    bool IsPendingRow(int ARecordIndex) const;
    Variant FieldValue(int ARecordIndex, int AFieldIndex) const;

    TcxTreeList *FTreeList;
    TDataSource *FDataSource = nullptr;
    QList<TcxTreeListColumn *> FColumns;
    QList<int> FFieldIndexes;   // per column, -1 without field
    int FKeyFieldIndex = -1;
    int FParentFieldIndex = -1;
    TNodeSet FSet;
    QHash<QString, Qt::CheckState> FCheckStates;
    bool FRebuilding = false;
    bool FCancellingRefusedEdit = false;
};
