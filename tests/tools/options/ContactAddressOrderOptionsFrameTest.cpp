/*
 * Checks the page that orders address parts: its list opens in the full order of a default
 * TEnterAddressOrder, the move buttons shift the current part and are enabled according to its
 * row, and SaveData writes the whole order string under Contact/EnterAddressOrder and reports
 * okContact only when that order differs from what was last stored.
 */
#include "tests/tools/options/OptionsPageStoresTestSupport.h"

#include "records/contacts/EnterAddressOrder.h"
#include "tools/options/ContactAddressOrderOptionsFrame.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace {

using ContactAddressOrderOptionsFrameTest = OptionsPageStoresTest;

// Turns the list into one string by mapping each item's Qt::UserRole number to its address-part
// letter, so the list compares directly with GetFullAsString.
QString AddressOrderOfList(QListWidget *AList)
{
    QString letters;
    for (int i = 0; i < AList->count(); ++i)
        letters += TContactTypesUtils::AddressPartLetter(TContactAddressPart(AList->item(i)->data(Qt::UserRole).toInt()));
    return letters;
}

} // namespace

TEST_F(ContactAddressOrderOptionsFrameTest, APartMovedIsStoredInFullAndAnnounced)
{
    auto page = NewPage<TContactAddressOrderOptionsFrame>();
    const QString before = TEnterAddressOrder().GetFullAsString();
    EXPECT_EQ(AddressOrderOfList(page->lbAddressParts), before);
    EXPECT_EQ(page->lbAddressParts->currentRow(), 0);
    EXPECT_FALSE(page->btnMoveUp->isEnabled());
    EXPECT_TRUE(page->btnMoveDown->isEnabled());

    page->btnMoveDown->click();
    page->btnMoveDown->click();
    EXPECT_EQ(page->lbAddressParts->currentRow(), 2);
    // Two moves down carry the first part to row 2: for a made-up order PQRST, removing P gives
    // QRST and inserting it at 2 gives QRPST.
    const QString after = QString(before).remove(0, 1).insert(2, before[0]);
    EXPECT_EQ(AddressOrderOfList(page->lbAddressParts), after);
    page->lbAddressParts->setCurrentRow(4);
    EXPECT_FALSE(page->btnMoveDown->isEnabled());
    EXPECT_TRUE(page->btnMoveUp->isEnabled());

    EXPECT_EQ(page->SaveData(), TOptionsKinds{okContact});
    EXPECT_EQ(Stored("Contact", "EnterAddressOrder"), after);
    // Nothing has changed since the last save, so nothing is written or reported.
    EXPECT_TRUE(page->SaveData().IsEmpty());
    EXPECT_EQ(AddressOrderOfList(NewPage<TContactAddressOrderOptionsFrame>()->lbAddressParts), after);
}

TEST_F(ContactAddressOrderOptionsFrameTest, APartMovedUpAndBackStoresNothing)
{
    auto page = NewPage<TContactAddressOrderOptionsFrame>();
    page->lbAddressParts->setCurrentRow(3);
    page->btnMoveUp->click();
    page->btnMoveDown->click();
    EXPECT_TRUE(page->SaveData().IsEmpty());
    EXPECT_EQ(Stored("Contact", "EnterAddressOrder"), QString());
}
