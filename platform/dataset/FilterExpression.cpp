#include "platform/dataset/FilterExpression.h"

class TFilterNode
{
};

TFilterExpression::TFilterExpression(QString AText, TFilterOptions AOptions, std::unique_ptr<TFilterNode> ARoot)
    : FText(std::move(AText)), FOptions(AOptions), FRoot(std::move(ARoot))
{
}

TFilterExpression::~TFilterExpression() = default;

std::unique_ptr<TFilterExpression> TFilterExpression::Parse(const QString &AText, const IFilterFieldResolver &,
                                                            TFilterOptions AOptions)
{
    return std::unique_ptr<TFilterExpression>(new TFilterExpression(AText, AOptions, nullptr));
}

bool TFilterExpression::Evaluate(const IFilterRow &) const
{
    return true;
}
