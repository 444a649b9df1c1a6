// The data files of the older Access formats: read only, into a working
// copy; bad files are refused with the format's words and left as they are.
#include "datafile/DBFileExceptions.h"
#include "datafile/KwAccessConnection.h"
#include "datafile/Vx2AccessDBFile.h"
#include "datafile/VxFirebirdDBFile.h"
#include "persistence/DBExceptions.h"
#include "platform/ado/AdoWorkingCopy.h"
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

// A saved working copy of a second-format file of the given revision.
QString SavedSecondFormatFile(const QTemporaryDir &ADir, int ARevision, bool AWithCheck)
{
    const QString name = ADir.filePath(QStringLiteral("r%1.vkt").arg(ARevision));
    TAdoWorkingCopy copy;
    copy.Execute(QStringLiteral("CREATE TABLE T_Common (C_ID INT, C_FileFlag VARCHAR(255), C_MajorVer INT, "
                                "C_MinorVer INT, C_RevisionVer INT, C_CreateOK YESNO, C_CloseOK YESNO)"));
    copy.Insert(QStringLiteral("T_Common"), {{"C_ID", 1}, {"C_FileFlag", TVxAccessDBFile::FileFlag()}, {"C_MajorVer", 2},
                                             {"C_MinorVer", 0}, {"C_RevisionVer", ARevision}, {"C_CreateOK", -1},
                                             {"C_CloseOK", -1}});
    copy.Execute(QStringLiteral("CREATE TABLE T_FileOptions (C_ID INT, C_GeneralFileOptions MEMO%1)")
                     .arg(AWithCheck ? QStringLiteral(", C_OtherOptions IMAGE, C_P1 IMAGE, C_P7 IMAGE") : QString()));
    copy.Insert(QStringLiteral("T_FileOptions"), {{"C_ID", 1}});
    if (AWithCheck)
        copy.Update(QStringLiteral("T_FileOptions"), {{"C_ID", 1}},
                    {{"C_OtherOptions", TVxFirebirdDBFile::BuildPasswordCheckValue(QStringLiteral("pw"))}});
    copy.Execute(QStringLiteral("CREATE TABLE T_Task (C_ID INT)"));
    copy.Execute(QStringLiteral("CREATE TABLE T_Event (C_ID INT)"));
    copy.SaveToFile(name);
    return name;
}

TEST(AccessDBFile, AnOlderRevisionIsBroughtUpInTheWorkingCopyOnly)
{
    QTemporaryDir dir;
    const QString name = SavedSecondFormatFile(dir, 5, true);
    const QByteArray before = [&name] {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    TVx2AccessDBFile dbFile;
    EXPECT_THROW(dbFile.Open(name, QStringLiteral("PW")), EkwDBInvalidPassword);
    ASSERT_NO_THROW(dbFile.Open(name, QStringLiteral("pw")));
    TAdoWorkingCopy *copy = static_cast<TkwADOConnection *>(dbFile.Conn())->WorkingCopy();
    EXPECT_EQ(copy->Query(QStringLiteral("SELECT C_RevisionVer FROM T_Common")).Rows[0].value(0).toInt(), 8);
    // Steps 6 to 8 only.
    for (const auto &[table, column] : {std::pair{"T_FileOptions", "C_GlobalSearchResultGridViewSetting"},
                                        std::pair{"T_Task", "C_RecurrenceRemindType"},
                                        std::pair{"T_Event", "C_LastDismissedScheduledTime"}}) {
        bool found = false;
        for (const TAdoWorkingCopy::TColumn &c : copy->TableColumns(QString::fromLatin1(table)))
            found = found || c.Name == QLatin1String(column);
        EXPECT_TRUE(found) << column;
    }
    dbFile.Close(nullptr, false, false);
    QFile after(name);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);  // the file itself is only read
}

TEST(AccessDBFile, AFileOfTheFirstRevisionsHasNoCheckAndIsRefused)
{
    QTemporaryDir dir;
    const QString name = SavedSecondFormatFile(dir, 1, false);
    TVx2AccessDBFile dbFile;
    EXPECT_THROW(dbFile.Open(name, QStringLiteral("pw")), EVxDBFilePasswordCannotBeProved);
    EXPECT_FALSE(dbFile.Active());
}
} // namespace AccessDBFileTest
