/*
 * Builds the parametrized statement for the contacts linked to a record and runs it on the current
 * connection. The look-up class forwards its linked-contacts query to the gateway, so both use one
 * statement.
 */
#include "records/contacts/ContactGateway.h"

#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "records/core/AssociatedInfoTypeUtils.h"

QString TContactGateway::FindByInfoIDSQL()
{
    // The link query of every record type reads contacts through V_Contact.
    return TAssociatedInfoTypeUtils::GetFindAssociatedInfosParamSQL(TAssociatedInfoType::iaitContact,
                                                                   QStringLiteral("C_FullName"));
}

IDataSetSourcePtr TContactGateway::FindByInfoID(int AInfoTypeID, int AInfoID, TkwDataSetType ADataSetType)
{
    TkwConnectionBase *conn = GetCurrConnection();
    // Without an open file there is no connection to run on, so the call fails with
    // EInvalidOperation instead of using a null pointer.
    if (conn == nullptr)
        throw EInvalidOperation(QStringLiteral("No data file is open."));
    return conn->ExecuteQuery(FindByInfoIDSQL(), {AInfoTypeID, AInfoID}, ADataSetType);
}

IDataSetSourcePtr TContactGatewayLookup::FindByInfoID(int AInfoTypeID, int AInfoID, TkwDataSetType ADataSetType)
{
    return TContactGateway::FindByInfoID(AInfoTypeID, AInfoID, ADataSetType);
}
