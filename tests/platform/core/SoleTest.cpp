/*
 * Checks that TSole makes one instance of each type on its first Get, that Get(false) only looks
 * and creates nothing, and that the registry's FreeAll destroys the instances in reverse order of
 * creation. g_freed records each destructor and is shared by both tests, so each test clears it
 * first.
 */
#include "platform/core/Sole.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

namespace {
QStringList g_freed;

struct TFirst
{
    ~TFirst() { g_freed << QStringLiteral("first"); }
};
struct TSecond
{
    ~TSecond() { g_freed << QStringLiteral("second"); }
};
} // namespace

TEST(Sole, CreatedOnFirstUseAndFreedInReverseOrder)
{
    g_freed.clear();
    EXPECT_EQ(TSole<TFirst>::Get(false), nullptr);
    TFirst *first = TSole<TFirst>::Get();
    EXPECT_EQ(TSole<TFirst>::Get(false), first);
    EXPECT_EQ(TSole<TFirst>::Get(), first);
    TSole<TSecond>::Get();

    TSoleRegistry::Instance().FreeAll();
    EXPECT_EQ(g_freed, QStringList({QStringLiteral("second"), QStringLiteral("first")}));
    EXPECT_EQ(TSole<TFirst>::Get(false), nullptr);
}

TEST(Sole, FreedByHandIsNotFreedAgain)
{
    g_freed.clear();
    TSole<TFirst>::Get();
    // Free destroys the first instance at once. The next Get makes a new one, and FreeAll destroys
    // that one, so each destructor runs exactly once.
    TSole<TFirst>::Free();
    TSole<TFirst>::Get();
    TSoleRegistry::Instance().FreeAll();
    EXPECT_EQ(g_freed, QStringList({QStringLiteral("first"), QStringLiteral("first")}));
}
