/*
 * Turns query rows into the JSON data-set object that travels in a sync message. FromRows puts the
 * column names into "Fields" and hands the object to AppendRows. AppendRows reads the cursor to
 * its end, encodes each row column by column through EncodeField into "Data", and sets "HasData"
 * from whether "Data" holds any row.
 */
#include "services/sync/SyncDataSetJSON.h"

#include "platform/dataset/Field.h"

#include <QtCore/QJsonArray>

namespace {
const QString CHasData = QStringLiteral("HasData");
const QString CFields = QStringLiteral("Fields");
const QString CData = QStringLiteral("Data");
} // namespace

QJsonValue TSyncDataSetJSON::EncodeField(const TField &AField)
{
    // NULL is tested before the type, so a null field of any kind, numbers included, travels as
    // JSON null rather than as zero or empty text.
    if (AField.IsNull())
        return QJsonValue(QJsonValue::Null);
    switch (AField.DataType()) {
    case TFieldType::ftBlob:
        return QJsonValue(QJsonValue::Null);
    case TFieldType::ftBoolean:
        return AField.AsBoolean();
    case TFieldType::ftFloat:
        return AField.AsFloat();
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return AField.AsDateTime();
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
        return AField.AsInteger();
    case TFieldType::ftLargeint:
        // JSON numbers are doubles, so the 64-bit value is sent as a double.
        return static_cast<double>(AField.AsLargeInt());
    default:
        return AField.AsString();
    }
}

QJsonObject TSyncDataSetJSON::FromRows(const IDataSetSourcePtr &ARows)
{
    QJsonArray fields;
    for (int i = 0; i < ARows->FieldCount(); ++i)
        fields.append(ARows->Fields().Field(i)->FieldName());
    // HasData starts false, so an empty result still gives a whole object with both arrays
    // present.
    QJsonObject object{{CHasData, false}, {CFields, fields}, {CData, QJsonArray()}};
    AppendRows(object, ARows);
    return object;
}

void TSyncDataSetJSON::AppendRows(QJsonObject &AObject, const IDataSetSourcePtr &ARows)
{
    // QJsonObject hands out values by copy, so "Data" is taken out, extended and written back
    // below. The loop leaves ARows at Eof.
    QJsonArray data = AObject.value(CData).toArray();
    const int count = ARows->FieldCount();
    for (; !ARows->Eof(); ARows->Next()) {
        QJsonArray row;
        for (int i = 0; i < count; ++i)
            row.append(EncodeField(*ARows->Fields().Field(i)));
        data.append(row);
    }
    AObject.insert(CData, data);
    // HasData reflects the whole array, so rows appended by an earlier call keep it true even when
    // ARows brought none.
    AObject.insert(CHasData, !data.isEmpty());
}
