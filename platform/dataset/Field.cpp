/*
 * Makes each field a view on one column of its data set's current row. Every read and write goes
 * through the data set by the field's index, so a field holds no value of its own. Public values
 * are converted from and to the stored form by TFieldValue, keyed on the data type. Each writer
 * ends in SetStoredValue, which hands the field itself to the data set's SetFieldStored. Rebind
 * lets the data set reuse a field object with a new definition and position.
 */
#include "platform/dataset/Field.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/FieldNameHash.h"
#include "platform/dataset/FieldValue.h"

#include <limits>

// FRequired is taken from the definition only here: Rebind does not reset it, so a SetRequired
// made earlier outlasts a rebind.
TField::TField(TDataSet *ADataSet, const TFieldDef &ADef, int AIndex)
    : FDataSet(ADataSet), FDef(ADef), FIndex(AIndex), FRequired(ADef.Required())
{
}

TField::~TField() = default;

void TField::Rebind(const TFieldDef &ADef, int AIndex)
{
    // Only the definition and index change; ReadOnly, Visible, DisplayLabel and OnChange stay.
    FDef = ADef;
    FIndex = AIndex;
}

bool TField::IsBlob() const
{
    return DataType() == TFieldType::ftMemo || DataType() == TFieldType::ftBlob;
}

QString TField::DisplayLabel() const
{
    return FDisplayLabel.isEmpty() ? FieldName() : FDisplayLabel;
}

Variant TField::StoredValue() const
{
    return FDataSet->FieldStored(FIndex);
}

void TField::SetStoredValue(const Variant &AStored)
{
    FDataSet->SetFieldStored(this, AStored);
}

Variant TField::Value() const
{
    return TFieldValue::ToPublic(DataType(), StoredValue());
}

void TField::SetValue(const Variant &AValue)
{
    SetStoredValue(TFieldValue::ToStored(DataType(), AValue, FieldName()));
}

bool TField::AssignSameTypeValue(const TField &ASource)
{
    if (ASource.DataType() != DataType())
        return false;
    // A NULL source always clears, even when this field is already NULL.
    if (ASource.IsNull()) {
        Clear();
        return true;
    }
    const Variant stored = ASource.StoredValue();
    // Stored forms are compared without conversion, and an equal value is not written again. A
    // NULL target is written whatever that comparison gives.
    if (IsNull() || StoredValue() != stored)
        SetStoredValue(stored);
    return true;
}

Variant TField::OldValue() const
{
    return TFieldValue::ToPublic(DataType(), FDataSet->FieldOldStored(FIndex));
}

bool TField::IsNull() const
{
    return FDataSet->FieldStoredIsNull(FIndex);
}

bool TField::IsNamed(const TDataSet *ADataSet, QStringView AName) const
{
    return ADataSet == FDataSet && ADataSet && ADataSet->Active() && SameFieldName(FieldName(), AName);
}

void TField::Clear()
{
    SetStoredValue(Variant());
}

bool TField::HoldsValue(const Variant &AValue) const
{
    const Variant stored = StoredValue();
    // Both an invalid Variant and a valid null one count as NULL. Example: a NULL ftInteger field
    // given "" returns true without converting the text. Otherwise AValue goes through ToStored,
    // which may raise EConvertError, and SameStored compares.
    const bool storedNull = !stored.isValid() || stored.isNull();
    if (storedNull && AValue.typeId() == QMetaType::QString && AValue.toString().isEmpty())
        return true;
    return TFieldValue::SameStored(TFieldValue::ToStored(DataType(), AValue, FieldName()), stored);
}

void TField::SetEditText(const QString &AText)
{
    // Example: editing a row whose stored value was NULL, a person types "x" and then erases it.
    // The field holds "x", not NULL, but the old stored value is NULL, so Clear restores NULL
    // instead of writing an empty text. Outside edit state only the current NULL counts.
    if (AText.isEmpty()
        && (IsNull()
            || (FDataSet->State() == TDataSetState::dsEdit && FDataSet->FieldOldStored(FIndex).isNull()))) {
        Clear();
        return;
    }
    SetAsString(AText);
}

QString TField::AsString() const
{
    return TFieldValue::AsString(DataType(), StoredValue());
}

void TField::SetAsString(const QString &AValue)
{
    SetStoredValue(TFieldValue::FromString(DataType(), AValue, FieldName()));
}

int TField::AsInteger() const
{
    const qint64 value = AsLargeInt();
    // Example: an ftLargeint holding 3000000000 is above the int maximum of 2147483647 and raises
    // EConvertError naming the value and the field.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                                .arg(value)
                                .arg(FieldName()));
    return static_cast<int>(value);
}

void TField::SetAsInteger(int AValue)
{
    SetValue(Variant(AValue));
}

qint64 TField::AsLargeInt() const
{
    return TFieldValue::AsLargeInt(DataType(), StoredValue(), FieldName());
}

void TField::SetAsLargeInt(qint64 AValue)
{
    SetValue(Variant(AValue));
}

double TField::AsFloat() const
{
    return TFieldValue::AsFloat(DataType(), StoredValue(), FieldName());
}

void TField::SetAsFloat(double AValue)
{
    SetValue(Variant(AValue));
}

bool TField::AsBoolean() const
{
    return TFieldValue::AsBoolean(DataType(), StoredValue(), FieldName());
}

void TField::SetAsBoolean(bool AValue)
{
    SetValue(Variant(AValue));
}

TDateTime TField::AsDateTime() const
{
    return TFieldValue::AsDateTime(DataType(), StoredValue(), FieldName());
}

void TField::SetAsDateTime(TDateTime AValue)
{
    // Text fields get the date and time as ftDateTime text, after CheckDateTime has checked it.
    // Float and date types go through SetValue's conversion. Any other type, such as integer or
    // Boolean, raises.
    switch (DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftGuid:
        SetStoredValue(Variant(
            TFieldValue::DateTimeText(TFieldType::ftDateTime, TFieldValue::CheckDateTime(AValue, FieldName()))));
        break;
    case TFieldType::ftFloat:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        SetValue(Variant(AValue));
        break;
    default:
        throw EConvertError(
            QStringLiteral("Cannot access field '%1' as type %2").arg(FieldName(), QStringLiteral("DateTime")));
    }
}

QByteArray TField::AsBytes() const
{
    return TFieldValue::AsBytes(DataType(), StoredValue(), FieldName());
}

void TField::SetAsBytes(const QByteArray &AValue)
{
    // Blob fields store the bytes as they are, and text fields decode them as UTF-8. Every other
    // type raises EConvertError.
    switch (DataType()) {
    case TFieldType::ftBlob:
        SetStoredValue(Variant(AValue));
        break;
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftGuid:
        SetStoredValue(Variant(QString::fromUtf8(AValue)));
        break;
    default:
        throw EConvertError(
            QStringLiteral("Cannot access field '%1' as type %2").arg(FieldName(), QStringLiteral("Bytes")));
    }
}
