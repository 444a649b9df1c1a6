#pragma once

#include <QtCore/QString>

#include <initializer_list>

class QWidget;

// The answer of a message box.
enum TMsgBoxResult : int { mbrNone, mbrYes, mbrNo, mbrCancel, mbrRetry };

// How a message box stands among the program's windows, and whether a
// question carries the question icon (mbsQuestionIcon; questions have none
// without it).
enum TMsgBoxStyle : int { mbsTaskModal, mbsTopMost, mbsQuestionIcon };

// A set of TMsgBoxStyle, one bit per style.
using TMsgBoxStyles = unsigned;
constexpr TMsgBoxStyles MsgBoxStyles(std::initializer_list<TMsgBoxStyle> AStyles)
{
    TMsgBoxStyles result = 0;
    for (TMsgBoxStyle s : AStyles)
        result |= 1u << s;
    return result;
}
constexpr bool HasMsgBoxStyle(TMsgBoxStyles AStyles, TMsgBoxStyle AStyle)
{
    return (AStyles & (1u << AStyle)) != 0;
}

// Plain message boxes: information, warning and the questions Yes/No,
// Yes/No/Cancel and Retry/Cancel. Every box has the product name as its
// caption and is shown modally through the dialog presenter; while it shows,
// the modal-window monitor knows its owner window.
//
// Owner: none for a task-modal box (mbsTaskModal: ownerless and modal to the
// whole program); else AOwnerWnd, the active window or the main window, in
// that order. An owned box is modal to its owner's window. mbsTopMost keeps the
// box above other windows.
//
// Default button: mbrNo makes the second button the default, mbrCancel the
// third, anything else the first. Escape and the close button answer Cancel
// (No for a Yes/No box, OK for an information or warning box).
class TMsgBoxUtils
{
public:
    TMsgBoxUtils() = delete;

    // OK button, information icon.
    static void ShowInfo(const QString &AMsg, QWidget *AOwnerWnd = nullptr, TMsgBoxStyles AStyles = 0);
    // OK button, warning icon.
    static void ShowWarning(const QString &AMsg, QWidget *AOwnerWnd = nullptr, TMsgBoxStyles AStyles = 0);
    // Yes and No buttons, no icon (the question icon with mbsQuestionIcon);
    // true when Yes was chosen.
    static bool ShowYesNo(const QString &AMsg, TMsgBoxResult ADefaultButton = mbrYes,
                          QWidget *AOwnerWnd = nullptr, TMsgBoxStyles AStyles = 0);
    // Yes, No and Cancel buttons, no icon; mbrYes, mbrNo or mbrCancel, mbrNone
    // when the box closed without any of them.
    static TMsgBoxResult ShowYesNoCancel(const QString &AMsg, TMsgBoxResult ADefaultButton = mbrYes,
                                         QWidget *AOwnerWnd = nullptr, TMsgBoxStyles AStyles = 0);
    // Retry and Cancel buttons, no icon; true when Retry was chosen.
    static bool ShowRetryCancel(const QString &AMsg, TMsgBoxResult ADefaultButton = mbrRetry,
                                QWidget *AOwnerWnd = nullptr, TMsgBoxStyles AStyles = 0);
};
