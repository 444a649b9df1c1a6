#pragma once

#include "platform/core/QIODeviceStream.h"

#include <QtCore/QString>

#include <memory>

class QFile;

// Open modes of a file stream: one access mode or fmCreate, or-ed with one
// sharing mode.
constexpr quint16 fmCreate = 0xFF00;        // create or empty, then read and write
constexpr quint16 fmOpenRead = 0x0000;
constexpr quint16 fmOpenWrite = 0x0001;     // existing file, not emptied
constexpr quint16 fmOpenReadWrite = 0x0002;
constexpr quint16 fmShareCompat = 0x0000;   // as fmShareExclusive
constexpr quint16 fmShareExclusive = 0x0010;
constexpr quint16 fmShareDenyWrite = 0x0020;
constexpr quint16 fmShareDenyRead = 0x0030;
constexpr quint16 fmShareDenyNone = 0x0040;

// A stream over a file that it opens and owns. Sharing modes become advisory
// locks (flock) held while the stream lives: exclusive for fmShareCompat,
// fmShareExclusive, fmShareDenyRead and for writers under fmShareDenyWrite;
// shared for readers under fmShareDenyWrite; none for fmShareDenyNone. A
// file locked against the requested access counts as in use: the stream is
// not opened. Only regular files open: a folder, FIFO, socket or device is
// refused at once, never waited for. Failures raise EFOpenError "Cannot open file "<path>". <reason>"
// or, for fmCreate, EFCreateError "Cannot create file "<path>". <reason>".
class TFileStream : public TQIODeviceStream
{
public:
    // ARights: permission bits of a file that fmCreate makes (umask applies).
    TFileStream(const QString &AFileName, quint16 AMode, quint32 ARights = 0666);
    ~TFileStream() override;

    const QString &FileName() const { return FFileName; }
    int Handle() const;
    // Hands the written data to the disk (fsync); EWriteError on failure.
    void FlushToDisk();

private:
    QString FFileName;
    std::unique_ptr<QFile> FFile;
};
