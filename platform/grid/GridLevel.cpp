/*
 * A named child of its grid. Switching its view makes the grid show the active view again.
 */
#include "platform/grid/GridLevel.h"

#include "platform/grid/Grid.h"
#include "platform/grid/GridView.h"

TcxGridLevel::TcxGridLevel(TcxGrid *AGrid, const QString &AName) : QObject(AGrid), FGrid(AGrid)
{
    setObjectName(AName);
}

void TcxGridLevel::SetGridView(TcxCustomGridTableView *AValue)
{
    // Setting the same view again does nothing, so the grid is not redrawn needlessly.
    if (AValue == FGridView)
        return;
    FGridView = AValue;
    FGrid->ShowActiveView();
}
