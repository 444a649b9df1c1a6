#include "calendar/ReminderManager.h"

TReminderManager *TReminderManager::Sole(bool ACreate)
{
    return TSole<TReminderManager>::Get(ACreate);
}

void TReminderManager::SetActive(bool AValue)
{
    FActive = AValue;
}

void TReminderManager::Refresh()
{
}
