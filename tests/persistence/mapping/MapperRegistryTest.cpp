/*
 * Checks how the mapper registry picks a mapper class for a domain class: a registration for
 * exactly that class wins, otherwise the default registration is used, a later registration
 * replaces an earlier one, and Clear forgets both kinds. The stub mappers differ only in dynamic
 * type, and MapperOf builds one from the class found and compares its exact type.
 */
#include "tests/persistence/TestDomainClasses.h"

#include "persistence/mapping/DataMapper.h"
#include "persistence/mapping/MapperRegistry.h"

#include <gtest/gtest.h>

namespace {

// Mappers told apart by their class; none of them touches a database here.
class TMapperA : public TDataMapper
{
public:
    TkwConnectionBase *GetConnection() override { return nullptr; }
};
class TMapperB : public TMapperA
{
};
class TDefaultMapper : public TMapperA
{
};

class MapperRegistryTest : public ::testing::Test
{
protected:
    // Cleared before and after each test so no registration leaks between tests.
    void SetUp() override { TMapperRegistry::Clear(); }
    void TearDown() override { TMapperRegistry::Clear(); }

    template <class M>
    static bool MapperOf(const TDomainClass &AClass)
    {
        // An empty mapper class means nothing matched and no default is registered.
        const TDataMapperClass mapperClass = TMapperRegistry::GetMapperClass(AClass);
        if (!mapperClass)
            return false;
        const std::unique_ptr<TDataMapper> mapper = mapperClass();
        // Exact type comparison, so a TMapperB does not count as its base TMapperA.
        return typeid(*mapper) == typeid(M);
    }
};

TEST_F(MapperRegistryTest, ExactClassNameElseDefault)
{
    TMapperRegistry::RegisterDefaultMapperClass(DataMapperClassOf<TDefaultMapper>());
    TMapperRegistry::RegisterMapperClass(TPerson::ClassType(), DataMapperClassOf<TMapperA>());

    EXPECT_TRUE(MapperOf<TMapperA>(TPerson::ClassType()));
    EXPECT_TRUE(MapperOf<TDefaultMapper>(TStudent::ClassType()));  // a subclass is not its parent
    EXPECT_TRUE(MapperOf<TDefaultMapper>(TPet::ClassType()));

    // GetDataMapper goes through the same lookup and wraps the mapper it makes in a source.
    const IDataMapperSourcePtr source = TDataMapper::GetDataMapper(TPerson::ClassType());
    EXPECT_NE(dynamic_cast<TMapperA *>(source->DataMapper()), nullptr);
}

TEST_F(MapperRegistryTest, LaterRegistrationReplaces)
{
    TMapperRegistry::RegisterMapperClass(TPerson::ClassType(), DataMapperClassOf<TMapperA>());
    TMapperRegistry::RegisterMapperClass(TPerson::ClassType(), DataMapperClassOf<TMapperB>());
    EXPECT_TRUE(MapperOf<TMapperB>(TPerson::ClassType()));

    TMapperRegistry::RegisterDefaultMapperClass(DataMapperClassOf<TMapperA>());
    TMapperRegistry::RegisterDefaultMapperClass(DataMapperClassOf<TDefaultMapper>());
    EXPECT_TRUE(MapperOf<TDefaultMapper>(TPet::ClassType()));
}

TEST_F(MapperRegistryTest, NothingRegisteredGivesEmptyClassAndClearError)
{
    EXPECT_FALSE(TMapperRegistry::GetMapperClass(TPerson::ClassType()));
    // When no class is found at all, GetDataMapper throws EInvalidOperation.
    EXPECT_THROW(TDataMapper::GetDataMapper(TPerson::ClassType()), EInvalidOperation);

    TMapperRegistry::RegisterMapperClass(TPerson::ClassType(), DataMapperClassOf<TMapperA>());
    TMapperRegistry::Clear();
    EXPECT_FALSE(TMapperRegistry::GetMapperClass(TPerson::ClassType()));
}

} // namespace
