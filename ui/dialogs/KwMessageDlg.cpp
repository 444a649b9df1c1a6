/*
 * Creates and shows the message form, whose owner is the top-level window of the given object.
 * KwMessageDlgPosHelp sets the procedure, help, close box, position and check box before the modal
 * run and reads the check box back after it. The two other show functions call it with its
 * defaults filled in.
 */
#include "ui/dialogs/KwMessageDlg.h"

#include "foundation/dialogs/GuardedDialog.h"
#include "foundation/dialogs/ModalResult.h"
#include "ui/dialogs/KwMessageForm.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QWidget>

namespace {

QWidget *FormOf(QObject *AOwner)
{
    // An owner that is no widget gives a form without owner, as nullptr does.
    if (AOwner && AOwner->isWidgetType())
        return static_cast<QWidget *>(AOwner)->window();
    return nullptr;
}

// Centres the form's client area on AArea (a client area, or a screen).
void CenterOn(QWidget *AForm, const QRect &AArea)
{
    // Keeps the form's size and moves its centre onto the centre of the area.
    QRect rect(QPoint(0, 0), AForm->size());
    rect.moveCenter(AArea.center());
    AForm->setGeometry(rect);
}

} // namespace

TkwMessageForm *CreateKwMessageDialog(QObject *AOwner, const QString &AMsg, TMsgDlgType AType,
                                      TMsgDlgButtons AButtons, bool AWithCheckBox)
{
    return new TkwMessageForm(FormOf(AOwner), AMsg, AType, AButtons, AWithCheckBox);
}

int KwMessageDlgPosHelp(QObject *AOwner, const QString &AMsg, TMsgDlgType AType, TMsgDlgButtons AButtons,
                        int ALeft, int ATop, bool *ADontShowAgain, const QString &AHelpFile,
                        const QString &AHelpTopic, const TkwMessageFormProc &AProc)
{
    // The owner may go while the form shows and take the form with it.
    const TGuardedDialog<TkwMessageForm> form(
        CreateKwMessageDialog(AOwner, AMsg, AType, AButtons, ADontShowAgain != nullptr));
    form->SetAutoExecProc(AProc);
    form->SetHelp(AHelpFile, AHelpTopic);
    // With no buttons only the procedure can close the form, so closing the window is taken away.
    if (AButtons == 0 && AProc)
        form->RemoveCloseBox();
    // Each coordinate counts on its own: ALeft 100 with ATop -1 keeps the vertical place Build
    // gave the form, centred on the screen.
    if (ALeft >= 0)
        form->move(ALeft, form->y());
    if (ATop >= 0)
        form->move(form->x(), ATop);
    // With no owner and no primary screen the form keeps the place Build gave it.
    if (ALeft < 0 && ATop < 0) {
        if (QWidget *owner = form->parentWidget())
            CenterOn(form.Get(), owner->geometry());
        else if (QScreen *screen = QGuiApplication::primaryScreen())
            CenterOn(form.Get(), screen->geometry());
    }
    if (ADontShowAgain)
        form->DontShowAgainCheckBox()->setChecked(*ADontShowAgain);
    const int result = form->ShowModal();
    // If the form went with its owner during the run, none of its members is touched again.
    if (!form.Alive())
        return mrCancel;  // as when its window is closed; the flag stays
    // Not reached when ShowModal passes an error on, so the flag is written back only after a
    // normal close.
    if (ADontShowAgain)
        *ADontShowAgain = form->DontShowAgainCheckBox()->isChecked();
    return result;
}

int KwMessageDlgWithAutoExec(QObject *AOwner, const QString &AMsg, TMsgDlgType AType, TMsgDlgButtons AButtons,
                             const TkwMessageFormProc &AProc)
{
    // The active window may be nullptr too; the form then has no owner.
    QObject *owner = AOwner ? AOwner : QApplication::activeWindow();
    return KwMessageDlgPosHelp(owner, AMsg, AType, AButtons, -1, -1, nullptr, QString(), QString(), AProc);
}

int KwMessageDlgWithDontShowAgain(QObject *AOwner, const QString &AMsg, TMsgDlgType AType,
                                  TMsgDlgButtons AButtons, bool &ADontShowAgain)
{
    // The flag's address both makes the check box and binds it.
    return KwMessageDlgPosHelp(AOwner, AMsg, AType, AButtons, -1, -1, &ADontShowAgain, QString(), QString(),
                               nullptr);
}
