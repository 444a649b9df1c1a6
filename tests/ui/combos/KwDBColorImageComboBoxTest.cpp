/*
 * Checks a data-bound combo box whose items each carry a colour swatch, a value and a tag. The
 * first test adds items through the combo's active properties and reads each swatch from the
 * properties' image list by the item's image index. The second binds the combo to a two-row data
 * set through a data source, follows the selection as the current record moves, and writes a
 * choice back by emitting the edit-value signal.
 */
#include "ui/combos/KwDBColorImageComboBox.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/graphics/ImageList.h"
#include "ui/combos/KwImageComboBoxProperties.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace KwDBColorImageComboBoxTestRows {

QImage SwatchOf(TkwDBColorImageComboBox &ACombo, int AItem)
{
    // Goes from the item to its stored image index and then to that pixmap in the image list, so
    // the test checks the index the combo keeps rather than a fixed position.
    return ACombo.ActiveProperties()->Images()->Pixmap(ACombo.ItemImageIndex(AItem)).toImage();
}

TEST(KwDBColorImageComboBoxTest, SwatchesAreFramedColoursWithOliveTransparent)
{
    TkwDBColorImageComboBox combo;
    TkwImageComboBoxProperties *items = combo.ActiveProperties();
    items->AddItem(QStringLiteral("Important"), TColorText::RGB(255, 0, 0), 2, 7);
    items->AddItem(QStringLiteral("None"), TColors::clNone, 1);
    items->AddItem(QStringLiteral("Default"), TColors::clDefault, 3);
    items->AddItem(QStringLiteral("Olive"), 0x008080, 4);
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.ItemValue(0), QVariant(2));
    EXPECT_EQ(combo.ItemTag(0), 7);
    // Adding items selects none, so the current index stays at -1.
    EXPECT_EQ(combo.currentIndex(), -1);

    const QImage red = SwatchOf(combo, 0);
    ASSERT_EQ(red.size(), QSize(16, 16));
    EXPECT_EQ(red.pixelColor(8, 8), QColor(255, 0, 0));
    EXPECT_EQ(red.pixelColor(1, 1), QColor(0, 0, 0));
    EXPECT_EQ(red.pixelColor(15, 15), QColor(0, 0, 0));
    EXPECT_EQ(red.pixelColor(0, 0).alpha(), 0);
    const QColor window = TColorText::ToQColor(TColors::clWindow);
    // clNone and clDefault both fill with the window colour; comparing by rgb() leaves alpha out
    // of the check.
    EXPECT_EQ(SwatchOf(combo, 1).pixelColor(8, 8).rgb(), window.rgb());
    EXPECT_EQ(SwatchOf(combo, 2).pixelColor(8, 8).rgb(), window.rgb());
    // Olive is the transparent colour: only the frame shows.
    const QImage olive = SwatchOf(combo, 3);
    EXPECT_EQ(olive.pixelColor(8, 8).alpha(), 0);
    EXPECT_EQ(olive.pixelColor(1, 8), QColor(0, 0, 0));

    // Swatches stay when the items are cleared; each item gets a new one.
    items->ClearItems();
    EXPECT_EQ(items->Images()->Count(), 4);
    items->AddItem(QStringLiteral("Again"), TColorText::RGB(255, 0, 0), 2);
    // The four earlier swatches keep indexes 0 to 3, so the swatch for the re-added red item lands
    // at 4.
    EXPECT_EQ(combo.ItemImageIndex(0), 4);
}

TEST(KwDBColorImageComboBoxTest, TheChoiceFollowsAndWritesTheField)
{
    TDataSet data;
    data.FieldDefs().Add(QStringLiteral("C_LabelID"), TFieldType::ftInteger);
    data.Open();
    data.Append();
    data.FieldByName(u"C_LabelID")->SetAsInteger(3);
    data.Post();
    data.Append();
    data.Post();
    data.First();
    TDataSource source(&data);

    TkwDBColorImageComboBox combo;
    for (int id = 1; id <= 3; ++id)
        combo.ActiveProperties()->AddItem(QStringLiteral("Label %1").arg(id), TColorText::RGB(0, 0, id * 60), id);
    combo.SetDataField(QStringLiteral("C_LabelID"));
    combo.SetDataSource(&source);
    // The first record holds 3, which is the value of the third item, so the item index is 2.
    EXPECT_EQ(combo.ItemIndex(), 2);
    data.Next();
    // The second record was posted without a value, so no item matches and the index is -1.
    EXPECT_EQ(combo.ItemIndex(), -1);

    combo.setCurrentIndex(0);
    // The signal is emitted by hand after setCurrentIndex; with it the data set goes into edit and
    // the field takes item 0's value, 1.
    Q_EMIT combo.EditValueChanged();
    EXPECT_EQ(data.State(), TDataSetState::dsEdit);
    EXPECT_EQ(data.FieldByName(u"C_LabelID")->AsInteger(), 1);
    data.Cancel();
    // Cancel brings back the empty field, and the combo follows it back to -1.
    EXPECT_EQ(combo.ItemIndex(), -1);
    // The combo is unbound from the source before the test ends.
    combo.SetDataSource(nullptr);
}

} // namespace KwDBColorImageComboBoxTestRows
