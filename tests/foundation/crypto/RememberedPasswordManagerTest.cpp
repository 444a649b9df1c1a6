/*
 * Checks the store that remembers passwords per kind and argument in an INI file, enciphered so
 * that neither the password nor the argument appears in clear text. Each test starts with no file
 * under the test home directory, and Section re-reads the file with TMemIniFile to inspect its raw
 * sections. A kind keeps its entries in two sections, the kind plus "-a" and the kind plus "-p",
 * numbered from 1. Changes reach the file only on Save, which clears Modified. Encipher and
 * Decipher are static and deterministic for a given section, argument and value.
 */
#include "foundation/crypto/RememberedPasswordManager.h"
#include "platform/ini/MemIniFile.h"
#include "tests/support/TestEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace {

class RememberedPasswordManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FFile = TTestEnvironment::HomeDir() + QStringLiteral("/remembered/LoginInfo.ini");
        // Removing any file left from an earlier run makes each test start with an empty store.
        QFile::remove(FFile);
    }
    void TearDown() override { QFile::remove(FFile); }

    // Builds a fresh TMemIniFile on each call, so the result reflects what is on disk now, as
    // "key=value" lines.
    QStringList Section(const QString &AName)
    {
        TMemIniFile ini(FFile);
        return ini.ReadSectionValues(AName);
    }

    QString FFile;
};

} // namespace

TEST_F(RememberedPasswordManagerTest, PasswordsRoundTripThroughTheFileEnciphered)
{
    const QString path = QStringLiteral("/home/ann/Data/Family.vktw");
    {
        // The inner scope destroys this manager before the file is read again.
        TRememberedPasswordManager manager(FFile);
        EXPECT_TRUE(manager.GetPassword(QStringLiteral("File"), path).isEmpty());
        manager.SetPassword(QStringLiteral("File"), path, QStringLiteral("s3cret-Pässword"));
        EXPECT_TRUE(manager.Modified());
        manager.Save();
        EXPECT_FALSE(manager.Modified());
    }
    // A second manager reads only the saved file, so this proves the password survived on disk.
    TRememberedPasswordManager reread(FFile);
    EXPECT_EQ(reread.GetPassword(QStringLiteral("File"), path), QStringLiteral("s3cret-Pässword"));
    // Another kind with the same argument is another entry.
    EXPECT_TRUE(reread.GetPassword(QStringLiteral("Server"), path).isEmpty());

    QFile file(FFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Neither the password nor any part of the argument may appear in the file's bytes.
    EXPECT_FALSE(text.contains("s3cret")) << text.constData();
    EXPECT_FALSE(text.contains("Family")) << text.constData();
    EXPECT_TRUE(text.contains("[File-a]"));
    EXPECT_TRUE(text.contains("[File-p]"));
    // Readable and writable by the owner only.
    EXPECT_EQ(QFileInfo(FFile).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                                QFile::WriteOther | QFile::ExeOwner),
              QFile::Permissions());
}

TEST_F(RememberedPasswordManagerTest, EmptyPasswordRemovesTheEntryAndRenumbersTheKeys)
{
    TRememberedPasswordManager manager(FFile);
    const QStringList files{QStringLiteral("/a/One.vktw"), QStringLiteral("/a/Two.vktw"),
                            QStringLiteral("/a/Three.vktw")};
    for (const QString &f : files)
        manager.SetPassword(QStringLiteral("File"), f, QStringLiteral("pw of ") + f);
    manager.ClearPassword(QStringLiteral("File"), files.at(0));
    manager.Save();

    // Two entries remain in each section after one of three is removed.
    EXPECT_EQ(Section(QStringLiteral("File-a")).size(), 2);
    EXPECT_EQ(Section(QStringLiteral("File-p")).size(), 2);
    // The keys are renumbered without a gap, so the former second entry is now key 1.
    EXPECT_TRUE(Section(QStringLiteral("File-a")).at(0).startsWith(QStringLiteral("1=")));
    EXPECT_TRUE(Section(QStringLiteral("File-a")).at(1).startsWith(QStringLiteral("2=")));
    TRememberedPasswordManager reread(FFile);
    EXPECT_TRUE(reread.GetPassword(QStringLiteral("File"), files.at(0)).isEmpty());
    EXPECT_EQ(reread.GetPassword(QStringLiteral("File"), files.at(1)), QStringLiteral("pw of /a/Two.vktw"));
    EXPECT_EQ(reread.GetPassword(QStringLiteral("File"), files.at(2)), QStringLiteral("pw of /a/Three.vktw"));

    // A new password replaces the old one in place; removing what is not
    // listed changes nothing.
    TRememberedPasswordManager again(FFile);
    // Setting a password for an argument already listed replaces the stored value.
    again.SetPassword(QStringLiteral("File"), files.at(2), QStringLiteral("new"));
    EXPECT_EQ(again.GetPassword(QStringLiteral("File"), files.at(2)), QStringLiteral("new"));
    TRememberedPasswordManager untouched(FFile);
    untouched.ClearPassword(QStringLiteral("File"), QStringLiteral("/not/listed"));
    // Clearing an absent entry leaves Modified false.
    EXPECT_FALSE(untouched.Modified());
}

TEST_F(RememberedPasswordManagerTest, ArgumentsAreMatchedExactly)
{
    TRememberedPasswordManager manager(FFile);
    // Same first character, so the same seed; the keys differ.
    manager.SetPassword(QStringLiteral("File"), QStringLiteral("/data/Work.vktw"), QStringLiteral("work"));
    manager.SetPassword(QStringLiteral("File"), QStringLiteral("/data/Home.vktw"), QStringLiteral("home"));
    EXPECT_EQ(manager.GetPassword(QStringLiteral("File"), QStringLiteral("/data/Work.vktw")), QStringLiteral("work"));
    EXPECT_EQ(manager.GetPassword(QStringLiteral("File"), QStringLiteral("/data/Home.vktw")), QStringLiteral("home"));
    // Letter case makes another argument.
    EXPECT_TRUE(manager.GetPassword(QStringLiteral("File"), QStringLiteral("/data/work.vktw")).isEmpty());
}

// Covers an empty argument and an empty section as well as non-ASCII text.
TEST_F(RememberedPasswordManagerTest, EncipheringIsStableAndReversibleWithFallbacks)
{
    struct TCase
    {
        QString Section;
        QString Argument;
        QString Value;
    };
    const TCase cases[] = {
        {QStringLiteral("File"), QStringLiteral("/x.vktw"), QStringLiteral("pw")},
        {QStringLiteral("File"), QString(), QStringLiteral("no argument")},
        {QString(), QString(), QStringLiteral("neither")},
        {QStringLiteral("Server"), QStringLiteral("Ünïcode/路径"), QStringLiteral("密码 and more")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Value.toStdString());
        const QString enciphered = TRememberedPasswordManager::Encipher(c.Section, c.Argument, c.Value);
        // The same inputs must encipher to the same text, with no random part.
        EXPECT_EQ(enciphered, TRememberedPasswordManager::Encipher(c.Section, c.Argument, c.Value));
        EXPECT_NE(enciphered, c.Value);
        EXPECT_EQ(TRememberedPasswordManager::Decipher(c.Section, c.Argument, enciphered), c.Value);
    }
    // Text that is not hexadecimal deciphers to an empty string rather than raising an exception.
    EXPECT_TRUE(TRememberedPasswordManager::Decipher(QStringLiteral("File"), QStringLiteral("/x"),
                                                     QStringLiteral("not hex at all"))
                    .isEmpty());
}
