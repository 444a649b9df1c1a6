/*
 * Builds one table's checks: the table owns its field and unique definitions, and a unique
 * definition can only name fields already added. Check runs every field definition first and the
 * unique definitions only when a row finder is given. TkwTableDefs::Find looks tables up by name,
 * ignoring letter case.
 */
#include "persistence/schema/TableDef.h"

#include "persistence/schema/RecordGettable.h"
#include "platform/core/Exception.h"

#include <QtCore/QStringList>

TkwTableDef::TkwTableDef(const QString &ATableName) : FTableName(ATableName)
{
}

TkwFieldDef *TkwTableDef::AddFieldDef(const QString &AFieldName, const QString &ADisplayName, TFieldType ADataType,
                                      bool ARequired, int ASize, const QString &ACannotBeNullErrMsg,
                                      const QString &ASizeTooLongErrMsg, bool AWideString)
{
    auto *def = new TkwFieldDef(AFieldName, ADisplayName, ADataType, ARequired, ASize, ACannotBeNullErrMsg,
                                ASizeTooLongErrMsg, AWideString);
    FFieldDefs.Add(def);
    return def;
}

TkwUniqueDef *TkwTableDef::AddUniqueDef(const QString &AFieldNames, const QString &AFocusedFieldName,
                                        const QString &AErrMsg)
{
    // Held in a unique_ptr so that a throw on an unknown name frees the partly built definition.
    auto def = std::make_unique<TkwUniqueDef>(AFocusedFieldName, AErrMsg);
    // "Code; Name;" gives "Code" and " Name"; the empty last part is skipped and each name is
    // trimmed before the lookup ignoring letter case.
    for (const QString &name : AFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        TkwFieldDef *fieldDef = FFieldDefs.Find(name.trimmed());
        if (!fieldDef)
            throw EListError(QStringLiteral("Field definition '%1' not found in table '%2'")
                                 .arg(name.trimmed(), FTableName));
        // The unique definition only refers to the field definition; FFieldDefs keeps owning it.
        def->Add(fieldDef);
    }
    TkwUniqueDef *result = def.get();
    FUniqueDefs.Add(def.release());
    return result;
}

void TkwTableDef::Check(IRecordGettable *ARecord, IRecordFindable *ARecords,
                        bool ACountStringSizeInCharacters) const
{
    // Exceptions name the table as the record reports it, not FTableName.
    const QString tableName = ARecord->GetTableName();
    for (int i = 0; i < FFieldDefs.Count(); ++i)
        if (TkwFieldDef *def = FFieldDefs.Items(i))
            def->Check(tableName, ARecord, ACountStringSizeInCharacters);
    // Without a row finder the uniqueness checks are skipped, since they must query other rows.
    if (!ARecords)
        return;
    for (int i = 0; i < FUniqueDefs.Count(); ++i)
        if (TkwUniqueDef *def = FUniqueDefs.Items(i))
            def->Check(tableName, ARecord, ARecords);
}

TkwTableDef *TkwTableDefs::Find(const QString &ATableName) const
{
    for (int i = 0; i < Count(); ++i) {
        TkwTableDef *def = Items(i);
        if (def && def->TableName().compare(ATableName, Qt::CaseInsensitive) == 0)
            return def;
    }
    return nullptr;
}
