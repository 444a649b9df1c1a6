/*
 * Small contact helpers. One copies the business block of fields from one in-memory contact to
 * another. The others build the gender choice list, whose descriptions come from the translated
 * gender names.
 */
#include "shell/infoview/ContactUtils.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "records/contacts/Contact.h"

void TContactUtils::CopyBusinessInfos(const TContact &AFrom, TContact &ATo)
{
    ATo.SetCompany(AFrom.GetCompany());
    ATo.SetBusinessStreet(AFrom.GetBusinessStreet());
    ATo.SetBusinessCity(AFrom.GetBusinessCity());
    ATo.SetBusinessState(AFrom.GetBusinessState());
    ATo.SetBusinessZipcode(AFrom.GetBusinessZipcode());
    ATo.SetBusinessCountry(AFrom.GetBusinessCountry());
    ATo.SetBusinessPhone(AFrom.GetBusinessPhone());
    ATo.SetBusinessPhone2(AFrom.GetBusinessPhone2());
    ATo.SetBusinessPhone3(AFrom.GetBusinessPhone3());
    ATo.SetBusinessPhone4(AFrom.GetBusinessPhone4());
    ATo.SetBusinessFax(AFrom.GetBusinessFax());
    ATo.SetBusinessWebPage(AFrom.GetBusinessWebPage());
}

void TContactUtils::FillGenderList(TcxImageComboBoxProperties &AItems)
{
    QList<TcxImageComboBoxItem> items;
    // The values are the enum ordinals, so a stored gender maps back to its item. gtUnknown gets
    // an empty description from GetGenderName.
    for (const TGenderType gender : {gtMale, gtFemale, gtUnknown})
        items.append({GetGenderName(gender), int(gender), -1});
    AItems.SetItems(items);
}

QString TContactUtils::GetGenderName(TGenderType AGender)
{
    switch (AGender) {
    case gtMale:
        return TVxRSStore::Sole()->GenderTypeName_Male();
    case gtFemale:
        return TVxRSStore::Sole()->GenderTypeName_Female();
    // Any other value, gtUnknown included, yields an empty string instead of a translated word.
    default:
        return QString();
    }
}
