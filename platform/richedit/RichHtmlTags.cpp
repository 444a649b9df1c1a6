/*
 * Splits HTML into tags the way Qt's HTML reader would. Next finds each '<' from the read position
 * and skips comments and declarations. For any other tag it reads the name, and for an open tag
 * its style attributes and whether a '/' marks it self-closed. It lowercases names and records
 * where each tag starts and ends. Names and values decode entities through Entity: numeric ones
 * become characters, and named ones come back as their letters while the text is marked as not
 * known. CloseTagFor builds a close tag for a name and keeps it only when Next reads it back
 * unchanged.
 */
#include "platform/richedit/RichHtmlTags.h"

#include <QtCore/QChar>
#include <QtCore/QStringView>

#include <iterator>

namespace {

// What the reader makes of numeric entities from 0x80 to 0x9F: the
// characters of Windows-1252 (a few stay as they are).
const char16_t Windows1252High[] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The character of "#65" or "#x41"; a null text when it is none.
QString NumericEntity(QStringView AEntity)
{
    // AEntity still starts with '#', so one character alone holds no digits. Example: "#65" reads
    // 65 in base 10 and "#x41" reads 0x41 in base 16, both giving 'A'; "#x" leaves no digits, so
    // toUInt fails and a null text results.
    if (AEntity.size() <= 1)
        return QString();
    QStringView digits = AEntity.mid(1);
    int base = 10;
    if (digits.at(0).toLower() == u'x') {
        digits = digits.mid(1);
        base = 16;
    }
    bool ok = false;
    uint code = digits.toUInt(&ok, base);
    if (!ok)
        return QString();
    // Codes 128 to 159 take the table's entry at the code minus 128, the range its 32 entries
    // cover.
    if (code >= 0x80 && code < 0x80 + std::size(Windows1252High))
        code = Windows1252High[code - 0x80];
    return QStringView(QChar::fromUcs4(code)).toString();
}

bool LettersAndDigits(QStringView AText)
{
    for (const QChar c : AText)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

// Characters that end or change a name written without quotes.
bool NeedsQuotes(const QString &AName)
{
    for (const QChar c : AName)
        if (c.isSpace() || c == u'>' || c == u'<' || c == u'=' || c == u'&' || c == u'"' || c == u'\''
            || c == u'/')
            return true;
    return false;
}

} // namespace

TRichHtmlTagReader::TRichHtmlTagReader(const QString &AHtml)
    : FText(AHtml)
    , FLength(AHtml.size())
{
}

bool TRichHtmlTagReader::Has(QChar AChar, qsizetype AAhead) const
{
    return FPos + AAhead < FLength && FText.at(FPos + AAhead) == AChar;
}

void TRichHtmlTagReader::EatSpace()
{
    // Stops at U+2029 even though isSpace counts it as space, so that character stays for the
    // caller.
    while (FPos < FLength && FText.at(FPos).isSpace() && FText.at(FPos) != QChar::ParagraphSeparator)
        ++FPos;
}

void TRichHtmlTagReader::SkipDeclaration()
{
    // FPos stands on '!' here: "<!--" runs to the first "-->", or to the end when none follows;
    // any other declaration ends after its first '>'.
    ++FPos;
    if (Has(u'-') && Has(u'-', 1)) {
        FPos += 2;
        const qsizetype end = FText.indexOf(QLatin1String("-->"), FPos);
        FPos = end >= 0 ? end + 3 : FLength;
        return;
    }
    while (FPos < FLength)
        if (FText.at(FPos++) == u'>')
            break;
}

QString TRichHtmlTagReader::Entity(bool &AKnown)
{
    const qsizetype recover = FPos;
    qsizetype length = 0;
    bool broken = false;
    // FPos starts just after '&'. A space, or a tenth character read without a ';', breaks the
    // entity; the position then goes back and a bare '&' is the result. Example: "&amp;" gives
    // "amp" with AKnown false, "&#65;" gives "A", and "& b" gives "&" with reading resumed at the
    // space.
    while (FPos < FLength) {
        const QChar c = FText.at(FPos++);
        if (c.isSpace() || FPos - recover > 9) {
            broken = true;
            break;
        }
        if (c == u';')
            break;
        ++length;
    }
    if (!broken && length > 0) {
        const QStringView entity = QStringView(FText).mid(recover, length);
        if (entity.at(0) == u'#') {
            const QString character = NumericEntity(entity);
            if (!character.isNull())
                return character;
        } else if (LettersAndDigits(entity)) {
            // Maybe one of the reader's named entities. Read as one or as
            // plain letters, it ends at the same place.
            AKnown = false;
            return entity.toString();
        }
    }
    FPos = recover;
    return QStringLiteral("&");
}

bool TRichHtmlTagReader::Word(QString *AWord, bool &AKnown)
{
    bool any = false;
    const auto add = [&](QStringView APart) {
        any = true;
        if (AWord)
            AWord->append(APart);
    };
    // Returns whether any character was read, so an empty quoted value counts as nothing. Double
    // quotes decode entities; single quotes take their characters as they stand.
    if (Has(u'"')) {
        ++FPos;
        while (FPos < FLength) {
            const QChar c = FText.at(FPos++);
            if (c == u'"')
                break;
            if (c == u'&')
                add(Entity(AKnown));
            else
                add(QStringView(&c, 1));
        }
    } else if (Has(u'\'')) {
        ++FPos;
        while (FPos < FLength) {
            const QChar c = FText.at(FPos++);
            // A quote after a backslash does not end the value.
            if (c == u'\'' && FLength > 1 && FText.at(FPos - 2) != u'\\')
                break;
            add(QStringView(&c, 1));
        }
    } else {
        while (FPos < FLength) {
            const QChar c = FText.at(FPos++);
            if (c == u'>' || (c == u'/' && Has(u'>')) || c == u'<' || c == u'=' || c.isSpace()) {
                // The character that ends an unquoted word stays for the caller to read; a '/'
                // ends the word only right before '>'.
                --FPos;
                break;
            }
            if (c == u'&')
                add(Entity(AKnown));
            else
                add(QStringView(&c, 1));
        }
    }
    return any;
}

void TRichHtmlTagReader::ReadAttributes(QStringList &AStyles)
{
    while (FPos < FLength) {
        EatSpace();
        if (Has(u'>') || Has(u'/'))
            break;
        // The flag is shared by key and value: a style whose key or value held a named entity is
        // not collected, since Entity leaves such an entity undecoded.
        bool known = true;
        QString key;
        if (!Word(&key, known))
            break;
        EatSpace();
        if (Has(u'=')) {
            ++FPos;
            EatSpace();
            QString value;
            const bool style = known && key.toLower() == QLatin1String("style");
            // For other keys the value is still read, into nothing, so the position passes it.
            if (Word(style ? &value : nullptr, known) && style && known)
                AStyles << value;
        }
    }
}

bool TRichHtmlTagReader::Next(TRichHtmlTag &ATag)
{
    if (FPos >= FLength)
        return false;
    const qsizetype at = FText.indexOf(u'<', FPos);
    // With no '<' left, reading ends and the position moves to the end.
    if (at < 0) {
        FPos = FLength;
        return false;
    }
    ATag = TRichHtmlTag();
    ATag.Start = at;
    FPos = at + 1;
    EatSpace();
    bool known = true;
    if (Has(u'!')) {
        SkipDeclaration();
    } else if (Has(u'/')) {
        ATag.Kind = TRichHtmlTag::Close;
        ++FPos;
        QString name;
        Word(&name, known);
        // A close tag's name is trimmed as well, and everything up to its '>' is skipped.
        ATag.Name = name.toLower().trimmed();
        while (FPos < FLength)
            if (FText.at(FPos++) == u'>')
                break;
    } else {
        ATag.Kind = TRichHtmlTag::Open;
        QString name;
        Word(&name, known);
        ATag.Name = name.toLower();
        // Attributes are read only when space follows the name. Everything up to '>' is then
        // skipped, and any '/' on the way marks the tag self-closed, as in "<b/>" or "<br />".
        if (FPos < FLength && FText.at(FPos).isSpace())
            ReadAttributes(ATag.Styles);
        while (FPos < FLength && FText.at(FPos) != u'>') {
            if (FText.at(FPos) == u'/')
                ATag.SelfClosed = true;
            ++FPos;
        }
        // Steps past '>', or one past the end when no '>' came; the position is clamped below.
        ++FPos;
    }
    // False when a named entity appeared in the tag's name; attributes do not change it.
    ATag.NameKnown = known;
    FPos = qMin(FPos, FLength);
    ATag.End = FPos;
    return true;
}

QString TRichHtmlTagReader::CloseTagFor(const QString &AName)
{
    if (AName.isEmpty() || AName != AName.trimmed())
        return QString();
    QString text;
    // Example: "my tag" needs quotes and becomes </"my tag">. '&' and '"' become numeric entities,
    // which a double-quoted Word decodes back.
    if (NeedsQuotes(AName)) {
        QString quoted = AName;
        quoted.replace(u'&', QLatin1String("&#38;"));
        quoted.replace(u'"', QLatin1String("&#34;"));
        text = QLatin1String("</\"") + quoted + QLatin1String("\">");
    } else {
        text = QLatin1String("</") + AName + u'>';
    }
    // Only a tag that reads back as the name will do.
    TRichHtmlTagReader reader(text);
    TRichHtmlTag tag;
    if (reader.Next(tag) && tag.Kind == TRichHtmlTag::Close && tag.NameKnown && tag.Name == AName
        && tag.End == text.size())
        return text;
    return QString();
}
