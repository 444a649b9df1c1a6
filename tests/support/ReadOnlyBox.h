#pragma once

#include <QtGui/QPalette>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

// A box that shows a value the person sets another way (a file or folder
// chosen through a button) takes no typing and does not look as if it did:
// the window's colour behind its text, not the colour of a box that takes
// typing. The box is enabled and its window shown.
inline void ExpectTakesNoTypingAndLooksReadOnly(QLineEdit *ABox)
{
    ASSERT_NE(ABox, nullptr);
    const QString shown = ABox->text();
    ABox->setFocus();
    QTest::keyClicks(ABox, QStringLiteral("typed"));
    QTest::keyClick(ABox, Qt::Key_Backspace);
    EXPECT_EQ(ABox->text(), shown);
    EXPECT_TRUE(ABox->isReadOnly());
    const QLineEdit typing;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(ABox->palette().color(group, QPalette::Base), ABox->palette().color(group, QPalette::Window));
        EXPECT_NE(ABox->palette().color(group, QPalette::Base), typing.palette().color(group, QPalette::Base));
    }
}
