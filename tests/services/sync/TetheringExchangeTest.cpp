#include "tests/platform/tethering/TetheringTestSupport.h"
#include "tests/services/sync/TwoFilesFixture.h"

#include "services/sync/TetheringSyncChannel.h"

using SyncTetheringExchangeTest = TwoFilesFixture;

// A whole exchange between two paired devices on loopback; resources of a
// third device connected to the participant never reach its engine, and the
// dialog's handler still sees every resource.
TEST_F(SyncTetheringExchangeTest, PairedDevicesExchangeOverTheTransport)
{
    const QString guidA = NewGUID(), guidB = NewGUID();
    AddContact(A(), guidA, QStringLiteral("From A"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    AddContact(B(), guidB, QStringLiteral("From B"), {DefaultFolder(B(), 1)}, Time(2026, 3, 1));

    const quint16 first = FreePortBlock(3);
    ASSERT_NE(first, 0);
    TTestDevice deviceA(first, 3, QStringLiteral("alpha"));
    TTestDevice deviceB(first, 3, QStringLiteral("beta"));
    TTestDevice stranger(first, 3, QStringLiteral("stranger"));
    deviceB.Manager.AutoConnect();
    const TTetheringProfileInfo infoB = deviceA.Find(QStringLiteral("beta"));
    ASSERT_FALSE(infoB.IsEmpty());
    ASSERT_TRUE(deviceA.Profile.Connect(infoB));
    ASSERT_TRUE(WaitFor([&] { return !deviceA.Codes.isEmpty() && !deviceB.Codes.isEmpty(); }));
    const TTetheringProfileInfo infoA = deviceB.Connected.first();
    ASSERT_TRUE(deviceA.Profile.SendString(
        infoB, QStringLiteral("RequestSync"),
        TVxDBSynchronizer::GetJSONAsString(TVxDBSynchronizer::GetLocalDeviceInfoJSON(Sync(A()), Sync(B()).GUID()))));
    ASSERT_TRUE(WaitFor([&] { return deviceB.Received.size() == 1; }));
    // Agreed on both sides: the channels admit the connection, which frees
    // the place of incoming connections for the stranger.
    TTetheringSyncChannel channelA(&deviceA.Profile, infoB);
    TTetheringSyncChannel channelB(&deviceB.Profile, infoA);
    const TTetheringProfileInfo strangerSeesB = stranger.Find(QStringLiteral("beta"));
    ASSERT_TRUE(stranger.Profile.Connect(strangerSeesB));
    ASSERT_TRUE(WaitFor([&] { return !stranger.Codes.isEmpty(); }));

    bool doneA = false, doneB = false;
    QString failure;
    TVxDBSynchronizer participant(
        Sync(B()), &channelB, TSynchronizeDirection::Bidirectional,
        TVxDBSynchronizer::GetLocalDeviceInfoJSON(Sync(A()), Sync(B()).GUID()), true,
        [&](const QString &, bool ADone) { doneB = doneB || ADone; }, nullptr,
        [&](const QString &AMessage) { failure = AMessage; });
    TVxDBSynchronizer initiator(
        Sync(A()), &channelA, TSynchronizeDirection::Bidirectional,
        TVxDBSynchronizer::GetLocalDeviceInfoJSON(Sync(B()), Sync(A()).GUID()), false,
        [&](const QString &, bool ADone) { doneA = doneA || ADone; }, nullptr,
        [&](const QString &AMessage) { failure = AMessage; });
    participant.Synchronize();
    // A stranger's cancel and change set are not the paired device's.
    stranger.Profile.SendString(strangerSeesB, QStringLiteral("CancelSync"), QStringLiteral("CancelSync"));
    stranger.Profile.SendString(strangerSeesB, QStringLiteral("T_Contact"), QStringLiteral("{}"));
    ASSERT_TRUE(WaitFor([&] { return deviceB.Received.size() >= 3; }));
    initiator.Synchronize();
    ASSERT_TRUE(WaitFor([&] { return (doneA && doneB) || !failure.isEmpty(); }, 60000));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(Scalar(A(), QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_GUID = ?"), {guidB}).toInt(), 1);
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_GUID = ?"), {guidA}).toInt(), 1);
    // The dialog's handler saw the engine's messages too.
    bool sawDone = false;
    for (const TTestDevice::TReceived &received : deviceA.Received)
        sawDone = sawDone || received.Hint == QStringLiteral("Done");
    EXPECT_TRUE(sawDone);
}
