// Two users of a data file shared from the private test server: notes the
// other user makes public reach this user's desktop by the database event,
// his private ones never do, and each user keeps his own window bounds.
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/users/UserManager.h"
#include "editors/stickynotes/DesktopStickyNoteForm.h"
#include "editors/stickynotes/DesktopStickyNoteManager.h"
#include "editors/stickynotes/DesktopWindowSystem.h"
#include "foundation/options/QMOptions.h"
#include "records/notes/StickyNote.h"
#include "records/notes/StickyNoteFormBounds.h"
#include "records/notes/StickyNoteSettings.h"
#include "tests/records/RecordTypesTestFile.h"
#include "tests/support/firebird/FirebirdTestServer.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace DesktopStickyNoteServerTests
{

// The same password is passed when the file is created and again when this process connects, so
// both steps refer to the one shared file.
const QString CSharedFilePassword = QStringLiteral("notes");

class DesktopStickyNoteServerTest : public ::testing::Test
{
protected:
    // Runs once for the whole suite. If the server fails to start it returns at once, leaving Bob
    // null and nothing registered, and SetUp then skips every test. The port option is set before
    // ConnectToServer so this process reaches the test server.
    static void SetUpTestSuite()
    {
        Server() = std::make_unique<TFirebirdTestServer>();
        if (!Server()->Start())
            return;
        TkwUiLayer::Start();
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        RegisterTestCalendars();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        File() = NewCurrentFormatFile(QStringLiteral("desktopnotes"), CSharedFilePassword);
        TQMOptions::Sole()->SetDBPort(Server()->Port());
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), File(), QStringLiteral("SYSDBA"),
                                               Server()->Password(), CSharedFilePassword);
        // Bob gets his own login and his own connection, so his inserts and updates are made as a
        // user other than the one this process is connected as.
        TUserManager::AddUser(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("bob-pw"), true, false);
        Bob() = std::make_unique<TkwFIBConnection>(true);
        Bob()->Open(Server()->DataSource(File()), QStringLiteral("BOB"), QStringLiteral("bob-pw"), false);
    }

    // Undoes SetUpTestSuite roughly in reverse. The registrations are only undone when the server
    // ran, because only then were they made. The port goes back to 3050.
    static void TearDownTestSuite()
    {
        if (Bob())
            Bob()->Close();
        Bob().reset();
        if (Server()->Running()) {
            TVxDBFileBase::FreeSole();
            UnregisterRecordsLayer();
            TCalendarServices::Register({});
            SetCurrConnectionProvider({});
            TQMOptions::Sole()->SetDBPort(3050);
            TkwUiLayer::Stop();
        }
        Server().reset();
        // The file is removed even if the server never started, in which case File() is still
        // empty.
        QFile::remove(File());
    }

    // Each test gets a fresh manager with the default injected answers. DBFileOpened is called
    // because the file was already open when the manager was made.
    void SetUp() override
    {
        if (!Server()->Running() || !Bob())
            GTEST_SKIP() << Server()->ErrorText().toStdString();
        TDesktopWindowSystem::Inject(TDesktopWindowAnswers{});
        FManager = std::make_unique<TDesktopStickyNoteManager>();
        FManager->DBFileOpened(TVxDBFileBase::Sole());
    }
    void TearDown() override
    {
        FManager.reset();
        // Deletions posted while the manager was being destroyed are carried out here, before the
        // injected answers are taken back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TDesktopWindowSystem::Inject(std::nullopt);
    }

    // Function-local statics hold the suite's state, so the static suite hooks and the tests all
    // share it.
    static std::unique_ptr<TFirebirdTestServer> &Server()
    {
        static std::unique_ptr<TFirebirdTestServer> server;
        return server;
    }
    static std::unique_ptr<TkwFIBConnection> &Bob()
    {
        static std::unique_ptr<TkwFIBConnection> bob;
        return bob;
    }
    static QString &File()
    {
        static QString file;
        return file;
    }

    // Each statement runs in its own transaction and is committed at once, so this process's
    // connection can see the change.
    static void BobExec(const QString &ASQL)
    {
        Bob()->BeginTrans();
        Bob()->ExecuteNonQuery(ASQL);
        Bob()->CommitTrans();
    }
    // Returns the first column of the first row, or a null QVariant when there is no row. BobID
    // then turns that null into 0.
    static QVariant BobScalar(const QString &ASQL)
    {
        const IDataSetSourcePtr rows = Bob()->ExecuteReader(ASQL);
        return rows->Eof() ? QVariant() : rows->Fields().Field(0)->AsVariant();
    }
    static int BobID()
    {
        return BobScalar(QStringLiteral("SELECT C_ID FROM T_User WHERE C_Name = 'BOB'")).toInt();
    }
    // A note Bob stores on his own, shown on the desktop, at 300, 300.
    static void BobInsertsNote(int AKey, const QString &AContent, bool APrivate)
    {
        TStickyNoteFormBounds placed(nullptr, QString());
        placed.SetLeft(300);
        placed.SetTop(300);
        placed.SetWidth(120);
        placed.SetHeight(60);
        // For example, AKey 700001 gives C_ID 700001 and a GUID ending in 000000700001, since the
        // key is zero-padded to 12 digits. %2 fills both C_Creator and C_Modifier with Bob's ID,
        // and the three-argument arg fills %5, %6 and %7.
        BobExec(QStringLiteral("INSERT INTO V_StickyNote (C_ID, C_Creator, C_Modifier, C_Private, C_CreationTime, "
                               "C_LastModificationTime, C_GUID, C_DeletedFlag, C_AttachmentFlag, C_Priority, "
                               "C_ShowOnDesktop, C_Content, C_Settings, C_FormBounds) VALUES (%1, %2, %2, %3, "
                               "CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, '{00000000-0000-0000-0000-%4}', 0, 0, 2, 1, "
                               "%5, %6, %7)")
                    .arg(AKey)
                    .arg(BobID())
                    .arg(APrivate ? 1 : 0)
                    .arg(AKey, 12, 10, QLatin1Char('0'))
                    .arg(Bob()->StrToSQL(AContent), Bob()->StrToSQL(TStickyNoteSettings::GetDefaultStickyNoteSettings()),
                         Bob()->StrToSQL(placed.AsString())));
    }
    // Lets the program's event loop run until the condition holds (a
    // generous deadline).
    static bool WaitFor(const std::function<bool()> &ACondition)
    {
        // The condition is checked first, so the loop returns true at once if it already holds.
        // Otherwise it processes events for up to 50 ms, flushes deferred deletes and sleeps 10
        // ms. After 30000 ms it gives up and returns false.
        QElapsedTimer timer;
        timer.start();
        while (!ACondition()) {
            if (timer.elapsed() > 30000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QThread::msleep(10);
        }
        return true;
    }
    // Reads P_StickyNote through the given connection. Each connection gets its own user's bounds
    // for the same key. Returns an empty string when there is no row.
    static QString StoredBoundsOf(TkwConnectionBase *AConn, int AKey)
    {
        const IDataSetSourcePtr rows =
            AConn->ExecuteReader(QStringLiteral("SELECT C_FormBounds FROM P_StickyNote WHERE C_ID = %1").arg(AKey));
        return rows->Eof() ? QString() : rows->Fields().Field(0)->AsString();
    }

    std::unique_ptr<TDesktopStickyNoteManager> FManager;
};

TEST_F(DesktopStickyNoteServerTest, APublicNoteOfAnotherUserArrivesByTheEventAPrivateOneNever)
{
    // The event name is the prefix plus the user name in upper case: "sysdba" becomes
    // "StickyNote-SYSDBA".
    EXPECT_EQ(TDesktopStickyNoteManager::StickyNoteEventName(QStringLiteral("sysdba")), QStringLiteral("StickyNote-SYSDBA"));
    BobInsertsNote(700001, QStringLiteral("Bob's private note"), true);
    BobInsertsNote(700002, QStringLiteral("Team meeting at 3"), false);
    ASSERT_TRUE(WaitFor([this] { return FManager->FindStickyNoteForm(700002) != nullptr; }));
    TDesktopStickyNoteForm *window = FManager->FindStickyNoteForm(700002);
    EXPECT_EQ(window->StickyNote()->Content(), QStringLiteral("Team meeting at 3"));
    // This is checked only after the public note, inserted second, already has a window.
    EXPECT_EQ(FManager->FindStickyNoteForm(700001), nullptr);
    // Placed where Bob had it.
    EXPECT_EQ(window->geometry(), QRect(300, 300, 120, 60));

    // This user moves his window: Bob's bounds stay his own.
    window->move(40, 50);
    // The moved position is stored first, then read back through both connections to show that
    // each user keeps his own bounds.
    window->SaveStickyNoteFormSettings();
    TStickyNoteFormBounds mine(nullptr, StoredBoundsOf(TVxDBFileBase::Sole()->Conn(), 700002));
    TStickyNoteFormBounds bobs(nullptr, StoredBoundsOf(Bob().get(), 700002));
    EXPECT_EQ(QPoint(mine.Left(), mine.Top()), QPoint(40, 50));
    EXPECT_EQ(QPoint(bobs.Left(), bobs.Top()), QPoint(300, 300));

    // Bob edits the text: it arrives, the window stays where this user put it.
    BobExec(QStringLiteral("UPDATE V_StickyNote SET C_Content = 'Team meeting at 4' WHERE C_ID = 700002"));
    // The window pointer is still valid here because the note stays public until the next step.
    ASSERT_TRUE(WaitFor([window] { return window->StickyNote()->Content() == QStringLiteral("Team meeting at 4"); }));
    EXPECT_EQ(window->pos(), QPoint(40, 50));

    // Bob makes it private: it leaves this desktop; Bob deletes his private
    // one: nothing happens here.
    BobExec(QStringLiteral("UPDATE V_StickyNote SET C_Private = 1 WHERE C_ID = 700002"));
    // Making the note private closes its window on this desktop.
    ASSERT_TRUE(WaitFor([this] { return FManager->FindStickyNoteForm(700002) == nullptr; }));
    BobExec(QStringLiteral("DELETE FROM V_StickyNote WHERE C_ID = 700001"));
    // This is checked at once, without waiting, so it shows only that no window exists at this
    // moment.
    EXPECT_TRUE(FManager->StickyNoteForms().isEmpty());
}

} // namespace DesktopStickyNoteServerTests
