#pragma once

#include "foundation/dialogs/DialogPresenter.h"
#include "tests/ui/UiTestSupport.h"

#include <QtCore/QDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

// Answers the dialogs of one test: message boxes are recorded and answered
// with MessageAnswer; every other dialog runs its real modal loop and the
// test's function acts inside it (returning -1 lets the dialog close itself,
// or leaves it open for the next step of a chain).
class TDialogScript : public IkwDialogPresenter
{
public:
    using TStep = std::function<int(QDialog *ADialog)>;

    explicit TDialogScript(TStep AOnDialog)
        : FOnDialog(std::move(AOnDialog))
    {
        TkwDialogPresenter::Install(this);
    }
    ~TDialogScript() override { TkwDialogPresenter::Install(nullptr); }

    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            Messages << box->text();
            if (MessageAnswer == QMessageBox::Ok && !(box->standardButtons() & QMessageBox::Ok))
                return QMessageBox::Yes;
            return MessageAnswer;
        }
        ++DialogCount;
        return ExecAndAnswer(ADialog, FOnDialog);
    }

    QStringList Messages;
    // The button that answers a message box (Yes for a question while Ok).
    int MessageAnswer = QMessageBox::Ok;
    int DialogCount = 0;

private:
    TStep FOnDialog;
};

template <class T = QLineEdit>
T *Child(QWidget *AParent, const char *AName)
{
    T *child = AParent->findChild<T *>(QString::fromLatin1(AName));
    EXPECT_NE(child, nullptr) << AName;
    return child;
}

inline void Type(QWidget *AForm, const char *AEdit, const QString &AText)
{
    Child<QLineEdit>(AForm, AEdit)->setText(AText);
}

inline void Click(QWidget *AForm, const char *AButton)
{
    Child<QPushButton>(AForm, AButton)->click();
}

// Saves a picture of the dialog beside the test's files (to look at).
inline void Snapshot(QWidget *AForm, const QString &AName)
{
    const QString folder = qEnvironmentVariable("QAB_SNAPSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    AForm->grab().save(folder + u'/' + AName + QStringLiteral(".png"));
}
