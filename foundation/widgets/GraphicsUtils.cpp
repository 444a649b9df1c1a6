/*
 * Paints a stepped colour gradient by filling a rectangle with bands of equal size, each one solid
 * and interpolated between the two colours.
 */
#include "foundation/widgets/GraphicsUtils.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {

// Rounds halves to the even neighbour.
int RoundHalfEven(double AValue)
{
    // std::nearbyint follows the current rounding mode, by default to nearest with ties to even:
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(AValue));
}

} // namespace

void TGraphicsUtils::DrawGradient(QPainter *Canvas, const QColor &FromColor, const QColor &ToColor, int Steps,
                                  const QRect &R, TkwGradientDirection Direction)
{
    if (!Canvas)
        return;
    if (Steps <= 0)
        Steps = 1;
    const int fromRGB[3] = {FromColor.red(), FromColor.green(), FromColor.blue()};
    const int diffRGB[3] = {ToColor.red() - fromRGB[0], ToColor.green() - fromRGB[1], ToColor.blue() - fromRGB[2]};
    const bool horizontal = Direction == gdFromLeftToRight;
    const double band = static_cast<double>(horizontal ? R.width() : R.height()) / Steps;
    // Example: a height of 100 in 3 steps gives a band of 33.33, a thickness of 34 and offsets 0,
    // 33 and 67. The bands then cover 0-33, 33-66 and 67-100, which leaves no gap.
    const int thickness = RoundHalfEven(band) + 1;

    for (int n = 0; n < Steps; ++n) {
        // With From 0, To 255 and 3 steps the channel values are 0, 85 and 170.
        const QColor color(fromRGB[0] + RoundHalfEven(static_cast<double>(n) * diffRGB[0] / Steps),
                           fromRGB[1] + RoundHalfEven(static_cast<double>(n) * diffRGB[1] / Steps),
                           fromRGB[2] + RoundHalfEven(static_cast<double>(n) * diffRGB[2] / Steps));
        Canvas->setPen(color);
        Canvas->setBrush(color);
        const int offset = RoundHalfEven(n * band);
        const QRect bandRect = horizontal ? QRect(R.left() + offset, R.top(), thickness, R.height())
                                          : QRect(R.left(), R.top() + offset, R.width(), thickness);
        Canvas->fillRect(bandRect, color);
    }
}
