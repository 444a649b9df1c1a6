/*
 * Holds mapper factories in one function-static table keyed by the exact domain class name, plus
 * one default factory. Registration writes to that table, and GetMapperClass reads it, falling
 * back to the default.
 */
#include "persistence/mapping/MapperRegistry.h"

#include "persistence/domain/DomainClass.h"

#include <QtCore/QHash>

namespace {

struct TMapperRegistryState
{
    QHash<QString, TDataMapperClass> MapperClasses;  // exact domain class name -> mapper class
    TDataMapperClass DefaultMapperClass;
};

TMapperRegistryState &RegistryState()
{
    static TMapperRegistryState state;
    return state;
}

} // namespace

TDataMapperClass TMapperRegistry::GetMapperClass(const TDomainClass &ADomainClass)
{
    const TMapperRegistryState &state = RegistryState();
    const auto it = state.MapperClasses.constFind(ADomainClass.ClassName());
    // A name registered with an empty factory counts as unregistered: registering nullptr for a
    // class gives that class the default, and with no default, an empty factory.
    if (it != state.MapperClasses.cend() && *it)
        return *it;
    return state.DefaultMapperClass;
}

void TMapperRegistry::RegisterMapperClass(const TDomainClass &ADomainClass, const TDataMapperClass &AMapperClass)
{
    RegisterMapperClass(ADomainClass.ClassName(), AMapperClass);
}

void TMapperRegistry::RegisterMapperClass(const QString &ADomainClassName, const TDataMapperClass &AMapperClass)
{
    // QHash::insert replaces the factory of a name already listed, so the last registration wins.
    RegistryState().MapperClasses.insert(ADomainClassName, AMapperClass);
}

void TMapperRegistry::RegisterDefaultMapperClass(const TDataMapperClass &ADefaultMapperClass)
{
    RegistryState().DefaultMapperClass = ADefaultMapperClass;
}

void TMapperRegistry::Clear()
{
    TMapperRegistryState &state = RegistryState();
    state.MapperClasses.clear();
    // Until a default is registered again, every unlisted class gets an empty factory.
    state.DefaultMapperClass = nullptr;
}
