/*
 * Builds the plain message boxes: each public method passes its icon, buttons in order, escape
 * button and default choice to ShowBox. ShowBox picks the owner, sets modality, the default and
 * escape buttons, records the owner of the showing box with the UI services, and runs the box
 * through TkwMsgBoxSupport. The modal result is narrowed by each caller to a Boolean or a
 * TMsgBoxResult. A stack guard clears the record on every way out of ShowBox once the record may
 * have been set.
 */
#include "foundation/dialogs/MsgBoxUtils.h"

#include "foundation/dialogs/MsgBoxSupport.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/dialogs/UiServices.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace {

// Tells the modal-window monitor that no box shows any more when the box
// closes, also when showing it raised.
class TShowingBoxGuard
{
public:
    TShowingBoxGuard() = default;
    // Runs on a normal return and during stack unwinding alike; it also clears when nothing was
    // recorded, which is harmless.
    ~TShowingBoxGuard()
    {
        if (IkwUiServices *services = TkwUiServices::Get())
            services->SetOwnerOfShowingMessageBox(nullptr);
    }
    TShowingBoxGuard(const TShowingBoxGuard &) = delete;
    TShowingBoxGuard &operator=(const TShowingBoxGuard &) = delete;
};

QWidget *OwnerWindow(QWidget *AOwnerWnd, TMsgBoxStyles AStyles)
{
    // Task-modal boxes get no owner even when AOwnerWnd is given.
    if (HasMsgBoxStyle(AStyles, mbsTaskModal))
        return nullptr;
    if (AOwnerWnd)
        return AOwnerWnd;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return TUIUtils::MainForm();  // there is no application window beyond it
}

// The buttons in order, the default-button rule applied to that order, and
// the button that Escape and the close button press.
TModalResult ShowBox(const QString &AMsg, QMessageBox::Icon AIcon, std::initializer_list<TMsgDlgBtn> AButtons,
                     TMsgDlgBtn AEscapeButton, TMsgBoxResult ADefaultButton, QWidget *AOwnerWnd,
                     TMsgBoxStyles AStyles)
{
    if (!TkwMsgBoxSupport::CanShowBoxes())
        return TkwMsgBoxSupport::NotShown(AMsg);
    const bool taskModal = HasMsgBoxStyle(AStyles, mbsTaskModal);
    QWidget *owner = OwnerWindow(AOwnerWnd, AStyles);

    // Only a box asked for with NoIcon switches to the question icon; the information and warning
    // boxes keep theirs whatever the style.
    const QMessageBox::Icon icon =
        AIcon == QMessageBox::NoIcon && HasMsgBoxStyle(AStyles, mbsQuestionIcon) ? QMessageBox::Question : AIcon;
    const TGuardedDialog<QMessageBox> box = TkwMsgBoxSupport::Create(owner, AMsg, icon, AButtons);
    box->setWindowModality(TkwMsgBoxSupport::ModalityFor(owner));
    if (HasMsgBoxStyle(AStyles, mbsTopMost))
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);

    // Example: ShowYesNo with mbrNo gives index 1, so No becomes the default; ShowRetryCancel with
    // mbrCancel gives index 2, beyond its two buttons, so the first button, Retry, is the default.
    // AButtons must not be empty, since its first element is read.
    const int defaultIndex = ADefaultButton == mbrNo ? 1 : ADefaultButton == mbrCancel ? 2 : 0;
    const TMsgDlgBtn defaultKind =
        defaultIndex < static_cast<int>(AButtons.size()) ? AButtons.begin()[defaultIndex] : *AButtons.begin();
    // Replaces the first-button default that Create set; when the kind has no button the earlier
    // default stays.
    if (auto *button = qobject_cast<QPushButton *>(TkwMsgBoxSupport::Button(*box, defaultKind)))
        box->setDefaultButton(button);
    // Button returns nullptr for a kind the box lacks, which leaves the box without an escape
    // button.
    box->setEscapeButton(TkwMsgBoxSupport::Button(*box, AEscapeButton));

    // Constructed before the record is set, so it clears the record when ShowBox returns.
    TShowingBoxGuard guard;
    if (IkwUiServices *services = TkwUiServices::Get()) {
        if (taskModal) {
            // With no active window, a task-modal box records nothing.
            if (QWidget *active = QApplication::activeWindow())
                services->SetOwnerOfShowingMessageBox(active);
        } else {
            // Without any window to own it the box stands for itself, so that
            // the monitor still knows that a box shows.
            services->SetOwnerOfShowingMessageBox(owner ? owner : box.Get());
        }
    }
    // A box that went with its owner counts as closed unanswered.
    const TModalResult unanswered = TkwMsgBoxSupport::ModalResultOf(TkwMsgBoxSupport::StandardButtonOf(AEscapeButton));
    // The box's guard frees the box after Exec returns, unless its owner already did.
    return TkwMsgBoxSupport::Exec(box, unanswered);
}

TMsgBoxResult ToMsgBoxResult(TModalResult AResult)
{
    switch (AResult) {
    case mrYes: return mbrYes;
    case mrNo: return mbrNo;
    case mrCancel: return mbrCancel;
    case mrRetry: return mbrRetry;
    default: return mbrNone;
    }
}

} // namespace

void TMsgBoxUtils::ShowInfo(const QString &AMsg, QWidget *AOwnerWnd, TMsgBoxStyles AStyles)
{
    ShowBox(AMsg, QMessageBox::Information, {mbOK}, mbOK, mbrNone, AOwnerWnd, AStyles);
}

void TMsgBoxUtils::ShowWarning(const QString &AMsg, QWidget *AOwnerWnd, TMsgBoxStyles AStyles)
{
    ShowBox(AMsg, QMessageBox::Warning, {mbOK}, mbOK, mbrNone, AOwnerWnd, AStyles);
}

bool TMsgBoxUtils::ShowYesNo(const QString &AMsg, TMsgBoxResult ADefaultButton, QWidget *AOwnerWnd,
                             TMsgBoxStyles AStyles)
{
    // Any answer other than Yes is false, including mrNone when boxes cannot show.
    return ShowBox(AMsg, QMessageBox::NoIcon, {mbYes, mbNo}, mbNo, ADefaultButton, AOwnerWnd, AStyles) == mrYes;
}

TMsgBoxResult TMsgBoxUtils::ShowYesNoCancel(const QString &AMsg, TMsgBoxResult ADefaultButton, QWidget *AOwnerWnd,
                                            TMsgBoxStyles AStyles)
{
    const TMsgBoxResult result = ToMsgBoxResult(
        ShowBox(AMsg, QMessageBox::NoIcon, {mbYes, mbNo, mbCancel}, mbCancel, ADefaultButton, AOwnerWnd, AStyles));
    // Retry is not one of this box's buttons, so that answer is reported as mbrNone.
    return result == mbrRetry ? mbrNone : result;
}

bool TMsgBoxUtils::ShowRetryCancel(const QString &AMsg, TMsgBoxResult ADefaultButton, QWidget *AOwnerWnd,
                                   TMsgBoxStyles AStyles)
{
    return ShowBox(AMsg, QMessageBox::NoIcon, {mbRetry, mbCancel}, mbCancel, ADefaultButton, AOwnerWnd, AStyles) ==
           mrRetry;
}
