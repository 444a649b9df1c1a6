#include "tests/platform/tethering/TetheringTestSupport.h"

#include "platform/tethering/TetheringFrame.h"
#include "platform/tethering/TetheringPairing.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QtEndian>
#include <QtNetwork/QHostAddress>

#include <string>

#include <gtest/gtest.h>

namespace {

// Hostile clients connect from another address than the honest ones, which
// a hostile client's pause would keep out otherwise.
const QHostAddress StrangerAddress(QStringLiteral("127.0.0.2"));

class TetheringHostile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const quint16 first = FreePortBlock(1);
        ASSERT_NE(first, 0);
        B = std::make_unique<TTestDevice>(first, 1, QStringLiteral("beta"));
        B->Manager.SetIncomingPairingPause(0);
        B->Manager.SetEnabled(true);
    }

    std::unique_ptr<TTestDevice> B;
};

struct THostileCase
{
    const char *Name;
    std::function<void(TRawClient &, const QString &ATarget)> Act;
};

class TetheringHostileClients : public TetheringHostile, public ::testing::WithParamInterface<THostileCase>
{
};

QByteArray HelloFor(const QString &ATarget, const QByteArray &ANumber)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("Commitment"),
                                      QString::fromLatin1(TTetheringPairing::Commitment(ANumber).toHex())},
                                     {QStringLiteral("Group"), TestGroup},
                                     {QStringLiteral("Key"), QStringLiteral("{K}")},
                                     {QStringLiteral("Target"), ATarget},
                                     {QStringLiteral("Text"), QStringLiteral("raw")},
                                     {QStringLiteral("Version"), 1}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

TEST_F(TetheringHostile, AClientThatPlaysByTheRulesPairs)
{
    TRawClient client;
    ASSERT_TRUE(client.Open(B->Manager.Port()));
    ASSERT_TRUE(client.Pair(B->Profile.Identifier()));
    ASSERT_TRUE(WaitFor([&] { return B->Codes.size() == 1; }));
    // Its texts arrive, with the identifier its certificate gives it.
    client.SendFrame(TTetheringFrame::Resource,
                     TTetheringFrame::EncodeResource(TRemoteResourceType::Stream, QStringLiteral("Hi"), "there"));
    ASSERT_TRUE(WaitFor([&] { return B->Received.size() == 1; }));
    EXPECT_EQ(B->Received[0].Sender,
              TTetheringPairing::ProfileIdentifier(client.Identity.CertificateDer(), QStringLiteral("{00000000-0000-0000-0000-000000000001}")));
}

TEST_P(TetheringHostileClients, TheConnectionIsClosedAndNothingIsDelivered)
{
    TRawClient client;
    client.LocalAddress = StrangerAddress;
    ASSERT_TRUE(client.Open(B->Manager.Port()));
    GetParam().Act(client, B->Profile.Identifier());
    EXPECT_TRUE(client.WaitClosed());
    Pump(100);
    EXPECT_TRUE(B->Received.isEmpty());
    const std::string name = GetParam().Name;
    if (name != "ResourceNotUtf8" && name != "HintLongerThanTheFrame") {
        EXPECT_TRUE(B->Codes.isEmpty());
    }
    // The device still accepts an honest client afterwards.
    TRawClient honest;
    ASSERT_TRUE(honest.Open(B->Manager.Port()));
    EXPECT_TRUE(honest.Pair(B->Profile.Identifier()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TetheringHostileClients,
    ::testing::Values(
        THostileCase{"RevealedNumberMissesItsHash",
                     [](TRawClient &AClient, const QString &ATarget) {
                         EXPECT_FALSE(AClient.Pair(ATarget, TTetheringPairing::NewNumber()));
                     }},
        THostileCase{"RevealBeforeHello",
                     [](TRawClient &AClient, const QString &) {
                         AClient.SendFrame(TTetheringFrame::Reveal, "{}");
                     }},
        THostileCase{"ResourceBeforePairing",
                     [](TRawClient &AClient, const QString &) {
                         AClient.SendFrame(TTetheringFrame::Resource,
                                           TTetheringFrame::EncodeResource(TRemoteResourceType::Data,
                                                                           QStringLiteral("RequestSync"), "{}"));
                     }},
        THostileCase{"UnknownProfile",
                     [](TRawClient &AClient, const QString &) {
                         AClient.SendFrame(TTetheringFrame::Hello, HelloFor(QStringLiteral("{nobody}"), AClient.Number));
                     }},
        THostileCase{"HelloNotJson",
                     [](TRawClient &AClient, const QString &) { AClient.SendFrame(TTetheringFrame::Hello, "{{{"); }},
        THostileCase{"ShortCommitment",
                     [](TRawClient &AClient, const QString &ATarget) {
                         QJsonObject hello = QJsonDocument::fromJson(HelloFor(ATarget, AClient.Number)).object();
                         hello[QStringLiteral("Commitment")] = QStringLiteral("abcd");
                         AClient.SendFrame(TTetheringFrame::Hello, QJsonDocument(hello).toJson());
                     }},
        THostileCase{"FrameOverTheUnpairedLimit",
                     [](TRawClient &AClient, const QString &) {
                         char header[4];
                         qToBigEndian<quint32>(TTetheringFrame::MaxUnpairedLength + 1, header);
                         AClient.SendRaw(QByteArray(header, 4) + QByteArray(1000, 'x'));
                     }},
        THostileCase{"EmptyFrame",
                     [](TRawClient &AClient, const QString &) { AClient.SendRaw(QByteArray(4, '\0')); }},
        THostileCase{"ResourceNotUtf8",
                     [](TRawClient &AClient, const QString &ATarget) {
                         ASSERT_TRUE(AClient.Pair(ATarget));
                         AClient.SendFrame(TTetheringFrame::Resource,
                                           TTetheringFrame::EncodeResource(TRemoteResourceType::Stream,
                                                                           QStringLiteral("T_Contact"),
                                                                           QByteArray("\xc3\x28", 2)));
                     }},
        THostileCase{"HintLongerThanTheFrame",
                     [](TRawClient &AClient, const QString &ATarget) {
                         ASSERT_TRUE(AClient.Pair(ATarget));
                         QByteArray body = TTetheringFrame::EncodeResource(TRemoteResourceType::Stream,
                                                                           QStringLiteral("Hint"), "x");
                         qToBigEndian<quint32>(1000, body.data() + 1);
                         AClient.SendFrame(TTetheringFrame::Resource, body);
                     }}),
    [](const ::testing::TestParamInfo<THostileCase> &AInfo) { return std::string(AInfo.param.Name); });

// One device at a time may wait here for the user's answer, from its
// connection to the user's agreement (its admission), whatever it sends
// meanwhile; the others are refused at once. One that leaves without a
// request holds the next off for the pause.
TEST_F(TetheringHostile, OneIncomingConnectionWaitsForAnAnswerAtATime)
{
    B->Manager.SetIncomingPairingPause(3000);
    TRawClient first;
    ASSERT_TRUE(first.Open(B->Manager.Port()));
    ASSERT_TRUE(first.Pair(B->Profile.Identifier()));

    TRawClient second;
    EXPECT_FALSE(second.Open(B->Manager.Port()) && second.Pair(B->Profile.Identifier()));
    // Its request does not free the place: the answer is still to come.
    first.SendResource(QStringLiteral("RequestSync"), "{}");
    ASSERT_TRUE(WaitFor([&] { return B->Received.size() == 1; }));
    TRawClient third;
    EXPECT_FALSE(third.Open(B->Manager.Port()) && third.Pair(B->Profile.Identifier()));

    // The user agreed: the place is free again.
    ASSERT_TRUE(B->Profile.Admit(first.ProfileIdentifier()));
    TRawClient fourth;
    ASSERT_TRUE(fourth.Open(B->Manager.Port()));
    ASSERT_TRUE(fourth.Pair(B->Profile.Identifier()));

    // The fourth leaves without a request: the next must wait for the pause.
    fourth.Socket->abort();
    ASSERT_TRUE(WaitFor([&] { return B->Disconnects == 1; }));
    TRawClient fifth;
    EXPECT_FALSE(fifth.Open(B->Manager.Port()) && fifth.Pair(B->Profile.Identifier()));
    bool admitted = false;
    ASSERT_TRUE(WaitFor([&] {
        TRawClient later;
        admitted = later.Open(B->Manager.Port()) && later.Pair(B->Profile.Identifier());
        if (!admitted)
            Pump(300);
        return admitted;
    }));
    // Outgoing connections and the admitted one were never affected.
    EXPECT_TRUE(first.IsOpen());
}

// A device that pairs and then only keeps the connection alive, never making
// its request, is dropped at the request deadline, which its keep-alives do
// not move; then another device gets in. One that made its request in time
// stays.
TEST_F(TetheringHostile, AConnectionWithoutRequestEndsAtItsDeadlineDespiteKeepAlives)
{
    B->Manager.SetRequestTimeout(1500);
    const auto keepAlive = [](TRawClient &AClient, int AMilliseconds) {
        QDeadlineTimer deadline(AMilliseconds);
        while (AClient.IsOpen() && !deadline.hasExpired()) {
            AClient.SendFrame(TTetheringFrame::KeepAlive, {});
            Pump(100);
            AClient.Socket->readAll();
        }
    };
    TRawClient silent;
    silent.LocalAddress = StrangerAddress;
    ASSERT_TRUE(silent.Open(B->Manager.Port()));
    ASSERT_TRUE(silent.Pair(B->Profile.Identifier()));
    ASSERT_TRUE(WaitFor([&] { return B->Codes.size() == 1; }));
    keepAlive(silent, 30000);
    EXPECT_FALSE(silent.IsOpen());
    EXPECT_TRUE(B->Received.isEmpty());

    TRawClient asking;
    ASSERT_TRUE(asking.Open(B->Manager.Port()));
    ASSERT_TRUE(asking.Pair(B->Profile.Identifier()));
    asking.SendResource(QStringLiteral("RequestSync"), "{}");
    keepAlive(asking, 3000);
    EXPECT_TRUE(asking.IsOpen());
    EXPECT_EQ(B->Received.size(), 1);
}

// Until the user agrees, a frame longer than the short limit ends the
// connection at its header, before the request or after it; once agreed,
// a frame as long as a change set arrives whole, and a longer one ends it.
TEST_F(TetheringHostile, FramesStayShortUntilTheUserAgrees)
{
    const auto header = [](qint64 ALength) {
        char bytes[4];
        qToBigEndian<quint32>(static_cast<quint32>(ALength), bytes);
        return QByteArray(bytes, 4) + char(TTetheringFrame::Resource);
    };
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "after the request" : "before the request");
        TRawClient client;
        if (!asked)
            client.LocalAddress = StrangerAddress;
        ASSERT_TRUE(client.Open(B->Manager.Port()));
        ASSERT_TRUE(client.Pair(B->Profile.Identifier()));
        if (asked) {
            client.SendResource(QStringLiteral("RequestSync"), "{}");
            ASSERT_TRUE(WaitFor([&] { return B->Received.size() == 1; }));
        }
        client.SendRaw(header(TTetheringFrame::MaxUnpairedLength + 1) + QByteArray(1000, 'x'));
        EXPECT_TRUE(client.WaitClosed());
    }

    TRawClient agreed;
    ASSERT_TRUE(agreed.Open(B->Manager.Port()));
    ASSERT_TRUE(agreed.Pair(B->Profile.Identifier()));
    agreed.SendResource(QStringLiteral("RequestSync"), "{}");
    ASSERT_TRUE(WaitFor([&] { return B->Received.size() == 2; }));
    ASSERT_TRUE(B->Profile.Admit(agreed.ProfileIdentifier()));
    const QByteArray big(3 * 1024 * 1024, 'b');
    agreed.SendResource(QStringLiteral("T_Contact"), big);
    ASSERT_TRUE(WaitFor([&] { return B->Received.size() == 3; }));
    EXPECT_EQ(B->Received.last().Text.size(), big.size());
    agreed.SendRaw(header(TTetheringFrame::MaxAdmittedLength + 1));
    EXPECT_TRUE(agreed.WaitClosed());
}

TEST_F(TetheringHostile, AClientThatTricklesBytesInsteadOfPairingIsDropped)
{
    B->Manager.SetSilenceTimeout(500);
    TRawClient client;
    ASSERT_TRUE(client.Open(B->Manager.Port()));
    // The header of a long frame, then its body a byte at a time, each well
    // within the silence time.
    char header[4];
    qToBigEndian<quint32>(60000, header);
    client.SendRaw(QByteArray(header, 4));
    const bool closed = WaitFor([&] {
        if (!client.IsOpen())
            return true;
        client.SendRaw(QByteArray(1, 'x'));
        Pump(100);
        return !client.IsOpen();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(B->Codes.isEmpty());
}

TEST_F(TetheringHostile, OnlyTls13WithAP256KeyIsSpoken)
{
    // Each from an address of its own, so that the first one's pause does
    // not refuse the second before its handshake.
    struct TCase
    {
        const char *Curve;
        QSsl::SslProtocol Protocol;
        const char *From;
    };
    for (const TCase &testCase :
         {TCase{"P-384", QSsl::TlsV1_3OrLater, "127.0.0.3"}, TCase{"P-256", QSsl::TlsV1_2, "127.0.0.4"}}) {
        SCOPED_TRACE(testCase.Curve);
        TRawClient client(testCase.Curve, testCase.Protocol);
        client.LocalAddress = QHostAddress(QString::fromLatin1(testCase.From));
        const bool opened = client.Open(B->Manager.Port());
        // Either the handshake fails or the device hangs up right after it.
        if (opened) {
            EXPECT_FALSE(client.Pair(B->Profile.Identifier()));
            EXPECT_TRUE(client.WaitClosed());
        }
    }
    EXPECT_TRUE(B->Codes.isEmpty());
    EXPECT_TRUE(TTetheringIdentity::HasP256Key(TTetheringIdentity().Certificate()));
    EXPECT_FALSE(TTetheringIdentity::HasP256Key(TTetheringIdentity("P-384").Certificate()));
    EXPECT_FALSE(TTetheringIdentity::HasP256Key(QSslCertificate()));
}
