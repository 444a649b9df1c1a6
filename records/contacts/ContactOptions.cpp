/*
 * Keeps the installed contact options as an unowned pointer in a function-local static. Get falls
 * back to a built-in instance, created on first use, which starts from the values Reset writes.
 */
#include "records/contacts/ContactOptions.h"

namespace {

IContactOptions *&InstalledOptions()
{
    static IContactOptions *options = nullptr;
    return options;
}

} // namespace

TContactOptions::TContactOptions()
{
    // Reset repeats the member initializers and also fills the four IM titles, which have none.
    Reset();
}

IContactOptions &TContactOptions::Get()
{
    IContactOptions *options = InstalledOptions();
    // The pointer is read on every call, so Set takes effect at once; installed options must
    // outlive their installation.
    return options ? *options : Default();
}

void TContactOptions::Set(IContactOptions *AOptions)
{
    InstalledOptions() = AOptions;
}

TContactOptions &TContactOptions::Default()
{
    static TContactOptions options;
    return options;
}

void TContactOptions::Reset()
{
    FEnterContactNameKind = ecnkEnterPartialName;
    FEnterPartialNameOrder = epnoFirstNameLastName;
    FDefaultFullNameOrder = fnoFML;
    FDefaultEngFullNameOrder = fnoFML;
    FDefaultContactTitleOrder = ctoFullName;
    FEnterAddressOrder.clear();
    FDefaultCountry.clear();
    FSupportsPHS = false;
    FAbbrArithmeticGUIDString.clear();
    FSurnameManagerGUIDString.clear();
    FIMTitles[0] = QStringLiteral("ICQ");
    FIMTitles[1] = QStringLiteral("AOL Messenger");
    FIMTitles[2] = QStringLiteral("MSN Messenger");
    FIMTitles[3] = QStringLiteral("Custom Messenger");
    FDefaultRemindBirthdayBeforeDays = 5;
    FDefaultRemindAnniversaryBeforeDays = 5;
    FDefaultMailingAddressType = matBusiness;
    FSupportsMiddleName = true;
}

QString TContactOptions::GetIMTitle(int AIndex) const
{
    // IM titles are numbered from 1: index 1 reads FIMTitles[0] and index 4 reads FIMTitles[3],
    // while 0 or 5 give the empty string.
    return AIndex >= 1 && AIndex <= 4 ? FIMTitles[AIndex - 1] : QString();
}

void TContactOptions::SetIMTitle(int AIndex, const QString &AValue)
{
    if (AIndex >= 1 && AIndex <= 4)
        FIMTitles[AIndex - 1] = AValue;
}
