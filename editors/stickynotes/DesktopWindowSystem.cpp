/*
 * Decides what desktop-note windows may do on the running Qt platform and, on X11, talks to the X
 * server over the xcb connection Qt already holds. Answers() takes injected answers when there are
 * any; otherwise it reads the platform name and, on X11, asks whether a compositing manager runs.
 * The X11 helpers resolve atoms, the screen and the root window anew on each call. Only the
 * injected answers persist between calls.
 */
#include "editors/stickynotes/DesktopWindowSystem.h"

#include <QtCore/QByteArray>
#include <QtGui/QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QtWidgets/QWidget>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <memory>

namespace {

std::optional<TDesktopWindowAnswers> &InjectedAnswers()
{
    static std::optional<TDesktopWindowAnswers> answers;
    return answers;
}

bool IsX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool IsWayland()
{
    // A prefix test, so platform names with a suffix after "wayland" count as Wayland too.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

#if QT_CONFIG(xcb)
xcb_connection_t *X11Connection()
{
    // There is no xcb connection outside the xcb platform or before the application object exists,
    // and callers then do nothing.
    if (!IsX11() || !qGuiApp)
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t *AConnection, const char *AName)
{
    // With only_if_exists 0 the server creates a new atom, so NONE comes back only when the
    // request fails.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(AConnection, 0, static_cast<uint16_t>(qstrlen(AName)), AName);
    // xcb allocates replies with malloc, and std::free releases them when the pointer leaves
    // scope.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(AConnection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The screen number of the display the program runs on.
int DefaultScreenNumber()
{
    int screen = 0;
    char *host = nullptr;
    int display = 0;
    // Given nullptr, xcb_parse_display reads DISPLAY, so ":0.1" yields screen 1; on failure it
    // returns 0 and the screen falls back to 0.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    return screen;
}

xcb_window_t RootWindow(xcb_connection_t *AConnection)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(AConnection));
    // Steps to the default screen (screen 2 advances twice) and stops early when the server lists
    // fewer screens.
    for (int i = DefaultScreenNumber(); it.rem > 0 && i > 0; --i)
        xcb_screen_next(&it);
    return it.rem > 0 ? it.data->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}
#endif

} // namespace

TDesktopWindowAnswers TDesktopWindowSystem::Answers()
{
    // Nothing is cached: on X11 every call, including those behind PlacesWindows and the other
    // shortcuts, asks the server again for a compositor.
    if (InjectedAnswers())
        return *InjectedAnswers();
    TDesktopWindowAnswers answers;
    if (IsWayland()) {
        answers.PlacesWindows = false;
        answers.StaysOnTop = false;
        answers.Transparency = TDesktopWindowTransparency::TranslucentBackground;
    } else if (IsX11()) {
        answers.X11Hints = true;
        answers.Transparency =
            X11CompositorRunning() ? TDesktopWindowTransparency::WindowOpacity : TDesktopWindowTransparency::None;
    }
    return answers;
}

void TDesktopWindowSystem::Inject(const std::optional<TDesktopWindowAnswers> &AAnswers)
{
    InjectedAnswers() = AAnswers;
}

bool TDesktopWindowSystem::X11CompositorRunning()
{
#if QT_CONFIG(xcb)
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return false;
    // The selection is per screen, for example "_NET_WM_CM_S0" for screen 0.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreenNumber());
    const xcb_atom_t selection = InternAtom(connection, name.constData());
    if (selection == XCB_ATOM_NONE)
        return false;
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr),
        &std::free);
    // A running compositing manager owns the selection; a missing reply counts as no compositor.
    return reply && reply->owner != XCB_WINDOW_NONE;
#else
    return false;
#endif
}

void TDesktopWindowSystem::SkipTaskbarAndPager(QWidget *AWindow)
{
#if QT_CONFIG(xcb)
    if (!AWindow || !Answers().X11Hints)
        return;
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return;
    const xcb_atom_t state = InternAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = InternAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = InternAtom(connection, "_NET_WM_STATE_SKIP_PAGER");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE || skipPager == XCB_ATOM_NONE)
        return;
    // winId() creates the native window when it has none yet, so the id is valid before the first
    // show.
    const auto window = static_cast<xcb_window_t>(AWindow->winId());
    if (!AWindow->isVisible()) {
        // Read by the window manager when the window is mapped; Qt keeps
        // the states it does not know when it adds its own.
        const xcb_atom_t atoms[] = {skipTaskbar, skipPager};
        // Append mode adds the two atoms after any states already on the property instead of
        // replacing them.
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32, 2, atoms);
    } else {
        // A mapped window asks the window manager (EWMH: 1 adds).
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = state;
        event.data.data32[0] = 1;
        event.data.data32[1] = skipTaskbar;
        event.data.data32[2] = skipPager;
        event.data.data32[3] = 1;  // a normal application
        // The window manager listens on the root window, so EWMH state requests are sent there
        // with these masks.
        xcb_send_event(connection, 0, RootWindow(connection),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    }
    // Requests wait in xcb's output buffer until flushed, and nothing here waits for a reply that
    // would flush them.
    xcb_flush(connection);
#else
    (void)AWindow;
#endif
}
