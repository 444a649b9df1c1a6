// The real program on a private X server, with a home folder of its own and
// a data file with a password, whose disk is full when the person closes the
// window (the program's writes are limited below the file's size, which
// fails for any user): the program says that the file could not be
// encrypted, closes it once, and ends.
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "foundation/app/AppInfo.h"
#include "foundation/options/Options.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/shell/app/ShellProcess.h"
#include "tests/support/XClientWindows.h"
#include "tests/support/XvfbServer.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <utility>

namespace NotEncryptedAtTheEndTest {

// Sets an environment variable of this process while it lives.
class TScopedEnvironmentValue
{
public:
    TScopedEnvironmentValue(const char *AName, const QString &AValue)
        : FName(AName), FOld(qgetenv(AName)), FHadOld(qEnvironmentVariableIsSet(AName))
    {
        qputenv(AName, QFile::encodeName(AValue));
    }
    ~TScopedEnvironmentValue()
    {
        if (FHadOld)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    const char *FName;
    QByteArray FOld;
    bool FHadOld;
};

// Ignores a signal while it lives; a program started meanwhile keeps it
// ignored.
class TIgnoredSignal
{
public:
    explicit TIgnoredSignal(int ASignal) : FSignal(ASignal), FOld(std::signal(ASignal, SIG_IGN)) {}
    ~TIgnoredSignal() { std::signal(FSignal, FOld); }

private:
    int FSignal;
    void (*FOld)(int);
};

// Saves a picture of the screen into the folder QAB_SNAPSHOT_DIR names (when
// set), to look at.
void SaveScreen(const QString &ADisplay, const QString &AName)
{
    const QString folder = qEnvironmentVariable("QAB_SNAPSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-display"), ADisplay, QStringLiteral("-window"),
                                                QStringLiteral("root"), folder + u'/' + AName + QStringLiteral(".png")});
}

TEST(NotEncryptedAtTheEndTest, ClosingTheWindowTellsThatTheFileIsNotEncryptedAndTheProgramEnds)
{
    ASSERT_TRUE(TXvfbServer::Available()) << "Xvfb is not installed";
    TXvfbServer server;
    ASSERT_TRUE(server.Start()) << "Xvfb did not start";
    TXClientWindows windows(server.Display());
    ASSERT_TRUE(windows.Connected());

    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/qab-end-XXXXXX"));
    ASSERT_TRUE(home.isValid());
    for (const char *sub : {"config", "data", "cache", "state", "runtime", "Documents"})
        QDir(home.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The person's file, with a password and more data than a new file
    // holds; no tip at the start.
    const QString book = home.filePath(QStringLiteral("Documents/Book.vktw"));
    TFirebirdTestSupport::PrepareEngine();
    RegisterDataFileLayer();
    {
        TVx5FirebirdDBFile file;
        file.New(book, QStringLiteral("pw"));
        AddPadding(file.Conn(), 800);
        file.Close(nullptr, false, false);
    }
    QString optionsFile;
    {
        const TScopedEnvironmentValue config("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")));
        optionsFile = TAppInfo::AppDataPath() + QFileInfo(ProgramFile()).completeBaseName() + QStringLiteral(".ini");
        TOptions options(optionsFile, false);
        options.SetShowTipsAtStartup(false);
        options.Save();
    }

    TShellProcess program(ProgramFile(), {book});
    const QString root = home.path();
    const std::pair<const char *, QString> environment[] = {
        {"HOME", root},
        {"XDG_CONFIG_HOME", root + QStringLiteral("/config")},
        {"XDG_DATA_HOME", root + QStringLiteral("/data")},
        {"XDG_CACHE_HOME", root + QStringLiteral("/cache")},
        {"XDG_STATE_HOME", root + QStringLiteral("/state")},
        {"XDG_RUNTIME_DIR", root + QStringLiteral("/runtime")},
        {"XDG_DOCUMENTS_DIR", root + QStringLiteral("/Documents")},
        {"DISPLAY", server.Display()},
        {"QT_QPA_PLATFORM", QStringLiteral("xcb")},
    };
    for (const auto &[name, value] : environment)
        program.SetEnvironmentValue(QString::fromLatin1(name), value);
    {
        // A write past the limit set below then fails instead of ending the
        // program.
        const TIgnoredSignal ignored(SIGXFSZ);
        ASSERT_TRUE(program.Start());
    }
    const qint64 pid = program.ProcessId();

    // The person gives the file's password, and the window shows the file
    // alone, opened to the end (the file heads the recent files).
    const auto listedAsRecent = [&optionsFile] {
        QFile options(optionsFile);
        return options.open(QIODevice::ReadOnly) && options.readAll().contains("Book.vktw");
    };
    unsigned long mainWindow = 0;
    bool asked = false;
    ASSERT_TRUE(program.WaitFor(
        [&] {
            bool dialog = false;
            for (const TXClientWindows::TWindow &window : windows.Shown(pid)) {
                if (window.Name.startsWith(QStringLiteral("Book.vktw")))
                    mainWindow = window.Id;
                if (!window.Transient)
                    continue;
                dialog = true;
                if (!asked) {
                    asked = true;
                    windows.Type(window.Id, QStringLiteral("pw"), true);
                }
            }
            return mainWindow != 0 && !dialog && listedAsRecent();
        },
        240000))
        << "the window did not show the file: " << program.ErrorOutput().toStdString();
    EXPECT_TRUE(asked) << "the program did not ask for the file's password";

    // Its disk is full from now on: no whole copy of the file can be written.
    rlimit limit {};
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, nullptr, &limit), 0);
    limit.rlim_cur = static_cast<rlim_t>(QFileInfo(book).size() - 65536);
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &limit, nullptr), 0);

    // The person closes the window: a message shows, which the person
    // closes in turn.
    windows.AskToClose(mainWindow);
    unsigned long message = 0;
    const bool told = program.WaitFor(
        [&] {
            for (const TXClientWindows::TWindow &window : windows.Shown(pid))
                if (window.Transient)
                    message = window.Id;
            return message != 0;
        },
        120000);
    SaveScreen(server.Display(), QStringLiteral("not-encrypted-at-close"));
    EXPECT_TRUE(told) << "no message showed as the window closed";
    if (told)
        windows.AskToClose(message);

    const bool ended = program.WaitForEnd(120000);
    if (!ended)
        program.Kill();
    ASSERT_TRUE(ended) << "the program kept running after its window closed";
    EXPECT_EQ(program.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.ExitCode(), 0);
    const QString errors = program.ErrorOutput();
    EXPECT_FALSE(errors.contains(QStringLiteral("Please instantiate the QApplication object first")))
        << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("qab.datafile.close: the data file ") + book)) << errors.toStdString();

    // The file lies in the clear, and no copy of it was made.
    EXPECT_EQ(TToBeOpenedVxDBFile(book).Version(), TToBeOpenedVxDBFile::vfFirebird);
    QDirIterator copies(root, {QStringLiteral("*Book*.vktw*")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
    QStringList found;
    while (copies.hasNext())
        found << copies.next();
    EXPECT_EQ(found, QStringList{book});
}

} // namespace NotEncryptedAtTheEndTest
