#pragma once

#include "foundation/data/DataLinkControl.h"

#include <QtWidgets/QComboBox>

#include <memory>

class TDataSource;
class TField;
class TFieldDataLink;
class TStringList;

// A combo box bound to a field of the row a data source shows. Editable, it
// holds the field's text and offers its list as suggestions (free text is
// allowed); not editable, it holds the index of the chosen item as an
// integer field (an empty field or a value outside the list shows no item).
// What the user chose or typed is written when the choice changes, the edit
// loses the focus, or the row is posted; what he typed and has not written
// stays through a change of the row's values (see
// IkwEditDataLink::TextChanged).
class TkwDBComboBox : public QComboBox, public IkwDataLinkControl, private IkwEditDataLink
{
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)

public:
    explicit TkwDBComboBox(QWidget *AParent = nullptr, bool AEditable = true);
    ~TkwDBComboBox() override;

    QString DataField() const;
    void SetDataField(const QString &AName);
    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *ASource);
    TField *Field() const;

    // Replaces the list (sorted when asked, in the order of the language in
    // use), keeping the text shown.
    void SetItems(const QStringList &AItems, bool ASorted = false);
    void SetItems(const TStringList &AItems, bool ASorted = false);
    QStringList Items() const;

    IkwEditDataLink *GetDataLink() override { return this; }
    void UpdateRecord() override;

protected:
    void focusOutEvent(QFocusEvent *AEvent) override;

private:
    bool Editing() const override;
    bool TextChanged() const override;
    void LoadFromField();
    // Turns the list into AItems by a few insertions and removals; false
    // (nothing changed) when it takes more.
    bool ReplaceItemsInPlace(const QStringList &AItems);
    QString ShownText() const;

    std::unique_ptr<TFieldDataLink> FDataLink;
    bool FLoading = false;
    bool FWriting = false;
    bool FModified = false;
    // The field's text as last read or written (an editable box).
    QString FShownText;
    // The "dataReadOnly" property last set (-1: not yet).
    int FShownReadOnly = -1;
};
