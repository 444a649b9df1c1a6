#pragma once

#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>

// A private X server (Xvfb) for the tests that need a real display: it picks
// a free display number itself and says which.
class TXvfbServer
{
public:
    TXvfbServer() = default;
    ~TXvfbServer() { Kill(); }
    TXvfbServer(const TXvfbServer &) = delete;
    TXvfbServer &operator=(const TXvfbServer &) = delete;

    static bool Available() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

    // Starts the server; false when it did not come up.
    bool Start(const QString &AScreen = QStringLiteral("1280x1024x24"))
    {
        FProcess.setProgram(QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
        FProcess.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), AScreen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        FProcess.setProcessChannelMode(QProcess::SeparateChannels);
        FProcess.start();
        if (!FProcess.waitForStarted(10000))
            return false;
        QByteArray output;
        QDeadlineTimer deadline(30000);
        while (!output.contains('\n') && !deadline.hasExpired() && FProcess.state() == QProcess::Running) {
            FProcess.waitForReadyRead(100);
            output += FProcess.readAllStandardOutput();
        }
        bool ok = false;
        const int number = output.trimmed().toInt(&ok);
        if (!ok)
            return false;
        FDisplay = QStringLiteral(":") + QString::number(number);
        return true;
    }

    // The display name for DISPLAY (":<n>").
    const QString &Display() const { return FDisplay; }

    // The server ends at once, as when it crashes or its session is gone.
    void Kill()
    {
        if (FProcess.state() == QProcess::NotRunning)
            return;
        FProcess.kill();
        FProcess.waitForFinished(10000);
    }

private:
    QProcess FProcess;
    QString FDisplay;
};
