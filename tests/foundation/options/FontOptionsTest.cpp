/*
 * Tests TkwFontOptions, the static font-size switch. With no provider registered it reports the
 * standard level, ignores sets and leaves sizes as given. Each level maps a base size to a scaled
 * size. A registered IFontOptions provider is read at registration and is told of a level change
 * only when the level really differs. TCountingFontOptions holds a level and counts its sets, so a
 * test can see when a change is handed on. The fixture registers nullptr after each test, so the
 * switch never keeps a pointer to a fixture member that has gone.
 */
#include "foundation/options/FontOptions.h"

#include <gtest/gtest.h>

namespace {

class TCountingFontOptions : public IFontOptions
{
public:
    TFontSizeLevel GetFontSizeLevel() override { return Level; }
    void SetFontSizeLevel(TFontSizeLevel AValue) override
    {
        Level = AValue;
        // The count lets a test tell a forwarded change from a set that the switch swallowed.
        ++Sets;
    }

    TFontSizeLevel Level = fslStandard;
    int Sets = 0;
};

class FontOptionsTest : public ::testing::Test
{
protected:
    void TearDown() override { TkwFontOptions::RegisterFontOptions(nullptr); }
    TCountingFontOptions FProvider;
};

} // namespace

TEST_F(FontOptionsTest, WithoutAProviderEverySizeIsStandard)
{
    EXPECT_EQ(TkwFontOptions::GetFontSizeLevel(), fslStandard);
    TkwFontOptions::SetFontSizeLevel(fslLargest);
    EXPECT_EQ(TkwFontOptions::GetFontSizeLevel(), fslStandard);
    EXPECT_FLOAT_EQ(TkwFontOptions::GetFontSize(9.0f), 9.0f);
    EXPECT_FLOAT_EQ(TkwFontOptions::GetFontSize(), TkwFontOptions::GetDefaultFontSize());
}

TEST_F(FontOptionsTest, EveryLevelChangesTheStandardSize)
{
    // Each step of level adds or removes 2 points from the 9-point base: small 7, standard 9,
    // large 11, larger 13, largest 15.
    const struct { TFontSizeLevel Level; float Size; } cases[] = {
        {fslSmall, 7.0f}, {fslStandard, 9.0f}, {fslLarge, 11.0f}, {fslLarger, 13.0f}, {fslLargest, 15.0f}};
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(TkwFontOptions::GetFontSize(c.Level, 9.0f), c.Size) << c.Level;
}

TEST_F(FontOptionsTest, TheLevelIsReadAtRegistrationAndHandedOnWhenItChanges)
{
    FProvider.Level = fslLargest;
    TkwFontOptions::RegisterFontOptions(&FProvider);
    EXPECT_EQ(TkwFontOptions::GetFontSizeLevel(), fslLargest);
    // The level read at registration applies at once, so the 9-point base becomes 15.
    EXPECT_FLOAT_EQ(TkwFontOptions::GetFontSize(9.0f), 15.0f);

    // Setting the level the switch already holds is not forwarded, so Sets stays 0; a different
    // level reaches the provider once.
    TkwFontOptions::SetFontSizeLevel(fslLargest);
    EXPECT_EQ(FProvider.Sets, 0);
    TkwFontOptions::SetFontSizeLevel(fslSmall);
    EXPECT_EQ(FProvider.Sets, 1);
    EXPECT_EQ(FProvider.Level, fslSmall);

    // A change made on the provider directly is not seen until it is registered again, so the
    // level is taken at registration and not read on each call.
    FProvider.Level = fslLarge;
    EXPECT_EQ(TkwFontOptions::GetFontSizeLevel(), fslSmall);
    TkwFontOptions::RegisterFontOptions(&FProvider);
    EXPECT_EQ(TkwFontOptions::GetFontSizeLevel(), fslLarge);
}
