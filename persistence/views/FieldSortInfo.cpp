/*
 * Builds sort fields and checks the ordinal direction set through the published property.
 */
#include "persistence/views/FieldSortInfo.h"

#include "platform/core/Exception.h"

TFieldSortInfo::TFieldSortInfo(const QString &AFieldName, TSortDirection ASortDirection)
    : FFieldName(AFieldName)
    , FSortDirection(ASortDirection)
{
}

void TFieldSortInfo::SetSortDirectionOrd(int AValue)
{
    // Any ordinal from sdNone to sdDescending is accepted; any other throws EConvertError and
    // leaves the direction unchanged.
    if (AValue < sdNone || AValue > sdDescending)
        throw EConvertError(QStringLiteral("%1 is not a valid sort direction").arg(AValue));
    FSortDirection = static_cast<TSortDirection>(AValue);
}
