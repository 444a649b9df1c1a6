/*
 * Collects the export in memory as lines of comma text: WriteHeader adds the caption line, and
 * each WriteRecord call adds one more line. Save then joins the lines with CR LF and writes them
 * once through TSafeSave as UTF-8 with a byte-order mark in front.
 */
#include "tools/export/CSVFileWriter.h"

#include "platform/core/SafeSave.h"

namespace {

bool NeedsQuotes(const QString &AValue)
{
    for (const QChar c : AValue) {
        // Every code up to and including the space (tab, CR, LF, other control characters), DEL, a
        // quote or a comma forces quotes. For example, "a b" is quoted and "ab" is not; an empty
        // value is never quoted here.
        if (c.unicode() <= u' ' || c == u'"' || c == u',' || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

QStringList ValueTexts(const QList<Variant> &AValues)
{
    QStringList result;
    result.reserve(AValues.size());
    for (const Variant &value : AValues)
        result.append(value.isNull() ? QString() : value.toString());
    return result;
}

} // namespace

TCSVFileWriter::TCSVFileWriter(const QString &ACSVFile) : FCSVFile(ACSVFile) {}

QString TCSVFileWriter::CommaText(const QStringList &AValues)
{
    // Without this, one empty value would give a blank line. Several empty values stay bare: ["",
    // "x"] gives ",x".
    if (AValues.size() == 1 && AValues.first().isEmpty())
        return QStringLiteral("\"\"");
    QString result;
    for (qsizetype i = 0; i < AValues.size(); ++i) {
        if (i > 0)
            result += u',';
        const QString &value = AValues.at(i);
        if (NeedsQuotes(value)) {
            result += u'"';
            for (const QChar c : value) {
                // Inner quotes are doubled: a"b is written as "a""b".
                if (c == u'"')
                    result += u'"';
                result += c;
            }
            result += u'"';
        } else {
            result += value;
        }
    }
    return result;
}

void TCSVFileWriter::WriteHeader(const TExportableFieldInfoDynArray &AExportFields)
{
    QStringList captions;
    captions.reserve(AExportFields.size());
    for (const TExportableFieldInfo &field : AExportFields)
        captions.append(field.DisplayName);
    FFileLines.append(CommaText(captions));
}

void TCSVFileWriter::WriteRecord(const QList<Variant> &AValues)
{
    FFileLines.append(CommaText(ValueTexts(AValues)));
}

void TCSVFileWriter::Save()
{
    // Written as they stand: a line break inside a quoted value stays the
    // one the value holds.
    QString text;
    qsizetype size = 0;
    for (const QString &line : FFileLines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : FFileLines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    TSafeSave::WriteFile(FCSVFile, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}
