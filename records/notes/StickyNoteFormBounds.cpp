/*
 * Holds a desktop note's window bounds, serialized through the XML serializer by its published
 * properties, and derives the fitted size from the note's content and font.
 */
#include "records/notes/StickyNoteFormBounds.h"

#include "foundation/xml/XmlSerializer.h"
#include "platform/core/NullValues.h"
#include "platform/graphics/Font.h"
#include "records/notes/StickyNote.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>

#include <algorithm>

namespace {
// Space around the text inside the window.
constexpr int TextMargin = 8;
} // namespace

TStickyNoteFormBounds::TStickyNoteFormBounds(TStickyNote *AStickyNote, const QString &AText)
    : FStickyNote(AStickyNote)
{
    if (!AText.isEmpty())
        SetAsString(AText);
}

QSize TStickyNoteFormBounds::MeasuredSize() const
{
    const QSize minimum(MinMeasuredSize, MinMeasuredSize);
    // Without a note, or outside a GUI application, no font metrics are available, so the minimum
    // is used.
    if (!FStickyNote || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return minimum;
    const QString content = FStickyNote->Content();
    if (content.isEmpty())
        return minimum;
    TFont font;
    FStickyNote->FontAssignTo(font);
    const QFontMetrics metrics(font.ToQFont());
    // Each of \r\n, \r and \n ends a line; a trailing break adds an empty last line, which still
    // counts towards the height.
    const QStringList lines = content.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // One line after the other, the font's leading between them.
    const int height = static_cast<int>(lines.size()) * metrics.lineSpacing();
    // For example, two lines at a line spacing of 16 with the widest 50 pixels give 58 by 40; a
    // single 5-pixel line gives 20 by 24 after the minimum.
    return QSize(std::max(width + TextMargin, MinMeasuredSize), std::max(height + TextMargin, MinMeasuredSize));
}

bool TStickyNoteFormBounds::AutoSize() const
{
    const QSize size = MeasuredSize();
    // True only when both sides match exactly, so a manual resize of either side makes it false.
    return FWidth == size.width() && FHeight == size.height();
}

void TStickyNoteFormBounds::SetAutoSize(bool AValue)
{
    if (!AValue)
        return;
    const QSize size = MeasuredSize();
    FWidth = size.width();
    FHeight = size.height();
}

QString TStickyNoteFormBounds::AsString()
{
    return TXmlSerializer::SerializeToText(this);
}

void TStickyNoteFormBounds::SetAsString(const QString &AValue)
{
    TXmlSerializer::Deserialize(this, AValue);
}

QString TStickyNoteFormBounds::GetDefaultStickyNoteFormBounds()
{
    TStickyNoteFormBounds bounds;
    bounds.SetLeft(NullID);
    bounds.SetTop(NullID);
    bounds.SetAutoSize(true);
    return bounds.AsString();
}
