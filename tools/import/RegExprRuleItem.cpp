#include "tools/import/RegExprRuleItem.h"

bool TRegExprRuleItem::MatchName(const QString &ATrimmedSourceFieldName)
{
    if (!FExpression) {
        QRegularExpression expression(QRegularExpression::anchoredPattern(FRule),
                                      QRegularExpression::UseUnicodePropertiesOption);
        if (!expression.isValid())
            throw EImportRuleError(QStringLiteral("The rule \"%1\" of \"%2\" is not a valid regular expression: %3 "
                                                  "(at character %4).")
                                       .arg(FRule, FTargetFieldName, expression.errorString())
                                       .arg(expression.patternErrorOffset() + 1));
        FExpression = std::move(expression);
    }
    return FExpression->match(ATrimmedSourceFieldName).hasMatch();
}
