// The end of the real program while record editors hold unsaved changes: a
// termination signal and a lost display connection end it without waiting for
// anybody's answer; each editor saves what passes its record check and drops
// the rest (the log says which), and the data file closes through the
// program's close step.
#include "datafile/dbfile/VxDBFileBackup.h"
#include "tests/shell/app/ShellProcess.h"
#include "tests/support/XvfbServer.h"
#include "platform/fibplus/FIBQuery.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace ProgramEndTest {

const QString &ProgramEndHelper()
{
    static const QString path = QStringLiteral(QAB_PROGRAM_END_HELPER);
    return path;
}

QString DataFile()
{
    return QDir::homePath() + QStringLiteral("/Documents/MyAddressBook.vktw");
}

// The program's options file, named after the program.
QString OptionsFile()
{
    QDirIterator found(QDir::homePath(), {QFileInfo(ProgramEndHelper()).completeBaseName() + QStringLiteral(".ini")},
                       QDir::Files, QDirIterator::Subdirectories);
    return found.hasNext() ? found.next() : QString();
}

// Every test starts as on a new machine: no options, no data file.
void FreshStart()
{
    if (const QString options = OptionsFile(); !options.isEmpty())
        QFile::remove(options);
    QFile::remove(DataFile());
    QFile::remove(TVxDBFileBackup::AutoBackupFileOf(DataFile()));
}

int Count(const QString &ASql)
{
    auto database = TFirebirdTestSupport::Connect(DataFile());
    TFIBTransaction transaction(database.get());
    transaction.StartTransaction();
    TFIBQuery query(database.get(), &transaction);
    query.SetSQL(ASql);
    query.ExecQuery();
    const int count = static_cast<int>(query.AsInt64(0));
    transaction.Commit();
    return count;
}

// Starts the program and waits until its script has two editors with changes
// open and the first one's save question waits for an answer.
void StartWithEditorsAsking(TShellProcess &AProgram)
{
    ASSERT_TRUE(AProgram.Start());
    ASSERT_TRUE(AProgram.WaitForLine(QStringLiteral("ready"), 180000))
        << AProgram.Lines().join('|').toStdString() << AProgram.ErrorOutput().toStdString();
    ASSERT_TRUE(AProgram.WaitForLine(QStringLiteral("asking"), 60000)) << AProgram.Lines().join('|').toStdString();
}

// What the program's end left: the valid contact saved, the other dropped,
// the log naming both.
void ExpectSavedAndDropped(const QString &ALog)
{
    EXPECT_TRUE(ALog.contains(QStringLiteral("Signal Saved were saved"))) << ALog.toStdString();
    EXPECT_TRUE(ALog.contains(QStringLiteral("were dropped: they did not pass the record check"))) << ALog.toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_FirstName = 'Signal Saved'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_FirstName STARTING WITH 'xxxx'")), 0);
}

TEST(ProgramEndTest, ATerminationSignalAsksNothingAndSavesWhatPassesTheCheck)
{
    FreshStart();
    TShellProcess program(ProgramEndHelper());
    StartWithEditorsAsking(program);
    program.Terminate();
    ASSERT_TRUE(program.WaitForEnd(120000)) << "the program waited for an answer after SIGTERM";
    EXPECT_EQ(program.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.ExitCode(), 0);
    ExpectSavedAndDropped(program.ErrorOutput());
    // Closed through the program's close step: the automatic backup is there.
    EXPECT_TRUE(QFile::exists(TVxDBFileBackup::AutoBackupFileOf(DataFile())));
}

// Under a real X server that goes away: Qt ends the process from inside the
// message loop; the program still ends as on a termination signal.
TEST(ProgramEndTest, ALostDisplayEndsTheProgramAsATerminationSignalDoes)
{
    if (!TXvfbServer::Available())
        GTEST_SKIP() << "Xvfb is not installed";
    FreshStart();
    TXvfbServer display;
    ASSERT_TRUE(display.Start());
    TShellProcess program(ProgramEndHelper());
    program.SetEnvironmentValue(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.SetEnvironmentValue(QStringLiteral("DISPLAY"), display.Display());
    StartWithEditorsAsking(program);
    display.Kill();
    ASSERT_TRUE(program.WaitForEnd(120000)) << "the program kept running without its display";
    EXPECT_EQ(program.ExitStatus(), QProcess::NormalExit) << "it crashed";
    const QString log = program.ErrorOutput();
    EXPECT_TRUE(log.contains(QStringLiteral("the program ends as on a termination signal"))) << log.toStdString();
    ExpectSavedAndDropped(log);
    EXPECT_TRUE(QFile::exists(TVxDBFileBackup::AutoBackupFileOf(DataFile())));
    QFile options(OptionsFile());
    ASSERT_TRUE(options.open(QIODevice::ReadOnly));
    EXPECT_TRUE(options.readAll().contains("NavBarWidth=")) << "the window's settings were stored";
}

} // namespace ProgramEndTest
