#pragma once

#include "foundation/dialogs/MsgBoxUtils.h"

#include <QtCore/QString>

class QWidget;

// Messages with a "do not show again" check box, shown through the program's
// message form (or, before the window layer has registered it, a plain
// message box with the same check box). The box starts as ADontShowAgain and
// its state is written back into it when the message closes.
//
// Callers keep the choice in an option: they skip the call when the option
// says not to ask, pass a Boolean that starts false, and store its negation.
//
// The owner is AOwner, else the active form. The message form uses its own
// default button; the ADefaultButton arguments are accepted for the callers'
// sake and not passed on.
class TMsgBoxWithDontShowAgainOptionUtils
{
public:
    TMsgBoxWithDontShowAgainOptionUtils() = delete;

    // Information kind, OK button.
    static void ShowInfo(const QString &AMsg, bool &ADontShowAgain, QWidget *AOwner = nullptr);
    // Warning kind, OK button.
    static void ShowWarning(const QString &AMsg, bool &ADontShowAgain, QWidget *AOwner = nullptr);
    // Confirmation kind, Yes and No; true on Yes.
    static bool ShowYesNo(const QString &AMsg, bool &ADontShowAgain, TMsgBoxResult ADefaultButton = mbrYes,
                          QWidget *AOwner = nullptr);
    // Confirmation kind, Yes, No and Cancel: mbrYes, mbrNo or mbrCancel (mbrNone
    // for any other answer).
    static TMsgBoxResult ShowYesNoCancel(const QString &AMsg, bool &ADontShowAgain,
                                         TMsgBoxResult ADefaultButton = mbrYes, QWidget *AOwner = nullptr);
};
