#pragma once

#include "foundation/options/FormBounds.h"

#include <QtCore/QString>

class QWidget;
class TCustomIniFile;

// The remembered bounds of the program's windows, section "FormBounds" of the
// options file, one key per window class (the class name, "TMainForm").
//
// Bounds are those of the window's client area (what QWidget::geometry and
// setGeometry take), so that a window restored and saved again stays where
// it was. They are kept on the desktop (the union of the screens) with at
// least a quarter of the window and two pixels of its caption reachable.
// Where the windowing system places the windows itself (Wayland), the size
// and the state are restored and the position is left to it.
class TFormBoundsOptions
{
public:
    // The window classes that the restoring treats apart: the program's main
    // window (other windows built on the same base, the record editors, are
    // not it) and the event editor.
    static constexpr const char *MainFormClass = "TMainForm";
    static constexpr const char *EditEventFormClass = "TEditEventForm";

    explicit TFormBoundsOptions(TCustomIniFile &AIniFile);

    // State normal and -1 for the four numbers unless the key holds five
    // numbers (a field that is no number reads as -1).
    TFormBounds GetFormBounds(const QString &AFormName) const;
    void SetFormBounds(const QString &AFormName, const TFormBounds &ABounds);

    // Stores the window's state (maximized, or minimized from maximized, as
    // 2; anything else as 0) and its normal bounds under its class name.
    void SaveFormBoundsToOptions(const QWidget *AForm);
    // Restores what SaveFormBoundsToOptions stored: a window that cannot be
    // resized keeps its designed size. Without an entry the main window gets
    // 80% of the primary screen's work area, centred, and is maximized; the
    // event editor is kept within the desktop at its designed bounds; any
    // other window keeps the bounds it has. A damaged entry counts as none.
    void LoadFormBoundsByOptions(QWidget *AForm);

    // The bounds as they are applied: the client rectangle kept on the
    // desktop, with ACaptionHeight pixels of caption above it.
    static QRect ClampClientRect(const QRect &AClient, const QRect &ADesktop, int ACaptionHeight);
    // True when the window's size can be changed by the user.
    static bool IsResizable(const QWidget *AForm);

private:
    static void ApplyBounds(QWidget *AForm, const QRect &AClient);

    TCustomIniFile &FIniFile;
};
