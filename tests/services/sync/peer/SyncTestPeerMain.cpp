// The other device of the cross-process exchanges.
//
//   sync_test_peer --file <data file> --password <text>
//                  --ports <first>:<count> [--discover <address>]...
//                  [--ask <GUID of the other device's file>] [--reject]
//                  [--break <sent|arriving|received|applying>:<hint> [--by-exit|--by-freeze]]
//                  [--silence <ms>]
//
// Opens the data file, listens on the first free port of the range and
// writes its state lines on standard output: "listening <port> <profile>",
// "paired <code>", "asked by <name>", "agreed", "rejected", "requested",
// "agreed by the other", "status <text>", "ignored <hint>", "busy",
// "dropping", "exiting", then "done <rows not applied>", "failed <message>",
// "refused", "refused password" or "cancelled", and "closed" once the file
// is closed. It ends when its standard input ends (or, with --by-exit, at
// once where the exchange breaks, without closing anything; with
// --by-freeze it stops there, "freezing", until it is killed).
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "platform/core/Exception.h"
#include "records/RecordsLayer.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/services/sync/peer/SyncTestPeer.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QSocketNotifier>
#include <QtWidgets/QApplication>

#include <unistd.h>

namespace {
bool ParseBreak(const QString &AText, TSyncTestPeer::TOptions &AOptions)
{
    const qsizetype colon = AText.indexOf(u':');
    if (colon <= 0)
        return false;
    const QString when = AText.left(colon);
    AOptions.BreakHint = AText.mid(colon + 1);
    if (when == QStringLiteral("sent"))
        AOptions.BreakWhen = TFaultyPeerChannel::TWhen::AfterSent;
    else if (when == QStringLiteral("arriving"))
        AOptions.BreakWhen = TFaultyPeerChannel::TWhen::OnArrival;
    else if (when == QStringLiteral("received"))
        AOptions.BreakWhen = TFaultyPeerChannel::TWhen::AfterReceived;
    else if (when == QStringLiteral("applying"))
        AOptions.BreakWhen = TFaultyPeerChannel::TWhen::WhileApplying;
    else
        return false;
    return !AOptions.BreakHint.isEmpty();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("file"), QStringLiteral("data file"), QStringLiteral("path")},
                       {QStringLiteral("password"), QStringLiteral("file password"), QStringLiteral("text")},
                       {QStringLiteral("ports"), QStringLiteral("port range"), QStringLiteral("first:count")},
                       {QStringLiteral("discover"), QStringLiteral("discovery target"), QStringLiteral("address")},
                       {QStringLiteral("ask"), QStringLiteral("ask the device of this file"), QStringLiteral("GUID")},
                       {QStringLiteral("reject"), QStringLiteral("refuse requests")},
                       {QStringLiteral("break"), QStringLiteral("break the exchange"), QStringLiteral("when:hint")},
                       {QStringLiteral("by-exit"), QStringLiteral("break by ending the process")},
                       {QStringLiteral("by-freeze"), QStringLiteral("break by stopping the process")},
                       {QStringLiteral("silence"), QStringLiteral("silence timeout"), QStringLiteral("ms")}});
    parser.process(app);

    TSyncTestPeer::TOptions options;
    const QStringList ports = parser.value(QStringLiteral("ports")).split(u':');
    if (ports.size() == 2) {
        options.FirstPort = static_cast<quint16>(ports[0].toUInt());
        options.PortCount = ports[1].toInt();
    }
    for (const QString &address : parser.values(QStringLiteral("discover")))
        options.DiscoveryAddresses.append(QHostAddress(address));
    options.AskGUID = parser.value(QStringLiteral("ask"));
    options.Reject = parser.isSet(QStringLiteral("reject"));
    options.SilenceTimeout = parser.value(QStringLiteral("silence")).toInt();
    if (parser.isSet(QStringLiteral("by-exit")))
        options.BreakBy = TSyncTestPeer::TOptions::TBreakBy::Exit;
    else if (parser.isSet(QStringLiteral("by-freeze")))
        options.BreakBy = TSyncTestPeer::TOptions::TBreakBy::Freeze;
    if (parser.isSet(QStringLiteral("break")) && !ParseBreak(parser.value(QStringLiteral("break")), options)) {
        TSyncTestPeer::Report(QStringLiteral("error bad --break"));
        return 2;
    }

    RegisterDataFileLayer();
    RegisterRecordsLayer();
    RegisterEvents();
    RegisterTasks();
    RegisterTestCalendars();
    TVxDBFileBase::InstallCurrConnectionProvider();
    try {
        TVxDBFileBase::Sole()->Open(parser.value(QStringLiteral("file")), parser.value(QStringLiteral("password")));
    } catch (const Exception &e) {
        TSyncTestPeer::Report(QStringLiteral("error ") + e.Message());
        return 3;
    }

    int result = 0;
    {
        TSyncTestPeer peer(options);
        if (!peer.Start())
            return 4;
        // The test ends the peer by closing its standard input.
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
            char buffer[256];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
                input.setEnabled(false);
                QCoreApplication::quit();
            }
        });
        result = app.exec();
    }
    if (TVxDBFileBase::Sole()->Active())
        TVxDBFileBase::Sole()->Close(nullptr, false, false);
    TVxDBFileBase::FreeSole();
    return result;
}
