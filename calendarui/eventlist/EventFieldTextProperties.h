#pragma once

#include "platform/grid/EditProperties.h"

#include <functional>

// A details row whose text is worked out by its owner (from several fields
// of the record, say) rather than read from its own value: the owner's
// function is asked at every paint with the row's value.
class TEventFieldTextProperties : public TcxEditProperties
{
    Q_OBJECT

public:
    using TTextFunc = std::function<QString(const Variant &AValue)>;

    explicit TEventFieldTextProperties(TTextFunc AText = {}) : FText(std::move(AText)) {}

    std::unique_ptr<TcxEditProperties> Clone() const override;
    QString DisplayText(const Variant &AValue) const override;

protected:
    void AssignTo(TcxEditProperties &ATarget) const override;

private:
    TTextFunc FText;
};
