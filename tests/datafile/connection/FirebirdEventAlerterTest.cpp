/*
 * Checks a Firebird connection's event alerter end to end: handlers registered on FConn's alerter
 * are called when a second connection, FPoster, posts events in a committed transaction. WaitFor
 * and Settle run the Qt event loop so that queued deliveries can arrive. Each TListener writes its
 * tag to the shared static call log, so the tests compare logs to check call order, duplicates,
 * letter case, unsubscribing, and handlers that raise, change subscriptions or free the alerter.
 * Warnings are caught by a Qt message handler so the report of a raising handler can be checked.
 */
#include "datafile/connection/FirebirdEventAlerter.h"
#include "datafile/connection/KwFIBConnection.h"
#include "platform/fibplus/FIBError.h"
#include "tests/datafile/connection/KwFIBConnectionTest.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Lets queued signals arrive until ACondition holds or the time is up.
bool WaitFor(const std::function<bool()> &ACondition, int AMilliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    // Each round runs queued events for up to 20 ms, so the time limit is overshot by at most one
    // round.
    while (!ACondition() && timer.elapsed() < AMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Checked once more, so a condition that became true during the last round still counts as
    // met.
    return ACondition();
}

// Lets everything that is on its way arrive.
void Settle(int AMilliseconds = 300)
{
    // The condition never holds, so this always runs events for the full time and ignores the
    // result.
    WaitFor([] { return false; }, AMilliseconds);
}

QStringList &CallLog()
{
    // A function-local static shared by every listener and test, so SetUp and PostAndCollect must
    // clear it.
    static QStringList log;
    return log;
}

// A subscriber: each handler writes its tag (and whether it ran on the main
// thread) to the call log; Extra runs inside the handler when set.
class TListener
{
public:
    explicit TListener(QString ATag) : FTag(std::move(ATag)) {}

    void Handle()
    {
        // A delivery from another thread logs "A@other-thread", which fails the exact log
        // comparisons.
        const bool mainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        CallLog().append(mainThread ? FTag : FTag + QStringLiteral("@other-thread"));
        // The tag is logged before Extra runs, so the log shows the call even when Extra frees the
        // alerter.
        if (Extra)
            Extra();
    }
    void Raise()
    {
        // Logged before throwing, so the test can see that the raising handler was reached.
        CallLog().append(FTag + QStringLiteral("!"));
        throw std::runtime_error("handler failed");
    }
    // A fresh Handler() value is enough to unregister, as the tests show by removing entries this
    // way.
    TDBEventHandler Handler() { return TDBEventHandler(this, &TListener::Handle); }
    TDBEventHandler Raiser() { return TDBEventHandler(this, &TListener::Raise); }

    // The tests' Extra lambdas clear themselves so they act on one delivery only.
    std::function<void()> Extra;

private:
    QString FTag;
};

QStringList &Warnings()
{
    static QStringList warnings;
    return warnings;
}

void CaptureWarnings(QtMsgType AType, const QMessageLogContext &AContext, const QString &AMessage)
{
    // Only warnings are kept, prefixed with their category; the previous handler must be put back
    // by the caller.
    if (AType == QtWarningMsg)
        Warnings().append(QString::fromUtf8(AContext.category) + QStringLiteral(": ") + AMessage);
}

} // namespace

// FConn listens; FPoster, a second connection on the same database, posts.
class FirebirdEventAlerterTest : public KwFIBConnectionTest
{
protected:
    void SetUp() override
    {
        KwFIBConnectionTest::SetUp();
        // A second attachment to the same file FFile, so events it posts reach FConn's alerter.
        FPoster = std::make_unique<TkwFIBConnection>(true);
        FPoster->Open(FFile, QStringLiteral("SYSDBA"), QString(), false);
        // Cast to the concrete alerter to reach HandlerCount and ServerEventNames; the ASSERT
        // stops the test on any other type.
        FAlerter = std::dynamic_pointer_cast<TFirebirdEventAlerter>(FConn->EventAlerter());
        ASSERT_TRUE(FAlerter);
        // Cleared after the base SetUp, so entries left by earlier tests are not counted.
        CallLog().clear();
        Warnings().clear();
    }

    void TearDown() override
    {
        FAlerter.reset();
        FPoster->Close();
        FPoster.reset();
        KwFIBConnectionTest::TearDown();
    }

    // Posts the names in one committed transaction of the other connection.
    void Post(const QStringList &ANames)
    {
        QString body;
        for (const QString &name : ANames)
            body += QStringLiteral("POST_EVENT '%1'; ").arg(name);
        FPoster->BeginTrans();
        FPoster->ExecuteNonQuery(QStringLiteral("EXECUTE BLOCK AS BEGIN %1END").arg(body));
        // Posted events are delivered only on commit; the rollback case in the first test relies
        // on this.
        FPoster->CommitTrans();
    }

    // Posts, then waits until the log has AExpected entries (or a while when
    // none are expected) and answers the log, emptied for the next round.
    QStringList PostAndCollect(const QStringList &ANames, int AExpected)
    {
        CallLog().clear();
        Post(ANames);
        // With no entries expected there is nothing to wait for, so a fixed 300 ms is allowed
        // instead.
        if (AExpected == 0)
            Settle();
        else
            WaitFor([AExpected] { return CallLog().size() >= AExpected; });
        // The extra 100 ms lets surplus calls arrive, so a fourth call would fail an exact
        // comparison.
        Settle(100);
        const QStringList log = CallLog();
        CallLog().clear();
        return log;
    }

    std::unique_ptr<TkwFIBConnection> FPoster;
    std::shared_ptr<TFirebirdEventAlerter> FAlerter;
};

TEST_F(FirebirdEventAlerterTest, CommittedEventsReachTheHandlersOnTheMainThreadInRegistrationOrder)
{
    // EventAlerter hands out the same shared pointer on each call.
    EXPECT_EQ(FConn->EventAlerter(), FAlerter) << "one alerter for the connection's life";
    TListener a(QStringLiteral("A"));
    TListener b(QStringLiteral("B"));
    FAlerter->RegisterEvents({QStringLiteral("EventLabel"), QStringLiteral("TaskLabel")}, a.Handler());
    FAlerter->RegisterEvents({QStringLiteral("EventLabel")}, b.Handler());
    // Registered again: listed, and called, twice.
    FAlerter->RegisterEvents({QStringLiteral("EventLabel")}, a.Handler());
    // Duplicates count: A twice plus B gives 3.
    EXPECT_EQ(FAlerter->HandlerCount(QStringLiteral("EventLabel")), 3);
    Settle();

    EXPECT_EQ(PostAndCollect({QStringLiteral("EventLabel")}, 3), (QStringList{"A", "B", "A"}));
    // One removal takes away one entry.
    FAlerter->UnRegisterEvents({QStringLiteral("EventLabel")}, a.Handler());
    // The log went from A, B, A to B, A, so the removal took A's first entry.
    EXPECT_EQ(PostAndCollect({QStringLiteral("EventLabel")}, 2), (QStringList{"B", "A"}));
    // "Nobody" has no handler and adds nothing; only A listens to TaskLabel.
    EXPECT_EQ(PostAndCollect({QStringLiteral("TaskLabel"), QStringLiteral("Nobody")}, 1), QStringList{"A"});
    // Not committed: nothing.
    FPoster->BeginTrans();
    FPoster->ExecuteNonQuery(QStringLiteral("EXECUTE BLOCK AS BEGIN POST_EVENT 'EventLabel'; END"));
    FPoster->RollbackTrans();
    Settle();
    // Read directly, since no PostAndCollect ran to collect it.
    EXPECT_TRUE(CallLog().isEmpty());
}

TEST_F(FirebirdEventAlerterTest, NamesIgnoreLetterCase)
{
    TListener a(QStringLiteral("A"));
    TListener b(QStringLiteral("B"));
    FAlerter->RegisterEvents({QStringLiteral("EventLabel")}, a.Handler());
    FAlerter->RegisterEvents({QStringLiteral("EVENTLABEL")}, b.Handler());
    EXPECT_EQ(FAlerter->HandlerCount(QStringLiteral("eventlabel")), 2);
    // The server matches names exactly: both spellings are asked for.
    EXPECT_EQ(FAlerter->ServerEventNames(), (QStringList{"EventLabel", "EVENTLABEL"}));
    Settle();

    // Either spelling of the posted name reaches both handlers, in registration order.
    EXPECT_EQ(PostAndCollect({QStringLiteral("EVENTLABEL")}, 2), (QStringList{"A", "B"}));
    EXPECT_EQ(PostAndCollect({QStringLiteral("EventLabel")}, 2), (QStringList{"A", "B"}));

    // The lower-case name still finds A's entry registered as "EventLabel".
    FAlerter->UnRegisterEvents({QStringLiteral("eventlabel")}, a.Handler());
    EXPECT_EQ(FAlerter->HandlerCount(QStringLiteral("EventLabel")), 1);
    Settle();
    EXPECT_EQ(PostAndCollect({QStringLiteral("EventLabel")}, 1), QStringList{"B"});
}

TEST_F(FirebirdEventAlerterTest, UnregisteringTheLastHandlerStopsTheServerSignals)
{
    TListener a(QStringLiteral("A"));
    TListener b(QStringLiteral("B"));
    FAlerter->RegisterEvents({QStringLiteral("EventLabel"), QStringLiteral("TaskLabel")}, a.Handler());
    FAlerter->RegisterEvents({QStringLiteral("TaskLabel")}, b.Handler());
    // Unknown names and handlers change nothing.
    FAlerter->UnRegisterEvents({QStringLiteral("Unknown")}, a.Handler());
    FAlerter->UnRegisterEvents({QStringLiteral("EventLabel")}, b.Handler());
    EXPECT_EQ(FAlerter->ServerEventNames(), (QStringList{"EventLabel", "TaskLabel"}));

    FAlerter->UnRegisterEvents({QStringLiteral("TaskLabel")}, a.Handler());
    // B still listens to TaskLabel, so its server name stays.
    EXPECT_EQ(FAlerter->ServerEventNames(), (QStringList{"EventLabel", "TaskLabel"}));
    FAlerter->UnRegisterEvents({QStringLiteral("TASKLABEL")}, b.Handler());
    // The upper-case spelling removes B, the last TaskLabel handler, and the server name goes.
    EXPECT_EQ(FAlerter->ServerEventNames(), QStringList{"EventLabel"});
    Settle();
    // TaskLabel is posted but has no handler left, so only A's EventLabel call is logged.
    EXPECT_EQ(PostAndCollect({QStringLiteral("EventLabel"), QStringLiteral("TaskLabel")}, 1), QStringList{"A"});

    FAlerter->UnRegisterEvents({QStringLiteral("EventLabel")}, a.Handler());
    EXPECT_TRUE(FAlerter->ServerEventNames().isEmpty());
    // With 0 expected, PostAndCollect settles for 300 ms and then 100 ms before reading the log.
    EXPECT_TRUE(PostAndCollect({QStringLiteral("EventLabel"), QStringLiteral("TaskLabel")}, 0).isEmpty());

    // And registered again, signals come again.
    FAlerter->RegisterEvents({QStringLiteral("TaskLabel")}, b.Handler());
    Settle();
    EXPECT_EQ(PostAndCollect({QStringLiteral("TaskLabel")}, 1), QStringList{"B"});
}

TEST_F(FirebirdEventAlerterTest, ARaisingHandlerEndsOnlyThatDelivery)
{
    const QtMessageHandler previous = qInstallMessageHandler(CaptureWarnings);
    TListener bad(QStringLiteral("Bad"));
    TListener a(QStringLiteral("A"));
    FAlerter->RegisterEvents({QStringLiteral("EventLabel")}, bad.Raiser());
    FAlerter->RegisterEvents({QStringLiteral("EventLabel"), QStringLiteral("TaskLabel")}, a.Handler());
    Settle();

    // The handler after the raising one is skipped for that signal; the other
    // name of the same transaction is still delivered.
    const QStringList log = PostAndCollect({QStringLiteral("EventLabel"), QStringLiteral("TaskLabel")}, 2);
    // Bad raises on EventLabel, so A's EventLabel call is skipped but its TaskLabel call runs:
    // "Bad!" and "A", two entries.
    EXPECT_TRUE(log.contains(QStringLiteral("Bad!"))) << log.join(',').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("A"))) << log.join(',').toStdString();
    EXPECT_EQ(log.size(), 2) << log.join(',').toStdString();
    // Restored before the ASSERT below, which would return and leave CaptureWarnings installed.
    qInstallMessageHandler(previous);
    ASSERT_EQ(Warnings().size(), 1);
    // Exactly one warning, from the qab.datafile.events category and naming the event.
    EXPECT_TRUE(Warnings()[0].startsWith(QStringLiteral("qab.datafile.events: "))) << Warnings()[0].toStdString();
    EXPECT_TRUE(Warnings()[0].contains(QStringLiteral("EventLabel"))) << Warnings()[0].toStdString();

    // Later signals still arrive.
    qInstallMessageHandler(CaptureWarnings);
    // Bad is still first for EventLabel, so A is skipped again and only "Bad!" is logged.
    EXPECT_EQ(PostAndCollect({QStringLiteral("EventLabel")}, 1), QStringList{"Bad!"});
    FAlerter->UnRegisterEvents({QStringLiteral("EventLabel")}, bad.Raiser());
    Settle();
    // With the raiser removed, A receives EventLabel again.
    EXPECT_EQ(PostAndCollect({QStringLiteral("EventLabel")}, 1), QStringList{"A"});
    qInstallMessageHandler(previous);
}

TEST_F(FirebirdEventAlerterTest, HandlersMayChangeTheSubscriptionsWhileTheyRun)
{
    TListener a(QStringLiteral("A"));
    TListener b(QStringLiteral("B"));
    TListener c(QStringLiteral("C"));
    FAlerter->RegisterEvents({QStringLiteral("EventLabel")}, a.Handler());
    FAlerter->RegisterEvents({QStringLiteral("EventLabel")}, b.Handler());
    FAlerter->RegisterEvents({QStringLiteral("TaskLabel")}, c.Handler());
    // A takes B off and subscribes to a new name (the server registration is
    // made anew while the signal is being delivered).
    a.Extra = [&] {
        // B is removed while the EventLabel list is being delivered, and B is not called for this
        // signal.
        FAlerter->UnRegisterEvents({QStringLiteral("EventLabel")}, b.Handler());
        // The name registered during the delivery is delivered to C on the next post.
        FAlerter->RegisterEvents({QStringLiteral("Reminder-SYSDBA")}, c.Handler());
        a.Extra = nullptr;
    };
    Settle();
    const QStringList log = PostAndCollect({QStringLiteral("EventLabel"), QStringLiteral("TaskLabel")}, 2);
    // Only membership is checked here, not the order of entries.
    EXPECT_TRUE(log.contains(QStringLiteral("A")) && log.contains(QStringLiteral("C")) && !log.contains(QStringLiteral("B")))
        << log.join(',').toStdString();
    Settle();
    EXPECT_EQ(PostAndCollect({QStringLiteral("Reminder-SYSDBA")}, 1), QStringList{"C"});

    // A handler may even free the alerter: the delivery ends quietly.
    c.Extra = [this] {
        // The alerter is freed from inside C's handler, which runs during the delivery.
        FAlerter.reset();
        FConn->Close();
        // FConn becomes a new, unopened connection object.
        FConn = std::make_unique<TkwFIBConnection>(true);
    };
    // C is logged before Extra frees the alerter; the delivery then ends with no further entries.
    EXPECT_EQ(PostAndCollect({QStringLiteral("TaskLabel")}, 1), QStringList{"C"});
}

TEST_F(FirebirdEventAlerterTest, RegisteringWithoutAConnectionRaisesAndKeepsNothing)
{
    TListener a(QStringLiteral("A"));
    FConn->Close();
    // Registering on a closed connection raises and leaves neither a handler nor a server name
    // behind.
    EXPECT_THROW(FAlerter->RegisterEvents({QStringLiteral("EventLabel")}, a.Handler()), EFIBComponentError);
    EXPECT_EQ(FAlerter->HandlerCount(QStringLiteral("EventLabel")), 0);
    EXPECT_TRUE(FAlerter->ServerEventNames().isEmpty());
    // Unregistering never raises.
    FAlerter->UnRegisterEvents({QStringLiteral("EventLabel")}, a.Handler());
}
