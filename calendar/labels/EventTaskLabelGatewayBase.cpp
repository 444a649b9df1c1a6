/*
 * Builds the WHERE clauses for the label-table queries and leaves running them to the generic data
 * gateway. Literal values are rendered through the current connection, so they match that
 * connection's SQL form.
 */
#include "calendar/labels/EventTaskLabelGatewayBase.h"

#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/Format.h"

IDataSetSourcePtr TEventTaskLabelGatewayBase::FindAllExcludeDeleted(const QString &ALabelTableName,
                                                                    TkwDataSetType ADataSetType,
                                                                    const QString &AColumns,
                                                                    const QString &AOrderByColumns)
{
    // Rows flagged deleted are left out of every listing, whatever columns or order the caller
    // asks for.
    const QString where = Format(QStringLiteral("C_DeletedFlag = %s "), {GetCurrConnection()->BoolToSQL(false)});
    return TVxDataGateway::FindByWhere(ALabelTableName, where, ADataSetType, AColumns, AOrderByColumns);
}

bool TEventTaskLabelGatewayBase::LabelHasBeenDeleted(const QString &ALabelTableName, int ALabelID)
{
    TkwConnectionBase *conn = GetCurrConnection();
    const QString where =
        Format(QStringLiteral("C_ID = %s AND C_DeletedFlag = %s"), {conn->IntToSQL(ALabelID), conn->BoolToSQL(false)});
    // ExistsByWhere is false when no row has that ID and when the row is flagged deleted, so both
    // cases read as deleted.
    return !TVxDataGateway::ExistsByWhere(ALabelTableName, where);
}
