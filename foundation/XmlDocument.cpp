#include "foundation/XmlDocument.h"

#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

#include <vector>

namespace {

bool IsXmlChar(char32_t ACode)
{
    return ACode == 0x9 || ACode == 0xA || ACode == 0xD || (ACode >= 0x20 && ACode <= 0xD7FF)
        || (ACode >= 0xE000 && ACode <= 0xFFFD) || (ACode >= 0x10000 && ACode <= 0x10FFFF);
}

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
    QXmlStreamReader reader(AText);
    Load(reader);
}

void TXmlDocument::LoadFromBytes(const QByteArray &ABytes)
{
    QXmlStreamReader reader(ABytes);
    Load(reader);
}

void TXmlDocument::Load(QXmlStreamReader &AReader)
{
    AReader.setNamespaceProcessing(false);
    std::unique_ptr<TXmlElement> root;
    std::vector<TXmlElement *> open;
    while (!AReader.atEnd()) {
        const QXmlStreamReader::TokenType token = AReader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (open.size() >= static_cast<size_t>(MaxDepth)) {
                AReader.raiseError(QStringLiteral("Elements are nested too deeply."));
                break;
            }
            TXmlElement *element = nullptr;
            if (open.empty()) {
                root = std::make_unique<TXmlElement>(AReader.qualifiedName().toString());
                element = root.get();
            } else {
                element = &open.back()->AddChild(AReader.qualifiedName().toString());
            }
            const QXmlStreamAttributes attributes = AReader.attributes();
            for (const QXmlStreamAttribute &attribute : attributes)
                element->SetAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            open.push_back(element);
        } else if (token == QXmlStreamReader::EndElement) {
            if (!open.empty())
                open.pop_back();
        }
    }
    if (AReader.hasError())
        throw EXmlError(QStringLiteral("XML error in line %1, column %2: %3")
                            .arg(AReader.lineNumber())
                            .arg(AReader.columnNumber())
                            .arg(AReader.errorString()));
    if (!root || !open.empty())
        throw EXmlError(QStringLiteral("XML error: the document has no complete document element"));
    FDocumentElement = std::move(root);
}

QString TXmlDocument::SaveToText() const
{
    QString text;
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
    return QByteArrayLiteral("\xEF\xBB\xBF") + SaveToText().toUtf8();
}

QString TXmlDocument::ValidXmlText(const QString &AText)
{
    bool valid = true;
    for (const QChar c : AText) {
        if (c.isSurrogate() || !IsXmlChar(c.unicode())) {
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
        if (c.isHighSurrogate() && i + 1 < count && AText.at(i + 1).isLowSurrogate()) {
            result.append(c);
            result.append(AText.at(++i));
        } else if (!c.isSurrogate() && IsXmlChar(c.unicode())) {
            result.append(c);
        }
    }
    return result;
}
