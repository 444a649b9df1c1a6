#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// How INI files are read from and written to disk.
//
// Reading: a UTF-8 mark (EF BB BF) is skipped and the rest read as UTF-8; a
// UTF-16 mark (FF FE or FE FF) reads the file as UTF-16; without a mark the
// bytes are read as UTF-8 when they are valid UTF-8, else the whole file is
// read in the ANSI code page (TPlatformSettings::AnsiCodePage), as files
// written by hand or by older programs are.
// Writing: always UTF-8 without a mark, lines ended by LF.
class TIniFileText
{
public:
    TIniFileText() = delete;

    static QString Decode(const QByteArray &ABytes);
    static QByteArray Encode(const QString &AText);

    // Reads the file's text into AText. A missing file gives true and an empty
    // text; false (AText empty) when the file exists but cannot be read or
    // is not a regular file (a folder, FIFO or device is never waited for).
    static bool ReadFile(const QString &AFileName, QString &AText);
};
