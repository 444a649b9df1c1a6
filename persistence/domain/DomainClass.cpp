/*
 * Implements the default class-level answers of a domain-class descriptor and a process-wide
 * registry of descriptors by name. Table and field names are built from the data schema's prefixes
 * when a schema exists, and from empty prefixes when none does. The object-name helpers load an
 * object by key through the descriptor's own Create factory. Registration fills a function-local
 * map, which is built on first use.
 */
#include "persistence/domain/DomainClass.h"

#include "persistence/schema/DataSchema.h"
#include "persistence/domain/DomainObject.h"

#include <QtCore/QMap>

namespace {

QString TableNamePrefix()
{
    // Sole(false) does not create the schema; without one the prefix is empty, so "TContact" gives
    // "Contact".
    const TkwDataSchema *schema = TkwDataSchema::Sole(false);
    return schema ? schema->TableNamePrefix() : QString();
}

QString FieldNamePrefix()
{
    const TkwDataSchema *schema = TkwDataSchema::Sole(false);
    return schema ? schema->FieldNamePrefix() : QString();
}

}  // namespace

TDomainClass::TDomainClass(const QString &AClassName, const TDomainClass *AParent)
    : FClassName(AClassName), FParent(AParent)
{
}

TDomainClass::~TDomainClass() = default;

bool TDomainClass::InheritsFrom(const TDomainClass &AClass) const
{
    // The walk starts at this descriptor, so a class inherits from itself. Descriptors are
    // compared by address, which works because each class has one descriptor.
    for (const TDomainClass *c = this; c; c = c->FParent) {
        if (c == &AClass)
            return true;
    }
    return false;
}

QString TDomainClass::GetTableNameWithoutPrefix() const
{
    // Drops the first character whatever it is; an empty class name gives an empty string.
    return FClassName.mid(1);
}

QString TDomainClass::GetTableName() const
{
    return TableNamePrefix() + GetTableNameWithoutPrefix();
}

QString TDomainClass::GetActualTableName() const
{
    return GetTableName();
}

QString TDomainClass::GetPhysicalTableName() const
{
    // Unlike GetTableName, this ignores the schema's table prefix.
    return QStringLiteral("T_") + GetTableNameWithoutPrefix();
}

QString TDomainClass::GetKeyFieldName() const
{
    return FieldNamePrefix() + QStringLiteral("ID");
}

QString TDomainClass::GetNameFieldName() const
{
    return FieldNamePrefix() + QStringLiteral("Name");
}

QString TDomainClass::GetDomainObjectName(int AKey) const
{
    // Loaded offline (AOnline false) only to read the name; the object is freed on return.
    const std::unique_ptr<TDomainObject> object = Create(AKey, false);
    return object->GetName();
}

QString TDomainClass::GetDomainObjectDisplayName(int AKey) const
{
    const std::unique_ptr<TDomainObject> object = Create(AKey, false);
    return object->GetDisplayName();
}

// ---------------------------------------------------------------- registry

namespace {

QMap<QString, const TDomainClass *> &RegisteredClasses()
{
    // A function-local static is built on first use, so Register can run from static initializers
    // in other .cpp files without depending on their initialization order.
    static QMap<QString, const TDomainClass *> classes;
    return classes;
}

}  // namespace

void TDomainClassRegistry::Register(const TDomainClass &AClass)
{
    // insert replaces an earlier descriptor of the same name, and the map keeps only its address.
    RegisteredClasses().insert(AClass.ClassName(), &AClass);
}

const TDomainClass *TDomainClassRegistry::Find(const QString &AClassName)
{
    return RegisteredClasses().value(AClassName, nullptr);
}

QStringList TDomainClassRegistry::ClassNames()
{
    // The names come back in QMap's sorted key order.
    return RegisteredClasses().keys();
}
