#include "platform/graphics/Color.h"

#include "platform/core/Exception.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

#include <gtest/gtest.h>

namespace {

struct TColorTextCase
{
    const char *Name;
    TColor Color;
    const char *Text;
};

const TColorTextCase ColorTextCases[] = {
    {"StandardColour", TColors::clNavy, "clNavy"},
    {"Black", TColors::clBlack, "clBlack"},
    {"SystemColour", TColors::clWindowText, "clWindowText"},
    {"InfoBackground", TColors::clInfoBk, "clInfoBk"},
    {"None", TColors::clNone, "clNone"},
    {"PureOrange", TColorText::RGB(255, 165, 0), "$0000A5FF"},
    {"LightYellow", static_cast<TColor>(0x0099FFFF), "$0099FFFF"},
    {"UnnamedSystemColour", static_cast<TColor>(0xFF000019u), "$FF000019"},
};

class ColorTextCase : public ::testing::TestWithParam<TColorTextCase>
{
};

} // namespace

TEST_P(ColorTextCase, WritesAndReadsBack)
{
    const TColorTextCase &c = GetParam();
    EXPECT_EQ(TColorText::ColorToString(c.Color), QString::fromLatin1(c.Text));
    EXPECT_EQ(TColorText::StringToColor(QString::fromLatin1(c.Text)), c.Color);
}

INSTANTIATE_TEST_SUITE_P(ColorText, ColorTextCase, ::testing::ValuesIn(ColorTextCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(ColorText, ReadsNamesWithoutRegardToCaseAndNumbersInEveryForm)
{
    EXPECT_EQ(TColorText::StringToColor(QStringLiteral("CLRED")), TColors::clRed);
    EXPECT_EQ(TColorText::StringToColor(QStringLiteral("255")), TColors::clRed);
    EXPECT_EQ(TColorText::StringToColor(QStringLiteral("0xff")), TColors::clRed);
    EXPECT_EQ(TColorText::StringToColor(QStringLiteral("-16777208")), TColors::clWindowText);
}

TEST(ColorText, RefusesWhatIsNoColour)
{
    for (const char *text : {"", "clOrange", "$", "$123456789", "12abc", "99999999999"}) {
        TColor color = 7;
        EXPECT_FALSE(TColorText::TryStringToColor(QString::fromLatin1(text), color)) << text;
        EXPECT_EQ(color, 7) << text;
        EXPECT_THROW(TColorText::StringToColor(QString::fromLatin1(text)), EConvertError) << text;
    }
}

TEST(ColorText, OwnColoursKeepTheirChannelsAndSystemColoursFollowThePalette)
{
    EXPECT_EQ(TColorText::ToQColor(TColorText::RGB(255, 165, 0)), QColor(255, 165, 0));
    EXPECT_EQ(TColorText::FromQColor(QColor(255, 165, 0)), TColorText::RGB(255, 165, 0));
    EXPECT_EQ(TColorText::ToQColor(TColors::clWindowText), QGuiApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(TColorText::ToQColor(TColors::clWindow), QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(TColorText::ToQColor(TColors::clNone).alpha(), 0);
}
