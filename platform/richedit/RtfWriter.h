#pragma once

#include <QtCore/QByteArray>

class QTextDocument;

// Writes a document as RTF: fonts, colours, bold, italic, underline,
// strike-out, superscript and subscript, text background, paragraphs with
// alignment, indents, spacing and line spacing, bullet and numbered lists,
// tables (merged cells as wider cells), pictures (JPEG kept as JPEG, others
// as PNG), emoticons (as pictures with their face index beside them),
// hyperlinks (as fields), separator lines and the page background colour.
// Text outside ASCII is written as Unicode escapes.
class TRtfWriter
{
public:
    TRtfWriter() = delete;

    static QByteArray Write(const QTextDocument &ADocument);
};
