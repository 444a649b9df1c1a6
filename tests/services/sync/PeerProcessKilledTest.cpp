#include "tests/services/sync/PeerProcessFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtCore/QThread>

#include <cstdio>
#include <iterator>
#include <string>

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

    // An exchange in which one side, chosen at random, is killed at a random
    // moment up to AMaxDelay ms after the request; says which and when.
    QString ExchangeKilledAtRandom(QRandomGenerator &ARandom, int AMaxDelay)
    {
        const bool killAsker = ARandom.bounded(2) == 0;
        const int delay = ARandom.bounded(AMaxDelay + 1);
        const TPeers peers = StartExchange();
        EXPECT_EQ(LineStarting(*peers.Asker, QStringLiteral("requested")), QStringLiteral("requested"));
        Pump(delay);
        Kill(killAsker ? *peers.Asker : *peers.Agreer);
        Finish(killAsker ? *peers.Agreer : *peers.Asker);
        return QStringLiteral("%1 killed %2 ms after the request")
            .arg(killAsker ? QStringLiteral("asking side") : QStringLiteral("agreeing side"))
            .arg(delay);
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
            how = ExchangeKilledAtRandom(random, static_cast<int>(qMax<qint64>(span, 50) * 6 / 5));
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

namespace {
// What both files must hold after a completed exchange: every contact as
// the last thing done to it on either side left it, in the order things
// were done (an addition or an edit keeps it with that name, a deletion
// ends it), whatever exchanges broke in between.
class TRoadModel
{
public:
    void Edited(const QString &AGUID, const QString &AName)
    {
        FNames.insert(AGUID, AName);
        FDeleted.remove(AGUID);
    }
    void Deleted(const QString &AGUID)
    {
        FNames.remove(AGUID);
        FDeleted.insert(AGUID);
    }
    // "GUID name", sorted.
    QStringList Contacts() const
    {
        QStringList contacts;
        for (auto name = FNames.cbegin(); name != FNames.cend(); ++name)
            contacts.append(name.key() + u' ' + name.value());
        contacts.sort();
        return contacts;
    }
    bool IsDeleted(const QString &AGUID) const { return FDeleted.contains(AGUID); }
    qsizetype DeletedCount() const { return FDeleted.size(); }

private:
    QHash<QString, QString> FNames;
    QSet<QString> FDeleted;
};

// Where an exchange of the whole road breaks: on which side, at which end
// of which message, and how.
struct TRoadBreak
{
    bool OnAsker;
    const char *When;
    bool ByExit;  // else the connection is dropped
};

const TRoadBreak RoadBreaks[] = {
    {true, "sent:SyncTime", true},       {false, "arriving:SyncTime", false}, {false, "arriving:T_Contact", true},
    {false, "applying:T_Contact", false}, {false, "received:T_Contact", true}, {true, "sent:T_Contact", false},
    {true, "arriving:NextStep", true},   {false, "sent:NextStep", false},     {false, "sent:T_Contact", true},
    {true, "arriving:T_Contact", false}, {true, "applying:T_Contact", true},  {true, "received:T_Contact", false},
    {false, "sent:Done", true},          {true, "arriving:Done", true},       {false, "arriving:NextStep", false},
    {true, "received:Done", true},
};
} // namespace

// The whole road: two peer programs, the one on A asking the one on B.
// Each round both files delete, rename and add contacts, some of them the
// same contact edited on one side and deleted on the other in either order;
// an exchange breaks (at each end of each message in turn, or killed at a
// random moment), both files change again, and an ordinary exchange follows.
// The first round's broken exchange is the files' first. After every round
// both files hold the same contacts, those the model of what was done says,
// and no deleted contact has come back unless it was edited after its
// deletion.
TEST_F(SyncPeerKilledTest, TheWholeRoadEndsWithEqualFilesAndNothingDeletedComesBack)
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariableIsSet("QAB_SYNC_ROAD_SEED")
                             ? qEnvironmentVariableIntValue("QAB_SYNC_ROAD_SEED", &ok)
                             : QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    std::printf("the whole road from seed %u (QAB_SYNC_ROAD_SEED)\n", seed);
    RecordProperty("seed", std::to_string(seed));

    TRoadModel model;
    int added = 0;
    const auto pause = [] { QThread::msleep(15); };
    const auto add = [&](TVxDBFileBase &AFile, const QString &AName) {
        const QString guid = NewGUID();
        AddContact(AFile, guid, AName, {DefaultFolder(AFile, 1)}, TDateTimeConv::Now());
        model.Edited(guid, AName);
        pause();
    };
    const auto rename = [&](TVxDBFileBase &AFile, const QString &AGUID, const QString &AName) {
        Rename(AFile, AGUID, AName, TDateTimeConv::Now());
        model.Edited(AGUID, AName);
        pause();
    };
    const auto remove = [&](TVxDBFileBase &AFile, const QString &AGUID) {
        DeleteContact(AFile, AGUID);
        model.Deleted(AGUID);
        pause();
    };
    for (int i = 0; i < 16; ++i) {
        add(A(), QStringLiteral("A %1").arg(++added));
        add(B(), QStringLiteral("B %1").arg(++added));
    }

    // Changes on both sides: each deletes and renames one of its contacts
    // and adds one; of the contacts both hold, one is edited on one side and
    // deleted later on the other, and one deleted and later edited.
    const auto change = [&](const QString &ALabel) {
        OpenBoth();
        QStringList onA, onB;
        for (const QString &contact : ContactsOf(A()))
            onA.append(GUIDOf(contact));
        for (const QString &contact : ContactsOf(B()))
            onB.append(GUIDOf(contact));
        QStringList both;
        for (const QString &guid : std::as_const(onA))
            if (onB.contains(guid))
                both.append(guid);
        QSet<QString> used;
        const auto pick = [&](const QStringList &AFrom) {
            QStringList free;
            for (const QString &guid : AFrom)
                if (!used.contains(guid))
                    free.append(guid);
            if (free.isEmpty())
                return QString();
            const QString guid = free.at(random.bounded(static_cast<int>(free.size())));
            used.insert(guid);
            return guid;
        };
        const bool aEdits = random.bounded(2) == 0;
        TVxDBFileBase &editor = aEdits ? A() : B();
        TVxDBFileBase &deleter = aEdits ? B() : A();
        if (const QString guid = pick(both); !guid.isEmpty()) {
            rename(editor, guid, QStringLiteral("%1 edited, then deleted").arg(ALabel));
            remove(deleter, guid);
        }
        if (const QString guid = pick(both); !guid.isEmpty()) {
            remove(deleter, guid);
            rename(editor, guid, QStringLiteral("%1 deleted, then edited").arg(ALabel));
        }
        for (TVxDBFileBase *file : {&A(), &B()}) {
            const QStringList &own = file == &A() ? onA : onB;
            if (const QString guid = pick(own); !guid.isEmpty())
                remove(*file, guid);
            if (const QString guid = pick(own); !guid.isEmpty())
                rename(*file, guid, QStringLiteral("%1 renamed in %2").arg(ALabel, file == &A() ? u'A' : u'B'));
            add(*file, QStringLiteral("%1 added %2").arg(ALabel).arg(++added));
        }
        // As many added as deleted, round by round.
        add(deleter, QStringLiteral("%1 added %2").arg(ALabel).arg(++added));
    };

    constexpr int rounds = 20;
    int breakIndex = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(QStringLiteral("round %1 of seed %2").arg(round).arg(seed).toStdString());
        change(QStringLiteral("R%1").arg(round));

        // The broken exchange.
        QString how;
        if (round % 5 == 4) {
            how = ExchangeKilledAtRandom(random, 4000);
        } else {
            const TRoadBreak &broken = RoadBreaks[breakIndex++ % std::size(RoadBreaks)];
            how = QStringLiteral("%1 breaks at %2 by %3")
                      .arg(broken.OnAsker ? QStringLiteral("asking side") : QStringLiteral("agreeing side"),
                           QString::fromLatin1(broken.When),
                           broken.ByExit ? QStringLiteral("ending") : QStringLiteral("dropping the connection"));
            QStringList arguments{QStringLiteral("--break"), QString::fromLatin1(broken.When)};
            if (broken.ByExit)
                arguments.append(QStringLiteral("--by-exit"));
            const TPeers peers = broken.OnAsker ? StartExchange(arguments) : StartExchange({}, arguments);
            Finish(*peers.Asker);
            Finish(*peers.Agreer);
        }

        change(QStringLiteral("R%1b").arg(round));
        Exchange();

        OpenBoth();
        const QStringList contactsA = ContactsOf(A()), contactsB = ContactsOf(B());
        QStringList sortedA = contactsA;
        sortedA.sort();
        EXPECT_EQ(contactsA, contactsB);
        EXPECT_EQ(sortedA, model.Contacts());
        int returned = 0;
        for (const QString &contact : contactsA)
            returned += model.IsDeleted(GUIDOf(contact)) ? 1 : 0;
        EXPECT_EQ(returned, 0);
        std::printf("round %d: %s; then both files hold the same %lld contacts, %lld deleted stay deleted%s\n",
                    round, qPrintable(how), static_cast<long long>(contactsA.size()),
                    static_cast<long long>(model.DeletedCount()), contactsA == contactsB ? "" : " (they DIFFER)");
        std::fflush(stdout);
        if (HasFailure())
            break;
    }
}
