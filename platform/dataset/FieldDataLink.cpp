#include "platform/dataset/FieldDataLink.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"

TFieldDataLink::TFieldDataLink() = default;

TFieldDataLink::~TFieldDataLink()
{
    if (FDataSource)
        FDataSource->RemoveObserver(this);
}

void TFieldDataLink::SetDataSource(TDataSource *ASource)
{
    if (FDataSource == ASource)
        return;
    if (FDataSource)
        FDataSource->RemoveObserver(this);
    FDataSource = ASource;
    if (FDataSource)
        FDataSource->AddObserver(this);
    DataChange();
}

void TFieldDataLink::SetFieldName(const QString &AName)
{
    if (FFieldName == AName)
        return;
    FFieldName = AName;
    DataChange();
}

TDataSet *TFieldDataLink::DataSet() const
{
    TDataSet *dataSet = FDataSource ? FDataSource->DataSet() : nullptr;
    return dataSet && dataSet->Active() ? dataSet : nullptr;
}

TField *TFieldDataLink::Field() const
{
    TDataSet *dataSet = DataSet();
    return dataSet && !FFieldName.isEmpty() ? dataSet->FindField(FFieldName) : nullptr;
}

bool TFieldDataLink::Editing() const
{
    TDataSet *dataSet = DataSet();
    return dataSet
           && (dataSet->State() == TDataSetState::dsEdit || dataSet->State() == TDataSetState::dsInsert);
}

bool TFieldDataLink::CanModify() const
{
    TDataSet *dataSet = DataSet();
    return dataSet && dataSet->CanModify() && Field() != nullptr;
}

bool TFieldDataLink::Edit()
{
    if (Editing())
        return true;
    if (!CanModify())
        return false;
    DataSet()->Edit();
    return Editing();
}

void TFieldDataLink::DataChange()
{
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::DataSetChanged(TDataSet *)
{
    DataChange();
}

void TFieldDataLink::DataSetScrolled(TDataSet *)
{
    DataChange();
}

void TFieldDataLink::RecordChanged(TDataSet *, TField *AField)
{
    if (!AField || (!FFieldName.isEmpty() && AField->IsNamed(DataSet(), FFieldName)))
        DataChange();
}

void TFieldDataLink::StateChanged(TDataSet *)
{
    // A cancelled edit shows the stored value again.
    DataChange();
}

void TFieldDataLink::ActiveChanged(TDataSet *)
{
    DataChange();
}

void TFieldDataLink::UpdateRecord(TDataSet *)
{
    if (OnUpdateData)
        OnUpdateData();
}

void TFieldDataLink::DataSourceDestroyed(TDataSource *ASource)
{
    if (ASource != FDataSource)
        return;
    FDataSource = nullptr;
    DataChange();
}
