/*
 * Tests the options notification hub in two ways. Without a file, logging observers record each
 * call as a tag plus the numbers of the kinds received, showing the order of delivery, how
 * duplicates and removals behave, and what an exception does. With a new current-format file open
 * as the sole file, database events posted through a connection are expected to reach a hub made
 * by the test as label kinds, and only while that sole file is open. Delivery goes through the
 * event loop, so those tests poll it until the log fills or a timeout passes.
 */
#include "datafile/DataFileLayer.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/options/OptionsObserver.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

// Writes what it is told into a shared log: its tag and the kinds.
class TLoggingObserver : public IOptionsObserver
{
public:
    TLoggingObserver(QStringList &ALog, QString ATag) : FLog(ALog), FTag(std::move(ATag)) {}

    // Each call appends one entry, such as second:0,7.
    void OptionsModified(TOptionsKinds AKinds) override { FLog.append(FTag + u':' + KindsText(AKinds)); }
    // The same as a handler method.
    void Handle(TOptionsKinds AKinds) { OptionsModified(AKinds); }
    void Raise(TOptionsKinds) { throw Exception(QStringLiteral("observer failed")); }

    // Walks every kind from okGeneral to okTasksInCalendarView in enum order, so the text is
    // ascending whatever order the set was built in; an empty set gives an empty string.
    static QString KindsText(TOptionsKinds AKinds)
    {
        QStringList kinds;
        for (int kind = okGeneral; kind <= okTasksInCalendarView; ++kind)
            if (AKinds.Contains(static_cast<TOptionsKind>(kind)))
                kinds.append(QString::number(kind));
        return kinds.join(u',');
    }

private:
    // A reference, so the log must outlive the observer; the fixture declares FLog before
    // FObserver for that reason.
    QStringList &FLog;
    QString FTag;
};

class TRaisingObserver : public IOptionsObserver
{
public:
    void OptionsModified(TOptionsKinds) override { throw Exception(QStringLiteral("observer failed")); }
};

// Runs the event loop in slices of up to 20 ms until the condition holds or the time is up, then
// checks once more, so a condition met at the deadline still counts.
bool WaitFor(const std::function<bool()> &ACondition, int AMilliseconds = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!ACondition() && timer.elapsed() < AMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ACondition();
}

TEST(OptionsNotificationMgrTest, ObserversThenHandlersEachOnceWithTheSameKinds)
{
    TOptionsNotificationMgr mgr;
    QStringList log;
    TLoggingObserver first(log, QStringLiteral("first"));
    TLoggingObserver second(log, QStringLiteral("second"));
    TLoggingObserver handler(log, QStringLiteral("handler"));
    // The handler is added before any observer is attached, and it is added twice.
    mgr.AddOnOptionsModifiedEvent(TOptionsModifiedEvent(&handler, &TLoggingObserver::Handle));
    mgr.AttachObserver(&second);
    mgr.AttachObserver(&first);
    // Attaching again keeps the first place, so second stays ahead of first.
    mgr.AttachObserver(&second);   // listed once
    mgr.AddOnOptionsModifiedEvent(TOptionsModifiedEvent(&handler, &TLoggingObserver::Handle));

    mgr.OptionsModified({okFont, okGeneral});
    // Observers come first, in attach order, then handlers, and the duplicated handler is called
    // once. {okFont, okGeneral} prints as 0,7 because KindsText sorts by enum value.
    EXPECT_EQ(log, (QStringList{"second:0,7", "first:0,7", "handler:0,7"}));

    // An empty set still reaches everybody.
    log.clear();
    mgr.OptionsModified({});
    EXPECT_EQ(log, (QStringList{"second:", "first:", "handler:"}));

    log.clear();
    mgr.DetachObserver(&second);
    // A single removal takes out the handler even though it was added twice.
    mgr.RemoveOnOptionsModifiedEvent(TOptionsModifiedEvent(&handler, &TLoggingObserver::Handle));
    mgr.OptionsModified({okContact});
    EXPECT_EQ(log, QStringList{"first:1"});
}

TEST(OptionsNotificationMgrTest, ARaisingObserverStopsTheRoundAndReachesTheCaller)
{
    TOptionsNotificationMgr mgr;
    QStringList log;
    TRaisingObserver raising;
    TLoggingObserver after(log, QStringLiteral("after"));
    mgr.AttachObserver(&raising);
    mgr.AttachObserver(&after);
    // The hub lets the exception through, and the observer attached after the raising one is not
    // called.
    EXPECT_THROW(mgr.OptionsModified({okCalendar}), Exception);
    EXPECT_TRUE(log.isEmpty());
}

// A new current-format file open as the sole file, with a hub of the test's own.
class OptionsNotificationFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterDataFileLayer();
        TVxDBFileBase::InstallCurrConnectionProvider();
        FFile = NewCurrentFormatFile(QStringLiteral("labels"), QString());
        // Made by the test rather than taken from the program, so only this fixture's observer is
        // on it.
        FMgr = std::make_unique<TOptionsNotificationMgr>();
        FMgr->AddOnOptionsModifiedEvent(TOptionsModifiedEvent(&FObserver, &TLoggingObserver::Handle));
    }

    void TearDown() override
    {
        TVxDBFileBase::FreeSole();
        FMgr.reset();
        QFile::remove(FFile);
    }

    // Posts a named database event from the given connection inside a transaction; the commit is
    // needed because Firebird delivers posted events to listeners on commit.
    static void Post(TkwConnectionBase *AConn, const QString &AEvent)
    {
        AConn->BeginTrans();
        AConn->ExecuteNonQuery(QStringLiteral("EXECUTE PROCEDURE P_PostEvent(%1)").arg(AConn->StrToSQL(AEvent)));
        AConn->CommitTrans();
    }

    QString FFile;
    QStringList FLog;
    TLoggingObserver FObserver{FLog, QStringLiteral("label")};
    std::unique_ptr<TOptionsNotificationMgr> FMgr;
};

TEST_F(OptionsNotificationFileTest, LabelEventsOfTheOpenFileBecomeLabelKinds)
{
    TVxDBFileBase *file = TVxDBFileBase::Sole();
    // Opening the sole file is what lets the hub subscribe to its label events.
    file->Open(FFile, QString());
    Post(file->Conn(), QStringLiteral("TaskLabel"));
    // Delivery goes through the event loop, hence the wait.
    ASSERT_TRUE(WaitFor([this] { return !FLog.isEmpty(); }));
    EXPECT_EQ(FLog, QStringList{QStringLiteral("label:5")});   // exactly [okTaskLabel]
    FLog.clear();
    Post(file->Conn(), QStringLiteral("EventLabel"));
    ASSERT_TRUE(WaitFor([this] { return !FLog.isEmpty(); }));
    // EventLabel maps to kind 4, as TaskLabel maps to kind 5.
    EXPECT_EQ(FLog, QStringList{QStringLiteral("label:4")});

    // Closed: a second connection's events no longer reach the hub.
    file->Close(nullptr, false, false);
    FLog.clear();
    TVx5FirebirdDBFile other;
    // The poster opens its own connection to the same file, which no longer has a sole-file
    // listener.
    other.SetExclusive(false);
    std::unique_ptr<TkwConnectionBase> poster = other.OpenConnection(FFile, QString());
    Post(poster.get(), QStringLiteral("TaskLabel"));
    // A short wait that is expected to run out: false means nothing was delivered within 500 ms.
    EXPECT_FALSE(WaitFor([this] { return !FLog.isEmpty(); }, 500));
    poster->Close();
}

TEST_F(OptionsNotificationFileTest, AFileThatIsNotTheSoleFileSubscribesNothing)
{
    TVx5FirebirdDBFile other;
    other.Open(FFile, QString());
    FMgr->DBFileOpened(&other);   // as a converter's temporary file would tell it
    Post(other.Conn(), QStringLiteral("TaskLabel"));
    // Only the sole file's opening subscribes the hub, so the event posted on this file's
    // connection is not delivered within the wait.
    EXPECT_FALSE(WaitFor([this] { return !FLog.isEmpty(); }, 500));
    other.Close(nullptr, false, false);
}

} // namespace
