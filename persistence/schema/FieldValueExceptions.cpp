/*
 * Builds the ready-to-show messages of the schema's validation exceptions. Each constructor
 * formats a message from display names and passes the table and field name on to
 * EkwInvalidFieldValueException. A non-empty message set on the field or unique definition
 * replaces the catalogue format from TkwRSStore; the stored-form and cannot-be-stored messages
 * always use the catalogue.
 */
#include "persistence/schema/FieldValueExceptions.h"

#include "foundation/strings/KwRSStore.h"
#include "persistence/schema/KwFieldDef.h"
#include "persistence/schema/UniqueDef.h"
#include "platform/core/Format.h"

namespace {

QString CannotBeNullMessage(const TkwFieldDef &AFieldDef)
{
    QString fmt = AFieldDef.CannotBeNullErrMsg();
    // An empty custom message falls back to the catalogue format.
    if (fmt.isEmpty())
        fmt = TkwRSStore::Sole()->FieldCannotBeNullFmt();
    return Format(fmt, {AFieldDef.DisplayName()});
}

QString SizeTooLongMessage(const TkwFieldDef &AFieldDef)
{
    QString fmt = AFieldDef.SizeTooLongErrMsg();
    // The wide-string flag chooses between two catalogue formats, since the size counts different
    // units for the two kinds.
    if (fmt.isEmpty())
        fmt = AFieldDef.WideString() ? TkwRSStore::Sole()->WideStrFieldSizeTooLongFmt()
                                     : TkwRSStore::Sole()->StrFieldSizeTooLongFmt();
    // The display name is argument 0 and the size argument 1; a field "Name" of size 40 formats
    // with "Name" and 40.
    return Format(fmt, {AFieldDef.DisplayName(), AFieldDef.Size()});
}

QString DupFieldValueMessage(const TkwUniqueDef &AUniqueDef)
{
    QString fmt = AUniqueDef.ErrMsg();
    if (fmt.isEmpty())
        fmt = TkwRSStore::Sole()->DupFieldValueFmt();
    // All display names arrive as one argument, for example "First name+Last name".
    return Format(fmt, {AUniqueDef.FieldDisplayNames()});
}

} // namespace

EkwInvalidFieldValueException::EkwInvalidFieldValueException(const QString &AMsg, const QString &ATableName,
                                                             const QString &AFieldName)
    : Exception(AMsg), FTableName(ATableName), FFieldName(AFieldName)
{
}

EkwFieldCannotBeNullException::EkwFieldCannotBeNullException(const QString &ATableName,
                                                             const TkwFieldDef &AFieldDef)
    : EkwInvalidFieldValueException(CannotBeNullMessage(AFieldDef), ATableName, AFieldDef.FieldName())
{
}

EkwFieldSizeTooLongException::EkwFieldSizeTooLongException(const QString &ATableName, const TkwFieldDef &AFieldDef)
    : EkwInvalidFieldValueException(SizeTooLongMessage(AFieldDef), ATableName, AFieldDef.FieldName())
{
}

// This protected constructor lets the stored-form subclass set its own message while a handler of
// EkwFieldSizeTooLongException still catches it.
EkwFieldSizeTooLongException::EkwFieldSizeTooLongException(const QString &AMsg, const QString &ATableName,
                                                           const QString &AFieldName)
    : EkwInvalidFieldValueException(AMsg, ATableName, AFieldName)
{
}

EkwFieldStoredFormTooLongException::EkwFieldStoredFormTooLongException(const QString &ATableName,
                                                                       const TkwFieldDef &AFieldDef)
    : EkwFieldSizeTooLongException(Format(TkwRSStore::Sole()->FieldStoredFormTooLongFmt(), {AFieldDef.DisplayName()}),
                                   ATableName, AFieldDef.FieldName())
{
}

EkwFieldValueCannotBeStoredException::EkwFieldValueCannotBeStoredException(const QString &ATableName,
                                                                           const TkwFieldDef &AFieldDef)
    : EkwInvalidFieldValueException(
          Format(TkwRSStore::Sole()->FieldValueCannotBeStoredFmt(), {AFieldDef.DisplayName()}), ATableName,
          AFieldDef.FieldName())
{
}

EkwDupFieldValueException::EkwDupFieldValueException(const QString &ATableName, const TkwUniqueDef &AUniqueDef)
    : EkwInvalidFieldValueException(DupFieldValueMessage(AUniqueDef), ATableName, AUniqueDef.FocusedFieldName()),
      FUniqueFields(AUniqueDef.FieldNames())
{
}
