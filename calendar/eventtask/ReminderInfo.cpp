/*
 * Copies the reminder fields of an event or task record into a TReminderInfo and compares them
 * back against a record. The record overload adds the private flag and the modifier, then hands
 * over to the IEventInfo overload.
 */
#include "calendar/eventtask/ReminderInfo.h"

#include "calendar/eventtask/EventTaskBase.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "records/eventtask/EventInfo.h"

namespace {

// Differs by the collation of the user's locale, case included.
bool ReminderTextDiffers(const QString &AText1, const QString &AText2)
{
    // The plain comparison runs first, so equal texts skip the locale collation.
    return AText1 != AText2 && QString::localeAwareCompare(AText1, AText2) != 0;
}

} // namespace

void TReminderInfo::Update(const IEventInfo &AEventInfo)
{
    FContent = AEventInfo.GetContent();
    FPlace = AEventInfo.GetPlace();
    FWholeDayFlag = AEventInfo.GetWholeDayFlag();
    FRemindSoundFile = AEventInfo.GetRemindSoundFile();
    FRemindActions = AEventInfo.GetRemindActions();
    FLabelID = AEventInfo.GetLabelID();
    FDueTime = TEventTaskUtils::GetDueTime(AEventInfo);
    FNextRemindTime = TEventTaskUtils::GetNextRemindTime(AEventInfo);
}

void TReminderInfo::Update(const TEventTaskBase &AEventTaskBase)
{
    FIsPrivate = AEventTaskBase.IsPrivate();
    FModifier = AEventTaskBase.Modifier();
    Update(static_cast<const IEventInfo &>(AEventTaskBase));
    // This must come after the delegated Update, which sets the remind time that is cleared here.
    if (!AEventTaskBase.IsRemindable())
        FNextRemindTime = NullDateTime;
}

bool TReminderInfo::GeneralInfoModified(const IEventInfo &AEventInfo) const
{
    // The label ID is compared only after all four texts are found equal.
    if (ReminderTextDiffers(FContent, AEventInfo.GetContent()) || ReminderTextDiffers(FPlace, AEventInfo.GetPlace())
        || ReminderTextDiffers(FRemindSoundFile, AEventInfo.GetRemindSoundFile())
        || ReminderTextDiffers(FRemindActions, AEventInfo.GetRemindActions()))
        return true;
    return FLabelID != AEventInfo.GetLabelID();
}
