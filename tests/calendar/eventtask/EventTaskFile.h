#pragma once

#include "calendar/CalendarLayer.h"
#include "calendar/CalendarMgr.h"
#include "tests/records/RecordTypesTestFile.h"

// A new data file of the current format, open as the sole file while a
// suite's tests run, with the calendar layer registered before it opens: the
// calendar manager holds the file's Gregorian and lunar calendars, and the
// label tables have their built-in rows.
class EventTaskFileTest : public RecordTypesFileTest
{
protected:
    static void SetUpTestSuite()
    {
        RegisterCalendarLayer();
        SetUpFile(QStringLiteral("eventtask"), QString());
    }

    static void TearDownTestSuite()
    {
        RecordTypesFileTest::TearDownTestSuite();
        UnregisterCalendarLayer();
    }

    static TCalendarMgr &Calendars() { return *TCalendarMgr::Sole(); }
};
