#pragma once

#include "foundation/ProgressEvent.h"
#include "tools/import/CSVFileText.h"
#include "tools/import/ImportDataProvider.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <memory>

class TCSVReadProgress;

// A comma-separated file read whole: the column names from its first line
// and its rows of values, every row exactly as long as the header (values
// beyond it dropped, short rows padded, rows with no value left out).
//
// The text is decoded as TCSVFileText says. The header is the first
// physical line. Line breaks inside quoted values stay as they stand in the
// file. Byte-order marks at the start of a line (files joined into one) are
// passed over: such a line reads as it would without them.
//
// The file is read once and kept as UTF-8 with the place where each row
// begins; the values of a row are taken from the text when the walk reaches
// it, so that the reader needs little more memory than the file's size.
class TCSVFileReader : public IImportDataProvider
{
public:
    // The most column names the first line may hold.
    static constexpr int CMaxColumnCount = 16384;
    // The longest record, in bytes of UTF-8 text.
    static constexpr qsizetype CMaxRecordLength = qsizetype(16) << 20;

    // Reads the whole file and positions on the first row. EFOpenError when
    // it cannot be opened; EReadError, the reason as its message, when it is
    // larger than MaxFileSize, cannot be held in memory, holds NUL
    // characters, ends inside a quoted value or its first line does, names
    // more than CMaxColumnCount columns or holds a record longer than
    // CMaxRecordLength (its line break not counted); EAbort when AOnProgress
    // asks to stop.
    explicit TCSVFileReader(const QString &ACSVFile, const TOnProgressEvent &AOnProgress = {});
    ~TCSVFileReader() override;

    int GetFieldCount() override;
    QString GetFieldName(int AIndex) override;
    int GetRecordCount() override;
    void First() override;
    bool Eof() override;
    void Next() override;
    QVariant GetFieldValue(int AIndex) override;
    int GetTruncatedRecordCount() override;
    QStringList GetReadNotes() override;

    // The largest file the reader takes (bytes).
    static qint64 MaxFileSize();

private:
    void ReadHeader(qsizetype &ADataStart);
    void FindRows(qsizetype ADataStart, TCSVReadProgress &AProgress);
    void AddSeparatorNote();
    // The values of the current row, taken from the text once.
    const QStringList &CurrentRow();

    std::unique_ptr<TCSVFileText> FText;
    QStringList FFields;
    // Where each row begins in the text.
    QList<quint32> FRowStarts;
    qsizetype FCurrRow = 0;
    qsizetype FCachedRow = -1;
    QStringList FCachedValues;
    int FTruncatedRecordCount = 0;
    QStringList FNotes;
};
