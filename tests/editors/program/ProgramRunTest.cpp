// The whole program, started as a person starts it (a copy of the program
// with a script of the person's steps built in), on a private X server and
// with a home folder of its own: what it shows by itself as it starts and
// while it runs. Only the running program shows these: its parts are put
// together by its own start, not by the test.
#include "tests/shell/app/ShellProcess.h"
#include "tests/support/XvfbServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace ProgramRunTest {

#ifdef QAB_PROGRAM_SCRIPT_HELPER

// The lines of the output that start with APrefix, without it.
QStringList LinesAfter(const QStringList &ALines, const QString &APrefix)
{
    QStringList found;
    for (const QString &line : ALines)
        if (line.startsWith(APrefix))
            found << line.mid(APrefix.size());
    return found;
}

class ProgramRunTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(TXvfbServer::Available()) << "Xvfb is not installed";
        Server = new TXvfbServer;
        ASSERT_TRUE(Server->Start()) << "Xvfb did not start";
    }
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }

    void SetUp() override
    {
        Home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qab-run-XXXXXX"));
        ASSERT_TRUE(Home->isValid());
        for (const char *sub : {"config", "data", "cache", "state", "runtime", "Documents"})
            QDir(Home->path()).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(Home->filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Runs the program with the script until it closes its window and ends;
    // the lines it reported.
    QStringList Run(const QString &AScript, const QStringList &AFlags = {})
    {
        TShellProcess program(QStringLiteral(QAB_PROGRAM_SCRIPT_HELPER));
        const QString home = Home->path();
        const std::pair<const char *, QString> environment[] = {
            {"HOME", home},
            {"XDG_CONFIG_HOME", home + QStringLiteral("/config")},
            {"XDG_DATA_HOME", home + QStringLiteral("/data")},
            {"XDG_CACHE_HOME", home + QStringLiteral("/cache")},
            {"XDG_STATE_HOME", home + QStringLiteral("/state")},
            {"XDG_RUNTIME_DIR", home + QStringLiteral("/runtime")},
            {"XDG_DOCUMENTS_DIR", home + QStringLiteral("/Documents")},
            {"DISPLAY", Server->Display()},
            {"QT_QPA_PLATFORM", QStringLiteral("xcb")},
            {"QAB_PROGRAM_SCRIPT", AScript},
        };
        for (const auto &[name, value] : environment)
            program.SetEnvironmentValue(QString::fromLatin1(name), value);
        for (const QString &flag : AFlags)
            program.SetEnvironmentValue(flag, QStringLiteral("1"));
        EXPECT_TRUE(program.Start());
        // Making the new data file takes a while on a busy machine.
        const bool opened = program.WaitForLine(QStringLiteral("open"), 240000);
        EXPECT_TRUE(opened) << "the program did not open its data file: " << program.ErrorOutput().toStdString();
        if (opened) {
            EXPECT_TRUE(program.WaitForLine(QStringLiteral("closing"), 400000))
                << "the script did not end: " << program.Lines().join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(program.WaitForEnd(120000)) << "the program kept running after its window closed";
        }
        return program.Lines();
    }

    static inline TXvfbServer *Server = nullptr;
    std::unique_ptr<QTemporaryDir> Home;
};

// "Show tips at startup" shows the tip as the first file opens, at the first
// start and at the next ones; unticked in the tip window, no tip comes at the
// next start. The toolbar offers the interface styles at every start alike.
TEST_F(ProgramRunTest, TheTipShowsAtEveryStartWhileSwitchedOnAndTheToolbarStaysTheSame)
{
    const QStringList first = Run(QStringLiteral("start"));
    EXPECT_EQ(LinesAfter(first, QStringLiteral("tip ")), QStringList{QStringLiteral("1")}) << "first start";
    EXPECT_EQ(LinesAfter(first, QStringLiteral("styles ")), QStringList{QStringLiteral("1")}) << "first start";

    const QStringList second = Run(QStringLiteral("start"), {QStringLiteral("QAB_SCRIPT_TIPS_OFF")});
    EXPECT_EQ(LinesAfter(second, QStringLiteral("tip ")), QStringList{QStringLiteral("1")}) << "second start";
    EXPECT_EQ(LinesAfter(second, QStringLiteral("styles ")), QStringList{QStringLiteral("1")}) << "second start";

    const QStringList third = Run(QStringLiteral("start"));
    EXPECT_EQ(LinesAfter(third, QStringLiteral("tip ")), QStringList{QStringLiteral("0")})
        << "the tips were switched off";
    EXPECT_EQ(LinesAfter(third, QStringLiteral("styles ")), QStringList{QStringLiteral("1")}) << "third start";
}

// View > Reminders Window shows the window, empty with nothing due. A contact
// saved with its birthday reminder due now, and an event whose reminder is due
// in 20 seconds: the Reminders window comes up by itself with both, each once;
// Snooze and Dismiss work from it.
TEST_F(ProgramRunTest, RemindersComeUpByThemselvesAndAnswerToSnoozeAndDismiss)
{
    const QStringList lines = Run(QStringLiteral("reminders"));
    const QString all = lines.join(QLatin1Char('\n'));
    SCOPED_TRACE(all.toStdString());
    EXPECT_EQ(LinesAfter(lines, QStringLiteral("view ")), QStringList{QStringLiteral("1 0")})
        << "View > Reminders Window shows the empty window";

    const qsizetype saved = lines.indexOf(QStringLiteral("saved contact"));
    ASSERT_GE(saved, 0);
    const qsizetype snoozed = lines.indexOf(QStringLiteral("snooze 1"));
    ASSERT_GT(snoozed, saved) << "the window did not offer Snooze";
    const QStringList whileDue = lines.mid(saved, snoozed - saved);
    EXPECT_EQ(whileDue.count(QStringLiteral("shown")), 1) << "the window came up by itself, once";

    // Both, each once, after a further pass of the scanner.
    const QStringList both = LinesAfter(lines, QStringLiteral("both 1 "));
    ASSERT_EQ(both.size(), 1);
    QStringList items = both.first().split(QLatin1Char('|'));
    items.sort();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items.at(0).contains(QStringLiteral("Ann")) && items.at(0).contains(QStringLiteral("Birthday")))
        << items.at(0).toStdString();
    EXPECT_EQ(items.at(1), QStringLiteral("Call Bob"));
    for (const QString &seen : LinesAfter(lines, QStringLiteral("items "))) {
        const QStringList shown = seen.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        EXPECT_EQ(shown.size(), QSet<QString>(shown.cbegin(), shown.cend()).size()) << "listed twice: " << seen.toStdString();
    }

    // Snooze (the window's own choice: one day) takes the birthday off the
    // list; Dismiss of the one-off event ends its reminder and the empty
    // window goes.
    EXPECT_EQ(LinesAfter(lines, QStringLiteral("after snooze ")), QStringList{QStringLiteral("Call Bob")});
    EXPECT_TRUE(lines.contains(QStringLiteral("dismiss 1")));
    EXPECT_EQ(LinesAfter(lines, QStringLiteral("after dismiss ")), QStringList{QStringLiteral("0")});
    const QStringList rows = LinesAfter(lines, QStringLiteral("rows "));
    ASSERT_EQ(rows.size(), 1);
    const QStringList left = rows.first().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    ASSERT_EQ(left.size(), 1) << "only the snoozed birthday is left";
    EXPECT_TRUE(left.first().contains(QStringLiteral("Birthday")));
    const int minutes = left.first().section(QLatin1Char('@'), 1).toInt();
    EXPECT_GE(minutes, 1430) << "snoozed by a day";
    EXPECT_LE(minutes, 1441) << "snoozed by a day";
}

// File > Backup > OK with the Reminders window up (a reminder due): the
// message that the backup succeeded has the keys, Enter closes it and the
// Backup dialog behind it is left as it was; the same for the restore's
// message.
TEST_F(ProgramRunTest, TheBackupAndRestoreMessagesTakeTheKeysWhileTheRemindersWindowIsUp)
{
    const QStringList lines = Run(QStringLiteral("backup"));
    SCOPED_TRACE(lines.join(QLatin1Char('\n')).toStdString());
    ASSERT_EQ(LinesAfter(lines, QStringLiteral("reminders ")), QStringList{QStringLiteral("1")});
    for (const QString &kind : {QStringLiteral("backup"), QStringLiteral("restore")}) {
        SCOPED_TRACE(kind.toStdString());
        EXPECT_EQ(LinesAfter(lines, kind + QStringLiteral(" focus ")), QStringList{QStringLiteral("QMessageBox")});
        // "0 0": the message is gone, the dialog's check box unchanged.
        EXPECT_EQ(LinesAfter(lines, kind + QStringLiteral(" enter ")), QStringList{QStringLiteral("0 0")});
    }
}

#endif

} // namespace ProgramRunTest
