#pragma once

#include "foundation/widgets/ProcCaller.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <new>
#include <type_traits>
#include <utility>

class QFont;
class QObject;
class QPainter;
class QWidget;
class TObject;

// What the window with the keyboard focus shows of a text.
enum TSelTextState : int { stsNoCaret, stsNoSelText, stsHasSelText };
// Whom a dialog belongs to when the caller names no owner.
enum TAlternateOwner : int { aoActiveForm, aoMainForm };
// Commands of a window's title-bar menu.
enum TSysMenuCommand : int { scClose, scMinimize, scMaximize };

// Helpers for the program's windows and controls: focus, posting pending
// edits, detaching event handlers, the busy cursor, finding the form of a
// control, read-only and disabled edits, the caret and selection of the
// focused control, and sizes. Main thread only.
//
// "Forms" are the program's windows: QDialog and QMainWindow widgets (also
// when placed inside another window) and top-level windows. The main form is
// the one set with SetMainForm, else the first top-level QMainWindow.
class TUIUtils
{
public:
    TUIUtils() = delete;

    // --- The main form
    // Makes AForm the main form (nullptr: back to the first QMainWindow);
    // forgotten when the widget is destroyed.
    static void SetMainForm(QWidget *AForm);
    static QWidget *MainForm();

    // --- Focus and pending edits
    // Makes every tab page, stacked page or tool-box page that holds ACtrl the
    // current one, then focuses ACtrl when it can take the focus (enabled,
    // shown, accepting focus); errors are swallowed.
    static void Focus(QWidget *ACtrl);
    // Focus, then selects all the text of the control.
    static void FocusAndSelectAll(QWidget *ACtrl);
    // Writes a control's pending edit into the record: through the field link
    // of the control or of its nearest parent that has one (IkwDataLinkControl),
    // when its data set is editing or inserting; without any field link the
    // control is told that it lost the focus (the editor that holds it, when
    // it is the inner edit of a combo box or spin box), and so is its nearest
    // rich-text parent. Nothing for no control.
    static void PostEditValue(QWidget *AWinControl);
    // PostEditValue of the focused control, when there is one.
    static void PostEditValueOfActiveControl();
    // True: saves the handler of the event AEventPropName of AObj on the
    // program's one stack of detached handlers and clears the event. False:
    // takes the latest saved handler from the stack and gives it back to the
    // event. Calls must nest strictly, across all objects and events. Events
    // are reached through TkwEventProperties; an unknown event raises
    // EPropertyError, a False call with nothing saved raises EListError.
    static void DisableEvent(TObject *AObj, const QString &AEventPropName, bool ADisabled);
    static void DisableEvent(QObject *AObj, const QString &AEventPropName, bool ADisabled);

    // --- Busy cursor
    // True: saves the program's override cursor and the main form's cursor and
    // shows the hourglass on both. False: puts back what the matching True
    // call saved (an extra False call does nothing). Calls nest.
    // AProcessMessages has no effect.
    static void DoBusy(bool ABusy, bool AProcessMessages = false);
    // Runs the procedure with the busy cursor, which is switched off again
    // also when the procedure raises (the error passes on).
    template <typename F>
        requires std::is_invocable_v<F &>
    static void DoBusy(F &&AProc, bool AProcessMessages = false)
    {
        DoBusyCall(TProcCaller::GetCallProcInfo(TProc(std::forward<F>(AProc))), AProcessMessages);
    }
    static void DoBusy(TIntParaProc AProc, int AIntPara, bool AProcessMessages = false);
    static void DoBusy(TObjParaProc AProc, TObject *AObjPara, bool AProcessMessages = false);
    template <typename D>
    static void DoBusy(TDomainObjParaProc AProc, D *AObjPara, bool AProcessMessages = false)
    {
        DoBusyCall(TProcCaller::GetCallProcInfo(AProc, AObjPara), AProcessMessages);
    }
    static void DoBusy(TVarParaProc AProc, const QVariant &AVarPara, bool AProcessMessages = false);
    static void DoBusyCall(const TCallProcInfo &ACallProcInfo, bool AProcessMessages = false);

    // --- Forms
    // Brings the outer form that holds AForm to the front first (and its own
    // outer form before it), then AForm itself.
    static void BringToFront(QWidget *AForm);
    // Stores the new form in AReference before its constructor runs (so that
    // code the constructor calls sees it); when the constructor raises,
    // AReference becomes nullptr and the error passes on.
    template <typename T>
    static void CreateForm(QWidget *AOwner, T *&AReference)
    {
        void *memory = ::operator new(sizeof(T));
        AReference = static_cast<T *>(memory);
        try {
            new (memory) T(AOwner);
        } catch (...) {
            AReference = nullptr;
            ::operator delete(memory);
            throw;
        }
    }
    // A minimised form is restored; any form is shown.
    static void ShowForm(QWidget *AForm);
    // The active window, or the outermost form that holds it.
    static QWidget *GetActualActiveForm();
    // AOwner when given, else the main form (aoMainForm) or the actual active form.
    static QWidget *GetOwner(QWidget *AOwner, TAlternateOwner AAlternateOwner);
    // The outermost form among the control and its parents within its window;
    // nullptr for no control.
    static QWidget *GetFormOfControlAt(QWidget *ACtrl);
    // GetFormOfControlAt for a widget, nullptr for any other object.
    static QWidget *GetFormOfComponentAt(QObject *AComponent);
    // Enables, or disables and greys, a command of a window's title bar; false
    // when AForm is no window.
    static bool EnableSysMenuItem(QWidget *AForm, TSysMenuCommand AMenuItem, bool AEnable);

    // --- Enabled and read-only edits
    // Enabled state = !ADisabled, for every child at every depth too with ARecursive.
    static void DisableControl(QWidget *AControl, bool ADisabled, bool ARecursive);
    // Disabled: not enabled, painted in the button-face colour; enabled:
    // enabled, painted in the window (edit) colour.
    static void DisableEdit(QWidget *AEdit, bool ADisabled);
    static void DisableEdits(const QList<QWidget *> &AEdits, bool ADisabled);
    // Sets read-only ("readOnly" property) and paints the edit in the
    // button-face colour when read-only, in the window colour otherwise.
    static void SetEditCtrlReadOnly(QWidget *AEdit, bool AReadOnly);
    static void SetEditCtrlsReadOnly(const QList<QWidget *> &AEdits, bool AReadOnly);

    // --- The focused control
    // The focused control or its nearest parent of class TkwDBRichViewEdit.
    static QWidget *FindActiveKwDBRichViewEdit();
    // A text control of the active window has the focus (it shows a caret).
    static bool HasShowingCaretWindow();
    // A text control has the focus and is read-only.
    static bool FocusedWindowIsReadOnly();
    // stsNoCaret without a focused text control; else whether it has selected text.
    static TSelTextState GetSelTextState();
    // ACtrl is the focused control or one of its parents.
    static bool WinControlIsActive(QWidget *ACtrl);

    // --- Sizes and positions
    // The primary screen's work area (without panels and task bars).
    static int GetWorkAreaHeight();
    static int GetWorkAreaWidth();
    // 8 below 8, the suggestion up to 64, otherwise 64.
    static int GetBestDropDownRows(int ASuggestRows);
    // For a control whose class name contains "CheckBox" (any case): the width
    // of its caption on one line in its font, plus 32; for others their width;
    // 0 for no control.
    static int GetBestSizeOfCtrl(QWidget *ACtrl);
    // The width of the text in AFont, measured on ACanvas (whose own font is
    // restored afterwards) or on the screen when ACanvas is nullptr.
    static int GetTextWidth(QPainter *ACanvas, const QFont &AFont, const QString &AText);
    // X from the low 16 bits, Y from the high 16 bits, both unsigned.
    static QPoint MakePoint(quint32 APoint);
    // The screen point lies over the control (its edges included).
    static bool PosAboveCtrl(const QPoint &APos, QWidget *ACtrl);
    static bool PosAboveCtrl(quint32 APos, QWidget *ACtrl);
    // A scroll bar that is asked for is usable: its page step is not 0 and its
    // range is not empty (the vertical bar tested first). False for widgets
    // without scroll bars.
    static bool HasScrollBar(QWidget *AWnd, bool ACheckVertBar, bool ACheckHorzBar);
};
