#include "persistence/connection/AdoDataSet.h"

#include "foundation/strings/KwRSStore.h"
#include "platform/ado/AdoWorkingCopy.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>

namespace
{
TFieldType AdoFieldType(const QString &AAccessType, const QVariant &AFirstValue, int &ASize)
{
    ASize = 0;
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"));
    if (const QRegularExpressionMatch m = varchar.match(AAccessType); m.hasMatch()) {
        ASize = m.captured(1).toInt();
        return TFieldType::ftString;
    }
    if (AAccessType == QLatin1String("INT") || AAccessType == QLatin1String("SMALLINT") ||
        AAccessType == QLatin1String("TINYINT") || AAccessType == QLatin1String("INTEGER"))
        return TFieldType::ftInteger;
    if (AAccessType == QLatin1String("FLOAT") || AAccessType == QLatin1String("REAL"))
        return TFieldType::ftFloat;
    if (AAccessType == QLatin1String("DATETIME"))
        return TFieldType::ftDateTime;
    if (AAccessType == QLatin1String("YESNO"))
        return TFieldType::ftBoolean;
    if (AAccessType == QLatin1String("MEMO") || AAccessType == QLatin1String("TEXT"))
        return TFieldType::ftMemo;
    if (AAccessType == QLatin1String("IMAGE") || AAccessType == QLatin1String("BLOB"))
        return TFieldType::ftBlob;
    // An expression: typed by its value.
    switch (AFirstValue.typeId()) {
    case QMetaType::LongLong: return TFieldType::ftLargeint;
    case QMetaType::Double: return TFieldType::ftFloat;
    case QMetaType::QByteArray: return TFieldType::ftBlob;
    default: return TFieldType::ftMemo;
    }
}

// A working-copy value in the form a field takes.
Variant AdoToField(TFieldType AType, const QVariant &AValue)
{
    if (!AValue.isValid() || AValue.isNull())
        return Variant();
    switch (AType) {
    case TFieldType::ftBoolean: return AValue.toLongLong() != 0;
    case TFieldType::ftDateTime: return TDateTimeConv::ToQDateTime(AValue.toDouble());
    default: return AValue;
    }
}

// A field's value in the form the working copy keeps.
QVariant AdoFromField(const TField *AField)
{
    if (AField->IsNull())
        return QVariant();
    switch (AField->DataType()) {
    case TFieldType::ftBoolean: return AField->AsBoolean() ? -1 : 0;
    case TFieldType::ftDateTime:
    case TFieldType::ftDate:
    case TFieldType::ftTime: return static_cast<double>(AField->AsDateTime());
    case TFieldType::ftBlob: return AField->AsBytes();
    default: return AField->Value();
    }
}
} // namespace

TAdoDataSet::TAdoDataSet(TAdoWorkingCopy *ACopy, QString ASQL, QString AUpdateTable, QStringList AKeyFields,
                         bool AOnline)
    : FCopy(ACopy),
      FSQL(std::move(ASQL)),
      FUpdateTable(std::move(AUpdateTable)),
      FKeyFields(std::move(AKeyFields)),
      FAttached(AOnline)
{
}

TAdoDataSet::~TAdoDataSet() = default;

void TAdoDataSet::InternalInitFieldDefs()
{
    FieldDefs().Clear();
    const TAdoWorkingCopy::TResult result = FCopy->Query(FSQL);
    for (int c = 0; c < result.Columns.size(); ++c) {
        int size = 0;
        const TFieldType type =
            AdoFieldType(result.Columns[c].AccessType, result.Rows.isEmpty() ? QVariant() : result.Rows[0].value(c), size);
        FieldDefs().Add(result.Columns[c].Name, type, size);
    }
    FPendingRows = FStructureOnly ? QList<QVariantList>() : result.Rows;
}

void TAdoDataSet::InternalLoadRows()
{
    BeginLoad();
    for (const QVariantList &row : std::as_const(FPendingRows)) {
        QList<Variant> values;
        for (int c = 0; c < FieldCount(); ++c)
            values << AdoToField(Fields()[c]->DataType(), row.value(c));
        LoadRow(values);
    }
    EndLoad();
    FPendingRows.clear();
}

QList<QPair<QString, QVariant>> TAdoDataSet::KeyValues(bool AOld) const
{
    QList<QPair<QString, QVariant>> keys;
    for (const QString &name : FKeyFields) {
        TField *field = FindField(name);
        if (!field)
            throw EDatabaseError(QStringLiteral("Key column %1 missing").arg(name));
        const Variant value = AOld ? field->OldValue() : field->Value();
        keys.append({field->FieldName(), value.isValid() && field->DataType() == TFieldType::ftBoolean
                                             ? QVariant(value.toBool() ? -1 : 0)
                                             : QVariant(value)});
    }
    return keys;
}

void TAdoDataSet::InternalPostRow(const TDataSetRowChange &AChange)
{
    if (!FAttached || FUpdateTable.isEmpty())
        return;
    QList<QPair<QString, QVariant>> values;
    for (const int index : AChange.ChangedFields)
        values.append({Fields()[index]->FieldName(), AdoFromField(Fields()[index])});
    if (AChange.Kind == TRowChangeKind::rckInsert) {
        FCopy->Insert(FUpdateTable, values);
        return;
    }
    if (FCopy->Update(FUpdateTable, KeyValues(true), values) == 0 && !values.isEmpty())
        throw EDatabaseError(TkwRSStore::Sole()->RecordChangedByAnotherUser());
}

void TAdoDataSet::InternalDeleteRow(const TDataSetRowChange &AChange)
{
    (void)AChange;
    if (!FAttached || FUpdateTable.isEmpty())
        return;
    FCopy->Delete(FUpdateTable, KeyValues(true));
}
