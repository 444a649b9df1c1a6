/*
 * Checks how TImportOriginalDataParser, built for one table name, turns a raw imported value into
 * a Variant for a named column. Integer columns are read through a converter picked by table and
 * column together. The other kinds (string, date, boolean, 64-bit integer, float) either fill the
 * caller's Variant and return true, or return false when the value cannot be read.
 */
#include "tools/import/ImportOriginalDataParser.h"

#include "datafile/picklists/PriorityUtils.h"
#include "foundation/widgets/DiaryIconKind.h"
#include "platform/core/DateTime.h"
#include "records/secrets/AuthenticationType.h"
#include "records/contacts/ContactFieldTypes.h"
#include "records/eventtask/EventTaskTypes.h"

#include <QtCore/QDateTime>

#include <gtest/gtest.h>

// Each row is a table, a column, a text, whether the parser accepts it and the integer it should
// give. A table prefix of T_ and a lower-case column name still find the converter. Text that
// names no known value falls back to a default (gtUnknown, vxpNormal, 0). Numeric text with
// spaces, as in " 1 ", is read as its number.
TEST(ImportOriginalDataParserTest, IntegerTextsGoThroughTheConverterOfTheirTablesColumn)
{
    struct TCase
    {
        const char *Table;
        const char *Field;
        const char *Text;
        bool Parsed;
        int Expected;
    };
    const TCase cases[] = {
        {"V_Contact", "C_Gender", "M", true, gtMale},
        {"T_Contact", "c_gender", "female", true, gtFemale},
        {"V_Contact", "C_Gender", "someone", true, gtUnknown},
        {"V_Contact", "C_Priority", "High", true, vxpHigh},
        {"V_Contact", "C_Priority", "urgent-ish", true, vxpNormal},
        {"V_Contact", "C_Gender", " 1 ", true, 1},
        {"V_Task", "C_State", "Completed", true, tsCompleted},
        {"V_Task", "C_State", "In Progress", true, tsInProgress},
        {"V_Diary", "C_IconKind", "Rain", true, dikRain},
        {"V_Diary", "C_IconKind2", "Happy", true, dikHappy},
        {"V_EmailAccount", "C_OutgoingAuthenticationType", "Require Authentication", true, 1},
        {"V_EmailAccount", "C_OutgoingAuthenticationType", "whatever", true, 0},
        {"V_FavoriteURL", "C_Priority", "Lowest", true, vxpLowest},
        // No converter: the text is not read.
        {"V_Event", "C_RemindType", "Yes", false, 0},
        {"V_Contact", "C_State", "Completed", false, 0},
        {"V_Task", "C_Gender", "M", false, 0},
    };
    // A fresh parser per row, because each row names its own table.
    for (const TCase &c : cases) {
        TImportOriginalDataParser parser{QLatin1String(c.Table)};
        Variant result;
        // The table, column and text are streamed so a failure names the row that broke.
        EXPECT_EQ(parser.ParseInteger(QLatin1String(c.Field), QString::fromLatin1(c.Text), result), c.Parsed)
            << c.Table << " " << c.Field << " " << c.Text;
        // The result is only compared when the text was accepted; a refused row's result is not
        // checked.
        if (c.Parsed)
            EXPECT_EQ(result.toInt(), c.Expected) << c.Table << " " << c.Field << " " << c.Text;
    }
}

TEST(ImportOriginalDataParserTest, OtherKindsReadTheirTextsOrRefuse)
{
    TImportOriginalDataParser parser{QStringLiteral("V_Contact")};
    Variant result;
    // A null QVariant is accepted as an empty string, and surrounding spaces are kept rather than
    // trimmed.
    ASSERT_TRUE(parser.ParseString(QStringLiteral("C_FullName"), QVariant(), result));
    EXPECT_EQ(result.toString(), QString());
    ASSERT_TRUE(parser.ParseString(QStringLiteral("C_FullName"), QStringLiteral(" Ann "), result));
    EXPECT_EQ(result.toString(), QStringLiteral(" Ann "));

    // ISO date text and a QDate both encode to the same date number; "0/0/00" and a plain integer
    // are refused.
    ASSERT_TRUE(parser.ParseDateTime(QStringLiteral("C_Birthday"), QStringLiteral("1980-05-17"), result));
    EXPECT_EQ(result.toDouble(), TDateTimeConv::EncodeDate(1980, 5, 17));
    ASSERT_TRUE(parser.ParseDateTime(QStringLiteral("C_Birthday"), QDate(1980, 5, 17), result));
    EXPECT_EQ(result.toDouble(), TDateTimeConv::EncodeDate(1980, 5, 17));
    EXPECT_FALSE(parser.ParseDateTime(QStringLiteral("C_Birthday"), QStringLiteral("0/0/00"), result));
    EXPECT_FALSE(parser.ParseDateTime(QStringLiteral("C_Birthday"), 12, result));

    // "Yes", "t" and "2" read as true; "No" and unrecognised text read as false but are still
    // accepted, while a double such as 1.5 is refused.
    for (const auto &[text, value] : {std::pair{"Yes", true}, std::pair{"t", true}, std::pair{"2", true},
                                      std::pair{"No", false}, std::pair{"nonsense", false}}) {
        ASSERT_TRUE(parser.ParseBoolean(QStringLiteral("C_RemindBirthday"), QString::fromLatin1(text), result));
        EXPECT_EQ(result.toBool(), value) << text;
    }
    EXPECT_FALSE(parser.ParseBoolean(QStringLiteral("C_RemindBirthday"), 1.5, result));

    // 9000000000 is beyond the 32-bit range, so this proves the full 64-bit value survives;
    // exponent text "9e9" is refused, and an integer 3 is accepted as the float 3.0.
    ASSERT_TRUE(parser.ParseInt64(QStringLiteral("C_Big"), QStringLiteral("9000000000"), result));
    EXPECT_EQ(result.toLongLong(), 9000000000LL);
    EXPECT_FALSE(parser.ParseInt64(QStringLiteral("C_Big"), QStringLiteral("9e9"), result));
    ASSERT_TRUE(parser.ParseFloat(QStringLiteral("C_Rate"), 3, result));
    EXPECT_EQ(result.toDouble(), 3.0);
    EXPECT_FALSE(parser.ParseFloat(QStringLiteral("C_Rate"), QStringLiteral("three"), result));
}
