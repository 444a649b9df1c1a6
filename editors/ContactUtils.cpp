/*
 * Copies the business half of one contact into another through the public getters and setters of
 * TContact; the destination's other columns are not written here.
 */
#include "editors/ContactUtils.h"

#include "records/Contact.h"

void TContactUtils::CopyBusinessInfos(const TContact &ASource, TContact &ADest)
{
    // The company comes first, then address, phones, fax and web page; none is skipped when the
    // source column is empty.
    ADest.SetCompany(ASource.GetCompany());
    ADest.SetBusinessStreet(ASource.GetBusinessStreet());
    ADest.SetBusinessCity(ASource.GetBusinessCity());
    ADest.SetBusinessState(ASource.GetBusinessState());
    ADest.SetBusinessZipcode(ASource.GetBusinessZipcode());
    ADest.SetBusinessCountry(ASource.GetBusinessCountry());
    ADest.SetBusinessPhone(ASource.GetBusinessPhone());
    ADest.SetBusinessPhone2(ASource.GetBusinessPhone2());
    ADest.SetBusinessPhone3(ASource.GetBusinessPhone3());
    ADest.SetBusinessPhone4(ASource.GetBusinessPhone4());
    ADest.SetBusinessFax(ASource.GetBusinessFax());
    ADest.SetBusinessWebPage(ASource.GetBusinessWebPage());
}
