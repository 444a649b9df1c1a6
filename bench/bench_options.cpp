// Measures reading options through an INI file on disk (TIniFile, as the
// options store reads them) against reading the same values from memory (a
// QString in a QHash). The options file is a settled one of a realistic size;
// each round reads every one of its keys once. Prints both times per read and
// their ratio.

#include "platform/ini/IniFile.h"
#include "platform/ini/IniFileStamp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSections = 12;
constexpr int kKeysPerSection = 15;
constexpr int kRounds = 2000;
constexpr int kRepeats = 5;

struct TKey
{
    QString Section;
    QString Key;
};

QString KeyName(int ASection, int AKey)
{
    return QStringLiteral("Option%1Of%2").arg(AKey).arg(ASection);
}

QString ValueOf(int ASection, int AKey)
{
    return QString::number(ASection * 1000 + AKey);
}

qint64 g_sink = 0;

// The best of kRepeats runs of kRounds reads of every key, in nanoseconds per read.
template<typename TRead>
double PerRead(const QList<TKey> &AKeys, TRead ARead)
{
    double best = 1e30;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        QElapsedTimer timer;
        timer.start();
        for (int round = 0; round < kRounds; ++round)
            for (const TKey &key : AKeys)
                g_sink += ARead(key).size();
        best = std::min(best, double(timer.nsecsElapsed()) / (double(kRounds) * AKeys.size()));
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("options.ini"));
    QByteArray text;
    QList<TKey> keys;
    QHash<QString, QString> memory;
    for (int s = 0; s < kSections; ++s) {
        const QString section = QStringLiteral("Section%1").arg(s);
        text += "[" + section.toUtf8() + "]\n";
        for (int k = 0; k < kKeysPerSection; ++k) {
            text += KeyName(s, k).toUtf8() + "=" + ValueOf(s, k).toUtf8() + "\n";
            keys.append(TKey{section, KeyName(s, k)});
            memory.insert(section + QLatin1Char('/') + KeyName(s, k), ValueOf(s, k));
        }
        text += "\n";
    }
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
        return 2;
    out.close();
    // An options file is read long after it was written; a file written this
    // instant is read again on every access until its stamp can tell a change.
    std::printf("waiting for the new options file to settle (%lld s)...\n",
                static_cast<long long>(TIniFileStamp::kSettleSeconds));
    while (!TIniFileStamp::Take(file).Settled())
        QThread::msleep(100);

    TIniFile ini(file);
    const double onDisk = PerRead(keys, [&ini](const TKey &AKey) {
        return ini.ReadString(AKey.Section, AKey.Key, QString());
    });
    const double inMemory = PerRead(keys, [&memory](const TKey &AKey) {
        return memory.value(AKey.Section + QLatin1Char('/') + AKey.Key);
    });
    std::printf("options file of %d keys (%lld bytes)\n", int(keys.size()), static_cast<long long>(text.size()));
    std::printf("TIniFile::ReadString     %10.1f ns/read\n", onDisk);
    std::printf("QHash of QString         %10.1f ns/read\n", inMemory);
    std::printf("ratio                    %10.1fx\n", onDisk / inMemory);
    return g_sink == 0 ? 1 : 0;
}
