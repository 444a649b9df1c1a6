#pragma once

#include "records/contacts/ContactLookup.h"

// The contact look-ups over the generic gateway of the open data file: rows
// of V_Contact by key, links through V_InfoContact.
class TDefaultContactLookup : public IContactLookup
{
public:
    IDataSetSourcePtr FindByInfoID(int AInfoTypeID, int AInfoID, TkwDataSetType ADataSetType) override;
    QHash<int, QString> GetContactNames(const QList<int> &AKeys) override;
    QString GetContactName(int AKey) override;
};
