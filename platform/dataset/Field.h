#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Delegate.h"
#include "platform/core/TObject.h"
#include "platform/core/Variant.h"
#include "platform/dataset/FieldDef.h"
#include "platform/dataset/FieldType.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

class TDataSet;
class TField;

// Told after a field's value was written.
using TFieldNotifyEvent = TDelegate<void(TField *)>;

// One column of a data set, reading and writing the value of the data set's
// current row: the row being edited or inserted, else the stored current row
// (the candidate row inside OnFilterRecord). A closed or empty data set reads
// as NULL.
//
// Value is a Variant of the field's type, a null Variant for NULL:
//   ftString, ftMemo, ftGuid -> QString      ftSmallint, ftInteger -> int
//   ftLargeint -> qint64                     ftBoolean -> bool
//   ftFloat -> double                        ftBlob -> QByteArray
//   ftDate -> QDate    ftTime -> QTime       ftDateTime -> QDateTime (the wall-clock time, in UTC)
// SetValue takes any Variant that converts to the field's type (a text, a
// number, a TDateTime as double, ...); a null Variant clears the field.
//
// The As... readers convert; a NULL reads as the empty text, 0, false, 0.0
// or empty bytes. A conversion that cannot be made raises EConvertError. The
// writers need edit or insert state (EDatabaseError otherwise) and a field
// that is not read-only; the empty text written to a non-text field clears it.
// Texts are kept whole (Size is not enforced here: the database reports an
// overlong value when the row is written).
class TField : public TObject
{
public:
    // Fields are made by their data set when it opens.
    TField(TDataSet *ADataSet, const TFieldDef &ADef, int AIndex);
    ~TField() override;
    TField(const TField &) = delete;
    TField &operator=(const TField &) = delete;

    TDataSet *DataSet() const { return FDataSet; }
    const QString &FieldName() const { return FDef.Name(); }
    // This is the field FindField(AName) of ADataSet finds: a control bound
    // by name asks it of every field a record change names, without a look-up.
    bool IsNamed(const TDataSet *ADataSet, QStringView AName) const;
    TFieldType DataType() const { return FDef.DataType(); }
    int Size() const { return FDef.Size(); }
    const TFieldDef &Def() const { return FDef; }
    // Position in the data set's Fields, from 0.
    int Index() const { return FIndex; }
    int FieldNo() const { return FIndex + 1; }
    // Memo and blob fields.
    bool IsBlob() const;

    bool Required() const { return FRequired; }
    void SetRequired(bool AValue) { FRequired = AValue; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue) { FReadOnly = AValue; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }
    // The caption of the column; the field name unless set.
    QString DisplayLabel() const;
    void SetDisplayLabel(const QString &AValue) { FDisplayLabel = AValue; }

    Variant Value() const;
    void SetValue(const Variant &AValue);
    Variant AsVariant() const { return Value(); }
    void SetAsVariant(const Variant &AValue) { SetValue(AValue); }
    // The value before the current edit: the stored row's value while editing,
    // NULL while inserting, the current value while browsing.
    // When both fields are of one type: takes ASource's value as it is kept,
    // with no conversion, writing only when it differs (a NULL source
    // clears), and returns true; false, nothing done, for fields of two types.
    bool AssignSameTypeValue(const TField &ASource);
    Variant OldValue() const;
    bool IsNull() const;
    void Clear();
    // True when SetValue(AValue) would leave the field as it is: AValue
    // in the field's stored form is the value it holds. An editor shows
    // NULL as the empty text, so the empty text also matches a NULL. Raises
    // EConvertError as SetValue does for a value the field cannot take.
    bool HoldsValue(const Variant &AValue) const;
    // A text a person typed into an editor of the field: as SetAsString,
    // except that the empty text leaves NULL a field that holds NULL, or
    // that was NULL in the stored row being edited (emptying a field the
    // row had empty changes nothing).
    void SetEditText(const QString &AText);

    // Date and time texts are "yyyy-mm-dd", "hh:nn:ss" and "yyyy-mm-dd hh:nn:ss"
    // (the time part left out at midnight); Booleans "True" and "False"; blob
    // bytes as text of the ANSI code page.
    QString AsString() const;
    void SetAsString(const QString &AValue);
    int AsInteger() const;
    void SetAsInteger(int AValue);
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 AValue);
    double AsFloat() const;
    void SetAsFloat(double AValue);
    bool AsBoolean() const;
    void SetAsBoolean(bool AValue);
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime AValue);
    // Blob bytes; memo and string fields as UTF-8.
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray &AValue);
    // The text a list shows: AsString.
    QString DisplayText() const { return AsString(); }

    const TFieldNotifyEvent &OnChange() const { return FOnChange; }
    void SetOnChange(const TFieldNotifyEvent &AEvent) { FOnChange = AEvent; }

private:
    friend class TDataSet;
    void Rebind(const TFieldDef &ADef, int AIndex);
    // The stored form of the value (see TFieldValue).
    Variant StoredValue() const;
    void SetStoredValue(const Variant &AStored);

    TDataSet *FDataSet;
    TFieldDef FDef;
    int FIndex;
    bool FRequired;
    bool FReadOnly = false;
    bool FVisible = true;
    QString FDisplayLabel;
    TFieldNotifyEvent FOnChange;
};
