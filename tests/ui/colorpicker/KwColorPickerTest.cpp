#include "ui/colorpicker/KwColorPicker.h"
#include "ui/colorpicker/KwColorPickerEdit.h"

#include "foundation/dialogs/DialogPresenter.h"
#include "ui/dialogs/KwColorDialog.h"

#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr TColor PaleBlue = TColorText::RGB(153, 204, 255);
constexpr TColor LightYellow = TColorText::RGB(255, 255, 153);

// Answers the colour dialog: accepts it with Answer, or cancels it without
// one; notes what the dialog started with and whether a drop-down was still
// showing then.
class TColorDialogAnswer : public IkwDialogPresenter
{
public:
    TColorDialogAnswer() { TkwDialogPresenter::Install(this); }
    ~TColorDialogAnswer() override { TkwDialogPresenter::Install(nullptr); }

    int Exec(QDialog *ADialog) override
    {
        ++Runs;
        auto *dialog = qobject_cast<TkwColorDialog *>(ADialog);
        if (!dialog)
            return QDialog::Rejected;
        StartColor = dialog->currentColor();
        PopupShowing = QApplication::activePopupWidget() != nullptr;
        if (!Answer) {
            dialog->reject();
            return QDialog::Rejected;
        }
        dialog->setCurrentColor(*Answer);
        dialog->accept();
        return QDialog::Accepted;
    }

    std::optional<QColor> Answer;
    QColor StartColor;
    bool PopupShowing = false;
    int Runs = 0;
};

void ClickCell(TkwColorPicker &APicker, int AIndex)
{
    QTest::mouseClick(&APicker, Qt::LeftButton, Qt::NoModifier, APicker.CellRect(AIndex).center());
}

} // namespace

// The grid holds any selected colour: one the standard cells lack goes first
// into the row of further colours, which keeps the latest eight.
TEST(KwColorPickerTest, TheGridHoldsTheSelectedColour)
{
    TkwColorPicker picker;
    const int standard = TkwColorPicker::StandardColumnCount * TkwColorPicker::StandardRowCount;
    ASSERT_EQ(picker.Colors().size(), standard);

    picker.SetSelectedColor(LightYellow);
    EXPECT_EQ(picker.Colors().size(), standard);
    EXPECT_EQ(picker.SelectedColor(), LightYellow);
    EXPECT_EQ(picker.CurrentIndex(), picker.IndexOfColor(LightYellow));

    const TColor stored = TColorText::RGB(1, 2, 3);
    picker.SetSelectedColor(stored);
    EXPECT_EQ(picker.IndexOfColor(stored), standard);
    EXPECT_EQ(picker.SelectedColor(), stored);
    // A system colour is held as it is, not as what it shows now.
    picker.SetSelectedColor(TColors::clWindow);
    EXPECT_EQ(picker.IndexOfColor(TColors::clWindow), standard);
    EXPECT_EQ(picker.IndexOfColor(stored), standard + 1);
    // Selecting a held colour again adds nothing.
    picker.SetSelectedColor(stored);
    EXPECT_EQ(picker.Colors().size(), standard + 2);

    for (int i = 0; i < TkwColorPicker::FurtherColorCount; ++i)
        picker.SetSelectedColor(TColorText::RGB(10, 20, i));
    EXPECT_EQ(picker.Colors().size(), standard + TkwColorPicker::FurtherColorCount);
    EXPECT_EQ(picker.IndexOfColor(stored), -1);
    EXPECT_EQ(picker.Colors().at(standard), TColorText::RGB(10, 20, TkwColorPicker::FurtherColorCount - 1));
    // Every held colour has a cell of its own on the picker.
    for (int i = 0; i < picker.Colors().size(); ++i) {
        ASSERT_TRUE(picker.rect().contains(picker.CellRect(i))) << i;
        for (int j = 0; j < i; ++j)
            ASSERT_FALSE(picker.CellRect(i).intersects(picker.CellRect(j))) << i << " " << j;
    }
}

// A click chooses the cell's colour and tells it, also for the colour held
// already; code that sets a colour tells nobody; a click between cells does
// nothing.
TEST(KwColorPickerTest, AClickChoosesAColour)
{
    TkwColorPicker picker;
    picker.resize(picker.sizeHint());
    QSignalSpy changed(&picker, &TkwColorPicker::Changed);
    picker.SetSelectedColor(LightYellow);
    EXPECT_EQ(changed.count(), 0);

    ClickCell(picker, picker.IndexOfColor(PaleBlue));
    EXPECT_EQ(picker.SelectedColor(), PaleBlue);
    EXPECT_EQ(changed.count(), 1);
    ClickCell(picker, picker.IndexOfColor(PaleBlue));
    EXPECT_EQ(changed.count(), 2);

    const QRect first = picker.CellRect(0);
    QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(first.right() + 1, first.center().y()));
    QTest::mouseClick(&picker, Qt::RightButton, Qt::NoModifier, picker.CellRect(1).center());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(picker.SelectedColor(), PaleBlue);
}

// The arrow keys move over the cells from the selected one, Enter chooses;
// keys the picker has no use for (Escape) pass on.
TEST(KwColorPickerTest, TheKeyboardMovesAndChooses)
{
    TkwColorPicker picker;
    QSignalSpy changed(&picker, &TkwColorPicker::Changed);
    picker.SetSelectedColor(picker.Colors().at(9));
    QTest::keyClick(&picker, Qt::Key_Right);
    QTest::keyClick(&picker, Qt::Key_Down);
    EXPECT_EQ(picker.CurrentIndex(), 18);
    EXPECT_EQ(changed.count(), 0);
    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(picker.SelectedColor(), picker.Colors().at(18));

    // The edges hold: no move beyond the first row or the last cell.
    QTest::keyClick(&picker, Qt::Key_Home);
    QTest::keyClick(&picker, Qt::Key_Up);
    QTest::keyClick(&picker, Qt::Key_Left);
    EXPECT_EQ(picker.CurrentIndex(), 0);
    QTest::keyClick(&picker, Qt::Key_End);
    QTest::keyClick(&picker, Qt::Key_Down);
    QTest::keyClick(&picker, Qt::Key_Right);
    EXPECT_EQ(picker.CurrentIndex(), picker.Colors().size() - 1);
    QTest::keyClick(&picker, Qt::Key_Space);
    EXPECT_EQ(picker.SelectedColor(), TColors::clWhite);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&picker, &escape);
    EXPECT_FALSE(escape.isAccepted());
    EXPECT_EQ(changed.count(), 2);
}

// "More Colors..." starts the colour dialog on the selected colour; an
// accepted colour is chosen and held in the grid, a cancelled dialog
// changes nothing.
TEST(KwColorPickerTest, MoreColorsRunsTheColourDialog)
{
    TColorDialogAnswer answer;
    TkwColorPicker picker;
    QSignalSpy changed(&picker, &TkwColorPicker::Changed);
    picker.SetSelectedColor(PaleBlue);

    picker.MoreColorsButton()->click();
    EXPECT_EQ(answer.Runs, 1);
    EXPECT_EQ(answer.StartColor, QColor(153, 204, 255));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(picker.SelectedColor(), PaleBlue);

    answer.Answer = QColor(17, 34, 51);
    picker.MoreColorsButton()->click();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(picker.SelectedColor(), TColorText::RGB(17, 34, 51));
    EXPECT_GE(picker.IndexOfColor(TColorText::RGB(17, 34, 51)), 0);
}

// The colour box shows its colour and drops the picker down holding it; a
// chosen colour closes the drop-down and is told once; Escape leaves the
// colour as it was.
TEST(KwColorPickerTest, TheColourBoxDropsThePickerDown)
{
    QWidget window;
    auto *edit = new TkwColorPickerEdit(&window);
    window.resize(200, 60);
    window.show();
    QSignalSpy changed(edit, &TkwColorPickerEdit::Changed);
    const TColor stored = TColorText::RGB(0x12, 0x34, 0x56);
    edit->SetColor(stored);
    EXPECT_EQ(edit->Text(), QStringLiteral("#123456"));
    EXPECT_FALSE(edit->Editor()->actions().first()->icon().isNull());
    EXPECT_EQ(changed.count(), 0);

    edit->Button()->click();
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_EQ(edit->Picker()->SelectedColor(), stored);
    EXPECT_GE(edit->Picker()->IndexOfColor(stored), 0);
    QTest::keyClick(edit->Picker(), Qt::Key_Escape);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->Color(), stored);
    EXPECT_EQ(changed.count(), 0);

    edit->DropDown();
    ClickCell(*edit->Picker(), edit->Picker()->IndexOfColor(LightYellow));
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->Color(), LightYellow);
    EXPECT_EQ(edit->Text(), QStringLiteral("#FFFF99"));
    EXPECT_EQ(changed.count(), 1);

    // The dialog shows only once the drop-down is gone.
    TColorDialogAnswer answer;
    answer.Answer = QColor(Qt::red);
    edit->DropDown();
    edit->Picker()->MoreColorsButton()->click();
    EXPECT_FALSE(answer.PopupShowing);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->Color(), TColorText::RGB(255, 0, 0));
    EXPECT_EQ(changed.count(), 2);
}
