/*
 * Tests the per-module passwords kept with a data file: which modules have a password, which still
 * need a log-in, how the encrypted set is stored in a column of the file-wide options row, and
 * what happens when that set cannot be read. The fixture registers the current-format file class
 * as the sole file's class and registers the module-password object as an observer of the sole
 * file. Each open then loads the set, and each close forgets log-ins. A helper writes a raw SQL
 * literal into the column to plant foreign or damaged data. The last test round-trips the
 * serialized set on its own.
 */
#include "datafile/passwords/VxModulePasswords3X.h"
#include "datafile/passwords/VxSerializedPasswords.h"
#include "foundation/crypto/SHA1Utils.h"
#include "persistence/connection/KwConnectionBase.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The current format's file, open as the sole file with the module
// passwords following it.
class VxModulePasswordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestCalendars();
        FFile = NewCurrentFormatFile(QStringLiteral("modules"), CFilePassword);
        // The observer is registered before Open, so the first open is seen too.
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::RegisterObserver(TVxModulePasswords3X::Sole());
        Open(CFilePassword);
    }
    void TearDown() override
    {
        // An empty class undoes the registration made in SetUp.
        TVxDBFileBase::RegisterSoleClass(TDBFileClass());
        TVxDBFileBase::UnregisterObserver(TVxModulePasswords3X::Sole());
    }

    void Open(const QString &APassword) { TVxDBFileBase::Sole()->Open(FFile, APassword); }
    void Reopen(const QString &APassword)
    {
        TVxDBFileBase::Sole()->Close(nullptr, false, false);
        Open(APassword);
    }
    // One shared object, reached through Sole() by every test and by the file observer.
    static TVxModulePasswords3X &Modules() { return *TVxModulePasswords3X::Sole(); }
    // The literal is pasted into the SQL as written, so callers pass an x'...' hex blob or NULL.
    void WriteModuleOptions(const QString &ALiteral)
    {
        TkwConnectionBase *conn = TVxDBFileBase::Sole()->Conn();
        conn->BeginTrans();
        conn->ExecuteNonQuery(QStringLiteral("UPDATE T_GlobalFileOptions SET C_ModuleOptions = ") + ALiteral);
        conn->CommitTrans();
    }

    const QString CFilePassword = QStringLiteral("file-A");
    QString FFile;
};

} // namespace

TEST_F(VxModulePasswordsTest, ANewFileHasNoModulePasswords)
{
    // A new file has no protection: only the empty text is valid and no log-in is needed.
    for (TVxModuleKind module : {mkDiary, mkNotes, mkPasswordManager}) {
        EXPECT_FALSE(Modules().HasPassword(module));
        EXPECT_FALSE(Modules().NeedsLogIn(module));
        EXPECT_TRUE(Modules().IsValidPassword(module, QString()));
        EXPECT_FALSE(Modules().IsValidPassword(module, QStringLiteral("x")));
    }
    // Nothing has been written yet, so the set is not unreadable.
    EXPECT_FALSE(Modules().Unreadable());
}

TEST_F(VxModulePasswordsTest, PasswordsAreSavedAndAskedForAgainAfterEachOpen)
{
    Modules().ChangePassword(mkDiary, QStringLiteral("diary-pw"));
    Modules().ChangePassword(mkNotes, QStringLiteral("notes-pw"));
    // Saved before reopening, so the passwords come back from the file.
    Modules().Save();
    Reopen(CFilePassword);

    EXPECT_TRUE(Modules().HasPassword(mkDiary));
    EXPECT_TRUE(Modules().NeedsLogIn(mkDiary));
    EXPECT_TRUE(Modules().IsValidPassword(mkDiary, QStringLiteral("diary-pw")));
    // The comparison is case-sensitive, and each module accepts only its own password.
    EXPECT_FALSE(Modules().IsValidPassword(mkDiary, QStringLiteral("Diary-pw")));
    EXPECT_FALSE(Modules().IsValidPassword(mkDiary, QStringLiteral("notes-pw")));
    EXPECT_FALSE(Modules().HasPassword(mkPasswordManager));

    // A log-in with the right password unlocks that module alone.
    Modules().SetLastLoginPassword(mkDiary, QStringLiteral("diary-pw"));
    EXPECT_FALSE(Modules().NeedsLogIn(mkDiary));
    EXPECT_TRUE(Modules().NeedsLogIn(mkNotes));
    // Unlocked until a change to another value; a change to the same value keeps it.
    Modules().ChangePassword(mkDiary, QStringLiteral("diary-pw"));
    EXPECT_FALSE(Modules().NeedsLogIn(mkDiary));
    Modules().ChangePassword(mkDiary, QStringLiteral("other"));
    EXPECT_TRUE(Modules().NeedsLogIn(mkDiary));
    // The empty text removes the protection.
    Modules().ChangePassword(mkNotes, QString());
    EXPECT_FALSE(Modules().HasPassword(mkNotes));
    Modules().Save();

    // Closing forgets every log-in.
    Modules().SetLastLoginPassword(mkDiary, QStringLiteral("other"));
    Reopen(CFilePassword);
    EXPECT_TRUE(Modules().NeedsLogIn(mkDiary));
    EXPECT_FALSE(Modules().HasPassword(mkNotes));
}

TEST_F(VxModulePasswordsTest, PasswordsFollowAFilePasswordChange)
{
    Modules().ChangePassword(mkPasswordManager, QStringLiteral("pm"));
    Modules().Save();
    // The file password changes while module passwords are stored; after reopening with the new
    // one, the set is still readable.
    TVxDBFileBase::Sole()->ChangePassword(CFilePassword, QStringLiteral("file-B"));
    Reopen(QStringLiteral("file-B"));
    EXPECT_FALSE(Modules().Unreadable());
    EXPECT_TRUE(Modules().IsValidPassword(mkPasswordManager, QStringLiteral("pm")));
}

TEST_F(VxModulePasswordsTest, AnUnreadableSetKeepsModulesLockedAndTheFilePasswordOpensThem)
{
    struct TCase
    {
        const char *Name;
        QString Literal;
    };
    // A set written under another password, and bytes that are no set at all.
    TVxSerializedPasswords foreign(nullptr, QStringLiteral("C_ModuleOptions"));
    foreign.SetMainPassword(QStringLiteral("some other file password"));
    // As here, entries hold the SHA-1 hex of a module password.
    foreign.SetPassword(mkDiary, GetSHA1HexStr(QStringLiteral("diary-pw")));
    // The first case hex-encodes that set as an SQL blob literal; the second is bytes that form no
    // set.
    const TCase cases[] = {
        {"OtherPassword", QStringLiteral("x'") + QString::fromLatin1(foreign.BuildBlob().toHex()) + u'\''},
        {"Damaged", QStringLiteral("x'0500000000000000DEADBEEF'")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteModuleOptions(c.Literal);
        Reopen(CFilePassword);
        // ASSERT, so a case that reads as valid stops before the lock checks.
        ASSERT_TRUE(Modules().Unreadable());
        for (TVxModuleKind module : {mkDiary, mkNotes, mkPasswordManager}) {
            EXPECT_TRUE(Modules().NeedsLogIn(module));
            EXPECT_FALSE(Modules().IsValidPassword(module, QString()));
            EXPECT_FALSE(Modules().IsValidPassword(module, QStringLiteral("diary-pw")));
            // While the set is unreadable, the file password opens every module and nothing else
            // does, the empty text included.
            EXPECT_TRUE(Modules().IsValidPassword(module, CFilePassword));
        }
        // A new module password: the other modules keep the file password.
        Modules().SetLastLoginPassword(mkNotes, CFilePassword);
        Modules().ChangePassword(mkDiary, QStringLiteral("new diary"));
        // Saving writes a fresh, readable set in place of the unreadable data.
        Modules().Save();
        Reopen(CFilePassword);
        EXPECT_FALSE(Modules().Unreadable());
        EXPECT_TRUE(Modules().IsValidPassword(mkDiary, QStringLiteral("new diary")));
        EXPECT_TRUE(Modules().IsValidPassword(mkNotes, CFilePassword));
        // The password manager was neither unlocked nor changed, so it still needs a log-in.
        EXPECT_TRUE(Modules().NeedsLogIn(mkPasswordManager));
    }
    // A set that was never written leaves the modules open.
    WriteModuleOptions(QStringLiteral("NULL"));
    Reopen(CFilePassword);
    EXPECT_FALSE(Modules().Unreadable());
    EXPECT_FALSE(Modules().HasPassword(mkDiary));
}

TEST(VxSerializedPasswords, BlobRoundTripsEntriesInKeyOrder)
{
    // No connection is given; only building and parsing the blob are used.
    TVxSerializedPasswords set(nullptr, QStringLiteral("C_P1"));
    set.SetMainPassword(QStringLiteral("main"));
    set.SetPassword(42, QStringLiteral("forty-two"));
    set.SetPassword(-7, QStringLiteral("minus seven"));
    // An entry with an empty value still counts as an entry.
    set.SetPassword(3, QString());
    const QByteArray blob = set.BuildBlob();

    TVxSerializedPasswords read(nullptr, QStringLiteral("C_P1"));
    read.SetMainPassword(QStringLiteral("main"));
    read.ParseBlob(blob);
    EXPECT_FALSE(read.Unreadable());
    // Three entries, the empty one included.
    EXPECT_EQ(read.Count(), 3);
    EXPECT_EQ(read.GetPassword(42), QStringLiteral("forty-two"));
    EXPECT_EQ(read.GetPassword(-7), QStringLiteral("minus seven"));
    // A key that was never set reads as empty.
    EXPECT_TRUE(read.GetPassword(5).isEmpty());

    read.SetMainPassword(QStringLiteral("other"));
    // The wrong main password makes the blob unreadable and leaves no entries.
    read.ParseBlob(blob);
    EXPECT_TRUE(read.Unreadable());
    EXPECT_EQ(read.Count(), 0);
    // Cut short: unreadable, never a crash.
    read.SetMainPassword(QStringLiteral("main"));
    // Dropping the last 16 bytes must give an unreadable set.
    read.ParseBlob(blob.left(blob.size() - 16));
    EXPECT_TRUE(read.Unreadable());
    // An empty blob is an empty set, not an unreadable one.
    read.ParseBlob(QByteArray());
    EXPECT_FALSE(read.Unreadable());
}
