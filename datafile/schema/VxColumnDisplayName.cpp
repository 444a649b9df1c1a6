/*
 * Turns a data-file column into a name for messages. For the contact view or table it first looks
 * the column up in a fixed table of editor names; any other column, or a contact column the table
 * lacks, is split into words.
 */
#include "datafile/schema/VxColumnDisplayName.h"

#include <QtCore/QChar>

namespace {

// The contact's columns by the names its editor gives them.
struct TContactColumnName
{
    const char *Field;
    const char *DisplayName;
};

// Matched without regard to letter case, in this order; a column absent here falls back to its
// words.
const TContactColumnName CContactColumnNames[] = {
    {"C_Salutation", "Salutation"},
    {"C_FirstName", "First Name"},
    {"C_MiddleName", "Middle Name"},
    {"C_LastName", "Last Name"},
    {"C_FullName", "Full Name"},
    {"C_Nickname", "Nickname"},
    {"C_Spouse", "Spouse"},
    {"C_Family", "Family"},
    {"C_Hobby", "Hobbies"},
    {"C_Specialty", "Specialty"},
    {"C_Strength", "Strengths"},
    {"C_Personality", "Personality"},
    {"C_HomeStreet", "Home Street"},
    {"C_HomeCity", "Home City"},
    {"C_HomeState", "Home State"},
    {"C_HomeZipcode", "Home Zip Code"},
    {"C_HomeCountry", "Home Country/Region"},
    {"C_HomePhone", "Home Phone"},
    {"C_HomePhone2", "Home Phone 2"},
    {"C_HomePhone3", "Home Phone 3"},
    {"C_HomePhone4", "Home Phone 4"},
    {"C_HomeFax", "Home Fax"},
    {"C_PersonalWebPage", "Personal Web Page"},
    {"C_Company", "Company"},
    {"C_JobTitle", "Job Title"},
    {"C_Department", "Department"},
    {"C_Office", "Office"},
    {"C_Supervisor", "Supervisor"},
    {"C_Assistant", "Assistant"},
    {"C_BusinessStreet", "Business Street"},
    {"C_BusinessCity", "Business City"},
    {"C_BusinessState", "Business State"},
    {"C_BusinessZipcode", "Business Zip Code"},
    {"C_BusinessCountry", "Business Country/Region"},
    {"C_BusinessPhone", "Business Phone"},
    {"C_BusinessPhone2", "Business Phone 2"},
    {"C_BusinessPhone3", "Business Phone 3"},
    {"C_BusinessPhone4", "Business Phone 4"},
    {"C_BusinessFax", "Business Fax"},
    {"C_BusinessWebPage", "Business Web Page"},
    {"C_Email", "E-mail"},
    {"C_Email2", "E-mail 2"},
    {"C_Email3", "E-mail 3"},
    {"C_Email4", "E-mail 4"},
    {"C_Mobile", "Mobile Phone"},
    {"C_Mobile2", "Mobile Phone 2"},
    {"C_Mobile3", "Mobile Phone 3"},
    {"C_Mobile4", "Mobile Phone 4"},
    {"C_IM", "IM Address"},
    {"C_IM2", "IM Address 2"},
    {"C_IM3", "IM Address 3"},
    {"C_IM4", "IM Address 4"},
    {"C_Custom1", "Custom 1"},
    {"C_Custom2", "Custom 2"},
    {"C_Custom3", "Custom 3"},
    {"C_Custom4", "Custom 4"},
    {"C_Custom5", "Custom 5"},
    {"C_Custom6", "Custom 6"},
    {"C_Custom7", "Custom 7"},
    {"C_Custom8", "Custom 8"},
};

bool IsContactTable(const QString &ATableName)
{
    // Both the contact view and its table get the editor's names.
    return ATableName.compare(QLatin1String("V_Contact"), Qt::CaseInsensitive) == 0
        || ATableName.compare(QLatin1String("T_Contact"), Qt::CaseInsensitive) == 0;
}

// "C_SoftwareName" as "Software Name", "C_WebmailURL" as "Webmail URL",
// "C_IM2" as "IM 2": the column without its prefix, a word at each capital
// that follows a small letter or starts a word after capitals, and at digits.
QString WordsOfColumnName(const QString &AColumn)
{
    QString name = AColumn;
    // The prefix is dropped in any letter case ("c_name" gives "name"), and a name without it
    // keeps all its letters.
    if (name.startsWith(QLatin1String("C_"), Qt::CaseInsensitive))
        name = name.mid(2);
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('_')) {
            // An underscore adds one space, never at the start and never after another space:
            // "C_Home_Phone" gives "Home Phone".
            if (!out.isEmpty() && !out.endsWith(QLatin1Char(' ')))
                out += QLatin1Char(' ');
            continue;
        }
        // No space goes before the first character or right after a space an underscore already
        // wrote.
        if (i > 0 && !out.endsWith(QLatin1Char(' '))) {
            const QChar before = name.at(i - 1);
            const bool nextSmall = i + 1 < name.size() && name.at(i + 1).isLower();
            // A capital after capitals breaks only when a small letter follows it: in "URLName"
            // the N (after L, before a) starts "Name", giving "URL Name", while in "WebmailURL"
            // only the U breaks. A run of digits breaks once, before its first digit, so
            // "Phone2Type" gives "Phone 2 Type".
            if ((c.isUpper() && (before.isLower() || before.isDigit() || (before.isUpper() && nextSmall)))
                || (c.isDigit() && !before.isDigit()))
                out += QLatin1Char(' ');
        }
        out += c;
    }
    return out;
}

} // namespace

QString VxColumnDisplayName(const QString &ATableName, const QString &AColumn)
{
    if (IsContactTable(ATableName))
        for (const TContactColumnName &column : CContactColumnNames)
            if (AColumn.compare(QLatin1String(column.Field), Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(column.DisplayName);
    return WordsOfColumnName(AColumn);
}
