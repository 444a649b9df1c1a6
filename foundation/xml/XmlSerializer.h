#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class TStream;
class TXmlElement;

// Turns an object with published properties into XML and fills such an
// object back from it. The format:
//   - the document element is named after the object's class (its name
//     without a namespace); no XML declaration, no indentation;
//   - published properties in property order (base class first): ordinal
//     kinds (Booleans "0"/"1", enumerations and sets by their value, chars
//     by their code) and int64 as decimal integers, floats and TDateTime as
//     the stored float text ("." separator, shortest exact form), strings as
//     they are, each as an attribute named after the property; an
//     object-valued property as a child element named after the property;
//     other kinds and properties declared STORED false are passed by;
//   - then, for an ISerializableObjectList, one child element per item,
//     named after the item's class, with IsListItem="true" as its first attribute.
// Reading fills the objects the properties hold (it never replaces them) and
// skips missing and empty attributes; a value that does not convert leaves
// its property as it was. Floats are read with "." or "," as separator.
// Every text, line breaks included, reads back exactly as it was written.
class TXmlSerializer
{
public:
    TXmlSerializer() = delete;

    // Writes the object's properties and list items into the element.
    static void Serialize(QObject *AObj, TXmlElement &ADest);
    // The object's XML text.
    static void Serialize(QObject *AObj, QString &ADest);
    static QString SerializeToText(QObject *AObj);
    // The XML as UTF-8 after the UTF-8 byte-order mark, at the stream's position.
    static void Serialize(QObject *AObj, TStream &ADest);
    // Creates or replaces the file with the stream form; EFCreateError, EWriteError.
    static void SerializeToFile(QObject *AObj, const QString &AFile);

    // Fills the object from the element (its name is not examined).
    static void Deserialize(QObject *AObj, const TXmlElement &ASource);
    // Nothing for an empty or blank text; every error, malformed XML included, is swallowed.
    static void Deserialize(QObject *AObj, const QString &ASource);
    // Reads from the stream's position to its end; nothing for an empty
    // stream; every error is swallowed.
    static void Deserialize(QObject *AObj, TStream &ASource);
    // EFOpenError when the file cannot be opened for reading; otherwise as the stream form.
    static void DeserializeFromFile(QObject *AObj, const QString &AFile);

    // The element name of an object: its class name without a namespace.
    static QString ElementName(const QObject *AObj);
};
