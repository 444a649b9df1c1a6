/*
 * Tests the label picker's static Execute through TAnswerPicker, which the dialog presenter calls
 * instead of showing the picker. Execute takes a label class and a list of label IDs, and the IDs
 * given become the initial selection. On OK the list is replaced by the IDs then selected, in list
 * order. On Cancel Execute returns false and leaves the list unchanged.
 */
#include "calendarui/labels/SelectLabelsForm.h"

#include "calendar/labels/EventLabel.h"
#include "calendar/labels/TaskLabel.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/dialogs/ModalResult.h"
#include "tests/calendar/eventtask/EventTaskFile.h"

#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

#include <functional>

namespace SelectLabelsFormTests {

// Answers the picker: runs Act on it, then closes it with Result.
class TAnswerPicker : public IkwDialogPresenter
{
public:
    TAnswerPicker() { TkwDialogPresenter::Install(this); }
    ~TAnswerPicker() override { TkwDialogPresenter::Install(nullptr); }

    // Records the selection and captions before Act changes anything, so Shown is what Execute
    // preselected; any other dialog is answered mrCancel.
    int Exec(QDialog *ADialog) override
    {
        auto *picker = qobject_cast<TSelectLabelsForm *>(ADialog);
        if (!picker)
            return mrCancel;
        Shown = picker->SelectedLabelIDs();
        for (int row = 0; row < picker->LabelList()->count(); ++row)
            Captions.append(picker->LabelList()->item(row)->text());
        if (Act)
            Act(*picker);
        return Result;
    }

    std::function<void(TSelectLabelsForm &)> Act;
    // Answers OK unless a test sets another result.
    int Result = mrOk;
    QList<int> Shown;
    QStringList Captions;
};

class SelectLabelsFormTest : public EventTaskFileTest
{
};

TEST_F(SelectLabelsFormTest, ShowsTheGivenSelectionAndAnswersTheChosenIDs)
{
    TAnswerPicker picker;
    QList<int> ids{3, 2};
    picker.Act = [](TSelectLabelsForm &AForm) {
        // Item 0 is the None label and item 2 is the label with ID 3, so the answer becomes IDs 1
        // and 2.
        AForm.LabelList()->item(0)->setSelected(true);
        AForm.LabelList()->item(2)->setSelected(false);
    };
    EXPECT_TRUE(TSelectLabelsForm::Execute(TEventLabel::ClassType(), ids));
    EXPECT_EQ(picker.Shown, (QList<int>{2, 3})) << "list order, not the given order";
    ASSERT_GT(picker.Captions.size(), 3);
    EXPECT_EQ(picker.Captions.at(0), QStringLiteral("None")) << "the None label is listed";
    EXPECT_EQ(picker.Captions.at(1), QStringLiteral("Important"));
    EXPECT_EQ(ids, (QList<int>{1, 2}));
}

TEST_F(SelectLabelsFormTest, EmptyAndCancelledPicks)
{
    TAnswerPicker picker;
    QList<int> none;
    // An empty list with OK and no action preselects nothing and gets nothing back.
    EXPECT_TRUE(TSelectLabelsForm::Execute(TTaskLabel::ClassType(), none));
    EXPECT_TRUE(picker.Shown.isEmpty());
    EXPECT_TRUE(none.isEmpty());

    QList<int> kept{2};
    picker.Act = [](TSelectLabelsForm &AForm) { AForm.LabelList()->clearSelection(); };
    picker.Result = mrCancel;
    // On Cancel the cleared selection is not written back: Execute returns false and the list
    // keeps 2.
    EXPECT_FALSE(TSelectLabelsForm::Execute(TEventLabel::ClassType(), kept));
    EXPECT_EQ(kept, QList<int>{2});
}

} // namespace SelectLabelsFormTests
