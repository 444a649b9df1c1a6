/*
 * Turns raw cell values from an import file into the value kinds of their target fields; each
 * Parse method accepts a narrow set of variant types and refuses the rest. An integer column that
 * holds an enumeration gets a second chance: a text that is not a number is looked up in a table
 * of converters keyed by table stem and field name. The table name given at construction selects
 * the converters, so a view and its table share them.
 */
#include "tools/import/ImportOriginalDataParser.h"

#include "calendar/eventtask/EventTaskUtils.h"
#include "datafile/picklists/DiaryUtils.h"
#include "datafile/picklists/PriorityUtils.h"
#include "foundation/KwUtils.h"
#include "foundation/text/StrUtils.h"
#include "records/contacts/ContactFieldTypes.h"
#include "tools/import/ImportDateTimeReader.h"
#include "ui/dataedit/PasswordUtils.h"

#include <functional>

namespace {

using TImportTextConverter = std::function<int(const QString &)>;

// One converter entry: the table and field it applies to, both compared ignoring case, and the
// function that gives the stored number for a text.
struct TImportColumnConverter
{
    const char *Table;
    const char *Field;
    TImportTextConverter Convert;
};

int PriorityOfText(const QString &AText)
{
    return TPriorityUtils::StrToPriority(AText);
}

const QList<TImportColumnConverter> &ImportColumnConverters()
{
    // Built once on first use and searched in order, the first match winning; each table and field
    // pair appears only once.
    static const QList<TImportColumnConverter> converters = {
        {"T_Contact", "C_Gender", [](const QString &AText) { return int(TContactTypesUtils::StrToGenderType(AText)); }},
        {"T_Contact", "C_Priority", PriorityOfText},
        {"T_Event", "C_Priority", PriorityOfText},
        {"T_Task", "C_Priority", PriorityOfText},
        {"T_Task", "C_State", [](const QString &AText) { return int(TEventTaskUtils::StrToTaskState(AText)); }},
        {"T_Diary", "C_IconKind", [](const QString &AText) { return int(TDiaryUtils::StrToDiaryIconKind(AText)); }},
        {"T_Diary", "C_IconKind2", [](const QString &AText) { return int(TDiaryUtils::StrToDiaryIconKind(AText)); }},
        {"T_Diary", "C_Priority", PriorityOfText},
        {"T_Note", "C_Priority", PriorityOfText},
        {"T_StickyNote", "C_Priority", PriorityOfText},
        {"T_Password", "C_Priority", PriorityOfText},
        {"T_SoftRegCode", "C_Priority", PriorityOfText},
        {"T_EmailAccount", "C_Priority", PriorityOfText},
        {"T_FTPAccount", "C_Priority", PriorityOfText},
        {"T_FavoriteURL", "C_Priority", PriorityOfText},
        {"T_EmailAccount", "C_OutgoingAuthenticationType",
         [](const QString &AText) {
             return int(TPasswordUtils::StrToEmailAccountOutgoingServerAuthenticationType(AText));
         }},
    };
    return converters;
}

// The part of a table name after its first "_": "T_Contact" and "V_Contact"
// both give "Contact".
QString ImportTableStem(const QString &ATableName)
{
    const int underscore = ATableName.indexOf(QLatin1Char('_'));
    // A name without "_" is returned whole, so "Contact" also matches "T_Contact".
    return underscore < 0 ? ATableName : ATableName.mid(underscore + 1);
}

bool IsImportTextVariant(const Variant &AValue)
{
    // Byte arrays count as text and are read through toString.
    return AValue.typeId() == QMetaType::QString || AValue.typeId() == QMetaType::QByteArray;
}

bool IsImportIntegerVariant(const Variant &AValue)
{
    // Only these integer kinds; floating types and ULongLong are not listed, and callers that
    // accept Bool test it separately.
    switch (AValue.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

} // namespace

TImportOriginalDataParser::TImportOriginalDataParser(const QString &ATableName) : FTableName(ATableName) {}

bool TImportOriginalDataParser::ParseString(const QString &AFieldName, const Variant &AValue, Variant &AResult)
{
    (void)AFieldName;
    // A non-null value of any type becomes text, so this never refuses.
    AResult = AValue.isNull() ? QString() : AValue.toString();
    return true;
}

bool TImportOriginalDataParser::ParseDateTime(const QString &AFieldName, const Variant &AValue, Variant &AResult)
{
    (void)AFieldName;
    // Numbers are refused, so a cell holding a day count as a double does not convert.
    if (!IsImportTextVariant(AValue) && AValue.typeId() != QMetaType::QDate
        && AValue.typeId() != QMetaType::QDateTime && AValue.typeId() != QMetaType::QTime)
        return false;
    TDateTime value = 0;
    // A byte array is turned into a QString first, so the reader sees text.
    if (!TImportDateTimeReader::TryReadValue(AValue.typeId() == QMetaType::QByteArray ? Variant(AValue.toString())
                                                                                     : AValue,
                                             value))
        return false;
    AResult = static_cast<double>(value);
    return true;
}

bool TImportOriginalDataParser::ParseBoolean(const QString &AFieldName, const Variant &AValue, Variant &AResult)
{
    (void)AFieldName;
    if (AValue.typeId() == QMetaType::Bool) {
        AResult = AValue.toBool();
        return true;
    }
    if (!IsImportTextVariant(AValue))
        return false;
    // Blanks at both ends are removed first; any text gives a result, so a text never fails here.
    AResult = TkwUtils::StrToBool(AValue.toString().trimmed());
    return true;
}

bool TImportOriginalDataParser::ParseInteger(const QString &AFieldName, const Variant &AValue, Variant &AResult)
{
    // A plain number is tried before any converter, so "3" in a priority column stays 3.
    if (IsImportTextVariant(AValue)) {
        const QString text = AValue.toString().trimmed();
        bool ok = false;
        const int number = text.toInt(&ok);
        if (ok) {
            AResult = number;
            return true;
        }
        // Example: table "V_Task", field "c_state", text "Completed": both stems are "Task", so
        // the task-state converter gives the number. A text with no converter for its column
        // fails.
        const QString stem = ImportTableStem(FTableName);
        for (const TImportColumnConverter &converter : ImportColumnConverters())
            if (ImportTableStem(QLatin1String(converter.Table)).compare(stem, Qt::CaseInsensitive) == 0
                && AFieldName.compare(QLatin1String(converter.Field), Qt::CaseInsensitive) == 0) {
                AResult = converter.Convert(text);
                return true;
            }
        return false;
    }
    if (IsImportIntegerVariant(AValue) || AValue.typeId() == QMetaType::Bool) {
        // A Bool gives 0 or 1.
        AResult = AValue.toInt();
        return true;
    }
    return false;
}

bool TImportOriginalDataParser::ParseInt64(const QString &AFieldName, const Variant &AValue, Variant &AResult)
{
    (void)AFieldName;
    if (IsImportTextVariant(AValue)) {
        bool ok = false;
        // Texts must be whole numbers; no converters apply to 64-bit columns.
        const qint64 number = AValue.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        AResult = number;
        return true;
    }
    if (IsImportIntegerVariant(AValue)) {
        // Bool is refused here, unlike in ParseInteger.
        AResult = AValue.toLongLong();
        return true;
    }
    return false;
}

bool TImportOriginalDataParser::ParseFloat(const QString &AFieldName, const Variant &AValue, Variant &AResult)
{
    (void)AFieldName;
    if (IsImportTextVariant(AValue)) {
        double number = 0;
        // A text that TStrUtils::TryStrToFloat rejects fails the conversion.
        if (!TStrUtils::TryStrToFloat(AValue.toString().trimmed(), number))
            return false;
        AResult = number;
        return true;
    }
    // Integer, double and float variants widen to double; Bool is refused.
    if (IsImportIntegerVariant(AValue) || AValue.typeId() == QMetaType::Double
        || AValue.typeId() == QMetaType::Float) {
        AResult = AValue.toDouble();
        return true;
    }
    return false;
}
