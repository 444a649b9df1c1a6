/*
 * Tests several small controls, some of them under a skin: a panel's two header styles and their
 * colours, a group line's caption gap, a separator line's size and colours, the best heights of
 * two tree views, and a popup wrapper that forgets a deleted menu. TScopedSkin parses and applies
 * a skin text and registers its painter for one test. When it goes out of scope it resets and
 * frees the skin controller, so skin colours do not carry over into later tests.
 */
#include "foundation/widgets/KwOfficeColors.h"
#include "ui/controls/KwCheckTree.h"
#include "ui/controls/KwDxPopupMenu.h"
#include "ui/controls/KwGroupLine.h"
#include "ui/controls/KwPanel.h"
#include "ui/controls/KwSepLine.h"
#include "ui/theme/KwSkinController.h"
#include "ui/theme/KwSkinFile.h"
#include "ui/controls/KwTreeView.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>

#include <gtest/gtest.h>

namespace {

// A skin for one test: applied, then the look and painter go back.
class TScopedSkin
{
public:
    explicit TScopedSkin(const QString &AText)
    {
        TkwSkinController *controller = TkwSkinController::Sole();
        // The text is parsed under a file name and applied under a skin name; RegisterPainter
        // follows so that painting uses the applied skin.
        controller->Apply(TkwSkinFile::Parse(AText, QStringLiteral("test.skn")), QStringLiteral("Test"));
        controller->RegisterPainter();
    }
    ~TScopedSkin()
    {
        // Reset runs before Free so that the default look is back before the single controller
        // goes away.
        TkwSkinController::Sole()->Reset();
        TkwSkinController::Free();
    }
};

// The caption skin plus the navigation-pane header colours; the header test reads its text colour
// and fill from these.
const QString HeaderSkin = QStringLiteral("[Painter]\nCaptionColor=#102030\nCaptionColorTo=#405060\n"
                                          "CaptionFontColor=#FFFFFF\nSectionColor=#EEEEEE\nSectionColorTo=#DDDDDD\n"
                                          "NavPaneHeaderColor=#0000FF\nNavPaneHeaderTextColor=#FFFF00\n"
                                          "[SkinInfo]\nFormContentTextColor=#222222\n");

} // namespace

TEST(KwPanelTest, TheTwoStylesExcludeEachOtherAndOverrideTheGradient)
{
    const TScopedSkin skin(QStringLiteral("[Painter]\nCaptionColor=#102030\nCaptionColorTo=#405060\n"
                                          "CaptionFontColor=#FFFFFF\nSectionColor=#EEEEEE\nSectionColorTo=#DDDDDD\n"
                                          "[SkinInfo]\nFormContentTextColor=#222222\n"));
    TKwPanel panel;
    auto *child = new QLabel(QStringLiteral("Name"), &panel);
    panel.SetGradientColorStart(Qt::green);
    // Without a style, the start colour that was set is kept.
    EXPECT_EQ(panel.GradientColorStart(), QColor(Qt::green));

    panel.SetOffice2003CaptionStyle(true);
    // The caption style takes its gradient from CaptionColor #102030 to CaptionColorTo #405060 and
    // gives the child label the white CaptionFontColor.
    EXPECT_EQ(panel.GradientColorStart(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(panel.GradientColorStop(), QColor(0x40, 0x50, 0x60));
    EXPECT_EQ(child->palette().color(QPalette::WindowText), QColor(Qt::white));
    panel.SetGradientColorStart(Qt::green);  // the style decides
    EXPECT_EQ(panel.GradientColorStart(), QColor(0x10, 0x20, 0x30));

    panel.SetOffice2003SectionStyle(true);
    // Turning the section style on turns the caption style off.
    EXPECT_FALSE(panel.Office2003CaptionStyle());
    EXPECT_EQ(panel.GradientColorStart(), QColor(0xEE, 0xEE, 0xEE));
    // The section style takes its font colour from FormContentTextColor, #222222.
    EXPECT_EQ(panel.FontColor(), QColor(0x22, 0x22, 0x22));
    // A font change takes the colour to the children again.
    child->setPalette(QPalette());
    QFont font = panel.font();
    font.setPointSize(font.pointSize() + 3);
    panel.setFont(font);
    // After the child's palette is reset, the font change alone gives it #222222 again.
    EXPECT_EQ(child->palette().color(QPalette::WindowText), QColor(0x22, 0x22, 0x22));
}

TEST(KwPanelTest, TheNavigationPaneHeaderReachesPastOpenSidesAndKeepsTheCaptionCentred)
{
    const TScopedSkin skin(HeaderSkin);
    TKwPanel panel;
    panel.resize(200, 24);
    panel.SetOffice2003CaptionStyle(true);
    // With header colours in the skin, the font colour is NavPaneHeaderTextColor rather than
    // CaptionFontColor.
    EXPECT_EQ(panel.FontColor(), QColor(Qt::yellow));  // the header's text colour
    EXPECT_EQ(panel.CaptionRect(), QRect(0, 0, 200, 24));
    panel.SetShowTopBorder(false);  // top open: 5 past the top, and the bottom follows
    // Worked: y = 0 - 5 = -5 and height = 24 + 5 + 5 = 34.
    EXPECT_EQ(panel.CaptionRect(), QRect(0, -5, 200, 34));
    panel.SetShowBottomBorder(false);  // both open: 5 past each
    panel.SetShowLeftBorder(false);
    // The open left side moves x to -5 and widens 200 to 205, while the right side keeps its
    // border.
    EXPECT_EQ(panel.CaptionRect(), QRect(-5, -5, 205, 34));

    panel.SetCaption(QStringLiteral("Tom && Jerry"));
    // Grabbing renders the panel, and pixel (2, 2) falls inside the header fill,
    // NavPaneHeaderColor #0000FF.
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::blue));  // the header element
}

TEST(KwGroupLineTest, AnEmptyCaptionStillLeavesAOneBlankGap)
{
    TkwGroupLine line;
    // The default width is 120.
    EXPECT_EQ(line.width(), 120);
    line.SetAddSpacesBeforeLabelCaption(0);
    line.SetAddSpacesAfterLabelCaption(0);
    const int blank = line.fontMetrics().horizontalAdvance(QStringLiteral(" "));
    // With no caption and no added spaces, the right line still starts one blank's advance past
    // the label, plus 1 and then 2 pixels.
    EXPECT_EQ(line.RightLineStart(), line.LabelLeft() + blank + 1 + 2);
    line.SetCaption(QStringLiteral("Phone"));
    line.SetAddSpacesBeforeLabelCaption(1);
    line.SetAddSpacesAfterLabelCaption(1);
    // One added space on each side of the caption.
    EXPECT_EQ(line.DrawnCaption(), QStringLiteral(" Phone "));
    EXPECT_EQ(line.RightLineStart(),
              line.LabelLeft() + line.fontMetrics().horizontalAdvance(QStringLiteral(" Phone ")) + 1 + 2);

    QFont font = line.font();
    font.setPixelSize(30);
    line.setFont(font);
    // A font change resizes the line to the font height plus 1.
    EXPECT_EQ(line.height(), line.fontMetrics().height() + 1);
}

TEST(KwSepLineTest, TwoPixelsThickAndOfficeColoursWhenAsked)
{
    TkwSepLine line;
    // The default size is 60 by 2; vertical orientation swaps it to 2 by 60.
    EXPECT_EQ(line.size(), QSize(60, 2));
    line.SetOrientation(sloVertical);
    EXPECT_EQ(line.width(), 2);
    EXPECT_EQ(line.height(), 60);

    line.SetOrientation(sloHorizontal);
    line.SetOfficeSectionStyle(true);
    line.resize(40, 2);
    const QImage image = line.grab().toImage();
    // In the section style the top row takes the separator colour and the second row its "to"
    // colour; name() compares only rgb.
    EXPECT_EQ(image.pixelColor(10, 0).name(), TkwOfficeColors::GetSeparatorColor().name());
    EXPECT_EQ(image.pixelColor(10, 1).name(), TkwOfficeColors::GetSeparatorColorTo().name());
}

TEST(KwTreesTest, BestHeightsCountEveryNode)
{
    TkwTreeView tree;
    // An empty tree reports 25.
    EXPECT_EQ(tree.GetBestHeight(), 25);
    auto *root = new QTreeWidgetItem(&tree, {QStringLiteral("All")});
    new QTreeWidgetItem(root, {QStringLiteral("Friends")});
    new QTreeWidgetItem(root, {QStringLiteral("Work")});
    const int row = TkwTreeView::FirstRowHeight(&tree);
    ASSERT_GT(row, 0);
    const int scrollBar = tree.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &tree);
    // Every node is counted whether or not it is expanded: three rows, plus the scroll bar extent
    // and the frame width on both sides.
    EXPECT_EQ(tree.GetBestHeight(), 3 * row + scrollBar + 2 * tree.frameWidth());
    tree.SetNoScroll(true);
    tree.setFrameShape(QFrame::NoFrame);
    // With no scrolling and no frame, only the rows are left.
    EXPECT_EQ(tree.GetBestHeight(), 3 * row);
    EXPECT_EQ(tree.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    TkwCheckTree checks;
    EXPECT_EQ(checks.GetBestHeight(), 25);
    QTreeWidgetItem *work = checks.AddNode(nullptr, QStringLiteral("Work"), Qt::Checked);
    QTreeWidgetItem *home = checks.AddNode(nullptr, QStringLiteral("Home"));
    // With checks shown, two nodes need more than two plain rows.
    EXPECT_GT(checks.GetBestHeight(), 2 * TkwTreeView::FirstRowHeight(&checks));
    checks.SetShowCheck(false);
    // Hiding the checks removes the check-state data, so no box is drawn, while CheckState still
    // reports the kept state.
    EXPECT_FALSE(work->data(0, Qt::CheckStateRole).isValid());  // no box shows
    EXPECT_EQ(checks.CheckState(work), Qt::Checked);
    checks.SetCheckState(home, Qt::Checked);
    // A state set while the boxes are hidden shows once they come back.
    checks.SetShowCheck(true);
    EXPECT_EQ(work->checkState(0), Qt::Checked);
    EXPECT_EQ(home->checkState(0), Qt::Checked);
}

TEST(KwDxPopupMenuTest, PopsUpTheLinkedMenuAndForgetsAFreedOne)
{
    TkwDxPopupMenu popup(nullptr, QStringLiteral("pmFolder2"));
    popup.Popup(10, 10);  // nothing linked: nothing happens
    auto *menu = new QMenu;
    menu->addAction(QStringLiteral("New Group"));
    popup.SetDxPopupMenu(menu);
    popup.Popup(10, 10);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    delete menu;
    // Deleting the menu clears the link, so the later Popup does nothing.
    EXPECT_EQ(popup.DxPopupMenu(), nullptr);
    popup.Popup(10, 10);
}
