// Shows a frameless window as the desktop notes do and prints what the X
// server holds: the window's _NET_WM_STATE atoms and whether a compositing
// manager is seen, before and after this process takes the compositor's
// selection itself.
#include "editors/stickynotes/DesktopWindowSystem.h"

#include <QtCore/QTextStream>
#include <QtGui/qguiapplication_platform.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Interns the name; with only_if_exists 0 the atom is created if it is absent. The reply is freed
// with std::free, and XCB_ATOM_NONE is returned when there is no reply.
xcb_atom_t Atom(xcb_connection_t *AConnection, const QByteArray &AName)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(AConnection,
                              xcb_intern_atom(AConnection, 0, static_cast<uint16_t>(AName.size()), AName.constData()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

QByteArray AtomName(xcb_connection_t *AConnection, xcb_atom_t AAtom)
{
    std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> reply(
        xcb_get_atom_name_reply(AConnection, xcb_get_atom_name(AConnection, AAtom), nullptr), &std::free);
    // Returns an empty name on failure. The name is not NUL-terminated, so its length comes from
    // the reply.
    if (!reply)
        return QByteArray();
    return QByteArray(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // On any platform other than X11 it prints "no-x11" and exits with 1, which fails the calling
    // test's exit-code check.
    if (!x11) {
        out << "no-x11\n";
        return 1;
    }
    xcb_connection_t *connection = x11->connection();
    out << "platform=" << QGuiApplication::platformName() << "\n";
    // Both answers are read before any window exists and before this process claims the selection.
    out << "compositor=" << TDesktopWindowSystem::X11CompositorRunning() << "\n";
    out << "transparency=" << TDesktopWindowSystem::OffersTransparency() << "\n";

    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.resize(120, 60);
    // Called both before and after show. The property is read only after pending events have been
    // processed.
    TDesktopWindowSystem::SkipTaskbarAndPager(&window);
    window.show();
    TDesktopWindowSystem::SkipTaskbarAndPager(&window);
    QCoreApplication::processEvents();

    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    // Reads up to 64 32-bit units of the window's _NET_WM_STATE with type ATOM.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), state,
                                                XCB_ATOM_ATOM, 0, 64),
                               nullptr),
        &std::free);
    QByteArrayList names;
    if (property && property->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(property.get()));
        // The value length is in bytes, so dividing by 4 gives the number of 32-bit atoms.
        for (int i = 0; i < xcb_get_property_value_length(property.get()) / 4; ++i)
            names.append(AtomName(connection, atoms[i]));
    }
    // Sorting makes the output independent of the order in which the server stores the atoms.
    std::sort(names.begin(), names.end());
    out << "state=" << names.join(',') << "\n";

    // This process becomes the "compositing manager" of screen 0.
    xcb_set_selection_owner(connection, static_cast<xcb_window_t>(window.winId()), Atom(connection, "_NET_WM_CM_S0"),
                            XCB_CURRENT_TIME);
    // The flush sends the ownership request to the server before X11CompositorRunning asks about
    // it.
    xcb_flush(connection);
    out << "compositor-after=" << TDesktopWindowSystem::X11CompositorRunning() << "\n";
    out << "transparency-after=" << TDesktopWindowSystem::OffersTransparency() << "\n";
    return 0;
}
