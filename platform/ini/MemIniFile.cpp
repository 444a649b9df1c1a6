#include "platform/ini/MemIniFile.h"

#include "platform/core/Format.h"
#include "platform/core/PlatformTexts.h"
#include "platform/core/SafeSave.h"
#include "platform/ini/IniFileException.h"
#include "platform/ini/IniFileText.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

TMemIniFile::TMemIniFile(const QString &AFileName)
    : TCustomIniFile(AFileName)
{
    QString text;
    TIniFileText::ReadFile(AFileName, text);
    FDocument.SetText(text);
}

TMemIniFile::~TMemIniFile() = default;

QString TMemIniFile::ReadString(const QString &ASection, const QString &AIdent, const QString &ADefault)
{
    const QMutexLocker lock(&Lock());
    QString value;
    return FDocument.FindValue(ASection, AIdent, value) ? value : ADefault;
}

void TMemIniFile::WriteString(const QString &ASection, const QString &AIdent, const QString &AValue)
{
    const QMutexLocker lock(&Lock());
    FDocument.SetValue(ASection, AIdent, AValue);
}

QStringList TMemIniFile::ReadSection(const QString &ASection)
{
    const QMutexLocker lock(&Lock());
    return FDocument.Keys(ASection);
}

QStringList TMemIniFile::ReadSections()
{
    const QMutexLocker lock(&Lock());
    return FDocument.Sections();
}

QStringList TMemIniFile::ReadSectionValues(const QString &ASection)
{
    const QMutexLocker lock(&Lock());
    return FDocument.SectionValues(ASection);
}

void TMemIniFile::EraseSection(const QString &ASection)
{
    const QMutexLocker lock(&Lock());
    FDocument.EraseSection(ASection);
}

void TMemIniFile::DeleteKey(const QString &ASection, const QString &AIdent)
{
    const QMutexLocker lock(&Lock());
    FDocument.DeleteKey(ASection, AIdent);
}

void TMemIniFile::UpdateFile()
{
    const QMutexLocker lock(&Lock());
    if (FileName().isEmpty())
        throw EIniFileException(QStringLiteral("Unable to write to an INI file without a name."));
    QString error;
    if (!TSafeSave::TryWriteFile(FileName(), TIniFileText::Encode(FDocument.Text()), &error))
        throw EIniFileException(Format(TPlatformTexts::CannotWriteIniFileFmt(),
                                       {QDir::cleanPath(QFileInfo(FileName()).absoluteFilePath()), error}));
}

QStringList TMemIniFile::GetStrings() const
{
    const QMutexLocker lock(&Lock());
    return FDocument.Lines();
}

void TMemIniFile::SetStrings(const QStringList &AStrings)
{
    const QMutexLocker lock(&Lock());
    // Joined and split again, so that an item holding line breaks is read as
    // the lines it holds.
    FDocument.SetText(AStrings.join(QLatin1Char('\n')));
}

QString TMemIniFile::Text() const
{
    const QMutexLocker lock(&Lock());
    return FDocument.Text();
}

void TMemIniFile::SetText(const QString &AText)
{
    const QMutexLocker lock(&Lock());
    FDocument.SetText(AText);
}

void TMemIniFile::Clear()
{
    const QMutexLocker lock(&Lock());
    FDocument.Clear();
}
