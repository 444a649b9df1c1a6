#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The deleted occurrences of a recurring event: their scheduled times, in the
// order they were deleted. Stored in the event's "C_DeletedEventItems" text,
// one time a line (CR LF between lines), each a date-time serial number in the
// stored-float form ("." as separator). Reading accepts "." or ","; a line
// that does not read as a number stands for 0.0, which never equals a real
// occurrence. Times are compared to the millisecond.
class TDeletedEventItems
{
public:
    explicit TDeletedEventItems(const QString &AAsString = QString());

    int GetCount() const { return int(FDeletedItems.size()); }
    // EArgumentOutOfRangeException outside 0 .. GetCount() - 1.
    TDateTime GetItem(int AIndex) const;
    bool GetModified() const { return FModified; }

    // The text form; setting it replaces the list and clears the modified flag.
    QString GetAsString() const;
    void SetAsString(const QString &AValue);

    // Appends the time and sets the modified flag, unless it is deleted already.
    void DeleteItem(TDateTime AScheduledTime);
    bool ItemDeleted(TDateTime AScheduledTime) const;
    // Drops the entries equal to the time: modified when one was dropped.
    void UnDeleteItem(TDateTime AScheduledTime);
    // Empties the list; modified only when it held entries.
    void Clear();

private:
    QList<TDateTime> FDeletedItems;
    bool FModified = false;
};
