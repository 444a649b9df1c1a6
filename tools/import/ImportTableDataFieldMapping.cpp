/*
 * Builds the column-to-field mapping. Each source column starts with the first target field that
 * the rule matches, or with an empty name, and later edits replace that choice. Look-ups by column
 * name ignore case through a case-folded index of each name's first column.
 */
#include "tools/import/ImportTableDataFieldMapping.h"

#include "tools/import/ImportFieldMatchRule.h"

TImportTableDataFieldMapping::TImportTableDataFieldMapping(const QStringList &ASourceFieldNames,
                                                           const TFieldNameDisplayNamePairDynArray &ATargetFieldInfos,
                                                           const std::shared_ptr<IImportFieldMatchRule> &AMatchRule)
    : FSourceFieldNames(ASourceFieldNames)
{
    for (int i = 0; i < FSourceFieldNames.size(); ++i) {
        QString target;
        // Without a rule, every column starts unmapped.
        if (AMatchRule) {
            for (const TFieldNameDisplayNamePair &info : ATargetFieldInfos) {
                if (AMatchRule->Match(FSourceFieldNames.at(i), info)) {
                    target = info.FieldName;
                    break;
                }
            }
        }
        FTargetFieldNames.append(target);
    }
    // Look-ups by name reach the first column of that name.
    for (int i = int(FSourceFieldNames.size()) - 1; i >= 0; --i)
        FSourceIndexes.insert(FSourceFieldNames.at(i).toCaseFolded(), i);
}

QString TImportTableDataFieldMapping::GetTargetFieldName(const QString &ASourceFieldName)
{
    const int index = IndexOfSource(ASourceFieldName);
    // An unknown column gives an empty name, as an unmapped one does.
    return index >= 0 ? FTargetFieldNames.at(index) : QString();
}

void TImportTableDataFieldMapping::SetTargetFieldName(const QString &ASourceFieldName, const QString &ATargetFieldName)
{
    const int index = IndexOfSource(ASourceFieldName);
    // An unknown column name changes nothing.
    if (index >= 0)
        FTargetFieldNames[index] = ATargetFieldName;
}

int TImportTableDataFieldMapping::IndexOfSource(const QString &ASourceFieldName) const
{
    // -1 marks a name that no column has; "Name" and "NAME" fold to the same key, which holds the
    // first such column.
    return FSourceIndexes.value(ASourceFieldName.toCaseFolded(), -1);
}
