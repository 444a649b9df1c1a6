#pragma once

#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/DateTime.h"
#include "records/contacts/AnniversaryEvents.h"
#include "records/eventtask/EventTaskTypes.h"

#include <QtCore/QString>

// The queries on events of the open data file. Events are read through the
// view V_Event, their changed occurrences through V_EventItem and the links
// of contacts' yearly events through V_ContactEvent: the views every user of
// a shared file is granted, which hide other users' private records.
class TEventGateway : public TVxDataGateway
{
public:
    TEventGateway() = delete;

    // Every event that may have an occurrence between AFromDate and the end
    // of AToDate's day, not in the recycle bin: one-off events starting in
    // the range or beginning before it and lasting into it, recurring events
    // without changed occurrences whose recurrence starts before the range
    // ends, and every recurring event with changed occurrences. The caller
    // expands the occurrences. AWhereClause, when given, narrows the rows
    // further; when it speaks of "C_DeletedFlag" itself, it alone decides
    // about the recycle bin.
    static IDataSetSourcePtr FindOccursInRange(TDateTime AFromDate, TDateTime AToDate, TkwDataSetType ADataSetType,
                                               const QString &AWhereClause = QString(),
                                               const QString &AColumns = QStringLiteral("*"),
                                               const QString &AOrderByColumns = QString());
    // The WHERE text of FindOccursInRange.
    static QString OccursInRangeWhere(TDateTime AFromDate, TDateTime AToDate, const QString &AWhereClause);

    // The contact's yearly event of the kind (at most one row, all columns),
    // with or without the events in the recycle bin.
    static IDataSetSourcePtr FindRemindingAnniversaryEvent(int AAnniversaryContactID,
                                                           TAnniversaryType AAnniversaryType,
                                                           TkwDataSetType ADataSetType, bool AIncludeDeletedEvent);
    // True when the event has rows of changed occurrences.
    static bool HasSpecialItemInfo(int AEventID);
    // True when an event outside the recycle bin has exactly this subject,
    // label, rule kind, frequency and calendar (the holiday import skips
    // such duplicates).
    static bool HasEvent(const QString &AContent, int ALabelID, TRecurrencePattern ARecurrencePattern,
                         int ARecurrenceFrequency, int ACalendarID);
    // True when an event outside the recycle bin carries a holiday label.
    static bool ContainsHoliday();
    // True when the event is a contact's birthday or anniversary event.
    static bool IsAnniversaryEventForContact(int AEventID);
    // The contact whose yearly event this is; the null ID for any other event.
    static int GetContactIDOfAnniversaryEvent(int AEventID);

    // The read view of events.
    static QString EventTableName();
};
