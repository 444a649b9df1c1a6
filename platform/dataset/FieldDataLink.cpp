/*
 * Ties a control to one named field by adding itself as an observer of a data source and turning
 * its notices into OnDataChange and OnUpdateData calls. The field is looked up by name on each
 * call and never kept, so it follows the data set as it opens and closes. DataChange keeps the
 * data set and bookmark it last told of to work out SameRow.
 */
#include "platform/dataset/FieldDataLink.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"

#include <QtCore/QScopeGuard>

#include <utility>

TFieldDataLink::TFieldDataLink() = default;

TFieldDataLink::~TFieldDataLink()
{
    // When the source went first, DataSourceDestroyed has already cleared FDataSource, so nothing
    // is removed here.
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
    // Told with AValuesChanged false, so SameRow is false after a change of source.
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
    // The state is read again afterwards rather than taking the Edit call as done.
    DataSet()->Edit();
    return Editing();
}

void TFieldDataLink::DataChange(bool AValuesChanged)
{
    // With no handler nothing is recorded, so the first notice after one is set reports SameRow
    // false.
    if (!OnDataChange)
        return;
    const TDataSet *dataSet = DataSet();
    const TBookmark row = dataSet ? dataSet->GetBookmark() : TBookmark();
    // Example: a field written on the row last told of, with the same data set and bookmark, gives
    // true. A scroll passes false but still records the new bookmark for later notices.
    const bool sameRow = AValuesChanged && dataSet && dataSet == FToldDataSet && row == FToldRow;
    FToldDataSet = dataSet;
    FToldRow = row;
    // A change told from inside OnDataChange tells its own kind.
    const auto told = qScopeGuard([this, previous = std::exchange(FSameRow, sameRow)] { FSameRow = previous; });
    OnDataChange();
}

void TFieldDataLink::DataSetChanged(TDataSet *)
{
    DataChange(true);
}

void TFieldDataLink::DataSetScrolled(TDataSet *)
{
    DataChange();
}

void TFieldDataLink::RecordChanged(TDataSet *, TField *AField)
{
    // A null field means the whole record. Otherwise IsNamed also needs the active data set, which
    // DataSet() gives as nullptr when there is none.
    if (!AField || (!FFieldName.isEmpty() && AField->IsNamed(DataSet(), FFieldName)))
        DataChange(true);
}

void TFieldDataLink::StateChanged(TDataSet *)
{
    // An edit begun changes no value; a cancelled one shows the stored value
    // again, and what was typed over it goes with it.
    DataChange(Editing());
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
    // Notices from a source the link no longer uses are ignored. The source has already emptied
    // its list, so RemoveObserver is not called.
    if (ASource != FDataSource)
        return;
    FDataSource = nullptr;
    DataChange();
}
