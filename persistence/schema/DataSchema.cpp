/*
 * Holds the registered schema factory and its one instance in a function-local static. Sole builds
 * the instance lazily from the factory and registers its release with TSoleRegistry, while
 * RegisterSoleClass frees the current instance so that the next Sole call builds from the new
 * factory. The prefix helpers compare letter case insensitively, and an empty prefix leaves every
 * name unchanged. Check finds the record's table definition and hands the record to it.
 */
#include "persistence/schema/DataSchema.h"

#include "persistence/schema/RecordGettable.h"
#include "platform/core/Sole.h"

namespace {

struct TSchemaSingleton
{
    TkwDataSchemaClass Class;
    TkwDataSchema *Instance = nullptr;
};

TSchemaSingleton &Singleton()
{
    static TSchemaSingleton singleton;
    return singleton;
}

void FreeDataSchema()
{
    // The pointer is cleared before the delete, so a Sole call made while the old schema is being
    // destroyed does not return it.
    TkwDataSchema *instance = Singleton().Instance;
    Singleton().Instance = nullptr;
    delete instance;
}

// An empty prefix never matches, so ExcludePrefix then returns the name as given.
bool StartsWithPrefix(const QString &AName, const QString &APrefix)
{
    return !APrefix.isEmpty() && AName.startsWith(APrefix, Qt::CaseInsensitive);
}

// With prefix "T_": "t_Users" stays as it is and "Users" becomes "T_Users".
QString IncludePrefix(const QString &AName, const QString &APrefix)
{
    if (APrefix.isEmpty() || StartsWithPrefix(AName, APrefix))
        return AName;
    return APrefix + AName;
}

// With prefix "T_": "t_Users" becomes "Users" and "Users" stays as it is.
QString ExcludePrefix(const QString &AName, const QString &APrefix)
{
    if (StartsWithPrefix(AName, APrefix))
        return AName.mid(APrefix.size());
    return AName;
}

} // namespace

TkwDataSchema::TkwDataSchema() = default;

TkwDataSchema::~TkwDataSchema() = default;

void TkwDataSchema::RegisterSoleClass(const TkwDataSchemaClass &AClass)
{
    FreeDataSchema();
    Singleton().Class = AClass;
}

TkwDataSchema *TkwDataSchema::Sole(bool ACreate)
{
    TSchemaSingleton &singleton = Singleton();
    // An empty factory function tests false, so no schema exists and Sole returns nullptr whatever
    // ACreate is.
    if (!singleton.Class)
        return nullptr;
    if (!singleton.Instance && ACreate) {
        // The factory's unique_ptr is released into the raw singleton pointer; from then on
        // FreeDataSchema is what deletes it.
        std::unique_ptr<TkwDataSchema> created = singleton.Class();
        singleton.Instance = created.release();
        TkwDataSchema *instance = singleton.Instance;
        // Freed with the program's other singletons, unless it was replaced before.
        TSoleRegistry::Instance().Add([instance] {
            if (Singleton().Instance == instance)
                FreeDataSchema();
        });
    }
    return singleton.Instance;
}

TkwTableDef *TkwDataSchema::AddTableDef(const QString &ATableName)
{
    auto *def = new TkwTableDef(ATableName);
    FTableDefs.Add(def);
    return def;
}

void TkwDataSchema::Check(IRecordGettable *ARecord, IRecordFindable *ARecords) const
{
    if (!ARecord)
        return;
    // A record whose table has no definition passes without any check.
    if (const TkwTableDef *tableDef = FTableDefs.Find(ARecord->GetTableName()))
        tableDef->Check(ARecord, ARecords, FCountStringSizeInCharacters);
}

QString TkwDataSchema::GetTableNameIncludePrefix(const QString &ATableName) const
{
    return IncludePrefix(ATableName, FTableNamePrefix);
}

QString TkwDataSchema::GetFieldNameIncludePrefix(const QString &AFieldName) const
{
    return IncludePrefix(AFieldName, FFieldNamePrefix);
}

QString TkwDataSchema::GetTableNameExcludePrefix(const QString &ATableName) const
{
    return ExcludePrefix(ATableName, FTableNamePrefix);
}

QString TkwDataSchema::GetFieldNameExcludePrefix(const QString &AFieldName) const
{
    return ExcludePrefix(AFieldName, FFieldNamePrefix);
}

void TkwDataSchema::LoadFromFile(const QString &AFilePathName)
{
    (void)AFilePathName;
}
