/*
 * Turns XML into a TXmlElement tree with a single-pass parser. Decode first picks an encoding from
 * a byte-order mark or the declaration and yields text. TParser's constructor normalizes line ends
 * and checks characters once, after which Run walks the text with one position. It keeps a stack
 * of open elements and adds attributes and children as tags arrive. Every failure throws EXmlError
 * with a line and column counted over the normalized text.
 */
#include "foundation/xml/XmlTextReader.h"

#include "foundation/xml/XmlDocument.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>

#include <vector>

namespace {

bool IsDigit(char16_t AChar, bool AHex)
{
    return (AChar >= u'0' && AChar <= u'9')
        || (AHex && ((AChar >= u'a' && AChar <= u'f') || (AChar >= u'A' && AChar <= u'F')));
}

// Carriage returns are not needed here, because Normalize has already turned them into line feeds.
bool IsBlank(char16_t AChar)
{
    return AChar == u' ' || AChar == u'\t' || AChar == u'\n';
}

// The name characters of XML, read generously above ASCII.
bool IsNameStart(char16_t AChar)
{
    return (AChar >= u'a' && AChar <= u'z') || (AChar >= u'A' && AChar <= u'Z') || AChar == u'_' || AChar == u':'
        || (AChar >= 0xC0 && AChar != 0xD7 && AChar != 0xF7 && AChar != 0xFFFE && AChar != 0xFFFF);
}

bool IsNameChar(char16_t AChar)
{
    return IsNameStart(AChar) || (AChar >= u'0' && AChar <= u'9') || AChar == u'-' || AChar == u'.'
        || AChar == 0xB7;
}

class TParser
{
public:
    // Normalize runs in the constructor, so an invalid character throws before Run is called.
    TParser(const QString &AText, int AMaxDepth)
        : FMaxDepth(AMaxDepth)
    {
        Normalize(AText);
    }

    std::unique_ptr<TXmlElement> Run();

private:
    // Line ends become "\n"; a character XML cannot carry is an error.
    void Normalize(const QString &AText);
    [[noreturn]] void Fail(const QString &AWhat) const;
    [[noreturn]] void FailAt(qsizetype APos, const QString &AWhat) const;

    bool AtEnd() const { return FPos >= FText.size(); }
    char16_t Current() const { return FText.at(FPos).unicode(); }
    bool LookingAt(QLatin1StringView AText) const
    {
        return QStringView(FText).sliced(FPos).startsWith(AText);
    }
    void Expect(char16_t AChar);
    bool SkipBlanks();
    // Passes over everything up to and including AEnd.
    void SkipPast(QLatin1StringView AEnd);

    QString ReadName();
    void ReadReference(QString *AValue);
    QString ReadAttributeValue();
    // True for an empty-element tag ("/>").
    bool ReadAttributes(TXmlElement &AElement);
    void SkipText();
    void SkipProcessingInstruction(bool AAtStart);

    QString FText;
    qsizetype FPos = 0;
    int FMaxDepth;
};

void TParser::Normalize(const QString &AText)
{
    // Most texts need nothing: shared as they are.
    const char16_t *chars = reinterpret_cast<const char16_t *>(AText.constData());
    const qsizetype count = AText.size();
    qsizetype clean = 0;
    // The scan stops at the first character outside 0x20..0xD7FF, tab and line feed. Carriage
    // returns, surrogates, anything from U+D800 up and control codes go to the copying loop, which
    // still keeps the valid ones.
    while (clean < count && ((chars[clean] >= 0x20 && chars[clean] < 0xD800) || chars[clean] == u'\n'
                             || chars[clean] == u'\t'))
        ++clean;
    if (clean == count) {
        FText = AText;
        return;
    }
    FText.reserve(count);
    FText.append(QStringView(AText).first(clean));
    for (qsizetype i = clean; i < count; ++i) {
        const QChar c = AText.at(i);
        // A high surrogate is kept only together with the low surrogate that follows it; either
        // half alone is rejected.
        if (c.isHighSurrogate() && i + 1 < count && AText.at(i + 1).isLowSurrogate()) {
            FText.append(c);
            FText.append(AText.at(++i));
            continue;
        }
        if (c.isSurrogate() || !TXmlTextReader::IsXmlChar(c.unicode())) {
            // FPos is set to the offending place in the normalized text, so the reported line and
            // column count only what precedes it.
            FText.append(QChar(u'\n'));  // where the error is reported
            FPos = FText.size() - 1;
            Fail(QStringLiteral("Invalid XML character."));
        }
        // Both "\r\n" and a lone "\r" become one "\n".
        if (c == u'\r') {
            FText.append(QChar(u'\n'));
            if (i + 1 < count && AText.at(i + 1) == u'\n')
                ++i;
            continue;
        }
        FText.append(c);
    }
}

void TParser::Fail(const QString &AWhat) const
{
    FailAt(FPos, AWhat);
}

void TParser::FailAt(qsizetype APos, const QString &AWhat) const
{
    const qsizetype end = std::min(APos, FText.size());
    qsizetype line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < end; ++i) {
        if (FText.at(i) == u'\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    throw EXmlError(QStringLiteral("XML error in line %1, column %2: %3").arg(line).arg(end - lineStart + 1).arg(AWhat));
}

void TParser::Expect(char16_t AChar)
{
    if (AtEnd())
        Fail(QStringLiteral("Premature end of document."));
    if (Current() != AChar)
        Fail(QStringLiteral("Expected '%1'.").arg(QChar(AChar)));
    ++FPos;
}

bool TParser::SkipBlanks()
{
    const qsizetype start = FPos;
    while (!AtEnd() && IsBlank(Current()))
        ++FPos;
    return FPos != start;
}

void TParser::SkipPast(QLatin1StringView AEnd)
{
    // On failure the position moves to the end, so the error names the last line and column.
    const qsizetype found = FText.indexOf(AEnd, FPos);
    if (found < 0) {
        FPos = FText.size();
        Fail(QStringLiteral("Premature end of document."));
    }
    FPos = found + AEnd.size();
}

QString TParser::ReadName()
{
    const qsizetype start = FPos;
    if (AtEnd() || !IsNameStart(Current()))
        Fail(AtEnd() ? QStringLiteral("Premature end of document.") : QStringLiteral("Invalid name."));
    ++FPos;
    while (!AtEnd() && IsNameChar(Current()))
        ++FPos;
    return FText.sliced(start, FPos - start);
}

void TParser::ReadReference(QString *AValue)
{
    // The reference runs to the next semicolon wherever that is, and the body between is judged as
    // a whole.
    const qsizetype start = FPos;  // at '&'
    const qsizetype semicolon = FText.indexOf(u';', start + 1);
    if (semicolon < 0)
        Fail(QStringLiteral("Unterminated entity reference."));
    const QStringView body = QStringView(FText).sliced(start + 1, semicolon - start - 1);
    char32_t code = 0;
    if (body.startsWith(u'#')) {
        // Only a lowercase "x" selects hexadecimal. At most eight digits are allowed, so toUInt
        // cannot overflow. The value must itself be a character XML allows, so "&#0;" and
        // "&#xD800;" fail.
        const bool hex = body.size() > 1 && body.at(1) == u'x';
        const QStringView digits = body.sliced(hex ? 2 : 1);
        bool ok = !digits.isEmpty() && digits.size() <= 8;
        for (const QChar digit : digits)
            ok = ok && IsDigit(digit.unicode(), hex);
        const uint value = ok ? digits.toUInt(&ok, hex ? 16 : 10) : 0;
        if (!ok || !TXmlTextReader::IsXmlChar(value))
            Fail(QStringLiteral("Invalid character reference."));
        code = value;
    } else if (body == u"lt") {
        code = u'<';
    } else if (body == u"gt") {
        code = u'>';
    } else if (body == u"amp") {
        code = u'&';
    } else if (body == u"quot") {
        code = u'"';
    } else if (body == u"apos") {
        code = u'\'';
    } else {
        Fail(QStringLiteral("Entity '%1' not declared.").arg(body));
    }
    // A null AValue only validates, as for skipped text. A code above U+FFFF is stored as a
    // surrogate pair, so "&#x10000;" adds two UTF-16 units.
    if (AValue) {
        if (QChar::requiresSurrogates(code)) {
            AValue->append(QChar(QChar::highSurrogate(code)));
            AValue->append(QChar(QChar::lowSurrogate(code)));
        } else {
            AValue->append(QChar(char16_t(code)));
        }
    }
    FPos = semicolon + 1;
}

QString TParser::ReadAttributeValue()
{
    if (AtEnd())
        Fail(QStringLiteral("Premature end of document."));
    const char16_t quote = Current();
    if (quote != u'"' && quote != u'\'')
        Fail(QStringLiteral("Expected a quoted attribute value."));
    ++FPos;
    QString value;
    qsizetype runStart = FPos;
    for (;;) {
        if (AtEnd())
            Fail(QStringLiteral("Premature end of document."));
        const char16_t c = Current();
        // Plain runs are copied in one piece. The loop stops only at the quote, a reference, '<'
        // or a blank that must be normalized.
        if (c == quote || c == u'&' || c == u'<' || c == u'\t' || c == u'\n') {
            value.append(QStringView(FText).sliced(runStart, FPos - runStart));
            if (c == quote) {
                ++FPos;
                return value;
            }
            if (c == u'<')
                Fail(QStringLiteral("'<' is not allowed in an attribute value."));
            if (c == u'&') {
                ReadReference(&value);
            } else {
                // Literal tabs and line feeds read as spaces. The same characters written as
                // references take the ReadReference path instead and survive unchanged.
                value.append(QChar(u' '));  // blanks in a value are spaces
                ++FPos;
            }
            runStart = FPos;
            continue;
        }
        ++FPos;
    }
}

bool TParser::ReadAttributes(TXmlElement &AElement)
{
    for (;;) {
        const bool blank = SkipBlanks();
        if (AtEnd())
            Fail(QStringLiteral("Premature end of document."));
        if (Current() == u'>') {
            ++FPos;
            return false;
        }
        if (Current() == u'/') {
            ++FPos;
            Expect(u'>');
            return true;
        }
        // A blank is required before each attribute, so "<a b='1'c='2'>" fails at c. A closing ">"
        // or "/>" needs none.
        if (!blank)
            Fail(QStringLiteral("Expected a blank before the attribute."));
        const qsizetype nameAt = FPos;
        const QString name = ReadName();
        SkipBlanks();
        Expect(u'=');
        SkipBlanks();
        QString value = ReadAttributeValue();
        // AddAttribute's refusal of a repeated name becomes an error reported at the position of
        // that name.
        if (!AElement.AddAttribute(name, value))
            FailAt(nameAt, QStringLiteral("Attribute '%1' redefined.").arg(name));
    }
}

void TParser::SkipText()
{
    while (!AtEnd()) {
        const char16_t c = Current();
        if (c == u'<')
            return;
        // The text itself is discarded, but its references are still checked, so an undeclared
        // entity in text makes the document malformed.
        if (c == u'&')
            ReadReference(nullptr);
        else
            ++FPos;
    }
}

void TParser::SkipProcessingInstruction(bool AAtStart)
{
    FPos += 2;  // "<?"
    const qsizetype targetAt = FPos;
    const QString target = ReadName();
    // Only the leading declaration may use the target xml, in any case. Targets that merely start
    // with it, such as xml-stylesheet, are read whole by ReadName and pass.
    if (!AAtStart && target.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        FailAt(targetAt, QStringLiteral("The XML declaration is not at the start of the document."));
    SkipPast(QLatin1StringView("?>"));
}

std::unique_ptr<TXmlElement> TParser::Run()
{
    if (!AtEnd() && Current() == 0xFEFF)
        ++FPos;
    // The declaration is recognized only when "<?xml" is followed by a blank. Otherwise the loop's
    // "<?" branch reads the target xml and rejects it.
    if (LookingAt(QLatin1StringView("<?xml")) && FPos + 5 < FText.size() && IsBlank(FText.at(FPos + 5).unicode()))
        SkipProcessingInstruction(true);

    std::unique_ptr<TXmlElement> root;
    std::vector<TXmlElement *> open;
    for (;;) {
        // Outside any element only blanks may separate constructs. After the document element,
        // only comments and processing instructions may follow.
        if (open.empty()) {
            SkipBlanks();
            if (AtEnd())
                break;
            if (Current() != u'<')
                Fail(root ? QStringLiteral("Extra content at the end of the document.")
                          : QStringLiteral("Start tag expected."));
        } else {
            SkipText();
            if (AtEnd())
                Fail(QStringLiteral("Premature end of document."));
        }
        if (LookingAt(QLatin1StringView("<!--"))) {
            FPos += 4;
            SkipPast(QLatin1StringView("-->"));
        } else if (LookingAt(QLatin1StringView("<?"))) {
            SkipProcessingInstruction(false);
        } else if (LookingAt(QLatin1StringView("<![CDATA["))) {
            // CDATA is accepted only inside an element, and its content is skipped like text.
            if (open.empty())
                Fail(QStringLiteral("Start tag expected."));
            FPos += 9;
            SkipPast(QLatin1StringView("]]>"));
        } else if (LookingAt(QLatin1StringView("<!"))) {
            Fail(QStringLiteral("Document type declarations are not read."));
        } else if (LookingAt(QLatin1StringView("</"))) {
            if (open.empty())
                Fail(QStringLiteral("Unexpected end tag."));
            FPos += 2;
            const qsizetype nameAt = FPos;
            if (ReadName() != open.back()->Name())
                FailAt(nameAt, QStringLiteral("Opening and ending tag mismatch."));
            SkipBlanks();
            Expect(u'>');
            open.pop_back();
        } else {
            if (open.empty() && root)
                Fail(QStringLiteral("Extra content at the end of the document."));
            // open holds the chain of unclosed ancestors, so a new element is refused once
            // FMaxDepth of them are open. With 256, the deepest allowed element sits at level 256.
            if (open.size() >= static_cast<size_t>(FMaxDepth))
                Fail(QStringLiteral("Elements are nested too deeply."));
            ++FPos;
            const QString name = ReadName();
            TXmlElement *element = nullptr;
            if (open.empty()) {
                root = std::make_unique<TXmlElement>(name);
                element = root.get();
            } else {
                element = &open.back()->AddChild(name);
            }
            // An empty-element tag closes at once and is never pushed, so it needs no end tag.
            if (!ReadAttributes(*element))
                open.push_back(element);
        }
    }
    // Reaching the end with elements still open already fails inside the loop. Only a text without
    // any element gets here.
    if (!root)
        Fail(QStringLiteral("Premature end of document."));
    return root;
}

} // namespace

bool TXmlTextReader::IsXmlChar(char32_t ACode)
{
    return ACode == 0x9 || ACode == 0xA || ACode == 0xD || (ACode >= 0x20 && ACode <= 0xD7FF)
        || (ACode >= 0xE000 && ACode <= 0xFFFD) || (ACode >= 0x10000 && ACode <= 0x10FFFF);
}

std::unique_ptr<TXmlElement> TXmlTextReader::Parse(const QString &AText, int AMaxDepth)
{
    TParser parser(AText, AMaxDepth);
    return parser.Run();
}

QString TXmlTextReader::Decode(const QByteArray &ABytes)
{
    QByteArray encoding = QByteArrayLiteral("UTF-8");
    qsizetype skip = 0;
    // A byte-order mark decides the encoding and is cut off. Only when there is none and the bytes
    // begin with "<?xml" does the declared encoding count; otherwise UTF-8 is assumed.
    if (ABytes.startsWith("\xEF\xBB\xBF")) {
        skip = 3;
    } else if (ABytes.startsWith("\xFF\xFE")) {
        encoding = QByteArrayLiteral("UTF-16LE");
        skip = 2;
    } else if (ABytes.startsWith("\xFE\xFF")) {
        encoding = QByteArrayLiteral("UTF-16BE");
        skip = 2;
    } else if (ABytes.startsWith("<?xml")) {
        const qsizetype end = ABytes.indexOf("?>");
        if (end > 0) {
            // The name must follow a blank and sit in matching quotes, enforced by the
            // back-reference to the first group. Only the bytes before the first "?>" are
            // searched.
            static const QRegularExpression declared(
                QStringLiteral("\\sencoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._-]*)\\1"));
            const QRegularExpressionMatch match = declared.match(QString::fromLatin1(ABytes.left(end)));
            if (match.hasMatch())
                encoding = match.captured(2).toLatin1();
        }
    }
    // A stateless decoder runs over the whole input. An unknown encoding name fails before
    // decoding, and malformed bytes fail after it, each as EXmlError.
    QStringDecoder decoder(encoding.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        throw EXmlError(QStringLiteral("XML error: the encoding %1 is not supported").arg(QString::fromLatin1(encoding)));
    QString text = decoder.decode(QByteArrayView(ABytes).sliced(skip));
    if (decoder.hasError())
        throw EXmlError(QStringLiteral("XML error: the document is not valid %1").arg(QString::fromLatin1(encoding)));
    return text;
}
