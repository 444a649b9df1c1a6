#include "foundation/i18n/KwSectionWriter.h"

#include "foundation/i18n/KwMultiLang.h"
#include "platform/ini/CustomIniFile.h"

TkwSectionWriter::TkwSectionWriter(TCustomIniFile &AFile, const QString &ASection)
    : FFile(AFile)
    , FSection(ASection)
{
}

void TkwSectionWriter::Write(const QString &AKey, const QString &AValue)
{
    // A single text is read back as it stands, so one with a line break of
    // its own (a label of several lines, often assembled at run time) has no
    // one-line form that translates it: it stays out of the template.
    if (AValue.isEmpty() || AValue.contains(QLatin1Char('\n')) || AValue.contains(QLatin1Char('\r')))
        return;
    FFile.WriteString(FSection, AKey, AValue);
}

void TkwSectionWriter::WriteLines(const QString &AKey, const QStringList &ALines)
{
    if (!ALines.isEmpty())
        Write(AKey, TkwMultiLang::Format(ALines.join(QStringLiteral("\r\n"))));
}
