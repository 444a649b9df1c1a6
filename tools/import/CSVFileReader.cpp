#include "tools/import/CSVFileReader.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "tools/import/CSVReadProgress.h"
#include "tools/import/CommaTextRowScanner.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QStringDecoder>

#include <limits>
#include <new>
#include <utility>

namespace {

bool IsMarkAt(const char *AText, qsizetype APos, qsizetype AEnd)
{
    return AEnd - APos >= 3 && AText[APos] == '\xEF' && AText[APos + 1] == '\xBB' && AText[APos + 2] == '\xBF';
}

// The value of a span of the UTF-8 text. A mark (U+FEFF) it begins with
// is part of it, where QString::fromUtf8 would drop it.
QString CSVValue(const char *AText, qsizetype AStart, qsizetype AStop, bool AQuoted)
{
    const QByteArrayView bytes(AText + AStart, AStop - AStart);
    QString value = IsMarkAt(AText, AStart, AStop)
        ? QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom).decode(bytes)
        : QString::fromUtf8(bytes);
    return AQuoted ? CommaTextRowScanner::UnquotedValue(std::move(value)) : value;
}

// The position after any byte-order marks (EF BB BF) at APos: a file made
// by joining marked files has one at the start of each part, and the text
// of a line reads as it would without it.
qsizetype AfterMarks(const char *AText, qsizetype APos, qsizetype AEnd)
{
    while (IsMarkAt(AText, APos, AEnd))
        APos += 3;
    return APos;
}

EReadError RecordTooLongError(qsizetype ALine)
{
    return EReadError(Format(TVxRSStore::Sole()->CSVFileRecordTooLongFmt(),
                             {int(ALine), int(TCSVFileReader::CMaxRecordLength >> 20)}));
}

EReadError QuoteNotClosedError(qsizetype ALine)
{
    return EReadError(Format(TVxRSStore::Sole()->CSVFileQuoteNotClosedFmt(), {int(ALine)}));
}

} // namespace

TCSVFileReader::TCSVFileReader(const QString &ACSVFile, const TOnProgressEvent &AOnProgress)
{
    TCSVReadProgress progress(AOnProgress);
    try {
        FText = std::make_unique<TCSVFileText>(ACSVFile, progress);
        if (FText->Size() > qsizetype(std::numeric_limits<quint32>::max()))
            throw EReadError(Format(TVxRSStore::Sole()->CSVFileTooLargeFmt(), {int(MaxFileSize() >> 20)}));
        FNotes = FText->Notes();
        qsizetype dataStart = 0;
        ReadHeader(dataStart);
        if (!FFields.isEmpty())
            FindRows(dataStart, progress);
        AddSeparatorNote();
    } catch (const std::bad_alloc &) {
        FText.reset();
        FFields.clear();
        FRowStarts = QList<quint32>();
        throw EReadError(TVxRSStore::Sole()->CSVFileOutOfMemory());
    }
    progress.Done();
    First();
}

TCSVFileReader::~TCSVFileReader() = default;

qint64 TCSVFileReader::MaxFileSize()
{
    return TCSVFileText::MaxFileSize();
}

void TCSVFileReader::ReadHeader(qsizetype &ADataStart)
{
    // The header is the first physical line: a quoted column name that the
    // line does not close (it is not closed at all, or it holds a line
    // break) is refused as an unclosed quote of line 1.
    const char *text = FText->Data();
    const qsizetype size = FText->Size();
    const qsizetype headerStart = AfterMarks(text, 0, size);
    qsizetype headerEnd = headerStart;
    while (headerEnd < size && !CommaTextRowScanner::IsLineBreak(text[headerEnd]))
        ++headerEnd;
    if (headerEnd - headerStart > CMaxRecordLength)
        throw RecordTooLongError(1);
    qsizetype openQuote = -1;
    CommaTextRowScanner::ScanRow(
        text, headerStart, headerEnd,
        [&](qsizetype AStart, qsizetype AStop, bool AQuoted) {
            if (FFields.size() >= CMaxColumnCount)
                throw EReadError(Format(TVxRSStore::Sole()->CSVFileTooManyColumnsFmt(), {CMaxColumnCount}));
            FFields.append(CSVValue(text, AStart, AStop, AQuoted));
        },
        openQuote);
    if (openQuote >= 0)
        throw QuoteNotClosedError(1);
    ADataStart = headerEnd < size ? CommaTextRowScanner::AfterLineBreak(text, headerEnd, size) : size;
}

void TCSVFileReader::FindRows(qsizetype ADataStart, TCSVReadProgress &AProgress)
{
    const char *text = FText->Data();
    const qsizetype size = FText->Size();
    const qsizetype columns = FFields.size();
    qsizetype pos = ADataStart;
    while (pos < size) {
        AProgress.Report(TCSVReadProgress::rpFindingRows, pos, size);
        // A row's place is kept after any marks, so that CurrentRow reads
        // the same values.
        const qsizetype rowStart = AfterMarks(text, pos, size);
        qsizetype column = 0;
        bool hasText = false;
        bool truncated = false;
        qsizetype openQuote = -1;
        pos = CommaTextRowScanner::ScanRow(
            text, rowStart, size,
            [&](qsizetype AStart, qsizetype AStop, bool) {
                // Empty values beyond the last column (trailing commas) add
                // nothing; others are dropped and counted.
                if (column++ < columns)
                    hasText = hasText || AStop > AStart;
                else if (AStop > AStart)
                    truncated = true;
            },
            openQuote);
        if (openQuote >= 0)
            throw QuoteNotClosedError(FText->LineOf(openQuote));
        // The line break is no part of the record, as for the header.
        if (CommaTextRowScanner::RowTextEnd(text, rowStart, pos) - rowStart > CMaxRecordLength)
            throw RecordTooLongError(FText->LineOf(rowStart));
        if (hasText)
            FRowStarts.append(quint32(rowStart));
        if (truncated)
            ++FTruncatedRecordCount;
    }
}

void TCSVFileReader::AddSeparatorNote()
{
    // One column whose name holds a semicolon or a tab: the file most likely
    // separates its values with those.
    if (FFields.size() != 1)
        return;
    if (FFields.first().contains(QLatin1Char(';')))
        FNotes.append(TVxRSStore::Sole()->CSVFileSemicolonSeparated());
    else if (FFields.first().contains(QLatin1Char('\t')))
        FNotes.append(TVxRSStore::Sole()->CSVFileTabSeparated());
}

int TCSVFileReader::GetFieldCount()
{
    return int(FFields.size());
}

QString TCSVFileReader::GetFieldName(int AIndex)
{
    CheckIndex(AIndex, FFields.size());
    return FFields.at(AIndex);
}

int TCSVFileReader::GetRecordCount()
{
    return FFields.isEmpty() ? 0 : int(FRowStarts.size());
}

void TCSVFileReader::First()
{
    FCurrRow = 0;
}

bool TCSVFileReader::Eof()
{
    return FCurrRow >= FRowStarts.size();
}

void TCSVFileReader::Next()
{
    ++FCurrRow;
}

const QStringList &TCSVFileReader::CurrentRow()
{
    if (FCachedRow == FCurrRow)
        return FCachedValues;
    const char *text = FText->Data();
    const qsizetype columns = FFields.size();
    QStringList values;
    values.reserve(columns);
    qsizetype openQuote = -1;
    CommaTextRowScanner::ScanRow(
        text, FRowStarts.at(FCurrRow), FText->Size(),
        [&](qsizetype AStart, qsizetype AStop, bool AQuoted) {
            if (values.size() < columns)
                values.append(CSVValue(text, AStart, AStop, AQuoted));
        },
        openQuote);
    while (values.size() < columns)
        values.append(QString());
    FCachedValues = std::move(values);
    FCachedRow = FCurrRow;
    return FCachedValues;
}

QVariant TCSVFileReader::GetFieldValue(int AIndex)
{
    if (AIndex < 0 || AIndex >= FFields.size() || Eof())
        return QVariant(QString());
    return QVariant(CurrentRow().at(AIndex));
}

int TCSVFileReader::GetTruncatedRecordCount()
{
    return FTruncatedRecordCount;
}

QStringList TCSVFileReader::GetReadNotes()
{
    return FNotes;
}
