#pragma once

#include "platform/richedit/DBRichViewEdit.h"

// The frame's rich-text control: draws its one-pixel border in the Office
// border colour of the current skin (the default value draws the normal
// border).
class TDBRichViewEditDx : public TDBRichViewEdit
{
    Q_OBJECT

public:
    // The value that means "draw the normal border".
    static constexpr QRgb DefaultBorderColor = 0x20000000;

    explicit TDBRichViewEditDx(QWidget *AParent = nullptr);

    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor &AColor);

private:
    QColor FBorderColor = QColor::fromRgba(DefaultBorderColor);
};
