/*
 * A table view's column: the constructor only hands the view to the base item.
 */
#include "platform/grid/GridColumn.h"

#include "platform/grid/GridTableView.h"

TcxGridColumn::TcxGridColumn(TcxGridTableView *AGridView) : TcxCustomGridTableItem(AGridView) {}
