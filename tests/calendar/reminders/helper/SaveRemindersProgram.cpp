// A second program for the tests of interrupted saves:
// "qab_save_reminders <file>" opens the data file as the program does, gives
// it three active users, makes a shared daily event that reminds, with two
// changed occurrences, writes "ready <event key>" on its standard output and
// then saves the event over and over, each time with a new subject and a new
// location of both changed occurrences, writing "saved" after each save,
// until it is killed.
#include "calendar/CalendarLayer.h"
#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "records/RecordsLayer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

TDateTime At(int AYear, int AMonth, int ADay, int AHour)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay) + AHour / 24.0;
}

int MakeEvent()
{
    TkwConnectionBase *conn = GetCurrConnection();
    conn->BeginTrans();
    for (int id : {2, 3})
        conn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_User (C_ID, C_Name, C_Active, C_Super, C_ReadOnly, "
                                             "C_CanEditFolder, C_CanEditLabelType, C_Rights, C_Level) VALUES "
                                             "(%1, 'USER%1', 1, 0, 0, 1, 1, 0, 0)")
                                  .arg(id));
    conn->CommitTrans();

    std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
    event->SetContent(QStringLiteral("Round 0"));
    event->SetStartTime(At(2024, 3, 4, 8));
    event->SetEndTime(At(2024, 3, 4, 9));
    event->SetRemindType(rtBeforeStartTime);
    event->SetRemindBeforeMinutes(30);
    event->SetRecurrencePattern(rpDaily);
    event->SetRecurrenceFrequency(1);
    event->SetRecurrenceRangeType(rrtNoEndDate);
    event->SetRecurrenceStartDate(At(2024, 3, 4, 0));
    event->Save();
    for (int day : {5, 6}) {
        TEventItem *item = event->EditSpecialItem(At(2024, 3, day, 8));
        item->SetPlace(QStringLiteral("Round 0"));
        item->SetUseOwnPlace(true);
    }
    event->Save();
    return event->GetKey();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
        return 2;
    }
    try {
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterCalendarLayer();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        TVxDBFileBase::Sole()->Open(QString::fromLocal8Bit(argv[1]), QString());

        const IDataSetSourcePtr found = GetCurrConnection()->ExecuteQuery(
            QStringLiteral("SELECT C_ID FROM T_Event WHERE C_Subject STARTING WITH 'Round '"), dstReader);
        const int key = found->Eof() ? MakeEvent() : found->Fields().Field(0)->AsInteger();
        std::printf("ready %d\n", key);
        std::fflush(stdout);

        const qint64 pid = QCoreApplication::applicationPid();
        for (int round = 1;; ++round) {
            const QString text = QStringLiteral("Round %1-%2").arg(pid).arg(round);
            std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>(key);
            event->SetContent(text);
            for (int day : {5, 6})
                event->EditSpecialItem(At(2024, 3, day, 8))->SetPlace(text);
            event->Save();
            std::printf("saved\n");
            std::fflush(stdout);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
