#pragma once

#include "datafile/CalendarServices.h"
#include "datafile/DataFileLayer.h"
#include "datafile/Vx5FirebirdDBFile.h"
#include "datafile/VxDBFileBase.h"
#include "persistence/CurrConnection.h"
#include "records/RecordsLayer.h"
#include "tests/datafile/FirebirdDBFileTestSupport.h"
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
        RegisterTestCalendars();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        FileName() = TFirebirdTestSupport::NewFileName(ABaseName);
        TVxDBFileBase::Sole()->New(FileName(), APassword);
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
