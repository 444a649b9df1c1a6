#include "platform/ini/IniFile.h"

#include "platform/core/Format.h"
#include "platform/core/PlatformTexts.h"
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

const TIniDocument &TIniFile::Current()
{
    const TIniFileStamp stamp = TIniFileStamp::Take(FileName());
    if (FLoaded && FStamp.Settled() && stamp.SameState(FStamp))
        return FDocument;
    // The stamp is taken before the read: a change that lands during the read
    // shows in the next stamp, and the file is read again then.
    QString text;
    FReadable = TIniFileText::ReadFile(FileName(), text);
    FDocument.SetText(text);
    FStamp = stamp;
    FLoaded = true;
    ++FLoads;
    return FDocument;
}

TIniDocument TIniFile::CurrentForChange()
{
    const TIniDocument &document = Current();
    if (!FReadable)
        throw EIniFileException(
            Format(TPlatformTexts::CannotWriteUnreadableIniFileFmt(), {DisplayName(FileName())}));
    return document;
}

void TIniFile::Save(const TIniDocument &ADocument)
{
    if (FileName().isEmpty())
        throw EIniFileException(QStringLiteral("Unable to write to an INI file without a name."));
    QString error;
    if (!TSafeSave::TryWriteFile(FileName(), TIniFileText::Encode(ADocument.Text()), &error))
        throw EIniFileException(Format(TPlatformTexts::CannotWriteIniFileFmt(), {DisplayName(FileName()), error}));
    // The file now holds this document. Its stamp is taken after the rename:
    // should another writer have replaced the file in between, that file is
    // new, so the stamp is not settled and the next read reads it.
    FDocument = ADocument;
    FStamp = TIniFileStamp::Take(FileName());
    FReadable = true;
    FLoaded = true;
}

int TIniFile::Loads() const
{
    const QMutexLocker lock(&Lock());
    return FLoads;
}

QString TIniFile::ReadString(const QString &ASection, const QString &AIdent, const QString &ADefault)
{
    const QMutexLocker lock(&Lock());
    QString value;
    return Current().FindValue(ASection, AIdent, value) ? value : ADefault;
}

void TIniFile::WriteString(const QString &ASection, const QString &AIdent, const QString &AValue)
{
    const QMutexLocker lock(&Lock());
    TIniDocument document = CurrentForChange();
    document.SetValue(ASection, AIdent, AValue);
    Save(document);
}

QStringList TIniFile::ReadSection(const QString &ASection)
{
    const QMutexLocker lock(&Lock());
    return Current().Keys(ASection);
}

QStringList TIniFile::ReadSections()
{
    const QMutexLocker lock(&Lock());
    return Current().Sections();
}

QStringList TIniFile::ReadSectionValues(const QString &ASection)
{
    const QMutexLocker lock(&Lock());
    return Current().SectionValues(ASection);
}

void TIniFile::EraseSection(const QString &ASection)
{
    const QMutexLocker lock(&Lock());
    TIniDocument document = CurrentForChange();
    if (document.EraseSection(ASection))
        Save(document);
}

void TIniFile::DeleteKey(const QString &ASection, const QString &AIdent)
{
    const QMutexLocker lock(&Lock());
    TIniDocument document = CurrentForChange();
    if (document.DeleteKey(ASection, AIdent))
        Save(document);
}

void TIniFile::UpdateFile()
{
}
