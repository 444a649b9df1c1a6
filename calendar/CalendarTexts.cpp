#include "calendar/CalendarTexts.h"

#include "foundation/strings/VxRSStore.h"

QString TCalendarTexts::GregorianCalendarName()
{
    return TVxRSStore::Sole()->GregorianCalendarName();
}

QString TCalendarTexts::EasterName()
{
    return TVxRSStore::Sole()->EasterName();
}

QString TCalendarTexts::GeneralAppendCalendarNameOnDateNameFmt()
{
    return TVxRSStore::Sole()->GeneralAppendCalendarNameOnDateNameFmt();
}
