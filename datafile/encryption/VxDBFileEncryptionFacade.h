#pragma once

#include <QtCore/QString>

// What the rest of the program calls to encrypt a data file at rest and to
// decrypt it again.
class TVxDBFileEncryptionFacade
{
public:
    TVxDBFileEncryptionFacade() = delete;

    // The current scheme's encryption (the password plays no part in it).
    static void Encrypt(const QString &AFile, const QString &APassword, bool AEncryptFileContent);
    // Inspects the file; when it is encrypted, needs no repair and the
    // password is right for it, decrypts it.
    static void Decrypt(const QString &AFile, const QString &APassword);
};
