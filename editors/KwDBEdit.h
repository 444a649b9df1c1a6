#pragma once

#include "foundation/data/DataLinkControl.h"

#include <QtWidgets/QLineEdit>

#include <memory>

class TDataSource;
class TField;
class TFieldDataLink;

// A one-line text editor bound to a field of the row a data source shows.
// It reads the field whenever the row or the field changes and writes what
// the user typed when the editing ends or the row is posted; what he typed
// and has not written stays through a change of the row's values (see
// IkwEditDataLink::TextChanged). A read-only field or data set makes it
// read-only.
class TkwDBEdit : public QLineEdit, public IkwDataLinkControl, private IkwEditDataLink
{
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)

public:
    explicit TkwDBEdit(QWidget *AParent = nullptr);
    ~TkwDBEdit() override;

    QString DataField() const;
    void SetDataField(const QString &AName);
    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *ASource);
    // The bound field; nullptr without a source, an open data set or the field.
    TField *Field() const;

    IkwEditDataLink *GetDataLink() override { return this; }

private:
    bool Editing() const override;
    void UpdateRecord() override;
    bool TextChanged() const override;
    void LoadFromField();

    std::unique_ptr<TFieldDataLink> FDataLink;
    // The field's text as last read or written.
    QString FShownText;
    bool FLoading = false;
    bool FWriting = false;
};
