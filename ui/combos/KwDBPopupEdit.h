#pragma once

#include "foundation/data/DataLinkControl.h"
#include "platform/editors/CxPopupEdit.h"

#include <memory>

class TDataSource;
class TField;
class TFieldDataLink;

// The popup editor bound to a text field of the row a data source shows, in
// the typed-text mode: it shows the field whenever the row or the field
// changes and writes what the user typed when the editing ends or the row
// is posted; what he typed and has not written stays through a change of the
// row's values (see IkwEditDataLink::TextChanged). The drop-down's control
// writes through WriteText. A read-only field or data set makes it
// read-only.
class TkwDBPopupEdit : public TcxPopupEdit, public IkwDataLinkControl, private IkwEditDataLink
{
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)

public:
    explicit TkwDBPopupEdit(QWidget *AParent = nullptr);
    ~TkwDBPopupEdit() override;

    QString DataField() const;
    void SetDataField(const QString &AName);
    TDataSource *DataSource() const;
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
    bool TextChanged() const override;
    void DataChange();
    bool CanWrite() const;

    std::unique_ptr<TFieldDataLink> FDataLink;
    // The field's text as last shown or written: typing that is still
    // pending survives notices that leave the field as it was (another
    // control starting the row's edit).
    QString FShownValue;
    bool FWriting = false;
};
