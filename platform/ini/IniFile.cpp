#include "platform/ini/IniFile.h"

#include "platform/core/SafeSave.h"
#include "platform/ini/IniDocument.h"
#include "platform/ini/IniFileException.h"
#include "platform/ini/IniFileText.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

QString DisplayName(const QString &AFileName)
{
    return AFileName.isEmpty() ? QStringLiteral("\"\"")
                               : QDir::cleanPath(QFileInfo(AFileName).absoluteFilePath());
}

} // namespace

TIniFile::TIniFile(const QString &AFileName)
    : TCustomIniFile(AFileName)
{
}

TIniFile::~TIniFile() = default;

TIniDocument TIniFile::Load() const
{
    QString text;
    TIniFileText::ReadFile(FileName(), text);
    TIniDocument document;
    document.SetText(text);
    return document;
}

TIniDocument TIniFile::LoadForChange() const
{
    QString text;
    if (!TIniFileText::ReadFile(FileName(), text))
        throw EIniFileException(QStringLiteral("Unable to write to %1. The file cannot be read.")
                                    .arg(DisplayName(FileName())));
    TIniDocument document;
    document.SetText(text);
    return document;
}

void TIniFile::Save(const TIniDocument &ADocument) const
{
    if (FileName().isEmpty())
        throw EIniFileException(QStringLiteral("Unable to write to an INI file without a name."));
    QString error;
    if (!TSafeSave::TryWriteFile(FileName(), TIniFileText::Encode(ADocument.Text()), &error))
        throw EIniFileException(
            QStringLiteral("Unable to write to %1. %2").arg(DisplayName(FileName()), error));
}

QString TIniFile::ReadString(const QString &ASection, const QString &AIdent, const QString &ADefault)
{
    const QMutexLocker lock(&Lock());
    QString value;
    return Load().FindValue(ASection, AIdent, value) ? value : ADefault;
}

void TIniFile::WriteString(const QString &ASection, const QString &AIdent, const QString &AValue)
{
    const QMutexLocker lock(&Lock());
    TIniDocument document = LoadForChange();
    document.SetValue(ASection, AIdent, AValue);
    Save(document);
}

QStringList TIniFile::ReadSection(const QString &ASection)
{
    const QMutexLocker lock(&Lock());
    return Load().Keys(ASection);
}

QStringList TIniFile::ReadSections()
{
    const QMutexLocker lock(&Lock());
    return Load().Sections();
}

QStringList TIniFile::ReadSectionValues(const QString &ASection)
{
    const QMutexLocker lock(&Lock());
    return Load().SectionValues(ASection);
}

void TIniFile::EraseSection(const QString &ASection)
{
    const QMutexLocker lock(&Lock());
    TIniDocument document = LoadForChange();
    if (document.EraseSection(ASection))
        Save(document);
}

void TIniFile::DeleteKey(const QString &ASection, const QString &AIdent)
{
    const QMutexLocker lock(&Lock());
    TIniDocument document = LoadForChange();
    if (document.DeleteKey(ASection, AIdent))
        Save(document);
}

void TIniFile::UpdateFile()
{
}
