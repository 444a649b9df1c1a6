/*
 * Checks the contact options page: each setting changed alone is stored under its key in section
 * Contact and reported as okContact once, day counts typed into the spin box are read leniently,
 * the administrator's messenger titles are trimmed into the shared row and read back after the
 * file is reopened, and an empty title or one repeated apart from case stops CheckData with one
 * message and focus on the offending box.
 */
#include "tests/tools/options/OptionsPageStoresTestSupport.h"

#include "platform/core/Exception.h"
#include "tools/options/ContactOptionsFrame.h"
#include "tools/options/LenientSpinBox.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <functional>

namespace {

class ContactOptionsFrameTest : public OptionsPageStoresTest
{
protected:
    void SetUp() override
    {
        OptionsPageStoresTest::SetUp();
        // Created after the base SetUp and reset before its TearDown, in reverse order;
        // CheckData's messages are read from its Messages list.
        FScript = std::make_unique<TDialogScript>();
    }
    void TearDown() override
    {
        FScript.reset();
        OptionsPageStoresTest::TearDown();
    }

    // Chooses the next item of a list.
    static void ChooseNext(QComboBox *ABox) { ABox->setCurrentIndex((ABox->currentIndex() + 1) % ABox->count()); }

    std::unique_ptr<TDialogScript> FScript;
};

// One case: Change alters a single control, Key names the option in section Contact, and Expected
// is called only after saving, because a list's next choice is known only from what TOptions then
// holds.
struct TContactChange
{
    const char *Name;
    std::function<void(TContactOptionsFrame &)> Change;
    const char *Key;
    std::function<QString()> Expected;
};

} // namespace

TEST_F(ContactOptionsFrameTest, EachChangeIsStoredAndAnnounced)
{
    // ChooseNext wraps to the first item after the last, so each list moves to a different item
    // whenever it has more than one.
    const QList<TContactChange> cases = {
        {"name kind", [](TContactOptionsFrame &p) { ChooseNext(p.cbEnterContactNameKind); }, "EnterContactNameKind",
         [] { return QString::number(TOptions::Sole()->GetEnterContactNameKind()); }},
        {"partial order", [](TContactOptionsFrame &p) { ChooseNext(p.cbEnterPartialNameOrder); },
         "EnterPartialNameOrder", [] { return QString::number(TOptions::Sole()->GetEnterPartialNameOrder()); }},
        {"full order", [](TContactOptionsFrame &p) { ChooseNext(p.cbDefaultFullNameOrder); }, "DefaultFullNameOrder",
         [] { return QString::number(TOptions::Sole()->GetDefaultFullNameOrder()); }},
        {"English order", [](TContactOptionsFrame &p) { ChooseNext(p.cbDefaultEngFullNameOrder); },
         "DefaultEngFullNameOrder", [] { return QString::number(TOptions::Sole()->GetDefaultEngFullNameOrder()); }},
        {"birthday days", [](TContactOptionsFrame &p) { p.edtDefaultRemindBirthdayBeforeDays->setValue(12); },
         "DefaultRemindBirthdayBeforeDays", [] { return QStringLiteral("12"); }},
        {"anniversary days", [](TContactOptionsFrame &p) { p.edtDefaultRemindAnniversaryBeforeDays->setValue(0); },
         "DefaultRemindAnniversaryBeforeDays", [] { return QStringLiteral("0"); }},
        {"country, trimmed", [](TContactOptionsFrame &p) { p.edtDefaultCountry->setText(" \tIceland \r\n"); },
         "DefaultCountry", [] { return QStringLiteral("Iceland"); }},
        {"mailing address", [](TContactOptionsFrame &p) { p.cbDefaultMailingAddress->setCurrentIndex(1); },
         "DefaultMailingAddressType", [] { return QStringLiteral("1"); }},
    };
    for (const TContactChange &change : cases) {
        SCOPED_TRACE(change.Name);
        // Defaults are restored for every case, so no earlier change is carried into the
        // comparison.
        ResetStores();
        auto page = NewPage<TContactOptionsFrame>();
        EXPECT_TRUE(page->SaveData().IsEmpty());
        change.Change(*page);
        page->CheckData(nullptr);
        EXPECT_EQ(page->SaveData(), TOptionsKinds{okContact});
        EXPECT_EQ(Stored("Contact", change.Key), change.Expected());
        EXPECT_TRUE(page->SaveData().IsEmpty());
        // A page opened on the stored values finds nothing to write.
        EXPECT_TRUE(NewPage<TContactOptionsFrame>()->SaveData().IsEmpty());
    }
}

TEST_F(ContactOptionsFrameTest, DayCountsAreReadLeniently)
{
    // Typed text and the days expected: 150 is held to 100, text that is not a number and a
    // negative count both give 0, and surrounding spaces are ignored.
    const QList<std::pair<QString, int>> typed = {{"150", 100}, {"seven", 0}, {"-4", 0}, {" 42 ", 42}};
    for (const auto &[text, days] : typed) {
        SCOPED_TRACE(text.toStdString());
        ResetStores();
        auto page = NewPage<TContactOptionsFrame>();
        TLenientSpinBox *box = page->edtDefaultRemindBirthdayBeforeDays;
        // Selecting everything first makes the typed keys replace the shown number rather than add
        // to it.
        box->selectAll();
        QTest::keyClicks(box, text);
        EXPECT_EQ(page->SaveData(), TOptionsKinds{okContact});
        // The box is rewritten to show the number actually kept.
        EXPECT_EQ(box->text(), QString::number(days));
        EXPECT_EQ(TOptions::Sole()->GetDefaultRemindBirthdayBeforeDays(), days);
    }
}

TEST_F(ContactOptionsFrameTest, TheAdministratorRenamesTheMessengersForEveryUser)
{
    auto page = NewPage<TContactOptionsFrame>();
    // In this fixture the messenger boxes are editable, and the rest of the test relies on that.
    ASSERT_TRUE(page->edtIMTitle[0]->isEnabled());
    page->edtIMTitle[2]->setText(QStringLiteral("  Signal "));
    page->CheckData(nullptr);
    EXPECT_EQ(page->SaveData(), TOptionsKinds{okContact});
    EXPECT_TRUE(StoredSharedRow().contains(QStringLiteral("IM3Title=\"Signal\""))) << StoredSharedRow().toStdString();
    // The page is destroyed before the file is reopened, so the title checked below comes from the
    // reopened file.
    page.reset();
    ReopenFile();
    auto again = NewPage<TContactOptionsFrame>();
    EXPECT_EQ(again->edtIMTitle[2]->text(), QStringLiteral("Signal"));
    EXPECT_TRUE(again->SaveData().IsEmpty());
}

TEST_F(ContactOptionsFrameTest, EmptyOrRepeatedMessengerTitlesStopTheAdministrator)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TContactOptionsFrame &)> Change;
        QString Message;
        int Offending;
    };
    // Box 1 blanked with whitespace and box 3 cleared both give the empty message; an upper-case
    // copy of title 1 placed in box 3 repeats it apart from case, and focus goes to the earlier
    // box, index 0.
    const QList<TCase> cases = {
        {"blank", [](TContactOptionsFrame &p) { p.edtIMTitle[1]->setText(QStringLiteral(" \t")); },
         QStringLiteral("Name cannot be empty!"), 1},
        {"empty last", [](TContactOptionsFrame &p) { p.edtIMTitle[3]->clear(); },
         QStringLiteral("Name cannot be empty!"), 3},
        {"case only",
         [](TContactOptionsFrame &p) { p.edtIMTitle[3]->setText(p.edtIMTitle[0]->text().toUpper()); },
         QStringLiteral("Name cannot be duplicated!"), 0},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Name);
        FScript->Messages.clear();
        auto page = NewPage<TContactOptionsFrame>();
        page->show();
        item.Change(*page);
        TPagesShownByCheck shown;
        EXPECT_THROW(page->CheckData(shown.Proc()), EAbort);
        EXPECT_EQ(shown.Shown, QList<TOptionsBaseFrame *>{page.get()});
        EXPECT_EQ(FScript->Messages, QStringList{item.Message});
        EXPECT_EQ(page->focusWidget(), page->edtIMTitle[item.Offending]);
    }
}
