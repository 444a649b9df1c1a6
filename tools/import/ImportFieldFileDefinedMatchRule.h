#pragma once

#include "tools/import/ImportFieldMatchRule.h"
#include "tools/import/ImportFieldMatchRuleStorage.h"
#include "tools/import/MatchRuleItems.h"

#include <memory>

class TMemIniFile;

// The rules of one rule file: an INI text whose section "RegExprRule" gives
// per rule key a regular expression and whose section "GeneralRule" gives per
// rule key the column names as comma text. Its expressions are asked first,
// then its names, in file order. Learned names stay in memory until Save.
class TImportFieldFileDefinedMatchRule : public IImportFieldMatchRule, public IImportFieldMatchRuleStorage
{
public:
    // Reads the file (a missing one gives no rules).
    explicit TImportFieldFileDefinedMatchRule(const QString &ARuleFile);
    ~TImportFieldFileDefinedMatchRule() override;

    const QString &RuleFile() const { return FRuleFile; }
    const TMatchRuleItems &RegExprRuleItems() const { return FRegExprRuleItems; }
    const TMatchRuleItems &GeneralRuleItems() const { return FGeneralRuleItems; }

    // EImportRuleError, naming the file, for an expression that does not
    // compile.
    bool Match(const QString &ASourceFieldName, const TFieldNameDisplayNamePair &ATargetFieldInfo) override;

    // Nothing for a field without name, an empty column name or the field's
    // own caption (the caption rule knows it).
    void AddMatchedFieldName(const QString &AMatchedFieldName, const TFieldNameDisplayNamePair &ATargetFieldInfo) override;
    // Writes the rules safely (a temporary file renamed over the old one):
    // in the system ANSI code page when it holds every character, else as
    // UTF-8 with its byte-order mark. EFCreateError on failure.
    void Save() override;
    void SaveToFile(const QString &AFileName) override;

private:
    QString FRuleFile;
    std::unique_ptr<TMemIniFile> FIniFile;
    TMatchRuleItems FRegExprRuleItems;
    TMatchRuleItems FGeneralRuleItems;
};
