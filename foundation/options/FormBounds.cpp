/*
 * Reads and writes the five-number text of TFormBounds and keeps a window rectangle on the
 * desktop.
 */
#include "foundation/options/FormBounds.h"

#include <QtCore/QStringList>

TFormBounds TFormBounds::FromString(const QString &AText)
{
    TFormBounds result;
    // Split at every comma, so any count but five keeps the defaults; fields are trimmed, so "2,
    // 10, 20, 800, 600" reads.
    const QStringList fields = AText.split(u',');
    if (fields.size() != 5)
        return result;
    int numbers[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        numbers[i] = fields.at(i).trimmed().toInt(&ok);
        if (!ok)
            numbers[i] = -1;
    }
    // Only 1 and 2 are taken as states; any other number, -1 from a bad field included, becomes
    // normal.
    result.WindowState = numbers[0] == wsMaximized ? wsMaximized : numbers[0] == wsMinimized ? wsMinimized : wsNormal;
    result.Left = numbers[1];
    result.Top = numbers[2];
    result.Width = numbers[3];
    result.Height = numbers[4];
    return result;
}

QString TFormBounds::ToString() const
{
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(static_cast<int>(WindowState))
        .arg(Left)
        .arg(Top)
        .arg(Width)
        .arg(Height);
}

QRect TFormBounds::ClampToDesktop(const QRect &AFrame, const QRect &ADesktop, int ACaptionHeight)
{
    const int desktopWidth = ADesktop.width();
    const int desktopHeight = ADesktop.height();
    int width = AFrame.width() <= 0 ? 1 : AFrame.width();
    int height = AFrame.height() <= 0 ? 1 : AFrame.height();
    if (width > desktopWidth)
        width = desktopWidth;
    if (height > desktopHeight)
        height = desktopHeight;

    // Clamping works relative to the desktop's origin and adds it back at the end. Example:
    // desktop 0,0 1920x1080 and a frame 400 wide at left 1900: 1920 < 1900 + 100, so left becomes
    // 1820; at left -500 it becomes -300.
    int left = AFrame.left() - ADesktop.left();
    int top = AFrame.top() - ADesktop.top();
    if (left < -(width / 4) * 3)
        left = -(width / 4) * 3;
    if (desktopWidth < left + width / 4)
        left = desktopWidth - width / 4;
    if (top < 2 - ACaptionHeight)
        top = 2 - ACaptionHeight;
    if (desktopHeight < top + height / 4)
        top = desktopHeight - height / 4;
    return QRect(ADesktop.left() + left, ADesktop.top() + top, width, height);
}
