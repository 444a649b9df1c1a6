/*
 * Maps a GUID, or its text form, to a new surname manager owned by the caller. The text overload
 * parses the text and goes through the QUuid overload. The Chinese manager is the only one made,
 * so any other GUID or unparsable text gives nullptr.
 */
#include "records/names/SurnameManagerFactory.h"

#include "foundation/KwUtils.h"
#include "records/names/ChineseSurnameManager.h"

std::unique_ptr<TSurnameManager> TSurnameManagerFactory::CreateSurnameManager(const QUuid &AGUID)
{
    if (AGUID == TChineseSurnameManager::GUID)
        return std::make_unique<TChineseSurnameManager>();
    return nullptr;
}

std::unique_ptr<TSurnameManager> TSurnameManagerFactory::CreateSurnameManager(const QString &AGUIDString)
{
    QUuid guid;
    if (AGUIDString.isEmpty() || !TkwUtils::TryStringToGUID(AGUIDString, guid))
        return nullptr;
    return CreateSurnameManager(guid);
}
