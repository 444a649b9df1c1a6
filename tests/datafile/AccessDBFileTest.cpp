// The data files of the older Access formats: read only, into a working
// copy; bad files are refused with the format's words and left as they are.
#include "datafile/DBFileExceptions.h"
#include "datafile/KwAccessConnection.h"
#include "datafile/Vx2AccessDBFile.h"
#include "datafile/VxFirebirdDBFile.h"
#include "persistence/DBExceptions.h"
#include "platform/core/DateTime.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace AccessDBFileTest
{
TEST(AccessDBFile, TruncatedOrGarbageFilesAreInvalidAndUntouched)
{
    QTemporaryDir dir;
    const QList<QPair<QString, QByteArray>> files{
        {QStringLiteral("empty.vkt"), QByteArray()},
        {QStringLiteral("header-only.vkt"), QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20)},
        {QStringLiteral("garbage.vkt"), QByteArray(16384, '\x33')}};
    for (const auto &file : files) {
        const QString name = dir.filePath(file.first);
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.second);
        out.close();
        TVx2AccessDBFile dbFile;
        EXPECT_TRUE(dbFile.InvalidFileFormat(name)) << file.first.toStdString();
        EXPECT_THROW(dbFile.Open(name, QString()), EkwDBInvalidFileFormat) << file.first.toStdString();
        QFile in(name);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), file.second);
    }
}

TEST(AccessDBFile, NothingWritesAnAccessFile)
{
    QTemporaryDir dir;
    TVx2AccessDBFile dbFile;
    EXPECT_THROW(dbFile.Compact(dir.filePath(QStringLiteral("a.vkt")), QString(), QString()), EVxDBFileException);
    EXPECT_THROW(dbFile.ChangePassword(dir.filePath(QStringLiteral("a.vkt")), QString(), QStringLiteral("x")),
                 EVxDBFileException);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a.vkt"))));
}

TEST(AccessDBFile, ConnectionSpeaksAccessLiterals)
{
    TkwAccessConnection conn;
    EXPECT_EQ(conn.DateTimeToSQL(36526.5), QStringLiteral("#2000-01-01 12:00:00#"));
    EXPECT_EQ(conn.GetFilterOfIsNull(), QStringLiteral("= NULL"));
    EXPECT_EQ(TkwAccessConnection::GetConnString(QStringLiteral("/d/a.vkt"), QStringLiteral("it's"), true),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/a.vkt;Jet OLEDB:Database "
                             "Password='it''s';Mode=12;"));
    // The version-2 check value is the Firebird format's.
    const QByteArray value = TVxFirebirdDBFile::BuildPasswordCheckValue(QStringLiteral("pw"));
    EXPECT_TRUE(TVx2AccessDBFile::PasswordCheckValueMatches(value, QStringLiteral("pw")));
    EXPECT_FALSE(TVx2AccessDBFile::PasswordCheckValueMatches(value, QStringLiteral("PW")));
}
} // namespace AccessDBFileTest
