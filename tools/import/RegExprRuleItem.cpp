/*
 * Matches trimmed column names against the rule text as a whole-name regular expression, compiled
 * on first use and kept in FExpression for later calls.
 */
#include "tools/import/RegExprRuleItem.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"

bool TRegExprRuleItem::MatchName(const QString &ATrimmedSourceFieldName)
{
    if (!FExpression) {
        QRegularExpression expression(QRegularExpression::anchoredPattern(FRule),
                                      QRegularExpression::UseUnicodePropertiesOption);
        if (!expression.isValid())
            throw EImportRuleError(Format(TVxRSStore::Sole()->ImportRuleNotRegularExpressionFmt(),
                                          {FRule, FTargetFieldName, expression.errorString(),
                                           int(expression.patternErrorOffset() + 1)}));
        // Kept only once valid, so an invalid rule throws again on each call.
        FExpression = std::move(expression);
    }
    return FExpression->match(ATrimmedSourceFieldName).hasMatch();
}
