#pragma once

#include "foundation/data/DataLinkControl.h"
#include "platform/editors/CxImageComboBox.h"

#include <memory>

class TDataSource;
class TFieldDataLink;
class TImageComboBoxProperties;

// A data-aware image combo bound by item value to an integer field, its
// pictures from the program's shared small images. Choosing an item writes
// its value into the field at once (putting the data set into edit mode);
// the field's value chooses the item (none for NULL or a value no item has).
class TkwDBImageComboBox : public TcxImageComboBox, public IkwDataLinkControl, private IkwEditDataLink
{
    Q_OBJECT

public:
    explicit TkwDBImageComboBox(QWidget *AParent = nullptr);
    ~TkwDBImageComboBox() override;

    // Replaces the items by those of the list (descriptions, values and
    // image indexes) and takes its drop-down row count; the field's value
    // is shown again.
    void SetItems(const TImageComboBoxProperties &AItems);

    QString DataField() const;
    void SetDataField(const QString &AName);
    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *ASource);

    IkwEditDataLink *GetDataLink() override { return this; }

protected:
    // Writes the chosen item's value (NULL for none) into the field; a
    // read-only combo or a data set that cannot edit shows the field again.
    void WriteField();

private:
    bool Editing() const override;
    void UpdateRecord() override;
    void DataChange();

    std::unique_ptr<TFieldDataLink> FDataLink;
};
