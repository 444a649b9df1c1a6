/*
 * Wraps a borrowed TDataSet pointer as an IDataSetSource. Each method calls the same operation on
 * that data set, and the holder never frees it.
 */
#include "tools/export/DataSetSourceOver.h"

TDataSetSourceOver::TDataSetSourceOver(TDataSet *ADataSet)
    : FDataSet(ADataSet)
{
}

IDataSetSourcePtr TDataSetSourceOver::Create(TDataSet *ADataSet)
{
    // A null data set gives no holder, so callers test the returned pointer.
    if (!ADataSet)
        return nullptr;
    return std::make_shared<TDataSetSourceOver>(ADataSet);
}

void TDataSetSourceOver::Insert()
{
    // Insert is carried out as the data set's Append, not as an insert call.
    FDataSet->Append();
}

void TDataSetSourceOver::Edit()
{
    FDataSet->Edit();
}

void TDataSetSourceOver::Delete()
{
    FDataSet->Delete();
}

void TDataSetSourceOver::Post()
{
    FDataSet->Post();
}

void TDataSetSourceOver::First()
{
    FDataSet->First();
}

void TDataSetSourceOver::Next()
{
    FDataSet->Next();
}

void TDataSetSourceOver::Prior()
{
    FDataSet->Prior();
}

void TDataSetSourceOver::Last()
{
    FDataSet->Last();
}

bool TDataSetSourceOver::Bof() const
{
    return FDataSet->Bof();
}

bool TDataSetSourceOver::Eof() const
{
    return FDataSet->Eof();
}

int TDataSetSourceOver::FieldCount() const
{
    return FDataSet->FieldCount();
}

TFields &TDataSetSourceOver::Fields() const
{
    return FDataSet->Fields();
}

TField *TDataSetSourceOver::FieldByName(QStringView AName) const
{
    return FDataSet->FieldByName(AName);
}
