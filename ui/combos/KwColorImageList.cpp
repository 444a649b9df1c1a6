/*
 * Builds colour swatches for a list of 16 x 16 icons. Each swatch is painted on an olive
 * background, and every olive pixel is then made fully transparent one by one, so the icon keeps
 * only the frame and the fill.
 */
#include "ui/combos/KwColorImageList.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

TkwColorImageList::TkwColorImageList(QObject *AOwner)
    : TImageList(AOwner, 16, 16)
{
}

TkwColorImageList::~TkwColorImageList() = default;

int TkwColorImageList::IndexOfColor(TColor AColor)
{
    const TColor olive = 0x008080;
    const QColor transparentKey = TColorText::ToQColor(olive);
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(transparentKey);
    {
        QPainter painter(&image);
        // clNone and clDefault have no colour of their own to show, so they are filled with the
        // window colour.
        const TColor fill = AColor == TColors::clNone || AColor == TColors::clDefault ? TColors::clWindow : AColor;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRect(1, 1, 15, 15);
        painter.setBrush(TColorText::ToQColor(fill));
        painter.drawRect(2, 2, 13, 13);
    }
    const QRgb key = transparentKey.rgba();
    // The fill is checked too, so a swatch of olive itself shows a frame around a transparent
    // centre.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    // Returns the index that Add gives the new icon.
    return Add(QIcon(QPixmap::fromImage(image)));
}
