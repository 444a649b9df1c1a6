#pragma once

#include <QtGui/QColor>

// The colours of the active skin that grids and forms paint with: rows
// (even and odd), the content of forms, its text and the status-bar text.
// Without a skin they are the palette's.
class TkwSkinInfo
{
public:
    QColor ContentEvenColor() const;
    QColor ContentOddColor() const;
    QColor FormContentColor() const;
    QColor FormContentTextColor() const;
    QColor FormStatusBarTextColor() const;
};
