#pragma once

#include "shell/infoview/ImportableFieldInfoProvider.h"
#include "tools/import/ImportFieldMapping.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <memory>

class IImportFieldMatchRule;

// The columns of a file with the field each goes to, first as the rules
// propose: each column gets the first field of the list that the rule
// matches, or none.
class TImportTableDataFieldMapping : public IImportFieldMapping
{
public:
    // Errors of the rule (a broken expression) pass to the caller.
    TImportTableDataFieldMapping(const QStringList &ASourceFieldNames,
                                 const TFieldNameDisplayNamePairDynArray &ATargetFieldInfos,
                                 const std::shared_ptr<IImportFieldMatchRule> &AMatchRule);

    QString GetTargetFieldName(const QString &ASourceFieldName) override;
    void SetTargetFieldName(const QString &ASourceFieldName, const QString &ATargetFieldName) override;

    const QStringList &SourceFieldNames() const { return FSourceFieldNames; }
    const QStringList &TargetFieldNames() const { return FTargetFieldNames; }

private:
    int IndexOfSource(const QString &ASourceFieldName) const;

    QStringList FSourceFieldNames;
    QHash<QString, int> FSourceIndexes;  // case-folded name -> its first column
    QStringList FTargetFieldNames;
};
