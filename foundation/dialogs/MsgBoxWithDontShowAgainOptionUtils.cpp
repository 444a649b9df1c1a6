/*
 * Shows messages that carry a "do not show again" check box. Show settles the owner and hands the
 * message to the registered UI services' message form, or, when none is registered, to
 * ShowFallback, which builds a QMessageBox with the same check box. The caller's flag travels by
 * reference down either path and is written back there; the fallback writes it only when the box
 * survived its modal loop. Answers come back as modal results and are narrowed by the public
 * methods.
 */
#include "foundation/dialogs/MsgBoxWithDontShowAgainOptionUtils.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxSupport.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/dialogs/UiServices.h"

#include <QtWidgets/QCheckBox>

namespace {

// The message form's own choice of icon, escape button and default button
// (the first of the buttons), reproduced by a plain message box for when the
// window layer has not registered the form.
TModalResult ShowFallback(QWidget *AOwner, const QString &AMsg, TMsgDlgType AType, bool &ADontShowAgain,
                          TMsgDlgButtons AButtons)
{
    if (!TkwMsgBoxSupport::CanShowBoxes())
        return TkwMsgBoxSupport::NotShown(AMsg);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (AType) {
    case mtWarning: icon = QMessageBox::Warning; break;
    case mtError: icon = QMessageBox::Critical; break;
    case mtInformation: icon = QMessageBox::Information; break;
    case mtConfirmation: icon = QMessageBox::Question; break;
    default: break;
    }
    TGuardedDialog<QMessageBox> box;
    // The button set picks one of three layouts: any Cancel gives Yes, No and Cancel; else any Yes
    // gives Yes and No; else OK alone.
    if (HasMsgDlgButton(AButtons, mbCancel))
        box = TkwMsgBoxSupport::Create(AOwner, AMsg, icon, {mbYes, mbNo, mbCancel});
    else if (HasMsgDlgButton(AButtons, mbYes))
        box = TkwMsgBoxSupport::Create(AOwner, AMsg, icon, {mbYes, mbNo});
    else
        box = TkwMsgBoxSupport::Create(AOwner, AMsg, icon, {mbOK});
    // Escape presses Cancel when asked for, else No, else OK; for the Yes/No layout that is No.
    const TMsgDlgBtn escape = HasMsgDlgButton(AButtons, mbCancel) ? mbCancel
                              : HasMsgDlgButton(AButtons, mbNo)   ? mbNo
                                                                  : mbOK;
    box->setEscapeButton(TkwMsgBoxSupport::Button(*box, escape));
    box->setWindowModality(TkwMsgBoxSupport::ModalityFor(AOwner));

    // Caption from the library catalogue; the check box has no parent until the box takes it.
    auto *checkBox = new QCheckBox(TkwRSStore::Sole()->MsgDlgDontShowAgain());
    // The object name lets other code find the check box among the box's children.
    checkBox->setObjectName(QStringLiteral("DontShowAgain"));
    checkBox->setChecked(ADontShowAgain);
    box->setCheckBox(checkBox);  // the box owns it

    // A box that went with its owner counts as closed unanswered; the flag
    // stays as it was.
    const TModalResult unanswered = TkwMsgBoxSupport::ModalResultOf(TkwMsgBoxSupport::StandardButtonOf(escape));
    const TModalResult result = TkwMsgBoxSupport::Exec(box, unanswered);
    // The check box belongs to the box, so it is read only while the box is still alive.
    if (box.Alive())
        ADontShowAgain = checkBox->isChecked();
    return result;
}

TModalResult Show(QWidget *AOwner, const QString &AMsg, TMsgDlgType AType, bool &ADontShowAgain,
                  TMsgDlgButtons AButtons)
{
    QWidget *owner = TUIUtils::GetOwner(AOwner, aoActiveForm);
    if (IkwUiServices *services = TkwUiServices::Get())
        return static_cast<TModalResult>(
            services->KwMessageDlgWithDontShowAgain(owner, AMsg, AType, ADontShowAgain, AButtons));
    // The fallback gets the owner already settled here, the same one the message form would get.
    return ShowFallback(owner, AMsg, AType, ADontShowAgain, AButtons);
}

TMsgBoxResult ToYesNoCancel(TModalResult AResult)
{
    switch (AResult) {
    case mrYes: return mbrYes;
    case mrNo: return mbrNo;
    case mrCancel: return mbrCancel;
    default: return mbrNone;
    }
}

} // namespace

void TMsgBoxWithDontShowAgainOptionUtils::ShowInfo(const QString &AMsg, bool &ADontShowAgain, QWidget *AOwner)
{
    Show(AOwner, AMsg, mtInformation, ADontShowAgain, MsgDlgButtons({mbOK}));
}

void TMsgBoxWithDontShowAgainOptionUtils::ShowWarning(const QString &AMsg, bool &ADontShowAgain, QWidget *AOwner)
{
    Show(AOwner, AMsg, mtWarning, ADontShowAgain, MsgDlgButtons({mbOK}));
}

bool TMsgBoxWithDontShowAgainOptionUtils::ShowYesNo(const QString &AMsg, bool &ADontShowAgain,
                                                    TMsgBoxResult /*ADefaultButton*/, QWidget *AOwner)
{
    return Show(AOwner, AMsg, mtConfirmation, ADontShowAgain, MsgDlgButtons({mbYes, mbNo})) == mrYes;
}

TMsgBoxResult TMsgBoxWithDontShowAgainOptionUtils::ShowYesNoCancel(const QString &AMsg, bool &ADontShowAgain,
                                                                   TMsgBoxResult /*ADefaultButton*/,
                                                                   QWidget *AOwner)
{
    // Any other answer, including mrNone when boxes cannot show, becomes mbrNone.
    return ToYesNoCancel(Show(AOwner, AMsg, mtConfirmation, ADontShowAgain, MsgDlgButtons({mbYes, mbNo, mbCancel})));
}
