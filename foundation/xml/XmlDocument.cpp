/*
 * Holds a single XML element tree and moves it to and from text. Loading parses through
 * TXmlTextReader with a depth limit, and saving walks the tree recursively through
 * QXmlStreamWriter. Each load or CreateDocumentElement call replaces the previous root. Attribute
 * values are filtered through ValidXmlText before writing, but element and attribute names are
 * written unchanged.
 */
#include "foundation/xml/XmlDocument.h"

#include "foundation/xml/XmlTextReader.h"

#include <QtCore/QXmlStreamWriter>

namespace {

void WriteElement(QXmlStreamWriter &AWriter, const TXmlElement &AElement)
{
    AWriter.writeStartElement(AElement.Name());
    for (int i = 0; i < AElement.AttributeCount(); ++i)
        AWriter.writeAttribute(AElement.AttributeName(i), TXmlDocument::ValidXmlText(AElement.AttributeValue(i)));
    for (int i = 0; i < AElement.ChildCount(); ++i)
        WriteElement(AWriter, AElement.Child(i));
    AWriter.writeEndElement();
}

} // namespace

TXmlDocument::TXmlDocument() = default;

TXmlDocument::~TXmlDocument() = default;

TXmlElement &TXmlDocument::CreateDocumentElement(const QString &AName)
{
    FDocumentElement = std::make_unique<TXmlElement>(AName);
    return *FDocumentElement;
}

void TXmlDocument::LoadFromText(const QString &AText)
{
    FDocumentElement = TXmlTextReader::Parse(AText, MaxDepth);
}

void TXmlDocument::LoadFromBytes(const QByteArray &ABytes)
{
    LoadFromText(TXmlTextReader::Decode(ABytes));
}

QString TXmlDocument::SaveToText() const
{
    QString text;
    // With no root element, empty text is returned and nothing is written.
    if (!FDocumentElement)
        return text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(false);
    WriteElement(writer, *FDocumentElement);
    if (writer.hasError())
        throw EXmlError(QStringLiteral("XML error: the document cannot be written"));
    return text;
}

QByteArray TXmlDocument::SaveToBytes() const
{
    // A fixed three-byte prefix is placed before the UTF-8 text.
    return QByteArrayLiteral("\xEF\xBB\xBF") + SaveToText().toUtf8();
}

QString TXmlDocument::ValidXmlText(const QString &AText)
{
    // In the common case, a first scan returns the text untouched. Any surrogate sends it to the
    // rebuild, which still keeps well-formed pairs.
    bool valid = true;
    for (const QChar c : AText) {
        if (c.isSurrogate() || !TXmlTextReader::IsXmlChar(c.unicode())) {
            valid = false;
            break;
        }
    }
    if (valid)
        return AText;
    QString result;
    result.reserve(AText.size());
    const qsizetype count = AText.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QChar c = AText.at(i);
        // A high surrogate directly followed by a low one is kept as a pair, and a lone surrogate
        // is dropped. For example, x, a lone high surrogate, then y, becomes "xy".
        if (c.isHighSurrogate() && i + 1 < count && AText.at(i + 1).isLowSurrogate()) {
            result.append(c);
            result.append(AText.at(++i));
        } else if (!c.isSurrogate() && TXmlTextReader::IsXmlChar(c.unicode())) {
            result.append(c);
        }
    }
    return result;
}
