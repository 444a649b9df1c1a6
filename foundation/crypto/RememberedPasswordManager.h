#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TMemIniFile;

// Remembered passwords in one INI file, each entry enciphered. Every kind of
// entry (a section name S) has two sections: "S-a" holds the enciphered
// arguments under the keys "1", "2", ... and "S-p" the enciphered passwords
// under the same keys. The same argument always enciphers to the same text,
// so an entry is found by enciphering the argument and comparing exactly.
//
// A value is scrambled under a seed (the code of the argument's first
// character) and then encrypted with AES-256 under a key built from the
// argument; nothing secret is stored in the program. That hides the values
// from a casual reader only: the file is kept readable by its owner alone.
class TRememberedPasswordManager : public TObject
{
public:
    // Reads the file (a missing file gives no entries).
    explicit TRememberedPasswordManager(const QString &ARememberedPasswordsFile);
    ~TRememberedPasswordManager() override;
    TRememberedPasswordManager(const TRememberedPasswordManager &) = delete;
    TRememberedPasswordManager &operator=(const TRememberedPasswordManager &) = delete;

    // The password of the argument; empty when it is not listed.
    QString GetPassword(const QString &ASection, const QString &AArgument) const;
    // Lists an argument with a non-empty password, replaces the password of a
    // listed one, or removes a listed one when APassword is empty; both
    // sections are then written again from key "1" upward.
    void SetPassword(const QString &ASection, const QString &AArgument, const QString &APassword);
    void ClearPassword(const QString &ASection, const QString &AArgument);
    // A SetPassword changed the entries since the file was read or saved.
    bool Modified() const { return FModified; }
    // Writes the file through the safe-save helper, readable by its owner
    // only (its folder is created when missing); EIniFileException on failure.
    void Save();

    // The enciphered form of AValue for the kind and argument, and back (an
    // empty text for anything that does not decipher).
    static QString Encipher(const QString &ASection, const QString &AArgument, const QString &AValue);
    static QString Decipher(const QString &ASection, const QString &AArgument, const QString &AValue);

private:
    // The enciphered arguments and passwords of a kind, in key order.
    void ReadEntries(const QString &ASection, QStringList &AArguments, QStringList &APasswords) const;

    std::unique_ptr<TMemIniFile> FRememberedPasswordsFile;
    bool FModified = false;
};
