#pragma once

#include "foundation/xml/XmlElement.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

// Reads the XML of the object serializer's documents into an element tree,
// in one pass whose time grows with the length of the text only (however
// many attributes an element has).
//
// What it reads: an XML declaration, comments, processing instructions, CDATA
// sections and text between elements (passed over), elements with their
// attributes in either quote, the five predefined entities and character
// references. Line ends are normalised and blanks in attribute values become
// spaces, as XML says. A document type declaration is refused (no entity of
// a document can expand), as is anything that is not well-formed: a second
// document element, tags that do not match, an attribute given twice, a
// character XML cannot carry, nesting deeper than the given depth. Errors
// raise EXmlError "XML error in line L, column C: <what>".
class TXmlTextReader
{
public:
    TXmlTextReader() = delete;

    static std::unique_ptr<TXmlElement> Parse(const QString &AText, int AMaxDepth);

    // The text of a document's bytes: by their byte-order mark (UTF-8,
    // UTF-16), else by the encoding the XML declaration names, else UTF-8.
    // EXmlError for an unknown encoding or bytes that it cannot decode.
    static QString Decode(const QByteArray &ABytes);

    // A character XML can carry (tab, line feed, carriage return, and the
    // rest from space on, without surrogates, U+FFFE and U+FFFF).
    static bool IsXmlChar(char32_t ACode);
};
