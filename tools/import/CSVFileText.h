#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TCSVReadProgress;

// The whole text of a comma-separated file as UTF-8, decoded by its
// byte-order mark: UTF-16 little- or big-endian after FF FE or FE FF; UTF-8
// after EF BB BF when the rest is UTF-8; without a mark, UTF-8 when the bytes
// are UTF-8, else the code page of the language in use (GBK for Chinese,
// the system ANSI code page for English; TkwMultiLang::CurrAnsiCodePage).
// Text after a UTF-8 mark that is not UTF-8 is read in that code page as
// well, as if the mark were not there. Characters of code 0 at the end of a
// marked file are dropped. The lone last byte of a UTF-16 file of odd length
// is a broken character.
//
// Nothing is replaced without a word: how a text that did not decode
// cleanly was read (a wrong mark, bytes the code page lacks, broken UTF-16)
// is told by Notes, in the user's language.
//
// A file that is UTF-8 already is kept as it was read; any other is held
// once more while it is turned into UTF-8, a piece at a time.
class TCSVFileText
{
public:
    // Reads and decodes the whole file. EFOpenError when it cannot be
    // opened; EReadError, the reason as its message, when it is larger than
    // MaxFileSize, cannot be held in memory or holds NUL characters; EAbort
    // when the progress call-back asks to stop.
    TCSVFileText(const QString &AFileName, TCSVReadProgress &AProgress);

    // The text, without the mark.
    const char *Data() const { return FText.constData() + FBegin; }
    qsizetype Size() const { return FEnd - FBegin; }
    // The line (from 1) of the text's byte at AOffset; CR LF, CR and LF end
    // lines.
    qsizetype LineOf(qsizetype AOffset) const;
    const QStringList &Notes() const { return FNotes; }

    // The largest file read (bytes).
    static qint64 MaxFileSize();
    // The offset of the first byte of AData that does not belong to a
    // well-formed UTF-8 character; -1 when there is none.
    static qsizetype FirstInvalidUtf8(const char *AData, qsizetype ASize);

private:
    void ReadBytes(const QString &AFileName, TCSVReadProgress &AProgress);
    void DecodeUtf8OrAnsi(qsizetype ABegin, bool AMarked, TCSVReadProgress &AProgress);
    void DecodeAnsi(qsizetype ABegin, TCSVReadProgress &AProgress);
    void DecodeUtf16(bool ALittleEndian, TCSVReadProgress &AProgress);
    // The last byte of a UTF-16 file of odd length.
    void AddLoneUtf16Byte();

    QByteArray FText;
    qsizetype FBegin = 0;
    qsizetype FEnd = 0;
    QStringList FNotes;
};
