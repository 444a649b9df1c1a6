#pragma once

#include "platform/core/Exception.h"

#include <QtCore/QByteArray>

class QTextCursor;

// Raised for data that is no RTF (no "{\rtf" header) or nests too deeply.
QAB_DECLARE_EXCEPTION(ERtfError, Exception)

// Reads RTF into a document at a cursor: text in the code pages of its fonts
// and Unicode escapes, fonts, sizes, colours, bold, italic, underline,
// strike-out, superscript and subscript, text background and highlight,
// paragraphs with alignment, indents, spacing and line spacing, bullet and
// numbered lists (old-style paragraph numbering and list tables), tables
// with merged cells (at a cursor in tables nested as deeply as they may be,
// their cells' paragraphs one after the other), PNG, JPEG and bitmap
// pictures, our emoticons,
// hyperlink fields (their shown text for other fields) and separator lines.
// Style sheets, headers, footers, footnotes, document
// information, metafile pictures and unknown destinations are skipped.
class TRtfReader
{
public:
    TRtfReader() = delete;

    // Inserts the document at the cursor; the first paragraph joins the
    // cursor's paragraph. ERtfError for data that is no RTF (nothing is
    // inserted then).
    static void Read(const QByteArray &AData, QTextCursor &ACursor);
    // True when the data starts like RTF.
    static bool LooksLikeRtf(const QByteArray &AData);
};
