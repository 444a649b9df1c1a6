#pragma once

#include "foundation/xml/XmlElement.h"
#include "platform/core/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

// Malformed XML, or a document that cannot be written.
QAB_DECLARE_EXCEPTION(EXmlError, Exception)

// The XML document model of the object serializer: one document element
// with its tree. Reading accepts any formatting, an XML declaration and, in
// the byte form, a byte-order mark and the declared encoding; comments,
// processing instructions and text between elements are passed over (see
// TXmlTextReader).
// Writing gives no declaration and no indentation; attribute values escape
// "<", ">", "&" and '"' as entities and tab, line feed and carriage return as
// character references, so every text reads back exactly; characters that
// XML cannot carry at all (other control characters, lone surrogates,
// U+FFFE, U+FFFF) are left out.
class TXmlDocument
{
public:
    // Elements nested deeper than this make a document malformed.
    static constexpr int MaxDepth = 256;

    TXmlDocument();
    ~TXmlDocument();

    TXmlDocument(const TXmlDocument &) = delete;
    TXmlDocument &operator=(const TXmlDocument &) = delete;

    // nullptr while the document is empty.
    TXmlElement *DocumentElement() const { return FDocumentElement.get(); }
    // A new document element in place of the old one.
    TXmlElement &CreateDocumentElement(const QString &AName);

    // Replace the document by the parsed text; EXmlError (document unchanged) when it is malformed.
    void LoadFromText(const QString &AText);
    void LoadFromBytes(const QByteArray &ABytes);

    // The document's text (empty for an empty document); EXmlError when the writer fails.
    QString SaveToText() const;
    // The text as UTF-8 after the UTF-8 byte-order mark.
    QByteArray SaveToBytes() const;

    // The text without the characters XML cannot carry.
    static QString ValidXmlText(const QString &AText);

private:
    std::unique_ptr<TXmlElement> FDocumentElement;
};
