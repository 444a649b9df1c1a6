/*
 * Builds a parsed filter from its text by handing the text to TFilterParser, then keeps the
 * resulting node tree together with the text and options. Evaluation asks the root node for its
 * three-valued outcome.
 */
#include "platform/dataset/FilterExpression.h"

#include "platform/dataset/FilterNode.h"
#include "platform/dataset/FilterParser.h"

TFilterExpression::TFilterExpression(QString AText, TFilterOptions AOptions, std::unique_ptr<TFilterNode> ARoot)
    : FText(std::move(AText)), FOptions(AOptions), FRoot(std::move(ARoot))
{
}

TFilterExpression::~TFilterExpression() = default;

std::unique_ptr<TFilterExpression> TFilterExpression::Parse(const QString &AText, const IFilterFieldResolver &AResolver,
                                                            TFilterOptions AOptions)
{
    std::unique_ptr<TFilterNode> root = TFilterParser(AText, AResolver, AOptions).Parse();
    return std::unique_ptr<TFilterExpression>(new TFilterExpression(AText, AOptions, std::move(root)));
}

bool TFilterExpression::Evaluate(const IFilterRow &ARow) const
{
    // Without a root, every row passes. Otherwise only TRUE passes, so FALSE and UNKNOWN both
    // reject the row.
    return !FRoot || FRoot->Test(ARow) == TFilterLogic::flTrue;
}
