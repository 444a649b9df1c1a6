#pragma once

#include "platform/ini/MemIniFile.h"

#include <QtCore/QString>

// An INI file stored as UTF-8 with the byte-order mark EF BB BF (language
// files, the local settings of a language and other settings files). The
// whole file is read when the object is made; reads and writes work in
// memory; only SaveIniFile writes the file (UpdateFile of the base is not
// used: the base has no file name).
class TUTF8IniFile : public TMemIniFile
{
public:
    // An empty INI; with a name, that file's text as TFileUtils::ReadUTF8File
    // gives it (empty for a missing file or one without the mark).
    explicit TUTF8IniFile(const QString &AFileName = QString());
    ~TUTF8IniFile() override;

    // The file the INI was loaded from; empty when made without a name.
    const QString &FileName() const { return FFileName; }

    // Writes every section and key, with the mark and CR LF line ends, to
    // AFileName, or to FileName when AFileName is empty, replacing the file
    // safely (TFileUtils::WriteUTF8File). EFCreateError when the file cannot
    // be written (the old file then stays); EIniFileException when both names
    // are empty.
    void SaveIniFile(const QString &AFileName = QString());

private:
    QString FFileName;
};
