/*
 * Turns one field value into export text, chosen by the value's type. Null and invalid values give
 * empty text, Booleans give the local yes or no, and integers are looked up in OrdinalFieldRows to
 * get a name. Date and time values are formatted with the system settings in a format picked from
 * DateFieldRows. Rows in both tables match on the field name ignoring case, and on the table
 * through TableMatches against FTableName. When FNumericMonthDates is set, the short date format
 * is first rewritten by NumericMonthDateFormat.
 */
#include "tools/export/ExportFieldFormatter.h"

#include "calendar/eventtask/EventTaskUtils.h"
#include "datafile/picklists/DiaryUtils.h"
#include "datafile/picklists/PriorityUtils.h"
#include "foundation/KwUtils.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/DateTime.h"
#include "platform/core/DateTimeFormat.h"
#include "records/secrets/AuthenticationType.h"
#include "records/contacts/ContactFieldTypes.h"
#include "records/eventtask/EventTaskTypes.h"
#include "ui/dataedit/PasswordUtils.h"

#include <QtCore/QRegularExpression>

namespace {

using TOrdinalNameFunc = QString (*)(int AValue);

struct TOrdinalFieldRow
{
    const char *TableName;  // empty: any table
    const char *FieldName;
    TOrdinalNameFunc NameOf;
};

// Reads C_FullName of the T_User row whose C_ID is the value; a null result gives empty text.
QString TaskModifierName(int AUserID)
{
    const Variant name =
        TVxDataGateway::GetFieldValue(QStringLiteral("T_User"), QStringLiteral("C_ID"), AUserID, QStringLiteral("C_FullName"));
    return name.isNull() ? QString() : name.toString();
}

// Rows are scanned in order and the first match wins. The empty table name of C_Priority makes it
// match in every record type.
const TOrdinalFieldRow OrdinalFieldRows[] = {
    {"", "C_Priority", [](int AValue) { return TPriorityUtils::GetPriorityName(static_cast<TVxPriority>(AValue)); }},
    {"T_Contact", "C_Gender",
     [](int AValue) { return TContactTypesUtils::GenderTypeToStr(static_cast<TGenderType>(AValue)); }},
    {"T_Task", "C_State", [](int AValue) { return TEventTaskUtils::GetTaskStateName(static_cast<TTaskState>(AValue)); }},
    {"T_Diary", "C_IconKind", [](int AValue) { return TDiaryUtils::GetDiaryIconKindName(AValue); }},
    {"T_Diary", "C_IconKind2", [](int AValue) { return TDiaryUtils::GetDiaryIconKindName(AValue); }},
    {"T_EmailAccount", "C_OutgoingAuthenticationType",
     [](int AValue) {
         return TPasswordUtils::GetDescriptionOfEmailAccountOutgoingServerAuthenticationType(
             static_cast<TAuthenticationType>(AValue));
     }},
    {"T_Task", "C_Modifier", &TaskModifierName},
};

// ShortDate rows are formatted with "ddddd", ShortTime rows with "t".
enum class TDateFieldKind { ShortDate, ShortTime };

struct TDateFieldRow
{
    const char *TableName;
    const char *FieldName;
    TDateFieldKind Kind;
};

// Only these fields are written as a date alone or a time alone; every other date or time value
// uses the "c" format.
const TDateFieldRow DateFieldRows[] = {
    {"T_Event", "StartTime_Date", TDateFieldKind::ShortDate},
    {"T_Event", "EndTime_Date", TDateFieldKind::ShortDate},
    {"T_Event", "ReminderDate", TDateFieldKind::ShortDate},
    {"T_Event", "StartTime_Time", TDateFieldKind::ShortTime},
    {"T_Event", "EndTime_Time", TDateFieldKind::ShortTime},
    {"T_Event", "ReminderTime", TDateFieldKind::ShortTime},
    {"T_Task", "ReminderDate", TDateFieldKind::ShortDate},
    {"T_Task", "ReminderTime", TDateFieldKind::ShortTime},
};

// A row's table matches when either name is empty or when both agree from
// their second character on ("V_Contact" reads "T_Contact").
bool TableMatches(const QString &ARowTable, const QString &ATableName)
{
    if (ARowTable.isEmpty() || ATableName.isEmpty())
        return true;
    return QStringView(ARowTable).mid(1).compare(QStringView(ATableName).mid(1), Qt::CaseInsensitive) == 0;
}

// Only integer types count, so a floating or text value of a listed field falls through to its
// plain text.
bool IsOrdinal(const Variant &AValue)
{
    switch (AValue.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool IsDateValue(const Variant &AValue)
{
    const int type = AValue.typeId();
    return type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime;
}

// Only date, time and date-time values reach here, so the default case handles QDateTime. A QTime
// is encoded as a time-only value through EncodeTime.
TDateTime ToDateTime(const Variant &AValue)
{
    switch (AValue.typeId()) {
    case QMetaType::QDate:
        return TDateTimeConv::FromQDate(AValue.toDate());
    case QMetaType::QTime: {
        const QTime time = AValue.toTime();
        return TDateTimeConv::EncodeTime(time.hour(), time.minute(), time.second(), time.msec());
    }
    default:
        return TDateTimeConv::FromQDateTime(AValue.toDateTime());
    }
}

} // namespace

TExportFieldFormatter::TExportFieldFormatter(const QString &ATableName, bool ANumericMonthDates)
    : FTableName(ATableName), FNumericMonthDates(ANumericMonthDates)
{
}

QString TExportFieldFormatter::NumericMonthDateFormat(const QString &AFormat)
{
    // "mmmm" must go before "mmm": the other order would turn "mmmm" into "mmm", since only its
    // first three letters match. Example: "dd-mmm-yy" becomes "dd-mm-yyyy", and "d MMMM yyyy"
    // becomes "d mm yyyy".
    QString result = AFormat;
    result.replace(QStringLiteral("mmmm"), QStringLiteral("mm"), Qt::CaseInsensitive);
    result.replace(QStringLiteral("mmm"), QStringLiteral("mm"), Qt::CaseInsensitive);
    // A two-digit year would lose the century on the way back: every run of
    // year letters becomes four.
    static const QRegularExpression years(QStringLiteral("[yY]+"));
    result.replace(years, QStringLiteral("yyyy"));
    return result;
}

QString TExportFieldFormatter::FormatFieldValue(const QString &AFieldName, const Variant &AValue) const
{
    // Empty text for null or invalid values, before any type test.
    if (AValue.isNull() || !AValue.isValid())
        return QString();
    // Booleans are handled before the ordinal test and never reach the name table.
    if (AValue.typeId() == QMetaType::Bool)
        return TkwUtils::BoolToLocalYesNoStr(AValue.toBool());
    if (IsOrdinal(AValue)) {
        for (const TOrdinalFieldRow &row : OrdinalFieldRows) {
            if (AFieldName.compare(QLatin1String(row.FieldName), Qt::CaseInsensitive) == 0 &&
                TableMatches(QString::fromLatin1(row.TableName), FTableName))
                return row.NameOf(AValue.toInt());
        }
        // An integer field with no row, such as a count, is written as its number.
        return AValue.toString();
    }
    if (IsDateValue(AValue)) {
        // The settings are a fresh copy on each call; the numeric-month rewrite changes only this
        // copy's ShortDateFormat.
        TDateFormatSettings settings = TDateFormatSettings::System();
        if (FNumericMonthDates)
            settings.ShortDateFormat = NumericMonthDateFormat(settings.ShortDateFormat);
        const TDateTime value = ToDateTime(AValue);
        for (const TDateFieldRow &row : DateFieldRows) {
            if (AFieldName.compare(QLatin1String(row.FieldName), Qt::CaseInsensitive) == 0 &&
                TableMatches(QString::fromLatin1(row.TableName), FTableName)) {
                if (row.Kind == TDateFieldKind::ShortDate)
                    return FormatDateTime(QStringLiteral("ddddd"), value, settings);
                return FormatDateTime(QStringLiteral("t"), value, settings);
            }
        }
        // Date and time fields not listed in DateFieldRows, in any table, use the "c" format.
        return FormatDateTime(QStringLiteral("c"), value, settings);
    }
    return AValue.toString();
}
