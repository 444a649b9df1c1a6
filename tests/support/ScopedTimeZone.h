#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <ctime>
#include <ostream>

// Makes AZone the local time zone of the test process (TZ) while it lives,
// and puts the former zone back.
class TScopedTimeZone
{
public:
    explicit TScopedTimeZone(const char *AZone)
        : FOldZone(qgetenv("TZ")), FHadZone(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", AZone);
        tzset();
    }
    ~TScopedTimeZone()
    {
        if (FHadZone)
            qputenv("TZ", FOldZone);
        else
            qunsetenv("TZ");
        tzset();
    }
    TScopedTimeZone(const TScopedTimeZone &) = delete;
    TScopedTimeZone &operator=(const TScopedTimeZone &) = delete;

private:
    QByteArray FOldZone;
    bool FHadZone;
};

// Wall-clock times that a local QDateTime cannot hold or holds twice: inside
// the hour skipped when the clocks go forward (at 02:00, or at midnight, where
// the whole first hour of the day is missing) and inside the hour repeated
// when they go back. A test runs each in its zone.
struct TWallTimeCase
{
    const char *Name;
    const char *Zone;
    int Year, Month, Day, Hour, Minute;
    friend void PrintTo(const TWallTimeCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

inline const TWallTimeCase WallTimeCases[] = {
    {"BerlinSpringGap", "Europe/Berlin", 2026, 3, 29, 2, 30},
    {"BerlinAutumnOverlap", "Europe/Berlin", 2026, 10, 25, 2, 30},
    {"HavanaMidnightGap", "America/Havana", 2026, 3, 8, 0, 0},
    {"BeirutMidnightGap", "Asia/Beirut", 2026, 3, 29, 0, 0},
    {"SantiagoMidnightGap", "America/Santiago", 2026, 9, 6, 0, 30},
    {"SantiagoAutumnOverlap", "America/Santiago", 2026, 4, 4, 23, 30},
};
