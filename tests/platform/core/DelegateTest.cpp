/*
 * Tests TDelegate, which binds an object pointer to one of its member functions and is called like
 * a function. The calls reach that object, virtual members dispatch on the object's real type, and
 * equality needs both the object and the member to match. Method() and FromMethod convert to and
 * from the untyped TMethod, and a default-constructed delegate tests false.
 */
#include "platform/core/Delegate.h"

#include <gtest/gtest.h>

namespace {
struct TListener
{
    int FSum = 0;
    void Add(int AValue) { FSum += AValue; }
    void AddTwice(int AValue) { FSum += 2 * AValue; }
    virtual int Twice(int AValue) { return 2 * AValue; }
    virtual ~TListener() = default;
};

struct TDerivedListener : TListener
{
    int Twice(int AValue) override { return 20 * AValue; }
};
} // namespace

TEST(Delegate, CallsTheMemberOnTheObject)
{
    TListener listener;
    TDelegate<void(int)> d(&listener, &TListener::Add);
    d(3);
    d(4);
    EXPECT_EQ(listener.FSum, 7);
}

TEST(Delegate, VirtualMembersDispatchOnTheObject)
{
    TDerivedListener derived;
    // The member is named through the base, yet the call reaches TDerivedListener::Twice, giving
    // 20 * 2 = 40 rather than 2 * 2 = 4.
    TDelegate<int(int)> d(static_cast<TListener *>(&derived), &TListener::Twice);
    EXPECT_EQ(d(2), 40);
}

TEST(Delegate, EqualOnlyWhenObjectAndMemberAreTheSame)
{
    TListener a, b;
    using D = TDelegate<void(int)>;
    EXPECT_EQ(D(&a, &TListener::Add), D(&a, &TListener::Add));
    EXPECT_FALSE(D(&a, &TListener::Add) == D(&b, &TListener::Add));
    EXPECT_FALSE(D(&a, &TListener::Add) == D(&a, &TListener::AddTwice));
}

TEST(Delegate, RoundTripsThroughAnUntypedMethod)
{
    TListener listener;
    TMethod m = TDelegate<void(int)>(&listener, &TListener::AddTwice).Method();
    TDelegate<void(int)>::FromMethod(m)(5);
    EXPECT_EQ(listener.FSum, 10);
    EXPECT_FALSE(TDelegate<void(int)>());
}
