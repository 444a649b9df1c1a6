/*
 * Answers the record-type questions for software registration codes: the type's fixed GUID, the
 * catalogue's names and titles, the image indexes from the image store, and the one column that is
 * kept enciphered.
 */
#include "records/secrets/SoftRegCode.h"

#include "foundation/widgets/ImagesStore.h"
#include "foundation/strings/VxRSStore.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TSoftRegCode, TPasswordObject, TSoftRegCodeClass)

QUuid TSoftRegCodeClass::InfoTypeGUID() const
{
    // The static is local to the function, so the text is parsed once on the first call and the
    // same value is returned after that.
    static const QUuid guid = QUuid::fromString(QStringLiteral("{EB6503F3-D358-4BA4-A870-65608EEEDFBB}"));
    return guid;
}

QString TSoftRegCodeClass::InfoTypeName() const
{
    return TVxRSStore::Sole()->SoftRegCode();
}

QString TSoftRegCodeClass::InfoTypePluralName() const
{
    return TVxRSStore::Sole()->SoftRegCodes();
}

QString TSoftRegCodeClass::TitleOfAll() const
{
    return TVxRSStore::Sole()->AllSoftRegCodes();
}

QString TSoftRegCodeClass::TitleOfDeleted() const
{
    return TVxRSStore::Sole()->DeletedSoftRegCodes();
}

QString TSoftRegCodeClass::TitleOfMyInfos() const
{
    return TVxRSStore::Sole()->MySoftRegCodes();
}

int TSoftRegCodeClass::ImageIndex() const
{
    return TImagesStore::ImageIndexOfSoftRegCode();
}

int TSoftRegCodeClass::ImageIndexOfAll() const
{
    return TImagesStore::ImageIndexOfAllSoftRegCodes();
}

int TSoftRegCodeClass::SelectedIndexOfAll() const
{
    return TImagesStore::SelectedIndexOfAllSoftRegCodes();
}

QStringList TSoftRegCodeClass::GetPasswordFieldNames() const
{
    // This is the only secret column of the type. TPasswordObject enciphers it just before a write
    // and deciphers it after a load, so the RegCode accessor sees plain text.
    return {QStringLiteral("C_RegCode")};
}
