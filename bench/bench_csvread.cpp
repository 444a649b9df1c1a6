// The memory and time of reading comma-separated files through the import's
// file reader, as the import wizard reads a file the user chose:
//
//  - rows: a file of QAB_BENCH_MB megabytes (64 unless given) of contact
//    rows (names, company, e-mails, phones, a quoted street of two lines, a
//    short note), read and then walked row by row as the importer walks it;
//  - ansi: the same rows with accented names in the ANSI code page, which
//    the reader turns into UTF-8;
//  - wide: one line of QAB_BENCH_COLUMNS column names (10,000,000 unless
//    given), which the reader takes or refuses.
//
// The figure of each is the peak resident memory the read adds to the
// process (the high-water mark reset before the read) divided by the file's
// size, in bytes per byte of file. Target: at most 3 for both. Exits with 1
// when one misses.

#include "tools/import/CSVFileReader.h"

#include "platform/core/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

constexpr double kTarget = 3.0;

qint64 EnvOr(const char *AName, qint64 ADefault)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(AName).toLongLong(&ok);
    return ok && value > 0 ? value : ADefault;
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
qint64 ProcStatusBytes(const char *AField)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(AField) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// Sets the high-water mark of resident memory back to the current use.
void ResetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void WriteRowsFile(const QString &APath, qint64 ABytes, const QByteArray &AFirstName)
{
    QFile file(APath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write("First Name,Last Name,Company,E-mail Address,E-mail 2 Address,Business Phone,Home Phone,"
               "Mobile Phone,Home Street,Home City,Notes\r\n");
    QByteArray chunk;
    qint64 written = 0;
    for (qint64 i = 0; written < ABytes; ++i) {
        chunk += AFirstName + QByteArray::number(i) + ",Lee-" + QByteArray::number(i % 977)
                 + ",Acme Tools Ltd," + "ann" + QByteArray::number(i) + "@example.org,a.lee@home.example.net,"
                 + "+47 555 12 " + QByteArray::number(i % 100) + ",+1 217 555 0101,+44 7700 900" + QByteArray::number(i % 1000)
                 + ",\"12 Elm Street\r\nFlat 3\",Springfield,\"Met at the fair, prefers tea.\"\r\n";
        if (chunk.size() >= (1 << 20)) {
            file.write(chunk);
            written += chunk.size();
            chunk.clear();
        }
    }
    file.write(chunk);
}

void WriteWideFile(const QString &APath, qint64 AColumns)
{
    QFile file(APath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QByteArray chunk;
    for (qint64 i = 0; i < AColumns; ++i) {
        chunk += 'c' + QByteArray::number(i) + ',';
        if (chunk.size() >= (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    chunk += "\r\n1,2,3\r\n";
    file.write(chunk);
}

struct TReadFigure
{
    double BytesPerByte = 0;
    double Ms = 0;
    int Rows = 0;
    int Columns = 0;
    QString Refusal;
};

TReadFigure MeasureRead(const QString &APath)
{
    TReadFigure figure;
    const qint64 size = QFileInfo(APath).size();
    const qint64 before = ProcStatusBytes("VmRSS");
    ResetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    try {
        TCSVFileReader reader(APath);
        figure.Columns = reader.GetFieldCount();
        // The importer's walk: every value of every row.
        reader.First();
        qint64 chars = 0;
        while (!reader.Eof()) {
            for (int i = 0; i < figure.Columns; ++i)
                chars += reader.GetFieldValue(i).toString().size();
            ++figure.Rows;
            reader.Next();
        }
        if (chars < 0)
            std::printf("impossible\n");
    } catch (const Exception &AError) {
        figure.Refusal = AError.Message();
    } catch (const std::exception &AError) {
        figure.Refusal = QString::fromLocal8Bit(AError.what());
    }
    figure.Ms = timer.nsecsElapsed() / 1e6;
    const qint64 peak = ProcStatusBytes("VmHWM");
    figure.BytesPerByte = size > 0 ? double(std::max<qint64>(peak - before, 0)) / double(size) : 0;
    return figure;
}

bool Report(const char *AName, const QString &APath, const TReadFigure &AFigure)
{
    const double size = double(QFileInfo(APath).size());
    std::printf("%s: %.1f MB file, %d columns, %d rows, %.0f ms\n", AName, size / 1048576.0, AFigure.Columns,
                AFigure.Rows, AFigure.Ms);
    if (!AFigure.Refusal.isEmpty())
        std::printf("  refused: %s\n", qPrintable(AFigure.Refusal));
    const bool met = AFigure.BytesPerByte <= kTarget;
    std::printf("  peak memory of the read / file size  %.2f bytes per byte  (goal %.1f, ratio %.2f) %s\n",
                AFigure.BytesPerByte, kTarget, AFigure.BytesPerByte / kTarget, met ? "met" : "MISSED");
    return met;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    const QString rowsFile = dir.filePath(QStringLiteral("rows.csv"));
    const QString ansiFile = dir.filePath(QStringLiteral("ansi.csv"));
    const QString wideFile = dir.filePath(QStringLiteral("wide.csv"));
    const qint64 bytes = EnvOr("QAB_BENCH_MB", 64) * 1024 * 1024;
    WriteRowsFile(rowsFile, bytes, "Ann");
    WriteRowsFile(ansiFile, bytes, "J\xFCrgen Bj\xF6rn");
    WriteWideFile(wideFile, EnvOr("QAB_BENCH_COLUMNS", 10000000));

    bool met = Report("rows", rowsFile, MeasureRead(rowsFile));
    QFile::remove(rowsFile);
    met = Report("ansi", ansiFile, MeasureRead(ansiFile)) && met;
    QFile::remove(ansiFile);
    met = Report("wide", wideFile, MeasureRead(wideFile)) && met;
    return met ? 0 : 1;
}
