#include "datafile/dbfile/DBFileUpgraderRegistry.h"
#include "datafile/dbfile/VxAccessDBFile.h"
#include "datafile/dbfile/VxFirebirdDBFile.h"
#include "platform/ado/AdoWorkingCopy.h"
#include "foundation/app/AppInfo.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/core/SafeSave.h"
#include "tests/support/firebird/FirebirdTestSupport.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"
#include "ui/datafilemgr/VxDBFileUpgrader.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <limits>

#include <unistd.h>

#include <gtest/gtest.h>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace VxDBFileUpgraderTests {

namespace {

struct TDetectCase
{
    const char *File;
    int Format;
};

class VxDBFileUpgraderDetect : public ::testing::TestWithParam<TDetectCase>
{
protected:
    void SetUp() override { TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>()); }
};

} // namespace

TEST_P(VxDBFileUpgraderDetect, KnowsTheFormatByTheExtension)
{
    EXPECT_EQ(TVxDBFileUpgrader::AutoDetectFileType(QString::fromLatin1(GetParam().File)), GetParam().Format)
        << GetParam().File;
}

INSTANTIATE_TEST_SUITE_P(Files, VxDBFileUpgraderDetect,
                         ::testing::Values(TDetectCase{"/d/Book.vktw", 3}, TDetectCase{"/d/Book.vktwbak", 3},
                                           TDetectCase{"/d/Book.vktx", 2}, TDetectCase{"/d/Book.VKTXBAK", 2},
                                           TDetectCase{"/d/Book.vkdx", 2}, TDetectCase{"/d/Book.vkt", 1},
                                           TDetectCase{"/d/Book.vktbak", 1}, TDetectCase{"/d/Book.vxp", 1},
                                           TDetectCase{"/d/Book.vxf", 0}, TDetectCase{"/d/Book.vxfbak", 0},
                                           TDetectCase{"/d/Book.txt", 3}, TDetectCase{"/d.vkt/Book", 3}));

TEST(VxDBFileUpgrader, NamesAndFilters)
{
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
    EXPECT_EQ(TVxDBFileUpgrader::GetVxDBFileExt(), QStringLiteral("*.vktw"));
    EXPECT_EQ(TVxDBFileUpgrader::GetVxDBFileExts(), QStringLiteral("*.vktx;*.vkt;*.vxf"));
    const QString product = TAppInfo::ProductName();
    const QString all = TkwRSStore::Sole()->OpenAllFilesDialogFilter();
    EXPECT_EQ(TVxDBFileUpgrader::GetVxDBFileFilter(true),
              product + QStringLiteral(" Files (*.vktw)|*.vktw|") + all);
    EXPECT_EQ(TVxDBFileUpgrader::GetVxDBFileFilter(false),
              product + QStringLiteral(" Files (*.vktw;*.vkt)|*.vktw;*.vkt|") + product
                  + QStringLiteral(" 3.x|*.vktx|") + product + QStringLiteral(" 1.x|*.vkt|") + all);

    const QString folder = TTestEnvironment::HomeDir() + QStringLiteral("/adjust/");
    QDir().mkpath(folder);
    QFile(folder + QStringLiteral("Old.vkt")).open(QIODevice::WriteOnly);
    EXPECT_EQ(TVxDBFileUpgrader::AdjustNewFileName(folder + QStringLiteral("New.vkt")), folder + QStringLiteral("New.vktw"));
    EXPECT_EQ(TVxDBFileUpgrader::AdjustNewFileName(folder + QStringLiteral("New.VXF")), folder + QStringLiteral("New.vktw"));
    EXPECT_EQ(TVxDBFileUpgrader::AdjustNewFileName(folder + QStringLiteral("Old.vkt")), folder + QStringLiteral("Old.vkt"));
    EXPECT_EQ(TVxDBFileUpgrader::AdjustNewFileName(folder + QStringLiteral("New.txt")), folder + QStringLiteral("New.txt"));
}

namespace {

class VxDBFileUpgraderTest : public BackupRestoreTest
{
protected:
    static QByteArray BytesOf(const QString &AFile)
    {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The hidden entries of the test's home.
    QStringList HiddenEntries() const
    {
        return QDir(FHome).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)
            .filter(QRegularExpression(QStringLiteral("^\\.")));
    }
};

// What the converter of TWatchedConvertingDBFile was given and saw, and what
// it does once it has written its whole file.
struct TWatchedConversion
{
    QString FinalName;
    QString TargetFile;
    bool FinalNameTakenWhileConverting = false;
    std::function<void()> AfterWork;
};
TWatchedConversion g_WatchedConversion;

class TWatchedConvertingDBFile : public TConvertingDBFile
{
public:
    IDBFileUpgraderPtr UpgradeFromFileOfPreviousVer(const TCreateVxDBFileProc &AOriginalDBFile,
                                                    const QString &AOriginalFile,
                                                    const QString &ATargetFile) const override
    {
        IDBFileUpgraderPtr converter =
            TConvertingDBFile::UpgradeFromFileOfPreviousVer(AOriginalDBFile, AOriginalFile, ATargetFile);
        auto *test = static_cast<TTestDBFileUpgrader *>(converter.get());
        test->Work = [work = test->Work, ATargetFile] {
            g_WatchedConversion.TargetFile = ATargetFile;
            work();
            g_WatchedConversion.FinalNameTakenWhileConverting = QFileInfo::exists(g_WatchedConversion.FinalName);
            if (g_WatchedConversion.AfterWork)
                g_WatchedConversion.AfterWork();
        };
        return converter;
    }
};

} // namespace

// A file of the previous format is converted beside it, through the dialog;
// its password is asked by the opener; the original stays as it was.
TEST_F(VxDBFileUpgraderTest, ConvertsAPreviousFormatFileBesideIt)
{
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TConvertingDBFile>());
    const QString original = PreviousFormatFile(QStringLiteral("Book.vktx"), QStringLiteral("pw"));
    const QByteArray originalBytes = BytesOf(original);
    TBackupDialogs dialogs;
    dialogs.Passwords << QStringLiteral("wrong") << QStringLiteral("pw");

    const QString result = TVxDBFileUpgrader::Upgrade(original);
    EXPECT_EQ(result, FHome + QStringLiteral("Book.vktw"));
    EXPECT_EQ(dialogs.UpgradeDialogs, 1);
    EXPECT_EQ(dialogs.LoginPrompts,
              QStringList{Format(TVxRSStore::Sole()->InputPasswordPromptFmt(), {QStringLiteral("Book.vktx")})});
    EXPECT_EQ(dialogs.RefusedPasswords, 1);
    // The user answers with the normal cursor; afterwards no busy one is left.
    EXPECT_EQ(dialogs.BusyWhenAsked, QList<bool>{false});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialogs.Messages, QStringList{Format(TVxRSStore::Sole()->UpgradeFileSuccessFmt(),
                                                   {QStringLiteral("Book.vktx"), QStringLiteral("Book.vktw")})});
    // The original is still the file it was, byte for byte.
    EXPECT_EQ(BytesOf(original), originalBytes);
    TVx5FirebirdDBFile converted;
    converted.Open(result, QStringLiteral("pw"));
    EXPECT_EQ(MarkerOf(converted.Conn()), QStringLiteral("Book.vktx"));
    converted.Close(nullptr, false, false);
    TVxFirebirdDBFile previous;
    previous.Open(original, QStringLiteral("pw"));
    EXPECT_EQ(MarkerOf(previous.Conn()), QStringLiteral("Book.vktx"));
    previous.Close(nullptr, false, false);

    // A file of the current format needs nothing.
    dialogs.Messages.clear();
    EXPECT_EQ(TVxDBFileUpgrader::Upgrade(result), result);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

// The converter writes into a hidden working folder beside the converted
// file's name, and the file takes that name only once it is complete: a
// conversion that fails at its very end leaves nothing, and a file that
// appears under the name meanwhile is never replaced. Working folders of
// conversions whose process has ended go at the next conversion of the file;
// one of a process that still runs stays.
TEST_F(VxDBFileUpgraderTest, TheConvertedFileTakesItsNameOnlyWhenComplete)
{
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TWatchedConvertingDBFile>());
    const QString original = PreviousFormatFile(QStringLiteral("Book.vktx"), QString());
    const QString target = FHome + QStringLiteral("Book.vktw");
    g_WatchedConversion = {};
    g_WatchedConversion.FinalName = target;
    // No process has a number this high.
    const QString ended = QString::number(std::numeric_limits<int>::max() - 1);
    const QString running = QString::number(::getppid());
    const QString left = QStringLiteral(".Book.vktw.convert-%1-0123456789ab").arg(running);
    for (const QString &folder : {QStringLiteral(".Book.vktw.convert-%1-0123456789ab").arg(ended),
                                  QStringLiteral(".Book.vktx.convert-%1-0123456789ab").arg(ended), left}) {
        ASSERT_TRUE(QDir().mkpath(FHome + folder));
        TSafeSave::WriteFile(FHome + folder + QStringLiteral("/Book.vktw"), QByteArray("half a file"));
    }
    TBackupDialogs dialogs;

    EXPECT_EQ(TVxDBFileUpgrader::Upgrade(original), target);
    const QString working =
        QStringLiteral("%1.Book.vktw.convert-%2-").arg(FHome).arg(QCoreApplication::applicationPid());
    EXPECT_TRUE(g_WatchedConversion.TargetFile.startsWith(working)) << g_WatchedConversion.TargetFile.toStdString();
    EXPECT_TRUE(g_WatchedConversion.TargetFile.endsWith(QStringLiteral("/Book.vktw")));
    EXPECT_FALSE(g_WatchedConversion.FinalNameTakenWhileConverting);
    {
        TVx5FirebirdDBFile converted;
        converted.Open(target, QString());
        EXPECT_EQ(MarkerOf(converted.Conn()), QStringLiteral("Book.vktx"));
        converted.Close(nullptr, false, false);
    }
    EXPECT_EQ(HiddenEntries(), QStringList{left});

    // A failure after the whole file was written.
    QFile::remove(target);
    g_WatchedConversion.AfterWork = [] { throw EFCreateError(QStringLiteral("The disk is full.")); };
    EXPECT_TRUE(TVxDBFileUpgrader::Upgrade(original).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(HiddenEntries(), QStringList{left});

    // A file put under the name while the conversion ran.
    g_WatchedConversion.AfterWork = [target] { TSafeSave::WriteFile(target, QByteArray("the user's own")); };
    dialogs.Messages.clear();
    EXPECT_TRUE(TVxDBFileUpgrader::Upgrade(original).isEmpty());
    EXPECT_EQ(BytesOf(target), QByteArray("the user's own"));
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].startsWith(QStringLiteral("Failed to upgrade file 'Book.vktx' to 'Book.vktw'.")))
        << dialogs.Messages[0].toStdString();
    EXPECT_EQ(HiddenEntries(), QStringList{left});
}

// When the target exists the user is asked for another name; cancelling
// leaves no new file and an empty result.
TEST_F(VxDBFileUpgraderTest, AnExistingTargetIsAskedForAndCancelLeavesNothing)
{
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TConvertingDBFile>());
    const QString original = PreviousFormatFile(QStringLiteral("Taken.vktx"), QString());
    QFile(FHome + QStringLiteral("Taken.vktw")).open(QIODevice::WriteOnly);
    const QStringList before = QDir(FHome).entryList(QDir::Files);
    TBackupDialogs dialogs;
    EXPECT_TRUE(TVxDBFileUpgrader::Upgrade(original).isEmpty());
    ASSERT_EQ(dialogs.FileDialogs, 1);
    EXPECT_EQ(dialogs.UpgradeDialogs, 0);
    EXPECT_EQ(QDir(FHome).entryList(QDir::Files), before);

    dialogs.Files << FHome + QStringLiteral("Chosen.vktw");
    const QString chosen = TVxDBFileUpgrader::Upgrade(original, TVxDBFileUpgrader::DetectFormat, QString(), false);
    EXPECT_EQ(chosen, FHome + QStringLiteral("Chosen.vktw"));
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    // Cancelling the upgrade dialog removes what the conversion made.
    dialogs.StartUpgrade = false;
    dialogs.Files << FHome + QStringLiteral("Cancelled.vktw");
    EXPECT_TRUE(TVxDBFileUpgrader::Upgrade(original).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(FHome + QStringLiteral("Cancelled.vktw")));

    // A file the user chose to overwrite is replaced by the finished
    // conversion, unless another program has it open.
    dialogs.StartUpgrade = true;
    const QString taken = FHome + QStringLiteral("Taken.vktw");
    dialogs.Files << taken;
    EXPECT_EQ(TVxDBFileUpgrader::Upgrade(original, TVxDBFileUpgrader::DetectFormat, QString(), false), taken);
    {
        TVx5FirebirdDBFile converted;
        converted.Open(taken, QString());
        EXPECT_EQ(MarkerOf(converted.Conn()), QStringLiteral("Taken.vktx"));
        converted.Close(nullptr, false, false);
    }
    TFileHeldByAnotherProcess holder(taken);
    ASSERT_TRUE(holder.Holding()) << holder.ErrorText().toStdString();
    const QByteArray held = BytesOf(taken);
    dialogs.Files << taken;
    dialogs.Messages.clear();
    EXPECT_TRUE(TVxDBFileUpgrader::Upgrade(original, TVxDBFileUpgrader::DetectFormat, QString(), false).isEmpty());
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].contains(Format(TVxRSStore::Sole()->CannotReplaceOpenedFileFmt(), {taken})))
        << dialogs.Messages[0].toStdString();
    EXPECT_EQ(BytesOf(taken), held);
    holder.Release();
    EXPECT_TRUE(HiddenEntries().isEmpty()) << HiddenEntries().join(u' ').toStdString();
}

// Formats this version cannot convert end with the reason and leave nothing
// behind: the first Access format's file goes no further than its first step.
TEST_F(VxDBFileUpgraderTest, FormatsWithoutAConverterFailWithTheReason)
{
    const QString access = FHome + QStringLiteral("Old.vxf");
    QFile(access).open(QIODevice::WriteOnly);
    const QString previous = PreviousFormatFile(QStringLiteral("Prev.vktx"), QString());
    const QStringList before = QDir(FHome).entryList(QDir::Files);
    TBackupDialogs dialogs;
    for (const QString &file : {access, previous}) {
        dialogs.Messages.clear();
        EXPECT_TRUE(TVxDBFileUpgrader::Upgrade(file).isEmpty());
        ASSERT_EQ(dialogs.Messages.size(), 1);
        EXPECT_TRUE(dialogs.Messages[0].contains(TVxRSStore::Sole()->CannotConvertFileFormat()));
        EXPECT_TRUE(dialogs.Messages[0].startsWith(QStringLiteral("Failed to upgrade file '%1'").arg(QFileInfo(file).fileName())));
    }
    EXPECT_EQ(QDir(FHome).entryList(QDir::Files), before);
}

// A file of the first Access format is refused with the reason when nothing
// can prove its password; what the first step gathered beside its file (the
// attachment folder) goes with it when the conversion does not finish.
TEST_F(VxDBFileUpgraderTest, TheFirstAccessFormatIsRefusedWithTheReasonAndLeavesNothing)
{
    // A working copy of such a file, saved as this program saves them.
    const QString access = FHome + QStringLiteral("Old.vxf");
    {
        TAdoWorkingCopy copy;
        copy.Execute(QStringLiteral("CREATE TABLE T_Common (C_ID INT, C_FileFlag VARCHAR(255), C_MajorVer INT, "
                                    "C_MinorVer INT, C_RevisionVer INT, C_CreateOK YESNO, C_CloseOK YESNO)"));
        copy.Insert(QStringLiteral("T_Common"), {{"C_ID", 1}, {"C_FileFlag", TVxAccessDBFile::FileFlag()},
                                                 {"C_MajorVer", 1}, {"C_MinorVer", 0}, {"C_RevisionVer", 0},
                                                 {"C_CreateOK", -1}, {"C_CloseOK", -1}});
        copy.SaveToFile(access);
    }
    const QStringList before = QDir(FHome).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    TBackupDialogs dialogs;
    // The first step opens the original through the driver's opener.
    TDBFileUpgraderRegistry::Register(
        2, [](const TCreateVxDBFileProc &AOriginalDBFile, const QString &, const QString &) -> IDBFileUpgraderPtr {
            if (!AOriginalDBFile())
                throw EAbort();
            return nullptr;
        });
    EXPECT_TRUE(TVxDBFileUpgrader::Upgrade(access).isEmpty());
    EXPECT_EQ(dialogs.Messages, QStringList{TVxRSStore::Sole()->AccessFilePasswordCannotBeProved()});

    // A first step that made its file and an attachment folder, then a
    // second step that fails: neither stays.
    TDBFileUpgraderRegistry::Register(
        2, [](const TCreateVxDBFileProc &, const QString &, const QString &ATargetFile) -> IDBFileUpgraderPtr {
            QFile(ATargetFile).open(QIODevice::WriteOnly);
            const QString folder = TVxDBFileBase::GetDefaultAttachFilePath(ATargetFile, true);
            QFile(folder + QStringLiteral("photo.png")).open(QIODevice::WriteOnly);
            return nullptr;
        });
    dialogs.Messages.clear();
    EXPECT_TRUE(TVxDBFileUpgrader::Upgrade(access).isEmpty());
    EXPECT_EQ(dialogs.Messages.size(), 1);
    TDBFileUpgraderRegistry::Register(2, nullptr);
    EXPECT_EQ(QDir(FHome).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

} // namespace VxDBFileUpgraderTests
