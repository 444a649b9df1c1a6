#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBEventAlerter.h"
#include "platform/fibplus/FIBQuery.h"
#include "tests/platform/fibplus/FirebirdTest.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QMap>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace {

// Lets queued signals arrive until ACondition holds or the time is up.
template<typename F>
bool WaitFor(F ACondition, int AMilliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!ACondition() && timer.elapsed() < AMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ACondition();
}

} // namespace

class FIBEventAlerterTest : public FirebirdTest
{
protected:
    void Post(const QStringList &ANames)
    {
        QString body;
        for (const QString &name : ANames)
            body += QStringLiteral("POST_EVENT '%1'; ").arg(name);
        TFIBQuery query(FDatabase.get(), FWrite.get());
        query.SetSQL(QStringLiteral("EXECUTE BLOCK AS BEGIN %1END").arg(body));
        query.ExecQuery();
        FWrite->CommitRetaining();
    }

    QMap<QString, int> FReceived;
};

TEST_F(FIBEventAlerterTest, CommittedEventsReachTheHandlerOnThisThread)
{
    TFIBEventAlerter alerter(FDatabase.get());
    alerter.SetOnEvent([this](const QString &AName, int ACount) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        FReceived[AName] += ACount;
    });
    alerter.SetEvents({QStringLiteral("E_ONE"), QStringLiteral("E_TWO")});
    alerter.RegisterEvents();
    EXPECT_TRUE(alerter.Registered());
    // The starting counts are no events.
    WaitFor([] { return false; }, 200);
    EXPECT_TRUE(FReceived.isEmpty());

    Post({QStringLiteral("E_ONE"), QStringLiteral("E_OTHER")});
    ASSERT_TRUE(WaitFor([this] { return FReceived.contains(QStringLiteral("E_ONE")); }));
    EXPECT_EQ(FReceived.value(QStringLiteral("E_ONE")), 1);
    EXPECT_FALSE(FReceived.contains(QStringLiteral("E_TWO")));
    EXPECT_FALSE(FReceived.contains(QStringLiteral("E_OTHER")));

    // Again: the alerter queued itself for the next signal.
    Post({QStringLiteral("E_TWO"), QStringLiteral("E_ONE")});
    ASSERT_TRUE(WaitFor([this] { return FReceived.value(QStringLiteral("E_ONE")) == 2 && FReceived.contains(QStringLiteral("E_TWO")); }));

    // Not committed: nothing.
    TFIBQuery query(FDatabase.get(), FWrite.get());
    query.SetSQL(QStringLiteral("EXECUTE BLOCK AS BEGIN POST_EVENT 'E_ONE'; END"));
    query.ExecQuery();
    FWrite->RollbackRetaining();
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(FReceived.value(QStringLiteral("E_ONE")), 2);

    // Unregistered: nothing more.
    alerter.UnRegisterEvents();
    EXPECT_FALSE(alerter.Registered());
    Post({QStringLiteral("E_ONE")});
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(FReceived.value(QStringLiteral("E_ONE")), 2);
}

// An event posted as soon as the registration returns is told, and exactly
// once, however late the engine's first answer (the starting counts) comes;
// in groups of names too, and for names the server already counts.
TEST_F(FIBEventAlerterTest, AnEventPostedRightAfterRegisteringIsToldOnce)
{
    TFIBEventAlerter alerter(FDatabase.get());
    alerter.SetOnEvent([this](const QString &AName, int ACount) { FReceived[AName] += ACount; });
    QStringList names;
    for (int i = 0; i < 20; ++i)
        names.append(QStringLiteral("E_AT_ONCE_%1").arg(i));
    alerter.SetEvents(names);
    for (int round = 1; round <= 12; ++round) {
        const QString name = names.at(round % 2 ? 2 : 17);
        alerter.RegisterEvents();
        Post({name});
        ASSERT_TRUE(WaitFor([&] { return FReceived.value(name) == 1; }, 10000)) << "round " << round;
        WaitFor([] { return false; }, 50);
        EXPECT_EQ(FReceived, (QMap<QString, int>{{name, 1}})) << "round " << round;
        FReceived.clear();
        alerter.UnRegisterEvents();
    }
}

TEST_F(FIBEventAlerterTest, ManyNamesAreRegisteredInGroups)
{
    TFIBEventAlerter alerter(FDatabase.get());
    alerter.SetOnEvent([this](const QString &AName, int ACount) { FReceived[AName] += ACount; });
    QStringList names;
    for (int i = 0; i < 20; ++i)
        names.append(QStringLiteral("E_%1").arg(i));
    alerter.SetEvents(names);
    alerter.RegisterEvents();
    WaitFor([] { return false; }, 200);
    Post({QStringLiteral("E_3"), QStringLiteral("E_17")});
    ASSERT_TRUE(WaitFor([this] { return FReceived.size() == 2; }));
    EXPECT_EQ(FReceived.value(QStringLiteral("E_3")), 1);
    EXPECT_EQ(FReceived.value(QStringLiteral("E_17")), 1);
}

TEST_F(FIBEventAlerterTest, DisconnectUnregistersAndRegisteringNeedsAConnection)
{
    TFIBEventAlerter alerter(FDatabase.get());
    alerter.SetEvents({QStringLiteral("E_ONE")});
    alerter.RegisterEvents();
    FDatabase->Disconnect();
    EXPECT_FALSE(alerter.Registered());
    EXPECT_THROW(alerter.RegisterEvents(), EFIBComponentError);
}
