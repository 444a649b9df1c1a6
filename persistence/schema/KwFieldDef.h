#pragma once

#include "foundation/collections/KwObjectList.h"
#include "platform/core/TObject.h"
#include "platform/core/Variant.h"
#include "platform/dataset/FieldType.h"

#include <QtCore/QString>

#include <functional>

class IRecordGettable;

// One field of a table definition: whether its value is required and how
// long its text may be.
//
// Text fields are TFieldType::ftString. The platform's field types do not
// tell narrow and wide strings apart, so AWideString marks a wide-string
// field, whose size counts characters; a narrow string's size counts bytes
// of the ANSI code page unless the schema counts characters (see
// TkwDataSchema::CountStringSizeInCharacters).
class TkwFieldDef : public TObject
{
public:
    TkwFieldDef(const QString &AFieldName, const QString &ADisplayName, TFieldType ADataType, bool ARequired,
                int ASize, const QString &ACannotBeNullErrMsg = QString(),
                const QString &ASizeTooLongErrMsg = QString(), bool AWideString = false);

    const QString &FieldName() const { return FFieldName; }
    const QString &DisplayName() const { return FDisplayName; }
    void SetDisplayName(const QString &AValue) { FDisplayName = AValue; }
    TFieldType DataType() const { return FDataType; }
    bool WideString() const { return FWideString; }
    bool IsString() const { return FDataType == TFieldType::ftString; }
    bool Required() const { return FRequired; }
    int Size() const { return FSize; }
    void SetSize(int AValue) { FSize = AValue; }
    const QString &CannotBeNullErrMsg() const { return FCannotBeNullErrMsg; }
    const QString &SizeTooLongErrMsg() const { return FSizeTooLongErrMsg; }

    // The stored text of a value, for a field whose column does not hold
    // the value itself (an enciphered secret).
    using TStoreText = std::function<QString(const QString &AValue)>;
    // The value of a stored text; false when it does not read back.
    using TReadText = std::function<bool(const QString &AStored, QString &AValue)>;
    // The column holds AStore of the value, in at most AColumnSize
    // characters: the check then also refuses a value whose stored text
    // does not read back as the value, or is longer than the column.
    void SetStoredForm(int AColumnSize, TStoreText AStore, TReadText ARead);
    bool HasStoredForm() const { return static_cast<bool>(FStoreText); }
    int StoredColumnSize() const { return FStoredColumnSize; }

    // Checks the record's value of the field: required (never for the
    // record's key field), then length, then the stored form. Raises
    // EkwFieldCannotBeNullException, EkwFieldSizeTooLongException (also for
    // a stored text longer than its column) or
    // EkwFieldValueCannotBeStoredException naming ATableName.
    void Check(const QString &ATableName, IRecordGettable *ARecord, bool ACountStringSizeInCharacters) const;

    // The size of a text as a string field of this definition counts it.
    int MeasureText(const QString &AText, bool ACountStringSizeInCharacters) const;

private:
    QString FFieldName;
    QString FDisplayName;
    TFieldType FDataType;
    bool FRequired;
    int FSize;
    QString FCannotBeNullErrMsg;
    QString FSizeTooLongErrMsg;
    bool FWideString;
    int FStoredColumnSize = 0;
    TStoreText FStoreText;
    TReadText FReadText;
};

// The field definitions of a table (owning), in the order added.
class TkwFieldDefs : public TkwObjectList
{
public:
    TkwFieldDefs() : TkwObjectList(true) {}

    using TkwObjectList::Add;
    int Add(TkwFieldDef *AFieldDef) { return TkwObjectList::Add(AFieldDef); }
    TkwFieldDef *Items(int AIndex) const { return TkwObjectList::Items<TkwFieldDef>(AIndex); }
    TkwFieldDef *operator[](int AIndex) const { return Items(AIndex); }
    // By name, letter case ignored; nullptr when absent.
    TkwFieldDef *Find(const QString &AFieldName) const;
};
