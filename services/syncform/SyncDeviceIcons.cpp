/*
 * Draws the two device-list icons at any square size on a transparent pixmap. Coordinates lie on a
 * 16-unit grid scaled by ASize/16. Outlines use the palette's text colour and the fills use fixed
 * colours.
 */
#include "services/syncform/SyncDeviceIcons.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>

namespace {

QPixmap NewDeviceCanvas(int ASize)
{
    QPixmap pixmap(ASize, ASize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QColor DeviceInkColor()
{
    return QGuiApplication::palette().color(QPalette::Text);
}

} // namespace

QIcon TSyncDeviceIcons::Computer(int ASize)
{
    QPixmap pixmap = NewDeviceCanvas(ASize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Example: ASize 20 gives s = 1.25, so the screen runs from 1.875 to 18.125 across.
    const qreal s = ASize / 16.0;
    painter.setPen(QPen(DeviceInkColor(), 1.2 * s));
    painter.setBrush(QColor(0x9C, 0xC3, 0xE6));
    // Screen, neck and foot.
    painter.drawRoundedRect(QRectF(1.5 * s, 2 * s, 13 * s, 9 * s), 1 * s, 1 * s);
    painter.drawLine(QPointF(8 * s, 11 * s), QPointF(8 * s, 13.5 * s));
    painter.drawLine(QPointF(4.5 * s, 14 * s), QPointF(11.5 * s, 14 * s));
    return QIcon(pixmap);
}

QIcon TSyncDeviceIcons::Phone(int ASize)
{
    QPixmap pixmap = NewDeviceCanvas(ASize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = ASize / 16.0;
    painter.setPen(QPen(DeviceInkColor(), 1.2 * s));
    painter.setBrush(QColor(0xA8, 0xD8, 0xA8));
    // Body with its screen and home button.
    painter.drawRoundedRect(QRectF(4.5 * s, 1 * s, 7 * s, 14 * s), 1.5 * s, 1.5 * s);
    // The screen divider is a plain line. The home button after it is filled with the ink colour.
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(4.5 * s, 12 * s), QPointF(11.5 * s, 12 * s));
    painter.setBrush(DeviceInkColor());
    painter.drawEllipse(QPointF(8 * s, 13.5 * s), 0.6 * s, 0.6 * s);
    return QIcon(pixmap);
}
