#pragma once

#include <QtGui/QFont>

// The font of the desktop's menus, which language files take as their
// system font: the application's font for menus, or a plain font while the
// process has no window system.
class TkwMenuFont
{
public:
    TkwMenuFont() = delete;

    static QFont Font();
    // Its size in points (converted from pixels at 96 dots per inch when the
    // font is given in pixels); 9 when it has none.
    static int PointSize();
};
