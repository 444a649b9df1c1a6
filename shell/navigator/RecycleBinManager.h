#pragma once

#include "platform/core/Exception.h"

#include <QtCore/QList>

class TInfoObjectClass;

// Raised when the recycle bin is not emptied: the user lacks the right to
// delete recycle-bin data, or the file refused the removal (then nothing was
// removed). The message is the one to show to the user.
QAB_DECLARE_EXCEPTION(ERecycleBinNotEmptied, Exception)

// Empties the recycle bin of the open data file for good: the deleted
// records of one record type or of every record type. Only the records the
// logged-in user can see are removed (another user's private records stay),
// and the schema removes what belongs to them. Each emptying runs in one
// transaction: it is all done or, rolled back, not at all.
class TRecycleBinManager
{
public:
    TRecycleBinManager() = delete;

    // The recycle-bin records of the record type AInfoTypeID. Raises
    // ERecycleBinNotEmptied without the right, for an unknown type or when
    // the file refuses.
    static void EmptyDeletedInfos(int AInfoTypeID);
    // The recycle-bin records of all eleven record types, whether this
    // edition offers them or not. Raises as EmptyDeletedInfos.
    static void EmptyAllDeletedInfos();

private:
    static void Empty(const QList<const TInfoObjectClass *> &AInfoClasses);
};
