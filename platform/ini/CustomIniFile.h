#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/TObject.h"

#include <QtCore/QRecursiveMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TStringList;

// An INI file: values by section and key. Section and key names compare
// without regard to case; values are kept as written, without their outer
// blanks. Reading never raises: a missing file, section or key, or a value
// that does not convert, gives the default.
//
// One INI object may be shared by threads: each reading and writing
// operation holds the object's lock, so no two threads touch it at once.
class TCustomIniFile : public TObject
{
public:
    explicit TCustomIniFile(const QString &AFileName);
    ~TCustomIniFile() override;

    const QString &FileName() const { return FFileName; }

    // The lock every operation of this object holds. It is recursive: a
    // caller that reads a value and writes it back holds it around both.
    QRecursiveMutex &Lock() const { return FLock; }

    // The value of the key; ADefault when the key is missing (a key with an
    // empty value reads as the empty text).
    virtual QString ReadString(const QString &ASection, const QString &AIdent,
                               const QString &ADefault) = 0;
    // EIniFileException when the value cannot be stored (see TIniDocument).
    virtual void WriteString(const QString &ASection, const QString &AIdent, const QString &AValue) = 0;
    // The keys of a section, in file order.
    virtual QStringList ReadSection(const QString &ASection) = 0;
    // The names of all sections, in file order.
    virtual QStringList ReadSections() = 0;
    // "Key=Value" for every key of a section.
    virtual QStringList ReadSectionValues(const QString &ASection) = 0;
    virtual void EraseSection(const QString &ASection) = 0;
    virtual void DeleteKey(const QString &ASection, const QString &AIdent) = 0;
    // Writes changes that are still only in memory to the file.
    virtual void UpdateFile() = 0;

    // True when the section holds at least one key.
    virtual bool SectionExists(const QString &ASection);
    virtual bool ValueExists(const QString &ASection, const QString &AIdent);

    // The same into a string list (cleared first).
    void ReadSection(const QString &ASection, TStringList &AStrings);
    void ReadSections(TStringList &AStrings);
    void ReadSectionValues(const QString &ASection, TStringList &AStrings);

    // Decimal, or hexadecimal with "$" or "0x" (up to eight digits, read as
    // 32 bits: "0xFFFFFFFF" is -1), an optional sign first; anything else, or
    // a number outside 32 bits, gives the default.
    int ReadInteger(const QString &ASection, const QString &AIdent, int ADefault);
    void WriteInteger(const QString &ASection, const QString &AIdent, int AValue);
    // Reads as an integer: 0 is false, any other number true; written "1"/"0".
    bool ReadBool(const QString &ASection, const QString &AIdent, bool ADefault);
    void WriteBool(const QString &ASection, const QString &AIdent, bool AValue);
    // The stored float form: "." as separator (reading also takes ",").
    double ReadFloat(const QString &ASection, const QString &AIdent, double ADefault);
    void WriteFloat(const QString &ASection, const QString &AIdent, double AValue);
    // Dates as "yyyy-mm-dd", date-times as "yyyy-mm-dd hh:nn:ss" (the same in
    // every locale); reading also takes "/" in the date, a "T" before the
    // time and milliseconds. ReadDate keeps the date only.
    TDateTime ReadDate(const QString &ASection, const QString &AIdent, TDateTime ADefault);
    TDateTime ReadDateTime(const QString &ASection, const QString &AIdent, TDateTime ADefault);
    // EConvertError for a value that is not a date-time.
    void WriteDate(const QString &ASection, const QString &AIdent, TDateTime AValue);
    void WriteDateTime(const QString &ASection, const QString &AIdent, TDateTime AValue);

    // The integer form of ReadInteger; false for text that is not one.
    static bool TryTextToInteger(const QString &AText, int &AValue);

private:
    QString FFileName;
    mutable QRecursiveMutex FLock;
};
