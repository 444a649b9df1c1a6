// The stored order and visibility of the navigation groups, and the dialog
// that edits them.
#include "foundation/options/Options.h"
#include "shell/workpage/NavigationPaneOptions.h"
#include "shell/workpage/NavigationPaneOptionsForm.h"
#include "tests/support/TestText.h"
#include "ui/KwCreateForm.h"
#include "ui/KwUiLayer.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace NavigationPaneOptionsTest {

// Writes both stored texts into the shared options; each test builds its TNavigationPaneOptions
// afterwards, so that object loads exactly these texts.
void Store(const QString &AIndexInfo, const QString &AVisibleInfo)
{
    TOptions::Sole()->SetNavBarPanelIndexInfo(AIndexInfo);
    TOptions::Sole()->SetNavBarPanelVisibleInfo(AVisibleInfo);
}

// Lists the position of each group by kind, from 0 to CPanelCount - 1, so entry k is where group k
// stands; the 12-entry lists below are in the same order.
QList<int> Indexes(const TNavigationPaneOptions &AOptions)
{
    QList<int> result;
    for (int kind = 0; kind < TNavigationPaneOptions::CPanelCount; ++kind)
        result << AOptions.GetNavBarPanelIndex(static_cast<TNavBarPanelKind>(kind));
    return result;
}

// Gives one character per kind, '1' shown and '0' hidden; for example "001000000011" means kinds
// 2, 10 and 11 are shown and every other kind is hidden.
QString Visible(const TNavigationPaneOptions &AOptions)
{
    QString result;
    for (int kind = 0; kind < TNavigationPaneOptions::CPanelCount; ++kind)
        result += AOptions.GetNavBarPanelVisible(static_cast<TNavBarPanelKind>(kind)) ? u'1' : u'0';
    return result;
}

// Positions expected when the stored order is missing or unusable: kind 0 at position 11 down to
// kind 11 at position 0, so kind 2 stands at 9 and kind 11 at 0.
const QList<int> CDefaultOrder = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
// Contacts, Search and Recycle Bin: the groups this edition offers.
const QString COfferedOnly = QStringLiteral("001000000011");

// One load row holds the two stored texts, the positions expected by kind and the expected
// visibility string; Name labels the instantiated test.
struct TLoadCase
{
    const char *Name;
    const char *IndexInfo;
    const char *VisibleInfo;
    QList<int> Order;
    const char *Shown;
};

class NavigationPaneOptionsLoad : public ::testing::TestWithParam<TLoadCase>
{
};

TEST_P(NavigationPaneOptionsLoad, StoredTextsOrTheirDefaults)
{
    const TLoadCase &row = GetParam();
    Store(S(row.IndexInfo), S(row.VisibleInfo));
    const TNavigationPaneOptions options;
    EXPECT_EQ(Indexes(options), row.Order);
    EXPECT_EQ(Visible(options), S(row.Shown));
}

// An order text is taken only as a whole: eleven parts, or one part that is no number, gives the
// default order. In a visibility text a flag other than "1", such as "yes" for kind 2, hides its
// group, and a text of thirteen flags is ignored, so every offered group shows.
INSTANTIATE_TEST_SUITE_P(
    Rows, NavigationPaneOptionsLoad,
    ::testing::Values(
        TLoadCase{"MissingKeys", "", "", CDefaultOrder, "001000000011"},
        TLoadCase{"ElevenPartsIgnoredAsAWhole", "0,1,2,3,4,5,6,7,8,9,10", "1,1,1,1,1,1,1,1,1,1,1,1", CDefaultOrder,
                  "001000000011"},
        TLoadCase{"APartThatIsNoNumber", "0,1,2,3,4,5,6,7,8,9,x,11", "", CDefaultOrder, "001000000011"},
        TLoadCase{"StoredOrderTakenAsItIs", "0,1,2,3,4,5,6,7,8,9,10,11", "", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                  "001000000011"},
        // A group the edition does not offer stays hidden, whatever is stored.
        TLoadCase{"NotOfferedStaysHidden", "", "1,1,1,1,1,1,1,1,1,1,0,1", CDefaultOrder, "001000000001"},
        TLoadCase{"OnlyExactlyOneShows", "", "0,0,yes,0,0,0,0,0,0,0,1,1", CDefaultOrder, "000000000011"},
        TLoadCase{"ThirteenFlagsShowEveryOffered", "", "0,0,0,0,0,0,0,0,0,0,0,0,0", CDefaultOrder,
                  "001000000011"}),
    CaseName);

// Starting from defaults, contacts (kind 2) moves from 9 to 0 and the recycle bin (kind 11) from 0
// to 9; Save writes positions and flags as comma lists by kind, with search (kind 10) written as
// 0.
TEST(NavigationPaneOptionsTest, SavedChoiceReadsBackAndNeighboursFollowThePositions)
{
    Store(QString(), QString());
    TNavigationPaneOptions options;
    options.SetNavBarPanelIndex(nbpkContacts, 0);
    options.SetNavBarPanelIndex(nbpkRecycleBin, 9);
    options.SetNavBarPanelVisible(nbpkSearch, false);
    options.Save();
    EXPECT_EQ(TOptions::Sole()->GetNavBarPanelIndexInfo(), QStringLiteral("11,10,0,8,7,6,5,4,3,2,1,9"));
    EXPECT_EQ(TOptions::Sole()->GetNavBarPanelVisibleInfo(), QStringLiteral("0,0,1,0,0,0,0,0,0,0,0,1"));

    const TNavigationPaneOptions loaded;
    EXPECT_EQ(Visible(loaded), QStringLiteral("001000000001"));
    TNavBarPanelKind panel = nbpkRecycleBin;  // at 9: below it Events (8), above it Calendar (10)
    ASSERT_TRUE(loaded.GetNextNavBarPanelKind(panel));
    EXPECT_EQ(panel, nbpkEvents);
    // Previous goes to the next higher position, 10, which holds kind 1.
    panel = nbpkRecycleBin;
    ASSERT_TRUE(loaded.GetPrevNavBarPanelKind(panel));
    EXPECT_EQ(panel, nbpkCalendar);
    panel = nbpkContacts;  // the bottom group
    // Contacts at position 0 has no lower neighbour, so the call fails and leaves the argument
    // unchanged.
    EXPECT_FALSE(loaded.GetNextNavBarPanelKind(panel));
    EXPECT_EQ(panel, nbpkContacts);
    // Position 12 lies past the last position, 11, so no kind is found.
    EXPECT_FALSE(loaded.GetNavBarPanelKindByPanelIndex(12, panel));
}

// Starts the UI layer once for the suite and clears both stored texts before each test, so every
// form opens on the default order and visibility.
class NavigationPaneOptionsFormTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { TkwUiLayer::Start(); }
    static void TearDownTestSuite() { TkwUiLayer::Stop(); }
    void SetUp() override { Store(QString(), QString()); }

    // The caption callback names each group by its kind number, so the captions show which kinds
    // the list holds and in what order.
    static std::unique_ptr<TNavigationPaneOptionsForm> NewForm()
    {
        return std::unique_ptr<TNavigationPaneOptionsForm>(CreateForm<TNavigationPaneOptionsForm>(
            nullptr, [](TNavBarPanelKind APanel) { return QStringLiteral("Group %1").arg(APanel); }));
    }

    static QStringList Captions(const TNavigationPaneOptionsForm &AForm)
    {
        QStringList result;
        for (int i = 0; i < AForm.lvButtons->topLevelItemCount(); ++i)
            result << AForm.lvButtons->topLevelItem(i)->text(0);
        return result;
    }
};

TEST_F(NavigationPaneOptionsFormTest, ListsTheOfferedGroupsTopFirstAndMovesThem)
{
    auto form = NewForm();
    // By default the offered kinds stand at 9, 1 and 0, listed highest position first as kinds 2,
    // 10, 11.
    EXPECT_EQ(Captions(*form), (QStringList{S("Group 2"), S("Group 10"), S("Group 11")}));
    EXPECT_EQ(form->lvButtons->currentItem(), form->lvButtons->topLevelItem(0));
    EXPECT_FALSE(form->btnMoveUp->isEnabled());
    EXPECT_TRUE(form->btnMoveDown->isEnabled());

    form->btnMoveDown->click();  // contacts below search
    EXPECT_EQ(Captions(*form), (QStringList{S("Group 10"), S("Group 2"), S("Group 11")}));
    EXPECT_EQ(form->lvButtons->currentItem()->text(0), S("Group 2"));
    EXPECT_TRUE(form->btnMoveUp->isEnabled());
    form->lvButtons->setCurrentItem(form->lvButtons->topLevelItem(2));
    EXPECT_FALSE(form->btnMoveDown->isEnabled());
    // Unchecking the bottom entry, kind 11, is what clears its flag once OK is clicked.
    form->lvButtons->topLevelItem(2)->setCheckState(0, Qt::Unchecked);

    form->btnOK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Contacts and search swapped places; the recycle bin hidden; the groups
    // not offered keep their places and stay hidden.
    const TNavigationPaneOptions stored;
    // Kinds 2 and 10 trade positions 9 and 1, while kind 11 keeps 0.
    EXPECT_EQ(Indexes(stored), (QList<int>{11, 10, 1, 8, 7, 6, 5, 4, 3, 2, 9, 0}));
    EXPECT_EQ(Visible(stored), QStringLiteral("001000000010"));
}

// OK stays enabled until the last of the three entries is unchecked, and checking any one enables
// it again; Cancel leaves the visibility text empty, as SetUp left it.
TEST_F(NavigationPaneOptionsFormTest, OkOnlyWhileAGroupIsCheckedAndCancelStoresNothing)
{
    auto form = NewForm();
    for (int i = 0; i < form->lvButtons->topLevelItemCount(); ++i) {
        EXPECT_TRUE(form->btnOK->isEnabled());
        form->lvButtons->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    }
    EXPECT_FALSE(form->btnOK->isEnabled());
    form->lvButtons->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(form->btnOK->isEnabled());
    form->btnCancel->click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_TRUE(TOptions::Sole()->GetNavBarPanelVisibleInfo().isEmpty());
}

} // namespace NavigationPaneOptionsTest
