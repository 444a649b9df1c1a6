/*
 * Reads the whole file into the in-memory INI base, which is given an empty name, at construction,
 * and writes it back only through SaveIniFile.
 */
#include "foundation/files/UTF8IniFile.h"

#include "foundation/files/FileUtils.h"
#include "platform/ini/IniFileException.h"

TUTF8IniFile::TUTF8IniFile(const QString &AFileName) : TMemIniFile(QString()), FFileName(AFileName)
{
    if (!AFileName.isEmpty())
        SetText(TFileUtils::ReadUTF8File(AFileName));
}

TUTF8IniFile::~TUTF8IniFile() = default;

void TUTF8IniFile::SaveIniFile(const QString &AFileName)
{
    // An explicit name wins; the remembered name is only the fallback.
    const QString fileName = AFileName.isEmpty() ? FFileName : AFileName;
    if (fileName.isEmpty())
        throw EIniFileException(QStringLiteral("Unable to save the INI file: it has no file name."));
    TFileUtils::WriteUTF8File(fileName, Text());
}
