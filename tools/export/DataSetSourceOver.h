#pragma once

#include "persistence/DataSetSource.h"

// A data holder over a data set that someone else owns (the data set of a
// record list as it is shown): it forwards every operation and frees
// nothing. The owner keeps the data set alive while the holder is used.
class TDataSetSourceOver final : public IDataSetSource
{
public:
    explicit TDataSetSourceOver(TDataSet *ADataSet);

    // A new holder over ADataSet; nullptr for nullptr.
    static IDataSetSourcePtr Create(TDataSet *ADataSet);

    TDataSet *DataSet() const override { return FDataSet; }
    void Insert() override;
    void Edit() override;
    void Delete() override;
    void Post() override;
    void First() override;
    void Next() override;
    void Prior() override;
    void Last() override;
    bool Bof() const override;
    bool Eof() const override;
    int FieldCount() const override;
    TFields &Fields() const override;
    TField *FieldByName(QStringView AName) const override;

private:
    TDataSet *FDataSet;
};
