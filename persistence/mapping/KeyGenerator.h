#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

class TKeyGeneratorBase;

// A factory of one key generator class.
using TKeyGeneratorClass = std::function<std::unique_ptr<TKeyGeneratorBase>()>;

// The source of new record keys: a singleton of the class that the database
// engine registers while the program starts.
class TKeyGeneratorBase
{
public:
    TKeyGeneratorBase() = default;
    virtual ~TKeyGeneratorBase() = default;
    TKeyGeneratorBase(const TKeyGeneratorBase &) = delete;
    TKeyGeneratorBase &operator=(const TKeyGeneratorBase &) = delete;

    // Frees the current instance, when there is one, and remembers AClass.
    static void RegisterSoleClass(const TKeyGeneratorClass &AClass);
    // The instance, made from the registered class on the first call with
    // ACreate set; nullptr before that, and when no class is registered.
    static TKeyGeneratorBase *Sole(bool ACreate = true);

    // A key not used before for that table and key field.
    virtual int NextID(const QString &ATableName, const QString &AIDFieldName) = 0;
};

template <class G>
TKeyGeneratorClass KeyGeneratorClassOf()
{
    return [] { return std::unique_ptr<TKeyGeneratorBase>(new G()); };
}
