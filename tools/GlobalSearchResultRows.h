#pragma once

#include "datafile/dbfile/VxDBFileBase.h"

#include <QtCore/QString>

class TkwConnectionBase;

// The rows of the global search page: their fields, shared by the page's
// search and its grid.
namespace GlobalSearchResultRows {

inline const QString CGlobalSearchID = QStringLiteral("ID");
inline const QString CGlobalSearchInfoTypeID = QStringLiteral("InfoTypeID");
inline const QString CGlobalSearchTitle = QStringLiteral("Title");
inline const QString CGlobalSearchTypeName = QStringLiteral("TypeName");
inline const QString CGlobalSearchCreationTime = QStringLiteral("C_CreationTime");
inline const QString CGlobalSearchLastModificationTime = QStringLiteral("C_LastModificationTime");

// The connection of the open data file; nullptr while none is open.
inline TkwConnectionBase *OpenFileConnection()
{
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file && file->Active() ? file->Conn() : nullptr;
}

} // namespace GlobalSearchResultRows
