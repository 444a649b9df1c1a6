#pragma once

#include "foundation/DataLinkControl.h"
#include "platform/editors/CxImageComboBox.h"

#include <memory>

class TDataSource;
class TFieldDataLink;
class TkwImageComboBoxProperties;

// A data-aware image combo whose items carry colour swatches (the event and
// task labels in C_LabelID). Choosing an item writes its value into the
// field, putting the data set into edit mode; the field's value chooses the
// item (none for a NULL field or a value no item has).
class TkwDBColorImageComboBox : public TcxImageComboBox, public IkwDataLinkControl, private IkwEditDataLink
{
    Q_OBJECT

public:
    explicit TkwDBColorImageComboBox(QWidget *AParent = nullptr);
    ~TkwDBColorImageComboBox() override;

    TkwImageComboBoxProperties *ActiveProperties() const { return FProperties; }
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int AIndex);

    QString DataField() const;
    void SetDataField(const QString &AName);
    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *ASource);

    IkwEditDataLink *GetDataLink() override { return this; }

private:
    bool Editing() const override;
    void UpdateRecord() override;
    void DataChange();
    void WriteField();

    TkwImageComboBoxProperties *FProperties;
    std::unique_ptr<TFieldDataLink> FDataLink;
};
