#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/dataset/FieldType.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
class IMessageMetadata;
} // namespace Firebird

// One column of a statement's message (output or input) and how its value
// is read from the message buffer.
struct TFIBColumn
{
    QString Name;           // alias as reported (upper-case unless quoted)
    QString FieldName;      // the table column behind it, empty for an expression
    QString Relation;       // the table of that column
    unsigned Type = 0;      // SQL_xxx without the null flag
    int SubType = 0;
    int Scale = 0;
    unsigned Length = 0;    // bytes
    unsigned CharSet = 0;
    bool Nullable = true;
    unsigned Offset = 0;
    unsigned NullOffset = 0;

    // The field type a data set gives the column, and its size in characters.
    TFieldType FieldType() const;
    int FieldSize() const;

    static std::vector<TFIBColumn> FromMetadata(Firebird::IMessageMetadata *AMetadata);
};

// How a column's value is decoded.
enum class TFIBValueForm {
    Public,   // QString texts, QDate/QTime/QDateTime for dates, QByteArray blobs
    Stored    // a data set's stored form: UTF-8 QByteArray texts, TDateTime doubles
};

// Decoding and encoding of single values of the engine's types.
class TFIBValues
{
public:
    TFIBValues() = delete;

    // The value of a column in a message buffer; blobs are read through the
    // attachment and transaction.
    static Variant Decode(const TFIBColumn &AColumn, const unsigned char *ABuffer, Firebird::IAttachment *AAttachment,
                          Firebird::ITransaction *ATransaction, TFIBValueForm AForm);

    // Days since 17 November 1858 (the engine's date) <-> TDateTime.
    static TDateTime FromIscDate(int ADate);
    static TDateTime FromIscTime(unsigned ATime);
    static TDateTime FromIscTimestamp(int ADate, unsigned ATime);
    static void ToIscTimestamp(TDateTime AValue, int &ADate, unsigned &ATime);

    // The whole content of a blob.
    static QByteArray ReadBlob(Firebird::IAttachment *AAttachment, Firebird::ITransaction *ATransaction,
                               const void *ABlobId);
    // A new blob holding ABytes; its id is written to ABlobId (8 bytes).
    static void WriteBlob(Firebird::IAttachment *AAttachment, Firebird::ITransaction *ATransaction,
                          const QByteArray &ABytes, void *ABlobId);

    static qint64 Pow10(int AExponent);
};
