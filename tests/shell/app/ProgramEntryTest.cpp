#include "datafile/services/AppParamInfo.h"
#include "datafile/services/MainWindowServices.h"
#include "foundation/app/AppInfo.h"
#include "foundation/options/MRUItemsManager.h"
#include "foundation/options/Options.h"
#include "foundation/files/OwnTempFiles.h"
#include "foundation/options/RecentFilesList.h"
#include "platform/scheduler/SchedulerFormatController.h"
#include "records/contacts/Contact.h"
#include "shell/app/KwApplication.h"
#include "shell/app/ProgramEntry.h"
#include "shell/app/ProgramForms.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "shell/app/TerminationSignals.h"
#include "shell/app/UniqueAppInstance.h"
#include "tests/shell/app/ShellProcess.h"
#include "tests/support/EndedProcess.h"
#include "ui/controls/HookEditPopupMenu.h"
#include "ui/theme/ImagesForm.h"
#include "ui/theme/KwImagesForm.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QMainWindow>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// A main window that the entry creates and shows.
class TTestMainForm : public IProgramMainForm
{
public:
    QWidget *Form() override
    {
        if (!FWindow)
            FWindow = new QMainWindow;
        return FWindow;
    }
    void OpenLastFile() override { ++OpenLastFileCalls; }
    void Finalize(bool /*AEndSession*/) override {}
    int OpenLastFileCalls = 0;

private:
    QMainWindow *FWindow = nullptr;
};

// The command line of the program for one test.
class TAppParamInfoOverride
{
public:
    explicit TAppParamInfoOverride(const QStringList &AParameters) { TAppParamInfo::SetParameters(AParameters); }
    ~TAppParamInfoOverride() { TAppParamInfo::SetParameters({}); }
};

void SetOptions(bool AAllowMultipleInstances, int AFirstDayOfWeek)
{
    TOptions options(TAppInfo::OptionsFile(), false);
    options.SetAllowMultipleInstances(AAllowMultipleInstances);
    options.SetFirstDayOfWeek(AFirstDayOfWeek);
    options.Save();
}

} // namespace

TEST(ProgramEntryTest, StartsInOrderAndASecondStartEndsAtTheGuard)
{
    SetOptions(false, 1);
    TProgramEntry entry;
    ASSERT_TRUE(entry.StartUp());
    EXPECT_EQ(entry.Steps(), (QStringList{"signals", "units", "options", "single instance", "leftovers", "translation",
                                          "data schema", "locale", "title", "forms"}));
    // What the steps left behind, in the temporary home.
    EXPECT_TRUE(QFile::exists(TAppInfo::OptionsFile()));
    EXPECT_NE(THookEditPopupMenu::Sole(), nullptr);
    EXPECT_EQ(TAppSplitUtils::GetDefaultInfoType(), &TContact::ClassType());
    EXPECT_EQ(TSchedulerFormatController::StartOfWeek(), 1);
    EXPECT_EQ(QCoreApplication::applicationName(), TAppInfo::ProductName());
    EXPECT_NE(TImagesForm::Current(), nullptr);
    EXPECT_NE(TkwImagesForm::Current(), nullptr);
    ASSERT_NE(TUniqueAppInstance::Guard(), nullptr);
    EXPECT_TRUE(TUniqueAppInstance::Guard()->Holding());
    EXPECT_EQ(entry.MainForm(), nullptr);  // none registered
    // The recently-used lists are kept in the user's folder.
    TMRUItemsManager::SaveMRUServers({QStringLiteral("pim.example.org")});
    EXPECT_TRUE(QFile::exists(TAppInfo::MRUItemsPath() + QStringLiteral("Servers.txt")));
    EXPECT_TRUE(TMRUItemsManager::ContainsMRUItems(TMRUItemsManager::Servers));

    // The real program, started now, finds this instance and ends at once.
    TShellProcess second(ProgramFile());
    ASSERT_TRUE(second.Start());
    ASSERT_TRUE(second.WaitForEnd());
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_TRUE(second.Lines().isEmpty()) << second.Lines().join('|').toStdString();

    entry.ShutDown();
    EXPECT_EQ(TUniqueAppInstance::Guard(), nullptr);
    EXPECT_EQ(THookEditPopupMenu::Sole(), nullptr);
    EXPECT_EQ(TImagesForm::Current(), nullptr);
    EXPECT_EQ(TAppSplitUtils::GetDefaultInfoType(), nullptr);
    EXPECT_FALSE(TMRUItemsManager::ContainsMRUItems(TMRUItemsManager::Servers));
    TMRUItemsManager::SaveMRUServers({QStringLiteral("left alone")});  // no store: kept nowhere
    EXPECT_FALSE(TMRUItemsManager::ContainsMRUItems(TMRUItemsManager::Servers));
}

// This edition offers no desktop notes: the program makes no manager of
// their windows, so it opens none it could not list again.
TEST(ProgramEntryTest, NoDesktopNoteWindowsWhereTheEditionOffersNoDesktopNotes)
{
    struct TCountingDesktopNotes : IDesktopStickyNotes
    {
        void CreateManager() override { ++Created; }
        void FreeManager() override { ++Freed; }
        int Created = 0;
        int Freed = 0;
    } notes;
    TService<IDesktopStickyNotes>::Register(&notes);
    SetOptions(true, 1);
    TProgramEntry entry;
    ASSERT_TRUE(entry.StartUp());
    EXPECT_FALSE(entry.Steps().contains(QStringLiteral("desktop notes")));
    EXPECT_EQ(notes.Created, 0);
    entry.ShutDown();
    EXPECT_EQ(notes.Created, 0);
    TService<IDesktopStickyNotes>::Register(nullptr);
    SetOptions(false, 1);
}

TEST(ProgramEntryTest, ManyInstancesWhenAllowedAndAStartInTheTrayOpensTheLastFile)
{
    SetOptions(true, 7);
    TTestMainForm mainForm;
    TProgramForms::RegisterMainForm([&mainForm] { return &mainForm; });
    {
        TOptions options(TAppInfo::OptionsFile(), false);
        options.SetMinimizeToSystemTray(true);
        options.Save();
    }
    TAppParamInfoOverride parameters({QStringLiteral("/startup")});
    TProgramEntry entry;
    ASSERT_TRUE(entry.StartUp());
    EXPECT_EQ(entry.Steps(), (QStringList{"signals", "units", "options", "leftovers", "translation", "data schema",
                                          "locale", "title", "start minimised", "forms", "show"}));
    EXPECT_EQ(TUniqueAppInstance::Guard(), nullptr);  // no guard at all
    EXPECT_EQ(TSchedulerFormatController::StartOfWeek(), 0);
    ASSERT_NE(entry.MainForm(), nullptr);
    EXPECT_FALSE(entry.MainForm()->isVisible());
    EXPECT_EQ(mainForm.OpenLastFileCalls, 1);
    entry.ShutDown();
    TProgramForms::RegisterMainForm({});
    TkwApplication::SetShowMainForm(true);
    SetOptions(false, 7);
    TOptions options(TAppInfo::OptionsFile(), false);
    options.SetMinimizeToSystemTray(false);
    options.Save();
}

// A start removes the copy that an instance killed while it worked left
// beside the last data file; the data file and a copy that another running
// instance (here: this process) uses stay.
TEST(ProgramEntryTest, AStartRemovesWhatAKilledInstanceLeftBehind)
{
    SetOptions(true, 1);
    const QString folder = QDir::homePath() + QStringLiteral("/killed instance");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/Book.vktw");
    QFile(file).open(QIODevice::WriteOnly);
    {
        TOptions options(TAppInfo::OptionsFile(), false);
        TRecentFilesList recent;
        recent.Add(file);
        options.SaveRecentFiles(recent);
        options.Save();
    }
    const QString leftover = folder + QStringLiteral("/.Book.vktw.new-%1-0123456789ab").arg(EndedProcessId());
    QFile(leftover).open(QIODevice::WriteOnly);
    const QString inUse = TOwnTempFiles::NameBeside(file, QStringLiteral("new"));
    QFile(inUse).open(QIODevice::WriteOnly);

    TProgramEntry entry;
    ASSERT_TRUE(entry.StartUp());
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo::exists(inUse));
    entry.ShutDown();

    QFile::remove(inUse);
    TOptions options(TAppInfo::OptionsFile(), false);
    TRecentFilesList none;
    options.SaveRecentFiles(none);
    options.SetAllowMultipleInstances(false);
    options.Save();
}

// SIGTERM (a kill request, the end of the desktop session) ends the real
// program the way closing its window does: the window's settings are stored
// and the open data file is closed, although the database engine catches the
// signal too.
TEST(ProgramEntryTest, ATerminationSignalClosesTheWindowAndTheFile)
{
    const QString dataFile = QDir::homePath() + QStringLiteral("/Documents/MyAddressBook.vktw");
    QFile::remove(dataFile);
    TShellProcess program(ProgramFile());
    ASSERT_TRUE(program.Start());
    // Making the new data file takes a while on a busy machine.
    ASSERT_TRUE(program.WaitFor([&dataFile] { return QFile::exists(dataFile); }, 180000))
        << "no data file was opened: " << program.ErrorOutput().toStdString();
    program.Terminate();
    ASSERT_TRUE(program.WaitForEnd(120000)) << "the program kept running after SIGTERM";
    EXPECT_EQ(program.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.ExitCode(), 0);
    // The program's own options file, named after the program.
    QDirIterator found(QDir::homePath(), {QFileInfo(ProgramFile()).completeBaseName() + QStringLiteral(".ini")},
                       QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(found.hasNext());
    QFile optionsFile(found.next());
    ASSERT_TRUE(optionsFile.open(QIODevice::ReadOnly));
    const QByteArray text = optionsFile.readAll();
    EXPECT_TRUE(text.contains("NavBarWidth=")) << "the window's settings were stored: " << text.toStdString();
    EXPECT_TRUE(text.contains("NavBarPanelIndexInfo=")) << "the navigation groups' order was stored";
}

// The handler runs on the main thread, once per signal, for each of the three.
TEST(ProgramEntryTest, TerminationSignalsReachTheirHandlerOnTheMainThread)
{
    QList<int> received;
    {
        TTerminationSignals signalsHandled([&received](int ASignal) { received << ASignal; });
        ASSERT_TRUE(signalsHandled.Installed());
        for (int signalNumber : TTerminationSignals::Signals())
            ::raise(signalNumber);
        QElapsedTimer timer;
        timer.start();
        while (received.size() < 3 && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(received, TTerminationSignals::Signals());
    struct sigaction current = {};
    ASSERT_EQ(::sigaction(SIGHUP, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_DFL) << "the previous handling is back";
}
