#pragma once

#include "platform/grid/GridItem.h"

class TcxGridTableView;

// A column of a table view.
class TcxGridColumn : public TcxCustomGridTableItem
{
    Q_OBJECT

public:
    explicit TcxGridColumn(TcxGridTableView *AGridView);
};
