/*
 * Holds a field's name, data type, size and required flag.
 */
#include "platform/dataset/FieldDef.h"

TFieldDef::TFieldDef(QString AName, TFieldType ADataType, int ASize, bool ARequired)
    : FName(std::move(AName)), FDataType(ADataType), FSize(ASize), FRequired(ARequired)
{
}
