/*
 * Exercises the update check against a loopback HTTP server: each test serves a version file, runs
 * the check through Check, then looks at the recorded message texts, the server's request log, the
 * one prompt window or the URLs handed to the desktop handler. Whether the served build 512 counts
 * as newer depends on the fixture's FBuild, which is 500 unless a test changes it. A newer build
 * opens a non-modal prompt, and any other outcome gives a message box. TearDown closes any prompt
 * before the base fixture stops the server, so no window outlives its test.
 */
#include "foundation/options/CheckForUpdatesOptions.h"
#include "foundation/system/FetchBreak.h"
#include "foundation/strings/KwRSStore.h"
#include "services/updates/CheckForSoftUpdates.h"
#include "services/updates/HasNewSoftVersionPromptForm.h"
#include "shell/Service.h"
#include "tests/services/updates/UpdatesTestSupport.h"
#include "tests/support/TestText.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <memory>

namespace {

// The header lines come first, then a blank line, then the release notes; build 512 is above the
// fixture's default build, and the link tests swap the file-scheme news link or the package link
// for other schemes.
const QByteArray CCheckVersionFile = "MajorVer=3\r\nMinorVer=2\r\nReleaseVer=0\r\nBuildVer=512\r\n"
                                     "ReleaseDate=20150610\r\nFileURL=https://example.com/setup.tar.gz\r\n"
                                     "NewsURL=file:///etc/passwd\r\n\r\nFaster start.\r\nFewer surprises.\r\n";

// The options the prompt shows and changes, with extra notes of its own.
class TCheckOptions : public ICheckForUpdatesOptions
{
public:
    // Registers itself as the options provider for its lifetime; the destructor clears the
    // registration so later tests see no provider.
    TCheckOptions() { RegisterCheckForUpdatesOptions(this); }
    ~TCheckOptions() override { RegisterCheckForUpdatesOptions(nullptr); }
    bool GetCheckForUpdatesAtStartup() override { return AtStartup; }
    void SetCheckForUpdatesAtStartup(bool AValue) override { AtStartup = AValue; }
    // The date is ignored; Extra is what the prompt puts ahead of the file's own notes.
    QString GetExtraReleaseNotes(TDateTime) override { return Extra; }
    bool AtStartup = true;
    QString Extra;
};

class CheckForSoftUpdatesTest : public UpdatesTest
{
protected:
    void TearDown() override
    {
        TCheckForSoftUpdates::CloseNewVersionForm();
        UpdatesTest::TearDown();
    }
    // The address points at the loopback server, so every check goes over real HTTP; the tests
    // read the results right after the call returns.
    void Check(const char *APath) { TCheckForSoftUpdates::Sole()->ExecuteCheck(FServer.Url(S(APath))); }
    // Both texts come from the string store, so the expected messages follow whatever language is
    // loaded.
    static QString Failure() { return TkwRSStore::Sole()->GetSoftUpdatesInfoFailure(); }
    static QString Latest() { return TkwRSStore::Sole()->NoNewSoftVersion(); }

    // As a member it is installed as the dialog presenter before each test body and removed after
    // it, so every message box is recorded and answered with OK.
    TUpdatesMessages FMessages;
};

} // namespace

TEST_F(CheckForSoftUpdatesTest, FailuresAndTheSameBuildGiveAMessage)
{
    // The server answers this path with bytes that are no HTTP at all, while "/missing" has no
    // page and "/html" is a page that is no version file; all three must end in the failure
    // message.
    FServer.SetAnswer("/garbage", TLoopbackHttpServer::TAnswer{"\x01\x02 no HTTP\r\n\r\n", -1});
    FServer.SetPage("/html", "<html><body>moved</body></html>");
    FServer.SetPage("/lvi.txt", CCheckVersionFile);
    Check("/missing");
    Check("/garbage");
    Check("/html");
    // Only the build number decides: 512 against 512 and 512 against 600 are both not newer, so
    // both give "no new version" and no prompt.
    FBuild = 512;
    Check("/lvi.txt");
    FBuild = 600;
    Check("/lvi.txt");
    EXPECT_EQ(FMessages.Texts, (QStringList{Failure(), Failure(), Failure(), Latest(), Latest()}));
    // Each check asks for its address once (the network layer tries an
    // answer that is no HTTP again by itself).
    QList<QByteArray> asked = FServer.RequestLog();
    // removeAll returns how many it dropped; at least one is required because retries are allowed,
    // and dropping them lets the remaining log be compared exactly.
    EXPECT_GE(asked.removeAll("/garbage"), 1);
    EXPECT_EQ(asked, (QList<QByteArray>{"/missing", "/html", "/lvi.txt", "/lvi.txt"}));
    EXPECT_EQ(TCheckForSoftUpdates::Sole()->NewVersionForm(), nullptr);
    // No override cursor may remain once the checks are done.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CheckForSoftUpdatesTest, ANewerBuildShowsThePromptOnce)
{
    // Made before the check, so the prompt reads AtStartup as true and takes Extra.
    TCheckOptions options;
    options.Extra = S("Read this first.");
    FServer.SetPage("/lvi.txt", CCheckVersionFile);
    Check("/lvi.txt");
    // Build 512 is newer than the default 500, so no message is shown.
    EXPECT_TRUE(FMessages.Texts.isEmpty());
    auto *prompt = qobject_cast<THasNewSoftVersionPromptForm *>(TCheckForSoftUpdates::Sole()->NewVersionForm());
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_FALSE(prompt->isModal());
    EXPECT_EQ(prompt->windowTitle(), S("New Version Available"));
    // Extra, one blank line, then the file's notes with CRLF turned into LF and the final line
    // break dropped.
    EXPECT_EQ(prompt->mmReleaseNotes->toPlainText(), S("Read this first.\n\nFaster start.\nFewer surprises."));
    EXPECT_EQ(prompt->edtDownloadSoftURL->text(), S("https://example.com/setup.tar.gz"));
    EXPECT_TRUE(prompt->lblReleaseDate->isVisibleTo(prompt));
    EXPECT_TRUE(prompt->lblLatestVersionNo->text().contains(S("512")));
    EXPECT_TRUE(prompt->cbCheckForUpdatesAtStartup->isChecked());
    // The click is written through to the options at once.
    prompt->cbCheckForUpdatesAtStartup->click();
    EXPECT_FALSE(options.AtStartup);

    // A second check fills the same window.
    Check("/lvi.txt");
    EXPECT_EQ(TCheckForSoftUpdates::Sole()->NewVersionForm(), prompt);
    // Exactly one top-level entry means the second check made no new window.
    EXPECT_EQ(QApplication::topLevelWidgets().count(prompt), 1);
    // The screenshot is only saved to the temp folder; nothing asserts on it.
    prompt->grab().save(QDir::temp().filePath(S("qab-new-version-prompt.png")));

    // Closing frees it.
    QPointer<QWidget> gone(prompt);
    prompt->close();
    // The prompt's deletion on close is deferred, so the queued deletes must be flushed before the
    // QPointer can read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(TCheckForSoftUpdates::Sole()->NewVersionForm(), nullptr);
}

TEST_F(CheckForSoftUpdatesTest, TheLinksOpenOnlyWebPages)
{
    TOpenedUrls opened;
    // Traced per pass: the ftp and file news links are not opened but the https package link is;
    // in the last pass both links are https, so four URLs are expected in all.
    for (const QByteArray &news : {QByteArray("ftp://example.com/update.txt"), QByteArray("file:///etc/passwd"),
                                   QByteArray("https://example.com/update.htm")}) {
        FServer.SetPage("/lvi.txt", QByteArray(CCheckVersionFile).replace("file:///etc/passwd", news));
        Check("/lvi.txt");
        auto *prompt = qobject_cast<THasNewSoftVersionPromptForm *>(TCheckForSoftUpdates::Sole()->NewVersionForm());
        ASSERT_NE(prompt, nullptr);
        prompt->BrowseNewsClicked();
        prompt->DownloadSoftClicked();
        // Clicking either link leaves the prompt open.
        EXPECT_TRUE(prompt->isVisible());
    }
    EXPECT_EQ(opened.Urls, (QStringList{S("https://example.com/setup.tar.gz"), S("https://example.com/setup.tar.gz"),
                                        S("https://example.com/update.htm"), S("https://example.com/setup.tar.gz")}));
}

TEST_F(CheckForSoftUpdatesTest, ThePackageLinkOpensOnlyAWebPageToo)
{
    TOpenedUrls opened;
    for (const QByteArray &file : {QByteArray("file:///tmp/setup.sh"), QByteArray("ftp://example.com/setup.tar.gz"),
                                   QByteArray("javascript:alert(1)"), QByteArray("http://example.com/setup.tar.gz")}) {
        FServer.SetPage("/lvi.txt", QByteArray(CCheckVersionFile).replace("https://example.com/setup.tar.gz", file));
        Check("/lvi.txt");
        auto *prompt = qobject_cast<THasNewSoftVersionPromptForm *>(TCheckForSoftUpdates::Sole()->NewVersionForm());
        ASSERT_NE(prompt, nullptr);
        // The package link is shown exactly as written, whatever its scheme.
        EXPECT_EQ(prompt->edtDownloadSoftURL->text(), QString::fromUtf8(file));
        prompt->DownloadSoftClicked();
    }
    // Of file, ftp, javascript and http package links, only the http one is handed to the handler.
    EXPECT_EQ(opened.Urls, QStringList{S("http://example.com/setup.tar.gz")});
}

TEST_F(CheckForSoftUpdatesTest, TheBackgroundFetchIsSilentAndBreakable)
{
    ILatestSoftVerInfoPtr info;
    // An empty address throws without any request reaching the server.
    EXPECT_THROW(TCheckForSoftUpdates::GetLatestSoftVerInfo(QString(), info), ECannotGetLatestSoftVerInfoException);
    EXPECT_EQ(FServer.RequestCount(), 0);
    FServer.SetPage("/lvi.txt", CCheckVersionFile);
    TFetchBreak fetchBreak;
    // A break set before the fetch stops it before any request and leaves info unset.
    fetchBreak.Break();
    EXPECT_THROW(TCheckForSoftUpdates::GetLatestSoftVerInfo(FServer.Url(S("/lvi.txt")), info, &fetchBreak),
                 ECannotGetLatestSoftVerInfoException);
    EXPECT_EQ(FServer.RequestCount(), 0);
    EXPECT_EQ(info, nullptr);
    TCheckForSoftUpdates::GetLatestSoftVerInfo(FServer.Url(S("/lvi.txt")), info);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->HasNewVersion());
    // A successful fetch fills info and shows nothing.
    EXPECT_TRUE(FMessages.Texts.isEmpty());
}

TEST_F(CheckForSoftUpdatesTest, IsTheMainWindowsServiceOnceRegistered)
{
    // Registering makes the sole checker the ICheckForSoftUpdates service; unregistering leaves
    // the service empty.
    TCheckForSoftUpdates::Register(true);
    EXPECT_EQ(TService<ICheckForSoftUpdates>::Get(), TCheckForSoftUpdates::Sole());
    TCheckForSoftUpdates::Register(false);
    EXPECT_EQ(TService<ICheckForSoftUpdates>::Get(), nullptr);
}
