/*
 * Binds an image combo to one integer field through an owned field data link. The link's
 * data-change callback shows the field's value, and every edit-value change writes the value back
 * at once. A write that cannot be made, because the combo is read-only or the data set will not
 * enter edit mode, reloads the field's value into the combo. UpdateRecord has nothing to flush as
 * a result.
 */
#include "ui/KwDBColorImageComboBox.h"

#include "platform/dataset/Field.h"
#include "platform/dataset/FieldDataLink.h"
#include "ui/KwImageComboBoxProperties.h"

TkwDBColorImageComboBox::TkwDBColorImageComboBox(QWidget *AParent)
    : TcxImageComboBox(AParent)
    , FProperties(new TkwImageComboBoxProperties(this))
    , FDataLink(std::make_unique<TFieldDataLink>())
{
    // The callback captures this, so the destructor clears it before the link goes; otherwise a
    // late notification could reach a half-destroyed combo.
    FDataLink->OnDataChange = [this] { DataChange(); };
    connect(this, &TcxImageComboBox::EditValueChanged, this, &TkwDBColorImageComboBox::WriteField);
}

TkwDBColorImageComboBox::~TkwDBColorImageComboBox()
{
    FDataLink->OnDataChange = nullptr;
}

void TkwDBColorImageComboBox::SetItemIndex(int AIndex)
{
    setCurrentIndex(AIndex);
    // A programmatic choice is written to the field straight away, as a user's choice is.
    WriteField();
}

QString TkwDBColorImageComboBox::DataField() const
{
    return FDataLink->FieldName();
}

void TkwDBColorImageComboBox::SetDataField(const QString &AName)
{
    FDataLink->SetFieldName(AName);
}

TDataSource *TkwDBColorImageComboBox::DataSource() const
{
    return FDataLink->DataSource();
}

void TkwDBColorImageComboBox::SetDataSource(TDataSource *ASource)
{
    FDataLink->SetDataSource(ASource);
}

bool TkwDBColorImageComboBox::Editing() const
{
    return FDataLink->Editing();
}

void TkwDBColorImageComboBox::UpdateRecord()
{
    // Every choice is written at once: nothing is pending.
}

void TkwDBColorImageComboBox::DataChange()
{
    TField *field = FDataLink->Field();
    // A missing field or a NULL value gives an empty value, which selects no item.
    SetValue(!field || field->IsNull() ? QVariant() : QVariant(field->AsInteger()));
}

void TkwDBColorImageComboBox::WriteField()
{
    TField *field = FDataLink->Field();
    // Without a bound field the choice stays only in the combo.
    if (!field)
        return;
    const QVariant value = Value();
    // Edit puts the data set into edit mode. When the combo is read-only or editing cannot start,
    // the field's value is shown again so the combo never shows a value the field lacks.
    if (!ReadOnly() && FDataLink->Edit()) {
        // An empty value, meaning no item, stores NULL rather than 0.
        if (value.isValid())
            field->SetAsInteger(value.toInt());
        else
            field->Clear();
    } else
        DataChange();
}
