#pragma once

#include "foundation/data/DataLinkControl.h"

#include <QtWidgets/QPlainTextEdit>

#include <memory>

class TDataSource;
class TField;
class TFieldDataLink;

// A plain multi-line text editor bound to a field of the row a data source
// shows. It reads the field whenever the row or the field changes and writes
// what the user typed when it loses the focus or the row is posted; what he
// typed and has not written stays through a change of the row's values (see
// IkwEditDataLink::TextChanged).
class TkwDBMemo : public QPlainTextEdit, public IkwDataLinkControl, private IkwEditDataLink
{
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)

public:
    explicit TkwDBMemo(QWidget *AParent = nullptr);
    ~TkwDBMemo() override;

    QString DataField() const;
    void SetDataField(const QString &AName);
    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *ASource);
    TField *Field() const;
    // Read-only by the caller's wish (a read-only field or data set is always).
    void SetReadOnlyWanted(bool AValue);

    IkwEditDataLink *GetDataLink() override { return this; }
    // Writes the text into the field when it was changed.
    void UpdateRecord() override;

protected:
    void focusOutEvent(QFocusEvent *AEvent) override;

private:
    bool Editing() const override;
    bool TextChanged() const override;
    void LoadFromField();

    std::unique_ptr<TFieldDataLink> FDataLink;
    // The field's text as last read or written.
    QString FShownText;
    bool FLoading = false;
    bool FWriting = false;
    bool FReadOnlyWanted = false;
};
