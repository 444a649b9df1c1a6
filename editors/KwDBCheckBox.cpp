/*
 * Binds the check box to a field through a data link. Data changes reload the check state, and
 * toggles write the field through WriteField, which FLoading stops while a reload sets the state.
 */
#include "editors/KwDBCheckBox.h"

#include "platform/dataset/Field.h"
#include "platform/dataset/FieldDataLink.h"

TkwDBCheckBox::TkwDBCheckBox(const QString &AText, QWidget *AParent)
    : QCheckBox(AText, AParent), FDataLink(std::make_unique<TFieldDataLink>())
{
    FDataLink->OnDataChange = [this] { LoadFromField(); };
    connect(this, &QCheckBox::toggled, this, [this](bool AChecked) { WriteField(AChecked); });
}

TkwDBCheckBox::~TkwDBCheckBox()
{
    FDataLink->OnDataChange = nullptr;
    FDataLink->SetDataSource(nullptr);
}

QString TkwDBCheckBox::DataField() const
{
    return FDataLink->FieldName();
}

void TkwDBCheckBox::SetDataField(const QString &AName)
{
    FDataLink->SetFieldName(AName);
    LoadFromField();
}

void TkwDBCheckBox::SetDataSource(TDataSource *ASource)
{
    FDataLink->SetDataSource(ASource);
    LoadFromField();
}

TField *TkwDBCheckBox::Field() const
{
    return FDataLink->Field();
}

void TkwDBCheckBox::LoadFromField()
{
    FLoading = true;
    TField *field = Field();
    // No field, or a null value, shows unchecked.
    setChecked(field && !field->IsNull() && field->AsBoolean());
    FLoading = false;
}

void TkwDBCheckBox::WriteField(bool AChecked)
{
    TField *field = Field();
    if (FLoading || !field || field->ReadOnly())
        return;
    // An equal stored value is not written, so the row is not put into editing.
    if (!field->IsNull() && field->AsBoolean() == AChecked)
        return;
    // When editing cannot start, the reload in the else branch undoes the click.
    if (FDataLink->Edit())
        field->SetAsBoolean(AChecked);
    else
        LoadFromField();
}
