/*
 * Checks the system helpers as they answer on this platform: the run-at-startup entry kept in an
 * INI registry file, the version and user queries, service control, and finding and showing help
 * pages. The help tests build a temporary help folder in SetUp. Every expected result is a file
 * URL that Url makes from that same folder, so the folder must exist before any lookup. Opening a
 * page is observed through TUrlCatcher, which takes over the desktop's URL handlers while it
 * lives, and messages meant for the user are collected by TToldMessages.
 */
#include "foundation/system/HelpUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "foundation/system/OSUtils.h"
#include "foundation/system/RegistryUtils.h"
#include "foundation/system/ServiceUtils.h"
#include "platform/ini/IniFile.h"
#include "tests/foundation/gui/MessageBoxTestSupport.h"
#include "tests/foundation/gui/system/UrlCatcher.h"
#include "tests/support/TestText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

 // namespace

TEST(RegistryUtils, TheRunEntryIsNamedAfterTheProgramWithoutExtension)
{
    // Before anything is set, the entry reads as absent and the registry file does not exist, so
    // the first set is what creates the file.
    const QString program = S("/opt/quelmarin/quelmarin-addressbook.bin");
    EXPECT_FALSE(TRegistryUtils::GetRunOnWindowsStartup(program));
    EXPECT_TRUE(TRegistryUtils::CanSetRunOnWindowsStartup(program));
    EXPECT_FALSE(QFile::exists(TRegistryUtils::RegistryFile()));

    // The value is stored under RunKey, with the program's file name minus its ".bin" extension as
    // the name and the full path as the value.
    TRegistryUtils::SetRunOnWindowsStartup(program, true);
    EXPECT_TRUE(TRegistryUtils::GetRunOnWindowsStartup(program));
    EXPECT_EQ(TIniFile(TRegistryUtils::RegistryFile()).ReadString(TRegistryUtils::RunKey(),
                                                                  S("quelmarin-addressbook"), QString()),
              program);
    // Setting stays possible once the entry exists, and reading it again gives the same answer.
    EXPECT_TRUE(TRegistryUtils::CanSetRunOnWindowsStartup(program));
    EXPECT_TRUE(TRegistryUtils::GetRunOnWindowsStartup(program));

    // Clearing makes the read false again; the test does not check whether the file itself
    // remains.
    TRegistryUtils::SetRunOnWindowsStartup(program, false);
    EXPECT_FALSE(TRegistryUtils::GetRunOnWindowsStartup(program));
}

TEST(OSUtils, AnswersAsTheNewestSystemAndKnowsTheUser)
{
    // Every version check answers true and the 64-bit check answers false.
    EXPECT_TRUE(TOSUtils::IsWinXP());
    EXPECT_TRUE(TOSUtils::IsWinVista());
    EXPECT_TRUE(TOSUtils::IsWin7());
    EXPECT_FALSE(TOSUtils::IsWin64());
    // The user name is neither empty nor the given default, so the default is only a fallback and
    // is not used here.
    EXPECT_FALSE(TOSUtils::GetUserName(S("default")).isEmpty());
    EXPECT_NE(TOSUtils::GetUserName(S("default")), S("default"));
    // A reboot request returns false.
    EXPECT_FALSE(TOSUtils::ExitWindows(ewkReboot));
}

TEST(ServiceUtils, EveryServiceReadsAsNotInstalled)
{
    // An unknown service reads as uninstalled, while a named one reads as neither running nor
    // stopped, and both starting and stopping it fail.
    EXPECT_TRUE(TServiceUtils::ServiceUninstalled(QString(), S("NoSuchService")));
    EXPECT_FALSE(TServiceUtils::ServiceRunning(QString(), S("FirebirdServerDefaultInstance")));
    EXPECT_FALSE(TServiceUtils::ServiceStopped(QString(), S("FirebirdServerDefaultInstance")));
    EXPECT_FALSE(TServiceUtils::StartService(S("FirebirdServerDefaultInstance")));
    EXPECT_FALSE(TServiceUtils::StopService(S("FirebirdServerDefaultInstance")));
}

namespace {

// Lays out a help folder in a temporary directory: a root, a "pages" subfolder and three empty
// pages, where only the existence of each file matters.
class HelpUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root is a subfolder of the temporary directory, so a sibling name such as "nothing"
        // can serve as a root that does not exist.
        FHelp = FDir.filePath(S("quelmarin-addressbook"));
        QDir().mkpath(FHelp + S("/pages"));
        for (const char *page : {"index.htm", "contacts.htm", "pages/server.htm"}) {
            QFile file(FHelp + u'/' + S(page));
            // A file that cannot be created fails SetUp, and gtest then skips the test body.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    // Builds the URL string the helpers must return for a page, joining with '/' exactly as SetUp
    // created the file.
    QString Url(const char *APage) const { return QUrl::fromLocalFile(FHelp + u'/' + S(APage)).toString(); }

    QTemporaryDir FDir;
    QString FHelp;
};

} // namespace

TEST_F(HelpUtilsTest, OpensTheTopicOrElseTheStartPage)
{
    // A leading slash on the topic is tolerated and the "#port" fragment is kept after the file
    // URL.
    EXPECT_EQ(THelpUtils::GetHelpPageUrl(FHelp, S("contacts.htm")), Url("contacts.htm"));
    EXPECT_EQ(THelpUtils::GetHelpPageUrl(FHelp, S("/pages/server.htm#port")), Url("pages/server.htm") + S("#port"));
    // An empty topic gives index.htm, whether or not the root ends in a slash.
    EXPECT_EQ(THelpUtils::GetHelpPageUrl(FHelp, QString()), Url("index.htm"));
    EXPECT_EQ(THelpUtils::GetHelpPageUrl(FHelp + u'/', QString()), Url("index.htm"));
    // A missing page and a topic that climbs out of the help folder both fall back to index.htm
    // rather than failing.
    EXPECT_EQ(THelpUtils::GetHelpPageUrl(FHelp, S("missing.htm")), Url("index.htm"));
    EXPECT_EQ(THelpUtils::GetHelpPageUrl(FHelp, S("../../etc/passwd")), Url("index.htm"));
    // A root that is itself a page gives that page, and a root that does not exist gives an empty
    // string.
    EXPECT_EQ(THelpUtils::GetHelpPageUrl(FHelp + S("/contacts.htm"), QString()), Url("contacts.htm"));
    EXPECT_EQ(THelpUtils::GetHelpPageUrl(FDir.filePath(S("nothing")), S("contacts.htm")), QString());

    // The default schemes include "file", so the successful open is recorded here; the call for
    // the missing root opens nothing, which leaves exactly one URL.
    TUrlCatcher catcher;
    EXPECT_TRUE(THelpUtils::ShowHtmlHelp(FHelp, S("contacts.htm")));
    EXPECT_FALSE(THelpUtils::ShowHtmlHelp(FDir.filePath(S("nothing")), QString()));
    ASSERT_EQ(catcher.Urls.size(), 1);
    EXPECT_EQ(catcher.Urls.first(), QUrl(Url("contacts.htm")));
}

// Help a person asks for: opened, or the person learns why not. Missing help
// is "not installed"; a page the desktop cannot open (no opener here) is
// named, so that it can be opened by hand.
TEST_F(HelpUtilsTest, ShowOrTellOpensThePageOrSaysWhyNot)
{
    {
        TToldMessages told;
        // Only "file" is caught, which is enough for a local page with a fragment.
        TUrlCatcher desktop({S("file")});
        EXPECT_TRUE(THelpUtils::ShowHtmlHelpOrTell(FHelp, S("pages/server.htm#port")));
        ASSERT_EQ(desktop.Urls.size(), 1);
        EXPECT_EQ(desktop.Urls.first(), QUrl(Url("pages/server.htm") + S("#port")));
        // A page that opens is not also reported to the user.
        EXPECT_TRUE(told.Texts.isEmpty());
    }
    {
        TToldMessages told;
        // With no help folder the only message is the "help not installed" text.
        EXPECT_FALSE(THelpUtils::ShowHtmlHelpOrTell(FDir.filePath(S("nothing")), S("contacts.htm")));
        EXPECT_EQ(told.Texts, QStringList{TVxRSStore::Sole()->HelpNotInstalled()});
    }
    TToldMessages told;
    EXPECT_FALSE(THelpUtils::ShowHtmlHelpOrTell(FHelp, S("pages/server.htm#port")));
    ASSERT_EQ(told.Texts.size(), 1);
    // The message names the page file in native separators, without the fragment, so the path can
    // be pasted as it stands.
    const QString page = QDir::toNativeSeparators(FHelp + S("/pages/server.htm"));
    EXPECT_TRUE(told.Texts.first().contains(page)) << told.Texts.first().toStdString();
    EXPECT_FALSE(told.Texts.first().contains(u'#')) << told.Texts.first().toStdString();
    EXPECT_NE(told.Texts.first(), TVxRSStore::Sole()->HelpNotInstalled());
}
