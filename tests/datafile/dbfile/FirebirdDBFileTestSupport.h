#pragma once

#include "datafile/services/CalendarServices.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>

// The calendars a new file is given in these tests: what the calendar layer
// registers (the Gregorian calendar first, then the lunar one).
inline const QUuid CTestGregorianGUID = QUuid::fromString(QStringLiteral("{18BDB340-2564-4BF5-8C92-B18201693949}"));
inline const QUuid CTestLunarGUID = QUuid::fromString(QStringLiteral("{F4507597-E5E4-434A-AF5A-7507613FEF82}"));

inline void RegisterTestCalendars()
{
    TCalendarServices::Register([] {
        return QList<TCalendarInfo>{{CTestGregorianGUID, QStringLiteral("Gregorian"), true},
                                    {CTestLunarGUID, QStringLiteral("Lunar"), false}};
    });
}

// A new data file of the current format made from scratch with APassword,
// closed again; its path.
inline QString NewCurrentFormatFile(const QString &ABase, const QString &APassword)
{
    TFirebirdTestSupport::PrepareEngine();
    const QString file = TFirebirdTestSupport::NewFileName(ABase);
    TVx5FirebirdDBFile dbFile;
    dbFile.New(file, APassword);
    dbFile.Close(nullptr, false, false);
    return file;
}
