#pragma once

#include <QtCore/QString>

#include <memory>

class IImportFieldMatchRule;
class IImportFieldMatchRuleStorage;
class TImportFieldCompositeMatchRule;
class TInfoObjectClass;

// The matching rules of one record type, asked in this order: the caption
// rule; the user's rule file (CustomImportRule, read even before it exists,
// and where learned names go); the program's rule file (DefaultImportRule
// beside the program); the language's rule file (DefaultImportRule in the
// language folder). A rule file is named after the record class without its
// first letter ("Contact.ini" for TContact).
class TImportFieldMatchRuleManager
{
public:
    // EArgumentOutOfRangeException for a record type the open file lacks.
    explicit TImportFieldMatchRuleManager(int AInfoTypeID);
    explicit TImportFieldMatchRuleManager(const TInfoObjectClass &AInfoClass);
    ~TImportFieldMatchRuleManager();
    TImportFieldMatchRuleManager(const TImportFieldMatchRuleManager &) = delete;
    TImportFieldMatchRuleManager &operator=(const TImportFieldMatchRuleManager &) = delete;

    std::shared_ptr<IImportFieldMatchRule> MatchRule() const;
    const std::shared_ptr<IImportFieldMatchRuleStorage> &CustomMatchRuleStorage() const
    {
        return FCustomMatchRuleStorage;
    }

    // "Contact.ini" for TContact.
    static QString RuleFileName(const TInfoObjectClass &AInfoClass);

private:
    void Build(const TInfoObjectClass &AInfoClass);

    std::shared_ptr<TImportFieldCompositeMatchRule> FMatchRule;
    std::shared_ptr<IImportFieldMatchRuleStorage> FCustomMatchRuleStorage;
};
