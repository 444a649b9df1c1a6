#include "tools/options/StickyNoteOptionsFrame.h"

#include "foundation/options/FontUtils.h"
#include "records/notes/StickyNote.h"
#include "tests/tools/options/OptionsPageStoreFixture.h"
#include "ui/colorpicker/KwColorPicker.h"
#include "ui/colorpicker/KwColorPickerEdit.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

class StickyNoteOptionsFrameTest : public OptionsPageStoreTest
{
};

constexpr TColor StickyNoteDefaultBackColor = static_cast<TColor>(0x0099FFFF);

} // namespace

// The page shows the stored defaults: the colour in its box, the font's
// description in that font, the doubled preview caption in both.
TEST_F(StickyNoteOptionsFrameTest, ThePageShowsTheStoredDefaults)
{
    TOptions::Sole()->SetDefaultStickyNoteFontString(QStringLiteral("\"DejaVu Serif\", 12, [Italic], [clMaroon]"));
    TOptions::Sole()->SetDefaultStickyNoteBackColor(TColors::clAqua);
    auto page = NewPage<TStickyNoteOptionsFrame>();
    EXPECT_EQ(page->GetTitle(), static_cast<const TInfoObjectClass &>(TStickyNote::ClassType()).InfoTypePluralName());
    EXPECT_EQ(page->edtDefaultBackColor->Color(), TColors::clAqua);
    EXPECT_EQ(page->lblDefaultFont->text(), QStringLiteral("DejaVu Serif, 12"));
    EXPECT_EQ(page->lblPreview->text(), QStringLiteral("Desktop Note\nDesktop Note"));
    for (QLabel *label : {page->lblDefaultFont, page->lblPreview}) {
        EXPECT_EQ(label->font().family(), QStringLiteral("DejaVu Serif"));
        EXPECT_TRUE(label->font().italic());
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 255, 255));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    }
}

// Left alone, or with the font dialog closed by OK as it opened, the page
// stores nothing; a stored face name in other letter case counts as the
// same.
TEST_F(StickyNoteOptionsFrameTest, TheSameFontAgainStoresNothing)
{
    {
        auto page = NewPage<TStickyNoteOptionsFrame>();
        EXPECT_TRUE(page->SaveData().IsEmpty());
        EXPECT_TRUE(StoredKeys(QStringLiteral("StickyNote")).isEmpty());
    }

    const QString stored = QStringLiteral("\"dejavu sans\", 10, [], [clWindowText]");
    TOptions::Sole()->SetDefaultStickyNoteFontString(stored);
    TFontDialogAnswer answer;
    answer.AcceptAsOpened = true;
    auto page = NewPage<TStickyNoteOptionsFrame>();
    page->btnDefaultFont->click();
    ASSERT_EQ(answer.StartFonts.size(), 1);
    EXPECT_EQ(page->DefaultFont().Name(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(page->DefaultFont().Style(), TFontStyles());
    EXPECT_TRUE(page->SaveData().IsEmpty());
    EXPECT_EQ(StoredValue(QStringLiteral("StickyNote"), QStringLiteral("DefaultStickyNoteFont")), stored);
}

// Only the colour chosen in the drop-down: the colour is stored, the font
// is not written, and the page reports the sticky-note kind once.
TEST_F(StickyNoteOptionsFrameTest, OnlyTheColourIsStored)
{
    auto page = NewPage<TStickyNoteOptionsFrame>();
    page->show();
    EXPECT_EQ(page->edtDefaultBackColor->Color(), StickyNoteDefaultBackColor);
    page->edtDefaultBackColor->DropDown();
    TkwColorPicker *picker = page->edtDefaultBackColor->Picker();
    const TColor paleBlue = TColorText::RGB(153, 204, 255);
    QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier,
                      picker->CellRect(picker->IndexOfColor(paleBlue)).center());
    EXPECT_EQ(page->lblPreview->palette().color(QPalette::Window), QColor(153, 204, 255));

    EXPECT_EQ(page->SaveData(), TOptionsKinds{okStickyNote});
    EXPECT_EQ(TOptions::Sole()->GetDefaultStickyNoteBackColor(), paleBlue);
    EXPECT_EQ(StoredKeys(QStringLiteral("StickyNote")), QStringList{QStringLiteral("DefaultStickyNoteBackColor")});
    EXPECT_TRUE(page->SaveData().IsEmpty());
}

// A new font from the dialog (which starts with the page's font) is stored
// with the colour it had, and shown; a cancelled dialog changes nothing.
TEST_F(StickyNoteOptionsFrameTest, ANewFontIsStoredWithItsColour)
{
    TOptions::Sole()->SetDefaultStickyNoteFontString(QStringLiteral("\"DejaVu Sans\", 9, [], [clNavy]"));
    TFontDialogAnswer answer;
    auto page = NewPage<TStickyNoteOptionsFrame>();
    page->btnDefaultFont->click();
    EXPECT_EQ(answer.StartFonts.at(0).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(answer.StartFonts.at(0).pointSize(), 9);
    EXPECT_TRUE(page->SaveData().IsEmpty());

    QFont chosen(QStringLiteral("DejaVu Serif"), 14);
    chosen.setBold(true);
    answer.Answer = chosen;
    page->btnDefaultFont->click();
    EXPECT_EQ(page->lblDefaultFont->text(), QStringLiteral("DejaVu Serif, 14"));
    EXPECT_TRUE(page->lblPreview->font().bold());
    EXPECT_EQ(page->SaveData(), TOptionsKinds{okStickyNote});
    EXPECT_EQ(StoredValue(QStringLiteral("StickyNote"), QStringLiteral("DefaultStickyNoteFont")),
              QStringLiteral("\"DejaVu Serif\", 14, [Bold], [clNavy]"));
    EXPECT_FALSE(StoredKeys(QStringLiteral("StickyNote")).contains(QStringLiteral("DefaultStickyNoteBackColor")));
}
