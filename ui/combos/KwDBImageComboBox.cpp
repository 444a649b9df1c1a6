/*
 * Binds an image combo to an integer field through a field data link. The link's data-change
 * callback loads the field's value into the combo, and the combo's EditValueChanged signal writes
 * the chosen value back. SetItems rebuilds the list with the combo's signals blocked, so the
 * rebuild writes nothing to the field; it then shows the field's value again.
 */
#include "ui/combos/KwDBImageComboBox.h"

#include "datafile/picklists/ImageComboBoxProperties.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldDataLink.h"
#include "ui/theme/ImagesForm.h"

TkwDBImageComboBox::TkwDBImageComboBox(QWidget *AParent)
    : TcxImageComboBox(AParent)
    , FDataLink(std::make_unique<TFieldDataLink>())
{
    // The shared images are taken only when an images form exists; SetItems tries again if no
    // images were set here.
    if (const TImagesForm *images = TImagesForm::Current())
        SetImages(images->ilSmallMain);
    FDataLink->OnDataChange = [this] { DataChange(); };
    connect(this, &TcxImageComboBox::EditValueChanged, this, &TkwDBImageComboBox::WriteField);
}

TkwDBImageComboBox::~TkwDBImageComboBox()
{
    // Clears the callback so no data-change notice reaches DataChange while the combo is being
    // destroyed.
    FDataLink->OnDataChange = nullptr;
}

void TkwDBImageComboBox::SetItems(const TImageComboBoxProperties &AItems)
{
    if (!Images())
        if (const TImagesForm *images = TImagesForm::Current())
            SetImages(images->ilSmallMain);
    {
        // Blocking signals stops the clearing and refilling from raising EditValueChanged, which
        // would write to the field.
        const QSignalBlocker blocker(this);
        ClearItems();
        for (const TImageComboBoxItem &item : AItems.Items())
            AddItem(item.Description, item.Value, item.ImageIndex);
        setMaxVisibleItems(AItems.DropDownRows());
    }
    DataChange();
}

QString TkwDBImageComboBox::DataField() const
{
    return FDataLink->FieldName();
}

void TkwDBImageComboBox::SetDataField(const QString &AName)
{
    FDataLink->SetFieldName(AName);
}

TDataSource *TkwDBImageComboBox::DataSource() const
{
    return FDataLink->DataSource();
}

void TkwDBImageComboBox::SetDataSource(TDataSource *ASource)
{
    FDataLink->SetDataSource(ASource);
    // Without a source, the combo shows no item.
    if (!ASource)
        SetValue(QVariant());
}

bool TkwDBImageComboBox::Editing() const
{
    return FDataLink->Editing();
}

void TkwDBImageComboBox::UpdateRecord()
{
    // Every choice is written at once: nothing is pending.
}

void TkwDBImageComboBox::DataChange()
{
    TField *field = FDataLink->Field();
    // A missing field or a NULL value gives an invalid variant, which selects no item.
    SetValue(!field || field->IsNull() ? QVariant() : QVariant(field->AsInteger()));
}

void TkwDBImageComboBox::WriteField()
{
    TField *field = FDataLink->Field();
    if (!field)
        return;
    const QVariant value = Value();
    // When the combo is read-only or the data set will not enter edit mode, the field's value is
    // shown again, undoing the choice.
    if (!ReadOnly() && FDataLink->Edit()) {
        // Choosing no item clears the field to NULL.
        if (value.isValid())
            field->SetAsInteger(value.toInt());
        else
            field->Clear();
    } else
        DataChange();
}
