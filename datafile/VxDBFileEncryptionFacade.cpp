#include "datafile/VxDBFileEncryptionFacade.h"

#include "datafile/ToBeOpenedVxDBFile.h"
#include "datafile/VxDBFileEncryption3.h"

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
