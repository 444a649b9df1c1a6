#include "persistence/connection/DataSetUtils.h"

#include "foundation/KwUtils.h"
#include "platform/core/Exception.h"
#include "platform/core/Variant.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldNameHash.h"
#include "platform/dataset/Fields.h"

#include <QtCore/QList>

namespace {

bool IsNullVariant(const Variant &AValue)
{
    return !AValue.isValid() || AValue.isNull();
}

// Variant equality where NULL equals only NULL.
bool SameVariant(const Variant &A, const Variant &B)
{
    const bool aNull = IsNullVariant(A);
    const bool bNull = IsNullVariant(B);
    if (aNull || bNull)
        return aNull && bNull;
    return TkwUtils::SafeVarSameValue(A, B);
}

void CheckDataSet(const TDataSet *ADataSet, const char *ARole)
{
    if (ADataSet == nullptr)
        throw EInvalidOperation(QStringLiteral("No %1 data set to copy values with").arg(QLatin1String(ARole)));
}

} // namespace

void TDataSetUtils::CopyDataSetValues(TDataSet *ASource, TDataSet *ADest)
{
    CheckDataSet(ASource, "source");
    CheckDataSet(ADest, "destination");
    const TFields &fields = ADest->Fields();
    const TFields &sourceFields = ASource->Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        TField *dest = fields[i];
        // Rows of one table usually list their fields in the same order.
        const TField *source = i < sourceFields.Count() && SameFieldName(sourceFields[i]->FieldName(), dest->FieldName())
                                   ? sourceFields[i]
                                   : ASource->FindField(dest->FieldName());
        if (source == nullptr || dest->AssignSameTypeValue(*source))
            continue;
        if (source->IsNull()) {
            dest->Clear();
            continue;
        }
        const Variant value = source->Value();
        if (!dest->IsNull() && TkwUtils::SafeVarSameValue(value, dest->Value()))
            continue;
        dest->SetValue(value);
    }
}

void TDataSetUtils::CopyDataSetValues(const IDataSetSourcePtr &ASource, const IDataSetSourcePtr &ADest)
{
    CopyDataSetValues(ASource ? ASource->DataSet() : nullptr, ADest ? ADest->DataSet() : nullptr);
}

void TDataSetUtils::SyncUnChangedFieldValues(TDataSet *AFrom, TDataSet *ATo)
{
    CheckDataSet(AFrom, "source");
    CheckDataSet(ATo, "destination");
    const TFields &fields = ATo->Fields();
    QList<Variant> fresh;
    QList<bool> unchanged;
    fresh.reserve(fields.Count());
    unchanged.reserve(fields.Count());
    for (int i = 0; i < fields.Count(); ++i) {
        const TField *field = fields[i];
        const Variant current = field->Value();
        const Variant old = field->OldValue();
        // Values are one type per field here (texts are QString only), so
        // "same type and equal" is the null-aware equality.
        unchanged.append(current.metaType() == old.metaType() ? SameVariant(current, old)
                                                              : IsNullVariant(current) && IsNullVariant(old));
        fresh.append(AFrom->FieldByName(field->FieldName())->Value());
    }
    // What the other save wrote is what the row holds from now on: the
    // user's changes are measured against it, so that a value typed back to
    // what the row held before is a change, and a later save of a field
    // taken in here is taken in as well.
    ATo->TakeStoredValues(fresh);
    for (int i = 0; i < fields.Count(); ++i) {
        TField *field = fields[i];
        if (unchanged[i] && !SameVariant(fresh[i], field->Value()))
            field->SetValue(fresh[i]);
    }
}

QList<Variant> TDataSetUtils::CurrentValues(const TDataSet *ADataSet)
{
    CheckDataSet(ADataSet, "source");
    const TFields &fields = ADataSet->Fields();
    QList<Variant> values;
    values.reserve(fields.Count());
    for (int i = 0; i < fields.Count(); ++i)
        values.append(fields[i]->Value());
    return values;
}

void TDataSetUtils::PutBackValuesChangedSince(TDataSet *ATo, const QList<Variant> &AValues,
                                              const QList<Variant> &ABefore)
{
    CheckDataSet(ATo, "destination");
    const TFields &fields = ATo->Fields();
    if (AValues.size() != fields.Count() || ABefore.size() != fields.Count())
        throw EDatabaseError(QStringLiteral("%1 and %2 values for %3 fields")
                                 .arg(AValues.size())
                                 .arg(ABefore.size())
                                 .arg(fields.Count()));
    for (int i = 0; i < fields.Count(); ++i) {
        if (SameVariant(AValues[i], ABefore[i]))
            continue;
        TField *field = fields[i];
        if (SameVariant(field->Value(), AValues[i]))
            continue;
        if (IsNullVariant(AValues[i]))
            field->Clear();
        else
            field->SetValue(AValues[i]);
    }
}
