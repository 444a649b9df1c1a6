/*
 * Tests the remembered-password store: the password of an open file, history-file passwords that
 * are no longer kept, and server logins that ExtractDataSource uses to fill a data source. With
 * the platform secret service turned off, the store lives in a file, which set-up and tear-down
 * delete so that each test starts empty.
 */
#include "datafile/passwords/VxRememberedPasswordManager.h"
#include "datafile/VxUtils.h"
#include "foundation/crypto/RememberedPasswordManager.h"
#include "platform/core/PlatformSettings.h"
#include "tests/support/TestEnvironment.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

class VxRememberedPasswordManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Off, so passwords go to the file the tests inspect.
        TPlatformSettings::Instance().SetUseSecretService(false);
        // Guards the removal that follows, so it only deletes a file under the test home
        // directory.
        ASSERT_TRUE(TVxRememberedPasswordManager::RememberedPasswordsFile().startsWith(TTestEnvironment::HomeDir()));
        QFile::remove(TVxRememberedPasswordManager::RememberedPasswordsFile());
    }
    void TearDown() override { QFile::remove(TVxRememberedPasswordManager::RememberedPasswordsFile()); }
};

} // namespace

TEST_F(VxRememberedPasswordManagerTest, OpenFilePasswordIsKeptUntilCleared)
{
    const QString file = QStringLiteral("/home/ann/Family.vktw");
    TVxRememberedPasswordManager::SavePasswordForOpenFile(file, QStringLiteral("pw"));
    EXPECT_TRUE(QFile::exists(TVxRememberedPasswordManager::RememberedPasswordsFile()));
    EXPECT_EQ(TVxRememberedPasswordManager::GetPasswordForOpenFile(file), QStringLiteral("pw"));
    // An empty password clears the entry.
    TVxRememberedPasswordManager::SavePasswordForOpenFile(file, QString());
    EXPECT_TRUE(TVxRememberedPasswordManager::GetPasswordForOpenFile(file).isEmpty());
}

TEST_F(VxRememberedPasswordManagerTest, HistoryPasswordsAreNeverStoredAndOldOnesAreForgotten)
{
    const QString file = QStringLiteral("/home/ann/Family.vktw");
    // Nothing is made for a history password.
    TVxRememberedPasswordManager::SavePasswordForHistoryFile(file, QStringLiteral("pw"));
    // The store file does not appear, showing nothing was written.
    EXPECT_FALSE(QFile::exists(TVxRememberedPasswordManager::RememberedPasswordsFile()));

    // One an older version left behind is removed when the file is opened again.
    {
        // Writes a History entry directly, as an older store would hold it; the scope saves and
        // ends before the next read.
        TRememberedPasswordManager old(TVxRememberedPasswordManager::RememberedPasswordsFile());
        old.SetPassword(QStringLiteral("History"), file, QStringLiteral("pw"));
        old.Save();
    }
    // The getter ignores the old entry.
    EXPECT_TRUE(TVxRememberedPasswordManager::GetPasswordForHistoryFile(file).isEmpty());
    // Saving for the history file deletes the old entry, which a fresh read of the store confirms.
    TVxRememberedPasswordManager::SavePasswordForHistoryFile(file, QStringLiteral("pw"));
    TRememberedPasswordManager reread(TVxRememberedPasswordManager::RememberedPasswordsFile());
    EXPECT_TRUE(reread.GetPassword(QStringLiteral("History"), file).isEmpty());
}

TEST_F(VxRememberedPasswordManagerTest, ServerCredentialsFillTheDataSource)
{
    const QString server = QStringLiteral("db.example.org/3051");
    const QString dbFile = QStringLiteral("/srv/shared.vktw");
    TVxRememberedPasswordManager::SaveUsernameAndPasswordForConnectServer(server, dbFile, QStringLiteral("ANN"),
                                                                          QStringLiteral("ann-pw"));
    TVxRememberedPasswordManager::SavePasswordForUser(server, dbFile, QStringLiteral("BOB"), QStringLiteral("bob-pw"));
    EXPECT_EQ(TVxRememberedPasswordManager::GetPasswordForUser(server, dbFile, QStringLiteral("BOB")),
              QStringLiteral("bob-pw"));
    // The server login is a separate record from the per-user ones, so the per-user lookup finds
    // nothing for that user.
    EXPECT_TRUE(TVxRememberedPasswordManager::GetPasswordForUser(server, dbFile, QStringLiteral("ANN")).isEmpty());

    QString s, f, u, p;
    // A server:file source is split into server and file, and the remembered server login fills
    // user and password.
    TVxUtils::ExtractDataSource(server + u':' + dbFile, s, f, u, p);
    EXPECT_EQ(s, server);
    EXPECT_EQ(f, dbFile);
    EXPECT_EQ(u, QStringLiteral("ANN"));
    EXPECT_EQ(p, QStringLiteral("ann-pw"));

    // A local file has no credentials, and none are remembered for another file.
    TVxUtils::ExtractDataSource(dbFile, s, f, u, p);
    // A plain path has no server part, so no login is looked up.
    EXPECT_TRUE(s.isEmpty() && u.isEmpty() && p.isEmpty());
    TVxUtils::ExtractDataSource(server + QStringLiteral(":/srv/other.vktw"), s, f, u, p);
    EXPECT_TRUE(u.isEmpty() && p.isEmpty());

    // An empty user and password clear the remembered login.
    TVxRememberedPasswordManager::SaveUsernameAndPasswordForConnectServer(server, dbFile, QString(), QString());
    TVxUtils::ExtractDataSource(server + u':' + dbFile, s, f, u, p);
    EXPECT_TRUE(u.isEmpty() && p.isEmpty());
}
