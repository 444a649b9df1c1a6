#pragma once

#include <optional>

class QWidget;

// How a desktop-note window can be made to let the desktop show through.
enum class TDesktopWindowTransparency {
    // Not at all: the transparency choices are hidden, the stored value kept.
    None,
    // The window's opacity (X11 while a compositing manager runs).
    WindowOpacity,
    // A translucent window painting its background at the alpha (Wayland,
    // where Qt offers no window opacity).
    TranslucentBackground,
};

// What the windowing system lets the desktop-note windows do. Detected from
// the running platform; tests inject their own answers.
struct TDesktopWindowAnswers
{
    // The program places its windows and learns where they stand. Not on
    // Wayland, where the compositor places and stacks: nothing is moved
    // there and no position is stored that it did not report.
    bool PlacesWindows = true;
    // A window can be kept above the others ("Always on top").
    bool StaysOnTop = true;
    TDesktopWindowTransparency Transparency = TDesktopWindowTransparency::WindowOpacity;
    // X11: the windows are kept off taskbar and pager through their hints.
    bool X11Hints = false;
};

// The desktop-window answers of the running platform, and the X11 hints.
class TDesktopWindowSystem
{
public:
    TDesktopWindowSystem() = delete;

    // The injected answers, else those of the running platform: X11 (xcb)
    // places windows, stays on top and uses window opacity while a
    // compositing manager owns _NET_WM_CM_S<screen>; Wayland places nothing,
    // has no "always on top" and paints translucent windows; any other
    // platform (offscreen) answers as X11 with a compositor, without hints.
    static TDesktopWindowAnswers Answers();
    // Answers for tests; std::nullopt returns to detection.
    static void Inject(const std::optional<TDesktopWindowAnswers> &AAnswers);

    static bool PlacesWindows() { return Answers().PlacesWindows; }
    static bool OffersStayOnTop() { return Answers().StaysOnTop; }
    static bool OffersTransparency() { return Answers().Transparency != TDesktopWindowTransparency::None; }

    // X11 only (nothing elsewhere): the window's _NET_WM_STATE gets
    // _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER, set on the
    // window before it is mapped and asked of the window manager after.
    static void SkipTaskbarAndPager(QWidget *AWindow);
    // X11: a compositing manager owns the selection of the default screen.
    static bool X11CompositorRunning();
};
