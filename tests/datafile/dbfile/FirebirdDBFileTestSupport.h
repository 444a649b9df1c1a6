#pragma once

#include "datafile/services/CalendarServices.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "persistence/connection/KwConnectionBase.h"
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

// Makes the file open on AConn larger by about AKilobytes of rows nothing
// reads (in a table of their own), so that a limit on the size of the files
// this process writes (TFileSizeLimit) can spare files of the usual size.
inline void AddPadding(TkwConnectionBase *AConn, int AKilobytes)
{
    AConn->BeginTrans();
    AConn->ExecuteNonQuery(QStringLiteral("CREATE TABLE T_Padding (C_Bytes VARCHAR(8000) CHARACTER SET OCTETS)"));
    AConn->CommitTrans();
    // No runs of one byte: the engine keeps the rows at their full size.
    AConn->BeginTrans();
    AConn->ExecuteNonQuery(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                                          "WHILE (I < %1) DO BEGIN "
                                          "INSERT INTO T_Padding VALUES (LPAD('', 8000, 'abcdefghij')); I = I + 1; "
                                          "END END")
                               .arg(AKilobytes / 8));
    AConn->CommitTrans();
}
