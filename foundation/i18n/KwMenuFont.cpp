/*
 * Gives the menu font and its point size: a 9-point plain font without a QApplication, and pixel
 * sizes converted at 96 dpi, rounded.
 */
#include "foundation/i18n/KwMenuFont.h"

#include <QtWidgets/QApplication>

QFont TkwMenuFont::Font()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QApplication::font("QMenu");
    return QFont(QStringLiteral("Sans Serif"), 9);
}

int TkwMenuFont::PointSize()
{
    const QFont font = Font();
    if (font.pointSize() > 0)
        return font.pointSize();
    if (font.pixelSize() > 0)
        return qMax(1, (font.pixelSize() * 72 + 48) / 96);
    return 9;
}
