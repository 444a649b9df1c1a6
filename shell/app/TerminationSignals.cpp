/*
 * Turns three termination signals into calls on the main thread through a pipe. The handler writes
 * one byte per signal to the pipe's non-blocking write end. A QSocketNotifier on the read end
 * wakes the event loop, and ReadSignals drains the pipe and calls the given handler once per byte.
 * The pipe and the replaced dispositions are globals, because a signal handler cannot reach an
 * object. The constructor undoes a partial install, and the destructor restores a disposition only
 * where this handler is still the one installed.
 */
#include "shell/app/TerminationSignals.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcTerminationSignals, "qab.shell.signals")

// The pipe of the one installed object: [0] read by the main thread, [1]
// written by the signal handler.
int g_termSignalPipe[2] = {-1, -1};
// The dispositions replaced by the constructor, indexed like Signals(): one entry for each of its
// three signals.
struct sigaction g_termSignalPrevious[3];

// Runs in signal context, so it calls only write() and touches errno, which it saves and restores
// so the interrupted code sees its own value.
void WriteTermSignalNumber(int ASignal)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(ASignal);
    if (g_termSignalPipe[1] >= 0) {
        // A full pipe already holds a request; nothing is lost by dropping this one.
        [[maybe_unused]] const ssize_t written = ::write(g_termSignalPipe[1], &number, 1);
    }
    errno = savedErrno;
}

bool MakeTermSignalPipe()
{
    // O_NONBLOCK keeps the handler from blocking on a full pipe and ends the read loop once the
    // pipe is empty; O_CLOEXEC keeps the descriptors out of started programs.
    if (::pipe2(g_termSignalPipe, O_CLOEXEC | O_NONBLOCK) == 0)
        return true;
    g_termSignalPipe[0] = g_termSignalPipe[1] = -1;
    return false;
}

void CloseTermSignalPipe()
{
    for (int &fd : g_termSignalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace

TTerminationSignals::TTerminationSignals(THandler AHandler, QObject *AParent)
    : QObject(AParent), FHandler(std::move(AHandler))
{
    // A pipe already open means another object owns the one global pipe; this one stays
    // uninstalled and its handler is never called.
    if (g_termSignalPipe[0] >= 0) {
        qCWarning(lcTerminationSignals) << "termination signals are already handled by another object";
        return;
    }
    if (!MakeTermSignalPipe()) {
        qCWarning(lcTerminationSignals) << "no pipe for the termination signals:" << strerror(errno);
        return;
    }
    FNotifier = std::make_unique<QSocketNotifier>(g_termSignalPipe[0], QSocketNotifier::Read);
    connect(FNotifier.get(), &QSocketNotifier::activated, this, [this] { ReadSignals(); });

    struct sigaction action = {};
    action.sa_handler = WriteTermSignalNumber;
    sigemptyset(&action.sa_mask);
    // SA_RESTART: system calls the signal interrupts resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    const QList<int> signalList = Signals();
    for (int i = 0; i < signalList.size(); ++i) {
        // When one signal fails, those set before it get their previous handling back. For
        // example, a failure on SIGHUP (i = 2) restores SIGTERM and SIGINT, closes the pipe and
        // leaves FInstalled false.
        if (::sigaction(signalList[i], &action, &g_termSignalPrevious[i]) != 0) {
            qCWarning(lcTerminationSignals) << "signal" << signalList[i] << "keeps its handling:" << strerror(errno);
            for (int j = 0; j < i; ++j)
                ::sigaction(signalList[j], &g_termSignalPrevious[j], nullptr);
            FNotifier.reset();
            CloseTermSignalPipe();
            return;
        }
    }
    FInstalled = true;
}

TTerminationSignals::~TTerminationSignals()
{
    if (!FInstalled)
        return;
    const QList<int> signalList = Signals();
    struct sigaction current = {};
    for (int i = 0; i < signalList.size(); ++i) {
        // Another handler may have been put on top of ours (the database
        // engine's, which calls ours in turn): that one stays.
        if (::sigaction(signalList[i], nullptr, &current) == 0 && current.sa_handler == WriteTermSignalNumber)
            ::sigaction(signalList[i], &g_termSignalPrevious[i], nullptr);
    }
    // The notifier goes before the descriptors are closed, so it never watches a closed
    // descriptor.
    FNotifier.reset();
    CloseTermSignalPipe();
}

QList<int> TTerminationSignals::Signals()
{
    return {SIGTERM, SIGINT, SIGHUP};
}

void TTerminationSignals::ReadSignals()
{
    unsigned char numbers[16];
    ssize_t count;
    // Reads until read() returns 0 or fails (it fails with EAGAIN once the non-blocking pipe is
    // empty). Every byte is one signal, so two SIGTERMs call the handler twice.
    while ((count = ::read(g_termSignalPipe[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            if (FHandler)
                FHandler(numbers[i]);
        }
    }
}
