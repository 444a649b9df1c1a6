#pragma once

#include "persistence/connection/ConnectionTypes.h"
#include "persistence/connection/DataSetSource.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

// The contact look-ups the record layer needs: the contacts linked to a
// record and the names of contacts by key. Contacts are read through the view
// V_Contact, so other users' private contacts stay hidden. The contact record
// type installs its own implementation with SetContactLookup; until then
// GetContactLookup answers TDefaultContactLookup.
class IContactLookup
{
public:
    virtual ~IContactLookup() = default;

    // The contacts linked to the record of type AInfoTypeID and key AInfoID:
    // the columns C_ID and C_FullName of each, on the open file's connection,
    // as a data set of type ADataSetType.
    virtual IDataSetSourcePtr FindByInfoID(int AInfoTypeID, int AInfoID, TkwDataSetType ADataSetType) = 0;
    // The full names of the contacts with those keys, by key; a key without a
    // (visible) contact is absent from the answer.
    virtual QHash<int, QString> GetContactNames(const QList<int> &AKeys) = 0;
    // The full name of one contact; empty when there is none.
    virtual QString GetContactName(int AKey) = 0;
};

// The installed look-up, or the default one; never nullptr.
IContactLookup *GetContactLookup();
// Installs ALookup (owned); nullptr goes back to the default.
void SetContactLookup(std::unique_ptr<IContactLookup> ALookup);
