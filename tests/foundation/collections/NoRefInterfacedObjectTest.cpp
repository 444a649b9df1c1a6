/*
 * Checks that TNoRefInterfacedObject answers interfaces without reference counting. Supports finds
 * ISample on a TSample, _AddRef and _Release both return -1, and extra releases leave the
 * stack-owned object usable. A plain TObject gives nullptr.
 */
#include "foundation/collections/NoRefInterfacedObject.h"

#include <gtest/gtest.h>

namespace {
class ISample
{
public:
    virtual ~ISample() = default;
    virtual int Value() = 0;
};

class TSample : public TNoRefInterfacedObject, public ISample
{
public:
    int Value() override { return 7; }
};
} // namespace

TEST(NoRefInterfacedObject, InterfacesNeverOwnTheObject)
{
    TSample sample;
    ISample *intf = Supports<ISample>(&sample);
    ASSERT_NE(intf, nullptr);
    EXPECT_EQ(intf->Value(), 7);
    EXPECT_EQ(sample._AddRef(), -1);
    EXPECT_EQ(sample._Release(), -1);
    EXPECT_EQ(sample._Release(), -1);
    EXPECT_EQ(Supports<ISample>(&sample)->Value(), 7);  // still alive
    TObject plain;
    EXPECT_EQ(Supports<ISample>(&plain), nullptr);
}
