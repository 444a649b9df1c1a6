#include "calendar/reminders/ReminderGateway.h"

#include "persistence/CurrConnection.h"
#include "persistence/KwConnectionBase.h"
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
    return conn->ExecuteQuery(Format(QStringLiteral("SELECT * FROM %0:s WHERE C_RemindTime <= %1:s"),
                                     {QStringLiteral("V_Reminder"), conn->DateTimeToSQL(ARemindMaxDateTime)}),
                              dstOffline);
}
