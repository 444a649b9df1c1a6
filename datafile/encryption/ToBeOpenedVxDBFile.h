#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

class QFile;

// What a file about to be opened is: a plain or encrypted Firebird data
// file, a plain or encrypted Access-format file (and whether its encryption
// stopped half-way, so that it needs repair), or anything else. The file
// manager and the restore inspect a file with it, check the password and
// decrypt the file before it is opened.
class TToBeOpenedVxDBFile
{
public:
    // Version codes.
    static constexpr int vfOther = 0;              // neither an Access file nor encrypted
    static constexpr int vfAccess = 1;             // an Access-format file, plain
    static constexpr int vfAccessEncrypted = 2;    // Access, first older scheme
    static constexpr int vfAccessEncrypted2 = 3;   // Access, second older scheme
    static constexpr int vfFirebird = 4;           // a plain Firebird data file
    static constexpr int vfFirebirdEncrypted = 5;  // Firebird, the current scheme

    // Opens the file for reading and inspects it; a file that cannot be
    // read is of version 0.
    explicit TToBeOpenedVxDBFile(const QString &AFile);
    ~TToBeOpenedVxDBFile();
    TToBeOpenedVxDBFile(const TToBeOpenedVxDBFile &) = delete;
    TToBeOpenedVxDBFile &operator=(const TToBeOpenedVxDBFile &) = delete;

    const QString &FileName() const { return FFileName; }
    int Version() const { return FVersion; }
    // Version 2, 3 or 5.
    bool IsEncryptedFile() const;
    // Version 1.
    bool IsAccessFile() const;
    bool RequireRepair() const { return FRequireRepair; }

    // Version 5: the current scheme's check; 3: the second older scheme's;
    // any other: the first older scheme's.
    bool IsValidPassword(const QString &APassword) const;
    bool RequirePassword() const { return !IsValidPassword(QString()); }
    // A Firebird data file, plain or as it decrypts with APassword, that
    // was cut off (TFirebirdFileHead): it is refused as damaged and left as
    // it is. False for every other file.
    bool IsDamaged(const QString &APassword) const;
    // Decrypts the file with the scheme of its version (a file that the
    // password does not open stays as it is), then inspects it again. An
    // encrypted file that IsDamaged raises EkwDBFileDamaged and stays as it
    // is.
    void Decrypt(const QString &APassword);

private:
    void Inspect();

    QString FFileName;
    std::unique_ptr<QFile> FFileStream;
    int FVersion = vfOther;
    bool FRequireRepair = false;
};
