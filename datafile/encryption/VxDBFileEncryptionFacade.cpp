/*
 * Passes encryption straight to the current scheme. For decryption it has TToBeOpenedVxDBFile
 * inspect the file, and decrypts only when the file is encrypted, needs no repair and takes the
 * password.
 */
#include "datafile/encryption/VxDBFileEncryptionFacade.h"

#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "datafile/encryption/VxDBFileEncryption3.h"

void TVxDBFileEncryptionFacade::Encrypt(const QString &AFile, const QString &APassword, bool AEncryptFileContent)
{
    TVxDBFileEncryption3::Encrypt(AFile, APassword, AEncryptFileContent);
}

void TVxDBFileEncryptionFacade::Decrypt(const QString &AFile, const QString &APassword)
{
    TToBeOpenedVxDBFile file(AFile);
    if (file.IsEncryptedFile() && !file.RequireRepair() && file.IsValidPassword(APassword))
        file.Decrypt(APassword);
}
