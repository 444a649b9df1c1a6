#include "persistence/connection/DataSetSource.h"

#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"

TDataSetSource::TDataSetSource(std::unique_ptr<TDataSet> ADataSet)
    : FOwnedDataSet(std::move(ADataSet))
    , FDataSet(FOwnedDataSet.get())
{
}

TDataSetSource::TDataSetSource(TDataSet *ADataSet)
    : FDataSet(ADataSet)
{
}

TDataSetSource::~TDataSetSource() = default;

IDataSetSourcePtr TDataSetSource::Create(std::unique_ptr<TDataSet> ADataSet)
{
    return std::make_shared<TDataSetSource>(std::move(ADataSet));
}

IDataSetSourcePtr TDataSetSource::CreateOver(TDataSet *ADataSet)
{
    if (!ADataSet)
        return nullptr;
    return std::make_shared<TDataSetSource>(ADataSet);
}

void TDataSetSource::Insert()
{
    FDataSet->Append();
}

void TDataSetSource::Edit()
{
    FDataSet->Edit();
}

void TDataSetSource::Delete()
{
    FDataSet->Delete();
}

void TDataSetSource::Post()
{
    FDataSet->Post();
}

void TDataSetSource::First()
{
    FDataSet->First();
}

void TDataSetSource::Next()
{
    FDataSet->Next();
}

void TDataSetSource::Prior()
{
    FDataSet->Prior();
}

void TDataSetSource::Last()
{
    FDataSet->Last();
}

bool TDataSetSource::Bof() const
{
    return FDataSet->Bof();
}

bool TDataSetSource::Eof() const
{
    return FDataSet->Eof();
}

int TDataSetSource::FieldCount() const
{
    return FDataSet->FieldCount();
}

TFields &TDataSetSource::Fields() const
{
    return FDataSet->Fields();
}

TField *TDataSetSource::FieldByName(QStringView AName) const
{
    return FDataSet->FieldByName(AName);
}
