#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>

#include <atomic>

class QTcpServer;

// A small HTTP server on 127.0.0.1 for the fetch tests, run on a thread of its
// own. Each path answers with fixed bytes, sent as they are (so an answer can
// be garbage, or stop in the middle); an unknown path answers 404.
class TLoopbackHttpServer : public QThread
{
public:
    struct TAnswer
    {
        QByteArray Bytes;
        // Send only this many bytes of the answer, then keep the connection
        // open without a word until the server stops (-1: send all, then close).
        int StallAfter = -1;
    };

    TLoopbackHttpServer();
    ~TLoopbackHttpServer() override;

    // Set before Start.
    void SetAnswer(const QByteArray &APath, const TAnswer &AAnswer);
    // A complete HTTP/1.1 answer with the status line and the body.
    static QByteArray HttpAnswer(int AStatus, const QByteArray &AReason, const QByteArray &ABody);

    // Listens; false when no port could be had.
    bool Start();
    void Stop();
    QString Url(const QString &APath) const;
    // How many requests have arrived.
    int RequestCount() const { return FRequests.load(); }

protected:
    void run() override;

private:
    QHash<QByteArray, TAnswer> FAnswers;
    QSemaphore FStarted;
    std::atomic<int> FPort{0};
    std::atomic<int> FRequests{0};
};
