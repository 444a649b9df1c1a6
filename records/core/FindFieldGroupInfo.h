#pragma once

#include "persistence/views/FindTypes.h"

class TInfoObjectClass;

// The searchable field groups each record type offers. Group arrays are
// built fresh on each call and belong to the caller.
class TFindFieldGroupInfo
{
public:
    TFindFieldGroupInfo() = delete;

    // Text: "[Any]" with every text column of the class's read view (less
    // the folder, attachment and photo columns), for the contact class
    // followed by the seven contact groups. Dates: none (the record lists
    // add one group per date column of their grid).
    static TFindFieldInfoDynArray GetFindFieldGroups(const TInfoObjectClass &AInfoClass,
                                                     TFieldDataKind AFieldDataKind);
};

// The extra groups of contacts: names, company, addresses, phones, e-mail,
// web pages and instant messaging, in that order; none for dates.
class TContactFieldGroupInfo
{
public:
    TContactFieldGroupInfo() = delete;

    static TFindFieldInfoDynArray GetFindFieldGroups(TFieldDataKind AFieldDataKind);
};
