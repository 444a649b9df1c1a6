#pragma once

#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/services/CalendarServices.h"
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/dataset/Field.h"
#include "records/RecordsLayer.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

// A new data file of the current format for each test, made and opened as the
// program does it (data-file and records layers registered), as the
// administrator of a local file.
class RecordsFileFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TFirebirdTestSupport::PrepareEngine();
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        RegisterTestCalendars();
        TVxDBFileBase::InstallCurrConnectionProvider();
        FFile = TFirebirdTestSupport::NewFileName(QStringLiteral("records"));
        TVxDBFileBase::Sole()->New(FFile, QString());
    }

    void TearDown() override
    {
        TVxDBFileBase::FreeSole();
        UnregisterRecordsLayer();
        TCalendarServices::Register({});
        SetCurrConnectionProvider({});
        QFile::remove(FFile);
    }

    TVxDBFileBase *File() const { return TVxDBFileBase::Sole(); }
    TkwConnectionBase *Conn() const { return File()->Conn(); }
    void Exec(const QString &ASQL)
    {
        Conn()->BeginTrans();
        Conn()->ExecuteNonQuery(ASQL);
        Conn()->CommitTrans();
    }
    // The first column of the first row; invalid when there is none.
    QVariant Scalar(const QString &ASQL)
    {
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(ASQL, dstReader);
        return rows->Eof() ? QVariant() : QVariant(rows->Fields().Field(0)->Value());
    }
    void Reopen()
    {
        File()->Close(nullptr, false, false);
        File()->Open(FFile, QString());
    }

    QString FFile;
};
