#pragma once

#include "datafile/mappers/VxModificationTrackObjectMapperBase.h"
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

// The writer of the reminder rows of events and tasks: one row per record
// and user to be reminded. Every statement goes through V_Reminder_All,
// whose triggers let a standard user write the rows of the records he may
// see. Runs inside the caller's transaction.
//
// The mapper remembers the row of the logged-in user that its last
// operation inserted, updated or deleted (LastInsertedID, LastUpdatedID,
// LastDeletedID; the null ID when none), so that the caller can announce it
// in this program; other users learn of their rows through the server
// events the table's triggers post. Every operation below resets the three
// first.
class TReminderMapper : public TVxModificationTrackObjectMapperBase
{
public:
    using TVxModificationTrackObjectMapperBase::Delete;
    using TVxModificationTrackObjectMapperBase::Insert;
    using TVxModificationTrackObjectMapperBase::Update;

    int LastInsertedID() const { return FLastInsertedID; }
    int LastUpdatedID() const { return FLastUpdatedID; }
    int LastDeletedID() const { return FLastDeletedID; }

    // A private record: one row for AUserID; a shared one: a row for every
    // active user.
    void Insert(int AInfoTypeID, int AInfoID, bool AInfoIsPrivate, int AUserID, const QString &AContent,
                const QString &APlace, bool AWholeDayFlag, TDateTime AScheduledTime, TDateTime ADueTime,
                TDateTime ARemindTime, const QString &ARemindSoundFile, const QString &ARemindActions);
    // A row for every active user except AExcludeUserID (none excluded for
    // the null ID).
    void Insert(int AInfoTypeID, int AInfoID, int AExcludeUserID, const QString &AContent, const QString &APlace,
                bool AWholeDayFlag, TDateTime AScheduledTime, TDateTime ADueTime, TDateTime ARemindTime,
                const QString &ARemindSoundFile, const QString &ARemindActions);
    // A private record: the rows of other users than AUserID are deleted and
    // AUserID's row is rewritten (or made); a shared one: every active
    // user's row is rewritten (or made).
    void ReInsert(int AInfoTypeID, int AInfoID, bool AInfoIsPrivate, int AUserID, const QString &AContent,
                  const QString &APlace, bool AWholeDayFlag, TDateTime AScheduledTime, TDateTime ADueTime,
                  TDateTime ARemindTime, const QString &ARemindSoundFile, const QString &ARemindActions);
    // The texts of every user's row of the record; their times stay.
    void Update(int AInfoTypeID, int AInfoID, const QString &AContent, const QString &APlace,
                const QString &ARemindSoundFile, const QString &ARemindActions);
    // Every row of the record.
    void Delete(int AInfoTypeID, int AInfoID);
    // Every row of the record except AExcludeUserID's.
    void Delete(int AInfoTypeID, int AInfoID, int AExcludeUserID);

    // Registers the mapper for TReminder.
    static void Register();

private:
    struct TRowValues
    {
        QString Content;
        QString Place;
        bool WholeDayFlag = false;
        TDateTime ScheduledTime = NullDateTime;
        TDateTime DueTime = 0;
        TDateTime RemindTime = 0;
        QString RemindSoundFile;
        QString RemindActions;
    };

    void ResetIDs();
    // The logged-in user of the open file.
    static int LoginUserID();
    // The keys of the active users, in key order.
    QList<int> ActiveUserIDs();
    // The existing rows of the record: key by user.
    QHash<int, int> RowsByUser(int AInfoTypeID, int AInfoID);
    void InsertRow(int AInfoTypeID, int AInfoID, int AUserID, const TRowValues &AValues);
    void UpdateRow(int AReminderID, int AUserID, const TRowValues &AValues);
    void InsertForUsers(int AInfoTypeID, int AInfoID, int AExcludeUserID, const TRowValues &AValues);
    void DeleteRows(int AInfoTypeID, int AInfoID, int AExcludeUserID);

    int FLastInsertedID = NullID;
    int FLastUpdatedID = NullID;
    int FLastDeletedID = NullID;
};
