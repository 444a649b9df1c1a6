// A box that shows a value set another way: read-only, and looking so under
// whatever palette (skin) the program takes, also one taken while it shows.
#include "ui/controls/KwReadOnlyEdit.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPalette>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace KwReadOnlyEditTest {

TEST(KwReadOnlyEdit, TakesNoTypingAndShowsTheWindowColourOfThePaletteInUse)
{
    QWidget window;
    auto *box = new TkwReadOnlyEdit(&window);
    box->setText(QStringLiteral("/home/ann/people.csv"));
    window.show();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("x"));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("/home/ann/people.csv"));
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);

    // Another skin: the box follows the new window colour.
    for (const QColor colour : {QColor(0xD4, 0xE0, 0xF0), QColor(0x30, 0x30, 0x30)}) {
        QPalette skin = window.palette();
        skin.setColor(QPalette::Window, colour);
        skin.setColor(QPalette::Base, Qt::white);
        window.setPalette(skin);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), colour);
        EXPECT_EQ(box->palette().color(QPalette::Inactive, QPalette::Base), colour);
    }
}

} // namespace KwReadOnlyEditTest
