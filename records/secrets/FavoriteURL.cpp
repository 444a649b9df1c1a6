/*
 * Gives favourite web addresses their class-level answers, adding the comment to the base's
 * list-view defaults. It keeps the title following the address: each change of C_URL copies the
 * address into C_Title while the title is empty or matches the address apart from case.
 */
#include "records/secrets/FavoriteURL.h"

#include "foundation/widgets/ImagesStore.h"
#include "foundation/strings/VxRSStore.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TFavoriteURL, TPasswordObject, TFavoriteURLClass)

QUuid TFavoriteURLClass::InfoTypeGUID() const
{
    static const QUuid guid = QUuid::fromString(QStringLiteral("{B3DF3288-F6F2-40F3-A0A9-6A03386083AB}"));
    return guid;
}

QString TFavoriteURLClass::InfoTypeName() const
{
    return TVxRSStore::Sole()->FavoriteURL();
}

QString TFavoriteURLClass::InfoTypePluralName() const
{
    return TVxRSStore::Sole()->FavoriteURLs();
}

QString TFavoriteURLClass::TitleOfAll() const
{
    return TVxRSStore::Sole()->AllFavoriteURLs();
}

QString TFavoriteURLClass::TitleOfDeleted() const
{
    return TVxRSStore::Sole()->DeletedFavoriteURLs();
}

QString TFavoriteURLClass::TitleOfMyInfos() const
{
    return TVxRSStore::Sole()->MyFavoriteURLs();
}

int TFavoriteURLClass::ImageIndex() const
{
    return TImagesStore::ImageIndexOfFavoriteURL();
}

int TFavoriteURLClass::ImageIndexOfAll() const
{
    return TImagesStore::ImageIndexOfAllFavoriteURLs();
}

int TFavoriteURLClass::SelectedIndexOfAll() const
{
    return TImagesStore::SelectedIndexOfAllFavoriteURLs();
}

QStringList TFavoriteURLClass::GetPasswordFieldNames() const
{
    return {QStringLiteral("C_Password")};
}

TGeneralViewSettingRec TFavoriteURLClass::DefaultGeneralViewSetting() const
{
    TGeneralViewSettingRec rec = TPasswordObjectClass::DefaultGeneralViewSetting();
    // Only the comment flag changes from the base's defaults.
    rec.ShowComment = true;
    return rec;
}

void TFavoriteURL::RegisterFieldOnChanges()
{
    TPasswordObject::RegisterFieldOnChanges();
    // Registered after the base's handlers. Only the address has a handler of its own here.
    RegisterFieldOnChange(QStringLiteral("C_URL"), TFieldOnChangeProc(this, &TFavoriteURL::URLChanged));
}

void TFavoriteURL::URLChanged()
{
    const QString title = Title();
    const QString url = URL();
    if (title.isEmpty() || title.compare(url, Qt::CaseInsensitive) == 0)
        SetTitle(url);
}
