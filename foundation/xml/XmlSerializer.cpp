/*
 * Maps an object's published properties onto a TXmlElement tree and back. Writing walks the
 * properties with TPublishedPropIterator, turning scalar values into attribute text and
 * object-valued properties into nested elements, then appends the items of an
 * ISerializableObjectList. The text, stream and file forms build a document through the factory
 * and save it. Reading walks the same properties, looks up attributes and children by property
 * name, and rebuilds list contents from the elements marked IsListItem.
 */
#include "foundation/xml/XmlSerializer.h"

#include "foundation/xml/ISerializableObjectList.h"
#include "foundation/xml/KwXmlDocFactory.h"
#include "foundation/xml/PublishedPropItem.h"
#include "foundation/xml/PublishedPropIterator.h"
#include "platform/core/Exception.h"
#include "platform/core/FileStream.h"
#include "platform/core/SafeSave.h"
#include "platform/core/Stream.h"
#include "platform/core/StoredFloat.h"

#include <QtCore/QSet>

#include <limits>

namespace {

const QString IsListItemName = QStringLiteral("IsListItem");

bool IsUnsigned64(const TPublishedPropItem &AItem)
{
    const int id = AItem.PropInfo().metaType().id();
    return id == QMetaType::ULong || id == QMetaType::ULongLong;
}

int HexDigitValue(QChar AChar)
{
    const char16_t code = AChar.unicode();
    if (code >= u'0' && code <= u'9')
        return code - u'0';
    if (code >= u'a' && code <= u'f')
        return code - u'a' + 10;
    if (code >= u'A' && code <= u'F')
        return code - u'A' + 10;
    return -1;
}

// An integer as the platform's StrToInt reads it: leading blanks, a sign,
// decimal digits or hexadecimal ones after "$" or "0x", nothing behind.
bool ParseInteger(const QString &AText, bool AUnsigned, qint64 &AValue)
{
    // Leading characters up to the space code are skipped, but trailing ones are not, so "12 "
    // fails.
    qsizetype i = 0;
    const qsizetype count = AText.size();
    while (i < count && AText.at(i).unicode() <= ' ')
        ++i;
    bool negative = false;
    if (i < count && (AText.at(i) == QLatin1Char('-') || AText.at(i) == QLatin1Char('+'))) {
        negative = AText.at(i) == QLatin1Char('-');
        ++i;
    }
    // A minus sign is rejected for unsigned targets even before zero, so "-0" fails there.
    if (negative && AUnsigned)
        return false;
    int base = 10;
    if (i < count && AText.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < count && AText.at(i) == QLatin1Char('0')
               && (AText.at(i + 1) == QLatin1Char('x') || AText.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= count)
        return false;
    // The bound depends on sign. A negative value may reach 2^63, so "-9223372036854775808" gives
    // the qint64 minimum. Positive signed values stop at 2^63-1, and unsigned ones at 2^64-1,
    // which is returned bit for bit in the qint64.
    const quint64 limit = AUnsigned && !negative ? std::numeric_limits<quint64>::max()
                          : negative            ? quint64(std::numeric_limits<qint64>::max()) + 1
                                                : quint64(std::numeric_limits<qint64>::max());
    quint64 magnitude = 0;
    for (; i < count; ++i) {
        const int digit = HexDigitValue(AText.at(i));
        if (digit < 0 || digit >= base)
            return false;
        // This check comes before multiplying, so magnitude never wraps. With limit 2^63-1 and
        // base 10, a magnitude of 922337203685477580 accepts a last digit of 7 and rejects 8.
        if (magnitude > (limit - quint64(digit)) / quint64(base))
            return false;
        magnitude = magnitude * quint64(base) + quint64(digit);
    }
    AValue = negative ? qint64(0 - magnitude) : qint64(magnitude);
    return true;
}

bool IsListItemElement(const TXmlElement &AElement)
{
    const QString *value = AElement.FindAttribute(IsListItemName);
    if (!value)
        return false;
    const QString text = value->trimmed();
    // IsListItem counts as set for "true" in any case, or for any non-zero integer text such as
    // "1" or "$FF". Anything else, "yes" included, counts as unset.
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    qint64 number = 0;
    return ParseInteger(text, false, number) && number != 0;
}

QString AttributeText(const TPublishedPropItem &AItem)
{
    switch (AItem.TypeKind()) {
    case tkInteger:
    case tkChar:
    case tkEnumeration:
    case tkSet:
    case tkWChar:
        return QString::number(AItem.AsInt64());
    case tkInt64:
        // Unsigned 64-bit values are read through the meta property as unsigned, so a value above
        // the signed range prints in its unsigned decimal form.
        if (IsUnsigned64(AItem))
            return QString::number(AItem.PropInfo().read(AItem.Object()).toULongLong());
        return QString::number(AItem.AsInt64());
    case tkFloat:
        return FloatToStoredText(AItem.AsFloat());
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return AItem.AsStr();
    default:
        return {};
    }
}

void ApplyAttribute(TPublishedPropItem &AItem, const QString &AText)
{
    const auto invalid = [&]() {
        return EConvertError(QStringLiteral("'%1' is not a valid value for %2").arg(AText, AItem.Name()));
    };
    switch (AItem.TypeKind()) {
    case tkInteger:
    case tkChar:
    case tkEnumeration:
    case tkSet:
    case tkWChar: {
        qint64 value = 0;
        // Ordinal kinds accept anything from the qint32 minimum to the quint32 maximum, covering
        // signed and unsigned 32-bit properties. Other values raise EConvertError, which
        // Deserialize swallows.
        if (!ParseInteger(AText, false, value) || value < std::numeric_limits<qint32>::min()
            || value > std::numeric_limits<quint32>::max())
            throw invalid();
        AItem.SetAsOrd(value);
        return;
    }
    case tkInt64: {
        qint64 value = 0;
        if (!ParseInteger(AText, IsUnsigned64(AItem), value))
            throw invalid();
        AItem.SetAsInt64(value);
        return;
    }
    case tkFloat: {
        double value = 0;
        if (!StoredTextToFloat(AText, value))
            throw invalid();
        AItem.SetAsFloat(value);
        return;
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        AItem.SetAsStr(AText);
        return;
    default:
        return;
    }
}

void SerializeInto(QObject *AObj, TXmlElement &ADest, QSet<const QObject *> &APath)
{
    if (!AObj)
        return;
    // APath holds only the objects on the current chain from the root. A cycle therefore throws,
    // while one object reached through two separate properties is written once under each.
    if (APath.contains(AObj))
        throw EInvalidOperation(QStringLiteral("%1 holds itself through its properties and cannot be serialized")
                                    .arg(TXmlSerializer::ElementName(AObj)));
    APath.insert(AObj);
    for (TPublishedPropIterator it(AObj, tkAny); !it.IsDone(); it.Next()) {
        const TPublishedPropItem &item = *it.CurrentItem();
        if (!item.IsStored())
            continue;
        switch (item.TypeKind()) {
        case tkInteger:
        case tkChar:
        case tkEnumeration:
        case tkSet:
        case tkWChar:
        case tkInt64:
        case tkFloat:
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
            ADest.SetAttribute(item.Name(), AttributeText(item));
            break;
        case tkClass:
            if (QObject *child = item.AsObject())
                SerializeInto(child, ADest.AddChild(item.Name()), APath);
            break;
        default:
            break;
        }
    }
    // List items follow all property children, each in an element named after its own class.
    // Reading tells them from property children only by the IsListItem marker, which is set first
    // and so leads the attributes. A null item is left out.
    if (auto *list = dynamic_cast<ISerializableObjectList *>(AObj)) {
        const int count = list->GetCount();
        for (int i = 0; i < count; ++i) {
            QObject *listItem = list->GetItem(i);
            if (!listItem)
                continue;
            TXmlElement &element = ADest.AddChild(TXmlSerializer::ElementName(listItem));
            element.SetAttribute(IsListItemName, QStringLiteral("true"));
            SerializeInto(listItem, element, APath);
        }
    }
    APath.remove(AObj);
}

// Shared by the text, stream and file forms: a factory-made document whose element is named after
// the object and filled by Serialize.
std::unique_ptr<TXmlDocument> MakeDocument(QObject *AObj)
{
    auto document = TkwXMLDocFactory::CreateXMLDocument();
    TXmlSerializer::Serialize(AObj, document->CreateDocumentElement(TXmlSerializer::ElementName(AObj)));
    return document;
}

bool IsBlank(const QString &AText)
{
    for (const QChar c : AText)
        if (c.unicode() > ' ')
            return false;
    return true;
}

} // namespace

QString TXmlSerializer::ElementName(const QObject *AObj)
{
    if (!AObj)
        return {};
    // Example: the class name "App::Settings" gives "Settings"; a name without "::" is used whole.
    const QString name = QString::fromLatin1(AObj->metaObject()->className());
    const qsizetype separator = name.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? name : name.mid(separator + 2);
}

void TXmlSerializer::Serialize(QObject *AObj, TXmlElement &ADest)
{
    QSet<const QObject *> path;
    SerializeInto(AObj, ADest, path);
}

void TXmlSerializer::Serialize(QObject *AObj, QString &ADest)
{
    ADest = MakeDocument(AObj)->SaveToText();
}

QString TXmlSerializer::SerializeToText(QObject *AObj)
{
    QString text;
    Serialize(AObj, text);
    return text;
}

void TXmlSerializer::Serialize(QObject *AObj, TStream &ADest)
{
    ADest.WriteBytes(MakeDocument(AObj)->SaveToBytes());
}

void TXmlSerializer::SerializeToFile(QObject *AObj, const QString &AFile)
{
    TSafeSave::WriteFile(AFile, MakeDocument(AObj)->SaveToBytes());
}

void TXmlSerializer::Deserialize(QObject *AObj, const TXmlElement &ASource)
{
    if (!AObj)
        return;
    for (TPublishedPropIterator it(AObj, tkAny); !it.IsDone(); it.Next()) {
        TPublishedPropItem &item = *it.CurrentItem();
        if (!item.IsStored())
            continue;
        if (item.TypeKind() == tkClass) {
            // FindChild takes only the first child of that name. When that child is a list item,
            // the property is left as it is, so an item whose class shares a property's name is
            // never read into that property's object.
            const TXmlElement *child = ASource.FindChild(item.Name());
            if (!child || IsListItemElement(*child))
                continue;
            QObject *held = nullptr;
            // When the held object cannot be obtained, this property goes unread instead of ending
            // the whole read.
            try {
                held = item.AsObject();
            } catch (const Exception &) {
                continue;
            }
            Deserialize(held, *child);
            continue;
        }
        const QString *text = ASource.FindAttribute(item.Name());
        // An empty attribute counts as absent, so an empty string that was written leaves the
        // property's current value in place on reading.
        if (!text || text->isEmpty())
            continue;
        try {
            ApplyAttribute(item, *text);
        } catch (const Exception &) {
            // A value that does not fit leaves the property as it was.
        }
    }
    // Properties are applied before the list is cleared. Then each child marked as a list item
    // becomes a new item from AddNewItem, in document order, and other children are ignored here.
    if (auto *list = dynamic_cast<ISerializableObjectList *>(AObj)) {
        list->Clear();
        for (int i = 0; i < ASource.ChildCount(); ++i) {
            const TXmlElement &child = ASource.Child(i);
            if (IsListItemElement(child))
                Deserialize(list->AddNewItem(), child);
        }
    }
}

void TXmlSerializer::Deserialize(QObject *AObj, const QString &ASource)
{
    // A text made only of spaces and control characters counts as blank.
    if (IsBlank(ASource))
        return;
    try {
        auto document = TkwXMLDocFactory::CreateXMLDocument();
        document->LoadFromText(ASource);
        Deserialize(AObj, *document->DocumentElement());
    } catch (const std::exception &) {
        // Unreadable settings leave the object as it was.
    }
}

void TXmlSerializer::Deserialize(QObject *AObj, TStream &ASource)
{
    try {
        // The emptiness test uses the stream's total size, not what remains after its position.
        if (ASource.Size() == 0)
            return;
        auto document = TkwXMLDocFactory::CreateXMLDocument();
        document->LoadFromBytes(ASource.ReadAll());
        Deserialize(AObj, *document->DocumentElement());
    } catch (const std::exception &) {
        // Unreadable settings leave the object as it was.
    }
}

void TXmlSerializer::DeserializeFromFile(QObject *AObj, const QString &AFile)
{
    // The file is opened outside the stream form's catch, so a failure to open still reaches the
    // caller.
    TFileStream stream(AFile, fmOpenRead | fmShareDenyWrite);
    Deserialize(AObj, stream);
}
