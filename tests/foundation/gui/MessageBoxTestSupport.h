#pragma once

#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/dialogs/UiServices.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <functional>
#include <optional>

// What a test saw of a message box while it showed.
struct TSeenBox
{
    bool Shown = false;
    QWidget *Parent = nullptr;
    Qt::WindowModality Modality = Qt::NonModal;
    bool TopMost = false;
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::StandardButton Default = QMessageBox::NoButton;
    QString YesCaption;
    bool HasCheckBox = false;
    bool Checked = false;
    QString CheckBoxText;
};

enum class TBoxAnswer { Click, Escape, Close };

// Answers message boxes instead of a user: shows the box modally (a real
// exec), looks at it, then clicks a button, presses Escape or closes it. A box
// that the answer leaves open is closed after a few seconds with result 0.
class TBoxAnswerer : public IkwDialogPresenter
{
public:
    TBoxAnswer How = TBoxAnswer::Click;
    QMessageBox::StandardButton ClickButton = QMessageBox::NoButton;  // NoButton: the default button
    std::optional<bool> SetCheckBox;
    std::function<void()> WhileShowing;
    TSeenBox Seen;
    int ExecCount = 0;

    int Exec(QDialog *ADialog) override
    {
        ++ExecCount;
        auto *box = qobject_cast<QMessageBox *>(ADialog);
        QTimer::singleShot(0, ADialog, [this, box] { Answer(box); });
        QTimer::singleShot(5000, ADialog, [ADialog] { ADialog->done(0); });
        return ADialog->exec();
    }

private:
    void Answer(QMessageBox *ABox)
    {
        if (!ABox)
            return;
        Seen.Shown = true;
        Seen.Parent = ABox->parentWidget();
        Seen.Modality = ABox->windowModality();
        Seen.TopMost = ABox->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        Seen.Title = ABox->windowTitle();
        Seen.Text = ABox->text();
        Seen.Icon = ABox->icon();
        Seen.Buttons = ABox->standardButtons();
        Seen.Default = ABox->defaultButton() ? ABox->standardButton(ABox->defaultButton()) : QMessageBox::NoButton;
        if (QAbstractButton *yes = ABox->button(QMessageBox::Yes))
            Seen.YesCaption = yes->text();
        if (QCheckBox *check = ABox->checkBox()) {
            Seen.HasCheckBox = true;
            Seen.Checked = check->isChecked();
            Seen.CheckBoxText = check->text();
            if (SetCheckBox)
                check->setChecked(*SetCheckBox);
        }
        if (WhileShowing)
            WhileShowing();
        switch (How) {
        case TBoxAnswer::Click: {
            QAbstractButton *button =
                ClickButton == QMessageBox::NoButton ? ABox->defaultButton() : ABox->button(ClickButton);
            if (button)
                button->click();
            break;
        }
        case TBoxAnswer::Escape: {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(ABox, &press);
            break;
        }
        case TBoxAnswer::Close:
            ABox->close();
            break;
        }
    }
};

// Keeps the texts of the message boxes shown while it lives (installed as
// the presenter), each answered with OK at once.
class TToldMessages : public IkwDialogPresenter
{
public:
    TToldMessages() { TkwDialogPresenter::Install(this); }
    ~TToldMessages() override { TkwDialogPresenter::Install(nullptr); }
    TToldMessages(const TToldMessages &) = delete;
    TToldMessages &operator=(const TToldMessages &) = delete;

    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog))
            Texts << box->text();
        return QMessageBox::Ok;
    }

    QStringList Texts;
};

// Frees an owner window from inside the modal loop of the dialog it owns, as a
// queued server event that closes an editor does; the owner takes the dialog
// with it.
class TOwnerDestroyer : public IkwDialogPresenter
{
public:
    explicit TOwnerDestroyer(QWidget *AOwner)
        : FOwner(AOwner)
    {
        TkwDialogPresenter::Install(this);
    }
    ~TOwnerDestroyer() override { TkwDialogPresenter::Install(nullptr); }

    int Exec(QDialog *ADialog) override
    {
        const QPointer<QDialog> dialog(ADialog);
        QTimer::singleShot(0, qApp, [this] { delete FOwner.data(); });
        const int result = ADialog->exec();
        DialogWentWithOwner = dialog.isNull();
        return result;
    }

    bool DialogWentWithOwner = false;

private:
    QPointer<QWidget> FOwner;
};

// Stands in for the window layer: records what the message boxes tell the
// modal-window monitor and answers the message form with the check box.
class TSpyUiServices : public IkwUiServices
{
public:
    // Monitor
    QList<QWidget *> OwnerCalls;
    QWidget *ShowingOwner = nullptr;
    // Message form with the check box
    int FormCalls = 0;
    QObject *FormOwner = nullptr;
    QString FormMsg;
    TMsgDlgType FormType = mtCustom;
    TMsgDlgButtons FormButtons = 0;
    bool FormDontShowAgainIn = false;
    bool TickOnShow = true;
    int FormAnswer = 0;

    int KwMessageDlgWithAutoExec(QObject *, const QString &, TMsgDlgType, const TkwMessageFormProc &,
                                 TMsgDlgButtons) override
    {
        return 0;
    }
    int KwMessageDlgWithDontShowAgain(QObject *AOwner, const QString &AMsg, TMsgDlgType AType, bool &ADontShowAgain,
                                      TMsgDlgButtons AButtons) override
    {
        ++FormCalls;
        FormOwner = AOwner;
        FormMsg = AMsg;
        FormType = AType;
        FormButtons = AButtons;
        FormDontShowAgainIn = ADontShowAgain;
        ADontShowAgain = TickOnShow;
        return FormAnswer;
    }
    void SetOwnerOfShowingMessageBox(QWidget *AOwner) override
    {
        OwnerCalls << AOwner;
        ShowingOwner = AOwner;
    }
};
