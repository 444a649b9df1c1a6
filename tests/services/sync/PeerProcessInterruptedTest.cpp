/*
 * Runs an exchange between this side and a peer process. The peer's --break argument says where it
 * stops, and --by-exit or --by-freeze says how; without either, it drops the connection. Each
 * TBreak is one such case and carries the way the peer is expected to end. After the break, this
 * side must report SyncConnectionLost and both files must match their earlier digests. A second
 * exchange with an unbroken peer must then merge the 40 contacts on each side into 80, with equal
 * sync info.
 */
#include "tests/services/sync/PeerProcessFixture.h"

#include "foundation/strings/VxRSStore.h"

namespace {
struct TBreak
{
    const char *Name;
    QStringList Arguments;
    // How the peer ends: closing its file, at once by itself, or hung
    // until killed (this side then notices the silence).
    enum TEnd { Closes, Exits, Hangs } End;
};

// Makes gtest print the case name instead of the struct's bytes when reporting a parameter.
void PrintTo(const TBreak &ABreak, std::ostream *AOut)
{
    *AOut << ABreak.Name;
}
} // namespace

class SyncPeerInterruptedTest : public PeerProcessFixture, public ::testing::WithParamInterface<TBreak>
{
};

// An exchange broken half-way leaves both files as they were; this side
// ends with a message, and the next exchange completes.
TEST_P(SyncPeerInterruptedTest, BrokenExchangeLeavesBothFilesAndTheNextCompletes)
{
    const TBreak &broken = GetParam();
    QStringList guidsA, guidsB;
    for (int i = 0; i < 40; ++i) {
        guidsA.append(NewGUID());
        guidsB.append(NewGUID());
        AddContact(A(), guidsA.last(), QStringLiteral("A %1").arg(i), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
        AddContact(B(), guidsB.last(), QStringLiteral("B %1").arg(i), {DefaultFolder(B(), 1)}, Time(2026, 3, 1));
    }
    AddFolder(A(), NewGUID(), QStringLiteral("Folder of A"));
    AddFolder(B(), NewGUID(), QStringLiteral("Folder of B"));
    const QByteArray beforeA = Digest(A());
    const QByteArray beforeB = Digest(B());

    // Stays empty unless the peer hangs, so --silence goes only to hanging cases and to their
    // follow-up peer.
    QStringList silence;
    if (broken.End == TBreak::Hangs) {
        // Keep-alives and a silence limit short enough for the test.
        Device().Manager.SetKeepAliveInterval(1000);
        Device().Manager.SetSilenceTimeout(10000);
        silence = {QStringLiteral("--silence"), QStringLiteral("10000")};
    }
    TShellProcess &peer = StartPeer(broken.Arguments + silence);
    TLocalSide &local = ExchangeWithPeer(peer);
    EXPECT_FALSE(local.Done);
    // Every kind of break ends this side the same way: not done, connection lost, and the engine
    // no longer synchronizing.
    EXPECT_EQ(local.Failure, TVxRSStore::Sole()->SyncConnectionLost());
    EXPECT_FALSE(local.Engine->Synchronizing());
    switch (broken.End) {
    case TBreak::Exits:
        EXPECT_EQ(LineStarting(peer, QStringLiteral("exiting")), QStringLiteral("exiting"));
        ASSERT_TRUE(peer.WaitForEnd(60000));
        // Peers told --by-exit must end with exit code 9.
        EXPECT_EQ(peer.ExitCode(), 9);
        break;
    case TBreak::Hangs:
        EXPECT_EQ(LineStarting(peer, QStringLiteral("freezing")), QStringLiteral("freezing"));
        // A frozen peer never ends by itself, so it is killed once it has logged "freezing".
        peer.Kill();
        ASSERT_TRUE(peer.WaitForEnd(60000));
        break;
    case TBreak::Closes:
        EXPECT_EQ(LineStarting(peer, QStringLiteral("dropping")), QStringLiteral("dropping"));
        EXPECT_TRUE(LineStarting(peer, QStringLiteral("failed ")).startsWith(QStringLiteral("failed ")));
        EXPECT_FALSE(LineStarting(peer, QStringLiteral("closed")).isEmpty());
        ASSERT_TRUE(EndPeer(peer));
        EXPECT_EQ(peer.ExitCode(), 0);
        break;
    }
    EXPECT_EQ(Digest(A()), beforeA);
    EXPECT_EQ(WithB([&](TVxDBFileBase &AFileB) { return Digest(AFileB); }), beforeB);
    // Discards the broken exchange's local side before the next exchange starts.
    FLocal.reset();

    TShellProcess &again = StartPeer(silence);
    TLocalSide &next = ExchangeWithPeer(again);
    EXPECT_TRUE(next.Done) << next.Failure.toStdString();
    EXPECT_FALSE(LineStarting(again, QStringLiteral("closed")).isEmpty());
    ASSERT_TRUE(EndPeer(again));
    // 80 is A's 40 contacts plus B's 40, all present once the repeat exchange completes.
    EXPECT_EQ(Scalar(A(), QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt(), 80);
    WithB([&](TVxDBFileBase &AFileB) {
        EXPECT_EQ(Scalar(AFileB, QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt(), 80);
        EXPECT_EQ(SyncInfoOf(AFileB), SyncInfoOf(A()));
    });
}

// Each case's Name becomes its test name. sent:T_Contact appears twice: once ending by exit and
// once by dropping the connection.
INSTANTIATE_TEST_SUITE_P(
    Breaks, SyncPeerInterruptedTest,
    ::testing::Values(
        TBreak{"PeerEndsAfterApplyingContacts",
               {QStringLiteral("--break"), QStringLiteral("received:T_Contact"), QStringLiteral("--by-exit")}, TBreak::Exits},
        TBreak{"PeerEndsAfterSendingContacts",
               {QStringLiteral("--break"), QStringLiteral("sent:T_Contact"), QStringLiteral("--by-exit")}, TBreak::Exits},
        TBreak{"DroppedWhileThePeerApplies", {QStringLiteral("--break"), QStringLiteral("applying:T_Contact")}, TBreak::Closes},
        TBreak{"DroppedAfterThePeerSent", {QStringLiteral("--break"), QStringLiteral("sent:T_Contact")}, TBreak::Closes},
        TBreak{"PeerHangsAfterApplyingContacts",
               {QStringLiteral("--break"), QStringLiteral("received:T_Contact"), QStringLiteral("--by-freeze")},
               TBreak::Hangs}),
    [](const ::testing::TestParamInfo<TBreak> &AInfo) { return std::string(AInfo.param.Name); });
