#pragma once

#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/services/CalendarServices.h"
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/CurrConnection.h"
#include "records/RecordsLayer.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QString>

#include <gtest/gtest.h>

// One new data file of the current format for a test suite, made as the
// program makes it (data-file and records layers registered first) and open
// as the sole file while the suite's tests run. It gets the two calendars
// the calendar layer would give it.
class RecordTypesFileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpFile(QStringLiteral("recordtypes"), QString()); }

    // The suite's new file of that base name, with that password.
    static void SetUpFile(const QString &ABaseName, const QString &APassword)
    {
        TFirebirdTestSupport::PrepareEngine();
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        RegisterTestCalendars();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        FileName() = TFirebirdTestSupport::NewFileName(ABaseName);
        if (!APassword.isEmpty()) {
            TVxDBFileBase::Sole()->New(FileName(), APassword);
            return;
        }
        // A file without password is a copy of the one this process made
        // first: making a data file costs seconds, copying it nothing.
        if (!QFile::copy(PreparedFile(), FileName()))
            FAIL() << "cannot copy the prepared data file to " << FileName().toStdString();
        QFile::setPermissions(FileName(), QFile::ReadOwner | QFile::WriteOwner);
        TVxDBFileBase::Sole()->Open(FileName(), QString());
    }

    // The new data file without password that every suite of this process
    // starts from, made once by the program's own New and closed again.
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

    static void TearDownTestSuite()
    {
        TVxDBFileBase::FreeSole();
        UnregisterRecordsLayer();
        TCalendarServices::Register({});
        SetCurrConnectionProvider({});
        QFile::remove(FileName());
    }

    static QString &FileName()
    {
        static QString name;
        return name;
    }
};
