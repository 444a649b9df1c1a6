/*
 * Checks that a TIniFile on disk and a TMemIniFile in memory lose no write when four threads
 * interleave writes, reads and section listings on one shared object. It also checks that the
 * caller can hold the mutex returned by Lock() around a read-modify-write. WriteFromThreads joins
 * every thread before ExpectEveryKey reads each section back, so the checks see only the final
 * state.
 */
#include "platform/ini/IniFile.h"
#include "platform/ini/MemIniFile.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Four threads write their own keys into one INI object and read them back
// while the others write.
void WriteFromThreads(TCustomIniFile &AIni, int AKeysPerThread)
{
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back(QThread::create([&AIni, t, AKeysPerThread] {
            const QString section = QStringLiteral("Thread%1").arg(t);
            for (int k = 0; k < AKeysPerThread; ++k) {
                AIni.WriteInteger(section, QStringLiteral("Key%1").arg(k), k);
                // Reads key k/2, which this thread wrote earlier, while the other threads write;
                // at k=7 it reads Key3. The value is not checked, since the point is only that a
                // concurrent read runs.
                AIni.ReadInteger(section, QStringLiteral("Key%1").arg(k / 2), -1);
                AIni.ReadSections();
            }
        }));
        threads.back()->start();
    }
    for (auto &thread : threads)
        thread->wait();
}

void ExpectEveryKey(TCustomIniFile &AIni, int AKeysPerThread)
{
    for (int t = 0; t < 4; ++t) {
        const QString section = QStringLiteral("Thread%1").arg(t);
        EXPECT_EQ(AIni.ReadSection(section).size(), AKeysPerThread) << section.toStdString();
        for (int k = 0; k < AKeysPerThread; ++k)
            EXPECT_EQ(AIni.ReadInteger(section, QStringLiteral("Key%1").arg(k), -1), k);
    }
}

} // namespace

TEST(IniLock, ThreadsSharingAnIniFileOnDiskLoseNoWrite)
{
    QTemporaryDir dir;
    TIniFile ini(dir.filePath(QStringLiteral("shared.ini")));
    WriteFromThreads(ini, 40);
    ExpectEveryKey(ini, 40);
}

TEST(IniLock, ThreadsSharingAnIniFileInMemoryLoseNoWrite)
{
    TMemIniFile ini;
    WriteFromThreads(ini, 500);
    ExpectEveryKey(ini, 500);
}

TEST(IniLock, TheLockCanBeHeldAroundAReadAndAWrite)
{
    TMemIniFile ini;
    // This passes only if ReadInteger and WriteInteger do not block on a mutex the calling thread
    // already holds.
    const QMutexLocker lock(&ini.Lock());
    ini.WriteInteger(QStringLiteral("S"), QStringLiteral("K"), ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), 0) + 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), 0), 1);
}
