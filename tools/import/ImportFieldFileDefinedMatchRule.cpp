/*
 * Loads both rule sections of an INI file into two item lists at construction and answers Match
 * from them, expressions before names. Learned column names go into the general items and are
 * written into the in-memory INI at once, so saving only has to write out the INI text. Rule
 * errors raised while matching are rethrown with the file's name added.
 */
#include "tools/import/ImportFieldFileDefinedMatchRule.h"

#include "foundation/files/FileUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/CodePage.h"
#include "platform/core/Format.h"
#include "platform/ini/IniFileException.h"
#include "platform/ini/MemIniFile.h"
#include "tools/import/GeneralRuleItem.h"
#include "tools/import/ImportMatchNames.h"
#include "tools/import/RegExprRuleItem.h"

#include <QtCore/QDir>

namespace {

const QString CRegExprRuleSection = QStringLiteral("RegExprRule");
const QString CGeneralRuleSection = QStringLiteral("GeneralRule");

} // namespace

TImportFieldFileDefinedMatchRule::TImportFieldFileDefinedMatchRule(const QString &ARuleFile)
    : FRuleFile(ARuleFile), FIniFile(std::make_unique<TMemIniFile>(ARuleFile))
{
    // Keys that are blank after trimming are skipped, so no item gets an empty rule key.
    for (const QString &key : FIniFile->ReadSection(CRegExprRuleSection))
        if (!TImportMatchNames::Trim(key).isEmpty())
            FRegExprRuleItems.Add(
                std::make_unique<TRegExprRuleItem>(key, FIniFile->ReadString(CRegExprRuleSection, key, QString())));
    for (const QString &key : FIniFile->ReadSection(CGeneralRuleSection))
        if (!TImportMatchNames::Trim(key).isEmpty())
            FGeneralRuleItems.Add(
                std::make_unique<TGeneralRuleItem>(key, FIniFile->ReadString(CGeneralRuleSection, key, QString())));
}

TImportFieldFileDefinedMatchRule::~TImportFieldFileDefinedMatchRule() = default;

bool TImportFieldFileDefinedMatchRule::Match(const QString &ASourceFieldName,
                                             const TFieldNameDisplayNamePair &ATargetFieldInfo)
{
    try {
        // The || stops at the first list that matches, so no general name is tried once an
        // expression has matched.
        return FRegExprRuleItems.Match(ASourceFieldName, ATargetFieldInfo)
               || FGeneralRuleItems.Match(ASourceFieldName, ATargetFieldInfo);
    } catch (const EImportRuleError &e) {
        // The caught message is kept, and a line naming the rule file with native separators is
        // appended before rethrowing.
        throw EImportRuleError(e.Message() + QStringLiteral("\r\n")
                               + Format(TVxRSStore::Sole()->ImportRuleFileFmt(), {QDir::toNativeSeparators(FRuleFile)}));
    }
}

void TImportFieldFileDefinedMatchRule::AddMatchedFieldName(const QString &AMatchedFieldName,
                                                           const TFieldNameDisplayNamePair &ATargetFieldInfo)
{
    const QString name = TImportMatchNames::Trim(AMatchedFieldName);
    if (ATargetFieldInfo.FieldName.isEmpty() || name.isEmpty()
        || TImportMatchNames::Same(name, ATargetFieldInfo.DisplayName))
        return;
    const QString key = TImportMatchNames::RuleKey(ATargetFieldInfo);
    // An existing general item for the field's key is reused; otherwise an empty one is added, so
    // the first learned name creates the field's entry.
    auto *item = dynamic_cast<TGeneralRuleItem *>(FGeneralRuleItems.Find(key));
    if (!item)
        item = static_cast<TGeneralRuleItem *>(
            FGeneralRuleItems.Add(std::make_unique<TGeneralRuleItem>(key, QString())));
    // When the item does not take the name, the INI text is left as it is.
    if (!item->AddMatchedFieldName(name))
        return;
    try {
        // The item's whole rule is rewritten under its key, so names learned earlier for the field
        // stay in the file text.
        FIniFile->WriteString(CGeneralRuleSection, item->TargetFieldName(), item->Rule());
    } catch (const EIniFileException &) {
        // A caption an INI key cannot hold ("=", a leading ";" or "["):
        // the name is known for this session only.
    }
}

void TImportFieldFileDefinedMatchRule::Save()
{
    SaveToFile(FRuleFile);
}

void TImportFieldFileDefinedMatchRule::SaveToFile(const QString &AFileName)
{
    const QString text = FIniFile->Text();
    // Converting to ANSI and back loses any character the code page lacks, so an unchanged round
    // trip means the text fits it; a caption with a CJK letter on a Western code page fails the
    // test and is written as UTF-8.
    if (TCodePage::FromAnsi(TCodePage::ToAnsi(text)) == text)
        TFileUtils::WriteTextFile(AFileName, text);
    else
        TFileUtils::WriteUTF8File(AFileName, text);
}
