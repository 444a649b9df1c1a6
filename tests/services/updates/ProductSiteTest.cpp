/*
 * Checks that a build without a product site derives no network addresses, and that the server
 * lookup and the site's Help commands both depend on a site. Writing the language's Local.ini and
 * freeing TLocal makes the next Sole() read the new site.
 */
#include "foundation/app/Local.h"
#include "services/updates/CheckForSoftUpdates.h"
#include "shell/mainform/CommandServiceRules.h"
#include "tests/services/updates/UpdatesTestSupport.h"
#include "tests/support/TestText.h"
#include "ui/datafilemgr/ConnectToServerForm.h"

// A build without a product site: nothing on the network is asked for.
TEST_F(UpdatesTest, WithoutASiteNoAddressLeadsAnywhere)
{
    // A built-in site would fill every address, so the test only runs without one.
    if (!TLocal::CDefaultProductWebsiteURL.isEmpty())
        GTEST_SKIP() << "this build has a product site";
    TLocal *local = TLocal::Sole();
    for (const QString &address : {local->ProductWebsiteURL(), local->OnlineHelpURL(), local->LatestVerInfoFileURL(),
                                   local->NewsInfoURL(), local->AdInfoURL(), TInstStatManager::GetInstStatURL(),
                                   TConnectToServerForm::ServerInfoURL(S("Office-42"))})
        EXPECT_EQ(address, QString());
    ILatestSoftVerInfoPtr info;
    // An empty version-file address throws before anything is sent.
    EXPECT_THROW(TCheckForSoftUpdates::GetLatestSoftVerInfo(local->LatestVerInfoFileURL(), info),
                 ECannotGetLatestSoftVerInfoException);
    EXPECT_EQ(FServer.RequestCount(), 0);
}

TEST_F(UpdatesTest, TheServerLookUpNeedsAWebSite)
{
    Put(Program() + QStringLiteral("Language/English/Local.ini"), "[URL]\nProductWebsiteURL=https://example.com/\n");
    // Freeing the singleton makes the next lookup reread Local.ini.
    TSole<TLocal>::Free();
    // The office name is carried in encoded form after "info_" under the site's "/u/" path.
    EXPECT_EQ(TConnectToServerForm::ServerInfoURL(S("My Office")), S("https://example.com/u/info_4D79204F6666696365"));
    Put(Program() + QStringLiteral("Language/English/Local.ini"), "[URL]\nProductWebsiteURL=file:///srv/site\n");
    TSole<TLocal>::Free();
    // A site with a file scheme gives no lookup address.
    EXPECT_EQ(TConnectToServerForm::ServerInfoURL(S("Office")), QString());
}

TEST_F(UpdatesTest, TheSitesCommandsShowOnlyWithASite)
{
    // Without a site written to Local.ini, the commands follow whether the build has a built-in
    // site; pointing the site at the server makes both available.
    const bool builtIn = !TLocal::CDefaultProductWebsiteURL.isEmpty();
    for (const char *command : {"actHelpVisitSoftwareWebsite", "actHelpOnlineHelp"})
        EXPECT_EQ(TCommandServiceRules::ServiceAvailable(S(command)), builtIn) << command;
    PointSiteAtServer();
    for (const char *command : {"actHelpVisitSoftwareWebsite", "actHelpOnlineHelp"})
        EXPECT_TRUE(TCommandServiceRules::ServiceAvailable(S(command))) << command;
}
