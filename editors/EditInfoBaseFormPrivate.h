#pragma once

// What the record editor's sources share: the network mode of the data file
// and the folder a record is filed in.
#include "datafile/dbfile/VxDBFileBase.h"
#include "platform/core/NullValues.h"
#include "records/types/Folder.h"
#include "records/core/InfoObject.h"
#include "records/types/InfoTypeMgr.h"
#include "records/users/VxOtherUserDeletedRecordMgr.h"

namespace EditInfoBaseFormPrivate {

inline bool EditorNetworkMode()
{
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file && file->NetworkMode();
}

// The folder a new record is filed in: AFolderID unless it is the null ID
// or another user deleted it meanwhile; then the type's default folder.
inline int ResolveEditorFolderID(const TInfoObjectClass &AInfoClass, int AFolderID)
{
    if (AFolderID == NullID
        || (EditorNetworkMode()
            && TVxOtherUserDeletedRecordMgr::RecordHasDeletedByOtherUser(TFolder::ClassType(), AFolderID, false)))
        return TInfoTypeMgr::Sole()->GetDefaultFolderID(AInfoClass.InfoTypeID());
    return AFolderID;
}

} // namespace EditInfoBaseFormPrivate
