#pragma once

#include "persistence/views/GridViewSetting.h"
#include "platform/grid/GridTypes.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TcxGrid;
class TcxGridBand;
class TcxGridBandedTableView;
class TcxGridCardView;
class TcxGridTableView;
class TcxTreeList;
class TcxTreeListColumn;
class TcxTreeListNode;

// Helpers between the grid's views and the record lists: column names and
// captions, lookups by field name, copying a table view's columns into a
// card view (or a tree list) and keeping the copies in step, and the
// selection of tree lists. Column names are the owning view's (or tree
// list's) name followed by a key (usually the field name); the key links the
// layouts. Names compare without regard to letter case.
class TkwCxGridUtils
{
public:
    TkwCxGridUtils() = delete;

    static TcxGridBandedTableView *GetFirstCxGridBandedTableViewInGrid(const TcxGrid *AGrid);
    // A banded table view counts as a table view.
    static TcxGridTableView *GetFirstCxGridTableViewInGrid(const TcxGrid *AGrid);
    static TcxGridCardView *GetFirstCxGridCardViewInGrid(const TcxGrid *AGrid);

    static QString MakeColumnNameOfField(const TcxCustomGridTableView *AOwner, const QString &AKey);
    // The name without as many leading characters as the owner's name has
    // (the prefix itself is not compared).
    static QString ExtractFieldNameInColumnName(const TcxCustomGridTableView *AOwner, const QString &AColumnName);
    static QString MakeColumnNameOfField(const TcxTreeList *AOwner, const QString &AKey);
    static QString ExtractFieldNameInColumnName(const TcxTreeList *AOwner, const QString &AColumnName);

    // Whether the item is bound to a field (a data-aware table column,
    // banded column or card row).
    static bool HasDBDataBinding(const TcxCustomGridTableItem *AItem);
    // The first item bound to the field; with AOnlyCanSorting, the first
    // table-view column bound to it whose Sorting option is on.
    static TcxCustomGridTableItem *GetColumnByFieldName(const TcxCustomGridTableView *AView, const QString &AFieldName,
                                                        bool AOnlyCanSorting);
    // The tree-list column named after the tree list followed by AKey.
    static TcxTreeListColumn *GetColumnByFieldName(const TcxTreeList *ATreeList, const QString &AKey);

    // The band's caption, after its parent's path and " | " when that is not empty.
    static QString GetBandPath(const TcxGridBand *ABand);
    // The item's own caption (GetColumnCaption) or its actual caption (own,
    // else alternate; GetColumnActualCaption), after the band path and " | "
    // for a banded column in a band with a path.
    static QString GetColumnCaption(const TcxCustomGridTableItem *AItem);
    static QString GetColumnActualCaption(const TcxCustomGridTableItem *AItem);
    // The last "|" stands at the same place and the texts up to it are equal
    // (letter case ignored); two captions without "|" are in the same band.
    static bool ColumnInSameBand(const QString &ACaption1, const QString &ACaption2);
    // Display order of two items: 0 when either is missing; bands, then the
    // columns inside a band; otherwise the item indexes.
    static int CompareColumnOrder(const TcxCustomGridTableItem *AItem1, const TcxCustomGridTableItem *AItem2);
    // A card's caption row goes to index 0; a banded column to AIndex within
    // its band; then the item's index becomes AIndex (0 for the caption row).
    static void SetColumnPosition(TcxCustomGridTableItem *AItem, int AIndex);

    static TCardLayoutDirection GetCardLayoutDirection(TcxCardLayoutDirection AValue);
    static TcxCardLayoutDirection GetCxCardLayoutDirection(TCardLayoutDirection AValue);

    // Rebuild a second view from a table view.
    static void CopyTableViewFields(TcxGridTableView *AFrom, TcxGridTableView *ATo);
    static void CopyFieldsFromTableViewToCardView(TcxGridTableView *AFrom, TcxGridCardView *ATo);
    // A tree-list column per item (one the tree list has under the same key
    // is reused), with the item's caption (a blank without one), width,
    // binding, how its value shows (a copy of its properties), editing and
    // sort. An item not offered in tree lists (or
    // hidden from the user's column lists) gives a hidden column that
    // remembers the item's visibility for the way back.
    static void CopyFieldsFromTableViewToTreeList(TcxGridTableView *AFrom, TcxTreeList *ATo);
    // Keep the copies' captions and layout in step: widths, visibility,
    // order and sort go from one to the other by key.
    static void SyncCaptionsFromTableViewToCardView(TcxGridTableView *AFrom, TcxGridCardView *ATo);
    static void SyncCaptionsFromTableViewToTreeList(TcxGridTableView *AFrom, TcxTreeList *ATo);
    static void SyncLayoutFromTableViewToCardView(TcxGridTableView *AFrom, TcxGridCardView *ATo);
    static void SyncLayoutFromTableViewToTreeList(TcxGridTableView *AFrom, TcxTreeList *ATo);
    static void SyncLayoutFromTreeListToTableView(TcxTreeList *AFrom, TcxGridTableView *ATo);

    // The node's record ID: the null ID for no node, the root or a null key.
    static int GetRecordIDOfNode(const TcxTreeListNode *ANode);
    // ANode1 is a proper ancestor of ANode2.
    static bool IsAncestorNode(const TcxTreeListNode *ANode1, const TcxTreeListNode *ANode2);
    // The selection becomes the nodes of the IDs (IDs without a node are
    // skipped), in one update and without selection events.
    static void RestoreSelection(TcxTreeList *ATreeList, const QList<int> &AIDs);

    // Rows loaded on demand from 200 records on.
    static void AutoSetGridModeProperty(TcxCustomGridTableView *AView, int ARecordCount);
};
