#pragma once

#include "platform/grid/EditProperties.h"

#include <functional>

// A secret as a list cell or a details row shows it: one "*" per character
// while the owner hides passwords, else the text itself. The owner answers
// through Hidden, asked at every paint, so that a repaint follows a change
// of the setting at once.
class TPasswordMaskProperties : public TcxEditProperties
{
    Q_OBJECT

public:
    explicit TPasswordMaskProperties(std::function<bool()> AHidden = {}) : FHidden(std::move(AHidden)) {}

    std::unique_ptr<TcxEditProperties> Clone() const override;
    QString DisplayText(const Variant &AValue) const override;

protected:
    void AssignTo(TcxEditProperties &ATarget) const override;

private:
    std::function<bool()> FHidden;
};
