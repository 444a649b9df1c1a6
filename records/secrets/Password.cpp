/*
 * Gives plain password records their class-level answers: a type GUID, captions from the string
 * store, icons from the image store, and C_Password as the one column enciphered when rows are
 * stored. No initialisation or change handlers are overridden.
 */
#include "records/secrets/Password.h"

#include "foundation/widgets/ImagesStore.h"
#include "foundation/strings/VxRSStore.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TPassword, TPasswordObject, TPasswordClass)

QUuid TPasswordClass::InfoTypeGUID() const
{
    // Parsed once, then the same value is returned on every call.
    static const QUuid guid = QUuid::fromString(QStringLiteral("{A1120A99-F390-4D3A-A399-873D53A42E07}"));
    return guid;
}

QString TPasswordClass::InfoTypeName() const
{
    return TVxRSStore::Sole()->Password();
}

QString TPasswordClass::InfoTypePluralName() const
{
    return TVxRSStore::Sole()->Passwords();
}

QString TPasswordClass::TitleOfAll() const
{
    return TVxRSStore::Sole()->AllPasswords();
}

QString TPasswordClass::TitleOfDeleted() const
{
    return TVxRSStore::Sole()->DeletedPasswords();
}

QString TPasswordClass::TitleOfMyInfos() const
{
    return TVxRSStore::Sole()->MyPasswords();
}

int TPasswordClass::ImageIndex() const
{
    return TImagesStore::ImageIndexOfPassword();
}

int TPasswordClass::ImageIndexOfAll() const
{
    return TImagesStore::ImageIndexOfAllPasswords();
}

int TPasswordClass::SelectedIndexOfAll() const
{
    return TImagesStore::SelectedIndexOfAllPasswords();
}

QStringList TPasswordClass::GetPasswordFieldNames() const
{
    return {QStringLiteral("C_Password")};
}
