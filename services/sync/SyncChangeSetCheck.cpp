/*
 * Parses and checks a received change set before anything is written, and fills a TSyncChangeSet
 * only when every part passes. Check reads the "Updated" and "Deleted" data sets. It checks each
 * deleted row's braced GUID and optional deletion time. It then checks each updated row against
 * its column list: the GUID, the modification time, the reference columns, and each value against
 * the kind of the local column of the same name. Default folders of the local file are refused in
 * both parts. The first failure sets AError and returns false.
 */
#include "services/sync/SyncChangeSetCheck.h"

#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "services/sync/SyncLocalFile.h"
#include "services/sync/SyncTables.h"

#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>

#include <cmath>
#include <limits>

namespace {
// Dates a data file holds: the years 1 to 9999, and the null date.
constexpr double CMinDays = -693593.0;
constexpr double CMaxDays = 3000000.0;

// Columns that hold the GUID of another record, compared upper-case with the received column
// names. A value there must be null, empty text or a braced GUID.
const QStringList &ReferenceColumns()
{
    static const QStringList columns{QStringLiteral("C_FOLDERGUID"), QStringLiteral("C_PARENTGUID"),
                                     QStringLiteral("C_EVENTGUID"), QStringLiteral("C_INFOGUID")};
    return columns;
}

// A JSON number passes only when it is finite, whole and within [AMin, AMax]. For a smallint, 12
// passes while 3.5 and 40000 fail.
bool IsIntegral(const QJsonValue &AValue, double AMin, double AMax)
{
    if (!AValue.isDouble())
        return false;
    const double value = AValue.toDouble();
    return std::isfinite(value) && value == std::floor(value) && value >= AMin && value <= AMax;
}

// The value fits a local column of kind AType.
bool FitsKind(const QJsonValue &AValue, TFieldType AType)
{
    // Null fits every kind; whether a column may be null is not checked here.
    if (AValue.isNull())
        return true;
    switch (AType) {
    case TFieldType::ftSmallint:
        return IsIntegral(AValue, -32768, 32767);
    case TFieldType::ftInteger:
        return IsIntegral(AValue, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case TFieldType::ftLargeint:
        // The bounds lie slightly inside the 64-bit integer range, so a double near either end is
        // refused.
        return IsIntegral(AValue, -9.2e18, 9.2e18);
    case TFieldType::ftBoolean:
        return AValue.isBool();
    case TFieldType::ftFloat:
        return AValue.isDouble() && std::isfinite(AValue.toDouble());
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return AValue.isDouble() && std::isfinite(AValue.toDouble()) && AValue.toDouble() >= CMinDays &&
               AValue.toDouble() <= CMaxDays;
    case TFieldType::ftBlob:
        return true;  // never written
    default:
        // Text and every other kind not listed above must arrive as a JSON string; a number sent
        // for a text column fails.
        return AValue.isString();
    }
}

// Sets the message and returns false, so each check can fail with a single return statement.
bool Fail(QString &AError, const QString &AText)
{
    AError = AText;
    return false;
}

// "Fields" and "Data" of a data-set object.
bool ReadDataSet(const QJsonObject &AObject, const QString &AName, QJsonArray &AFields, QJsonArray &AData,
                 QString &AError)
{
    // Both parts must be present, even when they hold no rows; a missing part fails the whole set.
    const QJsonValue part = AObject.value(AName);
    if (!part.isObject())
        return Fail(AError, QStringLiteral("\"%1\" is missing").arg(AName));
    const QJsonValue fields = part.toObject().value(QStringLiteral("Fields"));
    const QJsonValue data = part.toObject().value(QStringLiteral("Data"));
    if (!fields.isArray() || !data.isArray())
        return Fail(AError, QStringLiteral("\"%1\" lacks \"Fields\" or \"Data\"").arg(AName));
    // Every column name must be non-empty text, because later steps find columns by name.
    for (const QJsonValue &name : fields.toArray())
        if (!name.isString() || name.toString().isEmpty())
            return Fail(AError, QStringLiteral("a column name of \"%1\" is not a text").arg(AName));
    AFields = fields.toArray();
    AData = data.toArray();
    return true;
}
} // namespace

// Accepts 38 characters: braces at both ends, dashes at positions 9, 14, 19 and 24, and hex digits
// everywhere else. Letter case is not checked, and callers compare GUIDs upper-case.
bool TSyncChangeSetCheck::IsBracedGUID(const QString &AText)
{
    static const QList<int> dashes{9, 14, 19, 24};
    if (AText.size() != 38 || AText.front() != u'{' || AText.back() != u'}')
        return false;
    for (int i = 1; i < 37; ++i) {
        const QChar c = AText[i];
        // At a dash position only '-' passes; anywhere else the character must be an ASCII hex
        // digit.
        if (dashes.contains(i) ? c != u'-' : !std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 127)
            return false;
    }
    return true;
}

bool TSyncChangeSetCheck::Check(const TSyncLocalFile &AFile, const TSyncTableInfo &ATable, const QString &AText,
                                TSyncChangeSet &AChangeSet, QString &AError)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(AText.toUtf8(), &parseError);
    // A parse error fails, and so does valid JSON that is not an object, such as an array.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return Fail(AError, QStringLiteral("the change set is no JSON object"));
    const QJsonObject root = document.object();

    QJsonArray updatedFields, updatedData, deletedFields, deletedData;
    if (!ReadDataSet(root, QStringLiteral("Updated"), updatedFields, updatedData, AError) ||
        !ReadDataSet(root, QStringLiteral("Deleted"), deletedFields, deletedData, AError))
        return false;

    // The default folders: never received, never deleted.
    QSet<QString> defaultFolders;
    // Only the folder table has default folders to guard, so other tables leave this set empty.
    if (ATable.Step == TSyncStep::Folder) {
        const IDataSetSourcePtr rows = AFile.Conn()->ExecuteQuery(
            QStringLiteral("SELECT C_GUID FROM T_Folder WHERE C_IsDefault = ?"), {Variant(1)}, dstReader);
        for (; !rows->Eof(); rows->Next())
            defaultFolders.insert(rows->Fields().Field(0)->AsString().trimmed().toUpper());
    }

    // The GUID comes first; a sender that says when it deleted adds the time.
    QStringList deleted;
    QList<TDateTime> deletedTimes;
    // The GUID is always at index 0, so only a positive index counts as a deletion time column.
    const int deletedTimeIndex = TJSONDataSetFields(deletedFields).GetFieldIndex(QStringLiteral("C_DeletedTime"));
    for (const QJsonValue &row : deletedData) {
        if (!row.isArray() || row.toArray().isEmpty())
            return Fail(AError, QStringLiteral("a deleted row is not a row"));
        // A first value that is not a string gives empty text, which then fails the GUID check.
        const QString guid = row.toArray().first().toString();
        if (!IsBracedGUID(guid))
            return Fail(AError, QStringLiteral("a deleted row has no GUID"));
        if (defaultFolders.contains(guid.toUpper()))
            return Fail(AError, QStringLiteral("a default folder is deleted"));
        TDateTime time = NullDateTime;
        if (deletedTimeIndex > 0) {
            const QJsonValue value = row.toArray().at(deletedTimeIndex);
            // A row too short to reach the time column reads an undefined value. That value is
            // neither null nor a number, so the row fails here.
            if (!value.isNull() && !FitsKind(value, TFieldType::ftDateTime))
                return Fail(AError, QStringLiteral("a deleted row has no deletion time"));
            if (value.isDouble())
                time = TJSONDataSetFields::RoundToMillisecond(value.toDouble());
        }
        deleted.append(guid);
        deletedTimes.append(time);
    }

    TJSONDataSetFields fields(updatedFields);
    // The kinds of the local columns, by upper-case name.
    QHash<int, TFieldType> kinds;
    // The local table supplies the column kinds. Received columns with no local match get no kind
    // check, and kinds are keyed by received column index.
    const IDataSetSourcePtr structure = AFile.Conn()->CreateDataHolder(ATable.PhysicalTable, false);
    for (int i = 0; i < fields.Count(); ++i)
        if (TField *local = structure->DataSet()->FindField(fields.Name(i)))
            kinds.insert(i, local->DataType());
    QList<int> references;
    for (int i = 0; i < fields.Count(); ++i)
        if (ReferenceColumns().contains(fields.Name(i).toUpper()))
            references.append(i);
    const int guidIndex = fields.GetFieldIndex(QStringLiteral("C_GUID"));
    const int timeIndex = fields.GetFieldIndex(QStringLiteral("C_LastModificationTime"));
    const int defaultIndex = fields.GetFieldIndex(QStringLiteral("C_IsDefault"));
    // GUID and modification time are required only when rows arrived; an empty "Updated" part
    // passes whatever its columns are.
    if (!updatedData.isEmpty() && (guidIndex < 0 || timeIndex < 0))
        return Fail(AError, QStringLiteral("the updated rows lack C_GUID or C_LastModificationTime"));

    QList<QJsonArray> updated;
    updated.reserve(updatedData.size());
    for (const QJsonValue &value : updatedData) {
        // Each row must hold exactly one value per column, so the indexes taken from the column
        // list are in range for every row.
        if (!value.isArray() || value.toArray().size() != fields.Count())
            return Fail(AError, QStringLiteral("an updated row does not match its columns"));
        const QJsonArray row = value.toArray();
        if (!IsBracedGUID(row.at(guidIndex).toString()))
            return Fail(AError, QStringLiteral("an updated row has no GUID"));
        // The modification time only has to be a number here; its range is checked as well when
        // the local column has a date kind.
        if (!row.at(timeIndex).isDouble())
            return Fail(AError, QStringLiteral("an updated row has no modification time"));
        for (const int index : references) {
            const QJsonValue reference = row.at(index);
            // Empty text is accepted as a reference, for example a folder with no parent.
            if (!reference.isNull() && !(reference.isString() && (reference.toString().isEmpty() ||
                                                                  IsBracedGUID(reference.toString()))))
                return Fail(AError, QStringLiteral("a reference of an updated row is no GUID"));
        }
        for (auto kind = kinds.cbegin(); kind != kinds.cend(); ++kind)
            if (!FitsKind(row.at(kind.key()), kind.value()))
                return Fail(AError, QStringLiteral("the value of %1 is of another kind").arg(fields.Name(kind.key())));
        // A received folder whose C_IsDefault is a nonzero number is refused, and so is any row
        // whose GUID names a local default folder.
        if (defaultIndex >= 0 && ATable.Step == TSyncStep::Folder && row.at(defaultIndex).toInt(0) != 0)
            return Fail(AError, QStringLiteral("a default folder is received"));
        if (defaultFolders.contains(row.at(guidIndex).toString().toUpper()))
            return Fail(AError, QStringLiteral("a default folder is received"));
        updated.append(row);
    }

    // AChangeSet is filled only after every check has passed, so a change set that fails leaves it
    // as it was.
    AChangeSet.Fields = fields;
    AChangeSet.Updated = std::move(updated);
    AChangeSet.Deleted = std::move(deleted);
    AChangeSet.DeletedTimes = std::move(deletedTimes);
    return true;
}
