// The Synchronize window driven by clicks: the device list, the pairing
// code, the request / agree / reject handshake between two windows over
// loopback, cancelling during an exchange, and which senders are heard.
#include "tests/platform/tethering/TetheringTestSupport.h"
#include "tests/services/sync/TwoFilesFixture.h"

#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/tethering/TetheringAppProfile.h"
#include "platform/tethering/TetheringManager.h"
#include "services/ServicesLayer.h"
#include "services/sync/SyncPasswordProof.h"
#include "services/syncform/SynchronizeForm.h"
#include "platform/tethering/TetheringFrame.h"
#include "platform/tethering/TetheringIncomingPauses.h"
#include "shell/ConnectedServices.h"
#include "shell/Service.h"
#include "tests/support/ResidentMemory.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QJsonDocument>
#include <QtCore/QList>
#include <QtCore/QTimer>
#include <QtCore/QtEndian>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace SynchronizeFormTest {

QString S(const char *AText)
{
    return QString::fromUtf8(AText);
}

// The identifier text a device shows during discovery.
QString DeviceText(const QString &AName, int APlatform = 0)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{S("Name"), AName},
                                                       {S("GUID"), QUuid::createUuid().toString().toUpper()},
                                                       {S("Platform"), QString::number(APlatform)},
                                                       {S("OS"), APlatform == 3 ? S("Android") : S("Linux")}})
                                 .toJson(QJsonDocument::Compact));
}

class SynchronizeFormTestBase : public TwoFilesFixture
{
protected:
    // The password of file B (file A's is "alpha").
    virtual QString PasswordOfB() const { return S("alpha"); }

    void SetUp() override
    {
        // The pauses last for the program's run: each test starts without.
        TSynchronizeForm::IncomingPauses()->Clear();
        OpenFiles(S("alpha"), PasswordOfB());
        FFirstPort = FreePortBlock(4);
        ASSERT_NE(FFirstPort, 0);
        const quint16 first = FFirstPort;
        TSynchronizeForm::SetTransportSetup([first](TTetheringManager &AManager) {
            AManager.SetPortRange(first, 4);
            AManager.SetDiscoveryAddresses({QHostAddress(QHostAddress::LocalHost)});
            AManager.SetDiscoveryRoundInterval(150);
        });
    }
    void TearDown() override
    {
        FForms.clear();
        Pump(50);
        TSynchronizeForm::IncomingPauses()->Clear();
        TSynchronizeForm::SetTransportSetup({});
        TwoFilesFixture::TearDown();
    }

    // A window over a file, shown (which starts its discovery).
    TSynchronizeForm *NewForm(TVxDBFileBase &AFile)
    {
        FForms.emplace_back(CreateForm<TSynchronizeForm>(nullptr, nullptr, Sync(AFile)));
        TSynchronizeForm *form = FForms.back().get();
        form->show();
        EXPECT_TRUE(WaitFor([form] { return form->Connecting(); }));
        return form;
    }
    static QPushButton *Btn(TSynchronizeForm *AForm, int AIndex)
    {
        return AForm->findChild<QPushButton *>(AIndex == 1 ? S("btn1") : S("btn2"));
    }
    static QLabel *Help(TSynchronizeForm *AForm) { return AForm->findChild<QLabel *>(S("lblHelp")); }
    static bool Lists(TSynchronizeForm *AForm, TSynchronizeForm *AOther)
    {
        const QString id = AOther->AppProfile()->Identifier();
        for (const TTetheringProfileInfo &profile : AForm->RemoteProfiles())
            if (profile.ProfileIdentifier == id)
                return true;
        return false;
    }
    static void Grab(QWidget *AForm, const char *AName)
    {
        const QByteArray target = qgetenv("QAB_GRAB_DIR");
        if (!target.isEmpty())
            AForm->grab().save(QString::fromLocal8Bit(target) + u'/' + S(AName));
    }

    // A asks B by clicks up to B's question; both show the same code.
    void AskUpToQuestion(TSynchronizeForm *AAsker, TSynchronizeForm *AAsked)
    {
        ASSERT_TRUE(WaitFor([&] { return Lists(AAsker, AAsked); }));
        ASSERT_TRUE(AAsker->SelectProfile(AAsked->AppProfile()->Identifier()));
        ASSERT_TRUE(Btn(AAsker, 1)->isEnabled());
        Btn(AAsker, 1)->click();  // Sync Now
        ASSERT_EQ(AAsker->SyncStatus(), TSynchronizeForm::ssRequesting);
        ASSERT_TRUE(WaitFor([&] { return !AAsker->PairingCode().isEmpty(); }));
        EXPECT_EQ(Btn(AAsker, 1)->text(), S("Yes")) << AAsker->StatusText().toStdString() << " state " << AAsker->SyncStatus();
        EXPECT_TRUE(AAsker->StatusText().contains(AAsker->PairingCode()));
        // The asked side shows the code while it waits.
        ASSERT_TRUE(WaitFor([&] { return AAsked->StatusText().contains(AAsker->PairingCode()); }));
        Btn(AAsker, 1)->click();  // Yes: the request goes out
        EXPECT_TRUE(AAsker->RequestSent());
        ASSERT_TRUE(WaitFor([&] { return AAsked->SyncStatus() == TSynchronizeForm::ssAsked; }));
        EXPECT_EQ(AAsked->StatusText(),
                  Format(TVxRSStore::Sole()->QueryAgreeSyncFmt(), {TVxDBSynchronizer::GetDeviceName()}) + u'\n' +
                      Format(TVxRSStore::Sole()->SyncPairingCodeFmt(), {AAsker->PairingCode()}));
        EXPECT_EQ(AAsked->PairingCode(), AAsker->PairingCode());
        EXPECT_EQ(Btn(AAsked, 1)->text(), S("Yes"));
        EXPECT_EQ(Btn(AAsked, 2)->text(), S("No"));
    }

    quint16 FFirstPort = 0;
    std::vector<std::unique_ptr<TSynchronizeForm>> FForms;
};

using SyncFormDeviceListTest = SynchronizeFormTestBase;

// Alone, or with a device of another group only: the help text, "Searching
// Device..." and no Sync Now.
TEST_F(SyncFormDeviceListTest, WithoutDevicesTheHelpAndSearchingShow)
{
    TTestDevice otherGroup(FFirstPort, 4, DeviceText(S("elsewhere")), S("{00000000-0000-0000-0000-000000000001}"));
    otherGroup.Manager.AutoConnect();
    TSynchronizeForm *form = NewForm(A());
    // The window hears of the other device, yet never lists it.
    ASSERT_TRUE(WaitFor([&] { return !form->Manager()->RemoteProfiles().isEmpty(); }));
    Pump(600);
    EXPECT_TRUE(form->RemoteProfiles().isEmpty());
    EXPECT_TRUE(Help(form)->isVisible());
    EXPECT_TRUE(Help(form)->text().contains(S("is able to sync data")));
    EXPECT_FALSE(Help(form)->text().contains(S("%s")));
    EXPECT_EQ(form->StatusText(), S("Searching Device..."));
    Grab(form, "synchronize-searching.png");
    EXPECT_FALSE(form->findChild<QTreeView *>(S("lvManagers"))->isVisible());
    EXPECT_EQ(Btn(form, 1)->text(), S("Sync Now"));
    EXPECT_FALSE(Btn(form, 1)->isEnabled());
    // Cancel closes the idle window.
    Btn(form, 2)->click();
    EXPECT_FALSE(form->isVisible());
}

// Rounds of discovery keep the chosen device chosen; when it leaves, the
// first row is chosen.
TEST_F(SyncFormDeviceListTest, RediscoveryKeepsTheSelection)
{
    TTestDevice desktop(FFirstPort, 4, DeviceText(S("desktop-one")));
    auto phone = std::make_unique<TTestDevice>(FFirstPort, 4, DeviceText(S("phone-two"), 3));
    desktop.Manager.AutoConnect();
    phone->Manager.AutoConnect();
    TSynchronizeForm *form = NewForm(A());
    ASSERT_TRUE(WaitFor([&] { return form->RemoteProfiles().size() == 2; }));
    EXPECT_FALSE(Help(form)->isVisible());
    EXPECT_TRUE(form->StatusText().isEmpty());
    EXPECT_TRUE(Btn(form, 1)->isEnabled());
    const QString phoneID = phone->Profile.Identifier();
    ASSERT_TRUE(form->SelectProfile(phoneID));
    Grab(form, "synchronize-two-devices.png");
    Pump(800);  // several rounds
    ASSERT_EQ(form->RemoteProfiles().size(), 2);
    EXPECT_EQ(form->SelectedProfileID(), phoneID);

    phone.reset();
    ASSERT_TRUE(WaitFor([&] { return form->RemoteProfiles().size() == 1; }));
    EXPECT_EQ(form->SelectedProfileID(), desktop.Profile.Identifier());
}

// Two windows on two files, driven by clicks.
using SyncFormHandshakeTest = SynchronizeFormTestBase;

// "No" on the asked side brings both back to the list; nothing changes.
TEST_F(SyncFormHandshakeTest, NoOnTheAskedSideLeavesBothFilesAlone)
{
    AddContact(A(), NewGUID(), S("Only in A"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    const QByteArray digestA = Digest(A()), digestB = Digest(B());
    TSynchronizeForm *asker = NewForm(A());
    TSynchronizeForm *asked = NewForm(B());
    AskUpToQuestion(asker, asked);
    // Each side keeps the verifier of its connection for the handshake...
    EXPECT_TRUE(asker->HoldsProofKey());
    EXPECT_TRUE(asked->HoldsProofKey());
    Btn(asked, 2)->click();  // No
    EXPECT_EQ(asked->SyncStatus(), TSynchronizeForm::ssIdle);
    ASSERT_TRUE(WaitFor([&] { return asker->SyncStatus() == TSynchronizeForm::ssIdle; }));
    // ... and no longer.
    EXPECT_FALSE(asker->HoldsProofKey());
    EXPECT_FALSE(asked->HoldsProofKey());
    EXPECT_TRUE(asker->StatusText().startsWith(TVxRSStore::Sole()->SyncRejectedByRemote()));
    EXPECT_EQ(Btn(asker, 1)->text(), S("Sync Now"));
    EXPECT_EQ(Digest(A()), digestA);
    EXPECT_EQ(Digest(B()), digestB);
}

// Cancel or the close box while the rows travel, on either side: both
// windows go back to the list with a message, both files stay as they were,
// and the next exchange completes.
TEST_F(SyncFormHandshakeTest, CancelDuringAnExchangeLeavesBothFilesAlone)
{
    struct TCase
    {
        const char *Name;
        bool OnAsker;     // else on the asked side
        bool CloseBox;    // else the Cancel button
    };
    const TCase cases[] = {
        {"Cancel on the asking side", true, false},
        {"close box on the asked side", false, true},
    };
    QList<QString> guidsA, guidsB;
    for (int i = 0; i < 40; ++i) {
        guidsA.append(NewGUID());
        AddContact(A(), guidsA.last(), S("A %1").arg(i), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
        guidsB.append(NewGUID());
        AddContact(B(), guidsB.last(), S("B %1").arg(i), {DefaultFolder(B(), 1)}, Time(2026, 3, 1));
    }
    const QByteArray digestA = Digest(A()), digestB = Digest(B());
    TSynchronizeForm *asker = NewForm(A());
    TSynchronizeForm *asked = NewForm(B());
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        AskUpToQuestion(asker, asked);
        // Cancel as soon as the asking side has written rows of the other's
        // contacts into its open transaction: from inside the exchange.
        bool cancelled = false;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (cancelled || asker->SyncStatus() != TSynchronizeForm::ssInitiator)
                return;
            if (Scalar(A(), S("SELECT COUNT(*) FROM T_Contact WHERE C_GUID = ?"), {guidsB.first()}).toInt() == 0)
                return;
            cancelled = true;
            TSynchronizeForm *side = c.OnAsker ? asker : asked;
            if (c.CloseBox)
                side->close();
            else
                Btn(side, 2)->click();
        });
        poll.start();
        Btn(asked, 1)->click();  // Yes
        ASSERT_TRUE(WaitFor([&] {
            return cancelled && asker->SyncStatus() == TSynchronizeForm::ssIdle &&
                   asked->SyncStatus() == TSynchronizeForm::ssIdle;
        }, 60000));
        poll.stop();
        Pump(100);
        EXPECT_TRUE(asker->isVisible());
        EXPECT_TRUE(asked->isVisible());
        TSynchronizeForm *cancelling = c.OnAsker ? asker : asked;
        TSynchronizeForm *told = c.OnAsker ? asked : asker;
        EXPECT_TRUE(cancelling->StatusText().startsWith(TVxRSStore::Sole()->SyncCancelled()));
        EXPECT_TRUE(told->StatusText().startsWith(TVxRSStore::Sole()->SyncCancelledByRemote()));
        EXPECT_EQ(Digest(A()), digestA);
        EXPECT_EQ(Digest(B()), digestB);
    }

    // And then the whole exchange.
    AskUpToQuestion(asker, asked);
    Btn(asked, 1)->click();
    ASSERT_TRUE(WaitFor([&] {
        return asker->SyncStatus() == TSynchronizeForm::ssDone && asked->SyncStatus() == TSynchronizeForm::ssDone;
    }, 60000));
    EXPECT_EQ(Scalar(A(), S("SELECT COUNT(*) FROM T_Contact")).toInt(), 80);
    EXPECT_EQ(Scalar(B(), S("SELECT COUNT(*) FROM T_Contact")).toInt(), 80);
}

// File > Synchronize: the window shows modally, both sides
// end with "Synchronization is completed." and Execute says so.
class TDrivingPresenter : public IkwDialogPresenter
{
public:
    std::function<void(QDialog *)> Drive;
    int Exec(QDialog *ADialog) override
    {
        ADialog->show();
        Drive(ADialog);
        return ADialog->result();
    }
};

TEST_F(SyncFormHandshakeTest, ACompletedExchangeEndsExecuteWithTrue)
{
    const QString guidA = NewGUID(), guidB = NewGUID();
    AddContact(A(), guidA, S("From A"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    AddContact(B(), guidB, S("From B"), {DefaultFolder(B(), 1)}, Time(2026, 3, 1));
    TSynchronizeForm *asked = NewForm(B());
    TDrivingPresenter presenter;
    presenter.Drive = [&](QDialog *ADialog) {
        auto *asker = qobject_cast<TSynchronizeForm *>(ADialog);
        ASSERT_NE(asker, nullptr);
        ASSERT_TRUE(WaitFor([&] { return asker->Connecting(); }));
        AskUpToQuestion(asker, asked);
        EXPECT_EQ(asker->SyncStatus(), TSynchronizeForm::ssRequesting);
        Grab(asker, "synchronize-waiting.png");
        Btn(asked, 1)->click();  // Yes
        ASSERT_TRUE(WaitFor([&] { return asker->SyncStatus() == TSynchronizeForm::ssDone; }, 60000));
        ASSERT_TRUE(WaitFor([&] { return asked->SyncStatus() == TSynchronizeForm::ssDone; }, 60000));
        EXPECT_FALSE(asker->HoldsProofKey());
        EXPECT_FALSE(asked->HoldsProofKey());
        EXPECT_EQ(asker->StatusText(), S("Synchronization is completed."));
        EXPECT_EQ(asked->StatusText(), S("Synchronization is completed."));
        EXPECT_FALSE(Btn(asker, 1)->isVisible());
        EXPECT_EQ(Btn(asker, 2)->text(), S("Close"));
        Btn(asker, 2)->click();
    };
    // As File > Synchronize reaches it.
    RegisterServicesLayer();
    ISynchronizeForm *service = TService<ISynchronizeForm>::Get();
    ASSERT_NE(service, nullptr);
    TkwDialogPresenter::Install(&presenter);
    const bool done = service->Execute(nullptr, nullptr);
    TkwDialogPresenter::Install(nullptr);
    UnregisterServicesLayer();
    EXPECT_EQ(TService<ISynchronizeForm>::Get(), nullptr);
    EXPECT_TRUE(done);
    EXPECT_EQ(Scalar(A(), S("SELECT COUNT(*) FROM T_Contact WHERE C_GUID = ?"), {guidB}).toInt(), 1);
    EXPECT_EQ(Scalar(B(), S("SELECT COUNT(*) FROM T_Contact WHERE C_GUID = ?"), {guidA}).toInt(), 1);
    EXPECT_EQ(Scalar(B(), S("SELECT COUNT(*) FROM T_SyncInfo")).toInt(), 2);
}

// A window that shows the end of an exchange refuses a new request by
// itself: the asking window says the other device is not ready, not that
// it declined. The refusal stays a "RejectSync", which a device that does
// not know why takes as the plain refusal.
TEST_F(SyncFormHandshakeTest, AWindowThatShowsTheEndSaysItIsNotReady)
{
    TSynchronizeForm *asker = NewForm(A());
    TSynchronizeForm *asked = NewForm(B());
    AskUpToQuestion(asker, asked);
    Btn(asked, 1)->click();  // Yes
    ASSERT_TRUE(WaitFor([&] {
        return asker->SyncStatus() == TSynchronizeForm::ssDone && asked->SyncStatus() == TSynchronizeForm::ssDone;
    }, 60000));
    Btn(asker, 2)->click();  // Close
    FForms.erase(FForms.begin());

    // The asking side opens the window again and asks again.
    TSynchronizeForm *again = NewForm(A());
    ASSERT_TRUE(WaitFor([&] { return Lists(again, asked); }));
    ASSERT_TRUE(again->SelectProfile(asked->AppProfile()->Identifier()));
    Btn(again, 1)->click();  // Sync Now
    ASSERT_TRUE(WaitFor([&] { return !again->PairingCode().isEmpty(); }));
    Btn(again, 1)->click();  // Yes
    ASSERT_TRUE(WaitFor([&] { return again->SyncStatus() == TSynchronizeForm::ssIdle; }));
    EXPECT_TRUE(again->StatusText().startsWith(TVxRSStore::Sole()->SyncRemoteNotReady()))
        << again->StatusText().toStdString();
    Grab(again, "synchronize-not-ready.png");
    EXPECT_EQ(asked->SyncStatus(), TSynchronizeForm::ssDone);
    EXPECT_EQ(asked->StatusText(), S("Synchronization is completed."));
}

// Who may answer: "AgreeSync" only from the device asked and only after our
// request; "RejectSync" and "CancelSync" only from the paired device.
// Everything else leaves the window where it is.
using SyncFormSenderTest = SynchronizeFormTestBase;
using SyncFormHostileTest = SynchronizeFormTestBase;

TEST_F(SyncFormSenderTest, OnlyThePairedDeviceIsHeard)
{
    const QString agreeText = TVxDBSynchronizer::GetJSONAsString(
        TVxDBSynchronizer::GetLocalDeviceInfoJSON(Sync(B()), Sync(A()).GUID()));
    TTestDevice paired(FFirstPort, 4, DeviceText(S("paired")));
    TTestDevice stranger(FFirstPort, 4, DeviceText(S("stranger")));
    paired.Manager.AutoConnect();
    TSynchronizeForm *form = NewForm(A());
    ASSERT_TRUE(WaitFor([&] { return form->RemoteProfiles().size() >= 1; }));
    ASSERT_TRUE(form->SelectProfile(paired.Profile.Identifier()));
    Btn(form, 1)->click();  // Sync Now
    ASSERT_TRUE(WaitFor([&] { return !form->PairingCode().isEmpty() && !paired.Connected.isEmpty(); }));
    EXPECT_EQ(paired.Codes.first(), form->PairingCode());
    Grab(form, "synchronize-code.png");
    const TTetheringProfileInfo formSeenByPaired = paired.Connected.first();

    // Before our request even the paired device cannot agree.
    paired.Profile.SendString(formSeenByPaired, S("AgreeSync"), agreeText);
    Pump(300);
    EXPECT_EQ(form->SyncStatus(), TSynchronizeForm::ssRequesting);
    EXPECT_FALSE(form->RequestSent());

    Btn(form, 1)->click();  // Yes
    ASSERT_TRUE(WaitFor([&] { return !paired.Received.isEmpty(); }));
    EXPECT_EQ(paired.Received.first().Hint, S("RequestSync"));
    // The request proves the file's password for this connection and this
    // message only, and carries nothing else of it.
    const QJsonObject request = QJsonDocument::fromJson(paired.Received.first().Text.toUtf8()).object();
    const QByteArray binding = paired.Profile.ChannelBinding(formSeenByPaired.ProfileIdentifier);
    EXPECT_FALSE(request.value(S("Identifier")).toObject().contains(S("Id")));
    EXPECT_FALSE(paired.Received.first().Text.contains(S("alpha")));
    EXPECT_TRUE(TSyncPasswordProof::Holds(request, S("alpha"), binding, S("RequestSync")));
    EXPECT_FALSE(TSyncPasswordProof::Holds(request, S("alpha"), binding, S("AgreeSync")));
    EXPECT_FALSE(TSyncPasswordProof::Holds(request, S("beta"), binding, S("RequestSync")));
    EXPECT_FALSE(TSyncPasswordProof::Holds(request, S("alpha"), QByteArray(32, 'b'), S("RequestSync")));
    EXPECT_FALSE(QJsonDocument::fromJson(form->AppProfile()->Text().toUtf8()).object().contains(S("Proof")));

    // A stranger connects and answers in the paired device's place.
    const TTetheringProfileInfo formSeenByStranger = stranger.Find(form->AppProfile()->Text());
    ASSERT_FALSE(formSeenByStranger.IsEmpty());
    ASSERT_TRUE(stranger.Profile.Connect(formSeenByStranger));
    ASSERT_TRUE(WaitFor([&] { return !stranger.Codes.isEmpty(); }));
    for (const char *hint : {"AgreeSync", "CancelSync", "RejectSync"}) {
        SCOPED_TRACE(hint);
        stranger.Profile.SendString(formSeenByStranger, S(hint), S(hint) == S("AgreeSync") ? agreeText : S(hint));
        Pump(300);
        EXPECT_EQ(form->SyncStatus(), TSynchronizeForm::ssRequesting);
        EXPECT_EQ(form->PairedRemoteProfileID(), paired.Profile.Identifier());
    }
    // A request from the stranger meanwhile is refused.
    stranger.Profile.SendString(formSeenByStranger, S("RequestSync"), agreeText);
    ASSERT_TRUE(WaitFor([&] { return !stranger.Received.isEmpty(); }));
    EXPECT_EQ(stranger.Received.first().Hint, S("RejectSync"));
    EXPECT_EQ(form->SyncStatus(), TSynchronizeForm::ssRequesting);

    // The paired device's own cancel is heard.
    paired.Profile.SendString(formSeenByPaired, S("CancelSync"), S("CancelSync"));
    ASSERT_TRUE(WaitFor([&] { return form->SyncStatus() == TSynchronizeForm::ssIdle; }));
    EXPECT_TRUE(form->StatusText().startsWith(TVxRSStore::Sole()->SyncCancelledByRemote()));
}

// The asked side in its question hears only the device that asked.
TEST_F(SyncFormSenderTest, TheQuestionEndsOnlyByTheAskingDevice)
{
    TTestDevice asker(FFirstPort, 4, DeviceText(S("asker")));
    TTestDevice stranger(FFirstPort, 4, DeviceText(S("stranger")));
    TSynchronizeForm *form = NewForm(B());
    const TTetheringProfileInfo formInfo = asker.Find(form->AppProfile()->Text());
    ASSERT_FALSE(formInfo.IsEmpty());
    ASSERT_TRUE(asker.Profile.Connect(formInfo));
    ASSERT_TRUE(WaitFor([&] { return !asker.Codes.isEmpty(); }));
    asker.Profile.SendString(formInfo, S("RequestSync"),
                             HandshakeText(A(), Sync(B()).GUID(), asker.Profile.ChannelBinding(formInfo.ProfileIdentifier),
                                           S("RequestSync")));
    ASSERT_TRUE(WaitFor([&] { return form->SyncStatus() == TSynchronizeForm::ssAsked; }));
    EXPECT_EQ(form->PairingCode(), asker.Codes.first());
    Grab(form, "synchronize-question.png");

    // While the question waits, another device cannot even connect.
    const TTetheringProfileInfo strangerSees = stranger.Find(form->AppProfile()->Text());
    ASSERT_TRUE(stranger.Profile.Connect(strangerSees));
    ASSERT_TRUE(WaitFor([&] { return !stranger.Failures.isEmpty(); }));
    EXPECT_TRUE(stranger.Codes.isEmpty());
    EXPECT_EQ(form->SyncStatus(), TSynchronizeForm::ssAsked);

    // The asking device goes away: back to the list with a message.
    asker.Profile.Disconnect(asker.Connected.first());
    ASSERT_TRUE(WaitFor([&] { return form->SyncStatus() == TSynchronizeForm::ssIdle; }));
    EXPECT_TRUE(form->StatusText().startsWith(TVxRSStore::Sole()->SyncConnectionLost()));
}


// Changes the asked side cannot take end the exchange: back to the list
// with a message, the file as it was, and the other device told.
TEST_F(SyncFormSenderTest, ARefusedChangeSetEndsTheExchange)
{
    AddContact(B(), NewGUID(), S("Kept in B"), {DefaultFolder(B(), 1)}, Time(2026, 3, 1));
    const QByteArray digestB = Digest(B());
    TTestDevice asker(FFirstPort, 4, DeviceText(S("asker")));
    TSynchronizeForm *form = NewForm(B());
    const TTetheringProfileInfo formInfo = asker.Find(form->AppProfile()->Text());
    ASSERT_TRUE(asker.Profile.Connect(formInfo));
    ASSERT_TRUE(WaitFor([&] { return !asker.Codes.isEmpty(); }));
    asker.Profile.SendString(formInfo, S("RequestSync"),
                             HandshakeText(A(), Sync(B()).GUID(), asker.Profile.ChannelBinding(formInfo.ProfileIdentifier),
                                           S("RequestSync")));
    ASSERT_TRUE(WaitFor([&] { return form->SyncStatus() == TSynchronizeForm::ssAsked; }));
    Btn(form, 1)->click();  // Yes
    EXPECT_EQ(form->SyncStatus(), TSynchronizeForm::ssParticipant);
    ASSERT_TRUE(WaitFor([&] { return !asker.Received.isEmpty(); }));
    EXPECT_EQ(asker.Received.first().Hint, S("AgreeSync"));
    EXPECT_FALSE(Btn(form, 1)->isVisible());
    EXPECT_EQ(Btn(form, 2)->text(), S("Cancel"));

    asker.Profile.SendString(formInfo, S("SyncTime"), S("{\"LocalToRemote\":46000,\"RemoteToLocal\":46000}"));
    const QString hostile = S("{\"Updated\":{\"HasData\":true,\"Fields\":[\"C_GUID\",\"C_FullName\"],"
                              "\"Data\":[[\"x' OR '1'='1\",\"Intruder\"]]},"
                              "\"Deleted\":{\"HasData\":false,\"Fields\":[\"C_InfoGUID\"],\"Data\":[]}}");
    asker.Profile.SendString(formInfo, S("T_Contact"), hostile);
    ASSERT_TRUE(WaitFor([&] { return form->SyncStatus() == TSynchronizeForm::ssIdle; }));
    EXPECT_TRUE(form->StatusText().contains(S("Nothing was changed.")));
    ASSERT_TRUE(WaitFor([&] { return asker.Received.last().Hint == S("CancelSync"); }));
    EXPECT_EQ(Digest(B()), digestB);
    EXPECT_TRUE(form->isVisible());
}

// Files of different passwords: the request is refused on the asked side
// before any question, the asking window says why (the asked one, whose user
// asked for nothing, does not), and nothing changes. An answer whose proof
// does not hold is refused the same way by the asking window.
class SyncFormPasswordTest : public SynchronizeFormTestBase
{
protected:
    QString PasswordOfB() const override { return S("beta"); }
};

TEST_F(SyncFormPasswordTest, FilesOfDifferentPasswordsDoNotSynchronize)
{
    AddContact(A(), NewGUID(), S("Only in A"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    const QByteArray digestA = Digest(A()), digestB = Digest(B());
    TSynchronizeForm *asker = NewForm(A());
    TSynchronizeForm *asked = NewForm(B());
    ASSERT_TRUE(WaitFor([&] { return Lists(asker, asked); }));
    ASSERT_TRUE(asker->SelectProfile(asked->AppProfile()->Identifier()));
    Btn(asker, 1)->click();  // Sync Now
    ASSERT_TRUE(WaitFor([&] { return !asker->PairingCode().isEmpty(); }));
    Btn(asker, 1)->click();  // Yes: the request goes out
    ASSERT_TRUE(WaitFor([&] { return asker->SyncStatus() == TSynchronizeForm::ssIdle; }));
    EXPECT_TRUE(asker->StatusText().startsWith(TVxRSStore::Sole()->SyncPasswordMismatch()))
        << asker->StatusText().toStdString();
    EXPECT_EQ(asked->SyncStatus(), TSynchronizeForm::ssIdle);
    EXPECT_FALSE(asked->StatusText().contains(TVxRSStore::Sole()->SyncPasswordMismatch()))
        << asked->StatusText().toStdString();
    Grab(asker, "synchronize-password-mismatch.png");
    EXPECT_EQ(Btn(asker, 1)->text(), S("Sync Now"));
    EXPECT_EQ(Digest(A()), digestA);
    EXPECT_EQ(Digest(B()), digestB);

    // A device asked by the window answers with a proof of another password.
    TTestDevice liar(FFirstPort, 4, DeviceText(S("liar")));
    liar.Manager.AutoConnect();
    ASSERT_TRUE(WaitFor([&] { return asker->SelectProfile(liar.Profile.Identifier()); }));
    Btn(asker, 1)->click();  // Sync Now
    ASSERT_TRUE(WaitFor([&] { return !asker->PairingCode().isEmpty() && !liar.Connected.isEmpty(); }));
    Btn(asker, 1)->click();  // Yes
    ASSERT_TRUE(WaitFor([&] { return !liar.Received.isEmpty(); }));
    const TTetheringProfileInfo askerSeen = liar.Connected.first();
    liar.Profile.SendString(askerSeen, S("AgreeSync"),
                            HandshakeText(B(), Sync(A()).GUID(), liar.Profile.ChannelBinding(askerSeen.ProfileIdentifier),
                                          S("AgreeSync")));
    ASSERT_TRUE(WaitFor([&] { return asker->SyncStatus() == TSynchronizeForm::ssIdle; }));
    EXPECT_TRUE(asker->StatusText().startsWith(TVxRSStore::Sole()->SyncPasswordMismatch()));
    ASSERT_TRUE(WaitFor([&] { return liar.Received.last().Hint == S("CancelSync"); }));
    EXPECT_EQ(liar.Received.last().Text, S("Password"));
    EXPECT_EQ(Digest(A()), digestA);
}

// A stranger that keeps connecting and asking with a proof that does not
// hold: each proof is checked while the window goes on with its events,
// each refusal pauses the stranger's address longer, and the window, whose
// user asked for nothing, shows nothing of it. What the window's manager
// shows is checked (the pause each refusal set, and no pause left when the
// stranger is let in again), never the time the stranger took.
TEST_F(SyncFormHostileTest, RequestsWithABadProofArePausedAndNotShown)
{
    TSynchronizeForm *form = NewForm(B());
    const quint16 port = form->Manager()->Port();
    const QString target = form->AppProfile()->Identifier();
    const QString mismatch = TVxRSStore::Sole()->SyncPasswordMismatch();
    QJsonObject request = TVxDBSynchronizer::GetLocalDeviceInfoJSON(Sync(A()), Sync(B()).GUID());
    request.insert(TSyncPasswordProof::Member, QString(64, u'5'));
    const QByteArray text = TVxDBSynchronizer::GetJSONAsString(request).toUtf8();
    const QHostAddress from(S("127.0.0.2"));
    const QString key = TTetheringIncomingPauses::Key(from);

    // Three requests, each let in once the pause of the one before is over.
    constexpr int requests = 3;
    int asked = 0, refused = 0, seenChecking = 0, turnedAway = 0;
    bool shown = false;
    QList<qint64> pauseLeftWhenLetIn;
    QList<TTetheringIncomingPauses::TLastPause> pauses;
    const QDeadlineTimer giveUp(120000);
    while (asked < requests && !giveUp.hasExpired()) {
        TRawClient stranger;
        stranger.LocalAddress = from;
        if (stranger.Open(port) && stranger.Pair(target)) {
            ++asked;
            pauseLeftWhenLetIn.append(form->Manager()->IncomingPauseLeft(from));
            stranger.SendResource(S("RequestSync"), text);
            // The window's events run while the proof is checked.
            if (WaitFor([&] { return form->CheckingProof(); }, 5000))
                ++seenChecking;
            quint8 type = 0;
            QByteArray body;
            while (stranger.ReadFrame(type, body, 10000)) {
                TRemoteResourceType kind;
                QString hint;
                QByteArray value;
                if (type == TTetheringFrame::Resource && TTetheringFrame::DecodeResource(body, kind, hint, value) &&
                    hint == S("RejectSync")) {
                    refused += value == "Password" ? 1 : 0;
                    break;
                }
            }
            EXPECT_TRUE(stranger.WaitClosed());
            // The pause the refusal set.
            WaitFor([&] { return form->Manager()->IncomingPauses()->Last(key).Count >= asked; });
            pauses.append(form->Manager()->IncomingPauses()->Last(key));
        } else {
            ++turnedAway;
        }
        shown = shown || form->StatusText().contains(mismatch);
        Pump(50);
    }
    std::printf("a stranger asking with a bad proof got %d proofs checked, turned away %d times in between; "
                "paused for",
                refused, turnedAway);
    for (const TTetheringIncomingPauses::TLastPause &pause : std::as_const(pauses))
        std::printf(" %lld ms (after a hold of %lld ms)", pause.Length, pause.Held);
    std::printf("\n");
    RecordProperty("checked", std::to_string(refused));
    ASSERT_EQ(asked, requests);
    EXPECT_EQ(refused, asked);
    EXPECT_EQ(seenChecking, asked);
    // Each refusal paused the address for at least its hold, and for twice
    // as long as the one before at least: a second, two, four (the first
    // pause of the window's manager is a second).
    constexpr qint64 firstPause = 1000;
    ASSERT_EQ(pauses.size(), requests);
    for (int i = 0; i < requests; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pauses[i].Count, i + 1);
        EXPECT_TRUE(pauses[i].Ended.isEmpty()) << "not ended by the window: " << qPrintable(pauses[i].Ended);
        EXPECT_GE(pauses[i].Length, pauses[i].Held);
        EXPECT_GE(pauses[i].Length, firstPause << i);
        // Let in only once its pause was over.
        EXPECT_EQ(pauseLeftWhenLetIn[i], 0);
    }
    EXPECT_GT(form->Manager()->IncomingPauseLeft(from), 0);
    EXPECT_FALSE(shown);
    EXPECT_EQ(form->SyncStatus(), TSynchronizeForm::ssIdle);
    EXPECT_FALSE(form->StatusText().contains(mismatch));
}

// Strangers on the network, with the window open: one sends a frame of
// hundreds of megabytes right after pairing, one asks (its file has the same
// password) and then sends such a frame while the question waits, and
// others try to connect meanwhile. None of it is held: each long frame ends
// its connection at its header, the others are refused at once, and the
// program's memory grows by far less than what they send.
TEST_F(SyncFormHostileTest, StrangersCannotMakeTheWindowHoldTheirData)
{
    constexpr qint64 streamed = 96LL * 1024 * 1024;
    constexpr qint64 bound = 48LL * 1024 * 1024;
    TSynchronizeForm *form = NewForm(B());
    const quint16 port = form->Manager()->Port();
    const QString target = form->AppProfile()->Identifier();
    const qint64 before = ResidentMemory();
    qint64 peak = before;
    // A frame header of 300 MB, then as much of its body as the window
    // takes, a megabyte at a time.
    const auto stream = [&](TRawClient &AClient) {
        char header[4];
        qToBigEndian<quint32>(300u * 1024 * 1024, header);
        AClient.SendRaw(QByteArray(header, 4) + char(TTetheringFrame::Resource));
        const QByteArray piece(1024 * 1024, 'x');
        for (qint64 sent = 0; sent < streamed && AClient.IsOpen(); sent += piece.size()) {
            AClient.SendRaw(piece);
            WaitFor([&] { return !AClient.IsOpen() || AClient.Socket->bytesToWrite() < 2 * piece.size(); });
            peak = qMax(peak, ResidentMemory());
        }
        EXPECT_TRUE(AClient.WaitClosed());
        peak = qMax(peak, ResidentMemory());
    };

    {
        SCOPED_TRACE("before asking");
        TRawClient stranger;
        ASSERT_TRUE(stranger.Open(port));
        ASSERT_TRUE(stranger.Pair(target));
        stream(stranger);
        EXPECT_EQ(form->SyncStatus(), TSynchronizeForm::ssIdle);
    }
    {
        SCOPED_TRACE("after asking");
        TRawClient stranger;
        ASSERT_TRUE(WaitFor([&] {
            if (stranger.Open(port) && stranger.Pair(target))
                return true;
            Pump(200);  // the pause after a connection without request
            return false;
        }));
        stranger.SendResource(S("RequestSync"),
                              HandshakeText(A(), Sync(B()).GUID(), stranger.Binding(), S("RequestSync")).toUtf8());
        ASSERT_TRUE(WaitFor([&] { return form->SyncStatus() == TSynchronizeForm::ssAsked; }));
        // While it waits for the answer, nobody else gets in.
        for (int i = 0; i < 3; ++i) {
            TRawClient other;
            EXPECT_FALSE(other.Open(port) && other.Pair(target));
        }
        EXPECT_EQ(form->SyncStatus(), TSynchronizeForm::ssAsked);
        stream(stranger);
        ASSERT_TRUE(WaitFor([&] { return form->SyncStatus() == TSynchronizeForm::ssIdle; }));
    }
    const qint64 growth = peak - before;
    std::printf("strangers sent 2 x %lld MB of unfinished frames: resident memory grew by %.1f MB (bound %lld MB)\n",
                streamed / (1024 * 1024), growth / (1024.0 * 1024.0), bound / (1024 * 1024));
    RecordProperty("growth_bytes", std::to_string(growth));
    EXPECT_LT(growth, bound);
    EXPECT_TRUE(form->isVisible());
}

// A device that stays paired without asking (here the asking window, whose
// person cancelled at the code) is dropped at the request deadline and
// paused; when its person asks again, the window says the other device asks
// it to wait, and about how long, instead of the plain connect failure.
TEST_F(SyncFormHandshakeTest, APausedDeviceIsToldToWait)
{
    const quint16 first = FFirstPort;
    TSynchronizeForm::SetTransportSetup([first](TTetheringManager &AManager) {
        AManager.SetPortRange(first, 4);
        AManager.SetDiscoveryAddresses({QHostAddress(QHostAddress::LocalHost)});
        AManager.SetDiscoveryRoundInterval(150);
        AManager.SetRequestTimeout(1500);
    });
    TSynchronizeForm *asker = NewForm(A());
    TSynchronizeForm *asked = NewForm(B());
    ASSERT_TRUE(WaitFor([&] { return Lists(asker, asked); }));
    ASSERT_TRUE(asker->SelectProfile(asked->AppProfile()->Identifier()));
    Btn(asker, 1)->click();  // Sync Now
    ASSERT_TRUE(WaitFor([&] { return !asker->PairingCode().isEmpty(); }));
    Btn(asker, 2)->click();  // Cancel at the code
    EXPECT_EQ(asker->SyncStatus(), TSynchronizeForm::ssIdle);
    const QHostAddress local(QHostAddress::LocalHost);
    ASSERT_TRUE(WaitFor([&] { return asked->Manager()->IncomingPauseLeft(local) > 0; }));

    ASSERT_TRUE(WaitFor([&] { return asker->SelectProfile(asked->AppProfile()->Identifier()); }));
    Btn(asker, 1)->click();  // Sync Now again
    ASSERT_TRUE(WaitFor([&] { return asker->SyncStatus() == TSynchronizeForm::ssIdle; }));
    const QString told = TVxRSStore::Sole()->SyncWaitAskedSecondsFmt().section(u'%', 0, 0);
    EXPECT_TRUE(asker->StatusText().startsWith(told)) << asker->StatusText().toStdString();
    Grab(asker, "synchronize-wait.png");
    EXPECT_EQ(asked->SyncStatus(), TSynchronizeForm::ssIdle);
}

// The pauses last for the program's run: a stranger dropped at the request
// deadline of one window is still refused by the next window opened, where
// an honest device gets in at once.
TEST_F(SyncFormHostileTest, AStrangerStaysPausedWhenTheWindowOpensAgain)
{
    const quint16 first = FFirstPort;
    TSynchronizeForm::SetTransportSetup([first](TTetheringManager &AManager) {
        AManager.SetPortRange(first, 4);
        AManager.SetDiscoveryAddresses({QHostAddress(QHostAddress::LocalHost)});
        AManager.SetDiscoveryRoundInterval(150);
        AManager.SetRequestTimeout(1500);
    });
    const QHostAddress from(S("127.0.0.2"));
    {
        TSynchronizeForm *form = NewForm(B());
        TRawClient stranger;
        stranger.LocalAddress = from;
        ASSERT_TRUE(stranger.Open(form->Manager()->Port()));
        ASSERT_TRUE(stranger.Pair(form->AppProfile()->Identifier()));
        ASSERT_TRUE(stranger.WaitClosed());
        ASSERT_TRUE(WaitFor([&] { return form->Manager()->IncomingPauseLeft(from) > 0; }));
        form->close();
        FForms.clear();
    }
    TSynchronizeForm *form = NewForm(B());
    EXPECT_GT(form->Manager()->IncomingPauseLeft(from), 0);
    TRawClient stranger;
    stranger.LocalAddress = from;
    EXPECT_FALSE(stranger.Open(form->Manager()->Port()) && stranger.Pair(form->AppProfile()->Identifier()));
    TRawClient honest;
    ASSERT_TRUE(honest.Open(form->Manager()->Port()));
    EXPECT_TRUE(honest.Pair(form->AppProfile()->Identifier()));
}

} // namespace SynchronizeFormTest
