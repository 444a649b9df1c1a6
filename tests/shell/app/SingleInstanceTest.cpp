#include "shell/app/KwApplication.h"
#include "shell/app/UniqueAppInstance.h"
#include "tests/shell/app/ShellProcess.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtNetwork/QLocalSocket>

#include <gtest/gtest.h>

// The first instance is the test helper (a program of its own, linked with
// the program's code); the second is the real program.
TEST(SingleInstanceTest, ASecondStartBringsTheFirstForwardAndEnds)
{
    TShellProcess first(ShellTestHelper(), {QStringLiteral("first")});
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(first.WaitForLine(QStringLiteral("ready"))) << first.Lines().join('|').toStdString();

    TShellProcess second(ProgramFile());
    ASSERT_TRUE(second.Start());
    ASSERT_TRUE(second.WaitForEnd()) << "the second instance kept running";
    EXPECT_EQ(second.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.ExitCode(), 0);
    // It ended at the guard: no later step of the start ran.
    EXPECT_TRUE(second.Lines().isEmpty()) << second.Lines().join('|').toStdString();

    EXPECT_TRUE(first.WaitForLine(QStringLiteral("restore request")));
    EXPECT_TRUE(first.WaitForLine(QStringLiteral("restored"))) << first.Lines().join('|').toStdString();

    // "quit" closes the first instance the normal way: through its window.
    TShellProcess quitter(ShellTestHelper(), {QStringLiteral("second"), QStringLiteral("quit")});
    ASSERT_TRUE(quitter.Start());
    EXPECT_TRUE(quitter.WaitForLine(QStringLiteral("existed=1 show=0")));
    EXPECT_TRUE(first.WaitForLine(QStringLiteral("closing")));
    ASSERT_TRUE(first.WaitForEnd());
    EXPECT_EQ(first.ExitCode(), 0);

    // With the first gone, a start finds nobody and keeps the lock itself.
    TShellProcess alone(ShellTestHelper(), {QStringLiteral("second")});
    ASSERT_TRUE(alone.Start());
    EXPECT_TRUE(alone.WaitForLine(QStringLiteral("existed=0 show=1")));
    alone.WaitForEnd();
}

// A runtime folder too deep for the socket's full name (a local socket's
// address holds 107 bytes): the instances still meet, on a shorter path of the
// same user, and a second start brings the first forward.
TEST(SingleInstanceTest, ADeepRuntimeFolderStillLetsASecondStartReachTheFirst)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString deep = QString::fromLocal8Bit(runtime) + QLatin1Char('/') + QString(60, QLatin1Char('d'))
                         + QLatin1Char('/') + QString(60, QLatin1Char('e'));
    ASSERT_TRUE(QDir().mkpath(deep));
    QFile::setPermissions(deep, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(deep));
    struct TRestore {
        QByteArray Value;
        ~TRestore() { qputenv("XDG_RUNTIME_DIR", Value); }
    } restore{runtime};

    const QString socket = TUniqueAppInstance::ServerName(TUniqueAppInstance::UniqueAppStr());
    EXPECT_LE(QFile::encodeName(socket).size(), 107) << socket.toStdString();
    const QFileInfo folder(QFileInfo(socket).absolutePath());
    EXPECT_EQ(folder.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::ReadGroup
                                      | QFile::WriteGroup | QFile::ExeGroup),
              QFileDevice::Permissions());

    TShellProcess first(ShellTestHelper(), {QStringLiteral("first")});
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(first.WaitForLine(QStringLiteral("ready"))) << first.Lines().join('|').toStdString();
    TShellProcess second(ProgramFile());
    ASSERT_TRUE(second.Start());
    ASSERT_TRUE(second.WaitForEnd()) << "the second instance kept running";
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_TRUE(first.WaitForLine(QStringLiteral("restored"))) << first.Lines().join('|').toStdString();

    TShellProcess quitter(ShellTestHelper(), {QStringLiteral("second"), QStringLiteral("quit")});
    ASSERT_TRUE(quitter.Start());
    EXPECT_TRUE(quitter.WaitForLine(QStringLiteral("existed=1 show=0")));
    EXPECT_TRUE(first.WaitForLine(QStringLiteral("closing")));
    ASSERT_TRUE(first.WaitForEnd());
}

TEST(SingleInstanceTest, TheChannelAcceptsOnlyItsTwoCommands)
{
    ASSERT_FALSE(TUniqueAppInstance::Existed(TUniqueAppInstance::UniqueAppStr(), false, false));
    TUniqueAppInstance *guard = TUniqueAppInstance::Guard();
    ASSERT_NE(guard, nullptr);
    EXPECT_TRUE(guard->Holding());
    // The lock and the socket lie in the user's own runtime folder.
    const QFileInfo socket(TUniqueAppInstance::ServerName(TUniqueAppInstance::UniqueAppStr()));
    EXPECT_TRUE(socket.exists());
    EXPECT_EQ(socket.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFileDevice::Permissions());

    // Anything else is ignored: the instance stays as it is.
    QLocalSocket peer;
    peer.connectToServer(socket.filePath());
    ASSERT_TRUE(peer.waitForConnected(5000));
    peer.write("terminate\n");
    peer.waitForBytesWritten(1000);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(guard->Holding());

    // A start of this instance's own program sees the lock held.
    TShellProcess second(ShellTestHelper(), {QStringLiteral("second")});
    ASSERT_TRUE(second.Start());
    EXPECT_TRUE(second.WaitForLine(QStringLiteral("existed=1 show=0")));
    second.WaitForEnd();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    TUniqueAppInstance::FreeGuard();
    EXPECT_EQ(TUniqueAppInstance::Guard(), nullptr);
    TkwApplication::SetShowMainForm(true);
}
