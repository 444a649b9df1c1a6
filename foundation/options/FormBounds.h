#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>

// How a window was left: 0 normal, 1 minimized, 2 maximized (the stored form).
enum TWindowState : int { wsNormal, wsMinimized, wsMaximized };

// The remembered bounds of one window, stored as five decimal integers joined
// by ",": window state, left, top, width, height. Left and top are those of
// the window's normal (restored) position, in screen pixels.
struct TFormBounds
{
    TWindowState WindowState = wsNormal;
    int Left = -1;
    int Top = -1;
    int Width = -1;
    int Height = -1;

    // State normal and -1 for the four numbers unless the text holds exactly
    // five fields; a field that is no number reads as -1.
    static TFormBounds FromString(const QString &AText);
    QString ToString() const;
    // An entry exists: the stored width is 0 or more.
    bool Exists() const { return Width >= 0; }

    // Keeps a window within the desktop (the union of the screens, whose
    // origin need not be 0,0), for the window's outer rectangle:
    // a width or height of 0 or less becomes 1, one above the desktop's the
    // desktop's; at most three quarters of the width may lie left of the
    // desktop and at least a quarter of it must stay on it at the right; the
    // top is at least the desktop's top + 2 - ACaptionHeight (2 pixels of the
    // caption stay reachable) and at least a quarter of the height stays on
    // the desktop at the bottom.
    static QRect ClampToDesktop(const QRect &AFrame, const QRect &ADesktop, int ACaptionHeight);
};
