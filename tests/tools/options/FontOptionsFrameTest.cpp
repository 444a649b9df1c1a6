#include "tools/options/FontOptionsFrame.h"

#include "tests/tools/options/OptionsPageStoreFixture.h"
#include "ui/controls/KwGroupLine.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

class FontOptionsFrameTest : public OptionsPageStoreTest
{
};

// The page's fonts, their keys in section "Font" and group captions.
const char *const FontPageKeys[TFontOptionsFrame::FontCount] = {
    "FolderFont",      "RecordListFont",   "RecordDetailsFont", "DefaultCommentFont",
    "DefaultNoteFont", "DefaultDiaryFont", "ReminderListFont",  "CalendarFont"};

void StoreEveryFont()
{
    for (const char *key : FontPageKeys)
        TOptions::Sole()->WriteString(QStringLiteral("Font"), QLatin1String(key),
                                      QStringLiteral("\"DejaVu Sans\", 9, [], [clWindowText]"));
}

} // namespace

// Each font's button, and a double click on its sample, opens the dialog on
// that font only; what the dialog gives is shown on the sample and stored
// under that font's key alone, with the font kind reported.
TEST_F(FontOptionsFrameTest, EachButtonChangesItsOwnFont)
{
    for (int changed = 0; changed < TFontOptionsFrame::FontCount; ++changed) {
        SCOPED_TRACE(FontPageKeys[changed]);
        StoreEveryFont();
        TOptions::Sole()->WriteString(QStringLiteral("Font"), QLatin1String(FontPageKeys[changed]),
                                      QStringLiteral("\"DejaVu Sans Mono\", 11, [], [clRed]"));
        TFontDialogAnswer answer;
        answer.Answer = QFont(QStringLiteral("DejaVu Serif"), 13);
        auto page = NewPage<TFontOptionsFrame>();
        // Odd rows through the sample label's double click.
        if (changed % 2)
            QTest::mouseDClick(page->SampleLabels[changed], Qt::LeftButton);
        else
            page->ModifyButtons[changed]->click();
        ASSERT_EQ(answer.StartFonts.size(), 1);
        EXPECT_EQ(answer.StartFonts[0].family(), QStringLiteral("DejaVu Sans Mono"));
        EXPECT_EQ(answer.StartFonts[0].pointSize(), 11);
        EXPECT_EQ(page->SampleLabels[changed]->text(), QStringLiteral("DejaVu Serif, 13"));
        EXPECT_EQ(page->SampleLabels[changed]->font().family(), QStringLiteral("DejaVu Serif"));

        EXPECT_EQ(page->SaveData(), TOptionsKinds{okFont});
        for (int i = 0; i < TFontOptionsFrame::FontCount; ++i)
            EXPECT_EQ(StoredValue(QStringLiteral("Font"), QLatin1String(FontPageKeys[i])),
                      i == changed ? QStringLiteral("\"DejaVu Serif\", 13, [], [clRed]")
                                   : QStringLiteral("\"DejaVu Sans\", 9, [], [clWindowText]"))
                << FontPageKeys[i];
        EXPECT_TRUE(page->SaveData().IsEmpty());
    }
}

// The samples show each stored font as its name and size in that font and
// colour, under the group captions in page order.
TEST_F(FontOptionsFrameTest, TheSamplesShowTheStoredFonts)
{
    StoreEveryFont();
    TOptions::Sole()->SetRecordListFontString(QStringLiteral("\"DejaVu Serif\", 12, [Bold|Underline], [clGreen]"));
    auto page = NewPage<TFontOptionsFrame>();
    EXPECT_EQ(page->GroupLines[TFontOptionsFrame::pfFolderFont]->Caption(), QStringLiteral("Group List Font"));
    EXPECT_EQ(page->GroupLines[TFontOptionsFrame::pfCalendarFont]->Caption(), QStringLiteral("Calendar Font"));
    QLabel *sample = page->SampleLabels[TFontOptionsFrame::pfRecordListFont];
    EXPECT_EQ(sample->text(), QStringLiteral("DejaVu Serif, 12"));
    EXPECT_TRUE(sample->font().bold());
    EXPECT_TRUE(sample->font().underline());
    EXPECT_EQ(sample->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_EQ(page->SampleLabels[TFontOptionsFrame::pfFolderFont]->text(), QStringLiteral("DejaVu Sans, 9"));
}

// Nothing is written for a cancelled dialog, for one closed by OK as it
// opened, or for the same font chosen again where the stored face name
// differs only in letter case.
TEST_F(FontOptionsFrameTest, TheSameFontAgainStoresNothing)
{
    StoreEveryFont();
    const QString lowerCase = QStringLiteral("\"dejavu sans\", 9, [], [clWindowText]");
    TOptions::Sole()->SetCalendarFontString(lowerCase);
    TFontDialogAnswer answer;
    auto page = NewPage<TFontOptionsFrame>();
    page->ModifyButtons[TFontOptionsFrame::pfDefaultNoteFont]->click();
    answer.AcceptAsOpened = true;
    page->ModifyButtons[TFontOptionsFrame::pfReminderListFont]->click();
    answer.Answer = QFont(QStringLiteral("DejaVu Sans"), 9);
    page->ModifyButtons[TFontOptionsFrame::pfCalendarFont]->click();
    EXPECT_EQ(answer.StartFonts.size(), 3);
    EXPECT_TRUE(page->SaveData().IsEmpty());
    EXPECT_EQ(StoredValue(QStringLiteral("Font"), QStringLiteral("CalendarFont")), lowerCase);
}
