#pragma once

#include "foundation/data/DataLinkControl.h"
#include "platform/dataset/DataSetObserver.h"

#include <QtWidgets/QLineEdit>

class TDataSource;
class TField;

// A one-line text editor bound to a field of the row a data source shows.
// It reads the field whenever the row or the field changes and writes what
// the user typed when the editing ends or the row is posted. A read-only
// field or data set makes it read-only.
class TkwDBEdit : public QLineEdit,
                  public IkwDataLinkControl,
                  private IkwEditDataLink,
                  private IDataSetObserver
{
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)

public:
    explicit TkwDBEdit(QWidget *AParent = nullptr);
    ~TkwDBEdit() override;

    QString DataField() const { return FDataField; }
    void SetDataField(const QString &AName);
    TDataSource *DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource *ASource);
    // The bound field; nullptr without a source, an open data set or the field.
    TField *Field() const;

    IkwEditDataLink *GetDataLink() override { return this; }

private:
    bool Editing() const override;
    void UpdateRecord() override;
    void DataSetChanged(TDataSet *ADataSet) override;
    void DataSetScrolled(TDataSet *ADataSet) override;
    void RecordChanged(TDataSet *ADataSet, TField *AField) override;
    void ActiveChanged(TDataSet *ADataSet) override;
    void UpdateRecord(TDataSet *ADataSet) override;
    // A source that goes first leaves the editor empty and read-only.
    void DataSourceDestroyed(TDataSource *ASource) override;
    void LoadFromField();

    QString FDataField;
    TDataSource *FDataSource = nullptr;
    bool FLoading = false;
    bool FWriting = false;
};
