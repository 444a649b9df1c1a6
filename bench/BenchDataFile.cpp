/*
 * Gives the benchmarks the program's own data-file setup. TDataFileLayers registers the data-file
 * layer, the records layer, a one-entry calendar list and the Firebird data-file class for as long
 * as it lives, and undoes them in its destructor. While it lives, Conn and ExecCommitted reach the
 * sole data file's connection. The other helpers move settings folders into the bench folder,
 * handle pending events and build each contact's texts.
 */
#include "bench/BenchDataFile.h"

#include "datafile/services/CalendarServices.h"
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "records/RecordsLayer.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>

namespace FirebirdBench {

// The texts repeat in cycles, so names and companies recur while e-mail and phones stay unique:
// index 901 gives First1, Lastname-1 and Company number 1 Ltd. An index divisible by 3 gets
// München, any other gets Oslo.
QHash<QString, QString> ContactTexts(int AIndex)
{
    return {
        {QStringLiteral("C_FirstName"), QStringLiteral("First%1").arg(AIndex % 300)},
        {QStringLiteral("C_LastName"), QStringLiteral("Lastname-%1").arg(AIndex % 900)},
        {QStringLiteral("C_FullName"), QStringLiteral("First%1 Lastname-%2").arg(AIndex % 300).arg(AIndex % 900)},
        {QStringLiteral("C_Company"), QStringLiteral("Company number %1 Ltd").arg(AIndex % 50)},
        {QStringLiteral("C_Email"), QStringLiteral("person%1@example.org").arg(AIndex)},
        {QStringLiteral("C_BusinessCity"), AIndex % 3 ? QStringLiteral("Oslo") : QStringLiteral("München")},
        {QStringLiteral("C_BusinessPhone"), QStringLiteral("+47 555 %1").arg(10000 + AIndex)},
        {QStringLiteral("C_Mobile"), QStringLiteral("+47 900 %1").arg(10000 + AIndex)},
    };
}

void KeepSettingsIn(const QString &ABase)
{
    const QString home = ABase + QStringLiteral("/home");
    QDir().mkpath(home);
    // From here on, anything that finds its settings through HOME or the XDG variables lands under
    // ABase/home rather than in the user's own folders.
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/data")));
}

void ProcessEventsUntilIdle()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    // processEvents returns false once a round handled nothing, which ends the loop. The 50-round
    // cap stops events that keep posting new ones, and without a dispatcher nothing runs.
    for (int round = 0; dispatcher && round < 50 && dispatcher->processEvents(QEventLoop::AllEvents); ++round) {
    }
}

TDataFileLayers::TDataFileLayers()
{
    RegisterDataFileLayer();
    RegisterRecordsLayer();
    TCalendarServices::Register([] {
        return QList<TCalendarInfo>{
            {QUuid::fromString(QStringLiteral("{18BDB340-2564-4BF5-8C92-B18201693949}")), QStringLiteral("Gregorian"),
             true}};
    });
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
}

TDataFileLayers::~TDataFileLayers()
{
    // The sole file is freed before the records layer is unregistered, the reverse of the
    // constructor's order. The empty calendar list and the empty connection provider drop what the
    // constructor and the caller installed.
    TVxDBFileBase::FreeSole();
    UnregisterRecordsLayer();
    TCalendarServices::Register({});
    SetCurrConnectionProvider({});
}

TkwConnectionBase *Conn()
{
    // Goes through the sole data file, so it is meant for after a file has been created or opened
    // on it, as main does with New.
    return TVxDBFileBase::Sole()->Conn();
}

void ExecCommitted(const QString &ASQL)
{
    Conn()->BeginTrans();
    Conn()->ExecuteNonQuery(ASQL);
    Conn()->CommitTrans();
}

} // namespace FirebirdBench
