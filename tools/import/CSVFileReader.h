#pragma once

#include "tools/import/ImportDataProvider.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

// A comma-separated file read whole: the column names from its first line
// and its rows of values, every row exactly as long as the header (values
// beyond it dropped, short rows padded, rows with no value left out).
//
// The text is UTF-16 or UTF-8 after its byte-order mark; without one it is
// UTF-8 when the bytes are valid UTF-8, else the system ANSI code page. The
// header is the first physical line. Line breaks inside quoted values stay
// as they stand in the file.
class TCSVFileReader : public IImportDataProvider
{
public:
    // Reads and parses the whole file and positions on the first row.
    // EFOpenError when it cannot be opened; EReadError when it is larger than
    // MaxFileSize, cannot be held in memory, holds NUL characters or ends
    // inside a quoted value.
    explicit TCSVFileReader(const QString &ACSVFile);
    ~TCSVFileReader() override;

    int GetFieldCount() override;
    QString GetFieldName(int AIndex) override;
    int GetRecordCount() override;
    void First() override;
    bool Eof() override;
    void Next() override;
    QVariant GetFieldValue(int AIndex) override;
    int GetTruncatedRecordCount() override;

    // The largest file the reader takes (bytes).
    static qint64 MaxFileSize();
    // The file's bytes as text, as the constructor reads them.
    static QString DecodeText(const QByteArray &ABytes);

private:
    void ReadText(const QString &AFileName, const QString &AText);

    QStringList FFields;
    QStringList FValues;
    qsizetype FCurrValueIndex = 0;
    int FTruncatedRecordCount = 0;
};
