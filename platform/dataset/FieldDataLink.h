#pragma once

#include "platform/core/TObject.h"
#include "platform/dataset/DataSetObserver.h"
#include "platform/dataset/DataSetTypes.h"

#include <QtCore/QString>

#include <functional>

class TDataSet;
class TDataSource;
class TField;

// The link of a data-aware control to one field of the data set behind a
// data source: it tells the control when the field's value may have changed
// (the data set opened, closed or moved, the field or the whole row was
// written, an edit was cancelled) and when the pending row is about to be
// posted. The data source is not owned: the control clears it before the
// source goes away, or the link lets a source that goes first go (the
// control then shows no value).
class TFieldDataLink : public TObject, private IDataSetObserver
{
public:
    TFieldDataLink();
    ~TFieldDataLink() override;
    TFieldDataLink(const TFieldDataLink &) = delete;
    TFieldDataLink &operator=(const TFieldDataLink &) = delete;

    TDataSource *DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource *ASource);
    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString &AName);

    // The data set while the source has an active one; nullptr otherwise.
    TDataSet *DataSet() const;
    // The field of the active data set; nullptr without one or when the data
    // set has no such field.
    TField *Field() const;
    // The data set is editing or inserting a row.
    bool Editing() const;
    // The field can be written: the data set is active and not read-only.
    bool CanModify() const;
    // Puts the data set into edit mode unless it is editing or inserting;
    // false when it cannot be modified.
    bool Edit();

    // The field's value may have changed: read it again.
    std::function<void()> OnDataChange;
    // While OnDataChange runs: the values of the row read before may have
    // changed (a field written, the row read again, an edit begun), the row
    // being the same; false for another row (a new one inserted included),
    // a cancelled edit, a data set opened or closed, or another source or
    // field. A control keeps the text the person typed over the field's
    // value through such a change of the same row (a save of the row made
    // elsewhere taken in); anything else replaces it.
    bool SameRow() const { return FSameRow; }
    // The pending row is about to be posted: write what the control holds.
    std::function<void()> OnUpdateData;

private:
    void DataSetChanged(TDataSet *ADataSet) override;
    void DataSetScrolled(TDataSet *ADataSet) override;
    void RecordChanged(TDataSet *ADataSet, TField *AField) override;
    void StateChanged(TDataSet *ADataSet) override;
    void ActiveChanged(TDataSet *ADataSet) override;
    void UpdateRecord(TDataSet *ADataSet) override;
    void DataSourceDestroyed(TDataSource *ASource) override;
    // AValuesChanged: the notice tells of the row's values, not of a move.
    void DataChange(bool AValuesChanged = false);

    TDataSource *FDataSource = nullptr;
    QString FFieldName;
    bool FSameRow = false;
    // The row last told of: its data set (nullptr: none) and bookmark.
    const TDataSet *FToldDataSet = nullptr;
    TBookmark FToldRow;
};
