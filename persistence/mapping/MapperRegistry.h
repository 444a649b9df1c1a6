#pragma once

#include "persistence/mapping/DataMapper.h"

#include <QtCore/QString>

class TDomainClass;

// Domain class (by its exact name) to mapper class, with one default mapper
// class for classes without a registration. Registrations happen while the
// program starts.
class TMapperRegistry
{
public:
    TMapperRegistry() = delete;

    // The class registered under ADomainClass's name, else the default class
    // (an empty factory when no default is registered either).
    static TDataMapperClass GetMapperClass(const TDomainClass &ADomainClass);
    // Adds the pair, or replaces the mapper class of a listed name.
    static void RegisterMapperClass(const TDomainClass &ADomainClass, const TDataMapperClass &AMapperClass);
    // The same by the domain class's name, for a lower layer that registers
    // the mapper of a class defined above it.
    static void RegisterMapperClass(const QString &ADomainClassName, const TDataMapperClass &AMapperClass);
    static void RegisterDefaultMapperClass(const TDataMapperClass &ADefaultMapperClass);
    // Forgets every registration (for tests and shut-down).
    static void Clear();
};
