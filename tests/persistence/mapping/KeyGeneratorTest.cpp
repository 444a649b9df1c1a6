/*
 * Checks the single key generator: the class registered with RegisterSoleClass is instantiated
 * only when Sole(true) asks for it, the same instance is returned after that, and registering
 * another class or none frees it. TCountingKeyGenerator counts live instances per template
 * argument and numbers keys from its Base. A database test checks that two keys drawn for one
 * table differ.
 */
#include "tests/persistence/PersistenceTest.h"

#include "persistence/mapping/KeyGenerator.h"

namespace {

// Counts keys per class and how many instances are alive.
template <int Base>
class TCountingKeyGenerator : public TKeyGeneratorBase
{
public:
    // Separate per template argument, so TFirstGenerator and TSecondGenerator are counted apart.
    static inline int Alive = 0;
    TCountingKeyGenerator() { ++Alive; }
    ~TCountingKeyGenerator() override { --Alive; }
    // Ignores the table and field names; the first call gives Base + 1, e.g. 1001 for
    // TFirstGenerator.
    int NextID(const QString &, const QString &) override { return Base + ++FLast; }

private:
    int FLast = 0;
};
using TFirstGenerator = TCountingKeyGenerator<1000>;
using TSecondGenerator = TCountingKeyGenerator<2000>;

// Leaves no generator class behind for the other tests.
class KeyGeneratorTest : public ::testing::Test
{
protected:
    // Registering no class also frees any instance made, so the next test starts without one.
    void TearDown() override { TKeyGeneratorBase::RegisterSoleClass(nullptr); }
};

TEST_F(KeyGeneratorTest, SoleIsMadeFromRegisteredClassOnDemand)
{
    TKeyGeneratorBase::RegisterSoleClass(nullptr);
    EXPECT_EQ(TKeyGeneratorBase::Sole(true), nullptr);  // no class

    TKeyGeneratorBase::RegisterSoleClass(KeyGeneratorClassOf<TFirstGenerator>());
    // Sole(false) only returns an existing instance and never makes one.
    EXPECT_EQ(TKeyGeneratorBase::Sole(false), nullptr);  // not made yet
    EXPECT_EQ(TFirstGenerator::Alive, 0);
    TKeyGeneratorBase *generator = TKeyGeneratorBase::Sole(true);
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(TKeyGeneratorBase::Sole(true), generator);
    EXPECT_EQ(TKeyGeneratorBase::Sole(false), generator);
    EXPECT_EQ(TFirstGenerator::Alive, 1);
    EXPECT_EQ(generator->NextID(QStringLiteral("T_Person"), QStringLiteral("C_ID")), 1001);
}

TEST_F(KeyGeneratorTest, RegisteringAnotherClassFreesInstance)
{
    TKeyGeneratorBase::RegisterSoleClass(KeyGeneratorClassOf<TFirstGenerator>());
    TKeyGeneratorBase::Sole(true);
    ASSERT_EQ(TFirstGenerator::Alive, 1);

    TKeyGeneratorBase::RegisterSoleClass(KeyGeneratorClassOf<TSecondGenerator>());
    EXPECT_EQ(TFirstGenerator::Alive, 0);
    // The newly registered class is not instantiated until Sole(true) is called again.
    EXPECT_EQ(TKeyGeneratorBase::Sole(false), nullptr);
    EXPECT_EQ(TKeyGeneratorBase::Sole(true)->NextID(QStringLiteral("T_Person"), QStringLiteral("C_ID")), 2001);
    EXPECT_EQ(TSecondGenerator::Alive, 1);

    TKeyGeneratorBase::RegisterSoleClass(nullptr);
    EXPECT_EQ(TSecondGenerator::Alive, 0);
}

class KeyGeneratorDatabaseTest : public PersistenceTest
{
};

TEST_F(KeyGeneratorDatabaseTest, NextIDNeverRepeatsForOneTable)
{
    TKeyGeneratorBase *generator = TKeyGeneratorBase::Sole(true);
    ASSERT_NE(generator, nullptr);
    const int first = generator->NextID(QStringLiteral("T_Person"), QStringLiteral("C_ID"));
    const int second = generator->NextID(QStringLiteral("T_Person"), QStringLiteral("C_ID"));  // first unused
    EXPECT_NE(first, second);
}

} // namespace
