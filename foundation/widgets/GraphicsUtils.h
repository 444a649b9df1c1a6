#pragma once

#include <QtCore/QRect>
#include <QtGui/QColor>

class QPainter;

enum TkwGradientDirection : int { gdFromTopToBottom, gdFromLeftToRight };

class TGraphicsUtils
{
public:
    TGraphicsUtils() = delete;

    // Fills R with AStepCount bands (0 counts as 1) from AFromColor to
    // AToColor, top to bottom or left to right. Band n has the colour
    // From + round(n * (To - From) / Steps) in each channel, starts at the
    // edge + round(n * band size) and is round(band size) + 1 pixels thick
    // (band size = the extent of R / Steps), so that no gap stays between bands.
    static void DrawGradient(QPainter *Canvas, const QColor &FromColor, const QColor &ToColor, int Steps,
                             const QRect &R, TkwGradientDirection Direction);
};
