/*
 * Lists the desktop notes the current user should see, reading through the note type's table name
 * so each user's own desktop columns apply.
 */
#include "records/notes/StickyNoteGateway.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "records/notes/StickyNote.h"

IDataSetSourcePtr TStickyNoteGateway::FindShowOnDesktop(TkwDataSetType ADataSetType)
{
    TkwConnectionBase *conn = GetCurrConnection();
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // With no open data file, the modifier test compares against the null ID.
    const int userID = file ? file->UserID() : NullID;
    const QString where =
        Format(QStringLiteral("C_DeletedFlag = %s AND C_ShowOnDesktop = %s AND (C_Private = 0 OR C_Modifier = %d)"),
               {conn->BoolToSQL(false), conn->BoolToSQL(true), userID});
    return FindByWhere(TStickyNote::ClassType().GetTableName(), where, ADataSetType);
}
