/*
 * Builds, from the names of a received "Fields" array, a map from upper-cased name to position,
 * then reads a row by looking up that position and converting the JSON value found there. Every
 * reader goes through ValueOf, so an unknown name or a row shorter than the fields gives JSON
 * null, which each reader turns into its own default (0, false, empty text, NullID or
 * NullDateTime).
 */
#include "services/sync/JSONDataSetFields.h"

#include "platform/core/NullValues.h"

#include <cmath>

TJSONDataSetFields::TJSONDataSetFields(const QJsonArray &AFields)
{
    for (const QJsonValue &name : AFields) {
        // Every name is kept in FNames, duplicates too, so Count and Name follow the received
        // array.
        FNames.append(name.toString());
        const QString key = name.toString().toUpper();
        // The first of names equal but for case wins: ["Id", "ID"] maps "ID" to 0 and Count is 2.
        if (!FIndexes.contains(key))
            FIndexes.insert(key, FNames.size() - 1);
    }
}

int TJSONDataSetFields::GetFieldIndex(const QString &AFieldName) const
{
    return FIndexes.value(AFieldName.toUpper(), -1);
}

QJsonValue TJSONDataSetFields::ValueOf(const QString &AFieldName, const QJsonArray &ARecord) const
{
    const int index = GetFieldIndex(AFieldName);
    // A negative index or one past the row's end gives JSON null.
    return index >= 0 && index < ARecord.size() ? ARecord.at(index) : QJsonValue(QJsonValue::Null);
}

bool TJSONDataSetFields::IsNullValue(const QString &AFieldName, const QJsonArray &ARecord) const
{
    const QJsonValue value = ValueOf(AFieldName, ARecord);
    return value.isNull() || value.isUndefined();
}

bool TJSONDataSetFields::GetBoolValue(const QString &AFieldName, const QJsonArray &ARecord) const
{
    const QJsonValue value = ValueOf(AFieldName, ARecord);
    // A number counts as true when nonzero; a string such as "true" gives false.
    return value.isBool() ? value.toBool() : (value.isDouble() && value.toDouble() != 0);
}

QString TJSONDataSetFields::GetStrValue(const QString &AFieldName, const QJsonArray &ARecord) const
{
    return ValueOf(AFieldName, ARecord).toString();
}

int TJSONDataSetFields::GetIntValue(const QString &AFieldName, const QJsonArray &ARecord) const
{
    return ValueOf(AFieldName, ARecord).toInt(0);
}

qint64 TJSONDataSetFields::GetInt64Value(const QString &AFieldName, const QJsonArray &ARecord) const
{
    return ValueOf(AFieldName, ARecord).toInteger(0);
}

quint32 TJSONDataSetFields::GetLongWordValue(const QString &AFieldName, const QJsonArray &ARecord) const
{
    const qint64 value = ValueOf(AFieldName, ARecord).toInteger(0);
    // Outside 0..4294967295 gives 0: -1 and 4294967296 both read as 0.
    return value >= 0 && value <= 0xFFFFFFFFLL ? static_cast<quint32>(value) : 0;
}

int TJSONDataSetFields::GetIDValue(const QString &AFieldName, const QJsonArray &ARecord) const
{
    const QJsonValue value = ValueOf(AFieldName, ARecord);
    // Only a number yields an ID; a string or null gives NullID.
    return value.isDouble() ? value.toInt(NullID) : NullID;
}

double TJSONDataSetFields::GetFloatValue(const QString &AFieldName, const QJsonArray &ARecord) const
{
    return ValueOf(AFieldName, ARecord).toDouble(0);
}

TDateTime TJSONDataSetFields::GetDateTimeValue(const QString &AFieldName, const QJsonArray &ARecord) const
{
    const QJsonValue value = ValueOf(AFieldName, ARecord);
    // A string date gives the null date rather than a parse.
    return value.isDouble() ? RoundToMillisecond(value.toDouble()) : NullDateTime;
}

TDateTime TJSONDataSetFields::RoundToMillisecond(double ADays)
{
    constexpr double msPerDay = 86400000.0;
    // E.g. 0.5 days is 43200000 ms exactly, and 0.50000000001 rounds back to it.
    return std::round(ADays * msPerDay) / msPerDay;
}
