// Measures the reminder scanner's rebuild of its ten-day window over a new
// data file of the current format with 100,000 reminder rows (five users in
// turn, remind times spread from a month back to two years ahead):
//  - the scanner's way: a tick after the window has passed, which reads the
//    logged-in user's rows of the window into its row set (TReminder objects
//    over an in-memory data set) and tells a listener the due ones;
//  - against the raw select of the same rows through the connection, each
//    row's key and remind time read and the due ones counted.
// Target: at most 1.5x. Best of 5 each; both sides must find the same rows
// and the same due ones. Exits with 1 when the ratio misses its target.
// QAB_BENCH_ROWS sets another number of rows.

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "calendar/CalendarLayer.h"
#include "calendar/ReminderManager.h"
#include "calendar/reminders/ReminderDataSet.h"
#include "calendar/reminders/ReminderManagerListener.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace FirebirdBench;

namespace {

constexpr double kTarget = 1.5;
constexpr int kBestOf = 5;
constexpr int kUsers = 5;
constexpr double kSecond = 1.0 / 86400;

TDateTime BaseNow()
{
    return TDateTimeConv::EncodeDate(2026, 3, 2) + 0.5;
}

// Counts the reminders a pass adds.
class TCountingListener : public IReminderManagerListener
{
public:
    void BeginProcessReminding() override {}
    void EndProcessReminding() override {}
    void AddReminding(TReminder *) override { ++Added; }
    void RemoveReminding(TReminder *) override {}
    void UpdateReminding(TReminder *) override {}
    void ClearAllReminding() override { Added = 0; }

    int Added = 0;
};

void FillReminders(int ARows)
{
    TkwConnectionBase *c = Conn();
    c->BeginTrans();
    for (int id = 2; id <= kUsers; ++id)
        c->ExecuteNonQuery(QStringLiteral("INSERT INTO T_User (C_ID, C_Name, C_Active, C_Super, C_ReadOnly, "
                                          "C_CanEditFolder, C_CanEditLabelType, C_Rights, C_Level) VALUES "
                                          "(%1, 'USER%1', 1, 0, 0, 1, 1, 0, 0)")
                               .arg(id));
    const TDateTime first = BaseNow() - 30;
    for (int i = 0; i < ARows; ++i) {
        const int id = i + 1;
        const TDateTime remind = first + double((i * 7919) % (760 * 96)) / 96;
        c->ExecuteNonQuery(
            QStringLiteral("INSERT INTO T_Reminder (C_ID, C_CreationTime, C_LastModificationTime, C_GUID, C_SyncFlag, "
                           "C_UserID, C_InfoTypeID, C_InfoID, C_Subject, C_Location, C_AllDayFlag, C_ScheduledTime, "
                           "C_DueTime, C_RemindTime, C_RemindSound, C_RemindActions) VALUES (") +
            QStringList{c->IntToSQL(id), c->DateTimeToSQL(first), c->DateTimeToSQL(first),
                        c->StrToSQL(QUuid::createUuid().toString().toUpper()), c->IntToSQL(0),
                        c->IntToSQL(1 + i % kUsers), c->IntToSQL(i % 4 == 0 ? 3 : 2), c->IntToSQL(1 + i / kUsers),
                        c->StrToSQL(QStringLiteral("Reminder %1").arg(id)),
                        c->StrToSQL(QStringLiteral("Room %1").arg(i % 20)), c->BoolToSQL(i % 3 == 0),
                        i % 2 == 0 ? QStringLiteral("NULL") : c->DateTimeToSQL(remind + 0.25),
                        c->DateTimeToSQL(remind + 0.25), c->DateTimeToSQL(remind),
                        c->StrToSQL(QStringLiteral("Alarm.wav")), QStringLiteral("NULL")}
                .join(u',') +
            u')');
    }
    c->ExecuteNonQuery(QStringLiteral("SET GENERATOR G_Reminder_ID TO %1").arg(ARows));
    c->CommitTrans();
}

double BestOf(const std::function<void()> &AWork)
{
    double best = 1e300;
    for (int run = 0; run < kBestOf; ++run) {
        QElapsedTimer timer;
        timer.start();
        AWork();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

// The raw select of the window's rows at ANow: rows read, due ones counted.
int RawSelect(TDateTime ANow, int &ADue)
{
    TkwConnectionBase *c = Conn();
    const IDataSetSourcePtr rows = c->ExecuteQuery(
        QStringLiteral("SELECT * FROM V_Reminder WHERE C_RemindTime <= %1").arg(c->DateTimeToSQL(ANow + 10)),
        dstReader);
    const TFields &fields = rows->Fields();
    const TField *key = fields.FindField(u"C_ID");
    const TField *remind = fields.FindField(u"C_RemindTime");
    int count = 0;
    qint64 keys = 0;
    ADue = 0;
    for (; !rows->Eof(); rows->Next()) {
        ++count;
        keys += key->AsInteger();
        if (remind->AsDateTime() <= ANow - 10 * kSecond)
            ++ADue;
    }
    return keys > 0 ? count : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBenchFolder folder;
    KeepSettingsIn(QFileInfo(folder.DatabaseName()).path());
    TDataFileLayers layers;
    RegisterCalendarLayer();
    TVxDBFileBase::InstallCurrConnectionProvider();
    TVxDBFileBase::Sole()->New(folder.DatabaseName(), QString());
    const int rowCount = qEnvironmentVariableIsSet("QAB_BENCH_ROWS") ? qEnvironmentVariableIntValue("QAB_BENCH_ROWS")
                                                                      : 100000;
    QElapsedTimer filling;
    filling.start();
    FillReminders(rowCount);
    std::printf("%d reminder rows written in %.1f s\n", rowCount, double(filling.elapsed()) / 1000);

    // Each tick lies before the window the last one made, so each rebuilds.
    TDateTime now = BaseNow();
    TReminderManager::SetClock([&now] { return now; });
    TReminderManager *manager = TReminderManager::Sole();
    TCountingListener listener;
    TReminderManager::RegisterListener(&listener);
    manager->SetActive(true);
    const auto rebuild = [&now, manager] {
        now -= kSecond;
        manager->Tick();
    };

    rebuild();
    const int managerRows = manager->ReminderDataSet() ? manager->ReminderDataSet()->RowCount() : 0;
    const int managerDue = listener.Added;
    int rawDue = 0;
    const int rawRows = RawSelect(now, rawDue);
    if (managerRows != rawRows || managerDue != rawDue || rawRows == 0) {
        std::printf("the two sides disagree: %d and %d rows, %d and %d due\n", managerRows, rawRows, managerDue,
                    rawDue);
        return 1;
    }

    const double managerMs = BestOf(rebuild);
    const double rawMs = BestOf([&now, &rawDue] { RawSelect(now, rawDue); });
    const double ratio = managerMs / rawMs;
    const bool met = ratio <= kTarget;
    std::printf("ten-day window over %d rows: %d rows of the logged-in user, %d due\n", rowCount, rawRows, rawDue);
    std::printf("%-44s %10.1f ms\n", "window rebuilt by the reminder scanner", managerMs);
    std::printf("%-44s %10.1f ms\n", "raw select of the same rows", rawMs);
    std::printf("ratio %.2f (target at most %.1fx): %s\n", ratio, kTarget, met ? "met" : "MISSED");
    TReminderManager::UnregisterListener(&listener);
    TReminderManager::SetClock({});
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    UnregisterCalendarLayer();
    return met ? 0 : 1;
}
