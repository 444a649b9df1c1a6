#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <memory>

// A program of the tests run as a separate process with the tests'
// environment (their temporary home and runtime folders, offscreen), whose
// standard output is read line by line.
class TShellProcess
{
public:
    explicit TShellProcess(const QString &AProgram, const QStringList &AArguments = {})
    {
        FProcess.setProgram(AProgram);
        FProcess.setArguments(AArguments);
        FProcess.setProcessChannelMode(QProcess::SeparateChannels);
    }
    ~TShellProcess()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished(5000);
        }
    }

    // A variable of the process's environment (the tests' own, plus this).
    void SetEnvironmentValue(const QString &AName, const QString &AValue)
    {
        QProcessEnvironment environment = FProcess.processEnvironment();
        if (environment.isEmpty())
            environment = QProcessEnvironment::systemEnvironment();
        environment.insert(AName, AValue);
        FProcess.setProcessEnvironment(environment);
    }

    bool Start()
    {
        FProcess.start();
        return FProcess.waitForStarted(10000);
    }

    // Waits, handling the caller's events too, until a line of the output
    // equals ALine; false when the deadline passes first.
    bool WaitForLine(const QString &ALine, int AMilliseconds = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < AMilliseconds) {
            Collect();
            if (FLines.contains(ALine))
                return true;
            if (FProcess.state() == QProcess::NotRunning) {
                Collect();
                return FLines.contains(ALine);
            }
            FProcess.waitForReadyRead(50);
            QCoreApplication::processEvents();
        }
        return false;
    }

    // Waits, handling the caller's events too, until ACondition holds; false
    // when the process ends or the deadline passes first.
    template <typename TCondition>
    bool WaitFor(TCondition ACondition, int AMilliseconds = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < AMilliseconds) {
            if (ACondition())
                return true;
            if (FProcess.state() == QProcess::NotRunning)
                return ACondition();
            FProcess.waitForFinished(50);
            QCoreApplication::processEvents();
        }
        return ACondition();
    }

    // Sends SIGTERM.
    void Terminate() { FProcess.terminate(); }
    // Ends the process's standard input (programs that wait on it end).
    void CloseInput() { FProcess.closeWriteChannel(); }
    // Ends the process at once (SIGKILL).
    void Kill() { FProcess.kill(); }
    qint64 ProcessId() const { return FProcess.processId(); }

    // Waits for the process to end (handling the caller's events meanwhile);
    // false when it is still running at the deadline.
    bool WaitForEnd(int AMilliseconds = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (FProcess.state() != QProcess::NotRunning && timer.elapsed() < AMilliseconds) {
            FProcess.waitForFinished(50);
            QCoreApplication::processEvents();
        }
        Collect();
        return FProcess.state() == QProcess::NotRunning;
    }

    int ExitCode() const { return FProcess.exitCode(); }
    QProcess::ExitStatus ExitStatus() const { return FProcess.exitStatus(); }
    const QStringList &Lines()
    {
        Collect();
        return FLines;
    }
    QString ErrorOutput() { return QString::fromUtf8(FProcess.readAllStandardError()); }

private:
    void Collect()
    {
        FBuffer += QString::fromUtf8(FProcess.readAllStandardOutput());
        qsizetype end;
        while ((end = FBuffer.indexOf(QLatin1Char('\n'))) >= 0) {
            FLines << FBuffer.left(end).trimmed();
            FBuffer.remove(0, end + 1);
        }
    }

    QProcess FProcess;
    QString FBuffer;
    QStringList FLines;
};

#ifdef QAB_SHELL_TEST_HELPER
inline const QString &ShellTestHelper()
{
    static const QString path = QStringLiteral(QAB_SHELL_TEST_HELPER);
    return path;
}

inline const QString &ProgramFile()
{
    static const QString path = QStringLiteral(QAB_PROGRAM);
    return path;
}
#endif
