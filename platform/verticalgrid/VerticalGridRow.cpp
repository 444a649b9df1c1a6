#include "platform/verticalgrid/VerticalGridRow.h"

#include "platform/grid/EditProperties.h"
#include "platform/verticalgrid/VerticalGrid.h"

TcxCustomRow::TcxCustomRow(TcxVerticalGrid *AGrid) : QObject(AGrid), FGrid(AGrid) {}

TcxCustomRow::~TcxCustomRow()
{
    if (FGrid)
        FGrid->RowDestroyed(this);
}

void TcxCustomRow::SetCaption(const QString &AValue)
{
    FCaption = AValue;
    if (FGrid)
        FGrid->RowChanged(this);
}

void TcxCustomRow::SetVisible(bool AValue)
{
    if (AValue == FVisible)
        return;
    FVisible = AValue;
    if (FGrid)
        FGrid->RowChanged(this);
}

int TcxCustomRow::Index() const
{
    return FGrid ? FGrid->IndexOfRow(this) : -1;
}

void TcxCustomRow::SetIndex(int AValue)
{
    if (FGrid)
        FGrid->MoveRow(this, AValue);
}

TcxEditorRow::TcxEditorRow(TcxVerticalGrid *AGrid) : TcxCustomRow(AGrid) {}

TcxEditorRow::~TcxEditorRow() = default;

void TcxEditorRow::SetFieldName(const QString &AValue)
{
    FFieldName = AValue;
    if (VerticalGrid())
        VerticalGrid()->RowChanged(this);
}

void TcxEditorRow::SetProperties(std::unique_ptr<TcxEditProperties> AValue)
{
    FProperties = std::move(AValue);
    if (VerticalGrid())
        VerticalGrid()->RowChanged(this);
}
