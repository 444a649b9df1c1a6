/*
 * Checks that a record's values over a set of non-owned field definitions are unique. FieldNames
 * and FieldValues build the ";"-joined names and the matching single value or list passed to
 * IRecordFindable::RecordExists, together with the record's object and key so that its own row is
 * not counted. The focused field, used for the exception, falls back to the last field.
 */
#include "persistence/schema/UniqueDef.h"

#include "persistence/schema/FieldValueExceptions.h"
#include "persistence/schema/RecordFindable.h"
#include "persistence/schema/RecordGettable.h"

#include <QtCore/QStringList>

TkwUniqueDef::TkwUniqueDef(const QString &AFocusedFieldName, const QString &AErrMsg)
    : TkwObjectList(false), FFocusedFieldName(AFocusedFieldName), FErrMsg(AErrMsg)
{
}

QString TkwUniqueDef::FieldNames() const
{
    QStringList names;
    for (int i = 0; i < Count(); ++i)
        names.append(Items(i) ? Items(i)->FieldName() : QString());
    return names.join(QLatin1Char(';'));
}

QString TkwUniqueDef::FieldDisplayNames() const
{
    QStringList names;
    for (int i = 0; i < Count(); ++i)
        names.append(Items(i) ? Items(i)->DisplayName() : QString());
    return names.join(QLatin1Char('+'));
}

QString TkwUniqueDef::LastFieldName() const
{
    if (Count() == 0 || !Items(Count() - 1))
        return QString();
    return Items(Count() - 1)->FieldName();
}

QString TkwUniqueDef::FocusedFieldName() const
{
    // With fields "Code;Branch" and no stored name, the focused field is "Branch".
    return FFocusedFieldName.isEmpty() ? LastFieldName() : FFocusedFieldName;
}

Variant TkwUniqueDef::FieldValues(IRecordGettable *ARecord) const
{
    // One field passes its plain value; two fields pass a two-item list in definition order.
    if (Count() == 1)
        return ARecord->GetFieldValue(Items(0)->FieldName());
    QVariantList values;
    values.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        values.append(ARecord->GetFieldValue(Items(i)->FieldName()));
    return values;
}

void TkwUniqueDef::Check(const QString &ATableName, IRecordGettable *ARecord, IRecordFindable *ARecords) const
{
    // With no fields or no row finder the check passes.
    if (Count() == 0 || !ARecords)
        return;
    if (ARecords->RecordExists(FieldNames(), FieldValues(ARecord), ARecord->GetRecordObject(), ARecord->GetKey()))
        throw EkwDupFieldValueException(ATableName, *this);
}
