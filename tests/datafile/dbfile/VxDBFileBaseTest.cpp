/*
 * Checks the data-file base class through TTestDBFile, a subclass whose database is a copy of a
 * schema file and whose new rows are one T_Common row and one administrator. The fixture registers
 * that class as the sole class, installs TRecordingServices as both services and options, and adds
 * two recording observers that log only events of the sole file object. Tests then compare the
 * observer log and the recorded service calls with what opening, creating, connecting and closing
 * must produce. Parameterized cases check that failed opens leave the previous file untouched and
 * that attachment folders are derived from file paths. Further tests limit this process's file
 * writes so that encryption at close fails.
 */
#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/DataFileLayer.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/picklists/DiaryUtils.h"
#include "datafile/services/RecordEditingServices.h"
#include "datafile/users/User.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/dbfile/VxDBFileObserver.h"
#include "datafile/services/VxTimer.h"
#include "foundation/app/AppInfo.h"
#include "foundation/data/DBUtils.h"
#include "foundation/i18n/KwLanguageIniFile.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/DBExceptions.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "datafile/encryption/VxDBFileEncryption3.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/datafile/schema/SchemaTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace VxDBFileBaseTests {

namespace {

// The file flag of the test class: WriteNewFileRows stores it in T_Common, and opening compares a
// file's flag with it (see the OtherFileFlag and FileFlagInOtherCase cases).
const QString CTestFlag = QStringLiteral("{6D1F4C2A-8B3E-4F70-9A51-2C7E0B9D4F13}");

// A data-file class over the current schema: its database files are copies
// of a database made once from the schema script, and its new rows are the
// T_Common row and the administrator.
class TTestDBFile : public TVxDBFileBase
{
public:
    // The revision the class claims. It is written into new files and compared with a file's own
    // revision on open (see RevisionUpdate). SetUp resets it because it is static.
    static inline int RevisionVer = 0;
    // Counts UpdateRevision calls across all instances; SetUp resets it.
    static inline int UpdateRevisionCalls = 0;

    QString GetFileFlag() const override { return CTestFlag; }
    int GetMajorVer() const override { return 5; }
    int GetMinorVer() const override { return 0; }
    int GetRevisionVer() const override { return RevisionVer; }
    bool HasCloseOKFlag() const override { return false; }
    QString GetPasswordPrefix() const override { return QStringLiteral("pre"); }
    int GetMaxRealPasswordLen() const override { return 16; }
    QString GetDefaultFileExt() const override { return QStringLiteral(".vktw"); }
    // Passwords reach the engine unchanged.
    QString GetRealPassword(const QString &APassword) const override { return APassword; }
    int GetEncryptionSeed() const override { return 7; }
    std::unique_ptr<TkwConnectionBase> NewConnection() override { return std::make_unique<TkwFIBConnection>(); }

protected:
    // The password is ignored: a fresh unencrypted schema file is moved onto ADataSource, and a
    // failed move throws, so the creation fails.
    void CreateDatabaseFile(const QString &ADataSource, const QString &APassword) override
    {
        (void)APassword;
        const QString made = TSchemaTestSupport::NewSchemaFile(TSchemaFormat::Current);
        // QFile::rename does not overwrite an existing file, so any file at the target is removed
        // first.
        QFile::remove(ADataSource);
        if (!QFile::rename(made, ADataSource))
            throw Exception(QStringLiteral("Cannot create ") + ADataSource);
    }
    // Nothing to do here: the moved file already has the schema.
    void CreateSchema(TkwConnectionBase *AConn) override { (void)AConn; }
    void WriteNewFileRows(TkwConnectionBase *AConn, const QString &APassword) override
    {
        (void)APassword;
        // The GUID and the time zone 60 written here are what the tests later read back through
        // GUID() and Timezone(), and RevisionVer is the class's revision at the time of creation.
        AConn->ExecuteNonQuery(Format(QStringLiteral("INSERT INTO T_Common VALUES(1, %s, 60, %s, 5, 0, %d, %s)"),
                                      {AConn->StrToSQL(QStringLiteral("{11111111-2222-3333-4444-555555555555}")),
                                       AConn->StrToSQL(CTestFlag), RevisionVer, AConn->BoolToSQL(false)}));
        // The administrator: ID 1, named SYSDBA, active and super. LoginUser() of an opened file
        // is this row, as TheCurrentConnectionIsThatOfTheOpenFile checks.
        AConn->ExecuteNonQuery(QStringLiteral(
            "INSERT INTO T_User (C_ID, C_Name, C_Password, C_Active, C_Super, C_ReadOnly, C_CanEditFolder, "
            "C_CanEditLabelType, C_Rights, C_Level) VALUES(1, 'SYSDBA', 'x', 1, 1, 0, 1, 1, 0, 0)"));
    }
    // Only counts its calls; RevisionUpdate checks that it runs for an older revision and not for
    // a newer one.
    void UpdateRevision(TkwConnectionBase *AConn, int AFileMajorVer, int AFileMinorVer, int AFileRevisionVer,
                        const QString &AFilePassword) override
    {
        (void)AConn;
        (void)AFileMajorVer;
        (void)AFileMinorVer;
        (void)AFileRevisionVer;
        (void)AFilePassword;
        ++UpdateRevisionCalls;
    }
    // A "server" that is the local file itself, through the embedded engine.
    void TryConnectToServer(TkwConnectionBase *AConn, const QString &AServer, const QString &AFilePathName,
                            const QString &AUsername, const QString &APassword, QString &AActualServer) override
    {
        // The embedded engine takes the user name as given: the test's
        // server always admits its administrator.
        (void)AUsername;
        AConn->Open(AFilePathName, QStringLiteral("SYSDBA"), APassword, false);
        // '/3051' is appended to the server name, so ConnectingToAServerFile expects Server() to
        // read 'localhost/3051'.
        AActualServer = AServer + QStringLiteral("/3051");
    }
};

// Every event of the observers, in order.
using TEventLog = QStringList;

// Writes one line per event, prefixed with its name, into a log shared with the other observer, so
// the order of both observers' events shows in one list.
class TRecordingObserver : public TObject, public IVxDBFileObserver
{
public:
    TRecordingObserver(const QString &AName, TEventLog &ALog) : FName(AName), FLog(ALog) {}

    void DBFileOpened(TVxDBFileBase *ADBFile) override
    {
        // Only events of the sole file object are logged.
        if (ADBFile == TVxDBFileBase::Sole(false))
            FLog << FName + QStringLiteral(" opened ") + QFileInfo(ADBFile->FilePathName()).fileName();
    }
    void DBFileClosed(TVxDBFileBase *ADBFile) override
    {
        if (ADBFile != TVxDBFileBase::Sole(false))
            return;
        // The connection is still open: the observer can read the file.
        FLog << FName + QStringLiteral(" closed ") + QFileInfo(ADBFile->FilePathName()).fileName()
                    + (ADBFile->Active() ? QStringLiteral(" active ") + ADBFile->GUID() : QStringLiteral(" inactive"));
    }
    TObject *GetObject() override { return this; }

private:
    QString FName;
    TEventLog &FLog;
};

// Records as text lines in Calls each service call that the base class makes, and answers the
// option and file-kind questions from public fields that a test sets before acting.
class TRecordingServices : public IVxDBFileServices, public IVxDBFileOptions
{
public:
    bool GetAutoBackup() override { return AutoBackupOption; }
    bool GetEncryptFileConfirmation() override { return false; }
    bool IsPureFirebirdFile(TVxDBFileBase *ADBFile) override
    {
        // Read while the file's connection is still open.
        PureFileAskedWhileActive = ADBFile->Active();
        // A pure Firebird file is closed without encryption (see ClosingALocalFile).
        return PureFirebirdFile;
    }
    void EncryptFile(const QString &AFilePathName, const QString &APassword, bool AContent) override
    {
        // Records 'encrypt <name> <password> content|header'; the real encryption runs only when
        // RealEncryption is set, which the tests with a full disk need.
        Calls << QStringLiteral("encrypt %1 %2 %3")
                     .arg(QFileInfo(AFilePathName).fileName(), APassword, AContent ? "content" : "header");
        if (RealEncryption)
            IVxDBFileServices::EncryptFile(AFilePathName, APassword, AContent);
    }
    void AutoBackup(const QString &AFilePathName, TkwConnectionBase *AOpenConn) override
    {
        // The backup is only recorded; ' while open' marks a call that was handed an active
        // connection, as happens for a server file that closes.
        Calls << QStringLiteral("backup ") + QFileInfo(AFilePathName).fileName()
                     + (AOpenConn && AOpenConn->Active() ? QStringLiteral(" while open") : QString());
    }
    void SavePasswordForHistoryFile(const QString &AFilePathName, const QString &APassword) override
    {
        // AnotherInstanceThanTheSoleFileTellsNobody expects one such line for each open of a
        // non-sole instance with a password.
        Calls << QStringLiteral("remember %1 %2").arg(QFileInfo(AFilePathName).fileName(), APassword);
    }
    // An empty Template makes New build the file from scratch; a path makes New copy that file
    // (see NewFileFromScratchOrFromTheTemplate).
    QString TemplateFile() override { return Template; }

    bool AutoBackupOption = false;
    // The file is really encrypted at rest, after the call is recorded.
    bool RealEncryption = false;
    bool PureFirebirdFile = false;
    bool PureFileAskedWhileActive = false;
    QString Template;
    QStringList Calls;
};

QString NewFileName(const QString &ABase)
{
    // Swaps the '.fdb' extension of the support helper's names for the extension the test class
    // declares.
    return TFirebirdTestSupport::NewFileName(ABase).replace(QStringLiteral(".fdb"), QStringLiteral(".vktw"));
}

// A finished file of the test class made by an instance of its own
// (nobody is told); ASQL then runs on it.
QString MakeFile(const QString &ABase, const QString &ASQL = QString())
{
    const QString file = NewFileName(ABase);
    TTestDBFile maker;
    // The new file stays open on maker, so ASQL runs through its connection in a transaction of
    // its own.
    maker.New(file, QString());
    if (!ASQL.isEmpty()) {
        maker.Conn()->BeginTrans();
        maker.Conn()->ExecuteNonQuery(ASQL);
        maker.Conn()->CommitTrans();
    }
    // Closes the file before any test opens it.
    maker.Close();
    return file;
}

// A file of the test class larger than the others (by some 1.6 MB): a limit
// on the size of the files written just below its own size lets the others
// be made, but not a whole copy of it.
QString MakeLargeFile(const QString &ABase)
{
    const QString file = NewFileName(ABase);
    TTestDBFile maker;
    maker.New(file, QString());
    // 1600 KB of padding, which is 1600 / 8 = 200 rows of 8000 bytes each.
    AddPadding(maker.Conn(), 1600);
    maker.Close();
    return file;
}

qint64 FileSize(const QString &AFile)
{
    return QFileInfo(AFile).size();
}

QString CommonValue(const QString &AFile, const QString &AColumn)
{
    // Reads through an attachment of its own, so a test can see what reached the file on disk,
    // whatever the file objects hold.
    auto db = TFirebirdTestSupport::Connect(AFile);
    return TSchemaTestSupport::Scalar(db.get(), QStringLiteral("SELECT %1 FROM T_Common").arg(AColumn))
        .toString()
        .trimmed();
}

class VxDBFileBaseTest : public ::testing::Test
{
protected:
    // The statics are reset first because they outlive each test. The observers are registered
    // first, then second, which fixes the order of the lines in the log.
    void SetUp() override
    {
        TFirebirdTestSupport::PrepareEngine();
        RegisterDataFileLayer();
        TTestDBFile::RevisionVer = 0;
        TTestDBFile::UpdateRevisionCalls = 0;
        TVxDBFileBase::SetServices(&FServices);
        TVxDBFileBase::SetOptions(&FServices);
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TTestDBFile>());
        TVxDBFileBase::RegisterObserver(&FFirst);
        TVxDBFileBase::RegisterObserver(&FSecond);
    }
    void TearDown() override
    {
        // The sole object is freed while the observers and services are still installed. The
        // static registrations are cleared afterward, so the next test starts with none of this
        // test's objects.
        TVxDBFileBase::FreeSole();
        TVxDBFileBase::UnregisterObserver(&FFirst);
        TVxDBFileBase::UnregisterObserver(&FSecond);
        TVxDBFileBase::SetServices(nullptr);
        TVxDBFileBase::SetOptions(nullptr);
    }

    TEventLog FLog;
    TRecordingObserver FFirst{QStringLiteral("first"), FLog};
    TRecordingObserver FSecond{QStringLiteral("second"), FLog};
    TRecordingServices FServices;
};

TEST_F(VxDBFileBaseTest, ObserversAreToldInRegistrationOrderWhileTheConnectionIsOpen)
{
    // FFirst is already registered by SetUp; the log below shows one line per event for it, not
    // two.
    TVxDBFileBase::RegisterObserver(&FFirst);  // listed once
    const QString file = MakeFile(QStringLiteral("observed"));
    const QString name = QFileInfo(file).fileName();
    TVxDBFileBase *sole = TVxDBFileBase::Sole();

    sole->Open(file, QString());
    // The timer starts with the open and stops with the close.
    EXPECT_TRUE(TVxTimer::Sole()->Running());
    // The title: the file's name, then the product's.
    EXPECT_EQ(QCoreApplication::applicationName(), name + QStringLiteral(" - ") + TAppInfo::ProductName());
    sole->Close();
    EXPECT_EQ(QCoreApplication::applicationName(), TAppInfo::ProductName());

    const QString guid = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    // Two opened lines, then two closed lines, each pair in registration order; at close the file
    // was still active and its GUID was readable.
    EXPECT_EQ(FLog, (QStringList{"first opened " + name, "second opened " + name,
                                 "first closed " + name + " active " + guid,
                                 "second closed " + name + " active " + guid}));
    EXPECT_FALSE(TVxTimer::Sole()->Running());
    EXPECT_FALSE(sole->Active());
    EXPECT_TRUE(sole->FilePathName().isEmpty());
    EXPECT_EQ(sole->UserID(), 1);

    // After it is withdrawn, an observer hears nothing more.
    FLog.clear();
    TVxDBFileBase::UnregisterObserver(&FFirst);
    sole->Open(file, QString());
    EXPECT_EQ(FLog, QStringList{"second opened " + name});
}

TEST_F(VxDBFileBaseTest, AnotherInstanceThanTheSoleFileTellsNobody)
{
    // Made by an instance of its own, so the log is still empty here.
    const QString file = MakeFile(QStringLiteral("other"));
    FServices.Calls.clear();
    TTestDBFile other;
    // A non-sole instance opened with 'pw': no observer line appears, and it gets neither
    // encryption nor a backup, but its password is remembered for the history file.
    other.Open(file, QStringLiteral("pw"));
    EXPECT_TRUE(other.Active());
    other.Close();
    EXPECT_TRUE(FLog.isEmpty());
    // Neither backed up nor encrypted: only the sole file is.
    FServices.AutoBackupOption = true;
    other.Open(file, QStringLiteral("pw"));
    other.Close();
    // One 'remember' line per open, and no 'encrypt' or 'backup' line even with the backup option
    // on.
    EXPECT_EQ(FServices.Calls, (QStringList{"remember " + QFileInfo(file).fileName() + " pw",
                                            "remember " + QFileInfo(file).fileName() + " pw"}));
}

TEST_F(VxDBFileBaseTest, TheCurrentConnectionIsThatOfTheOpenFile)
{
    const QString file = MakeFile(QStringLiteral("current"));
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    sole->Open(file, QString());
    // While a file is open, the current connection is that file's connection; after the close,
    // GetCurrConnection throws.
    EXPECT_EQ(GetCurrConnection(), sole->Conn());
    ASSERT_NE(sole->LoginUser(), nullptr);
    EXPECT_EQ(sole->LoginUser()->GetName(), QStringLiteral("SYSDBA"));
    EXPECT_TRUE(sole->LoginUser()->SYSDBA());
    EXPECT_TRUE(sole->LoginUser()->Active());
    EXPECT_EQ(sole->GUID(), QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    EXPECT_EQ(sole->Timezone(), 60);
    sole->Close();
    EXPECT_EQ(sole->LoginUser(), nullptr);
    EXPECT_THROW(GetCurrConnection(), EInvalidOperation);

    // A fresh program: the sole file is made on first use.
    TVxDBFileBase::FreeSole();
    EXPECT_EQ(TVxDBFileBase::Sole(false), nullptr);
    EXPECT_THROW(GetCurrConnection(), EInvalidOperation);
    // Sole(false) was null before GetCurrConnection and is not null after it: the call made the
    // sole object, then threw because no file was open.
    EXPECT_NE(TVxDBFileBase::Sole(false), nullptr);
}

TEST_F(VxDBFileBaseTest, ClassLevelAnswers)
{
    // A fresh instance of the registered class, TTestDBFile here, that has never opened a file.
    std::unique_ptr<TVxDBFileBase> file = TVxDBFileBase::NewOfSoleClass();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetDefaultFileExtWithoutDot(), QStringLiteral("vktw"));
    // GetMaxRealPasswordLen's 16, less the three characters of the prefix 'pre', gives 13.
    EXPECT_EQ(file->GetMaxPasswordLen(), 13);
    EXPECT_EQ(file->UserID(), 1);
    EXPECT_TRUE(file->Exclusive());
    EXPECT_FALSE(file->Active());
    EXPECT_FALSE(file->RepairMode());
    EXPECT_TRUE(file->GUID().isEmpty());
    EXPECT_EQ(file->LoginUser(), nullptr);
    EXPECT_EQ(file->UpgradeFromFileOfPreviousVer(nullptr, QString(), QString()), nullptr);
}

// --- failures leave the previous file open --------------------------------

struct TFailedOpenCase
{
    const char *Name;
    // Makes the file to open.
    std::function<QString()> MakeFile;
    // Checks the exception.
    std::function<void()> Expect;
    // Names the case by Name in gtest's output.
    friend void PrintTo(const TFailedOpenCase &c, std::ostream *os) { *os << c.Name; }
};

class VxDBFileBaseFailedOpenTest : public VxDBFileBaseTest, public ::testing::WithParamInterface<TFailedOpenCase>
{
};

// Builds the check that the catch block calls: it rethrows the exception being handled and passes
// for an E, also comparing the message when AMessage is not null; any other std::exception is
// reported as a failure.
template <typename E>
std::function<void()> Raises(const QString &AMessage)
{
    return [AMessage] {
        try {
            // Rethrows the current exception, so the lambda may only be called from inside a catch
            // block, as the test does.
            throw;
        } catch (const E &e) {
            if (!AMessage.isNull()) {
                EXPECT_EQ(e.Message(), AMessage);
            }
        } catch (const std::exception &e) {
            ADD_FAILURE() << "other exception: " << e.what();
        }
    };
}

const QString CInvalidFormat = QStringLiteral("Invalid file format.");

TEST_P(VxDBFileBaseFailedOpenTest, LeavesThePreviousFileOpenAndUntouched)
{
    const QString previous = MakeFile(QStringLiteral("previous"));
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    // The previous file is opened with 'secret', so the checks can see that its password is kept.
    sole->Open(previous, QStringLiteral("secret"));
    TkwConnectionBase *conn = sole->Conn();
    const QString target = GetParam().MakeFile();
    FLog.clear();
    FServices.Calls.clear();

    bool procRan = false;
    try {
        // The callback runs before the previous file closes (see
        // OpeningAnotherFileClosesThePreviousOneFirst), so procRan staying false shows the target
        // was refused before that point.
        sole->Open(target, QString(), [&] { procRan = true; });
        ADD_FAILURE() << "opened";
    } catch (...) {
        // Expect rethrows the caught exception to check its type and message.
        GetParam().Expect();
    }

    EXPECT_FALSE(procRan);
    EXPECT_TRUE(FLog.isEmpty());
    EXPECT_TRUE(FServices.Calls.isEmpty());
    // The same connection object, still active, with the same path, password and GUID, and the
    // timer still running: the failed open changed nothing.
    EXPECT_EQ(sole->Conn(), conn);
    EXPECT_TRUE(sole->Active());
    EXPECT_EQ(sole->FilePathName(), previous);
    EXPECT_EQ(sole->Password(), QStringLiteral("secret"));
    EXPECT_EQ(sole->GUID(), QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    EXPECT_TRUE(TVxTimer::Sole()->Running());
}

// Each case makes its target and names the exception that it must raise; the last lambda names
// each generated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, VxDBFileBaseFailedOpenTest,
    ::testing::Values(
        TFailedOpenCase{"MissingFile", [] { return TFirebirdTestSupport::NewFileName("missing"); },
                        Raises<EkwDBException>(QString())},
        TFailedOpenCase{"NotADatabase",
                        [] {
                            // 4096 bytes of 'x': a file exists, but it is no database.
                            const QString file = TFirebirdTestSupport::NewFileName("garbage");
                            QFile f(file);
                            f.open(QIODevice::WriteOnly);
                            f.write(QByteArray(4096, 'x'));
                            return file;
                        },
                        // Named as no data file (or a damaged one).
                        Raises<EkwDBFileDamaged>(QString())},
        TFailedOpenCase{"NoCommonTable",
                        [] { return TFirebirdTestSupport::CopyOfTemplate("CREATE TABLE T_Other (C_ID INT);"); },
                        Raises<EkwDBInvalidFileFormat>(CInvalidFormat)},
        TFailedOpenCase{"OtherFileFlag",
                        [] { return MakeFile("flag", "UPDATE T_Common SET C_FileFlag = '{OTHER}'"); },
                        Raises<EkwDBInvalidFileFormat>(CInvalidFormat)},
        TFailedOpenCase{"FileFlagInOtherCase",
                        [] { return MakeFile("flagcase", "UPDATE T_Common SET C_FileFlag = LOWER(C_FileFlag)"); },
                        Raises<EkwDBInvalidFileFormat>(CInvalidFormat)},
        TFailedOpenCase{"NeverFinished", [] { return MakeFile("unfinished", "UPDATE T_Common SET C_CreateOK = 0"); },
                        Raises<EkwDBInvalidFileFormat>(CInvalidFormat)},
        TFailedOpenCase{"NewerMajorVersion", [] { return MakeFile("major", "UPDATE T_Common SET C_MajorVer = 6"); },
                        Raises<EkwDBInvalidFileFormat>(CInvalidFormat)},
        TFailedOpenCase{"NewerMinorVersion", [] { return MakeFile("minor", "UPDATE T_Common SET C_MinorVer = 1"); },
                        Raises<EkwDBInvalidFileFormat>(CInvalidFormat)},
        TFailedOpenCase{"OlderMinorVersionOfALocalFile",
                        [] {
                            // The same major version 5 with a minor version below the class's 0
                            // counts as older; the open is refused with the upgrade message, not
                            // the format one.
                            return MakeFile("older",
                                            "UPDATE T_Common SET C_MajorVer = 5, C_MinorVer = -1");
                        },
                        Raises<EVxDBFileCannotUpgrade>(
                            QStringLiteral("Only the administrator can upgrade the file format."))},
        TFailedOpenCase{"OlderMajorVersionOfALocalFile",
                        [] { return MakeFile("oldermajor", "UPDATE T_Common SET C_MajorVer = 3"); },
                        Raises<EVxDBFileCannotUpgrade>(
                            QStringLiteral("Only the administrator can upgrade the file format."))}),
    [](const ::testing::TestParamInfo<TFailedOpenCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST_F(VxDBFileBaseTest, CreatingNeverReplacesTheOpenFile)
{
    const QString file = MakeFile(QStringLiteral("open"));
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    sole->Open(file, QString());
    sole->Conn()->BeginTrans();
    // A committed change: C_Timezone must read 123 both through the open object and on disk after
    // the close, which shows the file was neither replaced nor rebuilt.
    sole->Conn()->ExecuteNonQuery(QStringLiteral("UPDATE T_Common SET C_Timezone = 123"));
    sole->Conn()->CommitTrans();
    FLog.clear();

    // Why, in the language in use: English, and the Chinese of the file
    // that ships.
    const auto refusal = [&] {
        try {
            sole->New(file, QString());
        } catch (const EVxDBFileException &e) {
            return e.Message();
        }
        // Reached only if New did not throw.
        return QStringLiteral("<replaced>");
    };
    EXPECT_EQ(refusal(), QStringLiteral("The file '%1' is open and cannot be replaced by a new file.").arg(file));
    // With the Chinese language file loaded, the same refusal comes back translated, with the path
    // filled in.
    TkwMultiLang::Sole()->SetLanguageFile(
        QStringLiteral("Chinese_Simpl.lng"),
        std::make_unique<TkwLanguageIniFile>(QStringLiteral(QAB_LANGUAGE_FILES_DIR "/Chinese_Simpl.lng")));
    const QString chinese = refusal();
    // Unloading the language file brings back English for later tests.
    TkwMultiLang::Sole()->SetLanguageFile(QString(), nullptr);
    EXPECT_EQ(chinese, QStringLiteral("文件“%1”已打开，不能用新文件替换。").arg(file));
    // Another file object refuses the sole file's path as well.
    TTestDBFile other;
    EXPECT_THROW(other.New(file, QString()), EVxDBFileException);
    // NewForPrevVer, with no row writer, is refused for the same path.
    EXPECT_THROW(other.NewForPrevVer(file, QString(), nullptr), EVxDBFileException);

    EXPECT_TRUE(FLog.isEmpty());
    EXPECT_TRUE(sole->Active());
    EXPECT_EQ(sole->Timezone(), 123);
    sole->Close();
    EXPECT_EQ(CommonValue(file, QStringLiteral("C_Timezone")), QStringLiteral("123"));
}

// A data file that another program of ours has open (its engine holds the
// file's lock) is never deleted or replaced by a new file: the other
// program's committed work stays, and so does the file open here.
TEST_F(VxDBFileBaseTest, CreatingNeverReplacesAFileAnotherProgramHasOpen)
{
    const QString file = MakeFile(QStringLiteral("elsewhere"));
    const QString previous = MakeFile(QStringLiteral("previous"));
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    sole->Open(previous, QString());
    TkwConnectionBase *conn = sole->Conn();
    FLog.clear();
    // Another process keeps the file open and runs the update there; Holding() confirms that it
    // got the file, and ErrorText() tells why if it did not.
    TFileHeldByAnotherProcess other(file, QStringLiteral("UPDATE T_Common SET C_Timezone = 321"));
    ASSERT_TRUE(other.Holding()) << other.ErrorText().toStdString();

    const auto refused = [&](const std::function<void()> &ACreate) {
        try {
            ACreate();
            ADD_FAILURE() << "the file was replaced";
        } catch (const EVxDBFileException &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("File '%1' is opened by another program. It cannot be overwritten.").arg(file));
        }
    };
    refused([&] { sole->New(file, QString()); });
    // With a template set, the template is not copied over the held file either: its C_Timezone
    // still reads 321 after the release.
    FServices.Template = MakeFile(QStringLiteral("template"));
    refused([&] { sole->New(file, QString()); });
    FServices.Template.clear();
    TTestDBFile converter;
    // A non-sole converter is refused in the same way.
    refused([&] { converter.NewForPrevVer(file, QString(), nullptr); });

    EXPECT_TRUE(FLog.isEmpty());
    EXPECT_EQ(sole->Conn(), conn);
    EXPECT_EQ(sole->FilePathName(), previous);
    other.Release();
    // The other process's committed update is in the file once it lets go.
    EXPECT_EQ(CommonValue(file, QStringLiteral("C_Timezone")), QStringLiteral("321"));
    // Once the other program let it go, it may be replaced.
    sole->New(file, QString());
    // The file made here is built from scratch, so its time zone is the 60 from WriteNewFileRows.
    EXPECT_EQ(sole->Timezone(), 60);
}

// A creation that fails leaves the existing file of that name as it was and
// no half-made file: the new file is made beside it and takes its place only
// when complete.
TEST_F(VxDBFileBaseTest, AFailedCreationLeavesTheExistingFileAndNothingElse)
{
    // A folder of its own, so its whole listing can be compared before and after the failed
    // creations.
    const QString folder = TFirebirdTestSupport::NewFileName(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/kept.vktw");
    // The kept file is a finished file of the test class with time zone 77, moved into the folder.
    ASSERT_TRUE(QFile::rename(MakeFile(QStringLiteral("kept"), QStringLiteral("UPDATE T_Common SET C_Timezone = 77")), file));
    const QString colon = folder + QStringLiteral("/with:colon.vktw");
    ASSERT_TRUE(QFile::copy(file, colon));
    // Hidden entries are listed too, so a leftover temporary file would show in the comparison.
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const auto bytes = [](const QString &AFile) {
        QFile f(AFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray colonBytes = bytes(colon);
    TVxDBFileBase *sole = TVxDBFileBase::Sole();

    // The rows of the new file cannot be written.
    EXPECT_THROW(sole->NewForPrevVer(file, QString(),
                                     [](TkwConnectionBase *AConn, const QString &) {
                                         // The schema has no table T_Nothing, so writing the new
                                         // file's rows fails after the database was made.
                                         AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Nothing VALUES(1)"));
                                     }),
                 Exception);
    // A name the engine cannot create (it takes "...:" for a server).
    EXPECT_THROW(sole->New(colon, QString()), Exception);
    // A template that is no database.
    FServices.Template = folder + QStringLiteral("/../not-a-template.dat");
    {
        // The bogus template lies in the parent folder, outside the listed one, so it leaves the
        // listing unchanged.
        QFile templateFile(FServices.Template);
        ASSERT_TRUE(templateFile.open(QIODevice::WriteOnly));
        templateFile.write("not a database");
    }
    EXPECT_THROW(sole->New(file, QStringLiteral("pw")), Exception);
    FServices.Template.clear();

    EXPECT_FALSE(sole->Active());
    // The same entries as before: no half-made or temporary file is left, and the kept file still
    // holds 77 at its name.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(CommonValue(file, QStringLiteral("C_Timezone")), QStringLiteral("77"));
    EXPECT_EQ(bytes(colon), colonBytes);
}

TEST_F(VxDBFileBaseTest, AFailedCreateOrConnectLeavesThePreviousFileOpen)
{
    const QString previous = MakeFile(QStringLiteral("previous"));
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    sole->Open(previous, QString());
    TkwConnectionBase *conn = sole->Conn();
    FLog.clear();

    // The template cannot be copied into a missing folder.
    FServices.Template = MakeFile(QStringLiteral("template"));
    // The template cannot be copied into a folder that does not exist.
    EXPECT_THROW(sole->New(QStringLiteral("/no/such/folder/new.vktw"), QString()), Exception);
    // The file is made, but its rows cannot be written.
    FServices.Template.clear();
    EXPECT_THROW(sole->NewForPrevVer(NewFileName(QStringLiteral("rows")), QString(),
                                     [](TkwConnectionBase *AConn, const QString &) {
                                         AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Nothing VALUES(1)"));
                                     }),
                 Exception);
    // A user the file does not know, and an inactive one.
    const QString server = MakeFile(QStringLiteral("server"),
                                    QStringLiteral("INSERT INTO T_User (C_ID, C_Name, C_Active, C_Super, C_ReadOnly, "
                                                   "C_CanEditFolder, C_CanEditLabelType, C_Rights, C_Level) "
                                                   "VALUES(2, 'ALICE', 0, 0, 0, 1, 0, 0, 0)"));
    // 'nobody' matches no row of T_User, so access is refused.
    EXPECT_THROW(sole->ConnectToServer(QStringLiteral("localhost"), server, QStringLiteral("nobody"), QString(),
                                       QString()),
                 EkwDBUserHasNoAccess);
    try {
        // The row for 'alice' is 'ALICE' and inactive; the refusal is the invalid-name-or-password
        // exception, not the no-access one.
        sole->ConnectToServer(QStringLiteral("localhost"), server, QStringLiteral("alice"), QString(), QString());
        ADD_FAILURE() << "alice connected";
    } catch (const EkwDBInvalidUserPassword &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The username or password is invalid. Please re-enter it."));
    }

    // None of the four failures told the observers anything or touched the open file.
    EXPECT_TRUE(FLog.isEmpty());
    EXPECT_EQ(sole->Conn(), conn);
    EXPECT_EQ(sole->FilePathName(), previous);
    EXPECT_TRUE(sole->Active());
}

TEST_F(VxDBFileBaseTest, NewFileFromScratchOrFromTheTemplate)
{
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    const QString scratch = NewFileName(QStringLiteral("scratch"));
    sole->New(scratch, QStringLiteral("pw"));
    EXPECT_EQ(sole->FilePathName(), scratch);
    EXPECT_EQ(sole->Password(), QStringLiteral("pw"));
    EXPECT_EQ(FLog, (QStringList{"first opened " + QFileInfo(scratch).fileName(),
                                 "second opened " + QFileInfo(scratch).fileName()}));
    sole->Close(nullptr, false);
    // The finished file has C_CreateOK set to 1; the NeverFinished case sets it to 0 to make the
    // open fail.
    EXPECT_EQ(CommonValue(scratch, QStringLiteral("C_CreateOK")), QStringLiteral("1"));

    // From the template: a new identity and the local time zone.
    FServices.Template = scratch;
    const QString copy = NewFileName(QStringLiteral("copy"));
    sole->New(copy, QString());
    EXPECT_EQ(sole->FilePathName(), copy);
    // A copy of the template gets a GUID of its own, 38 characters long as in the braced form, and
    // the local time zone in minutes: offsetFromUtc in seconds / 60, so 3600 s gives 60.
    EXPECT_NE(sole->GUID(), QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    EXPECT_EQ(sole->GUID().size(), 38);
    EXPECT_EQ(sole->Timezone(), QDateTime::currentDateTime().offsetFromUtc() / 60);
    sole->Close();
    // The template file itself keeps the GUID it was made with.
    EXPECT_EQ(CommonValue(scratch, QStringLiteral("C_GUID")), QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
}

TEST_F(VxDBFileBaseTest, ConnectingToAServerFile)
{
    const QString file = MakeFile(QStringLiteral("shared"));
    FServices.Calls.clear();
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    // The user 'sysdba' with password 'pw'; TryConnectToServer opens the file locally and reports
    // 'localhost/3051'.
    sole->ConnectToServer(QStringLiteral("localhost"), file, QStringLiteral("sysdba"), QString(), QStringLiteral("pw"));
    EXPECT_EQ(sole->Server(), QStringLiteral("localhost/3051"));
    EXPECT_TRUE(sole->NetworkMode());
    EXPECT_TRUE(sole->ConnectedToLocalServer());
    EXPECT_EQ(sole->UserID(), 1);
    EXPECT_EQ(sole->Password(), QStringLiteral("pw"));
    EXPECT_EQ(FLog, QStringList{"first opened " + QFileInfo(file).fileName()} + QStringList{
                                    "second opened " + QFileInfo(file).fileName()});
    // The title is '<user> on <data source> - <product>', with the data source built from the
    // server and the file name.
    EXPECT_EQ(QCoreApplication::applicationName(),
              Format(QStringLiteral("%s on %s - %s"),
                     {sole->LoginUser()->GetName(),
                      TDBUtils::GenerateDataSource(sole->Server(), QFileInfo(file).fileName()),
                      TAppInfo::ProductName()}));
    // A server file on this computer is backed up through its still open
    // connection when it closes, and never encrypted; so is a file object
    // other than the sole one.
    FServices.AutoBackupOption = true;
    sole->Close();
    EXPECT_EQ(FServices.Calls, QStringList{"backup " + QFileInfo(file).fileName() + " while open"});
    EXPECT_TRUE(sole->Server().isEmpty());
    TTestDBFile other;
    other.ConnectToServer(QStringLiteral("localhost"), file, QStringLiteral("sysdba"), QString(), QStringLiteral("pw"));
    // The calls made by the connect are cleared, so only those of the close are compared.
    FServices.Calls.clear();
    other.Close();
    EXPECT_EQ(FServices.Calls, QStringList{"backup " + QFileInfo(file).fileName() + " while open"});
}

TEST_F(VxDBFileBaseTest, RevisionUpdate)
{
    // The class claims revision 2 and the file says 1, so the open must call UpdateRevision once
    // and leave 2 in the file.
    TTestDBFile::RevisionVer = 2;
    const QString older = MakeFile(QStringLiteral("older"), QStringLiteral("UPDATE T_Common SET C_RevisionVer = 1"));
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    sole->Open(older, QString());
    EXPECT_EQ(TTestDBFile::UpdateRevisionCalls, 1);
    sole->Close();
    EXPECT_EQ(CommonValue(older, QStringLiteral("C_RevisionVer")), QStringLiteral("2"));

    // Revision 5 is newer than the class's 2: there is no update call (the count stays 1) and the
    // file keeps 5.
    const QString newer = MakeFile(QStringLiteral("newer"), QStringLiteral("UPDATE T_Common SET C_RevisionVer = 5"));
    sole->Open(newer, QString());
    sole->Close();
    EXPECT_EQ(TTestDBFile::UpdateRevisionCalls, 1);
    EXPECT_EQ(CommonValue(newer, QStringLiteral("C_RevisionVer")), QStringLiteral("5"));
}

TEST_F(VxDBFileBaseTest, CheckOfFilesThatAreNotOpen)
{
    TTestDBFile checker;
    const QString good = MakeFile(QStringLiteral("good"));
    const QString bad = MakeFile(QStringLiteral("bad"), QStringLiteral("UPDATE T_Common SET C_CreateOK = 0"));
    // Check, InvalidFileFormat and RequirePassword work on a path without opening it; the checker
    // stays inactive throughout.
    EXPECT_NO_THROW(checker.Check(good, QString()));
    EXPECT_FALSE(checker.InvalidFileFormat(good));
    EXPECT_FALSE(checker.RequirePassword(good));
    // An unfinished file (C_CreateOK 0) and a missing file both count as invalid formats, and
    // neither requires a password.
    EXPECT_TRUE(checker.InvalidFileFormat(bad));
    EXPECT_FALSE(checker.RequirePassword(bad));
    EXPECT_TRUE(checker.InvalidFileFormat(TFirebirdTestSupport::NewFileName(QStringLiteral("none"))));
    EXPECT_FALSE(checker.Active());
}

TEST_F(VxDBFileBaseTest, ClosingALocalFile)
{
    const QString file = MakeFile(QStringLiteral("local"));
    const QString name = QFileInfo(file).fileName();
    TVxDBFileBase *sole = TVxDBFileBase::Sole();

    // With a password: encrypted at rest (not the content unasked), then backed up.
    FServices.AutoBackupOption = true;
    sole->Open(file, QStringLiteral("pw"));
    FServices.Calls.clear();
    sole->Close();
    // The file-kind question was asked while the connection was still open; the header encryption
    // and then the backup followed.
    EXPECT_TRUE(FServices.PureFileAskedWhileActive);
    EXPECT_EQ(FServices.Calls, (QStringList{"encrypt " + name + " pw header", "backup " + name}));

    // Without a password, or a plain Firebird file, or the session ending: backed up only.
    const struct {
        QString Password;
        bool Pure;
        bool EndSession;
    } backupOnly[] = {{QString(), false, false}, {"pw", true, false}, {"pw", false, true}};
    // Cases: no password, a pure Firebird file, and a close at the end of the session. Each one
    // must only be backed up.
    for (const auto &c : backupOnly) {
        FServices.PureFirebirdFile = c.Pure;
        sole->Open(file, c.Password);
        FServices.Calls.clear();
        // The third argument carries the session-end flag of each case.
        sole->Close(nullptr, true, c.EndSession);
        EXPECT_EQ(FServices.Calls, QStringList{"backup " + name}) << c.Password.toStdString() << c.Pure;
    }
    FServices.PureFirebirdFile = false;

    // The temporary close does neither; with the option off nothing is backed up.
    sole->Open(file, QStringLiteral("pw"));
    FServices.Calls.clear();
    bool procRan = false;
    // procRan takes sole->Active() inside the procedure, which shows that it ran while the file
    // was still open.
    sole->TempClose([&] { procRan = sole->Active(); });
    EXPECT_TRUE(procRan);
    EXPECT_TRUE(FServices.Calls.isEmpty());
    FServices.AutoBackupOption = false;
    sole->Open(file, QString());
    FServices.Calls.clear();
    sole->Close();
    EXPECT_TRUE(FServices.Calls.isEmpty());
}

TEST_F(VxDBFileBaseTest, OpeningAnotherFileClosesThePreviousOneFirst)
{
    const QString a = MakeFile(QStringLiteral("a"));
    const QString b = MakeFile(QStringLiteral("b"));
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    sole->Open(a, QString());
    FLog.clear();
    QString activeInProc;
    // The procedure sees a's path, because it runs before a closes; both closed lines for a then
    // come before both opened lines for b.
    sole->Open(b, QString(), [&] { activeInProc = sole->FilePathName(); });
    EXPECT_EQ(activeInProc, a);
    const QString guid = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    EXPECT_EQ(FLog, (QStringList{"first closed " + QFileInfo(a).fileName() + " active " + guid,
                                 "second closed " + QFileInfo(a).fileName() + " active " + guid,
                                 "first opened " + QFileInfo(b).fileName(),
                                 "second opened " + QFileInfo(b).fileName()}));
}

// A local file whose encryption at rest fails as it closes (its disk is
// full: here the writes of this process are limited below the file's size):
// the file is closed all the same and left in the clear, its data intact; no
// automatic backup is made of it; the failure is told with the file and the
// system's reason. A second close (as the end of the program runs) finds
// nothing to do; the file opens again, and a close with room encrypts it and
// backs it up as usual.
TEST_F(VxDBFileBaseTest, ACloseThatCannotEncryptLeavesTheFileInTheClearAndIsOver)
{
    // About 1.6 MB larger than the other files, so a limit of its size less 65536 bytes lets the
    // small writes pass but stops a full-size copy.
    const QString file = MakeLargeFile(QStringLiteral("clear"));
    const QString name = QFileInfo(file).fileName();
    FServices.AutoBackupOption = true;
    FServices.RealEncryption = true;
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    sole->Open(file, QStringLiteral("pw"));
    FServices.Calls.clear();
    FLog.clear();
    {
        // While full is in scope, this process cannot write files beyond FileSize(file) - 65536
        // bytes; the limit is lifted at the closing brace.
        TFileSizeLimit full(FileSize(file) - 65536);
        try {
            sole->Close();
            ADD_FAILURE() << "the close did not say that the file is not encrypted";
        } catch (const EVxDBFileNotEncrypted &e) {
            EXPECT_EQ(e.FilePathName(), file);
            // The reason holds the system's text for EFBIG, the error that a write past the
            // process's file-size limit gets.
            EXPECT_TRUE(e.Reason().contains(qt_error_string(EFBIG))) << e.Reason().toStdString();
            EXPECT_EQ(e.Message(), Format(TVxRSStore::Sole()->FileNotEncryptedOnCloseFmt(), {file, e.Reason()}));
        }
    }
    // The encryption was attempted and failed, and no backup followed it.
    EXPECT_EQ(FServices.Calls, QStringList{"encrypt " + name + " pw header"}) << "no backup of a file in the clear";
    // Two log lines: both observers were told of the close.
    EXPECT_EQ(FLog.size(), 2) << FLog.join(u'|').toStdString();
    EXPECT_FALSE(sole->Active());
    EXPECT_TRUE(sole->FilePathName().isEmpty());
    EXPECT_TRUE(sole->Password().isEmpty());
    // The file is left as a plain Firebird file, still in the clear.
    EXPECT_TRUE(TVxDBFileEncryption3::IsPlainFirebirdFile(file));

    FServices.Calls.clear();
    FLog.clear();
    // A second close finds nothing to do: no calls and no events.
    sole->Close();
    EXPECT_TRUE(FServices.Calls.isEmpty()) << FServices.Calls.join(u'|').toStdString();
    EXPECT_TRUE(FLog.isEmpty());
    EXPECT_TRUE(TVxDBFileEncryption3::IsPlainFirebirdFile(file));

    sole->Open(file, QStringLiteral("pw"));
    // The GUID read from disk matches the reopened file's, so the data came through intact.
    EXPECT_EQ(CommonValue(file, QStringLiteral("C_GUID")), sole->GUID());
    FServices.Calls.clear();
    sole->Close();
    // Without the limit, the close encrypts the file and then backs it up, and the file is no
    // longer plain.
    EXPECT_EQ(FServices.Calls, (QStringList{"encrypt " + name + " pw header", "backup " + name}));
    EXPECT_FALSE(TVxDBFileEncryption3::IsPlainFirebirdFile(file));
    EXPECT_NE(TVxDBFileEncryption3::VariantOfFile(file), TVxDBFileEncryption3::evNone);
}

// Opening, creating or connecting to another file closes the previous one,
// which may not be encrypted then: the new file opens all the same, and the
// previous one is told of once it is open.
TEST_F(VxDBFileBaseTest, AnotherFileOpensWhenThePreviousOneCannotBeEncrypted)
{
    const QString previous = MakeLargeFile(QStringLiteral("previous"));
    const QString other = MakeFile(QStringLiteral("other"));
    const QString made = NewFileName(QStringLiteral("made"));
    const QString fromTemplate = NewFileName(QStringLiteral("fromtemplate"));
    const QString templateFile = MakeFile(QStringLiteral("template"));
    FServices.RealEncryption = true;
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    const struct
    {
        const char *Name;
        QString Template;
        QString Opened;
        std::function<void()> Run;
    } cases[] = {
        {"Open", QString(), other, [&] { sole->Open(other, QString()); }},
        {"New", QString(), made, [&] { sole->New(made, QString()); }},
        {"New from the template", templateFile, fromTemplate, [&] { sole->New(fromTemplate, QString()); }},
        {"ConnectToServer", QString(), other,
         [&] { sole->ConnectToServer(QStringLiteral("localhost"), other, QStringLiteral("sysdba"), QStringLiteral("x"),
                                     QString()); }},
    };
    // Each case reopens the large previous file with 'pw' and then, under the size limit, opens,
    // creates or connects to another file.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        sole->Open(previous, QStringLiteral("pw"));
        FServices.Template = c.Template;
        FLog.clear();
        {
            TFileSizeLimit full(FileSize(previous) - 65536);
            // The inner catch checks that the exception names the previous file, then rethrows it
            // so that EXPECT_THROW sees its type.
            EXPECT_THROW(
                try { c.Run(); } catch (const EVxDBFileNotEncrypted &e) {
                    EXPECT_EQ(e.FilePathName(), previous);
                    throw;
                },
                EVxDBFileNotEncrypted);
        }
        EXPECT_TRUE(sole->Active());
        EXPECT_EQ(sole->FilePathName(), c.Opened);
        EXPECT_TRUE(sole->Password().isEmpty());
        // Four lines: two closed lines for the previous file, then two opened lines, the last of
        // them the second observer's.
        EXPECT_EQ(FLog.size(), 4) << FLog.join(u'|').toStdString();
        EXPECT_EQ(FLog.value(3), "second opened " + QFileInfo(c.Opened).fileName());
        // The previous file is left as a plain Firebird file.
        EXPECT_TRUE(TVxDBFileEncryption3::IsPlainFirebirdFile(previous));
        sole->Close();
    }
}

TEST_F(VxDBFileBaseTest, TheCurrentFormatAsTheSoleClass)
{
    // The real current format is registered as the sole class for this test; SetUp registers
    // TTestDBFile again for the next one.
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    const QString file = NewFileName(QStringLiteral("current"));
    sole->New(file, QStringLiteral("pw"));
    const QString name = QFileInfo(file).fileName();
    EXPECT_EQ(FLog, (QStringList{"first opened " + name, "second opened " + name}));
    EXPECT_EQ(GetCurrConnection(), sole->Conn());
    ASSERT_NE(sole->LoginUser(), nullptr);
    EXPECT_TRUE(sole->LoginUser()->SYSDBA());
    const QString guid = sole->GUID();
    FLog.clear();

    // Neither a new file over it, nor a file of another kind, nor a wrong
    // password disturbs it.
    EXPECT_THROW(sole->New(file, QString()), EVxDBFileException);
    // A file of the test class is refused as an invalid format by this class.
    EXPECT_THROW(sole->Open(MakeFile(QStringLiteral("otherkind")), QString()), EkwDBInvalidFileFormat);
    EXPECT_THROW(sole->Open(file, QStringLiteral("wrong")), EkwDBInvalidPassword);
    EXPECT_TRUE(FLog.isEmpty());
    EXPECT_TRUE(sole->Active());
    EXPECT_EQ(sole->FilePathName(), file);
    EXPECT_EQ(sole->GUID(), guid);

    sole->Close();
    EXPECT_EQ(FLog, (QStringList{"first closed " + name + " active " + guid,
                                 "second closed " + name + " active " + guid}));
    // After the close, the file is recognized as one that needs a password and has a valid format.
    EXPECT_TRUE(sole->RequirePassword(file));
    EXPECT_FALSE(sole->InvalidFileFormat(file));
}

// --- attachment folder ----------------------------------------------------

struct TAttachPathCase
{
    const char *Name;
    QString File;
    QString Expected;   // relative to the test folder unless absolute or empty
    friend void PrintTo(const TAttachPathCase &c, std::ostream *os) { *os << c.Name; }
};

class VxDBFileBaseAttachPathTest : public ::testing::TestWithParam<TAttachPathCase>
{
};

TEST_P(VxDBFileBaseAttachPathTest, FullPathWithAttachSuffix)
{
    // Relative names are taken from the current folder, the test folder.
    const QString base = QDir::cleanPath(
        TTestEnvironment::HomeDir().isEmpty() ? QDir::tempPath() : TTestEnvironment::HomeDir());
    // Expected values that are empty or absolute are used as they stand; the others are joined to
    // base.
    const QString expected = GetParam().Expected.isEmpty() || GetParam().Expected.startsWith(QLatin1Char('/'))
                                 ? GetParam().Expected
                                 : base + QLatin1Char('/') + GetParam().Expected;
    const QString previous = QDir::currentPath();
    // Relative names are resolved against the current folder, so the test switches to base for the
    // call and then back.
    QDir::setCurrent(base);
    EXPECT_EQ(TVxDBFileBase::GetDefaultAttachFilePath(GetParam().File, false), expected);
    QDir::setCurrent(previous);
    if (!expected.isEmpty()) {
        // With false, the folder must not be created.
        EXPECT_FALSE(QFileInfo::exists(expected));
    }
}

// The whole name, extension included, gets '.attach/' appended: 'data' gives
// '<base>/data.attach/', and 'attach-c/sub/../y.vktw' gives '<base>/attach-c/y.vktw.attach/'.
INSTANTIATE_TEST_SUITE_P(
    Cases, VxDBFileBaseAttachPathTest,
    ::testing::Values(TAttachPathCase{"Empty", QString(), QString()},
                      TAttachPathCase{"RelativeWithExtension", "attach-a/My File.vktw", "attach-a/My File.vktw.attach/"},
                      TAttachPathCase{"RelativeWithoutExtension", "data", "data.attach/"},
                      TAttachPathCase{"Absolute", "/srv/files/x.vktw", "/srv/files/x.vktw.attach/"},
                      TAttachPathCase{"DotsResolved", "attach-c/sub/../y.vktw", "attach-c/y.vktw.attach/"}),
    [](const ::testing::TestParamInfo<TAttachPathCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST(VxDBFileBaseAttachDirTest, CreatesTheFolderAndItsParentsOnRequest)
{
    const QString base = TTestEnvironment::HomeDir().isEmpty() ? QDir::tempPath() : TTestEnvironment::HomeDir();
    const QString file = base + QStringLiteral("/attach-new/deeper/z.vktw");
    // With true, the folder is made along with its missing parents 'attach-new' and 'deeper'.
    const QString folder = TVxDBFileBase::GetDefaultAttachFilePath(file, true);
    EXPECT_EQ(folder, file + QStringLiteral(".attach/"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // An empty path gives an empty result, even with true.
    EXPECT_TRUE(TVxDBFileBase::GetDefaultAttachFilePath(QString(), true).isEmpty());

    TTestDBFile dbFile;
    // AttachFileDirExists and GetAttachFilePath derive the folder from the object's path; the path
    // 'z.vktwx' has no folder yet.
    dbFile.SetFilePathName(file);
    EXPECT_TRUE(dbFile.AttachFileDirExists());
    dbFile.SetFilePathName(file + QStringLiteral("x"));
    EXPECT_FALSE(dbFile.AttachFileDirExists());
    EXPECT_EQ(dbFile.GetAttachFilePath(false), file + QStringLiteral("x.attach/"));
    dbFile.SetFilePathName(QString());
}

TEST(VxDBFileBaseRegistryTest, UnregisteringAnUnknownObserverDoesNothing)
{
    TEventLog log;
    TRecordingObserver observer(QStringLiteral("x"), log);
    // Withdrawing an observer that was never registered, withdrawing null and registering null
    // must all pass without a crash; SUCCEED marks reaching the end as the pass.
    TVxDBFileBase::UnregisterObserver(&observer);
    TVxDBFileBase::UnregisterObserver(nullptr);
    TVxDBFileBase::RegisterObserver(nullptr);
    SUCCEED();
}

// --- record-editing seams -------------------------------------------------

TEST(RecordEditingServicesTest, WeatherAndMoodKindsAreKnownWithoutAnyEditor)
{
    // Converting an old file sorts its single icon column by these tests,
    // which answer the same whether or not the editors have started.
    for (int kind = -1; kind <= 12; ++kind) {
        // Weather kinds are 0 to 5 and emotion kinds are 0 and 6 to 11, so 0 counts as both and -1
        // and 12 count as neither.
        EXPECT_EQ(TDiaryUtils::IsWeatherIconKind(kind), kind >= 0 && kind <= 5) << kind;
        EXPECT_EQ(TDiaryUtils::IsEmotionIconKind(kind), kind == 0 || (kind >= 6 && kind <= 11)) << kind;
    }
}

TEST(RecordEditingServicesTest, PasswordGeneratorProceduresAreInstalledAndWithdrawn)
{
    int loads = 0;
    TObject store;
    // A load procedure is installed with its options object; the save procedure stays unset, and
    // passing nullptr withdraws the load procedure.
    SetPasswordGeneratorOptionsLoadProc([&](TkwPasswordGeneratorOptions &) { ++loads; }, &store);
    EXPECT_TRUE(static_cast<bool>(PasswordGeneratorOptionsLoadProc().Proc));
    EXPECT_EQ(PasswordGeneratorOptionsLoadProc().OptionsObject, &store);
    EXPECT_FALSE(static_cast<bool>(PasswordGeneratorOptionsSaveProc().Proc));
    SetPasswordGeneratorOptionsLoadProc(nullptr, nullptr);
    EXPECT_FALSE(static_cast<bool>(PasswordGeneratorOptionsLoadProc().Proc));
    // Installing and withdrawing the procedure never called it.
    EXPECT_EQ(loads, 0);
}

} // namespace

} // namespace VxDBFileBaseTests
