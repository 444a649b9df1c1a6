#include "tools/import/CSVFileReader.h"

#include "foundation/FileTextCoding.h"
#include "platform/core/Exception.h"
#include "platform/core/FileStream.h"
#include "tools/import/CommaTextParser.h"

#include <QtCore/QDir>

#include <new>

namespace {

EReadError CSVFileError(const QString &AFileName, const QString &AReason)
{
    return EReadError(QStringLiteral("\"%1\" cannot be imported. %2").arg(QDir::toNativeSeparators(AFileName), AReason));
}

} // namespace

TCSVFileReader::TCSVFileReader(const QString &ACSVFile)
{
    try {
        QByteArray bytes;
        {
            TFileStream stream(ACSVFile, fmOpenRead | fmShareDenyWrite);
            if (stream.Size() > MaxFileSize())
                throw CSVFileError(ACSVFile, QStringLiteral("The file is too large."));
            bytes = stream.ReadAll();
        }
        ReadText(ACSVFile, DecodeText(bytes));
    } catch (const std::bad_alloc &) {
        FFields.clear();
        FValues.clear();
        throw CSVFileError(ACSVFile, QStringLiteral("There is not enough memory to read the file."));
    }
}

TCSVFileReader::~TCSVFileReader() = default;

qint64 TCSVFileReader::MaxFileSize()
{
    return qint64(512) * 1024 * 1024;
}

QString TCSVFileReader::DecodeText(const QByteArray &ABytes)
{
    return TFileTextCoding::DecodeText(ABytes);
}

void TCSVFileReader::ReadText(const QString &AFileName, const QString &AText)
{
    if (AText.contains(QChar(0)))
        throw CSVFileError(AFileName, QStringLiteral("The file holds NUL characters; it is not a text file."));
    // The header is the first physical line.
    qsizetype headerEnd = 0;
    while (headerEnd < AText.size() && AText.at(headerEnd) != QLatin1Char('\r')
           && AText.at(headerEnd) != QLatin1Char('\n'))
        ++headerEnd;
    FFields = TCommaTextParser::Parse(AText.left(headerEnd), -1);
    if (!FFields.isEmpty()) {
        qsizetype dataStart = headerEnd;
        if (dataStart < AText.size()) {
            const bool crlf = AText.at(dataStart) == QLatin1Char('\r') && dataStart + 1 < AText.size()
                              && AText.at(dataStart + 1) == QLatin1Char('\n');
            dataStart += crlf ? 2 : 1;
        }
        TCommaTextParseResult rows =
            TCommaTextParser::ParseRows(AText.mid(dataStart), int(FFields.size()));
        if (rows.UnterminatedQuote)
            throw CSVFileError(AFileName, QStringLiteral("A quoted value is not closed by the end of the file."));
        FValues = std::move(rows.Values);
        FTruncatedRecordCount = rows.TruncatedRowCount;
    }
    First();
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
    const qsizetype columns = FFields.size();
    if (FValues.isEmpty() || columns <= 0 || FValues.size() % columns != 0)
        return 0;
    return int(FValues.size() / columns);
}

void TCSVFileReader::First()
{
    FCurrValueIndex = 0;
}

bool TCSVFileReader::Eof()
{
    return FValues.isEmpty() || FCurrValueIndex >= FValues.size();
}

void TCSVFileReader::Next()
{
    FCurrValueIndex += FFields.size();
}

QVariant TCSVFileReader::GetFieldValue(int AIndex)
{
    const qsizetype index = FCurrValueIndex + AIndex;
    if (AIndex < 0 || index >= FValues.size())
        return QVariant(QString());
    return QVariant(FValues.at(index));
}

int TCSVFileReader::GetTruncatedRecordCount()
{
    return FTruncatedRecordCount;
}
