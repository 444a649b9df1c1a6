/*
 * Tests the two questions asked before deleting or opening a recurring event, each a dialog that
 * lets the user pick the occurrence or the series. A presenter installed for each test intercepts
 * the dialog and records its caption, texts, preselected choice and owner. It then runs the dialog
 * for real and schedules a scripted answer to run inside the dialog's own event loop. Tables of
 * answers (keys, buttons, double clicks) are checked against the value Execute returns and the
 * kind it writes back. Two more tests check the layout with a long name and what happens when
 * nobody can answer.
 */
#include "calendarui/eventeditors/QueryDeleteEventKindForm.h"
#include "calendarui/eventeditors/QueryEditEventKindForm.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "shell/app/UnattendedDialogPresenter.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace QueryEventKindFormTest {

// Answers the question the way a user would once it shows, keeping what it
// showed.
class TAnswerQuestion : public IkwDialogPresenter
{
public:
    TAnswerQuestion() { TkwDialogPresenter::Install(this); }
    ~TAnswerQuestion() override { TkwDialogPresenter::Install(nullptr); }

    // Records what the question shows before it runs, then returns the result of the real exec so
    // Execute sees the scripted answer.
    int Exec(QDialog *ADialog) override
    {
        auto *form = qobject_cast<TQueryEventKindForm *>(ADialog);
        // Dialogs other than the two questions are rejected without being shown.
        if (!form)
            return QDialog::Rejected;
        Caption = form->windowTitle();
        EventName = form->lblEventName->text();
        Prompt = form->lblPrompt->text();
        // Checked holds the choice preselected when the dialog opens, before the answer can change
        // it.
        Checked.clear();
        for (QRadioButton *button : form->findChildren<QRadioButton *>())
            if (button->isChecked())
                Checked = button->text();
        Owner = form->parentWidget();
        // The zero-delay timer fires only once exec's event loop runs. Activating the form first
        // lets the key clicks reach it.
        QTimer::singleShot(0, form, [this, form] {
            QApplication::setActiveWindow(form);
            Answer(form);
        });
        return form->exec();
    }

    std::function<void(TQueryEventKindForm *)> Answer;
    QString Caption;
    QString EventName;
    QString Prompt;
    QString Checked;
    QWidget *Owner = nullptr;
};

QRadioButton *ButtonOf(QDialog *AForm, const char *AName)
{
    // Looks up the radio button by object name and returns null if there is none.
    return AForm->findChild<QRadioButton *>(QString::fromLatin1(AName));
}

// A way of answering: what the user does in the dialog.
struct TAnswerCase
{
    const char *Name;
    std::function<void(TQueryEventKindForm *)> Do;
};

void PressEnter(TQueryEventKindForm *AForm)
{
    // Falls back to the form itself when no child has focus, so the key still reaches the dialog.
    QWidget *focus = AForm->focusWidget() ? AForm->focusWidget() : AForm;
    QTest::keyClick(focus, Qt::Key_Return);
}

void PressEscape(TQueryEventKindForm *AForm)
{
    QWidget *focus = AForm->focusWidget() ? AForm->focusWidget() : AForm;
    QTest::keyClick(focus, Qt::Key_Escape);
}

void ClickCancel(TQueryEventKindForm *AForm)
{
    AForm->btnCancel->click();
}

std::function<void(TQueryEventKindForm *)> DoubleClick(const char *AButton)
{
    return [AButton](TQueryEventKindForm *AForm) {
        QRadioButton *button = ButtonOf(AForm, AButton);
        // Double-clicks 8 pixels in from the left edge, halfway down the button.
        QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    };
}

std::function<void(TQueryEventKindForm *)> ChooseAndOk(const char *AButton)
{
    return [AButton](TQueryEventKindForm *AForm) {
        ButtonOf(AForm, AButton)->click();
        AForm->btnOk->click();
    };
}

// Enter at once deletes only the occurrence; the series only when chosen;
// Escape and Cancel leave the kind as it was; a double click takes the
// choice under the mouse and confirms it.
TEST(QueryDeleteEventKindForm, AnswersOfTheUser)
{
    TAnswerQuestion presenter;
    const struct
    {
        TAnswerCase Answer;
        TDeleteEventKind Start;
        bool Result;
        TDeleteEventKind Kind;
    } cases[] = {
        {{"Enter", PressEnter}, dekEvent, true, dekEventItem},
        {{"Escape", PressEscape}, dekEvent, false, dekEvent},
        {{"Escape", PressEscape}, dekEventItem, false, dekEventItem},
        {{"Cancel", ClickCancel}, dekEvent, false, dekEvent},
        {{"series and OK", ChooseAndOk("rbDeleteEvent")}, dekEventItem, true, dekEvent},
        {{"double click on the series", DoubleClick("rbDeleteEvent")}, dekEventItem, true, dekEvent},
        {{"double click on the occurrence", DoubleClick("rbDeleteEventItem")}, dekEvent, true, dekEventItem},
    };
    for (const auto &c : cases) {
        presenter.Answer = c.Answer.Do;
        TDeleteEventKind kind = c.Start;
        EXPECT_EQ(TQueryDeleteEventKindForm::Execute(QStringLiteral("Staff meeting"), kind), c.Result)
            << c.Answer.Name;
        EXPECT_EQ(kind, c.Kind) << c.Answer.Name;
        // The same choice is preselected in every case, whatever the start kind.
        EXPECT_EQ(presenter.Checked, QStringLiteral("Delete this &occurrence")) << c.Answer.Name;
    }
    EXPECT_EQ(presenter.Caption, QStringLiteral("Confirm Delete"));
    EXPECT_EQ(presenter.EventName, QStringLiteral("Staff meeting"));
    EXPECT_EQ(presenter.Prompt, QStringLiteral("is a recurring event. Do you want to delete all occurrences of the "
                                               "recurring event, or just this one?"));
}

// Enter at once opens the series, unlike the delete question.
TEST(QueryEditEventKindForm, AnswersOfTheUser)
{
    TAnswerQuestion presenter;
    const struct
    {
        TAnswerCase Answer;
        TEditEventKind Start;
        bool Result;
        TEditEventKind Kind;
    } cases[] = {
        {{"Enter", PressEnter}, eekEventItem, true, eekEvent},
        {{"Escape", PressEscape}, eekEventItem, false, eekEventItem},
        {{"Cancel", ClickCancel}, eekEvent, false, eekEvent},
        {{"occurrence and OK", ChooseAndOk("rbEditEventItem")}, eekEvent, true, eekEventItem},
        {{"double click on the occurrence", DoubleClick("rbEditEventItem")}, eekEvent, true, eekEventItem},
        {{"double click on the series", DoubleClick("rbEditEvent")}, eekEventItem, true, eekEvent},
    };
    for (const auto &c : cases) {
        presenter.Answer = c.Answer.Do;
        TEditEventKind kind = c.Start;
        EXPECT_EQ(TQueryEditEventKindForm::Execute(QStringLiteral("Dentist"), kind), c.Result) << c.Answer.Name;
        EXPECT_EQ(kind, c.Kind) << c.Answer.Name;
        // Here the series is preselected in every case, even when the start kind is eekEventItem.
        EXPECT_EQ(presenter.Checked, QStringLiteral("Open the &series")) << c.Answer.Name;
    }
    EXPECT_EQ(presenter.Caption, QStringLiteral("Open Recurring Item"));
    EXPECT_EQ(presenter.EventName, QStringLiteral("Dentist"));
    EXPECT_EQ(presenter.Prompt,
              QStringLiteral("is a recurring event. Do you want to open only this occurrence or the series?"));
}

// The question belongs to the window it is asked from, and a long name
// wraps on its own line above the prompt without widening the dialog.
TEST(QueryEditEventKindForm, LongNameStaysAboveThePromptOfAFixedDialog)
{
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    TAnswerQuestion presenter;
    QSize shortSize;
    QSize longSize;
    int nameBottom = 0;
    int promptTop = 0;
    // The first call records the size with a short name and the second the size with the long one.
    // Each answer rejects, so Execute returns false.
    presenter.Answer = [&](TQueryEventKindForm *AForm) {
        const QSize size = AForm->size();
        if (shortSize.isEmpty()) {
            shortSize = size;
        } else {
            longSize = size;
            nameBottom = AForm->lblEventName->geometry().bottom();
            promptTop = AForm->lblPrompt->geometry().top();
            // A snapshot is saved only when QAB_SNAPSHOT_DIR names a folder.
            const QString folder = qEnvironmentVariable("QAB_SNAPSHOT_DIR");
            if (!folder.isEmpty())
                AForm->grab().save(QDir(folder).filePath(QStringLiteral("QueryEditEventKindForm.png")));
        }
        AForm->reject();
    };
    TEditEventKind kind = eekEvent;
    EXPECT_FALSE(TQueryEditEventKindForm::Execute(QStringLiteral("Lunch"), kind, &owner));
    EXPECT_EQ(presenter.Owner, &owner);
    const QString longName = QStringLiteral("Quarterly planning meeting of the regional sales and marketing teams "
                                            "with the board and the external auditors");
    EXPECT_FALSE(TQueryEditEventKindForm::Execute(longName, kind, &owner));
    EXPECT_EQ(presenter.EventName, longName);
    // Same width but greater height: the long name wraps onto more lines instead of widening the
    // dialog.
    EXPECT_EQ(longSize.width(), shortSize.width());
    EXPECT_GT(longSize.height(), shortSize.height());
    // The name's label must end above the point where the prompt's label begins.
    EXPECT_LT(nameBottom, promptTop);
}

// Nobody answers while the program ends (the unattended presenter) or in a
// program without windows: both questions count as cancelled at once and
// leave the kind as it was.
TEST(QueryEventKindForms, NobodyToAnswerMeansCancelledAtOnce)
{
    {
        // With the unattended presenter installed, both questions must return false at once and
        // leave the kinds as passed in.
        TUnattendedDialogPresenter::Install();
        TDeleteEventKind deleteKind = dekEventItem;
        TEditEventKind editKind = eekEventItem;
        EXPECT_FALSE(TQueryDeleteEventKindForm::Execute(QStringLiteral("Weekly review"), deleteKind));
        EXPECT_FALSE(TQueryEditEventKindForm::Execute(QStringLiteral("Weekly review"), editKind));
        TUnattendedDialogPresenter::Uninstall();
        EXPECT_EQ(deleteKind, dekEventItem);
        EXPECT_EQ(editKind, eekEventItem);
    }

    QProcess program;
    // The helper program's path is compiled in through a macro and the program is started with no
    // arguments.
    program.start(QStringLiteral(QAB_QUESTIONS_WITHOUT_WINDOWS_PROGRAM), QStringList());
    // If it does not finish within 120 seconds, a question is taken to have waited for an answer.
    ASSERT_TRUE(program.waitForFinished(120000)) << "the questions waited for an answer";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0);
    // Standard output, trimmed, must match exactly.
    EXPECT_EQ(program.readAllStandardOutput().trimmed(), QByteArray("0 1 0 1"));
}

} // namespace QueryEventKindFormTest
