/*
 * Normalizes and compares the names used by import matching rules. It trims blanks and control
 * characters, compares ignoring case, and picks the key a rule file uses for a target field.
 */
#include "tools/import/ImportMatchNames.h"

#include "persistence/schema/DataSchema.h"

namespace {

bool IsImportNameBlank(QChar AChar)
{
    // Every character up to the space counts as blank, as do other Unicode spaces and controls, so
    // a tab or a non-breaking space at either end is trimmed.
    return AChar.unicode() <= 32 || AChar.isSpace() || AChar.category() == QChar::Other_Control;
}

// The fields whose captions the user names in the options.
bool HasRenamableCaption(const QString &AFieldName)
{
    static const QStringList names = {
        QStringLiteral("C_IM"),      QStringLiteral("C_IM2"),     QStringLiteral("C_IM3"),
        QStringLiteral("C_IM4"),     QStringLiteral("C_Custom1"), QStringLiteral("C_Custom2"),
        QStringLiteral("C_Custom3"), QStringLiteral("C_Custom4"), QStringLiteral("C_Custom5"),
        QStringLiteral("C_Custom6"), QStringLiteral("C_Custom7"), QStringLiteral("C_Custom8"),
    };
    return names.contains(AFieldName, Qt::CaseInsensitive);
}

} // namespace

QString TImportMatchNames::Trim(const QString &AName)
{
    qsizetype first = 0;
    qsizetype last = AName.size();
    while (first < last && IsImportNameBlank(AName.at(first)))
        ++first;
    // Stops at first, so an all-blank name gives an empty string.
    while (last > first && IsImportNameBlank(AName.at(last - 1)))
        --last;
    return AName.mid(first, last - first);
}

bool TImportMatchNames::Same(const QString &AName1, const QString &AName2)
{
    return AName1.compare(AName2, Qt::CaseInsensitive) == 0;
}

QString TImportMatchNames::RuleKey(const TFieldNameDisplayNamePair &ATargetFieldInfo)
{
    if (HasRenamableCaption(ATargetFieldInfo.FieldName))
        return ATargetFieldInfo.DisplayName;
    // With a data schema, the schema removes the prefix. Without one, only a leading "C_" in any
    // case is removed, so "c_Email" gives "Email".
    if (TkwDataSchema *schema = TkwDataSchema::Sole())
        return schema->GetFieldNameExcludePrefix(ATargetFieldInfo.FieldName);
    if (ATargetFieldInfo.FieldName.startsWith(QLatin1String("C_"), Qt::CaseInsensitive))
        return ATargetFieldInfo.FieldName.mid(2);
    return ATargetFieldInfo.FieldName;
}
