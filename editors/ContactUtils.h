#pragma once

class TContact;

// Contact operations shared by the contact editor and the contact list.
class TContactUtils
{
public:
    TContactUtils() = delete;

    // Copies the company and every business column (street, city, state,
    // postal code, country, the four business phones, the business fax and
    // the business web page) from ASource into ADest.
    static void CopyBusinessInfos(const TContact &ASource, TContact &ADest);
};
