/*
 * Checks one field's value and measures text as the schema counts it. MeasureText counts code
 * points, UTF-16 units for a wide string, or bytes in the platform's ANSI code page. Check runs
 * the required test, then the size test, then the stored-form round trip and column length,
 * throwing on the first failure. The stored-form tests run only after SetStoredForm has supplied a
 * store function.
 */
#include "persistence/schema/KwFieldDef.h"

#include "persistence/schema/FieldValueExceptions.h"
#include "persistence/schema/RecordGettable.h"
#include "platform/core/CodePage.h"
#include "platform/core/PlatformSettings.h"

#include <utility>

TkwFieldDef::TkwFieldDef(const QString &AFieldName, const QString &ADisplayName, TFieldType ADataType,
                         bool ARequired, int ASize, const QString &ACannotBeNullErrMsg,
                         const QString &ASizeTooLongErrMsg, bool AWideString)
    : FFieldName(AFieldName),
      FDisplayName(ADisplayName),
      FDataType(ADataType),
      FRequired(ARequired),
      FSize(ASize),
      FCannotBeNullErrMsg(ACannotBeNullErrMsg),
      FSizeTooLongErrMsg(ASizeTooLongErrMsg),
      FWideString(AWideString)
{
}

// A character outside the Basic Multilingual Plane counts 1 when counting characters, but 2 as a
// wide string, because QString size counts UTF-16 units.
int TkwFieldDef::MeasureText(const QString &AText, bool ACountStringSizeInCharacters) const
{
    if (ACountStringSizeInCharacters)
        return static_cast<int>(AText.toUcs4().size());  // code points: a surrogate pair is one character
    if (FWideString)
        return static_cast<int>(AText.size());
    return static_cast<int>(TCodePage::Encode(AText, TPlatformSettings::Instance().AnsiCodePage()).size());
}

void TkwFieldDef::SetStoredForm(int AColumnSize, TStoreText AStore, TReadText ARead)
{
    FStoredColumnSize = AColumnSize;
    FStoreText = std::move(AStore);
    FReadText = std::move(ARead);
}

void TkwFieldDef::Check(const QString &ATableName, IRecordGettable *ARecord,
                        bool ACountStringSizeInCharacters) const
{
    const Variant value = ARecord->GetFieldValue(FFieldName);
    // The record's key field is exempt from the required test; the names are compared ignoring
    // letter case.
    if (FRequired && FFieldName.compare(ARecord->GetKeyFieldName(), Qt::CaseInsensitive) != 0) {
        // An empty text counts as missing only for string fields; a zero number is a value.
        const bool empty = value.isNull() || (IsString() && value.toString().isEmpty());
        if (empty)
            throw EkwFieldCannotBeNullException(ATableName, *this);
    }
    // A size of 0 or less sets no limit, and a null value is not measured.
    if (FSize > 0 && IsString() && !value.isNull()) {
        if (MeasureText(value.toString(), ACountStringSizeInCharacters) > FSize)
            throw EkwFieldSizeTooLongException(ATableName, *this);
    }
    if (FStoreText && IsString() && !value.isNull()) {
        const QString text = value.toString();
        const QString stored = FStoreText(text);
        QString back;
        // A missing reader, a failed read and a text that reads back differently all raise the
        // cannot-be-stored exception.
        if (!FReadText || !FReadText(stored, back) || back != text)
            throw EkwFieldValueCannotBeStoredException(ATableName, *this);
        // The length test runs after the round trip and measures the stored text with the same
        // rules as the value.
        if (FStoredColumnSize > 0 && MeasureText(stored, ACountStringSizeInCharacters) > FStoredColumnSize)
            throw EkwFieldStoredFormTooLongException(ATableName, *this);
    }
}

TkwFieldDef *TkwFieldDefs::Find(const QString &AFieldName) const
{
    // Linear search that returns the first match and skips null entries.
    for (int i = 0; i < Count(); ++i) {
        TkwFieldDef *def = Items(i);
        if (def && def->FieldName().compare(AFieldName, Qt::CaseInsensitive) == 0)
            return def;
    }
    return nullptr;
}
