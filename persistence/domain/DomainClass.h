#pragma once

#include "persistence/connection/DataSetSource.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TDomainObject;

// The class of a domain object: one descriptor object per domain class, with
// its name, its parent, its factories and the class-level answers (table and
// column names) that subclasses may override. Descriptors live for the whole
// program; registries key on them.
//
// A domain class declares itself with QAB_DOMAIN_OBJECT inside its class and
// QAB_DEFINE_DOMAIN_CLASS in its .cpp file; a class that overrides
// class-level answers derives its own descriptor from TDomainClass (or the
// parent class's descriptor) and names it in QAB_DEFINE_DOMAIN_CLASS_WITH.
class TDomainClass
{
public:
    TDomainClass(const QString &AClassName, const TDomainClass *AParent);
    virtual ~TDomainClass();
    TDomainClass(const TDomainClass &) = delete;
    TDomainClass &operator=(const TDomainClass &) = delete;

    const QString &ClassName() const { return FClassName; }
    const TDomainClass *ClassParent() const { return FParent; }
    // This class or one of its ancestors is AClass.
    bool InheritsFrom(const TDomainClass &AClass) const;

    // --- factories: every one runs the constructor's steps and then
    // AfterConstruction, as a domain object's construction does ---------
    // Loaded by key through the class's mapper; the null key makes a new row.
    virtual std::unique_ptr<TDomainObject> Create(int AKey, bool AOnline) const = 0;
    // On an existing holder.
    virtual std::unique_ptr<TDomainObject> Create(const IDataSetSourcePtr &ADataHolder, bool AOwnsDataHolder,
                                                  bool AOnline, bool ADecodeDataHolder, bool AReadOnly) const = 0;
    // A copy of ASource (an object of this class) on a private row.
    virtual std::unique_ptr<TDomainObject> Create(const TDomainObject &ASource, bool AOnline) const = 0;

    // --- class-level answers --------------------------------------------
    // The class name without its first character ("TContact" -> "Contact").
    virtual QString GetTableNameWithoutPrefix() const;
    // The schema's table prefix + GetTableNameWithoutPrefix: read by queries.
    virtual QString GetTableName() const;
    // Written by the mapper: GetTableName.
    virtual QString GetActualTableName() const;
    // "T_" + GetTableNameWithoutPrefix.
    virtual QString GetPhysicalTableName() const;
    // The schema's field prefix + "ID".
    virtual QString GetKeyFieldName() const;
    // The schema's field prefix + "Name".
    virtual QString GetNameFieldName() const;

    // The loaded object's name / display name ("Untitled" when empty).
    QString GetDomainObjectName(int AKey) const;
    QString GetDomainObjectDisplayName(int AKey) const;

private:
    QString FClassName;
    const TDomainClass *FParent;
};

// Every descriptor made, by class name, for look-ups of stored class names.
class TDomainClassRegistry
{
public:
    TDomainClassRegistry() = delete;
    static void Register(const TDomainClass &AClass);
    static const TDomainClass *Find(const QString &AClassName);  // exact name; nullptr when unknown
    static QStringList ClassNames();
};

// The factory half of a descriptor for the concrete class T, on the
// descriptor base B (TDomainClass or a descriptor class of a parent).
template <class T, class B = TDomainClass>
class TDomainClassOf : public B
{
public:
    using B::B;
    std::unique_ptr<TDomainObject> Create(int AKey, bool AOnline) const override
    {
        return T::template Construct<T>(AKey, AOnline);
    }
    std::unique_ptr<TDomainObject> Create(const IDataSetSourcePtr &ADataHolder, bool AOwnsDataHolder, bool AOnline,
                                          bool ADecodeDataHolder, bool AReadOnly) const override
    {
        return T::template Construct<T>(ADataHolder, AOwnsDataHolder, AOnline, ADecodeDataHolder, AReadOnly);
    }
    std::unique_ptr<TDomainObject> Create(const TDomainObject &ASource, bool AOnline) const override
    {
        return T::template Construct<T>(ASource, AOnline);
    }
};

// Inside the class body of a domain class.
#define QAB_DOMAIN_OBJECT(ClassName)                                            \
public:                                                                         \
    static const TDomainClass &ClassType();                                     \
    const TDomainClass &DomainClassType() const override { return ClassType(); } \
                                                                                \
private:

// In the .cpp file of a domain class with the plain descriptor.
#define QAB_DEFINE_DOMAIN_CLASS(ClassName, ParentName)                          \
    QAB_DEFINE_DOMAIN_CLASS_WITH(ClassName, ParentName, TDomainClass)

// In the .cpp file of a domain class whose descriptor class is Descriptor
// (a TDomainClass subclass with the (name, parent) constructor).
#define QAB_DEFINE_DOMAIN_CLASS_WITH(ClassName, ParentName, Descriptor)         \
    const TDomainClass &ClassName::ClassType()                                  \
    {                                                                           \
        static const TDomainClassOf<ClassName, Descriptor> descriptor(          \
            QStringLiteral(#ClassName), &ParentName::ClassType());              \
        return descriptor;                                                      \
    }                                                                           \
    namespace {                                                                 \
    [[maybe_unused]] const bool registered##ClassName =                         \
        (TDomainClassRegistry::Register(ClassName::ClassType()), true);         \
    }
