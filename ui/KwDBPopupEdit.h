#pragma once

#include "foundation/DataLinkControl.h"
#include "platform/dataset/DataSetObserver.h"
#include "platform/editors/CxPopupEdit.h"

class TDataSource;
class TField;

// The popup editor bound to a text field of the row a data source shows, in
// the typed-text mode: it reads the field whenever the row or the field
// changes and writes what the user typed when the editing ends or the row
// is posted. The drop-down's control writes through WriteText. A read-only
// field or data set makes it read-only.
class TkwDBPopupEdit : public TcxPopupEdit,
                       public IkwDataLinkControl,
                       private IkwEditDataLink,
                       private IDataSetObserver
{
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)

public:
    explicit TkwDBPopupEdit(QWidget *AParent = nullptr);
    ~TkwDBPopupEdit() override;

    QString DataField() const { return FDataField; }
    void SetDataField(const QString &AName);
    TDataSource *DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource *ASource);
    // The bound field; nullptr without a source, an open data set or the field.
    TField *Field() const;

    // Writes the text into the field (putting the data set into edit mode)
    // and shows it; false when the field cannot be written.
    bool WriteText(const QString &AText);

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
    bool CanWrite() const;

    QString FDataField;
    TDataSource *FDataSource = nullptr;
    bool FLoading = false;
    bool FWriting = false;
};
