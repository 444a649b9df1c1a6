#pragma once

#include "foundation/collections/KwObjectList.h"
#include "persistence/schema/KwFieldDef.h"
#include "persistence/schema/UniqueDef.h"
#include "platform/core/TObject.h"

#include <QtCore/QString>

class IRecordFindable;
class IRecordGettable;

// The checks of one table: its field definitions and its unique definitions.
class TkwTableDef : public TObject
{
public:
    explicit TkwTableDef(const QString &ATableName);

    const QString &TableName() const { return FTableName; }
    TkwFieldDefs &FieldDefs() { return FFieldDefs; }
    const TkwFieldDefs &FieldDefs() const { return FFieldDefs; }
    TkwUniqueDefs &UniqueDefs() { return FUniqueDefs; }
    const TkwUniqueDefs &UniqueDefs() const { return FUniqueDefs; }

    // Adds a field definition (the table owns it) and returns it.
    TkwFieldDef *AddFieldDef(const QString &AFieldName, const QString &ADisplayName, TFieldType ADataType,
                             bool ARequired, int ASize, const QString &ACannotBeNullErrMsg = QString(),
                             const QString &ASizeTooLongErrMsg = QString(), bool AWideString = false);
    // Adds a unique definition over the named field definitions (";"-separated,
    // each must have been added; EListError otherwise) and returns it.
    TkwUniqueDef *AddUniqueDef(const QString &AFieldNames, const QString &AFocusedFieldName = QString(),
                               const QString &AErrMsg = QString());

    // Every field definition in order, then (when ARecords is given) every
    // unique definition; the first failure raises.
    void Check(IRecordGettable *ARecord, IRecordFindable *ARecords, bool ACountStringSizeInCharacters) const;

private:
    QString FTableName;
    TkwFieldDefs FFieldDefs;
    TkwUniqueDefs FUniqueDefs;
};

// The table definitions of a schema (owning), in the order added.
class TkwTableDefs : public TkwObjectList
{
public:
    TkwTableDefs() : TkwObjectList(true) {}

    using TkwObjectList::Add;
    int Add(TkwTableDef *ATableDef) { return TkwObjectList::Add(ATableDef); }
    TkwTableDef *Items(int AIndex) const { return TkwObjectList::Items<TkwTableDef>(AIndex); }
    TkwTableDef *operator[](int AIndex) const { return Items(AIndex); }
    // By name, letter case ignored; nullptr when absent.
    TkwTableDef *Find(const QString &ATableName) const;
};
