#pragma once

// Answers to the file and message dialogs of the list pages' import and
// export commands.
#include "foundation/dialogs/DialogPresenter.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

namespace OtherListsFixture {

// File dialogs answered with File (cancelled when it is empty); message
// boxes answered OK, their texts and icons kept.
class TFileAnswers : public IkwDialogPresenter
{
public:
    TFileAnswers() { TkwDialogPresenter::Install(this); }
    ~TFileAnswers() override { TkwDialogPresenter::Install(nullptr); }
    TFileAnswers(const TFileAnswers &) = delete;
    TFileAnswers &operator=(const TFileAnswers &) = delete;

    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            Messages.append(box->text());
            Icons.append(box->icon());
            return QMessageBox::Ok;
        }
        if (auto *files = qobject_cast<QFileDialog *>(ADialog)) {
            ++FileDialogs;
            if (File.isEmpty())
                return QDialog::Rejected;
            files->selectFile(File);
            return QDialog::Accepted;
        }
        return QDialog::Rejected;
    }

    QString File;
    int FileDialogs = 0;
    QStringList Messages;
    QList<QMessageBox::Icon> Icons;
};

} // namespace OtherListsFixture
