#include "datafile/encryption/FirebirdFileHead.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/encryption/VxDBFileEncryptionFacade.h"
#include "persistence/connection/DBExceptions.h"
#include "tests/datafile/encryption/EncryptionTestSupport.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"

#include <gtest/gtest.h>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace CutDataFileTests {

using namespace EncryptionTestSupport;

namespace {

// A data file of the current format with enough rows (several megabytes)
// that its first half still holds everything the engine reads when it opens
// the file: cut in half, it opens and seems fine until a lost page is read.
QString GrownDataFile(const QString &ABase)
{
    const QString file = NewCurrentFormatFile(ABase, QString());
    TkwFIBConnection conn;
    conn.Open(file, QString(), QString(), false);
    conn.BeginTrans();
    conn.ExecuteNonQuery(QStringLiteral("CREATE TABLE T_Filler (C_Text VARCHAR(200))"));
    conn.CommitTrans();
    conn.BeginTrans();
    conn.ExecuteNonQuery(QStringLiteral("EXECUTE BLOCK AS DECLARE i INT = 0; BEGIN WHILE (i < 40000) DO BEGIN "
                                        "INSERT INTO T_Filler VALUES (LPAD('', 200, 'x')); i = i + 1; END END"));
    conn.CommitTrans();
    conn.Close();
    return file;
}

int PageSizeOf(const QByteArray &AFile)
{
    return static_cast<quint8>(AFile[16]) | (static_cast<quint8>(AFile[17]) << 8);
}

} // namespace

// The header page and the page inventory tell a whole database from one cut
// off in the pages it uses; anything that is no database of that structure
// passes (the engine says why it does not open).
TEST(CutDataFile, TheFirstPagesTellAWholeFileFromACutOne)
{
    const QByteArray whole = ReadFile(GrownDataFile(QStringLiteral("head")));
    const int pageSize = PageSizeOf(whole);
    const qint64 pages = whole.size() / pageSize;
    const auto wholeFile = [](const QByteArray &ABytes) {
        return TFirebirdFileHead::WholeFile(ABytes.left(TFirebirdFileHead::NeededLength(ABytes)), ABytes.size());
    };
    EXPECT_TRUE(wholeFile(whole));
    EXPECT_FALSE(wholeFile(whole.left(whole.size() / 2)));
    EXPECT_FALSE(wholeFile(whole.left(whole.size() / 2 + 1234)));
    EXPECT_FALSE(wholeFile(whole.left(2 * pageSize)));
    EXPECT_FALSE(wholeFile(whole.left(pageSize + 100)));
    // The pages of its inventory are all there; those it has not given out
    // yet may be missing.
    quint32 used = 0;
    for (int i = 3; i >= 0; --i)
        used = (used << 8) | static_cast<quint8>(whole[pageSize + 24 + i]);
    ASSERT_LE(used, pages);
    EXPECT_TRUE(wholeFile(whole.left(qint64(used) * pageSize)));
    EXPECT_FALSE(wholeFile(whole.left(qint64(used) * pageSize - 1)));

    QByteArray olderStructure = whole.left(whole.size() / 2);
    olderStructure[18] = 11;
    EXPECT_TRUE(wholeFile(olderStructure));
    EXPECT_TRUE(wholeFile(RandomBytes(20000, 4)));
    EXPECT_TRUE(wholeFile(QByteArray()));
}

// A plain data file cut in half is refused as damaged before the engine
// opens it, at the connection and at the data file, and is not changed.
TEST(CutDataFile, ACutPlainFileIsRefusedAndLeftAsItWas)
{
    RegisterTestCalendars();
    const QString file = GrownDataFile(QStringLiteral("plain"));
    const QByteArray whole = ReadFile(file);
    const QByteArray cut = whole.left(whole.size() / 2);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(cut);
    }
    EXPECT_TRUE(TToBeOpenedVxDBFile(file).IsDamaged(QString()));

    TkwFIBConnection conn;
    EXPECT_THROW(conn.Open(file, QString(), QString(), false), EkwDBFileDamaged);
    EXPECT_FALSE(conn.Active());
    TVx5FirebirdDBFile dbFile;
    try {
        dbFile.Open(file, QString());
        ADD_FAILURE() << "the cut file opened";
    } catch (const EkwDBFileDamaged &e) {
        EXPECT_TRUE(e.Message().contains(file)) << e.Message().toStdString();
    }
    EXPECT_FALSE(dbFile.Active());
    EXPECT_EQ(ReadFile(file), cut);
}

// An encrypted data file cut in half is damaged: it is not decrypted, by
// the inspection or the facade, and stays byte for byte as it was; the whole
// file decrypts as before.
TEST(CutDataFile, ACutEncryptedFileIsNotDecrypted)
{
    for (const bool content : {false, true}) {
        const QString file = GrownDataFile(QStringLiteral("encrypted"));
        const QByteArray plain = ReadFile(file);
        TVxDBFileEncryptionFacade::Encrypt(file, QString(), content);
        const QByteArray encrypted = ReadFile(file);
        ASSERT_NE(encrypted, plain);
        EXPECT_FALSE(TToBeOpenedVxDBFile(file).IsDamaged(QString()));

        const QByteArray cut = encrypted.left(encrypted.size() / 2);
        const QString cutFile = WriteFile(QStringLiteral("cut"), cut);
        TToBeOpenedVxDBFile inspected(cutFile);
        EXPECT_EQ(inspected.Version(), TToBeOpenedVxDBFile::vfFirebirdEncrypted);
        EXPECT_TRUE(inspected.IsDamaged(QString()));
        EXPECT_THROW(inspected.Decrypt(QString()), EkwDBFileDamaged);
        EXPECT_EQ(ReadFile(cutFile), cut);
        EXPECT_THROW(TVxDBFileEncryptionFacade::Decrypt(cutFile, QString()), EkwDBFileDamaged);
        EXPECT_EQ(ReadFile(cutFile), cut) << (content ? "content" : "header");

        TVxDBFileEncryptionFacade::Decrypt(file, QString());
        EXPECT_EQ(ReadFile(file), plain);
    }
}

} // namespace CutDataFileTests
