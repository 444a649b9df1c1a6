#pragma once

#include "persistence/schema/TableDef.h"
#include "platform/core/TObject.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class IRecordFindable;
class IRecordGettable;
class TkwDataSchema;

// A factory of one data schema class.
using TkwDataSchemaClass = std::function<std::unique_ptr<TkwDataSchema>()>;

// The in-memory schema records are validated against before they are saved,
// and the naming prefixes of tables and columns. A singleton of the class
// the application registers while it starts; with no class registered there
// is no schema and nothing is validated.
class TkwDataSchema : public TObject
{
public:
    TkwDataSchema();
    ~TkwDataSchema() override;
    TkwDataSchema(const TkwDataSchema &) = delete;
    TkwDataSchema &operator=(const TkwDataSchema &) = delete;

    // Frees the current instance, when there is one, and remembers AClass
    // (an empty function: no class).
    static void RegisterSoleClass(const TkwDataSchemaClass &AClass);
    // nullptr when no class is registered; otherwise the instance, made on
    // the first call with ACreate set (nullptr before that). Freed when the
    // program ends.
    static TkwDataSchema *Sole(bool ACreate = true);

    TkwTableDefs &TableDefs() { return FTableDefs; }
    const TkwTableDefs &TableDefs() const { return FTableDefs; }
    const QString &TableNamePrefix() const { return FTableNamePrefix; }
    void SetTableNamePrefix(const QString &AValue) { FTableNamePrefix = AValue; }
    const QString &FieldNamePrefix() const { return FFieldNamePrefix; }
    void SetFieldNamePrefix(const QString &AValue) { FFieldNamePrefix = AValue; }

    // False (the default): the size of a string field counts bytes of the
    // ANSI code page. True: it counts characters (code points), as the
    // VARCHAR limits of a UTF8 database do.
    bool CountStringSizeInCharacters() const { return FCountStringSizeInCharacters; }
    void SetCountStringSizeInCharacters(bool AValue) { FCountStringSizeInCharacters = AValue; }

    // Adds a table definition (the schema owns it) and returns it.
    TkwTableDef *AddTableDef(const QString &ATableName);

    // Validates one record against the definition of its table (none: it
    // passes): the field definitions in order, then, when ARecords is given,
    // the unique definitions. The first failure raises an
    // EkwInvalidFieldValueException kind.
    void Check(IRecordGettable *ARecord, IRecordFindable *ARecords) const;

    // The name unchanged when it begins with the prefix (letter case
    // ignored), else prefix + name.
    QString GetTableNameIncludePrefix(const QString &ATableName) const;
    QString GetFieldNameIncludePrefix(const QString &AFieldName) const;
    // The name without the prefix when it begins with it (letter case
    // ignored), else unchanged.
    QString GetTableNameExcludePrefix(const QString &ATableName) const;
    QString GetFieldNameExcludePrefix(const QString &AFieldName) const;

    // Does nothing here; a schema class may read its definitions from a file.
    virtual void LoadFromFile(const QString &AFilePathName);

private:
    TkwTableDefs FTableDefs;
    QString FTableNamePrefix;
    QString FFieldNamePrefix;
    bool FCountStringSizeInCharacters = false;
};

template <class S>
TkwDataSchemaClass DataSchemaClassOf()
{
    return [] { return std::unique_ptr<TkwDataSchema>(new S()); };
}
