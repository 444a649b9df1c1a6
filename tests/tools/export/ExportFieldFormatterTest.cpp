/*
 * Checks TExportFieldFormatter in two ways. The static NumericMonthDateFormat rewrites a date
 * format to numeric months and four-digit years. FormatFieldValue turns a value into text by field
 * name and by the table or view name the formatter was built with. Tests that format dates fix the
 * short date format through a DateFormatOverride that lives for the test's scope, so results do
 * not depend on the machine's settings.
 */
#include "tools/export/ExportFieldFormatter.h"

#include "datafile/picklists/PriorityUtils.h"
#include "foundation/KwUtils.h"
#include "platform/core/DateTimeFormat.h"
#include "records/contacts/ContactFieldTypes.h"

#include <gtest/gtest.h>

namespace {

// Sets invariant date settings with the given short format and a slash separator, and clears the
// override again when destroyed; each test that formats dates keeps one alive for the whole test.
class DateFormatOverride
{
public:
    explicit DateFormatOverride(const QString &AShortDateFormat)
    {
        TDateFormatSettings settings = TDateFormatSettings::Invariant();
        settings.ShortDateFormat = AShortDateFormat;
        settings.DateSeparator = QStringLiteral("/");
        TDateFormatSettings::SetSystemOverride(settings);
    }
    ~DateFormatOverride() { TDateFormatSettings::ClearSystemOverride(); }
};

TEST(ExportFieldFormatterTest, NumericMonthFormatHasNumbersAndFourDigitYears)
{
    // Spelled-out months, lower or upper case ("mmmm", "MMM"), become "mm" and "yy" becomes
    // "yyyy"; a format that is already numeric with four-digit years comes back unchanged.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("m/d/yy"), QStringLiteral("m/d/yyyy")},
        {QStringLiteral("dd.mm.yy"), QStringLiteral("dd.mm.yyyy")},
        {QStringLiteral("d mmmm yyyy"), QStringLiteral("d mm yyyy")},
        {QStringLiteral("dd-MMM-yy"), QStringLiteral("dd-mm-yyyy")},
        {QStringLiteral("yyyy/mm/dd"), QStringLiteral("yyyy/mm/dd")},
    };
    for (const auto &[format, expected] : cases)
        EXPECT_EQ(TExportFieldFormatter::NumericMonthDateFormat(format), expected) << format.toStdString();
}

TEST(ExportFieldFormatterTest, ValuesByKindAndTable)
{
    const DateFormatOverride dates(QStringLiteral("dd mmm yy"));
    const TExportFieldFormatter contact(QStringLiteral("V_Contact"));
    const TExportFieldFormatter note(QStringLiteral("V_Note"));
    EXPECT_EQ(contact.FormatFieldValue(QStringLiteral("C_Name"), Variant()), QString());
    EXPECT_EQ(contact.FormatFieldValue(QStringLiteral("C_Name"), QStringLiteral("Ann")), QStringLiteral("Ann"));
    EXPECT_EQ(contact.FormatFieldValue(QStringLiteral("C_RemindBirthday"), true), TkwUtils::BoolToLocalYesNoStr(true));
    // Priority numbers map to names for contacts and notes alike: 3 gives the vxpHigh name and 0
    // the vxpLowest name.
    EXPECT_EQ(contact.FormatFieldValue(QStringLiteral("C_Priority"), 3), TPriorityUtils::GetPriorityName(vxpHigh));
    EXPECT_EQ(note.FormatFieldValue(QStringLiteral("C_Priority"), 0), TPriorityUtils::GetPriorityName(vxpLowest));
    // The view's name matches its table's; another table keeps the number.
    EXPECT_EQ(contact.FormatFieldValue(QStringLiteral("C_Gender"), 1), TContactTypesUtils::GenderTypeToStr(gtFemale));
    EXPECT_EQ(note.FormatFieldValue(QStringLiteral("C_Gender"), 1), QStringLiteral("1"));
    EXPECT_EQ(contact.FormatFieldValue(QStringLiteral("C_Age"), 42), QStringLiteral("42"));

    // A report keeps the user's format; a CSV export asks for numeric
    // months and four-digit years, and the user's format stays.
    const Variant birthday = QDateTime(QDate(2010, 3, 7), QTime(0, 0));
    EXPECT_EQ(contact.FormatFieldValue(QStringLiteral("C_Birthday"), birthday), QStringLiteral("07 Mar 10"));
    const TExportFieldFormatter csv(QStringLiteral("V_Contact"), true);
    // Under "dd mmm yy" the CSV formatter turns "mmm" into "mm" and "yy" into "yyyy", so 7 March
    // 2010 becomes "07 03 2010", while the report formatter above gives "07 Mar 10".
    EXPECT_EQ(csv.FormatFieldValue(QStringLiteral("C_Birthday"), birthday), QStringLiteral("07 03 2010"));
    EXPECT_EQ(TDateFormatSettings::System().ShortDateFormat, QStringLiteral("dd mmm yy"));
    // A date-time off midnight gets its long time.
    EXPECT_EQ(csv.FormatFieldValue(QStringLiteral("C_Modified"), QDateTime(QDate(2010, 3, 7), QTime(14, 5, 9))),
              QStringLiteral("07 03 2010 2:05:09 PM"));
}

TEST(ExportFieldFormatterTest, EventAndTaskPseudoFieldsUseShortDateOrShortTime)
{
    const DateFormatOverride dates(QStringLiteral("m/d/yyyy"));
    const TExportFieldFormatter event(QStringLiteral("V_Event"));
    const TExportFieldFormatter task(QStringLiteral("V_Task"));
    EXPECT_EQ(event.FormatFieldValue(QStringLiteral("StartTime_Date"), QDate(2024, 5, 6)), QStringLiteral("5/6/2024"));
    EXPECT_EQ(event.FormatFieldValue(QStringLiteral("StartTime_Time"), QTime(9, 30)), QStringLiteral("9:30 AM"));
    // Midnight still shows as "12:00 AM" rather than as an empty time.
    EXPECT_EQ(event.FormatFieldValue(QStringLiteral("ReminderTime"), QTime(0, 0)), QStringLiteral("12:00 AM"));
    EXPECT_EQ(task.FormatFieldValue(QStringLiteral("ReminderTime"), QTime(13, 0)), QStringLiteral("1:00 PM"));
    EXPECT_EQ(task.FormatFieldValue(QStringLiteral("ReminderDate"), QDate(2024, 5, 6)), QStringLiteral("5/6/2024"));
}

} // namespace
