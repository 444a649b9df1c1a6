/*
 * Checks that registering the calendar layer lists the Gregorian calendar, then the lunar one, and
 * adds the lunar names listener; unregistering removes that listener again.
 */
#include "calendar/CalendarGUIDs.h"
#include "calendar/CalendarLayer.h"
#include "calendar/CalendarRegistry.h"
#include "calendar/LunarCalendarLangChangedListener.h"
#include "foundation/i18n/KwMultiLang.h"

#include <gtest/gtest.h>

TEST(CalendarLayerTest, StartUpRegistersTheCalendarsAndTheLunarNamesListener)
{
    RegisterCalendarLayer();
    const QList<QUuid> guids = TCalendarRegistry::GetCalendarGUIDs();
    ASSERT_EQ(guids.size(), 2);
    EXPECT_EQ(guids.first(), CGregorianCalendarGUID);
    EXPECT_EQ(guids.last(), CLunarCalendarGUID);
    IAppLanguageChangedListener *listener = TLunarCalendarLangChangedListener::Sole(false);
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(TkwMultiLang::Sole()->AppLanguageChangedListeners().contains(listener));

    // Unregistering takes that same listener object back out of the language-change list.
    UnregisterCalendarLayer();
    EXPECT_FALSE(TkwMultiLang::Sole()->AppLanguageChangedListeners().contains(listener));
}
