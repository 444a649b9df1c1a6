#pragma once

#include <QtCore/QString>

#include <memory>

class TCustomIniFile;

// The INI object of the per-user options file. On a removable drive the file
// is read once into memory, and written back by Save only when its text
// changed, so that the drive is not written needlessly; elsewhere each write
// reaches the file at once (TIniFile). The INI object is shared by the
// program's threads; it takes its own lock (TCustomIniFile::Lock).
class TOptionsFile
{
public:
    // In memory when the file lies on a removable drive.
    explicit TOptionsFile(const QString &AFileName);
    TOptionsFile(const QString &AFileName, bool AInMemory);
    // Saves an INI in memory; an error is logged, never raised.
    ~TOptionsFile();
    TOptionsFile(const TOptionsFile &) = delete;
    TOptionsFile &operator=(const TOptionsFile &) = delete;

    TCustomIniFile &Ini() const { return *FIniFile; }
    const QString &FileName() const { return FFileName; }
    bool InMemory() const { return FInMemory; }

    // Makes the file current: an INI in memory is written (through
    // TSafeSave) when its text differs from the text last read or written;
    // EIniFileException when that fails. Nothing to do otherwise.
    void Save();

private:
    QString FFileName;
    bool FInMemory = false;
    std::unique_ptr<TCustomIniFile> FIniFile;
    QString FOldOptions;
};
