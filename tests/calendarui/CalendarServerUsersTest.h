#pragma once

#include "calendar/CalendarLayer.h"
#include "datafile/DataFileLayer.h"
#include "datafile/users/UserRightsRecord.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/services/VxTimer.h"
#include "persistence/connection/CurrConnection.h"
#include "records/RecordsLayer.h"
#include "tests/datafile/users/ServerUsersTestSupport.h"
#include "ui/KwUiLayer.h"

// A data file shared on the private test server with the window layer and
// the layers up to the calendar registered, for tests of calendar windows
// that log in as different users. A test frees what it shows over the file
// in ReleaseViews, which runs before each login and at the end.
class CalendarServerUsersTest : public ServerUsersTest
{
protected:
    void SetUp() override
    {
        ServerUsersTest::SetUp();
        if (IsSkipped())
            return;
        TkwUiLayer::Start();
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterCalendarLayer();
        TVxDBFileBase::InstallCurrConnectionProvider();
    }

    void TearDown() override
    {
        if (!IsSkipped()) {
            ReleaseViews();
            TVxTimer::SetClock({});
            TVxDBFileBase::FreeSole();
            UnregisterRecordsLayer();
            UnregisterCalendarLayer();
            SetCurrConnectionProvider({});
            TkwUiLayer::Stop();
        }
        ServerUsersTest::TearDown();
    }

    virtual void ReleaseViews() {}

    void LogIn(const QString &AName)
    {
        ReleaseViews();
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, AName, Password(AName),
                                               CFilePassword);
    }

    // The rights of a user who may change records: his own only, or other
    // users' public ones too.
    static auto EditRights(bool APublicDataToo)
    {
        TUserRightsRecord rights(TUserRightsRecord::BasicRightsValue);
        rights.SetCanEditData(true);
        rights.SetCanEditPublicData(APublicDataToo);
        return rights.Value();
    }
};
