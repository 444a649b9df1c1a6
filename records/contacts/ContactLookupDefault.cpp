/*
 * Answers contact look-ups with queries on the current connection. Linked contacts come through
 * the shared associated-info statement, and names come through a lookup by key on V_Contact.
 */
#include "records/contacts/ContactLookupDefault.h"

#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/NullValues.h"
#include "records/core/AssociatedInfoTypeUtils.h"

namespace {
const QString ContactView = QStringLiteral("V_Contact");
const QString KeyField = QStringLiteral("C_ID");
const QString NameField = QStringLiteral("C_FullName");
} // namespace

IDataSetSourcePtr TDefaultContactLookup::FindByInfoID(int AInfoTypeID, int AInfoID, TkwDataSetType ADataSetType)
{
    return GetCurrConnection()->ExecuteQuery(
        TAssociatedInfoTypeUtils::GetFindAssociatedInfosParamSQL(TAssociatedInfoType::iaitContact, NameField),
        {AInfoTypeID, AInfoID}, ADataSetType);
}

QHash<int, QString> TDefaultContactLookup::GetContactNames(const QList<int> &AKeys)
{
    QHash<int, QString> result;
    QList<int> keys;
    // Null IDs and duplicates are dropped before the query, so {7, NullID, 7, 3} becomes {7, 3}.
    for (int key : AKeys)
        if (key != NullID && !keys.contains(key))
            keys.append(key);
    // With no real key left, no query runs and the empty hash is returned.
    if (keys.isEmpty())
        return result;
    IDataSetSourcePtr rows =
        TVxDataGateway::FindByKeys(ContactView, KeyField, keys, dstReader, QStringLiteral("C_ID, C_FullName"));
    for (rows->First(); !rows->Eof(); rows->Next())
        result.insert(rows->FieldByName(KeyField)->AsInteger(), rows->FieldByName(NameField)->AsString());
    return result;
}

QString TDefaultContactLookup::GetContactName(int AKey)
{
    // A key absent from the answer gives QHash::value's default, the empty string.
    return GetContactNames({AKey}).value(AKey);
}
