#pragma once

#include "platform/core/Exception.h"

#include <QtCore/QString>

class TkwFieldDef;
class TkwUniqueDef;

// A record value failed a check of the data schema. Names the table and the
// field, so that an editor can focus the control of that field; the message
// is ready to show.
class EkwInvalidFieldValueException : public Exception
{
public:
    EkwInvalidFieldValueException(const QString &AMsg, const QString &ATableName, const QString &AFieldName);

    const QString &TableName() const { return FTableName; }
    const QString &FieldName() const { return FFieldName; }

private:
    QString FTableName;
    QString FFieldName;
};

// A required field is empty: the field's own message or "%0:s cannot be
// empty!" with its display name.
class EkwFieldCannotBeNullException : public EkwInvalidFieldValueException
{
public:
    EkwFieldCannotBeNullException(const QString &ATableName, const TkwFieldDef &AFieldDef);
};

// A text is longer than the field's size: the field's own message or the
// catalogue's, with the display name and the size.
class EkwFieldSizeTooLongException : public EkwInvalidFieldValueException
{
public:
    EkwFieldSizeTooLongException(const QString &ATableName, const TkwFieldDef &AFieldDef);

protected:
    EkwFieldSizeTooLongException(const QString &AMsg, const QString &ATableName, const QString &AFieldName);
};

// A text within the field's size whose stored form (an enciphered secret)
// is longer than its column: "%0:s is too long to be stored..." with the
// display name.
class EkwFieldStoredFormTooLongException : public EkwFieldSizeTooLongException
{
public:
    EkwFieldStoredFormTooLongException(const QString &ATableName, const TkwFieldDef &AFieldDef);
};

// A text that the field's stored form cannot carry (it would not read back
// as typed, a control character say): "%0:s contains characters that cannot
// be stored..." with the display name.
class EkwFieldValueCannotBeStoredException : public EkwInvalidFieldValueException
{
public:
    EkwFieldValueCannotBeStoredException(const QString &ATableName, const TkwFieldDef &AFieldDef);
};

// Another row holds the same values of a unique definition: its own message
// or "%0:s cannot be duplicated!" with the "+"-joined display names. The
// field is the definition's focused field.
class EkwDupFieldValueException : public EkwInvalidFieldValueException
{
public:
    EkwDupFieldValueException(const QString &ATableName, const TkwUniqueDef &AUniqueDef);

    // The ";"-joined field names of the definition.
    const QString &UniqueFields() const { return FUniqueFields; }

private:
    QString FUniqueFields;
};
