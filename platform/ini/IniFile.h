#pragma once

#include "platform/ini/CustomIniFile.h"
#include "platform/ini/IniDocument.h"
#include "platform/ini/IniFileStamp.h"

// An INI file on disk, read and written key by key: every read answers from
// the file as it is at that moment, every write reaches the file at once
// (through TSafeSave, so a reader never sees half a file), keeping its other
// lines as they were. A missing file reads as empty and is created by the
// first write (its folder must exist). The text encoding is that of
// TIniFileText.
//
// The object keeps the file parsed and checks the file's stamp (inode, size,
// times; see TIniFileStamp) on every read and before every change: the file
// is read and parsed again only when another writer (another program, another
// instance, another object on the same file) changed it, or when its last
// change is too recent for the stamp to tell.
class TIniFile : public TCustomIniFile
{
public:
    explicit TIniFile(const QString &AFileName);
    ~TIniFile() override;

    using TCustomIniFile::ReadSection;
    using TCustomIniFile::ReadSections;
    using TCustomIniFile::ReadSectionValues;

    QString ReadString(const QString &ASection, const QString &AIdent, const QString &ADefault) override;
    // EIniFileException "Unable to write to <file>. <reason>" when the file
    // cannot be written, or cannot be read to keep its other keys.
    void WriteString(const QString &ASection, const QString &AIdent, const QString &AValue) override;
    QStringList ReadSection(const QString &ASection) override;
    QStringList ReadSections() override;
    QStringList ReadSectionValues(const QString &ASection) override;
    void EraseSection(const QString &ASection) override;
    void DeleteKey(const QString &ASection, const QString &AIdent) override;
    // Nothing to do: every write has reached the file already.
    void UpdateFile() override;

    // How many times the file has been read and parsed (for diagnostics).
    int Loads() const;

private:
    // The kept copy of the file, read again when the file changed.
    const TIniDocument &Current();
    // The same for a change; raises when an existing file cannot be read.
    TIniDocument CurrentForChange();
    // Writes the document and keeps it as the copy of the file.
    void Save(const TIniDocument &ADocument);

    TIniDocument FDocument;
    TIniFileStamp FStamp;
    bool FLoaded = false;
    bool FReadable = true;  // the last read of an existing file succeeded
    int FLoads = 0;
};
