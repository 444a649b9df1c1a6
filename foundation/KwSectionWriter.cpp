/*
 * Writes non-empty values into one section of an INI file that the caller must keep alive, joining
 * line lists into one value.
 */
#include "foundation/KwSectionWriter.h"

#include "foundation/KwMultiLang.h"
#include "platform/ini/CustomIniFile.h"

TkwSectionWriter::TkwSectionWriter(TCustomIniFile &AFile, const QString &ASection)
    : FFile(AFile)
    , FSection(ASection)
{
}

void TkwSectionWriter::Write(const QString &AKey, const QString &AValue)
{
    // An empty value writes nothing, so a key already in the file keeps its old value.
    if (!AValue.isEmpty())
        FFile.WriteString(FSection, AKey, AValue);
}

void TkwSectionWriter::WriteLines(const QString &AKey, const QStringList &ALines)
{
    // The lines are joined with CR LF; an empty list writes nothing.
    if (!ALines.isEmpty())
        Write(AKey, TkwMultiLang::Format(ALines.join(QStringLiteral("\r\n"))));
}
