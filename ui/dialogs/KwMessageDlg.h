#pragma once

#include "foundation/dialogs/UiServices.h"

#include <QtCore/QString>

class QObject;
class TkwMessageForm;

// Builds the program's message form for AMsg (see TkwMessageForm), with the
// "do not show again" check box when AWithCheckBox is true. Its owner is the
// form holding AOwner (nullptr, or an owner that is no widget: none). The
// caller frees it.
TkwMessageForm *CreateKwMessageDialog(QObject *AOwner, const QString &AMsg, TMsgDlgType AType,
                                      TMsgDlgButtons AButtons, bool AWithCheckBox);

// Shows the message form modally and returns its modal result.
// - ALeft, ATop: a coordinate of 0 or more places the form there; with both
//   negative the form is centred on its owner's form, or on the screen without
//   owner.
// - ADontShowAgain: when given, the form has the check box, which starts as
//   *ADontShowAgain and is written back when the form closes.
// - AHelpFile, AHelpTopic: what the Help button shows.
// - AProc: run once after the form shows; it closes the form by setting the
//   modal result. With no buttons and a procedure the form has no close box.
// The form is freed in every case; an error of the procedure passes on.
int KwMessageDlgPosHelp(QObject *AOwner, const QString &AMsg, TMsgDlgType AType, TMsgDlgButtons AButtons,
                        int ALeft, int ATop, bool *ADontShowAgain, const QString &AHelpFile,
                        const QString &AHelpTopic, const TkwMessageFormProc &AProc);

// The message form with an auto-execute procedure (a busy notice, a box only
// the procedure closes). AOwner nullptr: the active window.
int KwMessageDlgWithAutoExec(QObject *AOwner, const QString &AMsg, TMsgDlgType AType, TMsgDlgButtons AButtons,
                             const TkwMessageFormProc &AProc);

// The message form with the "do not show again" check box bound to
// ADontShowAgain (read before, written after the form shows).
int KwMessageDlgWithDontShowAgain(QObject *AOwner, const QString &AMsg, TMsgDlgType AType,
                                  TMsgDlgButtons AButtons, bool &ADontShowAgain);
