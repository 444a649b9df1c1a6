// The time of reading a quoted value of many doubled quotes through the
// import's file reader: one record of `"` + `""` x N + `"`, read and its
// value taken, at 1 million and 8 million pairs (2 and 16 MB, inside the
// record limit). Its cost should grow with the value's length: the figure is
// the time at 8 million pairs divided by the time at 1 million, 8 when linear.
// Target: at most 12. For reference, a quoted value of the same length
// without doubled quotes is read as well. Exits with 1 when the target is
// missed.

#include "tools/import/CSVFileReader.h"

#include "platform/core/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kTarget = 12.0;
constexpr qsizetype kSmallPairs = 1000000;
constexpr qsizetype kLargePairs = 8000000;
constexpr int kRounds = 3;

QString WriteFile(const QTemporaryDir &ADir, const char *AName, char AFill, qsizetype APairs)
{
    const QString path = ADir.filePath(QString::fromLatin1(AName));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return path;
    file.write("Notes\r\n\"");
    file.write(QByteArray(2 * APairs, AFill));
    file.write("\"\r\n");
    return path;
}

// The best of a few reads of the file and its one value, in milliseconds;
// negative when the reader refused it.
double ReadMs(const QString &APath, qsizetype AExpectedLength)
{
    double best = -1;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        try {
            TCSVFileReader reader(APath);
            const QString value = reader.GetFieldValue(0).toString();
            if (value.size() != AExpectedLength) {
                std::printf("  unexpected value length %lld\n", static_cast<long long>(value.size()));
                return -1;
            }
        } catch (const Exception &AError) {
            std::printf("  refused: %s\n", qPrintable(AError.Message()));
            return -1;
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    const double small = ReadMs(WriteFile(dir, "small.csv", '"', kSmallPairs), kSmallPairs);
    const double large = ReadMs(WriteFile(dir, "large.csv", '"', kLargePairs), kLargePairs);
    const double plain = ReadMs(WriteFile(dir, "plain.csv", 'x', kLargePairs), 2 * kLargePairs);
    if (small <= 0 || large <= 0 || plain <= 0)
        return 1;
    std::printf("doubled quotes: %.1f ms at %lld pairs, %.1f ms at %lld pairs\n", small,
                static_cast<long long>(kSmallPairs), large, static_cast<long long>(kLargePairs));
    std::printf("plain quoted value of %lld bytes: %.1f ms\n", static_cast<long long>(2 * kLargePairs), plain);
    const double ratio = large / small;
    const bool met = ratio <= kTarget;
    std::printf("time at 8 million pairs / time at 1 million  %.2f  (linear 8, target <= %.1f) %s\n", ratio, kTarget,
                met ? "met" : "MISSED");
    return met ? 0 : 1;
}
