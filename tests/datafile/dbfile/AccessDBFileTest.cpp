// The data files of the older Access formats: read only, into a working
// copy; bad files are refused with the format's words and left as they are;
// Access files (hand-made, of both Jet generations) open with the database
// password their header names.
#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/dbfile/KwAccessConnection.h"
#include "datafile/dbfile/Vx2AccessDBFile.h"
#include "datafile/dbfile/VxFirebirdDBFile.h"
#include "datafile/passwords/VxSerializedPasswords.h"
#include "foundation/crypto/KwEncryption.h"
#include "foundation/crypto/SHA1Utils.h"
#include "persistence/connection/DBExceptions.h"
#include "platform/ado/AdoWorkingCopy.h"
#include "platform/core/DateTime.h"
#include "tests/support/jet/JetFileWriter.h"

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

// --- Access files and their database password ---------------------------

QByteArray FileBytes(const QString &AName)
{
    QFile file(AName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void AddCommonRow(TAdoWorkingCopy &ACopy, int AMajor, int ARevision)
{
    ACopy.Execute(QStringLiteral("CREATE TABLE T_Common (C_ID INT, C_FileFlag VARCHAR(255), C_MajorVer INT, "
                                 "C_MinorVer INT, C_RevisionVer INT, C_CreateOK YESNO, C_CloseOK YESNO)"));
    ACopy.Insert(QStringLiteral("T_Common"), {{"C_ID", 1}, {"C_FileFlag", TVxAccessDBFile::FileFlag()},
                                              {"C_MajorVer", AMajor}, {"C_MinorVer", 0}, {"C_RevisionVer", ARevision},
                                              {"C_CreateOK", -1}, {"C_CloseOK", -1}});
}

// The tables of a second-format file that its revision update reads or
// changes, as a file of revision 1 has them (no stored password check; the
// secrets in the record columns), or of revision 8 with the check value for
// ACheckPassword.
void FillSecondFormat(TAdoWorkingCopy &ACopy, int ARevision, const QString &ACheckPassword = QString())
{
    constexpr int CSeed = 1459;
    AddCommonRow(ACopy, 2, ARevision);
    const bool latest = ARevision >= 8;
    ACopy.Execute(QStringLiteral("CREATE TABLE T_FileOptions (C_ID INT, C_GeneralFileOptions MEMO, "
                                 "C_CalendarTaskPaneGridViewSetting MEMO%1)")
                      .arg(latest ? QStringLiteral(", C_GlobalSearchResultGridViewSetting MEMO, C_OtherOptions IMAGE, "
                                                   "C_P1 IMAGE, C_P2 IMAGE, C_P3 IMAGE, C_P4 IMAGE, C_P5 IMAGE, "
                                                   "C_P6 IMAGE, C_P7 IMAGE")
                                  : QString()));
    ACopy.Insert(QStringLiteral("T_FileOptions"), {{"C_ID", 1}});
    if (latest)
        ACopy.Update(QStringLiteral("T_FileOptions"), {{"C_ID", 1}},
                     {{"C_OtherOptions", TVxFirebirdDBFile::BuildPasswordCheckValue(ACheckPassword)}});
    ACopy.Execute(QStringLiteral("CREATE TABLE T_Folder (C_ID INT, C_ParentID INT, C_Name VARCHAR(255), "
                                 "C_IsDefault YESNO)"));
    ACopy.Insert(QStringLiteral("T_Folder"), {{"C_ID", 1}, {"C_Name", "Contacts"}, {"C_IsDefault", -1}});
    ACopy.Execute(QStringLiteral("CREATE TABLE T_EmailAccount (C_ID INT, C_IncomingPassword VARCHAR(255), "
                                 "C_OutgoingPassword VARCHAR(255))"));
    for (const char *table : {"T_Password", "T_FTPAccount", "T_FavoriteURL"})
        ACopy.Execute(QStringLiteral("CREATE TABLE %1 (C_ID INT, C_Password VARCHAR(255))").arg(QLatin1String(table)));
    ACopy.Insert(QStringLiteral("T_Password"), {{"C_ID", 4}, {"C_Password", TkwEncryption::Encode(QStringLiteral("pin"), CSeed)}});
    ACopy.Execute(QStringLiteral("CREATE TABLE T_SoftRegCode (C_ID INT, C_RegCode VARCHAR(255))"));
    for (const char *table : {"T_Diary", "T_Note"})
        ACopy.Execute(QStringLiteral("CREATE TABLE %1 (C_ID INT, C_Content IMAGE%2)")
                          .arg(QLatin1String(table), latest ? QStringLiteral(", C_ContentPlainText MEMO") : QString()));
    ACopy.Execute(QStringLiteral("CREATE TABLE T_Contact (C_ID INT, C_Birthday DATETIME, C_Anniversary DATETIME)"));
    ACopy.Execute(QStringLiteral("CREATE TABLE T_Task (C_ID INT%1)")
                      .arg(latest ? QStringLiteral(", C_RecurrenceRemindType TINYINT") : QString()));
    ACopy.Execute(QStringLiteral("CREATE TABLE T_Event (C_ID INT%1)")
                      .arg(latest ? QStringLiteral(", C_LastDismissedScheduledTime DATETIME") : QString()));
}

class AccessJetFile : public ::testing::TestWithParam<TJetHeader::TGeneration>
{
protected:
    QString Write(const QString &AName, TAdoWorkingCopy &ACopy, const QString &ADatabasePassword)
    {
        const QString name = FDir.filePath(AName);
        TJetFileWriter::WriteWorkingCopy(name, ACopy, GetParam(), ADatabasePassword);
        return name;
    }

    QTemporaryDir FDir;
};

// A first-format file opens with the password whose real form ("vbqm" and
// the password) its header holds; any other is refused as a wrong password,
// which is what the conversion's log-in asks again for. Without a database
// password it opens with any. The file itself is only read.
TEST_P(AccessJetFile, AFirstFormatFileOpensWithItsDatabasePassword)
{
    TAdoWorkingCopy copy;
    AddCommonRow(copy, 1, 0);
    const QString name = Write(QStringLiteral("Old.vxf"), copy, QStringLiteral("vbqmpw"));
    const QByteArray before = FileBytes(name);

    TVxAccessDBFile file;
    EXPECT_TRUE(file.RequirePassword(name));
    EXPECT_FALSE(file.InvalidFileFormat(name));
    EXPECT_THROW(file.Open(name, QStringLiteral("PW")), EkwDBInvalidPassword);
    EXPECT_THROW(file.Open(name, QStringLiteral("vbqmpw")), EkwDBInvalidPassword);
    ASSERT_NO_THROW(file.Open(name, QStringLiteral("pw")));
    EXPECT_EQ(file.Password(), QStringLiteral("pw"));
    TAdoWorkingCopy *opened = static_cast<TkwADOConnection *>(file.Conn())->WorkingCopy();
    EXPECT_EQ(opened->Query(QStringLiteral("SELECT C_MajorVer FROM T_Common")).Rows[0].value(0).toInt(), 1);
    file.Close(nullptr, false, false);
    EXPECT_EQ(FileBytes(name), before);

    const QString open = Write(QStringLiteral("Open.vxf"), copy, QString());
    TVxAccessDBFile unprotected;
    EXPECT_FALSE(unprotected.RequirePassword(open));
    EXPECT_NO_THROW(unprotected.Open(open, QStringLiteral("anything")));
    unprotected.Close(nullptr, false, false);
}

// A damaged file is an invalid file, whichever password its header names:
// nobody is asked for a password that could not open it.
TEST_P(AccessJetFile, ADamagedFileIsInvalidWhateverItsHeaderSays)
{
    TAdoWorkingCopy copy;
    AddCommonRow(copy, 1, 0);
    const QString name = Write(QStringLiteral("Damaged.vxf"), copy, QStringLiteral("vbqmpw"));
    QByteArray bytes = FileBytes(name);
    const int page = TJetHeader::PageSize(GetParam());
    bytes.replace(2 * page, page, QByteArray(page, '\x5a'));  // the catalogue's definition
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    TVxAccessDBFile dbFile;
    EXPECT_THROW(dbFile.Open(name, QStringLiteral("wrong")), EkwDBInvalidFileFormat);
    EXPECT_THROW(dbFile.Open(name, QStringLiteral("pw")), EkwDBInvalidFileFormat);
    EXPECT_TRUE(dbFile.InvalidFileFormat(name));
    EXPECT_FALSE(dbFile.RequirePassword(name));
}

struct TSecondFormatCase
{
    const char *Name;
    // The database password the file is protected with.
    QString (*RealPassword)(const QString &APassword);
};

class AccessJetSecondFormat : public AccessJetFile
{
};

// A second-format file below revision 2 keeps no check value of its own:
// its header proves the password, in each of the forms such files carry;
// the revision update then writes the check value and moves the record
// secrets into the sets under that password, in the working copy only.
TEST_P(AccessJetSecondFormat, BelowRevisionTwoTheHeaderProvesThePassword)
{
    const QString password = QStringLiteral("pw");
    const QList<TSecondFormatCase> forms{
        {"ten characters", [](const QString &APassword) { return TVx2AccessDBFile().GetRealPassword(APassword); }},
        {"whole digest", [](const QString &APassword) { return GetSHA1ShortHexStr(APassword) + QStringLiteral("r%t^"); }},
        {"first format", [](const QString &APassword) { return QStringLiteral("vbqm") + APassword; }}};
    for (const TSecondFormatCase &form : forms) {
        SCOPED_TRACE(form.Name);
        TAdoWorkingCopy copy;
        FillSecondFormat(copy, 1);
        // A header holds at most 20 characters of the password.
        const QString real = form.RealPassword(password).left(TJetHeader::CMaxPasswordLength);
        const QString name = Write(QStringLiteral("Old.vkt"), copy, real);
        const QByteArray before = FileBytes(name);

        TVx2AccessDBFile file;
        EXPECT_TRUE(file.RequirePassword(name));
        EXPECT_THROW(file.Open(name, QStringLiteral("wrong")), EkwDBInvalidPassword);
        ASSERT_NO_THROW(file.Open(name, password));
        TkwConnectionBase *c = file.Conn();
        TAdoWorkingCopy *opened = static_cast<TkwADOConnection *>(c)->WorkingCopy();
        EXPECT_EQ(opened->Query(QStringLiteral("SELECT C_RevisionVer FROM T_Common")).Rows[0].value(0).toInt(), 8);
        const QVariant check = opened->Query(QStringLiteral("SELECT C_OtherOptions FROM T_FileOptions")).Rows[0].value(0);
        EXPECT_TRUE(TVx2AccessDBFile::PasswordCheckValueMatches(check.toByteArray(), password));
        EXPECT_TRUE(opened->Query(QStringLiteral("SELECT C_Password FROM T_Password")).Rows[0].value(0).isNull());
        TVxSerializedPasswords set(c, QString());
        set.SetMainPassword(password);
        set.Load(c, QStringLiteral("C_P1"));
        EXPECT_EQ(set.GetPassword(4), QStringLiteral("pin"));
        file.Close(nullptr, false, false);
        EXPECT_EQ(FileBytes(name), before);
        QFile::remove(name);
    }

    // Without a database password such a file opens with any password, as
    // the engine opened it, and keeps that one.
    TAdoWorkingCopy copy;
    FillSecondFormat(copy, 1);
    const QString name = Write(QStringLiteral("Open.vkt"), copy, QString());
    TVx2AccessDBFile file;
    EXPECT_FALSE(file.RequirePassword(name));
    ASSERT_NO_THROW(file.Open(name, QStringLiteral("typed")));
    const QVariant check = static_cast<TkwADOConnection *>(file.Conn())->WorkingCopy()->Query(
        QStringLiteral("SELECT C_OtherOptions FROM T_FileOptions")).Rows[0].value(0);
    EXPECT_TRUE(TVx2AccessDBFile::PasswordCheckValueMatches(check.toByteArray(), QStringLiteral("typed")));
    file.Close(nullptr, false, false);
}

// From revision 2 on both checks apply: a check value that does not prove
// a password the header accepted marks a wrong file; without a database
// password the check value alone proves the password.
TEST_P(AccessJetSecondFormat, FromRevisionTwoTheCheckValueMustAgree)
{
    TAdoWorkingCopy other;
    FillSecondFormat(other, 8, QStringLiteral("other"));
    const QString mismatched = Write(QStringLiteral("Mismatched.vkt"), other, TVx2AccessDBFile().GetRealPassword("pw"));
    TVx2AccessDBFile file;
    EXPECT_THROW(file.Open(mismatched, QStringLiteral("pw")), EkwDBInvalidFileFormat);
    EXPECT_THROW(file.Open(mismatched, QStringLiteral("other")), EkwDBInvalidPassword);

    TAdoWorkingCopy copy;
    FillSecondFormat(copy, 8, QStringLiteral("pw"));
    const QString unprotected = Write(QStringLiteral("Unprotected.vkt"), copy, QString());
    EXPECT_THROW(file.Open(unprotected, QStringLiteral("wrong")), EkwDBInvalidPassword);
    EXPECT_NO_THROW(file.Open(unprotected, QStringLiteral("pw")));
    file.Close(nullptr, false, false);
}

const auto CJetGenerationName = [](const ::testing::TestParamInfo<TJetHeader::TGeneration> &AInfo) {
    return std::string(AInfo.param == TJetHeader::jgJet3 ? "Jet3" : "Jet4");
};
INSTANTIATE_TEST_SUITE_P(Generations, AccessJetFile, ::testing::Values(TJetHeader::jgJet3, TJetHeader::jgJet4),
                         CJetGenerationName);
INSTANTIATE_TEST_SUITE_P(Generations, AccessJetSecondFormat,
                         ::testing::Values(TJetHeader::jgJet3, TJetHeader::jgJet4), CJetGenerationName);
} // namespace AccessDBFileTest
