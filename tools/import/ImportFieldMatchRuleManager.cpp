/*
 * Builds one composite rule per record type, from either a type id looked up in TInfoTypeMgr or a
 * class. It also keeps the user's rule file a second time as the storage that learns names. Both
 * constructors end in Build, which fixes the order in which the rules are asked.
 */
#include "tools/import/ImportFieldMatchRuleManager.h"

#include "foundation/app/AppInfo.h"
#include "foundation/app/Local.h"
#include "platform/core/Exception.h"
#include "records/core/InfoObject.h"
#include "records/types/InfoTypeMgr.h"
#include "tools/import/ImportFieldBaseMatchRule.h"
#include "tools/import/ImportFieldCompositeMatchRule.h"
#include "tools/import/ImportFieldFileDefinedMatchRule.h"

#include <QtCore/QFileInfo>

TImportFieldMatchRuleManager::TImportFieldMatchRuleManager(int AInfoTypeID)
{
    const TInfoObjectClass *infoClass = TInfoTypeMgr::Sole()->GetInfoClass(AInfoTypeID);
    if (!infoClass)
        throw EArgumentOutOfRangeException(QStringLiteral("The data file has no record type %1.").arg(AInfoTypeID));
    Build(*infoClass);
}

TImportFieldMatchRuleManager::TImportFieldMatchRuleManager(const TInfoObjectClass &AInfoClass)
{
    Build(AInfoClass);
}

TImportFieldMatchRuleManager::~TImportFieldMatchRuleManager() = default;

std::shared_ptr<IImportFieldMatchRule> TImportFieldMatchRuleManager::MatchRule() const
{
    return FMatchRule;
}

QString TImportFieldMatchRuleManager::RuleFileName(const TInfoObjectClass &AInfoClass)
{
    // mid(1) drops exactly one leading character, whatever it is.
    return AInfoClass.ClassName().mid(1) + QStringLiteral(".ini");
}

void TImportFieldMatchRuleManager::Build(const TInfoObjectClass &AInfoClass)
{
    const QString fileName = RuleFileName(AInfoClass);
    FMatchRule = std::make_shared<TImportFieldCompositeMatchRule>();
    FMatchRule->Add(std::make_shared<TImportFieldBaseMatchRule>());

    // The user's file is added whether or not it exists, so names learned in this session have a
    // place to be saved.
    auto custom = std::make_shared<TImportFieldFileDefinedMatchRule>(TAppInfo::CustomImportRulePath() + fileName);
    FMatchRule->Add(custom);
    // The same object serves as rule and as storage, so a name learned in this session matches at
    // once through the composite.
    FCustomMatchRuleStorage = custom;

    QStringList added;
    // Paths that are not files are skipped, and so is a path whose canonical form was already
    // added, so two folders that resolve to the same file add it only once.
    for (const QString &path : {TAppInfo::DefaultImportRulePath() + fileName, TLocal::GetDefaultImportRulePath() + fileName}) {
        const QFileInfo file(path);
        if (!file.isFile() || added.contains(file.canonicalFilePath()))
            continue;
        added.append(file.canonicalFilePath());
        FMatchRule->Add(std::make_shared<TImportFieldFileDefinedMatchRule>(path));
    }
}
