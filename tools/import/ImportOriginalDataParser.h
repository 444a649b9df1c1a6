#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>

#include <memory>

// Converts the values of an import file to the kind of the field they are
// stored in. Each operation takes the name of the field being filled and
// the source value, and answers true with the converted value in AResult,
// or false when the value does not convert. Held through std::shared_ptr.
class IImportOriginalDataParser
{
public:
    virtual ~IImportOriginalDataParser() = default;
    virtual bool ParseString(const QString &AFieldName, const Variant &AValue, Variant &AResult) = 0;
    virtual bool ParseDateTime(const QString &AFieldName, const Variant &AValue, Variant &AResult) = 0;
    virtual bool ParseBoolean(const QString &AFieldName, const Variant &AValue, Variant &AResult) = 0;
    virtual bool ParseInteger(const QString &AFieldName, const Variant &AValue, Variant &AResult) = 0;
    virtual bool ParseInt64(const QString &AFieldName, const Variant &AValue, Variant &AResult) = 0;
    virtual bool ParseFloat(const QString &AFieldName, const Variant &AValue, Variant &AResult) = 0;
};

using IImportOriginalDataParserPtr = std::shared_ptr<IImportOriginalDataParser>;

// The parser of the record type whose table (or view) is ATableName. Texts
// that name a gender, priority, task state, diary icon or authentication
// type are turned into their stored numbers for the columns that hold them.
class TImportOriginalDataParser : public IImportOriginalDataParser
{
public:
    explicit TImportOriginalDataParser(const QString &ATableName);

    // The value as text (empty for null); always true.
    bool ParseString(const QString &AFieldName, const Variant &AValue, Variant &AResult) override;
    // A date-time as a day count: a date variant as it is, a text in the
    // user's short formats, with a four-digit year first, or ISO.
    bool ParseDateTime(const QString &AFieldName, const Variant &AValue, Variant &AResult) override;
    // A text through TkwUtils::StrToBool, a Boolean as it is.
    bool ParseBoolean(const QString &AFieldName, const Variant &AValue, Variant &AResult) override;
    // A whole number; else the text through the converter of the field's
    // column (which always gives a value); an integer variant as it is.
    bool ParseInteger(const QString &AFieldName, const Variant &AValue, Variant &AResult) override;
    bool ParseInt64(const QString &AFieldName, const Variant &AValue, Variant &AResult) override;
    // A text with the locale's decimal separator, a number as it is.
    bool ParseFloat(const QString &AFieldName, const Variant &AValue, Variant &AResult) override;

private:
    QString FTableName;
};
