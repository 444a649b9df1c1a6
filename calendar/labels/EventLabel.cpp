/*
 * Event labels: the class object gives the label manager caption and tells which types may be
 * deleted, and each label maps its stored type to a localised name. Names come from the string
 * catalogue in the current language.
 */
#include "calendar/labels/EventLabel.h"

#include "foundation/strings/VxRSStore.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TEventLabel, TEventTaskLabelBase, TEventLabelClass)

QString TEventLabelClass::GetLabelManagerCaption() const
{
    return TVxRSStore::Sole()->EventLabels();
}

// Birthday, anniversary and holiday labels can never be deleted; every other type can.
bool TEventLabelClass::CanDeleteLabelType(int ALabelType) const
{
    // The program relies on these: birthdays and anniversaries of contacts,
    // imported holidays.
    return ALabelType != eltBirthday && ALabelType != eltAnniversary && ALabelType != eltHoliday;
}

TEventLabel::TEventLabel() = default;

TEventLabel::~TEventLabel() = default;

QString TEventLabel::GetEventLabelTypeName(int AEventLabelType)
{
    const TVxRSStore *rs = TVxRSStore::Sole();
    switch (AEventLabelType) {
    // eltNone uses the "None" word without brackets.
    case eltNone: return rs->NoneWithoutBracket();
    case eltImportant: return rs->EventLabelTypeName_Important();
    case eltBusiness: return rs->EventLabelTypeName_Business();
    case eltPersonal: return rs->EventLabelTypeName_Personal();
    case eltVacation: return rs->EventLabelTypeName_Vacation();
    case eltMustAttend: return rs->EventLabelTypeName_MustAttend();
    case eltTravelRequired: return rs->EventLabelTypeName_TravelRequired();
    case eltNeedsPreparation: return rs->EventLabelTypeName_NeedsPreparation();
    case eltBirthday: return rs->EventLabelTypeName_Birthday();
    case eltAnniversary: return rs->EventLabelTypeName_Anniversary();
    case eltPhoneCall: return rs->EventLabelTypeName_PhoneCall();
    case eltHoliday: return rs->EventLabelTypeName_Holiday();
    // A user-defined or unknown type gives an empty name.
    default: return QString();
    }
}

TEventLabelType TEventLabel::GetEventLabelType() const
{
    // The stored integer is cast without a range check.
    return static_cast<TEventLabelType>(GetLabelType());
}

void TEventLabel::SetEventLabelType(TEventLabelType AValue)
{
    SetLabelType(static_cast<int>(AValue));
}

QString TEventLabel::GetName() const
{
    // The type's name is the fallback only for a built-in label with an empty stored name.
    return NameOrTypeName(&TEventLabel::GetEventLabelTypeName);
}
