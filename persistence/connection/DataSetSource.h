#pragma once

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"

#include <QtCore/QStringView>

#include <memory>

// A data holder: one data set behind a shared reference; the data set is
// freed with the last reference. Every row a domain object shows lives in one.
class IDataSetSource
{
public:
    virtual ~IDataSetSource() = default;

    virtual TDataSet *DataSet() const = 0;
    virtual void Insert() = 0;
    virtual void Edit() = 0;
    virtual void Delete() = 0;
    virtual void Post() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    virtual void Last() = 0;
    virtual bool Bof() const = 0;
    virtual bool Eof() const = 0;  // a fresh result with no rows has it set
    virtual int FieldCount() const = 0;
    virtual TFields &Fields() const = 0;
    virtual TField *FieldByName(QStringView AName) const = 0;  // EDatabaseError when missing
};

using IDataSetSourcePtr = std::shared_ptr<IDataSetSource>;

// The data holder over one data set: one that it owns, or one that someone
// else owns and keeps alive while the holder is used (the data set of a
// record list as it is shown).
class TDataSetSource final : public IDataSetSource
{
public:
    explicit TDataSetSource(std::unique_ptr<TDataSet> ADataSet);
    // Over ADataSet, which it does not free.
    explicit TDataSetSource(TDataSet *ADataSet);
    ~TDataSetSource() override;

    // A new holder owning ADataSet.
    static IDataSetSourcePtr Create(std::unique_ptr<TDataSet> ADataSet);
    // A new holder over ADataSet, which it does not free; nullptr for nullptr.
    static IDataSetSourcePtr CreateOver(TDataSet *ADataSet);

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
    std::unique_ptr<TDataSet> FOwnedDataSet;
    TDataSet *FDataSet;
};
