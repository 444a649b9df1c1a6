#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

// Writes a changed copy of a data file as one whole: the new file is made
// beside the target through the safe-save helper and takes the target's
// place only once it is complete, so an interruption at any byte leaves the
// target as it was (a target that the engine or another program has open is
// refused). The encryption schemes use it for every change of a file.
//
// Files are read without waiting: only regular files are read, and a FIFO,
// socket or device named as a file is refused at once, as TFileStream does.
class TVxDBFileRewriter
{
public:
    TVxDBFileRewriter() = delete;

    // Changes the first bytes of the file (up to the content start, fewer in
    // a shorter file) in memory.
    using THeadProc = std::function<void(QByteArray &AHead)>;
    // Changes a chunk of the content; AOffset counts from the content start.
    using TContentProc = std::function<void(char *AData, qsizetype ALength, qint64 AOffset)>;

    // Reads ASource and writes ATarget (ASource itself or another file): the
    // head changed by AHeadProc, then the content from AContentStart up to
    // AContentEnd (the file's size or less: what lies behind is dropped) in
    // chunks changed by AContentProc (may be empty: copied as it is).
    // EFOpenError, EReadError or EFCreateError on failure.
    static void Rewrite(const QString &ASource, const QString &ATarget, qint64 AContentStart, qint64 AContentEnd,
                        const THeadProc &AHeadProc, const TContentProc &AContentProc);
    // A byte copy of ASource put in the place of ATarget the same way.
    static void Copy(const QString &ASource, const QString &ATarget);

    // Up to ACount bytes of AFile from AOffset (fewer at its end; empty when
    // it cannot be read or is no regular file).
    static QByteArray ReadAt(const QString &AFile, qint64 AOffset, qint64 ACount);
    // The file's size; -1 when it cannot be opened for reading or is no
    // regular file.
    static qint64 SizeOf(const QString &AFile);
    // A free name for a file in the folder of AFile (hidden, so that a rename
    // puts it in AFile's place in one step): ".<name>.new-<process id>-…",
    // removed by a later start when this process was killed before it went
    // (TOwnTempFiles).
    static QString NewNameBeside(const QString &AFile);
    // Puts AFrom in the place of ATo (replaced when it exists) in one step;
    // the folder entry goes to disk. False when it cannot.
    static bool MoveOver(const QString &AFrom, const QString &ATo);
    // Whether two names name one file (letter case counts, as on this system).
    static bool SameFile(const QString &A, const QString &B);
};
