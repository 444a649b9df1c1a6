#pragma once

#include "foundation/dialogs/GuardedDialog.h"
#include "foundation/dialogs/ModalResult.h"
#include "foundation/dialogs/MsgDlgBtn.h"

#include <QtCore/QString>
#include <QtWidgets/QMessageBox>

#include <initializer_list>

class QAbstractButton;
class QWidget;

// What the message boxes of the foundation share: a QMessageBox with the
// product name as caption, buttons captioned from the library catalogue, run
// through the dialog presenter and answered as a modal result.
class TkwMsgBoxSupport
{
public:
    TkwMsgBoxSupport() = delete;

    // Boxes need the widget application object. Without it (a tool without
    // windows) Exec shows nothing, writes the text to the log and answers mrNone.
    static bool CanShowBoxes();
    // A box parented to AParent (none: a window of its own) with the text, the
    // icon and the buttons in the order given; the first button is the default.
    // AParent may free the box while it shows: the guard knows.
    static TGuardedDialog<QMessageBox> Create(QWidget *AParent, const QString &AMsg, QMessageBox::Icon AIcon,
                                               std::initializer_list<TMsgDlgBtn> AButtons);
    // The modality of a box owned by AOwner: modal to its owner's window, or
    // to the whole program when it has no owner or while a window modal to
    // the whole program shows (nothing else takes input then either). So
    // the box is the window that the keyboard goes to when another window of
    // the program is activated meanwhile (by the program itself, a click or
    // the window system), not the modal window under it.
    static Qt::WindowModality ModalityFor(const QWidget *AOwner);
    // The box's button of that kind; nullptr when it has none.
    static QAbstractButton *Button(const QMessageBox &ABox, TMsgDlgBtn AKind);
    // Shows the box through the dialog presenter; the modal result of the
    // button that closed it (mrNone when none did), or AIfGone when the box's
    // owner went while it showed and took the box with it.
    static TModalResult Exec(const TGuardedDialog<QMessageBox> &ABox, TModalResult AIfGone);
    // mrNone after logging the message, for when boxes cannot show.
    static TModalResult NotShown(const QString &AMsg);

    static QMessageBox::StandardButton StandardButtonOf(TMsgDlgBtn AKind);
    static TModalResult ModalResultOf(QMessageBox::StandardButton AButton);
};
