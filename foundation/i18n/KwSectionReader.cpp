/*
 * Reads the values of one language-file section and splits a value holding "{CrLf}" markers into
 * separate lines.
 */
#include "foundation/i18n/KwSectionReader.h"

#include "foundation/i18n/KwLanguageStrings.h"
#include "foundation/i18n/KwMultiLang.h"

#include <QtCore/QRegularExpression>

TkwSectionReader::TkwSectionReader(const IkwLanguageStrings &AFile, const QString &ASection)
    : FFile(AFile)
    , FSection(ASection)
{
}

QString TkwSectionReader::Value(const QString &AKey) const
{
    QString value;
    FFile.ReadString(FSection, AKey, value);
    return value;
}

QStringList TkwSectionReader::Lines(const QString &AKey) const
{
    return SplitLines(TkwMultiLang::UnFormat(Value(AKey)));
}

QStringList TkwSectionReader::SplitLines(const QString &AText)
{
    if (AText.isEmpty())
        return QStringList();
    // "\r\n" is tried first, so a carriage return and line feed pair counts as one break.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = AText.split(lineBreak);
    // A trailing break leaves an empty last piece, which is dropped: "a\r\nb\r\n" gives two lines,
    // and "\n" gives one empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
