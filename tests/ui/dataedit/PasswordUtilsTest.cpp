/*
 * Tests password masking, the set-up of a line edit for hidden or shown passwords, and the mapping
 * of outgoing-server authentication types to text and back. The tests also cover filling an image
 * combo box with the authentication choices.
 */
#include "ui/dataedit/PasswordUtils.h"

#include "platform/editors/CxImageComboBox.h"
#include "tests/support/TestText.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>

#include <gtest/gtest.h>

namespace {

TEST(PasswordUtilsTest, HiddenPasswordsShowAnAsteriskPerCharacter)
{
    EXPECT_EQ(TPasswordUtils::ConvertToPasswordString(QStringLiteral("0123456789")), QStringLiteral("**********"));
    // One asterisk for each character, non-ASCII ones included: eight for the eight characters.
    EXPECT_EQ(TPasswordUtils::ConvertToPasswordString(S("pässwörd")), QStringLiteral("********"));
    EXPECT_EQ(TPasswordUtils::ConvertToPasswordString(QString()), QString());

    QLineEdit edit;
    edit.setText(QStringLiteral("secret"));
    TPasswordUtils::ConfigPasswordCtrl(&edit, true);
    EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
    // The style reports '*' as the password character, so every character shows as an asterisk.
    EXPECT_EQ(edit.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &edit), int('*'));
    EXPECT_EQ(edit.displayText(), QStringLiteral("******"));
    QStyle *style = edit.style();
    TPasswordUtils::ConfigPasswordCtrl(&edit, true);  // again: the same style
    EXPECT_EQ(edit.style(), style);

    TPasswordUtils::ConfigPasswordCtrl(&edit, false);
    EXPECT_EQ(edit.echoMode(), QLineEdit::Normal);
    // Normal mode shows the text unmasked again.
    EXPECT_EQ(edit.displayText(), QStringLiteral("secret"));
    TPasswordUtils::ConfigPasswordCtrl(nullptr, true);  // nothing to do
}

TEST(PasswordUtilsTest, AuthenticationTypesHaveTheirTexts)
{
    EXPECT_EQ(TPasswordUtils::GetDescriptionOfEmailAccountOutgoingServerAuthenticationType(TAuthenticationType::atNone),
              QStringLiteral("Not Require Authentication"));
    EXPECT_EQ(TPasswordUtils::GetDescriptionOfEmailAccountOutgoingServerAuthenticationType(TAuthenticationType::atLogin),
              QStringLiteral("Require Authentication"));
    // A value outside the known types has an empty description.
    EXPECT_EQ(TPasswordUtils::GetDescriptionOfEmailAccountOutgoingServerAuthenticationType(
                  static_cast<TAuthenticationType>(7)),
              QString());

    // The exact description is matched without regard to case, and "Login" only as written within
    // the text; a leading blank, the "Not Require" text, empty text and other values give atNone.
    const struct
    {
        const char *Text;
        TAuthenticationType Type;
    } cases[] = {
        {"Require Authentication", TAuthenticationType::atLogin},
        {"require AUTHENTICATION", TAuthenticationType::atLogin},
        {"Login", TAuthenticationType::atLogin},
        {"SMTP Login required", TAuthenticationType::atLogin},
        {"login", TAuthenticationType::atNone},
        {"Not Require Authentication", TAuthenticationType::atNone},
        {" Require Authentication", TAuthenticationType::atNone},
        {"", TAuthenticationType::atNone},
        {"1", TAuthenticationType::atNone},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TPasswordUtils::StrToEmailAccountOutgoingServerAuthenticationType(S(c.Text)), c.Type) << c.Text;
}

TEST(PasswordUtilsTest, FillingTheAuthenticationListTwiceKeepsTwoItemsAndTheChoice)
{
    TcxImageComboBox combo;
    // The spy is attached before the first fill, so any index change during filling would also be
    // counted.
    QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
    TPasswordUtils::FillEmailAccountOutgoingServerAuthenticationTypeList(&combo);
    combo.SetValue(1);
    // Refilling leaves the two items in place of the old ones and keeps the chosen value 1.
    TPasswordUtils::FillEmailAccountOutgoingServerAuthenticationTypeList(&combo);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Not Require Authentication"));
    EXPECT_EQ(combo.ItemValue(0), QVariant(0));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Require Authentication"));
    EXPECT_EQ(combo.ItemValue(1), QVariant(1));
    EXPECT_EQ(combo.Value(), QVariant(1));
    EXPECT_EQ(changed.count(), 1);  // only the choice made here, none while filling
    // Updates are enabled again after filling.
    EXPECT_TRUE(combo.updatesEnabled());
}

} // namespace
