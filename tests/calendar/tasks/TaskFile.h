#pragma once

#include "calendar/tasks/Task.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "tests/calendar/eventtask/EventTaskFile.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

// The suite's data file with the calendar layer, and the helpers of the
// task tests: dates, new tasks, reading tasks back and counting rows.
class TaskFileTest : public EventTaskFileTest
{
protected:
    static TDateTime At(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0)
    {
        return TDateTimeConv::EncodeDate(AYear, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMinute, 0, 0);
    }

    // A new task with a subject of its own, so that its rows can be found.
    static std::unique_ptr<TTask> NewTask(const QString &ASubject)
    {
        std::unique_ptr<TTask> task = TDomainObject::New<TTask>();
        task->SetContent(ASubject);
        return task;
    }

    // The stored task of that key, read afresh.
    static std::unique_ptr<TTask> Stored(int AKey) { return TDomainObject::New<TTask>(AKey); }

    static TkwConnectionBase *Conn() { return TVxDBFileBase::Sole()->Conn(); }

    // The first column of the first row; an invalid value when there is none.
    static QVariant Scalar(const QString &ASQL)
    {
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(ASQL, dstReader);
        return rows->Eof() ? QVariant() : QVariant(rows->Fields().Field(0)->Value());
    }

    static int TaskRows(const QString &ASubject)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Task WHERE C_Subject = %1").arg(Conn()->StrToSQL(ASubject)))
            .toInt();
    }

    // The completed copies a regular task left.
    static int CopiesOf(int ATaskKey)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Task WHERE C_RegularTaskID = %1").arg(ATaskKey)).toInt();
    }

    // The key of the one completed copy of a regular task; the null ID without one.
    static int CopyOf(int ATaskKey)
    {
        const QVariant key =
            Scalar(QStringLiteral("SELECT MAX(C_ID) FROM T_Task WHERE C_RegularTaskID = %1").arg(ATaskKey));
        return key.isNull() || !key.isValid() ? NullID : key.toInt();
    }
};
