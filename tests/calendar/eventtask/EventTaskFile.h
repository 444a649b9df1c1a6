#pragma once

#include "calendar/CalendarLayer.h"
#include "calendar/CalendarMgr.h"
#include "datafile/DataFileLayer.h"
#include "datafile/Vx5FirebirdDBFile.h"
#include "datafile/VxDBFileBase.h"
#include "persistence/CurrConnection.h"
#include "records/RecordsLayer.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QString>

#include <gtest/gtest.h>

// A new data file of the current format, made as the program makes it (the
// data-file, records and calendar layers registered first) and open as the
// sole file while a suite's tests run, so the calendar manager holds its
// Gregorian and lunar calendars and the label tables their built-in rows.
class EventTaskFileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        TFirebirdTestSupport::PrepareEngine();
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterCalendarLayer();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        FileName() = TFirebirdTestSupport::NewFileName(QStringLiteral("eventtask"));
        // Making a data file costs seconds, copying one nothing.
        if (!QFile::copy(PreparedFile(), FileName()))
            FAIL() << "cannot copy the prepared data file to " << FileName().toStdString();
        QFile::setPermissions(FileName(), QFile::ReadOwner | QFile::WriteOwner);
        TVxDBFileBase::Sole()->Open(FileName(), QString());
    }

    static void TearDownTestSuite()
    {
        TVxDBFileBase::FreeSole();
        UnregisterCalendarLayer();
        UnregisterRecordsLayer();
        SetCurrConnectionProvider({});
        QFile::remove(FileName());
    }

    static TCalendarMgr &Calendars() { return *TCalendarMgr::Sole(); }

private:
    // Made once per process by the program's own New, closed again.
    static QString PreparedFile()
    {
        static QString prepared;
        if (prepared.isEmpty()) {
            const QString name = TFirebirdTestSupport::NewFileName(QStringLiteral("prepared"));
            TVxDBFileBase::Sole()->New(name, QString());
            TVxDBFileBase::Sole()->TempClose();
            prepared = name;
        }
        return prepared;
    }

    static QString &FileName()
    {
        static QString name;
        return name;
    }
};
