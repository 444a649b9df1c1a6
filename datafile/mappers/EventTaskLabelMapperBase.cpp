/*
 * Turns the delete of a label into an UPDATE that sets C_DeletedFlag to the connection's SQL form
 * of true.
 */
#include "datafile/mappers/EventTaskLabelMapperBase.h"

#include "persistence/domain/DomainObject.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"

void TEventTaskLabelMapperBase::DoDelete(TDomainObject *AObject)
{
    if (!AObject)
        throw EInvalidOperation(QStringLiteral("The label mapper was called without a label."));
    // Table and key field come from the object itself, so one base serves both label tables; the
    // row stays in its table.
    ExecuteNonQuery(Format(QStringLiteral("UPDATE %s SET C_DeletedFlag = %s WHERE %s = %d"),
                           {AObject->GetActualTableName(), GetConnection()->BoolToSQL(true),
                            AObject->GetKeyFieldName(), AObject->GetKey()}));
}
