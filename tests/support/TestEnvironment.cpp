#include "tests/support/TestEnvironment.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStorageInfo>
#include <QtCore/QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> g_home;

void SetEnv(const char *AName, const QString &AValue)
{
    setenv(AName, QFile::encodeName(AValue).constData(), 1);
}

// Test files go to a memory file system where there is one, unless TMPDIR
// names a folder: the database engine writes its pages synchronously, which
// on a disk costs most of a database test's time. A small memory file system
// (containers often give /dev/shm 64 MB) is left alone: parallel test
// programs with their databases and the test server would fill it.
void UseMemoryTempFolder()
{
    if (!qEnvironmentVariableIsEmpty("TMPDIR"))
        return;
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    constexpr qint64 kLeastFreeBytes = qint64(2) * 1024 * 1024 * 1024;
    if (shm.isDir() && shm.isWritable()
        && QStorageInfo(shm.absoluteFilePath()).bytesAvailable() >= kLeastFreeBytes)
        SetEnv("TMPDIR", shm.absoluteFilePath());
}
} // namespace

void TTestEnvironment::Setup()
{
    UseMemoryTempFolder();
    g_home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qab-test-XXXXXX"));
    const QString home = g_home->path();
    for (const char *sub : {"config", "data", "cache", "state", "runtime", "Documents"})
        QDir(home).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetEnv("HOME", home);
    SetEnv("XDG_CONFIG_HOME", home + QStringLiteral("/config"));
    SetEnv("XDG_DATA_HOME", home + QStringLiteral("/data"));
    SetEnv("XDG_CACHE_HOME", home + QStringLiteral("/cache"));
    SetEnv("XDG_STATE_HOME", home + QStringLiteral("/state"));
    SetEnv("XDG_RUNTIME_DIR", home + QStringLiteral("/runtime"));
    SetEnv("XDG_DOCUMENTS_DIR", home + QStringLiteral("/Documents"));
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // No desktop session: nothing a test stores reaches the user's keyring.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

QString TTestEnvironment::HomeDir()
{
    return g_home ? g_home->path() : QString();
}

void TTestEnvironment::Cleanup()
{
    g_home.reset();
}
