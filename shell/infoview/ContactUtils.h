#pragma once

#include "records/contacts/ContactFieldTypes.h"

#include <QtCore/QString>

class TContact;
class TcxImageComboBoxProperties;

// Helpers of the contact views and the contact editor.
class TContactUtils
{
public:
    TContactUtils() = delete;

    // Copies the company and the business address, phones, fax and web page
    // from one contact to the other; nothing else is touched, nothing saved.
    static void CopyBusinessInfos(const TContact &AFrom, TContact &ATo);
    // Replaces the items with the three genders (male, female, unknown) in
    // that order: the name as description, the ordinal as value, no picture.
    static void FillGenderList(TcxImageComboBoxProperties &AItems);
    // "Male", "Female" (translated); empty for unknown.
    static QString GetGenderName(TGenderType AGender);
};
