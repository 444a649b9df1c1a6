/*
 * Stands in for the program's dialog presenter while the object lives, answering each dialog with
 * the next queued answer and recording what the dialog asked. A message box gets the standard
 * button named by the answer, and Cancel when the answer is not Yes, No or OK. Any other dialog
 * gets the child button with that object name clicked, followed by its default push button when
 * the choice is a radio button. A missing or empty answer rejects the dialog. Answers are clicked
 * from a zero-delay timer, so they run inside the dialog's own exec loop.
 */
#pragma once

#include "calendarui/eventeditors/QueryEventKindForm.h"
#include "foundation/dialogs/DialogPresenter.h"

#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <deque>

// Answers the program's questions from a queue of button object names
// ("Yes", "No", "OK", "Cancel", or a choice of the occurrence questions such
// as "rbDeleteEvent", which is then confirmed with the default button; an
// empty queue cancels) and keeps what was asked: a message's text, or for
// the occurrence questions "<caption>: <event name>".
class TQuestionScript : public IkwDialogPresenter
{
public:
    // Only one presenter is installed at a time, so script objects must not overlap. Copying is
    // deleted because a copy's destructor would uninstall the original.
    TQuestionScript() { TkwDialogPresenter::Install(this); }
    ~TQuestionScript() override { TkwDialogPresenter::Install(nullptr); }
    TQuestionScript(const TQuestionScript &) = delete;
    TQuestionScript &operator=(const TQuestionScript &) = delete;

    int Exec(QDialog *ADialog) override
    {
        QString answer;
        // Each dialog uses up one answer. Once the queue is empty, the answer stays empty.
        if (!Answers.empty()) {
            answer = Answers.front();
            Answers.pop_front();
        }
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            // The question is recorded before it is answered, so it is kept even when the dialog
            // is rejected.
            Asked.append(box->text());
            const QMessageBox::StandardButton button = answer == QLatin1String("Yes")  ? QMessageBox::Yes
                                                       : answer == QLatin1String("No") ? QMessageBox::No
                                                       : answer == QLatin1String("OK") ? QMessageBox::Ok
                                                                                       : QMessageBox::Cancel;
            // The box is the timer's context, so the click is dropped if the box is destroyed
            // first. If the box lacks the chosen button, it is rejected instead.
            QTimer::singleShot(0, box, [box, button] {
                if (QAbstractButton *push = box->button(button))
                    push->click();
                else
                    box->reject();
            });
            return box->exec();
        }
        // Occurrence questions are recorded as caption plus event name. Other dialogs are recorded
        // by a child label named "Message", or by their title.
        if (auto *kind = qobject_cast<TQueryEventKindForm *>(ADialog))
            Asked.append(kind->windowTitle() + QStringLiteral(": ") + kind->lblEventName->text());
        else if (auto *label = ADialog->findChild<QLabel *>(QStringLiteral("Message")))
            Asked.append(label->text());
        else
            Asked.append(ADialog->windowTitle());
        QTimer::singleShot(0, ADialog, [ADialog, answer] {
            auto *button = answer.isEmpty() ? nullptr : ADialog->findChild<QAbstractButton *>(answer);
            if (!button) {
                ADialog->reject();
                return;
            }
            button->click();
            // A radio button only makes the choice. Clicking the default push button then confirms
            // it, as a person would press Enter.
            if (qobject_cast<QRadioButton *>(button))
                for (QPushButton *push : ADialog->findChildren<QPushButton *>())
                    if (push->isDefault()) {
                        push->click();
                        return;
                    }
        });
        return ADialog->exec();
    }

    std::deque<QString> Answers;
    QStringList Asked;
};
