/*
 * Checks that the tethering manager listens on the first port in its range that is free for both
 * TCP and UDP. The parameterized cases inject a port test that reports ports taken by offset and
 * protocol. The manager must then pick the expected offset, or throw ETetheringError and stay
 * disabled on port 0 when every port is taken. A second test holds real sockets, so the manager's
 * own check must skip them, and shows that disabling a manager frees its port for another. The
 * last test reports every port taken, so the default range is recorded.
 */
#include "tests/platform/tethering/TetheringTestSupport.h"

#include "platform/tethering/TetheringError.h"

#include <QtNetwork/QTcpServer>
#include <QtNetwork/QUdpSocket>

#include <gtest/gtest.h>

#include <set>

namespace {

struct TPortCase
{
    const char *Name;
    std::set<std::pair<int, bool>> Taken; // (offset in the range, UDP)
    int Expected;                         // offset listened on; -1: the manager cannot start
};

class TetheringPorts : public ::testing::TestWithParam<TPortCase>
{
};

} // namespace

TEST_P(TetheringPorts, TheFirstPortFreeForBothProtocolsIsTaken)
{
    const TPortCase &testCase = GetParam();
    // The range starts at first and spans four ports, matching the case offsets 0 to 3; 0 means no
    // block was found.
    const quint16 first = FreePortBlock(4);
    ASSERT_NE(first, 0);
    TTetheringManager manager;
    manager.SetPortRange(first, 4);
    std::vector<std::pair<quint16, bool>> asked;
    manager.SetPortTest([&](quint16 APort, bool AUDP) {
        asked.emplace_back(APort, AUDP);
        // True means taken. With first at 5000 in FirstTakenForTcp, the test answers true for
        // (5000, TCP), so the manager moves on to 5001.
        return testCase.Taken.count({APort - first, AUDP}) > 0;
    });
    if (testCase.Expected < 0) {
        try {
            manager.SetEnabled(true);
            FAIL() << "the manager started";
        } catch (const ETetheringError &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Error Opening Network Server"));
        }
        EXPECT_FALSE(manager.Enabled());
        EXPECT_EQ(manager.Port(), 0);
        return;
    }
    manager.SetEnabled(true);
    EXPECT_EQ(manager.Port(), first + testCase.Expected);
    EXPECT_FALSE(manager.Identifier().isEmpty());
    // Shows the injected test was actually consulted rather than the manager's own socket check.
    EXPECT_FALSE(asked.empty());
}

// In ThreeTaken, offset 0 is taken for TCP, 1 for UDP and 2 for TCP, so 3 is the first offset free
// for both protocols.
INSTANTIATE_TEST_SUITE_P(
    Cases, TetheringPorts,
    ::testing::Values(TPortCase{"NoneTaken", {}, 0},
                      TPortCase{"FirstTakenForTcp", {{0, false}}, 1},
                      TPortCase{"FirstTakenForUdp", {{0, true}}, 1},
                      TPortCase{"ThreeTaken", {{0, false}, {1, true}, {2, false}}, 3},
                      TPortCase{"AllTaken", {{0, false}, {1, false}, {2, true}, {3, true}}, -1}),
    [](const ::testing::TestParamInfo<TPortCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST(TetheringPortsInUse, PortsHeldByOtherProgramsAreSkippedWithoutAPortTest)
{
    const quint16 first = FreePortBlock(3);
    ASSERT_NE(first, 0);
    QTcpServer tcp;
    ASSERT_TRUE(tcp.listen(QHostAddress::AnyIPv4, first));
    QUdpSocket udp;
    // DontShareAddress keeps the UDP port held exclusively, so the manager's probe of it fails.
    ASSERT_TRUE(udp.bind(QHostAddress::AnyIPv4, first + 1, QAbstractSocket::DontShareAddress));

    TTetheringManager manager;
    manager.SetPortRange(first, 3);
    manager.SetEnabled(true);
    // first is taken for TCP and first + 1 for UDP, which leaves first + 2.
    EXPECT_EQ(manager.Port(), first + 2);

    // A second manager finds the whole range taken.
    TTetheringManager second;
    second.SetPortRange(first, 3);
    // The first manager now holds first + 2, so every port of the range is taken.
    EXPECT_THROW(second.SetEnabled(true), ETetheringError);

    // Disabled, the first one frees its port again.
    manager.SetEnabled(false);
    EXPECT_NO_THROW(second.SetEnabled(true));
    EXPECT_EQ(second.Port(), first + 2);
}

TEST(TetheringPortsInUse, TheRangeIs2020To2039UnlessSet)
{
    TTetheringManager manager;
    std::set<quint16> asked;
    manager.SetPortTest([&](quint16 APort, bool) {
        asked.insert(APort);
        // Every port is reported taken, so the manager tries the whole default range and then
        // throws; the set gives its size and bounds.
        return true;
    });
    EXPECT_THROW(manager.SetEnabled(true), ETetheringError);
    ASSERT_EQ(asked.size(), 20u);
    EXPECT_EQ(*asked.begin(), 2020);
    EXPECT_EQ(*asked.rbegin(), 2039);
}
