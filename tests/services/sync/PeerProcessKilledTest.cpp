#include "tests/services/sync/PeerProcessFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>

#include <cstdio>

namespace {
QString GUIDOf(const QString &AContact)
{
    return AContact.section(u' ', 0, 0);
}
} // namespace

// Exchanges between two peer programs, the one on A asking the one on B,
// either of which is killed at a moment of the exchange: at random, or
// just where one side has committed and the other not yet (the asking side
// as "Done" arrives, the agreeing side right after sending it). Before each
// exchange both files delete, rename and add contacts. After every broken
// exchange an ordinary one follows, and then both files hold the same
// contacts and nothing deleted on either side has come back.
class SyncPeerKilledTest : public PeerProcessFixture
{
protected:
    void HandOverA()
    {
        if (A().Active())
            A().Close(nullptr, false, false);
    }
    void OpenBoth()
    {
        if (!A().Active())
            A().Open(FFileA, QStringLiteral("alpha"));
        if (!FB) {
            FB = TVxDBFileBase::NewOfSoleClass();
            FB->Open(FFileB, QStringLiteral("alpha"));
        }
    }

    struct TPeers
    {
        TShellProcess *Asker = nullptr;
        TShellProcess *Agreer = nullptr;
    };

    // The peer on B waits to be asked, the peer on A asks it.
    TPeers StartExchange(const QStringList &AAskerArguments = {}, const QStringList &AAgreerArguments = {})
    {
        HandOverA();
        HandOverB();
        TPeers peers;
        peers.Agreer = &StartPeerOn(FFileB, AAgreerArguments);
        peers.Asker = &StartPeerOn(FFileA, QStringList{QStringLiteral("--ask"), FGUIDB} + AAskerArguments);
        return peers;
    }

    // Ends a peer that may still be running: one that took part in the
    // exchange first closes its file.
    static void Finish(TShellProcess &APeer)
    {
        const QStringList &lines = APeer.Lines();
        if (lines.contains(QStringLiteral("agreed")) || lines.contains(QStringLiteral("agreed by the other")))
            LineStarting(APeer, QStringLiteral("closed"), 60000);
        if (!EndPeer(APeer)) {
            APeer.Kill();
            APeer.WaitForEnd(60000);
        }
    }

    static void Kill(TShellProcess &APeer)
    {
        APeer.Kill();
        ASSERT_TRUE(APeer.WaitForEnd(60000));
    }

    // An ordinary exchange; the milliseconds from the request to the asking
    // side's end.
    qint64 Exchange()
    {
        const TPeers peers = StartExchange();
        EXPECT_EQ(LineStarting(*peers.Asker, QStringLiteral("requested")), QStringLiteral("requested"));
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(LineStarting(*peers.Asker, QStringLiteral("done ")), QStringLiteral("done 0"));
        const qint64 elapsed = timer.elapsed();
        EXPECT_EQ(LineStarting(*peers.Agreer, QStringLiteral("done ")), QStringLiteral("done 0"));
        Finish(*peers.Asker);
        Finish(*peers.Agreer);
        return elapsed;
    }
};

TEST_F(SyncPeerKilledTest, AnExchangeKilledOnEitherSideIsMadeGoodByTheNext)
{
    for (int i = 0; i < 30; ++i) {
        AddContact(A(), NewGUID(), QStringLiteral("A %1").arg(i), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
        AddContact(B(), NewGUID(), QStringLiteral("B %1").arg(i), {DefaultFolder(B(), 1)}, Time(2026, 3, 1));
    }
    QElapsedTimer total;
    total.start();
    const qint64 span = Exchange();

    bool ok = false;
    const quint32 seed = qEnvironmentVariableIsSet("QAB_SYNC_KILL_SEED")
                             ? qEnvironmentVariableIntValue("QAB_SYNC_KILL_SEED", &ok)
                             : QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    std::printf("kill moments from seed %u (QAB_SYNC_KILL_SEED), exchange span %lld ms\n", seed, span);
    RecordProperty("seed", std::to_string(seed));

    QSet<QString> deleted;
    constexpr int runs = 20;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE(QStringLiteral("run %1 of seed %2").arg(run).arg(seed).toStdString());
        OpenBoth();
        // Both files agree (the last exchange was an ordinary one).
        QStringList common = ContactsOf(A());
        ASSERT_EQ(common, ContactsOf(B()));
        for (const QString &contact : std::as_const(common))
            ASSERT_FALSE(deleted.contains(GUIDOf(contact))) << contact.toStdString();
        ASSERT_GE(common.size(), 8);

        // Changes on both sides, each to a contact of its own.
        QStringList picked;
        while (picked.size() < 4) {
            const QString guid = GUIDOf(common.at(random.bounded(static_cast<int>(common.size()))));
            if (!picked.contains(guid))
                picked.append(guid);
        }
        const TDateTime now = TDateTimeConv::Now();
        Exec(A(), QStringLiteral("DELETE FROM T_Contact WHERE C_GUID = ?"), {picked[0]});
        Exec(B(), QStringLiteral("DELETE FROM T_Contact WHERE C_GUID = ?"), {picked[1]});
        deleted << picked[0] << picked[1];
        Exec(A(), QStringLiteral("UPDATE T_Contact SET C_FullName = ?, C_LastModificationTime = ? WHERE C_GUID = ?"),
             {QStringLiteral("Renamed in A %1").arg(run), now, picked[2]});
        Exec(B(), QStringLiteral("UPDATE T_Contact SET C_FullName = ?, C_LastModificationTime = ? WHERE C_GUID = ?"),
             {QStringLiteral("Renamed in B %1").arg(run), now, picked[3]});
        AddContact(A(), NewGUID(), QStringLiteral("Added in A %1").arg(run), {DefaultFolder(A(), 1)}, now);
        AddContact(B(), NewGUID(), QStringLiteral("Added in B %1").arg(run), {DefaultFolder(B(), 1)}, now);

        // The broken exchange.
        QString how;
        if (run % 4 == 0) {
            how = QStringLiteral("asking side ends as Done arrives");
            const TPeers peers = StartExchange(
                {QStringLiteral("--break"), QStringLiteral("arriving:Done"), QStringLiteral("--by-exit")});
            EXPECT_EQ(LineStarting(*peers.Asker, QStringLiteral("exiting")), QStringLiteral("exiting"));
            ASSERT_TRUE(peers.Asker->WaitForEnd(60000));
            Finish(*peers.Agreer);
        } else if (run % 4 == 1) {
            how = QStringLiteral("agreeing side ends after sending Done");
            const TPeers peers = StartExchange(
                {}, {QStringLiteral("--break"), QStringLiteral("sent:Done"), QStringLiteral("--by-exit")});
            EXPECT_EQ(LineStarting(*peers.Agreer, QStringLiteral("exiting")), QStringLiteral("exiting"));
            ASSERT_TRUE(peers.Agreer->WaitForEnd(60000));
            Finish(*peers.Asker);
        } else {
            const bool killAsker = random.bounded(2) == 0;
            const int delay = random.bounded(static_cast<int>(qMax<qint64>(span, 50) * 6 / 5) + 1);
            how = QStringLiteral("%1 killed %2 ms after the request")
                      .arg(killAsker ? QStringLiteral("asking side") : QStringLiteral("agreeing side"))
                      .arg(delay);
            const TPeers peers = StartExchange();
            EXPECT_EQ(LineStarting(*peers.Asker, QStringLiteral("requested")), QStringLiteral("requested"));
            Pump(delay);
            Kill(killAsker ? *peers.Asker : *peers.Agreer);
            Finish(killAsker ? *peers.Agreer : *peers.Asker);
        }
        std::printf("run %d: %s\n", run, qPrintable(how));

        Exchange();
    }
    OpenBoth();
    const QStringList contactsA = ContactsOf(A());
    EXPECT_EQ(contactsA, ContactsOf(B()));
    for (const QString &contact : contactsA)
        EXPECT_FALSE(deleted.contains(GUIDOf(contact))) << contact.toStdString();
    EXPECT_EQ(contactsA.size(), 60 - 2 * runs + 2 * runs);
    std::printf("%d broken exchanges and their repairs took %lld s\n", runs, total.elapsed() / 1000);
}
