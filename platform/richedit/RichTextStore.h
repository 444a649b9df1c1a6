#pragma once

#include "platform/core/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QTextDocument;
class TRichViewLayout;

// Raised for stored rich text that cannot be read back (a damaged
// compressed document).
QAB_DECLARE_EXCEPTION(ERichTextError, Exception)

// The stored form of rich-text documents (record comments, note contents):
// the marker "QABRTF1:" followed by the document as Qt rich text (HTML, UTF-8),
// zlib-compressed with its uncompressed size in front (four bytes, most
// significant first). The HTML starts with a comment that holds the page of
// the document (TRichViewLayout: margins, background colour and picture).
// Pictures travel inside as data URLs, emoticons as "face:N" (their index in
// the face list), hyperlink targets as anchors. Stored bytes without the
// marker are plain text (UTF-8); empty bytes are an empty document.
class TRichTextStore
{
public:
    TRichTextStore() = delete;

    // The marker every stored document starts with.
    static QByteArray Marker();
    // True when the bytes start with the marker.
    static bool IsStoredRichText(const QByteArray &AData);

    static QByteArray Save(const QTextDocument &ADocument);
    // The document with the page ALayout in place of the one it carries.
    static QByteArray Save(const QTextDocument &ADocument, const TRichViewLayout &ALayout);
    // The HTML text is stored as given (an empty text as an empty document).
    static QByteArray SaveHtml(const QString &AHtml);
    // A plain text as a document of its lines.
    static QByteArray SavePlainText(const QString &AText);

    // The document as HTML (plain-text bytes converted). ERichTextError for
    // damaged data.
    static QString LoadHtml(const QByteArray &AData);
    // Replaces the document's contents; ERichTextError for damaged data (the
    // document is then left as it was).
    static void Load(const QByteArray &AData, QTextDocument &ADocument);

    // True when the bytes can be shown as they are: stored rich text that
    // reads back, or plain UTF-8 text without control bytes. Bytes written by
    // another program (and damaged data) are false: such a document is never
    // rewritten from what it seemed to say.
    static bool Decodes(const QByteArray &AData);

    // The plain text of a document (paragraphs and table cells one a line,
    // a separator line as "-", pictures left out), trimmed of white space and
    // control characters at both ends when ATrim is set.
    static QString DocumentPlainText(const QTextDocument &ADocument, bool ATrim);

    // The first paragraph of a document holding more than white space (a
    // soft line break read as a space, pictures left out), trimmed; empty
    // when there is none.
    static QString DocumentFirstParagraph(const QTextDocument &ADocument);

    // The document as plain text (paragraphs separated by line feeds),
    // trimmed of white space at both ends when ATrim is set.
    static QString PlainText(const QByteArray &AData, bool ATrim);
    // The first paragraph holding more than white space, trimmed; empty when
    // there is none.
    static QString FirstParagraph(const QByteArray &AData);
};
