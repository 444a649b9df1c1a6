/*
 * Gives FTP accounts their class-level answers: a type GUID, captions from the string store and
 * icons from the image store. It names C_Password as the single enciphered column, and it sets
 * port 21 on each new account after the base's own initialisation.
 */
#include "records/secrets/FTPAccount.h"

#include "foundation/widgets/ImagesStore.h"
#include "foundation/strings/VxRSStore.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TFTPAccount, TPasswordObject, TFTPAccountClass)

QUuid TFTPAccountClass::InfoTypeGUID() const
{
    // Parsed once, on the first call, and reused afterwards.
    static const QUuid guid = QUuid::fromString(QStringLiteral("{51D66487-9855-47B3-9A37-F50D1C048641}"));
    return guid;
}

QString TFTPAccountClass::InfoTypeName() const
{
    return TVxRSStore::Sole()->FTPAccount();
}

QString TFTPAccountClass::InfoTypePluralName() const
{
    return TVxRSStore::Sole()->FTPAccounts();
}

QString TFTPAccountClass::TitleOfAll() const
{
    return TVxRSStore::Sole()->AllFTPAccounts();
}

QString TFTPAccountClass::TitleOfDeleted() const
{
    return TVxRSStore::Sole()->DeletedFTPAccounts();
}

QString TFTPAccountClass::TitleOfMyInfos() const
{
    return TVxRSStore::Sole()->MyFTPAccounts();
}

int TFTPAccountClass::ImageIndex() const
{
    return TImagesStore::ImageIndexOfFTPAccount();
}

int TFTPAccountClass::ImageIndexOfAll() const
{
    return TImagesStore::ImageIndexOfAllFTPAccounts();
}

int TFTPAccountClass::SelectedIndexOfAll() const
{
    return TImagesStore::SelectedIndexOfAllFTPAccounts();
}

QStringList TFTPAccountClass::GetPasswordFieldNames() const
{
    return {QStringLiteral("C_Password")};
}

void TFTPAccount::InitNewObject()
{
    // The base runs first, so port 21 is the value that remains.
    TPasswordObject::InitNewObject();
    SetPort(21);
}
