// A combo tells the value the user settles on: a chosen item, or a typed text
// once Enter is pressed or the field is left; not the keystrokes in between
// and not the program's own changes. The date edit tells its date to the
// same change handlers.
#include "ui/dataedit/KwChangeHandlers.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/combos/KwValueComboBox.h"

#include <QtGui/QFocusEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace KwValueComboBoxTest {

struct TValueCounter
{
    int Changes = 0;
    void Changed(QObject *) { ++Changes; }
};

TEST(KwValueComboBox, TellsWhatTheUserSettlesOn)
{
    QWidget form;
    auto *combo = new TkwValueComboBox(&form);
    combo->addItems({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15")});
    combo->SetMask(QStringLiteral("[0-9]{1,5}"));
    TValueCounter counter;
    TkwChangeHandlers::SetOnEditValueChanged(combo, TNotifyEvent(&counter, &TValueCounter::Changed));

    // The program's own changes tell nothing.
    combo->SetValueText(QStringLiteral("10"));
    combo->setCurrentIndex(2);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(combo, &focusOut);
    EXPECT_EQ(counter.Changes, 0);

    // Typing tells once, when Enter settles it; the mask refuses a blank.
    QLineEdit *edit = combo->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QStringLiteral("1 5"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("15"));
    EXPECT_EQ(counter.Changes, 0);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(counter.Changes, 1);
    QApplication::sendEvent(combo, &focusOut);
    EXPECT_EQ(counter.Changes, 1);

    // A typed text is also settled by leaving the field.
    QTest::keyClicks(edit, QStringLiteral("0"));
    QApplication::sendEvent(combo, &focusOut);
    EXPECT_EQ(counter.Changes, 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("150"));

    // Choosing an item tells.
    combo->setCurrentIndex(0);
    emit combo->textActivated(combo->itemText(0));
    EXPECT_EQ(counter.Changes, 3);
}

TEST(KwValueComboBox, TheDateEditTellsItsDateToChangeHandlers)
{
    TkwDateEdit edit;
    TValueCounter counter;
    TkwChangeHandlers::SetOnEditValueChanged(&edit, TNotifyEvent(&counter, &TValueCounter::Changed));
    edit.SetDate(46539.0);
    EXPECT_EQ(counter.Changes, 1);
    TkwChangeHandlers::SetOnEditValueChanged(&edit, TNotifyEvent());
    edit.SetDate(46540.0);
    EXPECT_EQ(counter.Changes, 1);
}

} // namespace KwValueComboBoxTest
