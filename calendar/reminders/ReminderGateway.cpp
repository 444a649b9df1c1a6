#include "calendar/reminders/ReminderGateway.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"

int TReminderGateway::GetInfoReminderIDForAUser(int AInfoTypeID, int AInfoID, int AUserID)
{
    const IDataSetSourcePtr rows = GetCurrConnection()->ExecuteQuery(
        QStringLiteral("SELECT C_ID FROM V_Reminder_All WHERE C_InfoTypeID = ? AND C_InfoID = ? AND C_UserID = ?"),
        {AInfoTypeID, AInfoID, AUserID}, dstReader);
    return rows->Eof() ? NullID : rows->Fields().Field(0)->AsInteger();
}

IDataSetSourcePtr TReminderGateway::FindRemindsInRange(TDateTime ARemindMaxDateTime)
{
    TkwConnectionBase *conn = GetCurrConnection();
    QString sql = Format(QStringLiteral("SELECT * FROM %0:s WHERE C_RemindTime <= %1:s"),
                         {QStringLiteral("V_Reminder"), conn->DateTimeToSQL(ARemindMaxDateTime)});
    // The view keeps the logged-in user's rows already; naming the user too
    // lets the engine read them through the index by user and remind time
    // instead of reading every user's rows.
    if (const TVxDBFileBase *file = TVxDBFileBase::Sole(false); file && file->Active())
        sql += Format(QStringLiteral(" AND C_UserID = %d"), {file->UserID()});
    return conn->ExecuteQuery(sql, dstOffline);
}
