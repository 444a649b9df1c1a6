/*
 * Checks the question asked before a recurring event is deleted. A presenter answers each message
 * box by pressing the button with a given text. Each case sets that answer and a starting kind,
 * runs the form, and checks both the result and whether the kind changed.
 */
#include "calendarui/QueryDeleteEventKindForm.h"
#include "foundation/DialogPresenter.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace QueryDeleteEventKindFormTest {

// Presses the button whose text is Answer (or Escape when empty), keeping
// what the box showed.
class TAnswerByText : public IkwDialogPresenter
{
public:
    // Installs itself as the dialog presenter for its lifetime. The destructor installs nullptr,
    // not whatever was installed before.
    TAnswerByText() { TkwDialogPresenter::Install(this); }
    ~TAnswerByText() override { TkwDialogPresenter::Install(nullptr); }

    int Exec(QDialog *ADialog) override
    {
        // The dialog is expected to be a message box. Its caption, text, button texts and default
        // are recorded before it runs, so the test can check them afterwards.
        auto *box = qobject_cast<QMessageBox *>(ADialog);
        Caption = box->windowTitle();
        Text = box->text();
        Buttons.clear();
        for (QAbstractButton *button : box->buttons())
            Buttons.append(button->text());
        Default = box->defaultButton() ? box->defaultButton()->text() : QString();
        // Queued with zero delay, so it runs inside the box's own exec loop once the box is up.
        // Tying it to the box drops it if the box is gone first. Button texts keep their &
        // mnemonics, so Answer must include them. When no text matches, as with an empty Answer,
        // the box is rejected, the same as Escape.
        QTimer::singleShot(0, box, [this, box] {
            for (QAbstractButton *button : box->buttons())
                if (button->text() == Answer) {
                    button->click();
                    return;
                }
            box->reject();
        });
        return box->exec();
    }

    QString Answer;
    QString Caption;
    QString Text;
    QStringList Buttons;
    QString Default;
};

TEST(QueryDeleteEventKindForm, AsksOccurrenceOrSeriesAndCancelLeavesTheKind)
{
    TAnswerByText presenter;
    const struct
    {
        const char *Answer;
        TDeleteEventKind Start;
        bool Result;
        TDeleteEventKind Kind;
    } cases[] = {
        {"Delete this &occurrence", dekEvent, true, dekEventItem},
        {"Delete the &series", dekEventItem, true, dekEvent},
        {"Cancel", dekEventItem, false, dekEventItem},
        {"", dekEvent, false, dekEvent},  // Escape
    };
    // On Cancel or Escape, Execute returns false and leaves the kind as it was, whatever it
    // started as.
    for (const auto &c : cases) {
        presenter.Answer = QString::fromLatin1(c.Answer);
        TDeleteEventKind kind = c.Start;
        EXPECT_EQ(TQueryDeleteEventKindForm::Execute(QStringLiteral("Staff meeting"), kind), c.Result) << c.Answer;
        EXPECT_EQ(kind, c.Kind) << c.Answer;
    }
    // One presenter serves every case, so these fields describe the last box shown, the Escape
    // case.
    EXPECT_EQ(presenter.Caption, QStringLiteral("Confirm Delete"));
    EXPECT_EQ(presenter.Text, QStringLiteral("Staff meeting is a recurring event. Do you want to delete all "
                                             "occurrences of the recurring event, or just this one?"));
    EXPECT_EQ(presenter.Default, QStringLiteral("Delete this &occurrence"));
    EXPECT_EQ(presenter.Buttons.size(), 3);
}

} // namespace QueryDeleteEventKindFormTest
