#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QSemaphore>
#include <QtCore/QString>
#include <QtCore/QThread>

#include <atomic>

class QTcpServer;

// A small HTTP server on 127.0.0.1 for the fetch tests, run on a thread of its
// own. Each path answers with fixed bytes, sent as they are (so an answer can
// be garbage, or stop in the middle); an unknown path answers 404. Every
// request is logged (its path, in the order of arrival), so a test can tell
// what a program asked for and what it left alone.
class TLoopbackHttpServer : public QThread
{
public:
    struct TAnswer
    {
        QByteArray Bytes;
        // Send only this many bytes of the answer, then keep the connection
        // open without a word until the server stops (-1: send all, then close).
        int StallAfter = -1;
        // After the bytes, this many more "x" made as the client takes them
        // (a body far longer than the server holds), then close.
        qint64 Filler = 0;
    };

    TLoopbackHttpServer();
    ~TLoopbackHttpServer() override;

    // May be called before or after Start; a later answer of a path replaces
    // the earlier one for the requests that follow.
    void SetAnswer(const QByteArray &APath, const TAnswer &AAnswer);
    // A 200 answer with this body (the common case).
    void SetPage(const QByteArray &APath, const QByteArray &ABody);
    void RemoveAnswer(const QByteArray &APath);
    // A complete HTTP/1.1 answer with the status line and the body.
    static QByteArray HttpAnswer(int AStatus, const QByteArray &AReason, const QByteArray &ABody);

    // Listens; false when no port could be had.
    bool Start();
    void Stop();
    QString Url(const QString &APath) const;
    // How many requests have arrived.
    int RequestCount() const { return FRequests.load(); }
    // The paths asked for, in order of arrival (the query included).
    QList<QByteArray> RequestLog() const;
    // How many requests asked for this path.
    int RequestsOf(const QByteArray &APath) const;
    void ClearRequestLog();
    // Polls until at least ACount requests have arrived, for at most
    // ADeadlineMs; true when they did.
    bool WaitForRequests(int ACount, int ADeadlineMs = 30000) const;

protected:
    void run() override;

private:
    TAnswer AnswerOf(const QByteArray &APath) const;
    void Log(const QByteArray &APath);

    mutable QMutex FLock;
    QHash<QByteArray, TAnswer> FAnswers;
    QList<QByteArray> FLog;
    QSemaphore FStarted;
    std::atomic<int> FPort{0};
    std::atomic<int> FRequests{0};
};
