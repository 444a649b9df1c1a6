/*
 * Tests UDP discovery among devices on loopback. Devices of one group find each other, while a
 * profile of another group is listed among the managers but can't be connected to. A manager that
 * stops or vanishes drops out, and malformed answers are ignored while a valid one is taken. Each
 * test builds devices on a block of free ports and polls with WaitFor.
 */
#include "tests/platform/tethering/TetheringTestSupport.h"

#include <QtNetwork/QUdpSocket>

#include <gtest/gtest.h>

TEST(TetheringDiscovery, DevicesOnLoopbackFindEachOtherAndOtherGroupsStayApart)
{
    // Four ports for three devices, so each gets a port of its own.
    const quint16 first = FreePortBlock(4);
    ASSERT_NE(first, 0);
    TTestDevice a(first, 4, QStringLiteral("{\"Name\":\"alpha\"}"));
    TTestDevice b(first, 4, QStringLiteral("{\"Name\":\"beta\"}"));
    // The fourth argument gives this device a group other than TestGroup.
    TTestDevice other(first, 4, QStringLiteral("{\"Name\":\"gamma\"}"), QStringLiteral("{another group}"));
    b.Manager.AutoConnect();
    other.Manager.AutoConnect();

    const TTetheringProfileInfo found = a.Find(QStringLiteral("{\"Name\":\"beta\"}"));
    ASSERT_FALSE(found.IsEmpty());
    EXPECT_EQ(found.ProfileIdentifier, b.Profile.Identifier());
    EXPECT_EQ(found.ManagerIdentifier, b.Manager.Identifier());
    EXPECT_EQ(found.ProfileGroup, TestGroup);
    EXPECT_NE(a.Manager.Port(), b.Manager.Port());

    // Every manager is listed, but the profile of another group is not among
    // the profiles of the group, and cannot be connected to.
    ASSERT_TRUE(WaitFor([&] { return a.Manager.RemoteProfiles().size() == 2; }));
    // Two finished rounds give the group list time to settle before it is checked.
    ASSERT_TRUE(WaitFor([&] { return a.Rounds >= 2; }));
    const TTetheringProfileInfoList ofGroup = a.Profile.RemoteProfilesOfGroup();
    ASSERT_EQ(ofGroup.size(), 1);
    EXPECT_EQ(ofGroup[0].ProfileText, QStringLiteral("{\"Name\":\"beta\"}"));
    TTetheringProfileInfo gamma;
    for (const TTetheringProfileInfo &profile : a.Manager.RemoteProfiles()) {
        if (profile.ProfileGroup != TestGroup)
            gamma = profile;
    }
    ASSERT_FALSE(gamma.IsEmpty());
    EXPECT_FALSE(a.Profile.Connect(gamma));
    // Its own profile is never listed.
    for (const TTetheringProfileInfo &profile : a.Manager.RemoteProfiles())
        EXPECT_NE(profile.ProfileIdentifier, a.Profile.Identifier());

    // A manager that stops says so, and drops out of the list.
    const QString betaManager = b.Manager.Identifier();
    // Disabling sends a shutdown that A records by the manager identifier.
    b.Manager.SetEnabled(false);
    ASSERT_TRUE(WaitFor([&] { return a.Shutdowns.contains(betaManager); }));
    EXPECT_TRUE(a.Profile.RemoteProfilesOfGroup().isEmpty());
}

TEST(TetheringDiscovery, ADeviceThatVanishesSilentlyIsDroppedAfterSomeRounds)
{
    const quint16 first = FreePortBlock(2);
    ASSERT_NE(first, 0);
    TTestDevice a(first, 2, QStringLiteral("alpha"));
    auto b = std::make_unique<TTestDevice>(first, 2, QStringLiteral("beta"));
    b->Manager.AutoConnect();
    ASSERT_FALSE(a.Find(QStringLiteral("beta")).IsEmpty());
    // Gone without a word: its datagrams stop (its sockets close at once).
    b->Manager.SetDiscoveryAddresses({});
    b.reset();
    ASSERT_TRUE(WaitFor([&] { return a.Manager.RemoteProfiles().isEmpty(); }));
}

TEST(TetheringDiscovery, MalformedDatagramsAreIgnored)
{
    const quint16 first = FreePortBlock(1);
    ASSERT_NE(first, 0);
    TTestDevice a(first, 1, QStringLiteral("alpha"));
    // A ten-minute round interval means only the datagrams injected here can fill the list.
    a.Manager.SetDiscoveryRoundInterval(600000);
    a.Manager.AutoConnect();
    QUdpSocket sender;
    // Empty, not JSON, an array, an answer missing fields, port 70000 above 65535, a profile
    // without Id, and 20,000 open braces.
    const QList<QByteArray> junk{"", "not json", "[]", "{\"Kind\":\"Answer\"}",
                                 "{\"Kind\":\"Answer\",\"Manager\":\"X\",\"Port\":70000,\"Profiles\":[]}",
                                 "{\"Kind\":\"Answer\",\"Manager\":\"X\",\"Port\":5,\"Profiles\":[{\"Text\":\"no id\"}]}",
                                 QByteArray(20000, '{')};
    for (const QByteArray &datagram : junk)
        sender.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), first);
    // The smallest valid answer: a manager, a port and one profile with Id and Group.
    sender.writeDatagram("{\"Kind\":\"Answer\",\"Manager\":\"M\",\"Port\":5,\"Profiles\":[{\"Id\":\"P\",\"Group\":\"G\"}]}",
                         QHostAddress(QHostAddress::LocalHost), first);
    ASSERT_TRUE(WaitFor([&] { return a.Manager.RemoteProfiles().size() == 1; }));
    EXPECT_EQ(a.Manager.RemoteProfiles()[0].ProfileIdentifier, QStringLiteral("P"));
    // The connection string joins the sender's address with the announced port, 5, not the
    // sender's own port.
    EXPECT_EQ(a.Manager.RemoteManagers()[0].ConnectionString, QStringLiteral("127.0.0.1:5"));
}
