#pragma once

#include "platform/dataset/FieldType.h"

#include <QtCore/QString>

// The description of one column: what a data set makes its field from.
class TFieldDef
{
public:
    TFieldDef() = default;
    TFieldDef(QString AName, TFieldType ADataType, int ASize = 0, bool ARequired = false);

    const QString &Name() const { return FName; }
    void SetName(const QString &AName) { FName = AName; }
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType AType) { FDataType = AType; }
    // Characters of a string field; 0 for the other types.
    int Size() const { return FSize; }
    void SetSize(int ASize) { FSize = ASize; }
    bool Required() const { return FRequired; }
    void SetRequired(bool ARequired) { FRequired = ARequired; }

    friend bool operator==(const TFieldDef &, const TFieldDef &) = default;

private:
    QString FName;
    TFieldType FDataType = TFieldType::ftUnknown;
    int FSize = 0;
    bool FRequired = false;
};
