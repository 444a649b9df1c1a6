#pragma once

#include "records/contacts/ContactLookupDefault.h"
#include "records/core/InfoObjectGateway.h"

// The queries of contacts: those of every record type, and the contacts
// linked to a record.
class TContactGateway : public TInfoObjectGateway
{
public:
    TContactGateway() = delete;

    // The contacts (C_ID and C_FullName) linked to the record of type
    // AInfoTypeID and key AInfoID, on the open file's connection. Contacts
    // are read through V_Contact and the links through V_InfoContact, so
    // other users' private contacts stay hidden.
    // The type ID and the key travel as parameters: one statement, prepared
    // once per connection, serves every record.
    static IDataSetSourcePtr FindByInfoID(int AInfoTypeID, int AInfoID, TkwDataSetType ADataSetType);
    // The statement of FindByInfoID; its parameters are the type ID and the
    // key, in that order.
    static QString FindByInfoIDSQL();
};

// The contact look-up the records layer installs: linked contacts through
// TContactGateway, names by key as the default look-up reads them.
class TContactGatewayLookup : public TDefaultContactLookup
{
public:
    IDataSetSourcePtr FindByInfoID(int AInfoTypeID, int AInfoID, TkwDataSetType ADataSetType) override;
};
