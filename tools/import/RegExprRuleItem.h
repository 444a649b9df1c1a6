#pragma once

#include "platform/core/Exception.h"
#include "tools/import/MatchRuleItem.h"

#include <QtCore/QRegularExpression>

#include <optional>

// A rule whose text cannot be used (a regular expression that does not
// compile).
QAB_DECLARE_EXCEPTION(EImportRuleError, Exception)

// A regular expression that a column name must match as a whole, letter
// case counting. Compiled when first needed; EImportRuleError then when it
// is not a valid expression.
class TRegExprRuleItem : public TMatchRuleItem
{
public:
    using TMatchRuleItem::TMatchRuleItem;

protected:
    bool MatchName(const QString &ATrimmedSourceFieldName) override;

private:
    std::optional<QRegularExpression> FExpression;
};
